// Settings panels. `Setting` shows the stored music and sound levels when
// it opens and passes slider changes to the sound manager. `ControlsSetting`
// is the desktop part: look sensitivity, inverted look, fullscreen, the
// keyboard keys, the render scale and the frame cap, each stored at once
// (see player_settings.h and display_settings.h).
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class Setting : public eng::Component {
  public:
    eng::Ref<eng::ui::Slider> music;
    eng::Ref<eng::ui::Slider> sounds;

    void ChangeMusic();
    void ChangeSound();

    void on_enable() override;
};

struct RebindButton {
    std::string action;
    eng::Ref<eng::ui::Button> button;
    eng::Ref<eng::ui::Text> caption;
};

// An On/Off row for a preference the window reads ("DragToLook", "ShowFrameRate").
struct PrefToggle {
    std::string pref;
    eng::Ref<eng::ui::Button> button;
    eng::Ref<eng::ui::Text> text;
};

class ControlsSetting : public eng::Component {
  public:
    eng::Ref<eng::ui::Slider> lookSensitivity; // 0.2..3.0
    eng::Ref<eng::ui::Text> lookSensitivityText;
    eng::Ref<eng::ui::Button> invertLook;
    eng::Ref<eng::ui::Text> invertLookText;
    eng::Ref<eng::ui::Button> fullscreen;
    eng::Ref<eng::ui::Text> fullscreenText;
    eng::Ref<eng::ui::Button> analytics;
    eng::Ref<eng::ui::Text> analyticsText;
    eng::Ref<eng::ui::Button> resetKeys;
    // The picture: render scale and frame cap (display_settings.h).
    eng::Ref<eng::ui::Button> renderScale;
    eng::Ref<eng::ui::Text> renderScaleText;
    eng::Ref<eng::ui::Button> frameCap;
    eng::Ref<eng::ui::Text> frameCapText;
    std::vector<RebindButton> keys;
    std::vector<PrefToggle> toggles;

    // Shows the stored values on every widget.
    void Refresh();

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;

  private:
    int m_shown = -1;
    std::vector<int> m_toggles_shown;
};

} // namespace game
