/*
 * Turns PanelMove descriptions into animator states whose drive functions set a panel's position,
 * scale and opacity from the clip's progress. animate() does the general work and animate_popup()
 * supplies the two popup states. Values are computed from the stored resting place, not from the
 * last frame, so replaying a state does not make the panel drift.
 */
#include "content/frontend/panel_animations.h"

#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace content::frontend {

// Place the panel first: its position is read once here and copied into the states, which
// overwrite later moves. An existing CanvasGroup is reused, but an Animator is added on every
// call.
eng::anim::Animator& animate(eng::GameObject& panel, const std::vector<PanelMove>& states, bool unscaled) {
    auto& rt = eng::ui::rect_of(panel);
    const glm::vec2 rest = rt.anchored_position;
    auto* group = panel.get_component<eng::ui::CanvasGroup>();
    if (!group) group = &panel.add_component<eng::ui::CanvasGroup>();
    auto& anim = panel.add_component<eng::anim::Animator>();
    anim.unscaled = unscaled;
    anim.add_state({.name = "Idle", .drive = [rest](eng::GameObject& o, float) {
                        eng::ui::rect_of(o).anchored_position = rest;
                        o.transform.local_scale = glm::vec3(1.f);
                        if (auto* g = o.get_component<eng::ui::CanvasGroup>()) g->alpha = 1.f;
                    }});
    for (const PanelMove& m : states) {
        anim.add_state({.name = m.name, .length = m.length, .drive = [rest, m](eng::GameObject& o, float t) {
                            // Time past the end is held at 1. OutQuad is quick at first: halfway,
                            // e is 0.75, so "Open" has scale 0.8 + 0.2 * 0.75 = 0.95 and opacity
                            // 0.75.
                            const float e = eng::tween::evaluate(eng::tween::Ease::OutQuad, std::min(t, 1.f));
                            eng::ui::rect_of(o).anchored_position = rest + m.from + (m.to - m.from) * e;
                            const float s = m.scale_from + (m.scale_to - m.scale_from) * e;
                            o.transform.local_scale = glm::vec3(s, s, 1.f);
                            if (auto* g = o.get_component<eng::ui::CanvasGroup>())
                                g->alpha = m.alpha_from + (m.alpha_to - m.alpha_from) * e;
                        }});
    }
    return anim;
}

eng::anim::Animator& animate_popup(eng::GameObject& popup, bool unscaled) {
    return animate(popup,
                   {{.name = "Open", .length = kPopupOpen, .scale_from = 0.8f, .alpha_from = 0.f},
                    {.name = "Close", .length = kPopupClose, .scale_to = 0.8f, .alpha_to = 0.f}},
                   unscaled);
}

} // namespace content::frontend
