/*
 * Edits one line of UTF-8 text around a caret counted in characters, turning it into byte offsets
 * only where the string is cut, inserted into or erased from. set_text, insert and the two delete
 * methods report through changed(), while set_text_without_notify stays silent. Focus is recorded
 * both in m_focused and through detail::set_focused_input, so focus() and end_edit() must update
 * the two together.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace eng::ui {

namespace detail {
void set_focused_input(InputField* field); // event_system.cpp
}

namespace {
std::string cut(std::string s, int limit) {
    if (limit > 0 && utf8::length(s) > limit) s.resize(utf8::offset(s, limit));
    return s;
}
} // namespace

int InputField::length() const {
    return utf8::length(m_text);
}

void InputField::set_text_without_notify(std::string_view text) {
    m_text = cut(utf8::sanitize_line(text), character_limit);
    m_caret = length();
}

void InputField::set_text(std::string_view text) {
    std::string before = m_text;
    set_text_without_notify(text);
    // Compared after cutting: with a limit of 3, setting "abcd" over "abc" sends nothing, though
    // the caret still goes to the end.
    if (m_text != before) changed();
}

void InputField::set_caret_position(int pos) {
    m_caret = std::clamp(pos, 0, length());
}

bool InputField::is_interactable() const {
    return interactable && groups_allow_interaction();
}

void InputField::focus() {
    if (m_focused || !is_interactable()) return;
    m_focused = true;
    m_caret = length();
    detail::set_focused_input(this); // ends the edit of another field
}

void InputField::end_edit() {
    if (!m_focused) return;
    // Cleared before the calls below, so an end_edit() made from inside them returns at once and
    // on_end_edit is sent once per edit.
    m_focused = false;
    detail::set_focused_input(nullptr);
    on_end_edit.invoke(m_text);
}

void InputField::insert(std::string_view typed) {
    std::string add = utf8::sanitize_line(typed);
    if (character_limit > 0) add = cut(add, std::max(0, character_limit - length()));
    if (add.empty()) return;
    m_caret = std::clamp(m_caret, 0, length());
    m_text.insert(utf8::offset(m_text, m_caret), add);
    m_caret += utf8::length(add);
    changed();
}

void InputField::backspace() {
    m_caret = std::clamp(m_caret, 0, length());
    if (m_caret == 0) return;
    // Removes a whole code point: in "a" plus a two-byte character with the caret at 2, bytes 1 up
    // to 3 go.
    size_t from = utf8::offset(m_text, m_caret - 1), to = utf8::offset(m_text, m_caret);
    m_text.erase(from, to - from);
    --m_caret;
    changed();
}

void InputField::delete_forward() {
    m_caret = std::clamp(m_caret, 0, length());
    if (m_caret >= length()) return;
    size_t from = utf8::offset(m_text, m_caret), to = utf8::offset(m_text, m_caret + 1);
    m_text.erase(from, to - from);
    changed();
}

void InputField::changed() {
    on_value_changed.invoke(m_text);
}

void InputField::on_pointer_click(const PointerEvent&) {
    focus();
}

void InputField::on_disable() {
    end_edit();
}

} // namespace eng::ui
