#include "render/hud_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <imgui.h>
#include <string_view>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/utf8.h"
#include "engine/ui/widget.h"

namespace render {
namespace {

using eng::ui::DrawItem;
using eng::ui::FillMethod;
using eng::ui::Rect;
using eng::ui::TextAlign;

constexpr float kPi = 3.14159265f;

ImU32 to_u32(glm::vec4 c, float alpha = 1.f) {
    // Clamped first, since ImGui packs each channel into 8 bits. The two alphas multiply: 0.5 and
    // 0.5 give 0.25, stored as 64.
    c = glm::clamp(c, glm::vec4(0.f), glm::vec4(1.f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * std::clamp(alpha, 0.f, 1.f)));
}

// A 2D affine map of screen points: p' = m * p + t.
struct Affine {
    glm::mat2 m{1.f};
    glm::vec2 t{0.f};
    // Stays true until a turn is added, so the caller can skip the pass over the vertices.
    bool identity = true;
};

// The turns of the widget and its parents about their pivots (the engine
// lays the interface out unturned; a dial's needle is turned by its pivot's
// rotation about Z, counter-clockwise on screen for positive angles).
Affine turns_of(const eng::ui::Widget& w) {
    Affine a;
    // Climbs from the widget to the nearest object with a Canvas. That object's own turn still
    // counts, because the test for it stands at the end of the loop.
    for (const eng::GameObject* o = &w.game_object(); o; o = o->parent()) {
        const glm::quat& q = o->transform.local_rotation;
        // |w| near 1 means almost no rotation. The absolute value matters because q and -q
        // describe the same turn.
        if (std::abs(q.w) < 0.99999f) {
            const glm::vec3 x = q * glm::vec3(1.f, 0.f, 0.f);
            // The angle is where the turned x axis points: a quarter turn sends (1, 0) to (0, 1),
            // and atan2(1, 0) is pi / 2.
            const float angle = std::atan2(x.y, x.x);
            if (std::abs(angle) > 1e-5f) {
                // Without a RectTransform the turn is about the screen's origin.
                glm::vec2 c{0.f};
                if (auto* rt = o->get_component<eng::ui::RectTransform>()) {
                    const Rect r = rt->screen_rect();
                    // The pivot's y counts from the bottom and the rect's from the top: y = 100, h
                    // = 40 and pivot 0.25 give 130.
                    c = {r.x + rt->pivot.x * r.w, r.y + (1.f - rt->pivot.y) * r.h};
                }
                // Counter-clockwise on a screen whose y points down.
                const float cs = std::cos(angle), sn = std::sin(angle);
                // At 90 degrees this sends (1, 0) to (0, -1), which is up on screen.
                const glm::mat2 rot{cs, -sn, sn, cs}; // columns
                a.m = rot * a.m;
                // Adds the parent's turn after those already collected, keeping c in place: p' =
                // rot * (m * p + t - c) + c. Swapping the order would turn a child about the wrong
                // point.
                a.t = rot * a.t + c - rot * c;
                a.identity = false;
            }
        }
        if (o->get_component<eng::ui::Canvas>()) break;
    }
    return a;
}

// Moves the vertices added since `first` by `a`.
void apply(ImDrawList& dl, int first, const Affine& a) {
    for (int i = first; i < dl.VtxBuffer.Size; ++i) {
        ImVec2& p = dl.VtxBuffer[i].pos;
        const glm::vec2 q = a.m * glm::vec2(p.x, p.y) + a.t;
        p = {q.x, q.y};
    }
}

float rounding_for(const Rect& r, float scale, eng::ui::Corners corners) {
    if (corners == eng::ui::Corners::Square) return 0.f;
    // The short side counts up to 24 scaled pixels. At scale 1 a 200 x 60 box gets 24 * 0.35 =
    // 8.4, and a 10 x 60 one gets 3.5.
    return std::min({r.w, r.h, 24.f * scale}) * 0.35f;
}

// A pie from angle a0 over `sweep` radians (either sign), in convex slices.
void fill_pie(ImDrawList& dl, ImVec2 c, float radius, float a0, float sweep, ImU32 col) {
    // A pie wider than 180 degrees is not convex and PathFillConvex could not fill it, so no slice
    // exceeds about 90. A sweep of 200 degrees gives three slices of 66.7; a sweep of 0 gives
    // none.
    const int slices = int(std::ceil(std::abs(sweep) / (kPi * 0.5f)));
    for (int i = 0; i < slices; ++i) {
        const float s0 = a0 + sweep * float(i) / float(slices),
                    s1 = a0 + sweep * float(i + 1) / float(slices);
        dl.PathLineTo(c);
        dl.PathArcTo(c, radius, s0, s1, 16);
        dl.PathFillConvex(col);
    }
}

void draw_image(ImDrawList& dl, const DrawItem& d, float scale) {
    const Rect& r = d.rect;
    if (r.w <= 0.f || r.h <= 0.f) return;
    const ImU32 col = to_u32(d.color, d.alpha);
    const float fill = std::clamp(d.fill_amount, 0.f, 1.f);
    // Alpha is tested after packing, so one that rounds to 0 of 255 also draws nothing.
    if (fill <= 0.f || (col >> IM_COL32_A_SHIFT) == 0) return;
    const ImVec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    if (d.fill_method == FillMethod::Radial) {
        // Origins: 0 bottom, 1 right, 2 top, 3 left; screen angles grow clockwise.
        const float starts[4] = {kPi * 0.5f, 0.f, -kPi * 0.5f, kPi};
        // An origin out of range is clamped, keeping the index inside the table. Origin 2,
        // clockwise, at 0.25 starts at -90 degrees and sweeps to 0: the top-right quarter.
        const float a0 = starts[std::clamp(d.fill_origin, 0, 3)];
        const float radius = std::min(r.w, r.h) * 0.5f;
        if (fill >= 0.999f)
            dl.AddCircleFilled(c, radius, col, 48);
        else
            fill_pie(dl, c, radius, a0, (d.fill_clockwise ? 1.f : -1.f) * 2.f * kPi * fill, col);
        return;
    }
    Rect f = r;
    ImDrawFlags corners = ImDrawFlags_RoundCornersAll;
    if (fill < 0.999f) {
        if (d.fill_method == FillMethod::Horizontal) {
            f.w = r.w * fill;
            // Origin 1 holds the right edge: x = 100, w = 200 and fill 0.25 give a part 50 wide
            // starting at 250.
            if (d.fill_origin == 1) f.x = r.x + r.w - f.w;
        } else {
            f.h = r.h * fill;
            if (d.fill_origin == 0) f.y = r.y + r.h - f.h; // from the bottom (y down)
        }
    }
    // Faint controls (an on-screen stick over a light forecourt) get a thin
    // dark edge so that they stay visible on any ground.
    const bool faint = d.color.a * d.alpha < 0.5f;
    const ImU32 edge = IM_COL32(0, 0, 0, 90);
    const float edge_w = 1.5f * scale;
    // Only a full shape is drawn here as a circle or capsule; a partly filled round one goes on to
    // the rectangle below, where the cut part has its own size.
    if (d.corners == eng::ui::Corners::Round && fill >= 0.999f) {
        // Sides that differ by less than a pixel count as a square, so rounding in the layout does
        // not turn a circle into a capsule.
        if (std::abs(r.w - r.h) < 1.f) {
            dl.AddCircleFilled(c, r.w * 0.5f, col, 48);
            if (faint) dl.AddCircle(c, r.w * 0.5f, edge, 48, edge_w);
        } else {
            dl.AddRectFilled({r.x, r.y}, {r.x + r.w, r.y + r.h}, col, std::min(r.w, r.h) * 0.5f, corners);
            if (faint)
                dl.AddRect({r.x, r.y}, {r.x + r.w, r.y + r.h}, edge, std::min(r.w, r.h) * 0.5f, corners,
                           edge_w);
        }
        return;
    }
    // The radius comes from the whole rect but may not exceed half the filled part: a 200 x 20 bar
    // at scale 1 has 7, yet filled to 4 pixels it gets 2.
    const float rounding = std::min(rounding_for(r, scale, d.corners), 0.5f * std::min(f.w, f.h));
    dl.AddRectFilled({f.x, f.y}, {f.x + f.w, f.y + f.h}, col, rounding, corners);
    // The edge follows the whole rect, so the empty part of a faint bar shows too.
    if (faint)
        dl.AddRect({r.x, r.y}, {r.x + r.w, r.y + r.h}, edge, rounding_for(r, scale, d.corners), corners,
                   edge_w);
}

struct Line {
    // Both pointers look into the caller's text, which must outlive the lines.
    const char* begin;
    const char* end;
    float width;
};

// Splits text at newlines and, if wrap_width is positive, between words too, measuring each line.
// There is at least one line in the result, even for empty text.
std::vector<Line> wrap_lines(ImFont* font, float size, std::string_view text, float wrap_width) {
    std::vector<Line> lines;
    const char* s = text.data();
    const char* end = s + text.size();
    const float font_scale = size / font->FontSize;
    while (s < end) {
        const char* nl = std::find(s, end, '\n');
        const char* line_end = nl;
        if (wrap_width > 0.f) {
            const char* wrap = font->CalcWordWrapPositionA(font_scale, s, nl, wrap_width);
            // A break at `s` itself would make no progress, so then everything up to the newline
            // becomes one line.
            if (wrap > s && wrap < nl) line_end = wrap;
        }
        // Trailing spaces are left out of the width; they would push centred and right-aligned
        // lines to the left.
        const char* trimmed = line_end;
        while (trimmed > s && (trimmed[-1] == ' '))
            --trimmed;
        lines.push_back({s, trimmed, font->CalcTextSizeA(size, FLT_MAX, 0.f, s, trimmed).x});
        s = line_end;
        // After a newline, the next line's leading spaces are kept as indentation; after a wrap,
        // the spaces at the break are dropped.
        if (s < end && *s == '\n')
            ++s;
        else
            while (s < end && *s == ' ')
                ++s;
        // A final newline opens one more, empty line: "a\n" gives "a" and "".
        if (s == end && nl != end) lines.push_back({end, end, 0.f});
    }
    if (lines.empty()) lines.push_back({end, end, 0.f});
    return lines;
}

// Column 0 left, 1 centre, 2 right; row 0 top, 1 middle, 2 bottom.
void align_parts(TextAlign a, int& col, int& row) {
    // Relies on the enum running row by row, three to a row: 5 gives column 2 and row 1, the
    // middle right.
    const int i = int(a);
    col = i % 3;
    row = i / 3;
}

ImVec2 line_origin(const Rect& r, TextAlign align, float line_width, float block_height, int line,
                   float line_h) {
    int col = 0, row = 0;
    align_parts(align, col, row);
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - line_width) * 0.5f : r.x + r.w - line_width;
    const float top = row == 0   ? r.y
                      : row == 1 ? r.y + (r.h - block_height) * 0.5f
                                 : r.y + r.h - block_height;
    return {std::round(x), std::round(top + line_h * float(line))};
}

void draw_text(ImDrawList& dl, const DrawItem& d, ImFont* font) {
    if (d.text.empty() || d.font_size <= 0.f || !font) return;
    const ImU32 col = to_u32(d.color, d.alpha);
    const auto lines = wrap_lines(font, d.font_size, d.text, d.rect.w);
    const float line_h = d.font_size * 1.15f;
    // The height of all lines together, so that the block is aligned as a whole while each line is
    // aligned sideways by its own width.
    const float block = line_h * float(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const ImVec2 p = line_origin(d.rect, d.align, lines[i].width, block, int(i), line_h);
        dl.AddText(font, d.font_size, p, col, lines[i].begin, lines[i].end);
    }
}

void draw_caret(ImDrawList& dl, const DrawItem& d, ImFont* font) {
    if (!font || d.font_size <= 0.f) return;
    const std::string_view text = d.text;
    // The text is UTF-8, so the caret's place is turned into a byte offset before the part in
    // front of it is measured.
    const size_t at = eng::ui::utf8::offset(text, d.caret);
    const float full =
        font->CalcTextSizeA(d.font_size, FLT_MAX, 0.f, text.data(), text.data() + text.size()).x;
    const float before = font->CalcTextSizeA(d.font_size, FLT_MAX, 0.f, text.data(), text.data() + at).x;
    const float line_h = d.font_size * 1.15f;
    // Alignment depends on the full width, so the line is placed first and the caret then moved
    // along it. Centred in 200, a text 80 wide with 30 before the caret puts it at 60 + 30 = 90.
    const ImVec2 p = line_origin(d.rect, d.align, full, line_h, 0, line_h);
    const float x = std::round(p.x + before);
    dl.AddRectFilled({x, p.y + d.font_size * 0.05f},
                     {x + std::max(1.f, d.font_size * 0.07f), p.y + d.font_size * 1.1f},
                     to_u32(d.color, d.alpha));
}

// A badge with the key's name on the button's top-right corner: across its
// right edge and just inside its top, clear of the caption and of any text
// above the button.
void draw_key_hint(ImDrawList& dl, const Rect& r, const std::string& key, ImFont* font, float scale) {
    const float size = 17.f * scale;
    const ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, 0.f, key.c_str());
    const float pad = 5.f * scale;
    const float w = ts.x + pad * 2.f, h = size + pad;
    const glm::vec2 screen = eng::ui::screen_size();
    // Half the badge hangs over the right edge: a button from 100 to 300 with a badge 30 wide
    // places it from 285 to 315. Near the border it slides back inside. The inner max keeps the
    // upper bound from falling below 0, since std::clamp needs ordered bounds.
    const ImVec2 a{std::clamp(r.x + r.w - w * 0.5f, 0.f, std::max(screen.x - w, 0.f)),
                   std::clamp(r.y + 3.f * scale, 0.f, std::max(screen.y - h, 0.f))};
    const ImVec2 b{a.x + w, a.y + h};
    dl.AddRectFilled(a, b, IM_COL32(20, 20, 24, 210), 4.f * scale);
    dl.AddRect(a, b, IM_COL32(255, 255, 255, 200), 4.f * scale, 0, 1.2f * scale);
    dl.AddText(font, size, {a.x + pad, a.y + pad * 0.5f}, IM_COL32(255, 255, 255, 255), key.c_str());
}

} // namespace

void draw_ui_items(ImDrawList& dl, const std::vector<DrawItem>& items, const HudStyle& style) {
    const float scale = style.screen_height / 720.f;
    ImFont* font = style.font ? style.font : ImGui::GetFont();
    const eng::ui::Widget* hinted = nullptr;
    for (const DrawItem& d : items) {
        if (d.clipped)
            dl.PushClipRect({d.clip.x, d.clip.y}, {d.clip.x + d.clip.w, d.clip.y + d.clip.h}, true);
        // Taken before drawing: the vertices from here on belong to this item alone, and only they
        // are turned.
        const int first_vertex = dl.VtxBuffer.Size;
        switch (d.kind) {
        case eng::ui::DrawKind::Image:
            draw_image(dl, d, scale);
            break;
        case eng::ui::DrawKind::Text:
            draw_text(dl, d, font);
            break;
        case eng::ui::DrawKind::InputCaret:
            if (style.caret_visible) draw_caret(dl, d, font);
            break;
        }
        if (d.widget) {
            // The clip rectangle is not turned with the vertices; it stays upright.
            const Affine turned = turns_of(*d.widget);
            if (!turned.identity) apply(dl, first_vertex, turned);
        }
        if (d.clipped) dl.PopClipRect();
        // Comes after the clip is popped and the turn applied, so the badge is neither cut off nor
        // tilted. `hinted` holds the last widget given a badge, so several images of one widget in
        // a row share a single one.
        if (style.key_hint && d.widget && d.widget != hinted && d.kind == eng::ui::DrawKind::Image &&
            d.alpha > 0.1f) {
            const std::string key = style.key_hint(*d.widget);
            if (!key.empty()) {
                draw_key_hint(dl, d.rect, key, font, scale);
                hinted = d.widget;
            }
        }
    }
}

void draw_crosshair(ImDrawList& dl, float width, float height) {
    // At a height of 360 the scaled radius would be 1.6, so it is raised to 2.
    const float r = std::max(3.2f * height / 720.f, 2.f); // still a dot in a small window
    const ImVec2 c{std::round(width * 0.5f), std::round(height * 0.5f)};
    dl.AddCircleFilled(c, r * 1.6f, IM_COL32(0, 0, 0, 130), 16);
    dl.AddCircleFilled(c, r, IM_COL32(255, 255, 255, 235), 16);
}

void draw_focus_label(ImDrawList& dl, float width, float height, const std::string& text,
                      const HudStyle& style) {
    if (text.empty()) return;
    const float scale = height / 720.f;
    ImFont* font = style.font ? style.font : ImGui::GetFont();
    const float fs = 22.f * scale;
    const ImVec2 ts = font->CalcTextSizeA(fs, FLT_MAX, 0.f, text.c_str());
    const float pad = 8.f * scale;
    // Centred sideways, with its top 22 scaled pixels under the middle of the screen, clear of the
    // crosshair.
    const ImVec2 at{std::round(width * 0.5f - ts.x * 0.5f), std::round(height * 0.5f + 22.f * scale)};
    dl.AddRectFilled({at.x - pad * 1.5f, at.y - pad * 0.6f},
                     {at.x + ts.x + pad * 1.5f, at.y + ts.y + pad * 0.6f}, IM_COL32(10, 14, 20, 200),
                     (ts.y + pad) * 0.5f);
    dl.AddText(font, fs, at, IM_COL32(255, 255, 255, 255), text.c_str());
}

float marker_radius(float height) {
    return 15.f * height / 720.f;
}

std::vector<eng::MarkerBlock> marker_blocks(const std::vector<eng::ui::DrawItem>& items) {
    std::vector<eng::MarkerBlock> out;
    for (const eng::ui::DrawItem& d : items) {
        // A see-through panel still reads as a panel: a marker under it looks dimmed.
        if (d.kind != eng::ui::DrawKind::Image || d.color.a * d.alpha < 0.08f) continue;
        out.push_back({{d.rect.x, d.rect.y}, {d.rect.x + d.rect.w, d.rect.y + d.rect.h}});
    }
    return out;
}

void draw_markers(ImDrawList& dl, const std::vector<eng::MarkerView>& markers, float width, float height,
                  const HudStyle& style) {
    const float scale = height / 720.f;
    ImFont* font = style.font ? style.font : ImGui::GetFont();
    for (const eng::MarkerView& m : markers) {
        if (m.hidden) continue;
        glm::vec4 colour = m.colour;
        if (m.faint) colour.a *= 0.35f;
        const ImU32 col = to_u32(colour);
        const float r = marker_radius(height);
        // Words (a customer's request) show in place of the distance; at the
        // edge the distance always shows otherwise: it says how far to go.
        const std::string words = m.marker ? m.marker->label : std::string();
        // Over the aiming dot the prompt below the dot names the thing: the
        // distance would sit under it.
        const bool labelled =
            !m.on_screen || !words.empty() || (!m.faint && m.marker && m.marker->show_distance);
        // The disc and its distance stay whole on screen, also at the border.
        const float margin = r + 3.f * scale, below = labelled ? 20.f * scale : 0.f;
        const float top =
            labelled && eng::marker_distance_above(m) ? r * eng::kMarkerDistanceAbove + 2.f * scale : margin;
        // On screen the disc floats just above the marked point, with a
        // pointer down to the point itself.
        const float lift = m.on_screen ? r * eng::kMarkerLift : 0.f;
        const ImVec2 p =
            m.arranged ? ImVec2{m.disc.x, m.disc.y}
                       : ImVec2{std::clamp(m.position.x * width, margin, std::max(margin, width - margin)),
                                std::clamp((1.f - m.position.y) * height - lift, top,
                                           std::max(top, height - margin - below))};
        // Drawn aside (within reach, or at the middle of the view), its line
        // ends on the thing's edge, off the thing and the dot.
        const ImVec2 tip =
            m.aside ? ImVec2{m.tip.x, m.tip.y} : ImVec2{m.position.x * width, (1.f - m.position.y) * height};
        const float off = std::hypot(p.x - tip.x, p.y - tip.y);
        if (m.on_screen && !m.aside && off < r * (eng::kMarkerLift + 1.5f)) {
            dl.AddTriangleFilled({p.x - r * 0.7f, p.y + r * 0.6f}, {p.x + r * 0.7f, p.y + r * 0.6f},
                                 {tip.x, tip.y - 1.f * scale}, IM_COL32(0, 0, 0, 140));
            dl.AddTriangleFilled({p.x - r * 0.5f, p.y + r * 0.6f}, {p.x + r * 0.5f, p.y + r * 0.6f},
                                 {tip.x, tip.y - 3.f * scale}, col);
        } else if (m.on_screen && off > r) {
            // Moved well off its point (off a panel or another marker): a line
            // from the disc's rim to a dot on the point says which thing it marks.
            const ImVec2 rim{p.x + (tip.x - p.x) / off * r, p.y + (tip.y - p.y) / off * r};
            dl.AddLine(rim, tip, IM_COL32(0, 0, 0, 140), 4.f * scale);
            dl.AddLine(rim, tip, col, 2.f * scale);
            dl.AddCircleFilled(tip, 4.f * scale, IM_COL32(0, 0, 0, 140), 12);
            dl.AddCircleFilled(tip, 3.f * scale, col, 12);
        }
        // The badge's word on a disc, widened to a pill for a longer word.
        const std::string badge = eng::marker_badge(m.icon);
        const float fs = (badge.size() <= 2 ? 18.f : 15.f) * scale;
        const ImVec2 ts = font->CalcTextSizeA(fs, FLT_MAX, 0.f, badge.c_str());
        const float hw = std::max(eng::marker_badge_half_width(badge, r), ts.x * 0.5f + r * 0.35f);
        if (hw <= r * 1.01f) {
            dl.AddCircleFilled(p, r + 2.f * scale, IM_COL32(0, 0, 0, 140), 32);
            dl.AddCircleFilled(p, r, col, 32);
        } else {
            const float e = 2.f * scale;
            dl.AddRectFilled({p.x - hw - e, p.y - r - e}, {p.x + hw + e, p.y + r + e}, IM_COL32(0, 0, 0, 140),
                             r + e);
            dl.AddRectFilled({p.x - hw, p.y - r}, {p.x + hw, p.y + r}, col, r);
        }
        dl.AddText(font, fs, {p.x - ts.x * 0.5f, p.y - ts.y * 0.5f}, IM_COL32(20, 20, 20, 255),
                   badge.c_str());
        if (!m.on_screen) {
            // An arrowhead outside the disc, towards the target (screen y is down).
            const ImVec2 d{m.direction.x, -m.direction.y};
            const ImVec2 n{-d.y, d.x};
            // Out past the pill's side along x, past its round ends along y.
            const float reach = r + (hw - r) * std::abs(d.x);
            const ImVec2 tip{p.x + d.x * (reach + r), p.y + d.y * (reach + r)};
            const ImVec2 base{p.x + d.x * (reach + r * 0.2f), p.y + d.y * (reach + r * 0.2f)};
            dl.AddTriangleFilled(tip, {base.x + n.x * r * 0.6f, base.y + n.y * r * 0.6f},
                                 {base.x - n.x * r * 0.6f, base.y - n.y * r * 0.6f}, col);
        }
        if (labelled) {
            char buf[64];
            if (!words.empty())
                std::snprintf(buf, sizeof buf, "%s", words.c_str());
            else
                std::snprintf(buf, sizeof buf, "%d m", int(std::lround(m.distance)));
            const float ds = (words.empty() ? 16.f : 20.f) * scale;
            const ImVec2 dsz = font->CalcTextSizeA(ds, FLT_MAX, 0.f, buf);
            // Clear of the border by a little, so no letter is cut by the edge.
            const float edge = 6.f * scale;
            // On screen the distance sits on the disc's far side from its
            // pointer or line: above it, or below when the thing is above.
            const bool above = eng::marker_distance_above(m) && tip.y >= p.y;
            const float y = above ? std::max(edge, p.y - r - 2.f * scale - dsz.y) : p.y + r + 3.f * scale;
            const ImVec2 at{std::clamp(p.x - dsz.x * 0.5f, edge, std::max(width - dsz.x - edge, edge)), y};
            dl.AddText(font, ds, {at.x + 1, at.y + 1}, IM_COL32(0, 0, 0, 200), buf);
            dl.AddText(font, ds, at, IM_COL32(255, 255, 255, 255), buf);
        }
    }
}

void FrameRateMeter::add(float dt) {
    if (!(dt > 0.f) || dt > 1.f) return; // a stall or a paused clock says nothing of the rate
    const float now = 1.f / dt;
    // Each frame weighs its share of half a second.
    const float w = std::min(1.f, dt / 0.5f);
    m_fps = m_fps <= 0.f ? now : m_fps + (now - m_fps) * w;
}

void draw_frame_rate(ImDrawList& dl, float height, float fps, const HudStyle& style) {
    if (!style.font) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f fps", double(fps));
    const float size = std::max(12.f, height * 0.022f);
    const ImVec2 extent = style.font->CalcTextSizeA(size, 1e9f, 0.f, text);
    const float pad = size * 0.35f;
    const ImVec2 at(pad * 2.f, height - extent.y - pad * 2.f);
    dl.AddRectFilled(ImVec2(at.x - pad, at.y - pad * 0.5f),
                     ImVec2(at.x + extent.x + pad, at.y + extent.y + pad * 0.5f), IM_COL32(0, 0, 0, 150),
                     pad);
    dl.AddText(style.font, size, at, IM_COL32(255, 255, 255, 230), text);
}

} // namespace render
