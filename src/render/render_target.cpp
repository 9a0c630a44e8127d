/*
 * Draws off screen into renderbuffers and carries the pixels back to memory and on to a PNG. A
 * target is created once, bound for drawing, then read; reading goes through the same free
 * function that serves whichever framebuffer is bound. Binding is global GL state that these
 * functions change and do not restore.
 */
#include "render/render_target.h"

#include <cstring>

#include "engine/log.h"

#include <stb/stb_image_write.h>

namespace render {

// Only level 0 gets storage, so `filter` must be one without mipmaps (GL_NEAREST or GL_LINEAR), or
// the texture is incomplete when sampled. The texels start undefined, and the caller owns the
// returned name.
GLuint colour_texture(int width, int height, GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// Needs the GL context still current; names still 0 are skipped, so a target never created makes
// no GL calls.
RenderTarget::~RenderTarget() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_colour) glDeleteRenderbuffers(1, &m_colour);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
}

// On failure the GL objects stay allocated until the destructor frees them. Either way framebuffer
// 0 ends up bound.
bool RenderTarget::create(int width, int height) {
    m_width = width, m_height = height;
    glGenFramebuffers(1, &m_fbo);
    glGenRenderbuffers(1, &m_colour);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) eng::log::error("renderer: the offscreen framebuffer is incomplete");
    return ok;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
}
void RenderTarget::bind_default() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves this target bound afterwards.
Image RenderTarget::read() const {
    bind();
    return read_framebuffer(m_width, m_height);
}

Image read_framebuffer(int width, int height) {
    Image img;
    img.width = width, img.height = height;
    img.rgba.resize(size_t(width) * size_t(height) * 4);
    std::vector<uint8_t> upside_down(img.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upside_down.data());
    const size_t row = size_t(width) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: at 2 x 3 pixels a row is 8
    // bytes, and y = 0 copies from byte 16.
    for (int y = 0; y < height; ++y)
        std::memcpy(&img.rgba[size_t(y) * row], &upside_down[size_t(height - 1 - y) * row], row);
    // The picture is opaque whatever the framebuffer kept in alpha.
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

// An empty image is refused before the encoder is called.
bool write_png(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        eng::log::error("renderer: cannot write the picture " + path);
        return false;
    }
    return true;
}

} // namespace render
