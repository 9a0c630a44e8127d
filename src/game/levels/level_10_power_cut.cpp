/*
 * Stages a blackout and then a chain of power boxes. Enabling the component sets night and takes
 * the lamps over from the sky; disabling it undoes both. start launches a timed routine that
 * flickers the lights, darkens them and opens the first box. From then on UpdateData moves
 * missionCOunt forward, and Next_Mission_Object opens one box while closing the one before. awake
 * has to run before on_enable, which uses the flicker component found there.
 */
#include "game/levels/level_10_power_cut.h"

#include <algorithm>
#include <string>

#include "engine/audio/source.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/equipment/day_night_light.h"
#include "game/equipment/light_flicker.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"

namespace game {
namespace {

// While the power cut plays, its lamps answer to the level, not to the sky:
// the night falling with the level would otherwise set them to the lamps'
// fixed night strength over the level's own.
void lamps_follow_sky(LightFlickers* flickers, bool follow) {
    if (!flickers) return;
    for (auto& light : flickers->allLights)
        if (light)
            if (auto* lamp = light->game_object().get_component<DayNightLight>()) lamp->set_enabled(follow);
}

} // namespace

void LightGone::awake() {
    lightFlickers = get_component<LightFlickers>();
}

void LightGone::on_enable() {
    eng::world().service<eng::Sky>().set(skyBoxNight);
    if (mainLight) mainLight->set_enabled(false);
    // The lamps are released from the sky before the level lights them, or their own night setting
    // could overwrite it. on_disable goes the other way round, so the sky's setting has the last
    // word.
    lamps_follow_sky(lightFlickers.get(), false);
    if (lightFlickers) lightFlickers->Light_Data(true);
}

void LightGone::on_disable() {
    eng::world().service<eng::Sky>().set(daySkybox);
    if (mainLight) mainLight->set_enabled(true);
    if (lightFlickers) lightFlickers->Light_Data(false);
    lamps_follow_sky(lightFlickers.get(), true);
}

void LightGone::start() {
    scenario::set_controls(false);
    if (playerPosition) scenario::place_player(*playerPosition, false);
    ok->on_click.add_listener([] {
        if (UIBinding* ui = GameManager::current_hud("LightGone")) ui->objectivesPopUp->set_active(false);
        scenario::set_controls(true);
    });
    start_routine(startFlickring());
    if (auto* audio = get_component<eng::audio::AudioSource>()) {
        audio->set_enabled(true);
        // If enabling the source has already started it, it is not started a second time.
        if (!audio->is_playing()) audio->play();
    }
}

eng::Routine LightGone::startFlickring() {
    // With timeToFlicker 5 and deactiveLight 3, flicker starts at 5 seconds, the lights go out at
    // 8 and the first box opens at 10.
    co_await eng::wait_seconds(timeToFlicker);
    if (lightFlickers) lightFlickers->startFlickring = true;
    co_await eng::wait_seconds(deactiveLight);
    if (lightFlickers) {
        lightFlickers->startFlickring = false;
        lightFlickers->Light_Data(false);
    }
    co_await eng::wait_seconds(2.f);
    // A blink cycle still running when the flag was cleared may have lit the
    // lights again; the blackout holds.
    if (lightFlickers) lightFlickers->Light_Data(false);
    if (auto* audio = get_component<eng::audio::AudioSource>()) audio->set_enabled(false);
    // From here progress_text has something to show. missionCOunt is not raised, so the calls
    // below open the box it already points at, normally box 0.
    m_blackout = true;
    enableObjective();
    Next_Mission_Object();
}

void LightGone::UpdateData() {
    // Reports are ignored until this flag is set from outside; nothing in this class clears it
    // again.
    if (!lightRestored) return;
    eng::log::info(std::to_string(missionCOunt) + "Before");
    // Counted apart from missionCOunt, which stops at totalMission. With totalMission 2, three
    // reports give 1, 2, 3 here but 1, 2, 2 there, and the third completes the level.
    m_restored += 1;
    if (missionCOunt < totalMission) {
        missionCOunt += 1;
        enableObjective();
        Next_Mission_Object();
        eng::log::info(std::to_string(missionCOunt) + "After");
    } else {
        scenario::request_completion();
    }
}

std::string LightGone::progress_text() const {
    if (!m_blackout) return "";
    const int total = std::max(totalMission + 1, 1);
    // The cap keeps a surplus report from reading 4/3, and the floor of 1 above keeps the total
    // from reading 0.
    return "Power boxes " + std::to_string(std::min(m_restored, total)) + "/" + std::to_string(total);
}

void LightGone::enableObjective() {
    if (missionCOunt < 0 || static_cast<size_t>(missionCOunt) >= objective.size()) return;
    const std::string& text = objective[static_cast<size_t>(missionCOunt)];
    if (!text.empty()) scenario::show_objective(text);
}

void LightGone::Next_Mission_Object() {
    // Past the end of the list nothing opens, and the previous box is not closed either.
    if (missionCOunt < 0 || static_cast<size_t>(missionCOunt) >= objects.size()) return;
    const size_t i = static_cast<size_t>(missionCOunt);
    if (objects[i]) objects[i]->set_active(true);
    if (i < lightLevelData.size() && lightLevelData[i]) lightLevelData[i]->set_enabled(true);
    // At count 1 this closes box 0, both object and collider. The collider list may be shorter
    // than the object list, hence its own range tests.
    if (i >= 1) {
        if (objects[i - 1]) objects[i - 1]->set_active(false);
        if (i - 1 < lightLevelData.size() && lightLevelData[i - 1]) lightLevelData[i - 1]->set_enabled(false);
    }
}

void LightGone::ActiveMainCamera(bool) {
    // Levels 7 to 9 leave this call empty, but here it throws, so code working through ILevels
    // must not make it on this level.
    throw NotImplemented("LightGone.ActiveMainCamera: the method or operation is not implemented.");
}

void LightGone::Controls(bool value) {
    scenario::set_controls(value);
}

void LightGone::SetIntensity(float) {
    if (!lightFlickers) return;
    for (auto& light : lightFlickers->allLights)
        if (light) light->intensity = 1.f;
}

} // namespace game
