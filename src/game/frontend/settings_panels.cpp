/*
 * Connects the settings widgets to the stores behind them. Setting reads the sound manager's
 * levels when enabled and sends slider moves back to it. ControlsSetting attaches its listeners
 * once, in awake; most of them only write a setting, and the widgets follow through update, which
 * compares what was last drawn with the current values and calls Refresh on a difference. Refresh
 * is the one place that draws the values, so a new row needs a listener in awake and a line there.
 */
#include "game/frontend/settings_panels.h"

#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/display_settings.h"
#include "game/frontend/player_settings.h"

namespace game {

// ---- Setting -------------------------------------------------------------------

void Setting::on_enable() {
    // Without a sound manager both sliders show 0 rather than keeping an old position.
    SoundManager* sound = SoundManager::instance.get();
    const float m = sound ? sound->GetMusicLevel() : 0.f;
    const float s = sound ? sound->GetSoundLevel() : 0.f;
    // Set without notifying, so that opening the panel does not send the levels just read back as
    // if the player had moved a slider.
    if (music) music->set_value_without_notify(m);
    if (sounds) sounds->set_value_without_notify(s);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g _%g", static_cast<double>(m), static_cast<double>(s));
    eng::log::info(buf);
}

void Setting::ChangeMusic() {
    if (SoundManager* sound = SoundManager::instance.get(); sound && music)
        sound->SetMusicLevel(music->value());
}

void Setting::ChangeSound() {
    if (SoundManager* sound = SoundManager::instance.get(); sound && sounds)
        sound->SetSoundLevel(sounds->value());
}

// ---- ControlsSetting ---------------------------------------------------------------

void ControlsSetting::awake() {
    if (lookSensitivity) {
        lookSensitivity->min_value = PlayerSettings::kMinLook;
        lookSensitivity->max_value = PlayerSettings::kMaxLook;
        lookSensitivity->on_value_changed.add_listener(
            [](float v) { PlayerSettings::set_look_sensitivity(v); });
    }
    // These handlers store the opposite of the current value and leave the caption alone; update
    // redraws it once the revision differs from m_shown.
    if (invertLook)
        invertLook->on_click.add_listener(
            [] { PlayerSettings::set_invert_look(!PlayerSettings::invert_look()); });
    if (fullscreen)
        fullscreen->on_click.add_listener(
            [] { PlayerSettings::set_fullscreen(!PlayerSettings::fullscreen()); });
    if (analytics)
        analytics->on_click.add_listener([] { PlayerSettings::set_analytics(!PlayerSettings::analytics()); });
    if (resetKeys) resetKeys->on_click.add_listener([] { PlayerSettings::reset_keys(); });
    for (PrefToggle& t : toggles) {
        if (!t.button) continue;
        // The listener outlives this pass of the loop, so it captures its own copy of the name
        // instead of the reference t.
        std::string pref = t.pref;
        t.button->on_click.add_listener([pref] {
            eng::Prefs& prefs = eng::Prefs::get();
            // Only 1 counts as on: 1 becomes 0, and 0, a missing key or another number becomes 1.
            prefs.set_int(pref, prefs.get_int(pref, 0) == 1 ? 0 : 1);
        });
    }
    if (renderScale)
        renderScale->on_click.add_listener([this] {
            // update compares only the toggles and the PlayerSettings revision, so the handler
            // redraws the new label itself.
            DisplaySettings::next_render_scale();
            Refresh();
        });
    if (frameCap)
        frameCap->on_click.add_listener([this] {
            DisplaySettings::next_frame_cap();
            Refresh();
        });
    for (RebindButton& k : keys) {
        if (!k.button) continue;
        std::string action = k.action;
        k.button->on_click.add_listener([action] {
            // A second press on the row being captured cancels it, while a press on another row
            // starts a capture for that row's action.
            if (PlayerSettings::capturing() == action)
                PlayerSettings::cancel_capture();
            else
                PlayerSettings::begin_capture(action);
        });
    }
}

void ControlsSetting::on_enable() {
    Refresh();
}

void ControlsSetting::on_disable() {
    // A capture left waiting would swallow the next key press in play.
    if (!PlayerSettings::capturing().empty()) PlayerSettings::cancel_capture();
}

void ControlsSetting::update() {
    // The toggles' settings also change from the window (F3).
    bool toggled = false;
    // A toggle with no remembered value counts as changed, and the search stops at the first
    // difference because Refresh redraws every row anyway.
    for (size_t i = 0; i < toggles.size() && !toggled; ++i)
        toggled = i >= m_toggles_shown.size() ||
                  m_toggles_shown[i] != eng::Prefs::get().get_int(toggles[i].pref, 0);
    if (toggled || m_shown != PlayerSettings::revision()) Refresh();
}

void ControlsSetting::Refresh() {
    m_shown = PlayerSettings::revision();
    const float look = PlayerSettings::look_sensitivity();
    if (lookSensitivity) lookSensitivity->set_value_without_notify(look);
    if (lookSensitivityText) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(look));
        lookSensitivityText->text = buf;
    }
    if (invertLookText) invertLookText->text = PlayerSettings::invert_look() ? "On" : "Off";
    if (fullscreenText) fullscreenText->text = PlayerSettings::fullscreen() ? "On" : "Off";
    if (analyticsText) analyticsText->text = PlayerSettings::analytics() ? "On" : "Off";
    // Rebuilt in the order of toggles, since update compares the two lists index by index.
    m_toggles_shown.clear();
    for (PrefToggle& t : toggles) {
        const int on = eng::Prefs::get().get_int(t.pref, 0) == 1 ? 1 : 0;
        m_toggles_shown.push_back(on);
        if (t.text) t.text->text = on ? "On" : "Off";
    }
    if (renderScaleText) renderScaleText->text = "Picture detail\n" + DisplaySettings::render_scale_label();
    if (frameCapText) frameCapText->text = "Frame limit\n" + DisplaySettings::frame_cap_label();
    for (RebindButton& k : keys) {
        if (!k.caption) continue;
        // An action without a control key entry is captioned with its own name.
        const ControlKey* info = PlayerSettings::control_key(k.action);
        const std::string label = info ? info->label : k.action;
        k.caption->text = PlayerSettings::capturing() == k.action
                              ? label + ": press a key (Esc cancels)"
                              : label + ": " + PlayerSettings::short_label(PlayerSettings::key_for(k.action));
    }
}

} // namespace game
