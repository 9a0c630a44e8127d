// A dirty car: it takes its own copy of the dirt mask ("_DirtMask" of its
// body's material), so every dirty car is cleaned on its own. The dirt spots
// are children tagged "RemoveDirt"; a spot that the washer removes clears its
// patch of the mask (the spot's `DirtSpot` cell).
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/object.h"

namespace game {

// Where a dirt spot lies on its car's dirt mask (pixels, radius included).
class DirtSpot : public eng::Component {
  public:
    glm::ivec2 cell{0};
    int radius = 1;
};

class DirtyCar : public eng::Component {
  public:
    std::shared_ptr<const eng::Texture> dirtMaskTextureBase;
    std::shared_ptr<eng::Material> material;
    eng::Ref<eng::MeshRenderer> m_MeshRenderer;
    std::shared_ptr<eng::Texture> dirtMaskTexture; // this car's own copy
    glm::ivec2 lastPaintPixelPosition{0};          // not used
    bool onStart = true;
    bool isDirty = false;

    void MakeDirty();
    // Clears the mask under a removed spot (a spot without a DirtSpot clears nothing).
    void Clean(const eng::GameObject& spot);
    // Washes off every spot still on the car and clears the whole mask: once
    // the wash counts the car clean, it looks clean too.
    void CleanAll();
    // Dirt spots still on the car (active "RemoveDirt" children).
    int spots_left() const;
    // The share of the mask that is still dirty, 0..1 (0 before MakeDirty).
    float dirty_share() const;

    void start() override;
};

} // namespace game
