/*
 * Reads and writes two picture choices through the preference store and keeps no copy here.
 * Getters and setters both pass values through known_or_first, so one outside its table becomes
 * that table's first entry, and the next functions step from the value as read.
 */
#include "game/frontend/display_settings.h"

#include <array>

#include "engine/prefs.h"

namespace game::DisplaySettings {
namespace {

// Order matters in both tables: the first entry is the fallback, and the rest follow in cycling
// order.
constexpr std::array<int, 4> kScales{0, 100, 75, 50};
constexpr std::array<int, 5> kCaps{0, 30, 60, 120, -1};

template <size_t N> int known_or_first(const std::array<int, N>& choices, int v) {
    for (int c : choices)
        if (c == v) return v;
    return choices[0];
}

template <size_t N> int after(const std::array<int, N>& choices, int v) {
    // The modulo wraps the end: in kCaps, -1 sits at index 4, and (4 + 1) % 5 leads back to 0.
    for (size_t i = 0; i < N; ++i)
        if (choices[i] == v) return choices[(i + 1) % N];
    return choices[0];
}

} // namespace

int render_scale() {
    return known_or_first(kScales, eng::Prefs::get().get_int("RenderScale", 0));
}

void set_render_scale(int value) {
    eng::Prefs::get().set_int("RenderScale", known_or_first(kScales, value));
}

void next_render_scale() {
    set_render_scale(after(kScales, render_scale()));
}

std::string render_scale_label() {
    const int s = render_scale();
    return s == 0 ? "Auto" : std::to_string(s) + " %";
}

int frame_cap() {
    return known_or_first(kCaps, eng::Prefs::get().get_int("FrameCap", 0));
}

void set_frame_cap(int value) {
    eng::Prefs::get().set_int("FrameCap", known_or_first(kCaps, value));
}

void next_frame_cap() {
    set_frame_cap(after(kCaps, frame_cap()));
}

std::string frame_cap_label() {
    const int c = frame_cap();
    return c == 0 ? "Display rate" : c < 0 ? "None" : std::to_string(c) + " fps";
}

} // namespace game::DisplaySettings
