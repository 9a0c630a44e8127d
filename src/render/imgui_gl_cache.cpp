/*
 * Holds the parts that let a still interface be drawn once and reused. ListCopy keeps a frame's
 * first list, and drawn_alike() tells how many indices at its start would draw the same again.
 * InterfacePicture stores those layers in a texture: begin() binds and clears it, the caller draws
 * into it, and draw_over() blends it onto the target. covered_tiles() limits that blend to the
 * parts of the screen the layers may touch. draw_data_bytes() flattens whole draw data into bytes
 * that can be compared.
 */
#include "render/imgui_gl_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <imgui.h>

#include "engine/log.h"
#include "render/render_target.h"

namespace render {
namespace {

// Appends the value's raw bytes, padding included, so it suits plain values without padding.
template <class T> void put(std::vector<unsigned char>& out, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

void put_bytes(std::vector<unsigned char>& out, const void* data, size_t size) {
    // An empty ImVector can have a null Data pointer, so there is nothing to form a range from.
    if (size == 0) return;
    const auto* p = static_cast<const unsigned char*>(data);
    out.insert(out.end(), p, p + size);
}

// Pixels straight from the picture (one texel per pixel), premultiplied.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aPos / uScreen;
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 outColour;
void main() { outColour = texture(uPicture, vUv); }
)";

} // namespace

// Equal bytes mean equal draw data. A callback could draw anything, so its presence empties the
// result; without one the result has at least the header, so empty means "cannot be compared".
void draw_data_bytes(const ImDrawData& data, int fb_width, int fb_height, std::vector<unsigned char>& out) {
    out.clear();
    put(out, fb_width), put(out, fb_height);
    put(out, data.DisplayPos), put(out, data.DisplaySize), put(out, data.FramebufferScale);
    put(out, data.CmdListsCount);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        // The sizes go first so that the same bytes split differently between vertices, indices
        // and commands do not compare equal.
        put(out, list->VtxBuffer.Size), put(out, list->IdxBuffer.Size), put(out, list->CmdBuffer.Size);
        put_bytes(out, list->VtxBuffer.Data, size_t(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        put_bytes(out, list->IdxBuffer.Data, size_t(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                out.clear();
                return;
            }
            // Written field by field, which keeps the struct's padding and its callback fields out
            // of the comparison.
            put(out, cmd.ClipRect), put(out, cmd.TextureId);
            put(out, cmd.VtxOffset), put(out, cmd.IdxOffset), put(out, cmd.ElemCount);
        }
    }
}

// Copies the contents because ImGui reuses its list buffers for the next frame. Assigning into the
// same vectors reuses their memory from frame to frame.
void ListCopy::take(const ImDrawList& list) {
    vertices.assign(list.VtxBuffer.Data, list.VtxBuffer.Data + list.VtxBuffer.Size);
    indices.assign(list.IdxBuffer.Data, list.IdxBuffer.Data + list.IdxBuffer.Size);
    cmds.clear();
    for (const ImDrawCmd& c : list.CmdBuffer)
        cmds.push_back(
            {c.ClipRect, c.TextureId, c.VtxOffset, c.IdxOffset, c.ElemCount, c.UserCallback != nullptr});
}

// Returns a count of indices from the start of the list, cut to whole triangles. It stops at the
// first difference, since whatever is drawn later lies on top and cannot be kept without what is
// beneath it.
size_t drawn_alike(const ListCopy& before, const ImDrawList& now) {
    // The first vertex that differs: no alike triangle may use it or later ones.
    const size_t nv = std::min(before.vertices.size(), size_t(now.VtxBuffer.Size));
    size_t v0 = 0;
    while (v0 < nv && std::memcmp(&before.vertices[v0], &now.VtxBuffer.Data[v0], sizeof(ImDrawVert)) == 0)
        ++v0;
    const size_t ni = std::min(before.indices.size(), size_t(now.IdxBuffer.Size));
    size_t alike = 0;
    for (int k = 0; k < now.CmdBuffer.Size && size_t(k) < before.cmds.size(); ++k) {
        const ImDrawCmd& c = now.CmdBuffer[k];
        const ListCopy::Cmd& b = before.cmds[size_t(k)];
        // Index values are compared with v0 directly, which holds just for a vertex offset of 0.
        // The last test demands that commands follow on without a gap, so that one number can
        // describe everything alike so far.
        if (c.UserCallback || b.callback || c.VtxOffset != 0 || b.vtx_offset != 0 ||
            c.IdxOffset != b.idx_offset || c.TextureId != b.texture ||
            std::memcmp(&c.ClipRect, &b.clip, sizeof(ImVec4)) != 0 || c.IdxOffset != alike)
            break;
        const size_t end = std::min<size_t>(c.IdxOffset + std::min(c.ElemCount, b.count), ni);
        size_t i = c.IdxOffset;
        // Equal indices are not enough: the vertex they name must also lie before the first
        // changed one.
        while (i < end && before.indices[i] == now.IdxBuffer.Data[i] && now.IdxBuffer.Data[i] < v0)
            ++i;
        // Drops a triangle that is alike in part: i = 100 gives 99.
        alike = i - i % 3;
        // Goes on to the next command when this one matched in full and kept its length. If it
        // grew from 60 to 90 indices, the first 60 still count and the search ends there.
        if (i < c.IdxOffset + c.ElemCount || c.ElemCount != b.count) break;
    }
    return alike;
}

// Marks the tiles touched by each triangle's bounding box, then turns the marks into rectangles.
// The boxes may take in too much, which costs some blending but shows nothing, as the picture is
// transparent there. The rectangles must not overlap, or half-transparent pixels would be blended
// twice.
std::vector<PixelRect> covered_tiles(const ImDrawData& data, int fb_width, int fb_height, int tile,
                                     size_t first_indices) {
    std::vector<PixelRect> rects;
    if (fb_width <= 0 || fb_height <= 0 || tile <= 0) return rects;
    // Rounded up so that a partial tile at the edge counts: 1280 by 720 with tiles of 32 gives 40
    // columns and 23 rows, the last row 16 pixels high.
    const int cols = (fb_width + tile - 1) / tile, rows = (fb_height + tile - 1) / tile;
    std::vector<unsigned char> covered(size_t(cols) * size_t(rows), 0); // rows from the top
    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    const float fw = float(fb_width), fh = float(fb_height);
    const int lists = first_indices == SIZE_MAX ? data.CmdListsCount : std::min(1, data.CmdListsCount);
    for (int n = 0; n < lists; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            const float cx0 = std::max(0.f, (cmd.ClipRect.x - origin.x) * scale.x);
            const float cy0 = std::max(0.f, (cmd.ClipRect.y - origin.y) * scale.y);
            const float cx1 = std::min(fw, (cmd.ClipRect.z - origin.x) * scale.x);
            const float cy1 = std::min(fh, (cmd.ClipRect.w - origin.y) * scale.y);
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawVert* vtx = list->VtxBuffer.Data + cmd.VtxOffset;
            // Counts the indices of this command that lie in the kept part: with first_indices =
            // 360, a command at 300 with 90 indices has 60. The comparison keeps the unsigned
            // subtraction from wrapping for commands that start later.
            const size_t limit =
                n == 0 && first_indices != SIZE_MAX
                    ? std::min<size_t>(cmd.ElemCount,
                                       first_indices > cmd.IdxOffset ? first_indices - cmd.IdxOffset : 0)
                    : cmd.ElemCount;
            for (size_t i = 0; i + 2 < limit; i += 3) {
                const ImVec2 a = vtx[idx[i]].pos, b = vtx[idx[i + 1]].pos, c = vtx[idx[i + 2]].pos;
                // A pixel is touched when its centre is inside: a pixel more each side covers that.
                const float x0 = std::max(cx0, (std::min({a.x, b.x, c.x}) - origin.x) * scale.x - 1.f);
                const float x1 = std::min(cx1, (std::max({a.x, b.x, c.x}) - origin.x) * scale.x + 1.f);
                const float y0 = std::max(cy0, (std::min({a.y, b.y, c.y}) - origin.y) * scale.y - 1.f);
                const float y1 = std::min(cy1, (std::max({a.y, b.y, c.y}) - origin.y) * scale.y + 1.f);
                if (x1 <= x0 || y1 <= y0) continue;
                // The clip is already cut to the framebuffer, so x0 is not negative. x1 may equal
                // the full width, and 1280 / 32 = 40 would be one past the last column, hence the
                // min.
                const int tx0 = int(x0) / tile, tx1 = std::min(cols - 1, int(x1) / tile);
                const int ty0 = int(y0) / tile, ty1 = std::min(rows - 1, int(y1) / tile);
                for (int ty = ty0; ty <= ty1; ++ty)
                    std::memset(&covered[size_t(ty) * size_t(cols) + size_t(tx0)], 1, size_t(tx1 - tx0 + 1));
            }
        }
    }
    for (int ty = 0; ty < rows; ++ty) {
        const int top = ty * tile, bottom = std::min(fb_height, top + tile);
        for (int tx = 0; tx < cols;) {
            if (!covered[size_t(ty) * size_t(cols) + size_t(tx)]) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < cols && covered[size_t(ty) * size_t(cols) + size_t(tx)])
                ++tx;
            const int x0 = first * tile, x1 = std::min(fb_width, tx * tile);
            // Flips to GL's bottom-up rows: in a height of 720, the last row from 704 to 720
            // becomes y = 0, h = 16.
            rects.push_back({x0, fb_height - bottom, x1 - x0, bottom - top});
        }
    }
    // Merge each span with the span just below it (the row above in GL's
    // bottom-up coordinates) when they have the same width: a window-sized
    // panel becomes one rectangle.
    std::vector<PixelRect> merged;
    for (const PixelRect& r : rects) {
        bool joined = false;
        // Searches from the newest, as a span's upper neighbour was added recently. For example y
        // = 688, h = 32 followed by y = 656, h = 32 joins into y = 656, h = 64.
        for (auto it = merged.rbegin(); it != merged.rend(); ++it) {
            if (it->x == r.x && it->w == r.w && it->y == r.y + r.h) {
                it->y = r.y, it->h += r.h;
                joined = true;
                break;
            }
        }
        if (!joined) merged.push_back(r);
    }
    return merged;
}

InterfacePicture::~InterfacePicture() {
    release();
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
}

// Zeroing the size as well makes the next begin() create a new texture and framebuffer. The vertex
// array and buffer do not depend on the size and stay.
void InterfacePicture::release() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_colour) glDeleteTextures(1, &m_colour);
    m_fbo = m_colour = 0;
    m_width = m_height = 0;
}

// Sets up the layout alone; draw_over() fills the buffer each time it draws.
bool InterfacePicture::init() {
    if (!m_program.build("interface picture", kVertex, kFragment)) return false;
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

// On success the picture's framebuffer stays bound, cleared and ready to draw into, and the caller
// has to bind its own target again. The texture is remade when the size changes. A zero m_vao,
// from a missing init() or an earlier failure, refuses straight away.
bool InterfacePicture::begin(int width, int height) {
    if (!m_vao || width <= 0 || height <= 0) return false;
    if (width != m_width || height != m_height) {
        release();
        glGenFramebuffers(1, &m_fbo);
        m_colour = colour_texture(width, height, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            eng::log::error("renderer: the interface's picture is incomplete; drawing it every frame");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            glDeleteVertexArrays(1, &m_vao);
            m_vao = 0; // no second try every frame
            return false;
        }
        m_width = width, m_height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, width, height);
    // A scissor box left on would limit the clear and leave old pixels outside it.
    glDisable(GL_SCISSOR_TEST);
    // Alpha 0 as well as black, so that places nobody draws on let the scene through unchanged.
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void InterfacePicture::draw_over(GLuint target, int width, int height, const std::vector<PixelRect>& rects) {
    // Bound even when there is nothing to lay down, because the caller goes on drawing into the
    // target.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    if (rects.empty() || !m_colour) return;
    m_quads.clear();
    for (const PixelRect& r : rects) {
        const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
        // Two triangles for each rectangle: six corners of two floats, sharing the diagonal from
        // (x0, y0) to (x1, y1).
        const float q[] = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
        m_quads.insert(m_quads.end(), std::begin(q), std::end(q));
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Gives the same result as drawing directly: white at alpha 0.5 is stored as 0.5, and over a
    // scene value of 0.2 it makes 0.5 + 0.2 * 0.5 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // the picture is premultiplied
    m_program.use();
    glUniform2f(m_program.uniform("uScreen"), float(width), float(height));
    glUniform1i(m_program.uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_colour);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_quads.size() * sizeof(float)), m_quads.data(), GL_STREAM_DRAW);
    // Two floats make a vertex, so three rectangles are 36 floats and 18 vertices.
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(m_quads.size() / 2));
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
}

} // namespace render
