/*
 * Decodes UTF-8 by hand: sanitize_line keeps the sequences that sequence accepts, while length and
 * offset count bytes that aren't continuation bytes (10xxxxxx), so they suit text that has been
 * sanitized first.
 */
#include "engine/ui/utf8.h"

namespace eng::ui::utf8 {

namespace {
// Length of the valid sequence starting at s[i], or 0.
size_t sequence(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned c = b(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    unsigned cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static const unsigned min_for[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past the Unicode range: C0 80 decodes to 0,
    // below the two-byte minimum 0x80.
    if (cp < min_for[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
} // namespace

std::string sanitize_line(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t n = sequence(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (!(n == 1 && (c < 0x20 || c == 0x7F))) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

int length(std::string_view s) {
    int n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// For "aéb" (bytes 61 C3 A9 62) and n = 2 the result is 3.
size_t offset(std::string_view s, int n) {
    if (n <= 0) return 0;
    int seen = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == n) return i;
    return s.size();
}

} // namespace eng::ui::utf8
