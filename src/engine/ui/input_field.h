// A one-line text entry (player name). Clicking it gives it the keyboard
// focus; typed text and editing keys arrive through the event system
// (text_input, key_input); Enter, a click elsewhere or end_edit() ends the
// edit and sends on_end_edit.
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class InputField : public Widget {
  public:
    int character_limit = 0; // in characters (code points); 0: no limit
    bool interactable = true;
    std::string placeholder; // shown while the text is empty
    float font_size = 32.f;
    glm::vec4 color{0.f, 0.f, 0.f, 1.f};
    glm::vec4 placeholder_color{0.5f, 0.5f, 0.5f, 0.75f};
    TextAlign align = TextAlign::Left;

    Event<const std::string&> on_value_changed;
    Event<const std::string&> on_end_edit;

    const std::string& text() const { return m_text; }
    // Cuts to the limit (and drops invalid UTF-8); caret to the end; notifies on change.
    void set_text(std::string_view text);
    void set_text_without_notify(std::string_view text);
    // Caret position in characters, 0..length.
    int caret_position() const { return m_caret; }
    void set_caret_position(int pos);
    int length() const; // characters

    bool is_focused() const { return m_focused; }
    void focus();
    void end_edit(); // sends on_end_edit when it was focused

    // Editing at the caret (what the event system does with typed input).
    void insert(std::string_view utf8);
    void backspace();
    void delete_forward();

    bool is_interactable() const;
    bool handles_pointer() const override { return true; }
    void on_pointer_click(const PointerEvent&) override;
    void on_disable() override;

  private:
    void changed();
    std::string m_text;
    int m_caret = 0;
    bool m_focused = false;
};

} // namespace eng::ui
