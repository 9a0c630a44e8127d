/*
 * Sends level and progression events to the analytics service. awake() publishes the shared
 * instance and start() starts the service, on iPhone after the tracking request has been answered.
 * The sending methods read the player's preference first and return before any event text is
 * built.
 */
#include "game/services/ga_script.h"

#include "engine/prefs.h"
#include "platform/analytics.h"
#include "platform/device.h"

namespace game {

void GAScript::awake() {
    // The first object keeps the role; a later one leaves instance alone but is still kept across
    // scene loads.
    if (!instance) instance = this;
    game_object().dont_destroy_on_load();
}

void GAScript::start() {
    namespace an = platform::analytics;
    if (platform::running_platform() == platform::RuntimePlatform::IPhonePlayer)
        an::request_tracking_authorization([](an::TrackingStatus) { an::initialize(); }); // any answer
    else
        an::initialize();
}

bool GAScript::AnalyticsEnabled() {
    // A player who never touched the setting counts as enabled, because the default is 1.
    return eng::Prefs::get().get_int(AnalyticsEnabledKey, 1) != 0;
}

// Mode 1, level 5 and "started" give "mode_1:level_5:started".
std::string GAScript::Form(int mode, int level, const std::string& status) {
    return "mode_" + std::to_string(mode) + ":" + "level_" + std::to_string(level) + ":" + status;
}

void GAScript::LogLevelStarted(int mode, int level) {
    if (!AnalyticsEnabled()) return;
    platform::analytics::design_event(Form(mode, level, "started"));
}
void GAScript::LogLevelCompleted(int mode, int level) {
    if (!AnalyticsEnabled()) return;
    platform::analytics::design_event(Form(mode, level, "cleared"));
}
void GAScript::LogLevelFailed(int mode, int level) {
    if (!AnalyticsEnabled()) return;
    platform::analytics::design_event(Form(mode, level, "failed"));
}

void GAScript::GA_Event_Call(GA_EventType type, const std::string& eventInfo) {
    using platform::analytics::ProgressionStatus;
    if (!AnalyticsEnabled()) return;
    // eventInfo goes out unchanged, without the mode and level form of the design events.
    switch (type) {
    case GA_EventType::Start:
        platform::analytics::progression_event(ProgressionStatus::Start, eventInfo);
        break;
    case GA_EventType::Complete:
        platform::analytics::progression_event(ProgressionStatus::Complete, eventInfo);
        break;
    case GA_EventType::Fail:
        platform::analytics::progression_event(ProgressionStatus::Fail, eventInfo);
        break;
    default:
        break; // any other value sends nothing
    }
}

} // namespace game
