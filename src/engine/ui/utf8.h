// Internal: the little UTF-8 handling the text field needs.
#pragma once
#include <string>
#include <string_view>

namespace eng::ui::utf8 {

// Valid sequences only; control characters (line breaks, tabs...) dropped.
std::string sanitize_line(std::string_view s);
int length(std::string_view s); // code points (of valid text)
// Byte offset of the n-th code point (length for n past the end).
size_t offset(std::string_view s, int n);

} // namespace eng::ui::utf8
