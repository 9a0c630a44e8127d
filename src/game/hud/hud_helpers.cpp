/*
 * Each behaviour starts its effect in on_enable, so hiding the object and showing it again runs
 * the effect again. The bounce is a tween, the delayed hiding a timed call, and the fade and the
 * marker hiding are coroutines. hudDeactive remembers the markers it found in a list, from which
 * Removeall switches them on again when the panel is disabled.
 */
#include "game/hud/hud_helpers.h"

#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/world.h"

namespace game {

void PopUp::on_enable() {
    eng::GameObject& obj = game_object();
    eng::tween::kill_tweens_of(&obj); // a new bounce starts from half size
    obj.transform.local_scale = glm::vec3(0.5f);
    // On real time: the result panels and their popups open while the game stands still.
    eng::tween::scale(obj, 1.f, 0.5f).set_ease(eng::tween::Ease::InOutBounce).set_unscaled();
}

void disableHelper::on_enable() {
    invoke("deactiveObject", disableTime, [this] { deactiveObject(); });
}

void disableHelper::deactiveObject() {
    game_object().set_active(false);
}

void fadeInout::on_enable() {
    start_routine(FadeImage(value));
}

eng::Routine fadeInout::FadeImage(bool fadeAway) {
    if (!img) {
        eng::log::error("fadeInout on '" + game_object().name + "': no image to fade");
        co_return;
    }
    if (fadeAway) {
        // Alpha drops by the frame time, so the fade takes about one second: at 0.25 s a frame it
        // goes 1, 0.75, 0.5, 0.25, 0.
        for (float a = 1.f; a >= 0.f; a -= eng::time().delta_time) {
            img->color = glm::vec4(0.f, 0.f, 0.f, a);
            co_await eng::next_frame();
        }
    } else {
        for (float a = 0.f; a <= 1.f; a += eng::time().delta_time) {
            img->color = glm::vec4(0.f, 0.f, 0.f, a);
            co_await eng::next_frame();
        }
    }
}

void hudDeactive::on_enable() {
    start_routine(getAll());
}
void hudDeactive::on_disable() {
    Removeall();
}

eng::Routine hudDeactive::getAll() {
    co_await eng::wait_seconds(timewait);
    // The search comes after the delay, so markers created during the wait are found too.
    element.clear();
    for (eng::ScreenMarker* m : eng::world().find_objects_of_type<eng::ScreenMarker>())
        element.emplace_back(m);
    for (auto& m : element)
        if (m && m->game_object().active_self()) m->game_object().set_active(false);
}

void hudDeactive::Removeall() {
    for (auto& m : element)
        if (m) m->game_object().set_active(true);
    // With the references emptied, a second call switches nothing on.
    for (auto& m : element)
        m.reset(); // the list keeps its length
}

} // namespace game
