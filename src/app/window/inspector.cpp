/*
 * A developer overlay built with Dear ImGui that shows the live scene and lets it be edited.
 * handle() copies SDL events into ImGui's input state, and the wants_ methods tell the window when
 * ImGui claims the mouse or keyboard. draw() lays out the scene tree, the components of the
 * selected object and the log. The tree and the component panel are joined by m_selected:
 * tree_node() sets it and draw() passes the object to components(). Edits act on the running
 * objects directly.
 */
#include "app/window/inspector.h"

#include <imgui.h>

#include <cstdio>
#include <glm/gtc/type_ptr.hpp>

#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/light.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sky.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace app::window {
namespace {

// Covers the keys that move or edit in ImGui's fields; typed characters arrive separately as text
// events. ImGuiKey_COUNT stands for "not mapped", and the caller must test for it before using the
// result as an index.
ImGuiKey_ map_key(SDL_Scancode sc) {
    switch (sc) {
    case SDL_SCANCODE_TAB:
        return ImGuiKey_Tab;
    case SDL_SCANCODE_LEFT:
        return ImGuiKey_LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return ImGuiKey_RightArrow;
    case SDL_SCANCODE_UP:
        return ImGuiKey_UpArrow;
    case SDL_SCANCODE_DOWN:
        return ImGuiKey_DownArrow;
    case SDL_SCANCODE_HOME:
        return ImGuiKey_Home;
    case SDL_SCANCODE_END:
        return ImGuiKey_End;
    case SDL_SCANCODE_DELETE:
        return ImGuiKey_Delete;
    case SDL_SCANCODE_BACKSPACE:
        return ImGuiKey_Backspace;
    case SDL_SCANCODE_RETURN:
        return ImGuiKey_Enter;
    case SDL_SCANCODE_ESCAPE:
        return ImGuiKey_Escape;
    default:
        return ImGuiKey_COUNT;
    }
}

} // namespace

void Inspector::handle(const SDL_Event& e, float ppp) {
    // Without an ImGui context GetIO() must not be called, so this test comes first here and in
    // the two wants_ methods.
    if (!visible || !ImGui::GetCurrentContext()) return;
    ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // Mouse events are in window coordinates and ppp turns them into pixels: x = 100 at a
        // scale of 2 becomes 200.
        io.MousePos = ImVec2(float(e.motion.x) * ppp, float(e.motion.y) * ppp);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // ImGui numbers the buttons left 0, right 1, middle 2; every button other than left and
        // right is treated as the middle one.
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        io.MouseDown[b] = e.type == SDL_MOUSEBUTTONDOWN;
        io.MousePos = ImVec2(float(e.button.x) * ppp, float(e.button.y) * ppp);
        break;
    }
    case SDL_MOUSEWHEEL:
        // Added up, not assigned, because several wheel events can arrive between two frames.
        io.MouseWheel += float(e.wheel.y);
        break;
    case SDL_TEXTINPUT:
        io.AddInputCharactersUTF8(e.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const ImGuiKey_ k = map_key(e.key.keysym.scancode);
        if (k != ImGuiKey_COUNT) io.KeysDown[k] = e.type == SDL_KEYDOWN;
        // The modifiers are read anew at every key event, mapped or not, so pressing Shift alone
        // is noticed too.
        const SDL_Keymod mod = SDL_GetModState();
        io.KeyCtrl = mod & KMOD_CTRL;
        io.KeyShift = mod & KMOD_SHIFT;
        io.KeyAlt = mod & KMOD_ALT;
        break;
    }
    default:
        break;
    }
}

// False while hidden, so the game keeps the mouse whatever ImGui last recorded.
bool Inspector::wants_mouse() const {
    return visible && ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse;
}

bool Inspector::wants_keyboard() const {
    return visible && ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureKeyboard;
}

// Draws one object and, if its node is open, its children by recursion; the children of closed
// nodes are not visited.
void Inspector::tree_node(eng::GameObject& o) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.child_count() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (m_selected.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
    if (!o.active_in_hierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
    // The object's address serves as the ImGui id, so siblings of the same name stay separate
    // nodes. The name goes through "%s" so that a percent sign in it is not read as a format.
    const bool open = ImGui::TreeNodeEx(&o, flags, "%s", o.name.c_str());
    // The same condition guards push and pop and nothing in between changes it, which keeps
    // ImGui's style stack balanced.
    if (!o.active_in_hierarchy()) ImGui::PopStyleColor();
    // Refers to the item drawn last, so it has to stand before the children. A click on the arrow
    // only opens or closes the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) m_selected = &o;
    if (open) {
        for (auto& ch : o.children())
            tree_node(*ch);
        // TreePop belongs only to a node that returned open; leaves report open as well and need
        // it too.
        ImGui::TreePop();
    }
}

// The transform and the active flag are edited on copies and written back only when the widget
// reports a change, so merely showing an object does not set anything on it.
void Inspector::components(eng::GameObject& o) {
    ImGui::Text("%s", o.path().c_str());
    bool active = o.active_self();
    if (ImGui::Checkbox("active", &active)) o.set_active(active);
    ImGui::SameLine();
    ImGui::Text("tag %s  layer %d", o.tag.c_str(), o.layer);
    glm::vec3 p = o.transform.local_position;
    if (ImGui::DragFloat3("position", glm::value_ptr(p), 0.05f)) o.transform.local_position = p;
    glm::vec3 r = o.transform.local_euler_angles();
    if (ImGui::DragFloat3("rotation", glm::value_ptr(r), 0.5f)) o.transform.set_local_euler_angles(r);
    glm::vec3 s = o.transform.local_scale;
    if (ImGui::DragFloat3("scale", glm::value_ptr(s), 0.01f)) o.transform.local_scale = s;
    ImGui::Separator();
    for (auto& c : o.components()) {
        if (c->is_destroyed()) continue;
        // Components of one object share labels such as "##enabled" and "colour"; the pushed
        // address keeps their widgets apart. The matching PopID must be reached on every path
        // after this, which is why destroyed components are skipped before it.
        ImGui::PushID(c.get());
        bool enabled = c->enabled();
        if (ImGui::Checkbox("##enabled", &enabled)) c->set_enabled(enabled);
        ImGui::SameLine();
        const bool open = ImGui::CollapsingHeader(c->type_name().c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        if (open) {
            eng::Component* comp = c.get();
            // The first type that matches decides the fields shown. A component matching none of
            // them still has its header and enabled box; a new type needs its own branch here.
            if (auto* cam = dynamic_cast<eng::Camera*>(comp)) {
                ImGui::DragFloat("field of view", &cam->field_of_view, 0.5f, 1.f, 170.f);
                ImGui::DragFloat("depth", &cam->depth, 1.f);
                ImGui::Text("near %.2f  far %.0f%s", cam->near_clip, cam->far_clip,
                            eng::Camera::current() == cam ? "  (showing)" : "");
            } else if (auto* mr = dynamic_cast<eng::MeshRenderer*>(comp)) {
                ImGui::Text("%s", eng::shape_name(mr->shape));
                ImGui::DragFloat3("size", glm::value_ptr(mr->size), 0.01f);
                ImGui::ColorEdit4("colour", glm::value_ptr(mr->colour));
                ImGui::Checkbox("visible", &mr->visible);
                ImGui::SameLine();
                ImGui::Checkbox("emissive", &mr->emissive);
            } else if (auto* l = dynamic_cast<eng::Light*>(comp)) {
                // Indexed by the numeric value of the light's type, so the order of the names must
                // match the order of that enum.
                const char* types[] = {"Directional", "Point", "Spot"};
                ImGui::Text("%s", types[int(l->type)]);
                ImGui::ColorEdit3("colour", glm::value_ptr(l->colour));
                ImGui::DragFloat("intensity", &l->intensity, 0.02f, 0.f, 10.f);
                ImGui::DragFloat("range", &l->range, 0.1f, 0.f, 200.f);
            } else if (auto* ps = dynamic_cast<eng::ParticleSystem*>(comp)) {
                ImGui::Text("%s, %d particles", ps->is_playing() ? "playing" : "stopped",
                            int(ps->particles().size()));
                ImGui::DragFloat("rate", &ps->rate, 1.f, 0.f, 1000.f);
            } else if (auto* ol = dynamic_cast<eng::Outline*>(comp)) {
                ImGui::ColorEdit4("colour", glm::value_ptr(ol->colour));
                ImGui::DragFloat("width", &ol->width, 0.1f, 0.f, 20.f);
            } else if (auto* sm = dynamic_cast<eng::ScreenMarker*>(comp)) {
                ImGui::Text("icon %s, tracks %s", sm->icon.c_str(), sm->tracked()->name.c_str());
            } else if (auto* t = dynamic_cast<eng::ui::Text*>(comp)) {
                ImGui::TextWrapped("\"%s\"", t->text.c_str());
                ImGui::DragFloat("font size", &t->font_size, 0.5f, 1.f, 200.f);
            } else if (auto* img = dynamic_cast<eng::ui::Image*>(comp)) {
                // The fill is reached through a getter and a setter, so it needs a local copy,
                // unlike the fields that ImGui edits in place.
                float f = img->fill_amount();
                if (ImGui::SliderFloat("fill", &f, 0.f, 1.f)) img->set_fill_amount(f);
                ImGui::ColorEdit4("colour", glm::value_ptr(img->color));
                if (!img->sprite.empty()) ImGui::Text("sprite %s", img->sprite.c_str());
            } else if (auto* b = dynamic_cast<eng::ui::Button*>(comp)) {
                ImGui::Checkbox("interactable", &b->interactable);
            }
        }
        ImGui::PopID();
    }
}

// Must be called within an ImGui frame. The tree is drawn before the component panel, so an object
// clicked in the tree has its components shown in the same frame.
void Inspector::draw(const FrameTiming& t, const render::FrameStats& stats) {
    if (!visible || !eng::World::exists()) return;
    eng::World& w = eng::world();
    const ImVec2 screen = ImGui::GetIO().DisplaySize;

    // Positions and sizes apply on first use only, so windows the user has moved stay where they
    // are. On a screen 1000 high the scene window spans 10 to 610 and the log 650 to 980.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, screen.y * 0.6f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) {
        // Guards the division when no time was measured; 16.67 ms shows as 60 fps.
        ImGui::Text("%.2f ms a frame (%.0f fps)", t.frame_ms, t.frame_ms > 0 ? 1000.f / t.frame_ms : 0.f);
        ImGui::Text("simulation %.2f ms (%d steps), drawing %.2f ms", t.sim_ms, t.steps, t.draw_ms);
        ImGui::Text("%d draw calls, %d shapes, %d lights, %d particles", stats.draw_calls, stats.instances,
                    stats.lights, stats.particles);
        ImGui::Text("time scale %.2f  frame %llu", w.time().time_scale,
                    (unsigned long long)w.time().frame_count);
        if (auto* sky = w.find_service<eng::Sky>()) ImGui::Text("sky: %s", sky->settings().name.c_str());
        ImGui::Separator();
        if (eng::Scene* s = w.active_scene()) {
            ImGui::Text("scene %d: %s", s->build_index(), s->name().c_str());
            for (auto& root : s->roots())
                tree_node(*root);
        }
        // Objects that outlive a scene change are in a scene of their own, so the active scene's
        // roots do not include them.
        if (!w.persistent_scene().roots().empty()) {
            ImGui::Separator();
            ImGui::TextUnformatted("kept across scenes");
            for (auto& root : w.persistent_scene().roots())
                tree_node(*root);
        }
    }
    // End() is called whether or not Begin() returned true, as ImGui requires; a collapsed window
    // only skips its contents.
    ImGui::End();

    if (eng::GameObject* sel = m_selected.get()) {
        ImGui::SetNextWindowPos(ImVec2(screen.x - 370, 10), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(360, screen.y * 0.6f), ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Components")) components(*sel);
        ImGui::End();
    }

    ImGui::SetNextWindowPos(ImVec2(10, screen.y * 0.65f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(screen.x - 20, screen.y * 0.33f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Log")) {
        ImGui::Checkbox("errors only", &m_log_errors_only);
        ImGui::BeginChild("lines");
        for (const auto& line : eng::log::recent(300)) {
            const bool err = line.level == eng::log::Level::Error;
            // Skipped before any colour is pushed, so each push below still meets its pop.
            if (m_log_errors_only && !err) continue;
            if (err) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 110, 100, 255));
            ImGui::TextUnformatted(line.text.c_str());
            if (err) ImGui::PopStyleColor();
        }
        // Follows new lines only if the view is already within 4 pixels of the bottom: with a
        // maximum of 500, a position of 497 follows and 400 stays put for reading. It must come
        // after the lines and before EndChild(), since it acts on the child window.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4) ImGui::SetScrollHereY(1.f);
        ImGui::EndChild();
    }
    ImGui::End();
}

} // namespace app::window
