/*
 * Builds a tween from the component's fields on first use and passes play, pause, restart and
 * rewind on to it. Every path that starts playback goes through build, which does nothing while
 * m_tween is active, so one tween serves repeated calls. on_destroy kills it along with the
 * component.
 */
#include "engine/tween/tween_animation.h"

#include "engine/log.h"
#include "engine/ui/rect_transform.h"

namespace eng::tween {

void TweenAnimation::build() {
    // Fields changed while a tween is active are not read until build runs without one.
    if (m_tween.is_active()) return;
    GameObject& obj = game_object();
    switch (type) {
    case Type::Move:
        m_tween = move(obj, end_value, duration);
        break;
    case Type::LocalMove:
        m_tween = local_move(obj, end_value, duration);
        break;
    case Type::Rotate:
        m_tween = rotate(obj, end_value, duration, rotate_mode);
        break;
    case Type::LocalRotate:
        m_tween = local_rotate(obj, end_value, duration, rotate_mode);
        break;
    case Type::Scale:
        m_tween = scale(obj, end_value, duration);
        break;
    case Type::PunchScale:
        m_tween = punch_scale(obj, end_value, duration, vibrato, elasticity);
        break;
    case Type::AnchoredMove:
        if (!anchored_position)
            if (auto* rect = obj.get_component<ui::RectTransform>())
                anchored_position = &rect->anchored_position;
        if (!anchored_position) {
            log::error("TweenAnimation on " + obj.path() + ": anchored move without an anchored position");
            // m_tween stays empty here, so the next build looks for a position again.
            return;
        }
        m_tween = anchored_move(*anchored_position, glm::vec2(end_value), duration);
        m_tween.set_link(obj).set_target(&obj);
        break;
    }
    if (type != Type::PunchScale) m_tween.set_ease(ease);
    m_tween.set_delay(delay).set_loops(loops, loop_type).set_relative(relative).set_unscaled(unscaled);
    m_tween.set_auto_kill(false);
    // The callback captures this, so the tween must not outlive the component; on_destroy sees to
    // that.
    m_tween.on_complete([this] { on_complete.invoke(); });
    m_tween.pause();
}

void TweenAnimation::start() {
    // A tween that is already active came from an earlier call and keeps its state, even if
    // paused.
    if (autoplay && !m_tween.is_active()) {
        build();
        m_tween.play();
    }
}

void TweenAnimation::play() {
    build();
    m_tween.play();
}

void TweenAnimation::pause() {
    m_tween.pause();
}

void TweenAnimation::restart() {
    build();
    m_tween.restart();
}

void TweenAnimation::rewind() {
    build();
    m_tween.rewind();
}

void TweenAnimation::on_destroy() {
    m_tween.kill();
}

} // namespace eng::tween
