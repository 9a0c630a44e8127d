// Small behaviours of interface objects, each reacting only to its own
// object being shown or hidden: a popup that bounces in, an object that hides
// itself after a delay, show/hide events, a black fade, and a panel that
// hides every on-screen marker while it is up.
#pragma once
#include <vector>

#include "engine/event.h"
#include "engine/graphics/markers.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/image.h"

namespace game {

class PopUp : public eng::Component {
  public:
    void on_enable() override;
};

class disableHelper : public eng::Component {
  public:
    float disableTime = 0.f;

    void deactiveObject();
    void on_enable() override;
};

class EnableDisableHelper : public eng::Component {
  public:
    eng::Event<> onEnable;
    eng::Event<> onDisable;

    void on_enable() override { onEnable.invoke(); }
    void on_disable() override { onDisable.invoke(); }
};

class fadeInout : public eng::Component {
  public:
    bool value = false; // true: fade out, false: fade in
    eng::Ref<eng::ui::Image> img;

    eng::Routine FadeImage(bool fadeAway);
    void on_enable() override;
};

class hudDeactive : public eng::Component {
  public:
    std::vector<eng::Ref<eng::ScreenMarker>> element;
    float timewait = 0.f;

    eng::Routine getAll();
    void Removeall();
    void on_enable() override;
    void on_disable() override;
};

} // namespace game
