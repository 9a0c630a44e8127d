/*
 * Keeps the named texture map of a material, where setting a null texture removes the entry, so
 * stored entries hold a texture.
 */
#include "engine/graphics/material.h"

namespace eng {

void Material::set_texture(const std::string& input, std::shared_ptr<Texture> texture) {
    if (texture)
        m_textures[input] = std::move(texture);
    else
        m_textures.erase(input);
}

std::shared_ptr<Texture> Material::texture(const std::string& input) const {
    auto it = m_textures.find(input);
    return it == m_textures.end() ? nullptr : it->second;
}

} // namespace eng
