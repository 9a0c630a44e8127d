// Push buttons and toggles.
#pragma once
#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class Button : public Widget {
  public:
    bool interactable = true;
    Event<> on_click;   // released over the button it went down on
    Event<> on_press;   // the pointer went down on it
    Event<> on_release; // the pointer that pressed it went up (anywhere) or was taken by a drag

    // Tints applied to the Images on the button's object when drawn.
    glm::vec4 normal_color{1.f, 1.f, 1.f, 1.f};
    glm::vec4 pressed_color{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    // Own flag, active and enabled, and every canvas group lets it react.
    bool is_interactable() const;
    // Held down by a pointer right now.
    bool is_pressed() const { return m_pressed; }
    glm::vec4 current_tint() const;
    // Clicks now if interactable, as the console's click does (no pointer involved).
    void simulate_click();

    bool handles_pointer() const override { return true; }
    void on_pointer_down(const PointerEvent&) override;
    void on_pointer_up(const PointerEvent&) override;
    void on_pointer_click(const PointerEvent&) override;
    void on_disable() override;

  protected:
    virtual void clicked() { on_click.invoke(); }

  private:
    bool m_pressed = false;
    bool m_armed = false; // pressed while interactable and not hidden since: a release may click
};

// A button that flips a flag on every click.
class Toggle : public Button {
  public:
    Event<bool> on_value_changed;
    bool is_on() const { return m_on; }
    void set_on(bool on); // notifies when it changes
    void set_on_without_notify(bool on) { m_on = on; }

  protected:
    void clicked() override;

  private:
    bool m_on = false;
};

} // namespace eng::ui
