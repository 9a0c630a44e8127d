// The game's interfaces to the device and the outside services. This build
// is offline: every service is a local adapter that logs what it would do
// (advertising, analytics, review, web addresses), so the game's own paths
// behave as with the real services. Main thread only.
#pragma once
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/review.h"
