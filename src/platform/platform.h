// The game's interfaces to the device and the outside services: advertising
// (platform/ad_provider.h, with the local house service of platform/ads.h),
// analytics (a JSON-lines file in the data folder), review, device queries
// and the build's settings. Main thread only.
#pragma once
#include "platform/ad_provider.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/review.h"
