/*
 * Turns what the 3D picture is drawn from into a byte string and compares it with the last drawn
 * frame's. scene_bytes() writes the view and sky, then sends the roots of both scenes through
 * put_object(), which recurses into children. An empty result means the scene cannot be compared,
 * and same_as_last() then asks for a draw.
 */
#include "render/renderer_still_frame.h"

#include "engine/graphics/highlight.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sky.h"
#include "engine/object.h"
#include "engine/world.h"

namespace render {
namespace {

// Copies the raw memory of the value, so T must be trivially copyable; a pointer goes in as its
// address, not what it points to.
template <class T> void put(std::vector<unsigned char>& out, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// False when something in it moves by itself (particles).
bool put_object(const eng::GameObject& o, std::vector<unsigned char>& out) {
    // An inactive object counts as still and its children are not visited.
    if (!o.active_in_hierarchy()) return true;
    put(out, &o);
    for (auto& c : o.components()) {
        if (c->is_destroyed() || !c->enabled()) continue;
        const eng::Component* comp = c.get();
        if (auto* r = dynamic_cast<const eng::MeshRenderer*>(comp)) {
            if (!r->visible) continue;
            // The leading letter keeps records of different kinds from reading alike.
            put(out, 'm'), put(out, r->shape), put(out, r->transform().world_matrix());
            put(out, r->size), put(out, r->offset), put(out, r->drawn_colour());
            put(out, r->emissive), put(out, r->soft_edge), put(out, r->grain);
        } else if (auto* ol = dynamic_cast<const eng::Outline*>(comp)) {
            put(out, 'o'), put(out, ol->colour), put(out, ol->width);
        } else if (auto* l = dynamic_cast<const eng::Light*>(comp)) {
            put(out, 'l'), put(out, l->type), put(out, l->colour), put(out, l->intensity), put(out, l->range);
            put(out, l->spot_angle), put(out, l->transform().world_matrix());
        } else if (auto* p = dynamic_cast<const eng::ParticleSystem*>(comp)) {
            if (!p->particles().empty()) return false;
        }
    }
    for (auto& ch : o.children())
        if (!put_object(*ch, out)) return false;
    return true;
}

} // namespace

void scene_bytes(const View& view, std::vector<unsigned char>& out) {
    out.clear();
    put(out, view.camera), put(out, view.eye), put(out, view.view), put(out, view.projection);
    if (!eng::World::exists()) return;
    eng::World& w = eng::world();
    if (auto* s = w.find_service<eng::Sky>()) {
        const eng::SkySettings& k = s->settings();
        put(out, k.mode), put(out, k.zenith), put(out, k.horizon), put(out, k.ground), put(out, k.fog_colour);
        put(out, k.fog_density), put(out, k.ambient), put(out, k.stars);
    }
    bool still = true;
    for (auto& root : w.persistent_scene().roots())
        still = still && put_object(*root, out);
    if (eng::Scene* s = w.active_scene())
        for (auto& root : s->roots())
            still = still && put_object(*root, out);
    // Drops the partial bytes, since the walk stopped at the first live particles.
    if (!still) out.clear();
}

bool StillFrame::same_as_last(const std::vector<unsigned char>& interface,
                              const std::function<void(std::vector<unsigned char>&)>& scene) {
    // After forget() the stored bytes are empty, so a non-empty interface differs here and is
    // drawn.
    if (interface.empty() || interface != m_interface) {
        m_interface = interface;
        // The scene was not gathered for this frame, so the next one is drawn too, to store it;
        // the third is the first that can be skipped.
        m_scene_known = false;
        return false;
    }
    scene(m_this_scene);
    // After 30 skips in a row the 31st call draws.
    if (m_this_scene.empty() || !m_scene_known || m_this_scene != m_scene || m_skipped >= kRedrawFrames) {
        // The swap leaves old bytes in m_this_scene, so the callback must clear before it appends,
        // as scene_bytes() does.
        m_scene.swap(m_this_scene);
        m_scene_known = !m_scene.empty();
        m_skipped = 0;
        return false;
    }
    ++m_skipped;
    return true;
}

} // namespace render
