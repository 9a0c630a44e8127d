// Included first in every C++ file of the web build (-include): what this
// toolchain's libc++ and libc lack that the game uses.
#pragma once
#ifdef __cplusplus
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

// Floating-point to_chars/from_chars, on top of the C library: the shortest
// text that reads back as the same number (as the standard's shortest form).
namespace web_compat {
template <class F> inline to_chars_result to_chars_float(char* first, char* last, F v, const char* conv) {
    char buf[512];
    int n = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        n = std::snprintf(buf, sizeof buf, conv, precision, static_cast<double>(v));
        if (n < 0 || n >= int(sizeof buf)) return {last, errc::value_too_large};
        F back = static_cast<F>(std::strtod(buf, nullptr));
        if (back == v || v != v) break;
    }
    if (n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buf, size_t(n));
    return {first + n, errc{}};
}
template <class F> inline to_chars_result to_chars_fixed(char* first, char* last, F v) {
    // The shortest fixed notation that reads back exactly.
    char buf[512];
    int n = 0;
    for (int digits = 0; digits <= 60; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
        if (n < 0 || n >= int(sizeof buf)) return {last, errc::value_too_large};
        if (static_cast<F>(std::strtod(buf, nullptr)) == v || v != v) break;
    }
    if (n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buf, size_t(n));
    return {first + n, errc{}};
}
template <class F> inline from_chars_result from_chars_float(const char* first, const char* last, F& out) {
    // The standard form: no leading whitespace or '+', no hexadecimal prefix.
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    std::string text(first, last);
    if (text.size() > 1 && (text[0] == '0' || (text[0] == '-' && text[1] == '0'))) {
        size_t x = text[0] == '-' ? 2 : 1;
        if (x < text.size() && (text[x] == 'x' || text[x] == 'X')) text.resize(x);
    }
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE || (is_same_v<F, float> && std::isfinite(d) && std::fabs(d) > 3.4028235e38))
        return {stop, errc::result_out_of_range};
    out = static_cast<F>(d);
    return {stop, errc{}};
}
} // namespace web_compat

inline to_chars_result to_chars(char* first, char* last, float v) {
    return web_compat::to_chars_float(first, last, v, "%.*g");
}
inline to_chars_result to_chars(char* first, char* last, double v) {
    return web_compat::to_chars_float(first, last, v, "%.*g");
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format f) {
    return f == chars_format::fixed ? web_compat::to_chars_fixed(first, last, v)
                                    : web_compat::to_chars_float(first, last, v, "%.*g");
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format f) {
    return f == chars_format::fixed ? web_compat::to_chars_fixed(first, last, v)
                                    : web_compat::to_chars_float(first, last, v, "%.*g");
}
inline from_chars_result from_chars(const char* first, const char* last, float& v,
                                    chars_format = chars_format::general) {
    return web_compat::from_chars_float(first, last, v);
}
inline from_chars_result from_chars(const char* first, const char* last, double& v,
                                    chars_format = chars_format::general) {
    return web_compat::from_chars_float(first, last, v);
}

} // namespace std
#endif

// Linux's renameat2: the files code falls back to a plain rename when it says ENOSYS.
#include <fcntl.h>
#include <stdio.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
static inline int renameat2(int, const char*, int, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#endif
