/*
 * Draws ImGui's draw lists with one shader and a streamed vertex and index buffer, and saves work
 * while the start of the first list stays still. init() must come first: it makes the program, the
 * buffers and the font texture. Each frame render() compares the first list with a copy of the
 * last one. Indices found alike twice running are drawn into m_picture; later frames lay that
 * picture down and pass just the remaining indices to draw_lists(). m_kept ties these steps
 * together: it counts the indices the picture holds, and 0 means that everything is drawn
 * directly.
 */
#include "render/imgui_gl.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <imgui.h>

namespace render {
namespace {

// ImGui counts y downwards and GL upwards, so y is flipped: on a 1280 by 720 screen (0, 0) becomes
// (-1, 1) and (1280, 720) becomes (1, -1).
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
uniform vec2 uWhiteUv;    // where the font atlas is plain white: fills and frames
out vec2 vUv;
out vec4 vColour;
flat out int vTextured;   // 0 for a fill, which needs no texture read
void main() {
    vUv = aUv;
    vColour = aColour;
    vTextured = all(lessThan(abs(aUv - uWhiteUv), vec2(1e-6))) ? 0 : 1;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Skipping the read leaves a fill's colour as it was: the atlas is white at that spot, so the
// product would be the vertex colour anyway.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColour;
flat in int vTextured;
uniform sampler2D uTexture;
out vec4 outColour;
// Most of the interface's pixels are fills (panels, the dimming behind a
// pop-up) and software GL pays dearly for a filtered texture read: only
// the glyphs read the atlas. A loop, not an if: software GL skips a loop
// that no pixel enters but runs both sides of an if.
void main() {
    vec4 c = vColour;
    for (int k = 0; k < vTextured; ++k)
        c *= texture(uTexture, vUv);
    outColour = c;
}
)";

} // namespace

// The GL context must still be current here. Handles are 0 until init() makes them, so an object
// whose init() failed early deletes nothing.
ImGuiGl::~ImGuiGl() {
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
    if (m_font) glDeleteTextures(1, &m_font);
}

bool ImGuiGl::init() {
    if (!m_program.build("imgui", kVertex, kFragment)) return false;
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    // The vertex array records the attribute layout and the index buffer binding, so it is bound
    // before both are set.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, uv));
    glEnableVertexAttribArray(2);
    // Normalised: the four colour bytes reach the shader as 0 to 1, so 255 arrives as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          (void*)offsetof(ImDrawVert, col));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The atlas owns these pixels, so they have to be uploaded before ClearTexData() frees them
    // below.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &m_font);
    glBindTexture(GL_TEXTURE_2D, m_font);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID((ImTextureID)(intptr_t)m_font);
    io.Fonts->ClearTexData(); // the texture has it; a megabyte less heap
    // Without it every frame draws the lists (one log line).
    if (!m_picture.init()) m_keep_still = false;
    return true;
}

void ImGuiGl::render(const ImDrawData* data, int fb_width, int fb_height, const ImDrawData* under) {
    // Drawn before any comparison, so moving markers do not disturb what is kept of the interface.
    if (under && under->CmdListsCount > 0 && fb_width > 0 && fb_height > 0)
        draw_lists(*under, fb_width, fb_height);
    m_drawn = Drawn::Nothing;
    if (!data || fb_width <= 0 || fb_height <= 0 || data->CmdListsCount == 0) {
        // An empty frame breaks the run: the next interface has to prove itself still from the
        // beginning.
        m_kept = m_last_alike = 0;
        m_have_last = false;
        return;
    }
    m_drawn = Drawn::Directly;
    if (!m_keep_still) {
        draw_lists(*data, fb_width, fb_height);
        return;
    }
    // The first list is the game's interface, drawn back to front: what is
    // alike from its start is kept, the rest is drawn over it.
    const ImDrawList& first = *data->CmdLists[0];
    // The same vertices land on other pixels once the size, origin or scale changes, so such a
    // frame counts as not alike at all.
    const bool same_frame = m_have_last && fb_width == m_last_width && fb_height == m_last_height &&
                            std::memcmp(&data->DisplayPos, &m_last_pos, sizeof m_last_pos) == 0 &&
                            std::memcmp(&data->FramebufferScale, &m_last_scale, sizeof m_last_scale) == 0;
    const size_t alike = same_frame ? drawn_alike(m_last, first) : 0;
    m_last.take(first);
    m_have_last = true;
    m_last_width = fb_width, m_last_height = fb_height;
    m_last_pos = data->DisplayPos, m_last_scale = data->FramebufferScale;
    if (alike < m_kept) m_kept = 0; // some of the kept layers changed
    // Alike for two frames in a row, and more than is kept: worth a new picture.
    const size_t still = std::min(alike, m_last_alike);
    m_last_alike = alike;
    // Read before begin(), which binds the picture's own framebuffer; the caller's target is
    // needed again afterwards.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (m_since_built < kRebuildFrames) ++m_since_built;
    // Rebuilds when more has become still than the picture holds. The counter starts at its limit,
    // so the first picture does not have to wait.
    if (still > m_kept && m_since_built >= kRebuildFrames && m_picture.begin(fb_width, fb_height)) {
        m_since_built = 0;
        draw_lists(*data, fb_width, fb_height, 0, still, false);
        m_covered = covered_tiles(*data, fb_width, fb_height, 32, still);
        m_kept = still;
        m_drawn = Drawn::IntoPicture;
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    } else if (m_kept > 0) {
        m_drawn = Drawn::FromPicture;
    }
    if (m_kept == 0) {
        draw_lists(*data, fb_width, fb_height);
        return;
    }
    m_picture.draw_over(GLuint(target), fb_width, fb_height, m_covered);
    // What follows the kept indices goes on top, which keeps the back-to-front order. A wholly
    // still single list needs nothing more.
    if (m_kept < size_t(first.IdxBuffer.Size) || data->CmdListsCount > 1)
        draw_lists(*data, fb_width, fb_height, m_kept, SIZE_MAX, true);
}

void ImGuiGl::draw_lists(const ImDrawData& draw_data, int fb_width, int fb_height, size_t first_from,
                         size_t first_to, bool others) {
    const ImDrawData* data = &draw_data;
    const ImVec2 scale = data->FramebufferScale;
    glViewport(0, 0, fb_width, fb_height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour is weighted by alpha but alpha itself is added with weight one. Over the picture's
    // transparent black this leaves premultiplied colour: white at alpha 0.5 is stored as 0.5 in
    // all four channels, which is what draw_over() expects.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    m_program.use();
    glUniform2f(m_program.uniform("uScreen"), data->DisplaySize.x, data->DisplaySize.y);
    glUniform1i(m_program.uniform("uTexture"), 0);
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    glUniform2f(m_program.uniform("uWhiteUv"), white.x, white.y);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < (others ? data->CmdListsCount : std::min(1, data->CmdListsCount)); ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // The first list may be drawn in part: indices [from, to).
        const size_t from = n == 0 ? first_from : 0, to = n == 0 ? first_to : SIZE_MAX;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // A callback belongs to the range its offset falls in, so drawing a list as [0,
                // kept) and then [kept, end) runs it once, not twice.
                if (cmd.IdxOffset >= from && cmd.IdxOffset < to) cmd.UserCallback(list, &cmd);
                continue;
            }
            // Cuts the command to the wanted range. A command at 300 with 90 indices, drawn from
            // 360 on, gives begin = 360 and end = 390: its last ten triangles.
            const size_t begin = std::max<size_t>(cmd.IdxOffset, from);
            const size_t end = std::min<size_t>(size_t(cmd.IdxOffset) + cmd.ElemCount, to);
            if (end <= begin) continue;
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x,
                        y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x,
                        y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            // The scissor box counts from the bottom edge: with a height of 720, a clip from y 100
            // to 200 starts at 520 and is 100 high.
            glScissor(GLint(x0), GLint(float(fb_height) - y1), GLsizei(x1 - x0), GLsizei(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, GLuint(intptr_t(cmd.GetTexID())));
            // The base vertex is added to each index, so 16-bit indices can reach vertices past
            // 65535. The start is given in bytes, not in indices.
            glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(end - begin),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     (void*)(intptr_t)(begin * sizeof(ImDrawIdx)), GLint(cmd.VtxOffset));
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace render
