#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/stack_layer.h"
#include "engine/world.h"

namespace eng::ui::detail {

float pixels_per_unit_for(const Canvas* canvas) {
    static const Canvas fallback;
    return (canvas ? canvas : &fallback)->pixels_per_unit();
}

Placed place_root(const Canvas* canvas) {
    static const Canvas fallback;
    Placed p;
    p.max = (canvas ? canvas : &fallback)->size();
    return p;
}

Placed place_child(const Placed& parent, const GameObject& child) {
    auto* rt = child.get_component<RectTransform>();
    if (!rt) return parent; // no layout of its own: passes the parent's rectangle through
    glm::vec2 span = parent.max - parent.min;
    glm::vec2 amin = parent.min + rt->anchor_min * span;
    glm::vec2 amax = parent.min + rt->anchor_max * span;
    glm::vec2 size = (amax - amin) + rt->size_delta;
    // Across a parent spanning 0..200, with anchors and pivot at 0.5, size_delta 100 and position
    // 10, the pivot lands at 110 and the rectangle spans 60..160.
    glm::vec2 pivot_pos = glm::mix(amin, amax, rt->pivot) + rt->anchored_position;
    Placed p;
    p.min = pivot_pos - size * rt->pivot;
    p.max = p.min + size;
    // Scaling about the pivot: q -> parent.space(pivot + (q - pivot) * s).
    glm::vec2 s(child.transform.local_scale.x, child.transform.local_scale.y);
    // The rectangle itself stays unscaled; scale accumulates in the space, so children are laid
    // out in unscaled units. With a pivot at 110, scale 2 and an unscaled parent, the offset is
    // -110: 110 maps to itself and 60 maps to 10.
    p.space.scale = parent.space.scale * s;
    p.space.offset = parent.space.map(pivot_pos - pivot_pos * s);
    return p;
}

Rect to_screen(const Placed& p, float ppu) {
    glm::vec2 a = p.space.map(p.min), b = p.space.map(p.max);
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    float screen_h = screen_size().y;
    // The upper edge in canvas units becomes the rectangle's y: on a 720-pixel screen at 2 pixels
    // per unit, a top at 300 gives 720 - 600 = 120.
    return Rect{lo.x * ppu, screen_h - hi.y * ppu, (hi.x - lo.x) * ppu, (hi.y - lo.y) * ppu};
}

Placed place(const GameObject& obj) {
    // The chain from the root canvas (or the top object) down to obj.
    std::vector<const GameObject*> chain;
    const Canvas* root = Canvas::root_of(obj);
    for (const GameObject* o = &obj; o; o = o->parent()) {
        chain.push_back(o);
        if (root && &root->game_object() == o) break;
    }
    std::reverse(chain.begin(), chain.end());
    Placed p = place_root(root);
    // The canvas object's rectangle is the whole canvas; layout starts below it.
    // Without a canvas the top object is laid out on a default one.
    for (size_t i = root ? 1 : 0; i < chain.size(); ++i)
        p = place_child(p, *chain[i]);
    return p;
}

void apply_groups(GroupState& s, const GameObject& obj) {
    for (auto* g : obj.get_components<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Drops everything folded so far, including groups listed earlier on this same object, so
        // callers must apply groups from the outermost object inwards.
        if (g->ignore_parent_groups) s = GroupState{};
        s.alpha *= std::clamp(g->alpha, 0.f, 1.f);
        // Only the first group to switch interaction off is recorded, so the one reported is the
        // outermost since the last reset.
        if (!g->interactable && s.interactable) {
            s.interactable = false;
            s.non_interactable_by = g;
        }
        if (!g->blocks_raycasts && s.blocks_raycasts) {
            s.blocks_raycasts = false;
            s.non_blocking_by = g;
        }
    }
}

namespace {

// A panel under the stacking rule (stack_layer.h), drawn after the rest of its
// canvas in the rule's order.
struct Deferred {
    const GameObject* obj;
    Placed placed;
    WalkState st;
    int stack;
    std::uint64_t opened;
};

struct Walker {
    const std::function<void(Widget&, const WalkState&)>& fn;
    std::vector<Deferred> deferred;
    int stack = 0; // of the panel being walked (0: none)
    std::uint64_t opened = 0;

    void walk(const GameObject& obj, const Placed& placed, WalkState st) {
        apply_groups(st.groups, obj);
        st.rect = to_screen(placed, st.ppu);
        // Components may be added by handlers; iterate over a copy of the list.
        auto widgets = obj.get_components<Widget>();
        for (Widget* w : widgets)
            if (w->enabled()) fn(*w, st);
        if (auto* sv = obj.get_component<ScrollView>(); sv && sv->enabled() && sv->clip) {
            st.clip = st.clipped ? st.clip.intersect(st.rect) : st.rect;
            st.clipped = true;
        }
        auto children = obj.children();
        for (auto& ch : children) {
            if (!ch->active_in_hierarchy()) continue;
            if (auto* layer = ch->get_component<StackLayer>(); layer && layer->enabled()) {
                // A panel inside another stays above it.
                deferred.push_back({ch.get(), place_child(placed, *ch), st,
                                    std::max(stack, int(layer->stack)),
                                    std::max(opened, layer->opened_order())});
                continue;
            }
            walk(*ch, place_child(placed, *ch), st);
        }
    }

    void walk_deferred() {
        while (!deferred.empty()) {
            auto next = std::min_element(deferred.begin(), deferred.end(), [](auto& a, auto& b) {
                return std::tie(a.stack, a.opened) < std::tie(b.stack, b.opened);
            });
            Deferred d = *next;
            deferred.erase(next);
            stack = d.stack, opened = d.opened;
            walk(*d.obj, d.placed, d.st);
        }
        stack = 0, opened = 0;
    }
};

void find_canvases(const GameObject& obj, std::vector<const Canvas*>& out) {
    if (!obj.active_in_hierarchy()) return;
    if (auto* c = obj.get_component<Canvas>()) {
        // A disabled canvas still ends the search, which leaves out its whole tree, nested
        // canvases included.
        if (c->enabled()) out.push_back(c);
        return; // a nested canvas belongs to this tree
    }
    for (auto& ch : obj.children())
        find_canvases(*ch, out);
}

} // namespace

void for_each_widget(const std::function<void(Widget&, const WalkState&)>& fn) {
    if (!World::exists()) return;
    World& w = world();
    std::vector<const Canvas*> canvases;
    for (auto& r : w.persistent_scene().roots())
        find_canvases(*r, canvases);
    if (w.active_scene())
        for (auto& r : w.active_scene()->roots())
            find_canvases(*r, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
    for (const Canvas* c : canvases) {
        WalkState st;
        st.canvas = c;
        st.ppu = c->pixels_per_unit();
        // Groups above the canvas object count too.
        std::vector<const GameObject*> above;
        for (const GameObject* o = c->game_object().parent(); o; o = o->parent())
            above.push_back(o);
        for (auto it = above.rbegin(); it != above.rend(); ++it)
            apply_groups(st.groups, **it);
        Walker walker{fn, {}};
        walker.walk(c->game_object(), place_root(c), st);
        walker.walk_deferred();
    }
}

} // namespace eng::ui::detail
