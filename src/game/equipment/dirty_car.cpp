/*
 * Gives a car its own dirt mask and wipes it, patch by patch or whole. MakeDirty must run first,
 * because the wiping and the dirty share work on the mask it creates. Spots are counted from the
 * child objects, separately from the mask's pixels.
 */
#include "game/equipment/dirty_car.h"

#include <functional>

#include "engine/log.h"

namespace game {

void DirtyCar::start() {
    if (onStart) MakeDirty();
}

void DirtyCar::MakeDirty() {
    if (!m_MeshRenderer || !dirtMaskTextureBase) {
        eng::log::error("DirtyCar: no body renderer or dirt mask on '" + game_object().name + "'");
        return;
    }
    // The material is made this car's own before the mask is set on it; otherwise cars sharing it
    // would show the same dirt.
    m_MeshRenderer->own_material();
    material = m_MeshRenderer->material;
    dirtMaskTexture =
        std::make_shared<eng::Texture>(dirtMaskTextureBase->width(), dirtMaskTextureBase->height());
    dirtMaskTexture->set_pixels(dirtMaskTextureBase->pixels());
    material->set_texture("_DirtMask", dirtMaskTexture);
    isDirty = true;
}

void DirtyCar::Clean(const eng::GameObject& spot) {
    const DirtSpot* s = spot.get_component<DirtSpot>();
    if (!s || !dirtMaskTexture) return;
    // Both ends are included: radius 1 around cell (10, 10) clears 9 to 11 each way, 9 pixels.
    for (int y = s->cell.y - s->radius; y <= s->cell.y + s->radius; ++y)
        for (int x = s->cell.x - s->radius; x <= s->cell.x + s->radius; ++x)
            dirtMaskTexture->set_pixel(x, y, {0, 0, 0, 0});
}

void DirtyCar::CleanAll() {
    // A std::function lets the lambda call itself, so spots at any depth are found.
    std::function<void(eng::GameObject&)> walk = [&](eng::GameObject& o) {
        for (const auto& ch : o.children()) {
            if (ch->tag == "RemoveDirt" && ch->active_self()) ch->set_active(false);
            walk(*ch);
        }
    };
    walk(game_object());
    if (!dirtMaskTexture) return;
    for (int y = 0; y < dirtMaskTexture->height(); ++y)
        for (int x = 0; x < dirtMaskTexture->width(); ++x)
            dirtMaskTexture->set_pixel(x, y, {0, 0, 0, 0});
}

int DirtyCar::spots_left() const {
    int n = 0;
    std::function<void(const eng::GameObject&)> walk = [&](const eng::GameObject& o) {
        for (const auto& ch : o.children()) {
            if (ch->tag == "RemoveDirt" && ch->active_self()) ++n;
            walk(*ch);
        }
    };
    walk(game_object());
    return n;
}

float DirtyCar::dirty_share() const {
    if (!dirtMaskTexture || dirtMaskTexture->width() == 0 || dirtMaskTexture->height() == 0) return 0.f;
    const auto& px = dirtMaskTexture->pixels();
    size_t dirty = 0;
    // Pixels take four bytes with alpha last, hence the start at 3. With 4 pixels and one non-zero
    // alpha, the share is 0.25.
    for (size_t i = 3; i < px.size(); i += 4)
        if (px[i] > 0) ++dirty;
    return static_cast<float>(dirty) / static_cast<float>(px.size() / 4);
}

} // namespace game
