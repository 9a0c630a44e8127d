/*
 * Flattens the widget walk into a list of drawing records, back to front, which carry pixel
 * rectangles, clip and group alpha along with copies of each widget's look. Images, texts and
 * input fields yield records; other widgets, a Button included, add none of their own and show
 * through the images beside them.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"

namespace eng::ui {

std::vector<DrawItem> collect_draw_items() {
    std::vector<DrawItem> out;
    detail::for_each_widget([&](Widget& w, const detail::WalkState& st) {
        if (w.hidden_touch_control()) return;
        DrawItem d;
        d.rect = st.rect;
        d.alpha = st.groups.alpha;
        d.clipped = st.clipped;
        d.clip = st.clip;
        d.widget = &w;
        if (auto* img = dynamic_cast<Image*>(&w)) {
            d.kind = DrawKind::Image;
            d.color = img->color;
            // A button tints the images on its own object (pressed, disabled).
            if (auto* b = w.game_object().get_component<Button>(); b && b->enabled())
                d.color *= b->current_tint();
            d.sprite = img->sprite;
            d.corners = img->corners;
            d.fill_method = img->fill_method;
            d.fill_amount = img->fill_amount();
            d.fill_origin = img->fill_origin;
            d.fill_clockwise = img->fill_clockwise;
            out.push_back(std::move(d));
        } else if (auto* t = dynamic_cast<Text*>(&w)) {
            d.kind = DrawKind::Text;
            d.color = t->color;
            d.text = t->text;
            d.font_size = t->font_size * st.ppu;
            d.align = t->align;
            out.push_back(std::move(d));
        } else if (auto* f = dynamic_cast<InputField*>(&w)) {
            bool empty = f->text().empty();
            d.kind = DrawKind::Text;
            d.color = empty ? f->placeholder_color : f->color;
            d.text = empty ? f->placeholder : f->text();
            d.font_size = f->font_size * st.ppu;
            d.align = f->align;
            // The text and its caret keep off the field's edges.
            const float pad = std::min(0.3f * d.font_size, 0.25f * d.rect.w);
            // The cap of a quarter of the width on each side keeps at least half the field. At 48
            // px text the pad is 14.4, but a field 40 px wide gets 10 and keeps 20.
            d.rect.x += pad;
            d.rect.w -= 2.f * pad;
            // Copied, not moved, because the caret record below reuses the padded rectangle, font
            // size and alignment.
            if (!d.text.empty()) out.push_back(d);
            if (f->is_focused()) {
                d.kind = DrawKind::InputCaret;
                d.color = f->color;
                // The real text replaces any placeholder, since the caret index counts characters
                // of the real text.
                d.text = f->text();
                d.caret = f->caret_position();
                out.push_back(std::move(d));
            }
        }
    });
    return out;
}

} // namespace eng::ui
