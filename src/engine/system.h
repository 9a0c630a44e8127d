// Engine services that run every frame (physics, tweens, animation, ...).
// They are created on first use through World::service<T>() and run in
// ascending order() within each phase.
#pragma once

namespace eng {

class Scene;

class System {
  public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    // Before the per-frame handlers: physics contacts, trigger callbacks.
    virtual void pre_update() {}
    // After per-frame handlers, routines and delayed calls: tweens, animation,
    // path movers, navigation agents.
    virtual void post_update() {}
    // After the after-update pass: cameras, audio, markers.
    virtual void late() {}
    // A scene is about to be unloaded (its objects still exist).
    virtual void on_scene_unload(Scene&) {}
};

} // namespace eng
