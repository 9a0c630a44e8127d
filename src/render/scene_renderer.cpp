#include "render/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sky.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "render/draw_choices.h"
#include "render/primitive_meshes.h"
#include "render/scene_shaders.h"

namespace render {
namespace {

using eng::kShapeCount;
constexpr float kReferenceHeight = 720.f;
// Round shapes far away or small on screen are drawn with fewer corners
// (round_segments in draw_choices.h): meshes after the shapes' own.
constexpr int kMidCylinder = kShapeCount, kMidSphere = kShapeCount + 1, kLowCylinder = kShapeCount + 2,
              kLowSphere = kShapeCount + 3, kMeshCount = kShapeCount + 4;

struct Instance {
    glm::mat4 model;
    glm::vec4 colour;
    // For lit shapes x is the surface kind and yzw the outline colour or zero; for outline copies
    // x is the width.
    glm::vec4 params;
    // The local lights that can reach the shape: the number of point lights
    // and (<< 8) of all, then up to 16 indices into the frame's light list,
    // 4 bits each, 8 to a word, point lights first.
    glm::uvec4 lights{0u};
};

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct ParticleInstance {
    glm::vec4 centre; // xyz, size
    glm::vec4 colour;
};

// A point or spot light that passed render()'s view test. Its place in `locals` is the index that
// assign_lights() packs for the shader.
struct LocalLight {
    glm::vec4 pos, col, dir; // as the shader takes them
    bool spot;
    glm::vec3 centre;
    float range;
    // Distance from the eye to the edge of the light's reach, negative when the eye is inside it;
    // the lowest scores are kept.
    float score;
};

// The six planes of the view volume (inside: dot(plane, (p, 1)) >= 0).
std::array<glm::vec4, 6> frustum_planes(const glm::mat4& view_proj) {
    // glm stores columns, so row i takes element i of each. A point is inside when x, y and z lie
    // between -w and w in clip space, and each of those six comparisons becomes a sum or
    // difference of the last row and another.
    auto row = [&](int i) {
        return glm::vec4(view_proj[0][i], view_proj[1][i], view_proj[2][i], view_proj[3][i]);
    };
    std::array<glm::vec4, 6> p{row(3) + row(0), row(3) - row(0), row(3) + row(1),
                               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // With unit normals dot() gives a distance in world units, which sphere_visible() can compare
    // with a radius. The floor avoids a division by zero.
    for (glm::vec4& q : p)
        q /= std::max(glm::length(glm::vec3(q)), 1e-6f);
    return p;
}

bool sphere_visible(const std::array<glm::vec4, 6>& planes, glm::vec3 c, float r) {
    for (const glm::vec4& q : planes)
        if (glm::dot(glm::vec3(q), c) + q.w < -r) return false;
    return true;
}

// A sphere round a unit shape drawn with `model` (its corners lie within
// half the sum of the scaled axes).
float bounding_radius(const glm::mat4& model) {
    // Column lengths are the scales of the axes, so rotation does not matter. A 2 x 1 x 1 box
    // gives 2, more than its true half diagonal of about 1.22: the estimate may be too large but
    // not too small.
    return 0.5f * (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) +
                   glm::length(glm::vec3(model[2])));
}

// The squared distance from `p` to the box round a unit shape drawn with
// `model` (turned and scaled along its own axes, no shear): zero inside.
// A lamp whose reach ends short of it adds nothing to any of its pixels;
// the bounding sphere would hand long, flat shapes (road lines, kerbs, car
// bodies) lamps that light none of them.
float box_distance2(const glm::mat4& model, glm::vec3 p) {
    const glm::vec3 d = p - glm::vec3(model[3]);
    float sum = 0.f;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 axis{model[i]};
        const float len = glm::length(axis);
        const float out = std::abs(glm::dot(d, axis)) / std::max(len, 1e-6f) - 0.5f * len;
        if (out > 0.f) sum += out * out;
    }
    return sum;
}

// One shape's mesh with an instance buffer for one pass.
struct Batch {
    GLuint vao = 0, instances = 0;
    std::vector<Instance> items;
};

struct ShapeMesh {
    GLuint vbo = 0, ibo = 0;
    GLsizei index_count = 0;
    // opaque: no lamps, no grain, no soft edge; surfaced: opaque with grain
    // or a soft edge; lamp_one, lamp_two, lamp_lit: opaque, reached by one
    // point lamp, by two and a spot, by three and a spot (lamp_build),
    // without grain or a soft edge; lamp_more: the same reached by more
    // lamps; lamp_surfaced: lamp-lit with grain or a soft
    // edge; occluders: the opaque ones big on screen, for the depth-first
    // pass (flat-sided shapes only).
    Batch opaque, surfaced, lamp_one, lamp_two, lamp_lit, lamp_more, lamp_surfaced, transparent, outline,
        occluders;
};

// Records the shape's shared mesh and the batch's own instance buffer in one vertex array, so that
// draw_batch() need only bind that. The index buffer binding belongs to the vertex array, so it is
// made while that is bound.
void setup_batch(Batch& b, const ShapeMesh& mesh) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.instances);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    auto attrib = [](GLuint loc, GLint size, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)offset);
        glVertexAttribDivisor(loc, 1);
    };
    for (int i = 0; i < 4; ++i)
        attrib(2 + i, 4, offsetof(Instance, model) + sizeof(glm::vec4) * i);
    attrib(9, 4, offsetof(Instance, colour));
    attrib(10, 4, offsetof(Instance, params));
    glEnableVertexAttribArray(11);
    glVertexAttribIPointer(11, 4, GL_UNSIGNED_INT, sizeof(Instance), (void*)offsetof(Instance, lights));
    glVertexAttribDivisor(11, 1);
    // Unbinding keeps the next upload_mesh() from replacing this vertex array's index buffer.
    glBindVertexArray(0);
}

Instance make_instance(const glm::mat4& model, glm::vec4 colour, glm::vec4 params) {
    return Instance{model, colour, params, glm::uvec4(0u)};
}

// Interleaves positions and normals, and returns the index count. Leaves both buffers bound:
// init() relies on that when it describes the dome's and the quad's vertices straight afterwards.
// A position without a normal gets one pointing up.
GLsizei upload_mesh(const Mesh& mesh, GLuint& vbo, GLuint& ibo) {
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.positions[i],
                       i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.f, 1.f, 0.f)};
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    return GLsizei(mesh.indices.size());
}

// Clears colour, depth and stencil together: software GL fills a combined
// depth-stencil buffer with a plain store only when both are cleared; depth
// alone is a read-modify-write of every pixel, about a tenth of a frame.
void clear_all() {
    glClearDepth(1.0);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFFu);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

} // namespace

View choose_view(float aspect) {
    View v;
    eng::Camera::set_screen_aspect(aspect);
    if (eng::World::exists()) v.camera = eng::Camera::current();
    if (v.camera) {
        v.eye = v.camera->transform().position();
        v.view = v.camera->view_matrix();
        v.projection = v.camera->projection_matrix();
        return v;
    }
    // No camera in the scene: a view from behind and above the origin.
    v.eye = {0.f, 6.f, -14.f};
    // Looks at the point one unit above the origin. The view matrix is the inverse of the camera's
    // pose, which is translation times rotation.
    const glm::quat rot = eng::look_rotation(glm::normalize(glm::vec3(0.f, 1.f, 0.f) - v.eye));
    v.view = glm::inverse(glm::translate(glm::mat4(1.f), v.eye) * glm::mat4_cast(rot));
    v.projection = glm::perspectiveLH_NO(glm::radians(60.f), aspect, 0.3f, 1000.f);
    return v;
}

struct SceneRenderer::Impl {
    GlProgram lit_plain, lit, lit_lamps, lit_lamps_one, lit_lamps_two, lit_lamps_plain, lit_lamps_more, depth,
        outline, sky, sky_stars, sun, particle;
    std::array<ShapeMesh, kMeshCount> shapes;
    GLuint empty_vao = 0;
    GLuint dome_vbo = 0, dome_ibo = 0, dome_vao = 0;
    GLsizei dome_count = 0;
    GLuint quad_vbo = 0, quad_ibo = 0, particle_vao = 0, particle_instances = 0;
    GLsizei quad_count = 0;
    std::vector<ParticleInstance> particles;
    std::vector<const eng::Light*> lights;
    std::vector<LocalLight> locals;    // this frame's, at most kMaxLocalLights
    std::array<glm::vec4, 6> planes{}; // this frame's view volume
    glm::vec3 eye{0.f};
    float pixels_per_radian = 0.f; // of this frame's view, near its centre
    float near_clip = 0.3f, far_clip = 1000.f;
    // The sky below this elevation (degrees) is hidden by a ground under the
    // eye this frame; -90 when none is.
    float sky_hidden_below = -90.f;
    int culled = 0;
    bool ready = false;

    ~Impl() {
        if (!ready) return;
        for (ShapeMesh& s : shapes) {
            glDeleteBuffers(1, &s.vbo);
            glDeleteBuffers(1, &s.ibo);
            for (Batch* b : {&s.opaque, &s.surfaced, &s.lamp_one, &s.lamp_two, &s.lamp_lit, &s.lamp_more,
                             &s.lamp_surfaced, &s.transparent, &s.outline, &s.occluders}) {
                glDeleteVertexArrays(1, &b->vao);
                glDeleteBuffers(1, &b->instances);
            }
        }
        glDeleteVertexArrays(1, &empty_vao);
        glDeleteVertexArrays(1, &dome_vao);
        glDeleteBuffers(1, &dome_vbo);
        glDeleteBuffers(1, &dome_ibo);
        glDeleteVertexArrays(1, &particle_vao);
        glDeleteBuffers(1, &quad_vbo);
        glDeleteBuffers(1, &quad_ibo);
        glDeleteBuffers(1, &particle_instances);
    }

    void clear() {
        for (ShapeMesh& s : shapes) {
            s.opaque.items.clear();
            s.surfaced.items.clear();
            s.lamp_one.items.clear();
            s.lamp_two.items.clear();
            s.lamp_lit.items.clear();
            s.lamp_more.items.clear();
            s.lamp_surfaced.items.clear();
            s.transparent.items.clear();
            s.outline.items.clear();
            s.occluders.items.clear();
        }
        particles.clear();
        lights.clear();
    }

    void add_shape(eng::Shape shape, const glm::mat4& model, const eng::MeshRenderer& r,
                   const eng::Outline* outline, float outline_px) {
        // Out of view: no vertex work, no binning. The outline's grown copy
        // is a few pixels wider, well inside the sphere's slack.
        if (!sphere_visible(planes, glm::vec3(model[3]), bounding_radius(model))) {
            ++culled;
            return;
        }
        size_t mesh = size_t(shape);
        if (shape == eng::Shape::Cylinder || shape == eng::Shape::Sphere) {
            const float d = glm::length(glm::vec3(model[3]) - eye);
            // The shape's longest side.
            const float across = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                           glm::length(glm::vec3(model[2]))});
            const bool cylinder = shape == eng::Shape::Cylinder;
            switch (round_segments(screen_radius(bounding_radius(model), d, pixels_per_radian),
                                   screen_radius(across, d, pixels_per_radian), d)) {
            case kMidRoundSegments:
                mesh = cylinder ? kMidCylinder : kMidSphere;
                break;
            case kLowRoundSegments:
                mesh = cylinder ? kLowCylinder : kLowSphere;
                break;
            default:
                break;
            }
        }
        ShapeMesh& s = shapes[mesh];
        const glm::vec4 colour = r.drawn_colour();
        const float surface = r.soft_edge ? 2.f : r.emissive ? 1.f : r.grain ? 3.f : 0.f;
        glm::vec4 params{surface, 0.f, 0.f, 0.f};
        if (outline) params = glm::vec4(params.x, glm::vec3(outline->colour));
        (colour.a < 0.999f ? s.transparent : s.opaque).items.push_back(make_instance(model, colour, params));
        if (colour.a >= 0.999f && (shape == eng::Shape::Box || shape == eng::Shape::Plane))
            note_ground(model, shape == eng::Shape::Plane);
        // See-through shapes get none: the grown copy would show through them.
        if (outline && colour.a >= 0.999f)
            s.outline.items.push_back(
                make_instance(model, outline->colour, {outline->width * outline_px, 0, 0, 0}));
    }

    // An opaque level box or plane under the eye: every ray from the eye
    // that falls steeper than towards the nearest edge of its top lands on
    // it, so the sky does not show below that elevation.
    void note_ground(const glm::mat4& model, bool plane) {
        const glm::vec3 ax{model[0]}, ay{model[1]}, az{model[2]}, centre{model[3]};
        const glm::vec2 ux{ax.x, ax.z}, uz{az.x, az.z};
        const float lx = glm::length(ux), lz = glm::length(uz);
        if (lx <= 0.f || lz <= 0.f || ay.y <= 0.f) return;
        if (std::abs(ax.y) > 1e-4f * lx || std::abs(az.y) > 1e-4f * lz) return; // tilted
        const float h = eye.y - (centre.y + (plane ? 0.f : 0.5f * ay.y));
        // Close above it the near plane would cut the top away.
        if (h < 2.f * near_clip) return;
        const glm::vec2 d{eye.x - centre.x, eye.z - centre.z};
        const float edge =
            std::min(0.5f * lx - std::abs(glm::dot(d, ux)) / lx, 0.5f * lz - std::abs(glm::dot(d, uz)) / lz);
        if (edge <= 0.f || std::hypot(edge, h) > 0.5f * far_clip) return;
        sky_hidden_below = std::max(sky_hidden_below, -glm::degrees(std::atan2(h, edge)));
    }

    // The first index of the dome to draw: bands wholly below the hidden
    // elevation (with half a degree to spare) are left out.
    GLsizei first_sky_index() const {
        GLsizei first = 0;
        for (size_t i = 0; i + 1 < std::size(kSkyDomeRings); ++i) {
            if (kSkyDomeRings[i + 1] > sky_hidden_below - 0.5f) break;
            first += kSkyDomeSegments * 6;
        }
        return first;
    }

    void add_renderer(const eng::MeshRenderer& r, const eng::Outline* outline, float outline_px) {
        const glm::mat4 world = r.transform().world_matrix();
        glm::vec3 size = r.size;
        // The y size is ignored for these two; scaling by 1 keeps a zero there from flattening the
        // matrix.
        if (r.shape == eng::Shape::Plane || r.shape == eng::Shape::Disc) size.y = 1.f;
        if (r.shape != eng::Shape::Capsule) {
            glm::mat4 m = glm::scale(glm::translate(world, r.offset), size);
            add_shape(r.shape, m, r, outline, outline_px);
            return;
        }
        // A capsule: a cylinder between two half-sunk spheres.
        const float d = std::min(size.x, size.z);
        // For size (1, 2, 1), d is 1 and the body 1, so the spheres sit at y = -0.5 and 0.5 and
        // the whole spans -1 to 1. A height below d leaves no body, and both spheres meet at the
        // centre.
        const float body = std::max(size.y - d, 0.f);
        const glm::mat4 base = glm::translate(world, r.offset);
        add_shape(eng::Shape::Cylinder, glm::scale(base, {size.x, body, size.z}), r, outline, outline_px);
        for (float end : {-0.5f, 0.5f})
            add_shape(eng::Shape::Sphere,
                      glm::scale(glm::translate(base, {0.f, end * body, 0.f}), {size.x, d, size.z}), r,
                      outline, outline_px);
    }

    void collect(const eng::GameObject& o, const eng::Outline* outline, float outline_px) {
        if (!o.active_in_hierarchy()) return;
        for (auto& c : o.components()) {
            if (c->is_destroyed() || !c->enabled()) continue;
            // The nearest outline wins: a focused part (a car's fuel cap)
            // shows its own over the cue round its whole car.
            if (auto* ol = dynamic_cast<const eng::Outline*>(c.get())) outline = ol;
        }
        for (auto& c : o.components()) {
            if (c->is_destroyed() || !c->enabled()) continue;
            eng::Component* comp = c.get();
            if (auto* r = dynamic_cast<eng::MeshRenderer*>(comp)) {
                if (r->visible)
                    add_renderer(*r, outline, outline_px);
                else if (r->hides_sky && r->shape == eng::Shape::Box)
                    note_ground(glm::scale(glm::translate(r->transform().world_matrix(), r->offset), r->size),
                                false);
            } else if (auto* l = dynamic_cast<eng::Light*>(comp)) {
                if (l->intensity > 0.f) lights.push_back(l);
            } else if (auto* p = dynamic_cast<eng::ParticleSystem*>(comp)) {
                for (const eng::Particle& q : p->particles()) {
                    const float life = q.lifetime > 0.f ? q.age / q.lifetime : 1.f;
                    glm::vec4 col = p->colour;
                    col.a *= 1.f - life;
                    particles.push_back({glm::vec4(q.position, p->size), col});
                }
            }
        }
        for (auto& ch : o.children())
            collect(*ch, outline, outline_px);
    }

    // Tells each lit shape which of the frame's local lights can reach it, so
    // that its pixels loop over those alone. Shapes that are small on screen
    // (far away, or tiny: a wheel nut at the far end of the forecourt) take
    // no lamps: the cheaper shader draws them with the sky's and the sun's
    // light, which costs nothing visible.
    void assign_lights(glm::vec3 eye, float small_on_screen) {
        for (ShapeMesh& s : shapes)
            for (Batch* b : {&s.opaque, &s.transparent})
                for (Instance& in : b->items) {
                    const glm::vec3 c{in.model[3]};
                    const float r = bounding_radius(in.model);
                    glm::uvec4 list{0u};
                    if (r < small_on_screen * glm::length(c - eye)) {
                        in.lights = list;
                        continue;
                    }
                    uint32_t points = 0, all = 0;
                    for (bool spots : {false, true})
                        for (size_t i = 0; i < locals.size(); ++i) {
                            if (locals[i].spot != spots) continue;
                            const float range = locals[i].range;
                            if (box_distance2(in.model, locals[i].centre) >= range * range) continue;
                            list[1 + all / 8] |= uint32_t(i) << (4 * (all % 8));
                            ++all;
                            if (!spots) ++points;
                        }
                    list.x = points | all << 8;
                    in.lights = list;
                }
        // Opaque shapes that a lamp reaches are drawn with the lamps' shader,
        // those with grain or a soft edge with the fuller shader, the rest
        // (most of the picture) with the plain one.
        for (ShapeMesh& s : shapes) {
            auto& items = s.opaque.items;
            auto lit_end = std::stable_partition(items.begin(), items.end(),
                                                 [](const Instance& in) { return in.lights.x == 0u; });
            for (Batch* b : {&s.lamp_one, &s.lamp_two, &s.lamp_lit, &s.lamp_more})
                b->items.clear();
            for (auto it = lit_end; it != items.end(); ++it)
                (it->params.x >= 1.5f ? s.lamp_surfaced : lamp_batch(s, *it)).items.push_back(*it);
            items.erase(lit_end, items.end());
            auto surfaced_end = std::stable_partition(items.begin(), items.end(),
                                                      [](const Instance& in) { return in.params.x < 1.5f; });
            s.surfaced.items.assign(surfaced_end, items.end());
            items.erase(surfaced_end, items.end());
        }
    }

    // Whether the depth-first pass pays this frame (draw_choices.h) and, if
    // so, the flat-sided shapes big enough on screen to lay it.
    bool choose_occluders(float view_pixels) {
        double lamp_lit = 0.0, other = 0.0;
        for (ShapeMesh& s : shapes)
            for (Batch* b : {&s.opaque, &s.surfaced, &s.lamp_one, &s.lamp_two, &s.lamp_lit, &s.lamp_more,
                             &s.lamp_surfaced}) {
                const bool lit = b != &s.opaque && b != &s.surfaced;
                for (const Instance& in : b->items)
                    (lit ? lamp_lit : other) +=
                        screen_cover(bounding_radius(in.model), glm::length(glm::vec3(in.model[3]) - eye),
                                     pixels_per_radian, view_pixels);
            }
        if (!depth_first_pays(lamp_lit, other)) return false;
        for (eng::Shape shape : {eng::Shape::Box, eng::Shape::Plane, eng::Shape::Bevel, eng::Shape::Cabin}) {
            ShapeMesh& s = shapes[size_t(shape)];
            for (Batch* b : {&s.opaque, &s.surfaced, &s.lamp_one, &s.lamp_two, &s.lamp_lit, &s.lamp_more,
                             &s.lamp_surfaced})
                for (const Instance& in : b->items)
                    if (lays_depth_first(bounding_radius(in.model), glm::length(glm::vec3(in.model[3]) - eye),
                                         pixels_per_radian))
                        s.occluders.items.push_back(in);
        }
        return true;
    }

    // The batch of an opaque lamp-lit shape without grain or a soft edge:
    // by the lamp shader's build that holds its lamps (draw_choices.h).
    static Batch& lamp_batch(ShapeMesh& s, const Instance& in) {
        const unsigned points = in.lights.x & 255u, spots = (in.lights.x >> 8) - points;
        switch (lamp_build(points, spots)) {
        case LampBuild::OnePoint:
            return s.lamp_one;
        case LampBuild::TwoPointsAndSpot:
            return s.lamp_two;
        case LampBuild::ThreePointsAndSpot:
            return s.lamp_lit;
        case LampBuild::Loops:
            break;
        }
        return s.lamp_more;
    }

    void upload() {
        for (ShapeMesh& s : shapes)
            for (Batch* b : {&s.opaque, &s.surfaced, &s.lamp_one, &s.lamp_two, &s.lamp_lit, &s.lamp_more,
                             &s.lamp_surfaced, &s.transparent, &s.outline, &s.occluders}) {
                if (b->items.empty()) continue;
                glBindBuffer(GL_ARRAY_BUFFER, b->instances);
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b->items.size() * sizeof(Instance)), b->items.data(),
                             GL_STREAM_DRAW);
            }
    }

    void draw_batch(Batch& b, GLsizei index_count, FrameStats& stats) {
        if (b.items.empty()) return;
        glBindVertexArray(b.vao);
        glDrawElementsInstanced(GL_TRIANGLES, index_count, GL_UNSIGNED_INT, nullptr, GLsizei(b.items.size()));
        ++stats.draw_calls;
        stats.triangles += int(index_count / 3) * int(b.items.size());
    }
};

SceneRenderer::SceneRenderer() : m(std::make_unique<Impl>()) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init() {
    using namespace shaders;
    if (!m->lit_plain.build("lit", lit_vertex, lit_fragment, "#define PLAIN\n") ||
        !m->lit.build("lit", lit_vertex, lit_fragment) ||
        !m->lit_lamps.build("lit", lit_vertex, lit_fragment,
                            "#define LAMPS\n#define LAMP_POINTS 3\n#define MORE_LAMPS\n") ||
        !m->lit_lamps_one.build("lit", lit_vertex, lit_fragment,
                                "#define LAMPS\n#define LAMP_POINTS 1\n#define PLAIN_SURFACE\n") ||
        !m->lit_lamps_two.build(
            "lit", lit_vertex, lit_fragment,
            "#define LAMPS\n#define LAMP_POINTS 2\n#define FLAT_SPOT\n#define PLAIN_SURFACE\n") ||
        !m->lit_lamps_plain.build(
            "lit", lit_vertex, lit_fragment,
            "#define LAMPS\n#define LAMP_POINTS 3\n#define FLAT_SPOT\n#define PLAIN_SURFACE\n") ||
        !m->lit_lamps_more.build(
            "lit", lit_vertex, lit_fragment,
            "#define LAMPS\n#define LAMP_POINTS 3\n#define MORE_LAMPS\n#define PLAIN_SURFACE\n") ||
        !m->depth.build("depth", depth_vertex, depth_fragment) ||
        !m->outline.build("outline", outline_vertex, outline_fragment) ||
        !m->sky.build("sky", sky_vertex, sky_fragment) ||
        !m->sky_stars.build("sky", sky_vertex, sky_fragment, "#define STARS\n") ||
        !m->sun.build("sun", sun_vertex, sun_fragment) ||
        !m->particle.build("particle", particle_vertex, particle_fragment))
        return false;
    for (int i = 0; i < kMeshCount; ++i) {
        ShapeMesh& s = m->shapes[size_t(i)];
        const bool extra = i >= kShapeCount;
        const eng::Shape shape =
            !extra ? eng::Shape(i)
                   : (i == kMidCylinder || i == kLowCylinder ? eng::Shape::Cylinder : eng::Shape::Sphere);
        const int segments = i == kMidCylinder || i == kMidSphere   ? kMidRoundSegments
                             : i == kLowCylinder || i == kLowSphere ? kLowRoundSegments
                                                                    : kRoundSegments;
        const Mesh mesh = build_unit_mesh(shape, segments);
        s.index_count = upload_mesh(mesh, s.vbo, s.ibo);
        setup_batch(s.opaque, s);
        setup_batch(s.surfaced, s);
        setup_batch(s.lamp_one, s);
        setup_batch(s.lamp_two, s);
        setup_batch(s.lamp_lit, s);
        setup_batch(s.lamp_more, s);
        setup_batch(s.lamp_surfaced, s);
        setup_batch(s.transparent, s);
        setup_batch(s.outline, s);
        setup_batch(s.occluders, s);
    }
    glGenVertexArrays(1, &m->empty_vao);
    glGenVertexArrays(1, &m->dome_vao);
    glBindVertexArray(m->dome_vao);
    m->dome_count = upload_mesh(build_sky_dome(), m->dome_vbo, m->dome_ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glBindVertexArray(0);

    glGenVertexArrays(1, &m->particle_vao);
    glBindVertexArray(m->particle_vao);
    m->quad_count = upload_mesh(build_quad(), m->quad_vbo, m->quad_ibo);
    glGenBuffers(1, &m->particle_instances);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glBindBuffer(GL_ARRAY_BUFFER, m->particle_instances);
    for (GLuint loc : {1u, 2u}) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              (void*)(sizeof(glm::vec4) * (loc - 1)));
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    m->ready = true;
    return true;
}

void SceneRenderer::skip(int width, int height) {
    m_stats = {};
    if (width > 0 && height > 0) m_view = choose_view(float(width) / float(height));
}

void SceneRenderer::render_floor(int width, int height) {
    if (!m->ready || width <= 0 || height <= 0) return;
    const eng::SkySettings sky;
    glViewport(0, 0, width, height);
    glClearColor(sky.fog_colour.r, sky.fog_colour.g, sky.fog_colour.b, 1.f);
    clear_all();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The unit plane (x, z in -0.5..0.5) stretched over the whole view.
    const glm::mat4 model{glm::vec4(2.f, 0.f, 0.f, 0.f), glm::vec4(0.f, 0.f, -1.f, 0.f),
                          glm::vec4(0.f, 2.f, 0.f, 0.f), glm::vec4(0.f, 0.f, 0.f, 1.f)};
    ShapeMesh& s = m->shapes[size_t(eng::Shape::Plane)];
    s.opaque.items.assign(1, make_instance(model, glm::vec4(0.5f, 0.5f, 0.5f, 1.f), glm::vec4(0.f)));
    glBindBuffer(GL_ARRAY_BUFFER, s.opaque.instances);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Instance)), s.opaque.items.data(), GL_STREAM_DRAW);
    const glm::mat4 identity{1.f};
    const glm::vec3 eye{0.f, 0.f, -5.f};
    const std::array<glm::vec3, shaders::kMaxDirectional> sun{glm::vec3(0.f, -1.f, 0.f)},
        sun_col{glm::vec3(1.f)};
    // The lit shader without lamps that grain and soft edges take (plain
    // faces take a cheaper one), so the floor stays comparable between
    // versions of the renderer.
    m->lit.use();
    glUniformMatrix4fv(m->lit.uniform("uViewProj"), 1, GL_FALSE, &identity[0][0]);
    glUniform3fv(m->lit.uniform("uEye"), 1, &eye[0]);
    glUniform3fv(m->lit.uniform("uAmbientSky"), 1, &sky.ambient[0]);
    glUniform3fv(m->lit.uniform("uAmbientGround"), 1, &sky.ground[0]);
    glUniform3fv(m->lit.uniform("uFogColour"), 1, &sky.fog_colour[0]);
    glUniform1f(m->lit.uniform("uFogDensity"), std::max(sky.fog_density, 0.001f));
    glUniform3fv(m->lit.uniform("uDirDir"), shaders::kMaxDirectional, &sun[0][0]);
    glUniform3fv(m->lit.uniform("uDirCol"), shaders::kMaxDirectional, &sun_col[0][0]);
    m_stats = {};
    m->draw_batch(s.opaque, s.index_count, m_stats);
    s.opaque.items.clear();
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::render(int width, int height) {
    m_stats = {};
    if (!m->ready || width <= 0 || height <= 0) return;
    const float aspect = float(width) / float(height);
    m_view = choose_view(aspect);
    const glm::mat4 view_proj = m_view.projection * m_view.view;

    eng::SkySettings sky;
    if (eng::World::exists())
        if (auto* s = eng::world().find_service<eng::Sky>()) sky = s->settings();

    m->clear();
    m->planes = frustum_planes(view_proj);
    m->culled = 0;
    m->eye = m_view.eye;
    m->pixels_per_radian = 0.5f * float(height) * std::max(m_view.projection[1][1], 0.f);
    m->near_clip = m_view.camera ? m_view.camera->near_clip : 0.3f;
    m->far_clip = m_view.camera ? m_view.camera->far_clip : 1000.f;
    m->sky_hidden_below = -90.f;
    const float outline_px = float(height) / kReferenceHeight;
    if (eng::World::exists()) {
        eng::World& w = eng::world();
        for (auto& root : w.persistent_scene().roots())
            m->collect(*root, nullptr, outline_px);
        if (eng::Scene* s = w.active_scene())
            for (auto& root : s->roots())
                m->collect(*root, nullptr, outline_px);
    }

    // Lights: the brightest suns, and the local lights nearest the eye whose
    // reach is in view.
    const auto& planes = m->planes;
    m_stats.culled = m->culled;
    std::vector<const eng::Light*> suns;
    m->locals.clear();
    for (const eng::Light* l : m->lights) {
        const glm::vec3 colour = l->colour * l->intensity;
        if (glm::dot(colour, colour) <= 0.f) continue;
        const glm::vec3 dir = glm::normalize(l->transform().forward());
        if (l->type == eng::LightType::Directional) {
            suns.push_back(l);
            continue;
        }
        const glm::vec3 pos = l->transform().position();
        const float range = std::max(l->range, 0.01f);
        if (!sphere_visible(planes, pos, range)) continue;
        const bool spot = l->type == eng::LightType::Spot;
        // A spot's edge softens over the outer 30% of the cosines inside its cone.
        const float cos_half = std::cos(glm::radians(std::clamp(l->spot_angle, 1.f, 179.f) * 0.5f));
        const float edge = std::max((1.f - cos_half) * 0.3f, 1e-4f);
        m->locals.push_back({glm::vec4(pos, 1.f / (range * range)), glm::vec4(colour, 1.f / edge),
                             glm::vec4(dir, cos_half), spot, pos, range,
                             glm::length(pos - m_view.eye) - range});
    }
    std::sort(suns.begin(), suns.end(), [](auto* a, auto* b) { return a->intensity > b->intensity; });
    if (suns.size() > size_t(shaders::kMaxDirectional)) suns.resize(shaders::kMaxDirectional);
    auto& locals = m->locals;
    std::sort(locals.begin(), locals.end(), [](auto& a, auto& b) { return a.score < b.score; });
    if (locals.size() > size_t(shaders::kMaxLocalLights)) locals.resize(shaders::kMaxLocalLights);
    m_stats.lights = int(suns.size() + locals.size());

    // Under about 4 pixels across at this height: no lamps.
    const float tan_half = m_view.projection[1][1] > 0.f ? 1.f / m_view.projection[1][1] : 1.f;
    m->assign_lights(m_view.eye, 4.f * tan_half / float(height));
    const bool depth_first = m->choose_occluders(float(width) * float(height));
    m->upload();

    glViewport(0, 0, width, height);
    glClearColor(sky.fog_colour.r, sky.fog_colour.g, sky.fog_colour.b, 1.f);
    clear_all();

    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    // Lit shapes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view is left-handed: outward-wound triangles appear clockwise.
    glFrontFace(GL_CW);
    // Depth first, then shading where the depth matches: only while
    // lamp-lit shapes make most of the picture, and only from the big
    // flat-sided occluders (ground, roofs, walls, car bodies near by; round
    // and small shapes have many corners for what they hide). Otherwise a
    // hidden pixel shades cheaper than the pass costs (draw_choices.h).
    if (depth_first) {
        m->depth.use();
        glUniformMatrix4fv(m->depth.uniform("uViewProj"), 1, GL_FALSE, &view_proj[0][0]);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (ShapeMesh& s : m->shapes)
            m->draw_batch(s.occluders, s.index_count, m_stats);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Software GL starts its raster threads only when the frame is
        // flushed: sent ahead, the depth pass is laid while this thread
        // prepares the lit passes.
        glFlush();
    }
    std::array<glm::vec3, shaders::kMaxDirectional> dir_dir{}, dir_col{};
    for (size_t i = 0; i < suns.size(); ++i) {
        dir_dir[i] = glm::normalize(suns[i]->transform().forward());
        dir_col[i] = suns[i]->colour * suns[i]->intensity;
    }
    std::array<glm::vec4, shaders::kMaxLocalLights> lpos{}, lcol{}, ldir{};
    for (size_t i = 0; i < locals.size(); ++i)
        lpos[i] = locals[i].pos, lcol[i] = locals[i].col, ldir[i] = locals[i].dir;
    const glm::vec3 ambient_ground = sky.ambient * 0.55f + sky.ground * 0.15f;
    for (GlProgram* p : {&m->lit_plain, &m->lit, &m->lit_lamps_one, &m->lit_lamps_two, &m->lit_lamps_plain,
                         &m->lit_lamps_more, &m->lit_lamps}) {
        p->use();
        glUniformMatrix4fv(p->uniform("uViewProj"), 1, GL_FALSE, &view_proj[0][0]);
        glUniform3fv(p->uniform("uEye"), 1, &m_view.eye[0]);
        glUniform3fv(p->uniform("uAmbientSky"), 1, &sky.ambient[0]);
        glUniform3fv(p->uniform("uAmbientGround"), 1, &ambient_ground[0]);
        glUniform3fv(p->uniform("uFogColour"), 1, &sky.fog_colour[0]);
        glUniform1f(p->uniform("uFogDensity"), std::max(sky.fog_density, 0.f));
        glUniform3fv(p->uniform("uDirDir"), shaders::kMaxDirectional, &dir_dir[0][0]);
        glUniform3fv(p->uniform("uDirCol"), shaders::kMaxDirectional, &dir_col[0][0]);
    }
    for (GlProgram* p :
         {&m->lit_lamps_one, &m->lit_lamps_two, &m->lit_lamps_plain, &m->lit_lamps_more, &m->lit_lamps}) {
        p->use();
        glUniform4fv(p->uniform("uLocalPos"), shaders::kMaxLocalLights, &lpos[0][0]);
        glUniform4fv(p->uniform("uLocalCol"), shaders::kMaxLocalLights, &lcol[0][0]);
        glUniform4fv(p->uniform("uLocalDir"), shaders::kMaxLocalLights, &ldir[0][0]);
    }
    // lit_lamps is in use.
    for (ShapeMesh& s : m->shapes) {
        m_stats.instances +=
            int(s.opaque.items.size() + s.surfaced.items.size() + s.lamp_one.items.size() +
                s.lamp_two.items.size() + s.lamp_lit.items.size() + s.lamp_more.items.size() +
                s.lamp_surfaced.items.size() + s.transparent.items.size());
        m->draw_batch(s.lamp_surfaced, s.index_count, m_stats);
    }
    m->lit_lamps_more.use();
    for (ShapeMesh& s : m->shapes)
        m->draw_batch(s.lamp_more, s.index_count, m_stats);
    m->lit_lamps_plain.use();
    for (ShapeMesh& s : m->shapes)
        m->draw_batch(s.lamp_lit, s.index_count, m_stats);
    m->lit_lamps_two.use();
    for (ShapeMesh& s : m->shapes)
        m->draw_batch(s.lamp_two, s.index_count, m_stats);
    m->lit_lamps_one.use();
    for (ShapeMesh& s : m->shapes)
        m->draw_batch(s.lamp_one, s.index_count, m_stats);
    m->lit.use();
    for (ShapeMesh& s : m->shapes)
        m->draw_batch(s.surfaced, s.index_count, m_stats);
    m->lit_plain.use();
    for (ShapeMesh& s : m->shapes)
        m->draw_batch(s.opaque, s.index_count, m_stats);

    // Outlines: the back faces of a grown copy show around the silhouette.
    m->outline.use();
    glUniformMatrix4fv(m->outline.uniform("uViewProj"), 1, GL_FALSE, &view_proj[0][0]);
    glUniform2f(m->outline.uniform("uViewport"), float(width), float(height));
    glCullFace(GL_FRONT);
    for (ShapeMesh& s : m->shapes) {
        m_stats.outlined += int(s.outline.items.size());
        m->draw_batch(s.outline, s.index_count, m_stats);
    }
    glCullFace(GL_BACK);

    // Sky, at the far plane: only where no shape was drawn.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const glm::mat4 sky_view_proj = m_view.projection * glm::mat4(glm::mat3(m_view.view)); // rotation only
    glm::vec3 sun_dir{0.f}, sun_col{0.f};
    if (!suns.empty()) {
        sun_dir = -glm::normalize(suns[0]->transform().forward());
        sun_col = suns[0]->colour * std::min(suns[0]->intensity, 1.5f);
    }
    GlProgram& dome = sky.stars ? m->sky_stars : m->sky;
    dome.use();
    glUniformMatrix4fv(dome.uniform("uViewProj"), 1, GL_FALSE, &sky_view_proj[0][0]);
    glUniform3fv(dome.uniform("uZenith"), 1, &sky.zenith[0]);
    glUniform3fv(dome.uniform("uHorizon"), 1, &sky.horizon[0]);
    glUniform3fv(dome.uniform("uGround"), 1, &sky.ground[0]);
    glUniform3fv(dome.uniform("uFogColour"), 1, &sky.fog_colour[0]);
    glUniform1f(dome.uniform("uFogAmount"), sky.fog_density > 0.f ? 0.6f : 0.f);
    glUniform3fv(dome.uniform("uSunDir"), 1, &sun_dir[0]);
    glUniform3fv(dome.uniform("uSunCol"), 1, &sun_col[0]);
    glBindVertexArray(m->dome_vao);
    // Software GL pays for every pixel a triangle covers, also where the
    // depth test then rejects it: the dome's bands under the ground are not drawn.
    const GLsizei sky_first = m->first_sky_index();
    glDrawElements(GL_TRIANGLES, m->dome_count - sky_first, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(uintptr_t(sky_first) * sizeof(uint32_t)));
    ++m_stats.draw_calls;
    if (!suns.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        m->sun.use();
        glUniformMatrix4fv(m->sun.uniform("uViewProj"), 1, GL_FALSE, &sky_view_proj[0][0]);
        glUniform3fv(m->sun.uniform("uSunDir"), 1, &sun_dir[0]);
        glUniform3fv(m->sun.uniform("uSunCol"), 1, &sun_col[0]);
        glBindVertexArray(m->empty_vao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++m_stats.draw_calls;
        glDisable(GL_BLEND);
    }
    glEnable(GL_CULL_FACE);

    // See-through shapes, then particles, blended over the opaque scene.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m->lit_lamps.use();
    for (ShapeMesh& s : m->shapes)
        m->draw_batch(s.transparent, s.index_count, m_stats);

    if (!m->particles.empty()) {
        glDisable(GL_CULL_FACE);
        m->particle.use();
        const glm::mat3 cam = glm::transpose(glm::mat3(m_view.view)); // camera axes in world space
        glUniformMatrix4fv(m->particle.uniform("uViewProj"), 1, GL_FALSE, &view_proj[0][0]);
        glUniform3fv(m->particle.uniform("uRight"), 1, &cam[0][0]);
        glUniform3fv(m->particle.uniform("uUp"), 1, &cam[1][0]);
        glUniform3fv(m->particle.uniform("uEye"), 1, &m_view.eye[0]);
        glUniform3fv(m->particle.uniform("uFogColour"), 1, &sky.fog_colour[0]);
        glUniform1f(m->particle.uniform("uFogDensity"), std::max(sky.fog_density, 0.f));
        glBindBuffer(GL_ARRAY_BUFFER, m->particle_instances);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m->particles.size() * sizeof(ParticleInstance)),
                     m->particles.data(), GL_STREAM_DRAW);
        glBindVertexArray(m->particle_vao);
        glDrawElementsInstanced(GL_TRIANGLES, m->quad_count, GL_UNSIGNED_INT, nullptr,
                                GLsizei(m->particles.size()));
        ++m_stats.draw_calls;
        m_stats.particles = int(m->particles.size());
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

} // namespace render
