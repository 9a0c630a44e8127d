/*
 * Creates interface objects from a name, a parent and a Place. The panel, label and button helpers
 * all go through placed, which sets up the rectangle, and then add their components; layer skips
 * it because it fills its parent.
 */
#include "content/ui_kit.h"

#include "engine/ui/rect_transform.h"

namespace content::ui {
namespace {
eng::GameObject& placed(std::string name, eng::GameObject& parent, const Place& at) {
    eng::GameObject& obj = eng::ui::create_ui_object(std::move(name), &parent);
    auto& rt = eng::ui::rect_of(obj);
    rt.set_anchor(at.anchor);
    // Positions refer to the object's centre, whatever the anchor. A panel 100 high anchored to
    // kBottom needs pos.y = 50 to stand on the parent's lower edge.
    rt.pivot = {0.5f, 0.5f};
    rt.anchored_position = at.pos;
    rt.size_delta = at.size;
    return obj;
}
} // namespace

eng::GameObject& layer(std::string name, eng::GameObject& parent) {
    eng::GameObject& obj = eng::ui::create_ui_object(std::move(name), &parent);
    eng::ui::rect_of(obj).stretch();
    return obj;
}

eng::ui::Image& panel(std::string name, eng::GameObject& parent, Place at, glm::vec4 color) {
    auto& img = placed(std::move(name), parent, at).add_component<eng::ui::Image>();
    img.color = color;
    return img;
}

eng::ui::Text& label(std::string name, eng::GameObject& parent, std::string text, Place at, float font_size,
                     glm::vec4 color) {
    auto& t = placed(std::move(name), parent, at).add_component<eng::ui::Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    t.color = color;
    return t;
}

eng::ui::Button& button(std::string name, eng::GameObject& parent, std::string caption, Place at,
                        std::function<void()> on_click, glm::vec4 color) {
    eng::GameObject& obj = placed(std::move(name), parent, at);
    obj.add_component<eng::ui::Image>().color = color;
    auto& b = obj.add_component<eng::ui::Button>();
    // An empty function is not bound, so a button can be made first and given its action later.
    if (on_click) b.on_click.add_authored(std::move(on_click));
    if (!caption.empty()) {
        // The stretch below replaces this placement, so the caption follows the button's rectangle
        // if that is resized.
        auto& t = label("Text", obj, std::move(caption), {kCenter, {0.f, 0.f}, at.size}, 36.f, kDark);
        eng::ui::rect_of(t.game_object()).stretch();
    }
    return b;
}

} // namespace content::ui
