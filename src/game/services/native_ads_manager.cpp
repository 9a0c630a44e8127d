/*
 * Requests a native ad when the component is enabled and lays it out from the frame update. The
 * load callback only stores the ad and raises nativeLoaded; update() lowers the flag, fills the
 * widgets and shows the panel, which on_enable() and on_disable() hide.
 */
#include "game/services/native_ads_manager.h"

#include "engine/log.h"
#include "game/services/ads_handler.h"
#include "platform/device.h"

namespace game {
namespace {
void set_active(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->set_active(active);
}
} // namespace

NativeAdsManager::NativeAdsManager() : nativeID(platform::settings().ads.nativeID) {}

void NativeAdsManager::on_enable() {
    eng::log::info("Native ad panel activated");
    if (adNativePanel && adNativePanel->active_self()) adNativePanel->set_active(false);
    AdsHandler* ads = AdsHandler::instance.get();
    // A missing handler is treated like a service that is not initialised: the request goes out
    // two seconds later.
    if (ads && ads->PrimaryInitialized)
        RequestNativeAd();
    else
        invoke("RequestNativeAd", 2.f, [this] { RequestNativeAd(); });
}

void NativeAdsManager::on_disable() {
    set_active(adNativePanel, false);
}

void NativeAdsManager::RequestNativeAd() {
    eng::log::info("Requesting Native Ads");
    eng::log::info("Requesting Native Ads with ID: " + nativeID);
    if (nativeID.empty()) {
        eng::log::error(
            "NativeAdsManager: the native ad unit identifier is empty; no native ad is requested");
        return;
    }
    // The previous ad is released before the new request, so a failed load leaves no old ad
    // behind.
    if (adNative) adNative->destroy();
    adNative.reset();
    // The callback holds this reference instead of a bare pointer, so an answer that comes after
    // the component is gone is dropped.
    eng::Ref<NativeAdsManager> self = this;
    // The service may answer off the frame flow: the handlers only record.
    platform::ads::first_service().load_native(
        nativeID,
        [self](std::shared_ptr<platform::ads::NativeAd> ad) {
            if (!self) return;
            self->adNative = std::move(ad);
            self->nativeLoaded = true;
        },
        [](const std::string& message) { eng::log::info("Native ad failed to load: " + message); });
}

void NativeAdsManager::update() {
    if (!nativeLoaded) return;
    // Lowered before the work, so each arrival is laid out once and not on every frame.
    nativeLoaded = false;
    // A newer request can have dropped the ad after the flag was raised; then there is nothing to
    // show.
    if (!adNative) return;
    using platform::ads::NativeAsset;
    platform::ads::NativeAd& ad = *adNative;
    // A widget that is not set is skipped: it is neither filled nor registered with the ad.
    auto picture = [&](const eng::Ref<eng::ui::Image>& img, const platform::ads::Picture& p, NativeAsset a) {
        if (!img) return;
        img->sprite = p.sprite;
        img->color = p.color;
        ad.register_view(a, img->game_object());
    };
    auto text = [&](const eng::Ref<eng::ui::Text>& label, const std::string& s, NativeAsset a) {
        if (!label) return;
        label->text = s;
        ad.register_view(a, label->game_object());
    };
    picture(adIcon, ad.icon, NativeAsset::Icon);
    picture(adChoices, ad.adChoices, NativeAsset::AdChoices);
    text(adHeadline, ad.headline, NativeAsset::Headline);
    text(adCallToAction, ad.callToAction, NativeAsset::CallToAction);
    text(adAdvertiser, ad.advertiser, NativeAsset::Advertiser);
    text(Description, ad.body, NativeAsset::Body);
    set_active(adNativePanel, true);
    eng::log::info("Native Ads are Registering");
}

} // namespace game
