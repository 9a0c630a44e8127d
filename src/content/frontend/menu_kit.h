// Building blocks shared by the front end's screens: popups with a title,
// a touch blocker behind them and their open and close states; sliders;
// the settings popup (music, sound, look, fullscreen, keys).
#pragma once
#include <string>

#include "content/ui_kit.h"
#include "engine/animation/animator.h"
#include "engine/ui/slider.h"
#include "game/frontend/settings_panels.h"
#include "game/frontend/ui_base_main_menu.h"

namespace content::frontend {

inline constexpr glm::vec4 kSky{0.12f, 0.2f, 0.3f, 1.f};
// Opaque, so nothing of the menu's 3D backdrop shows through a card.
inline constexpr glm::vec4 kCard{0.14f, 0.17f, 0.22f, 1.f};
inline constexpr glm::vec4 kGreen{0.25f, 0.7f, 0.35f, 1.f};
inline constexpr glm::vec4 kGrey{0.55f, 0.58f, 0.62f, 1.f};

struct Popup {
    eng::GameObject* root = nullptr; // the popup (its animator's object)
    eng::anim::Animator* anim = nullptr;
    eng::GameObject* card = nullptr; // the visible box: put contents here
};

// A hidden popup: a touch blocker over the whole screen, a card of `size`
// with a title, and the "Open" / "Close" states.
Popup popup(std::string name, eng::GameObject& parent, glm::vec2 size, std::string title,
            bool unscaled = false);
// Fills a popup record's first four fields.
void record(game::PopupRecord& rec, const Popup& p);

// A labelled slider (0..1 unless changed afterwards).
eng::ui::Slider& slider(std::string name, eng::GameObject& parent, std::string caption, ui::Place at);

struct SettingsPopup {
    Popup popup;
    eng::ui::Slider* music = nullptr;
    eng::ui::Slider* sound = nullptr;
    eng::ui::Button* close = nullptr;
    eng::ui::Button* changeAvatar = nullptr;
    eng::ui::Image* avatar = nullptr;
    eng::ui::Text* name = nullptr;
    game::ControlsSetting* controls = nullptr;
};

// The settings popup of the menu and of the gameplay scene.
SettingsPopup settings_popup(eng::GameObject& parent, bool unscaled);

// The avatar pictures the player chooses from.
const std::vector<std::string>& avatar_sprites();

struct AvatarPopup {
    Popup popup;
    eng::ui::Button* continueBtn = nullptr;
    eng::ui::InputField* field = nullptr;
    std::vector<eng::GameObject*> ticks;
    std::vector<eng::ui::Button*> buttons;
    eng::ui::ScrollView* scroll = nullptr;
};

AvatarPopup avatar_popup(eng::GameObject& parent, bool unscaled);
void record(game::MenuNameAndAvatar& rec, const AvatarPopup& p);

} // namespace content::frontend
