// The house service's full-screen card: a canvas over everything, marked as a
// placeholder, with the ad's title, a countdown and a close button. Built
// from widgets, so the window draws it with the HUD and the console can read
// and click it ("AdCard/Close"). It counts real (unscaled) time, so it also
// runs over a paused game; it survives scene changes.
#pragma once
#include <string>

#include "engine/object.h"
#include "platform/ad_provider.h"

namespace eng::ui {
class Text;
}

namespace platform::ads {

class Service;

class AdCard : public eng::Component {
  public:
    // Opens a card for a show of `service`; the card reports the end to it.
    static AdCard& open(Service& service, Format format, float seconds, ShowEvents events);

    Format format() const { return m_format; }
    const std::string& service_label() const;
    float seconds_left() const { return m_left; }
    bool rewarded() const { return m_format == Format::Rewarded; }

    // The close button: ends the show early (a rewarded video pays nothing).
    void close_early();

    void update() override;
    void on_destroy() override;

  private:
    void finish(bool completed);
    void refresh_countdown();
    Service* m_service = nullptr;
    Format m_format = Format::Interstitial;
    float m_left = 0.f;
    bool m_done = false;
    ShowEvents m_events;
    eng::ui::Text* m_countdown = nullptr;
};

} // namespace platform::ads

namespace platform::ads {
// The house banner: a strip at the top of the screen while `up`, in the
// current scene (the gameplay HUD's top row stays clear).
void show_house_banner(const std::string& service_label, bool up);
} // namespace platform::ads
