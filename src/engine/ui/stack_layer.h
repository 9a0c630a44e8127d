// The interface's one stacking rule, for drawing and for the hit test alike:
// popups over result panels over tool panels over everything else of their
// canvas; among panels of one kind the one opened last is on top, so a panel
// opened from another covers it. A result panel opening closes the panels
// left open for the step it ends (the tool panels, by default).
#pragma once
#include <cstdint>

#include "engine/object.h"
#include "engine/ref.h"

namespace eng::ui {

class Button;

enum class Stack { Tool = 1, Result = 2, Popup = 3 };

class StackLayer : public Component {
  public:
    Stack stack = Stack::Popup;
    // What Escape (or a back gesture) presses while this is the top panel;
    // when unset, close_button() looks for a shown button named "Close",
    // "Resume", "Later", "Back", "Skip" or "OK" (in that order) inside it.
    Ref<Button> close;
    // What Enter presses while this is the top panel, for a popup whose
    // default choice is not named like an OK (unset: the usual names).
    Ref<Button> confirm;
    // Whether a result panel opening closes this one (stack_panel sets it for
    // tool panels; a popup about the step that just ended sets it too).
    bool closes_with_result = false;

    // Larger for a panel opened later.
    std::uint64_t opened_order() const { return m_opened; }
    // The button that closes the panel now, if a tap could use it.
    Button* close_button();
    void on_enable() override;

  private:
    std::uint64_t m_opened = 0;
};

// The top open panel of the top canvas that has one (nullptr when none is open).
StackLayer* top_panel();
// Puts a panel under the rule and returns its layer.
StackLayer& stack_panel(GameObject& panel, Stack stack, Button* close = nullptr);

} // namespace eng::ui
