// Runs a native-ad panel (the loading screen's): requests a native ad when
// activated, and on the frame after it arrives fills the panel's pictures
// and texts with the ad's, registers them with the ad and shows the panel.
#pragma once
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/ad_provider.h"

namespace game {

class NativeAdsManager : public eng::Component {
  public:
    NativeAdsManager(); // nativeID from the settings file
    std::shared_ptr<platform::ads::NativeAd> adNative;
    bool nativeLoaded = false; // an ad arrived and is not shown yet
    std::string nativeID;
    eng::Ref<eng::GameObject> adNativePanel;
    eng::Ref<eng::ui::Image> adIcon, adChoices;
    eng::Ref<eng::ui::Text> adHeadline, adCallToAction, adAdvertiser, Description;

    void RequestNativeAd();

    void on_enable() override;
    void on_disable() override;
    void update() override;
};

} // namespace game
