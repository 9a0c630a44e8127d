/*
 * Plays a list of timed steps each time its object is enabled: camera moves, objects switched on
 * or off, and callbacks. The list is kept sorted by time, and m_next marks the first step still to
 * run, a position that play and Skip share. Both end in finish, which switches the object off. Add
 * steps before enabling, since play works out the end time once and an insertion before m_next
 * would shift the position.
 */
#include "game/levels/cut_scene.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/world.h"

namespace game {

void CutScene::add(Step s) {
    // upper_bound places a new step after those with the same time, so steps at equal times run in
    // the order they were added.
    auto pos = std::upper_bound(m_steps.begin(), m_steps.end(), s.at,
                                [](float at, const Step& other) { return at < other.at; });
    m_steps.insert(pos, std::move(s));
}

void CutScene::move_camera(float at, glm::vec3 position, glm::vec3 euler, float duration,
                           eng::tween::Ease ease) {
    Step s;
    s.at = at;
    s.kind = Step::Kind::Camera;
    s.position = position;
    s.euler = euler;
    s.duration = duration;
    s.ease = ease;
    add(std::move(s));
}

void CutScene::switch_object(float at, eng::Ref<eng::GameObject> object, bool active) {
    Step s;
    s.at = at;
    s.kind = Step::Kind::Switch;
    s.object = std::move(object);
    s.active = active;
    add(std::move(s));
}

void CutScene::call(float at, std::function<void()> fn) {
    Step s;
    s.at = at;
    s.kind = Step::Kind::Call;
    s.fn = std::move(fn);
    add(std::move(s));
}

// The later of length and the last step's finish: length 5 with a camera move at 4 lasting 3 gives
// 7.
float CutScene::end_time() const {
    float end = length;
    for (const Step& s : m_steps)
        end = std::max(end, s.at + s.duration);
    return end;
}

float CutScene::elapsed() const {
    return m_playing ? static_cast<float>(eng::time().time - m_started) : 0.f;
}

void CutScene::on_enable() {
    m_next = 0;
    m_started = eng::time().time;
    // Has to be true before play starts, because elapsed() reports 0 while it is false.
    m_playing = true;
    start_routine(play());
}

void CutScene::on_disable() {
    m_playing = false;
}

void CutScene::run(const Step& s, bool jump) {
    switch (s.kind) {
    case Step::Kind::Camera: {
        if (!camera) return;
        eng::GameObject& cam = *camera;
        // A move still under way is dropped first, or two tweens would pull the same camera.
        eng::tween::kill_tweens_of(&cam);
        if (jump || s.duration <= 0.f) {
            cam.transform.set_position(s.position);
            cam.transform.set_euler_angles(s.euler);
            return;
        }
        eng::tween::move(cam, s.position, s.duration).set_ease(s.ease);
        eng::tween::rotate(cam, s.euler, s.duration).set_ease(s.ease);
        return;
    }
    case Step::Kind::Switch:
        if (s.object) s.object->set_active(s.active);
        return;
    case Step::Kind::Call:
        if (s.fn) eng::guarded("CutScene step", s.fn);
        return;
    }
}

eng::Routine CutScene::play() {
    const float end = end_time();
    for (;;) {
        const float t = elapsed();
        // A long frame can make several steps due at once; the loop runs them all in order. m_next
        // is raised before the step's body runs, so a callback that calls Skip is not run a second
        // time.
        while (m_next < m_steps.size() && m_steps[m_next].at <= t)
            run(m_steps[m_next++], false);
        // Both tests are needed: the last step may have started while its camera move, or length,
        // still has time to go.
        if (m_next == m_steps.size() && t >= end) break;
        co_await eng::next_frame();
    }
    finish();
}

void CutScene::Skip() {
    if (!m_playing) return;
    // Camera moves that already started land where they were going.
    for (size_t i = 0; i < m_next; ++i)
        if (m_steps[i].kind == Step::Kind::Camera) run(m_steps[i], true);
    // Later switches and callbacks still run, so a skipped scene carries out the same steps as a
    // watched one.
    while (m_next < m_steps.size())
        run(m_steps[m_next++], true);
    finish();
}

void CutScene::finish() {
    // Stops any camera tween still running, so none goes on after the scene has ended.
    if (camera) eng::tween::kill_tweens_of(&*camera);
    m_playing = false;
    game_object().set_active(false);
}

} // namespace game
