/*
 * Renders a frame in two steps around one offscreen framebuffer. begin() binds it and reports how
 * much of it to draw into; finish() then samples just that lower-left part with a single triangle
 * over the target. The textures keep the frame's full size while only the used part changes, so
 * finish() relies on the sizes the last begin() stored. init() must have succeeded first: a
 * non-zero m_vao doubles as the mark that scaling is available.
 */
#include "render/upscaler.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "render/render_target.h"

namespace render {
namespace {

// One triangle over the screen; uUsed is the share of the texture drawn.
const char* kBlitVertex = R"(
uniform vec2 uUsed;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p * uUsed;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kBlitFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uMaxUv; // half a texel inside the drawn part: the filter takes nothing beyond it
out vec4 outColour;
void main() { outColour = vec4(texture(uPicture, min(vUv, uMaxUv)).rgb, 1.0); }
)";

} // namespace

// Rounds to the nearest pixel: 1080 at 0.67 is 723.6, so 724. A side of 30 at 0.01 rounds to 0 and
// is raised to 1.
int scaled_side(int side, float scale) {
    return std::max(1, int(std::lround(float(side) * std::clamp(scale, 0.01f, 1.f))));
}

Upscaler::~Upscaler() {
    release();
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

// Zeroed sizes match no valid frame, so the next begin() allocates again. The vertex array stays,
// which keeps scaling available.
void Upscaler::release() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_colour) glDeleteTextures(1, &m_colour);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    m_fbo = m_colour = m_depth = 0;
    m_width = m_height = 0;
}

bool Upscaler::init() {
    if (!m_blit.build("upscale", kBlitVertex, kBlitFragment)) return false;
    glGenVertexArrays(1, &m_vao);
    return true;
}

bool Upscaler::begin(int width, int height, float scale, int& scaled_width, int& scaled_height) {
    if (!m_vao || width <= 0 || height <= 0) return false;
    if (width != m_width || height != m_height) {
        release();
        glGenFramebuffers(1, &m_fbo);
        glGenRenderbuffers(1, &m_depth);
        m_colour = colour_texture(width, height, GL_LINEAR);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            eng::log::error("renderer: the scaled picture's framebuffer is incomplete; drawing at full size");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            glDeleteVertexArrays(1, &m_vao);
            m_vao = 0; // no second try every frame
            return false;
        }
        // Recorded only once the framebuffer is complete.
        m_width = width, m_height = height;
    }
    m_used_width = scaled_width = scaled_side(width, scale);
    m_used_height = scaled_height = scaled_side(height, scale);
    // Neither viewport nor clear happens here: the caller sets the viewport to the scaled size.
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    return true;
}

void Upscaler::finish(GLuint target, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    // State left on by the scene could reject or cut the triangle. It is not restored, so later
    // drawing sets what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    m_blit.use();
    // For 1920 pixels at scale 0.5, uUsed.x is 960/1920 = 0.5 and uMaxUv.x is 959.5/1920, the
    // centre of the last drawn texel.
    glUniform2f(m_blit.uniform("uUsed"), float(m_used_width) / float(m_width),
                float(m_used_height) / float(m_height));
    glUniform2f(m_blit.uniform("uMaxUv"), (float(m_used_width) - 0.5f) / float(m_width),
                (float(m_used_height) - 0.5f) / float(m_height));
    glUniform1i(m_blit.uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_colour);
    glBindVertexArray(m_vao);
    // Vertex ids 0, 1 and 2 become the corners (-1,-1), (3,-1) and (-1,3), which cover the screen
    // without a vertex buffer.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace render
