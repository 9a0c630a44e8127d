// A value between min_value and max_value, set by dragging along the slider
// or from code (settings volume levels).
#pragma once
#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class Text;

class Slider : public Widget {
  public:
    enum class Direction { LeftToRight, BottomToTop };

    float min_value = 0.f;
    float max_value = 1.f;
    bool whole_numbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    // Optional parts kept in step with the value: the fill's anchors span
    // 0..value, the handle is anchored at the value.
    RectTransform* fill_rect = nullptr;
    RectTransform* handle_rect = nullptr;
    // Optional text showing the value, also kept in step (volume "80 %").
    Text* value_text = nullptr;
    std::function<std::string(float)> value_format;
    Event<float> on_value_changed; // after every change, by code or by drag

    // Always within the limits (and whole when whole_numbers is set).
    float value() const;
    // Clamps (and rounds) v; notifies when the value changes. NaN is ignored.
    void set_value(float v);
    void set_value_without_notify(float v);
    float normalized_value() const; // 0..1 between the limits
    void set_normalized_value(float t);

    bool is_interactable() const;
    bool handles_pointer() const override { return true; }
    bool handles_drag() const override { return true; }
    bool use_drag_threshold() const override { return false; }
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

  private:
    float clamp_value(float v) const;
    void set_from_pointer(glm::vec2 p);
    void sync_parts();
    float m_value = 0.f;
};

} // namespace eng::ui
