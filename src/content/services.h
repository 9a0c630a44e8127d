// The long-lived objects every scene that can start a run brings along:
// progress store components, sound manager, advertising and analytics.
// Objects already alive from an earlier scene are not added again.
#pragma once
#include "engine/scene.h"

namespace content {

void add_progress_store(eng::Scene& scene); // DataManager, PlayerProgressManager
void add_services(eng::Scene& scene);       // SoundManager, AdsHandler, VideoAdsScript, GAScript

} // namespace content
