// Surface settings shared by mesh renderers: a colour and named texture
// inputs (for example "_DirtMask"). Renderers that need their own copy take
// it with MeshRenderer::own_material().
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/graphics/texture.h"

namespace eng {

class Material {
  public:
    Material() = default;
    explicit Material(glm::vec4 colour) : colour(colour) {}

    std::string name;
    glm::vec4 colour{1.f};

    void set_texture(const std::string& input, std::shared_ptr<Texture> texture);
    // nullptr when the input is not set.
    std::shared_ptr<Texture> texture(const std::string& input) const;
    bool has_texture(const std::string& input) const { return texture(input) != nullptr; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return m_textures; }

    // A copy that shares the texture objects (like a material instance).
    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }

  private:
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
};

} // namespace eng
