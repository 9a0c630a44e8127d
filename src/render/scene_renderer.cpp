#include "render/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sky.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "render/primitive_meshes.h"
#include "render/scene_shaders.h"

namespace render {
namespace {

constexpr int kShapeCount = 6;
constexpr float kReferenceHeight = 720.f;

struct Instance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 params;
};

struct ParticleInstance {
    glm::vec4 centre; // xyz, size
    glm::vec4 colour;
};

struct LocalLight {
    glm::vec4 pos, col, dir;
    float score;
};

// One shape's mesh with an instance buffer for one pass.
struct Batch {
    GLuint vao = 0, instances = 0;
    std::vector<Instance> items;
};

struct ShapeMesh {
    GLuint vbo = 0, ibo = 0;
    GLsizei index_count = 0;
    Batch opaque, transparent, outline;
};

void setup_batch(Batch& b, const ShapeMesh& mesh) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.instances);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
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
    glBindVertexArray(0);
}

Instance make_instance(const glm::mat4& model, glm::vec4 colour, glm::vec4 params) {
    return Instance{model, colour, params};
}

GLsizei upload_mesh(const Mesh& mesh, GLuint& vbo, GLuint& ibo) {
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.positions.size() * sizeof(glm::vec3)),
                 mesh.positions.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    return GLsizei(mesh.indices.size());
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
    const glm::quat rot = eng::look_rotation(glm::normalize(glm::vec3(0.f, 1.f, 0.f) - v.eye));
    v.view = glm::inverse(glm::translate(glm::mat4(1.f), v.eye) * glm::mat4_cast(rot));
    v.projection = glm::perspectiveLH_NO(glm::radians(60.f), aspect, 0.3f, 1000.f);
    return v;
}

struct SceneRenderer::Impl {
    GlProgram lit, depth, outline, sky, particle;
    std::array<ShapeMesh, kShapeCount> shapes;
    GLuint empty_vao = 0;
    GLuint quad_vbo = 0, quad_ibo = 0, particle_vao = 0, particle_instances = 0;
    GLsizei quad_count = 0;
    std::vector<ParticleInstance> particles;
    std::vector<const eng::Light*> lights;
    bool ready = false;

    ~Impl() {
        if (!ready) return;
        for (ShapeMesh& s : shapes) {
            glDeleteBuffers(1, &s.vbo);
            glDeleteBuffers(1, &s.ibo);
            for (Batch* b : {&s.opaque, &s.transparent, &s.outline}) {
                glDeleteVertexArrays(1, &b->vao);
                glDeleteBuffers(1, &b->instances);
            }
        }
        glDeleteVertexArrays(1, &empty_vao);
        glDeleteVertexArrays(1, &particle_vao);
        glDeleteBuffers(1, &quad_vbo);
        glDeleteBuffers(1, &quad_ibo);
        glDeleteBuffers(1, &particle_instances);
    }

    void clear() {
        for (ShapeMesh& s : shapes) {
            s.opaque.items.clear();
            s.transparent.items.clear();
            s.outline.items.clear();
        }
        particles.clear();
        lights.clear();
    }

    void add_shape(eng::Shape shape, const glm::mat4& model, const eng::MeshRenderer& r,
                   const eng::Outline* outline, float outline_px) {
        ShapeMesh& s = shapes[size_t(shape)];
        const glm::vec4 colour = r.drawn_colour();
        glm::vec4 params{r.emissive ? 1.f : 0.f, 0.f, 0.f, 0.f};
        if (outline) params = glm::vec4(params.x, glm::vec3(outline->colour));
        (colour.a < 0.999f ? s.transparent : s.opaque).items.push_back(make_instance(model, colour, params));
        if (outline && colour.a > 0.01f)
            s.outline.items.push_back(
                make_instance(model, outline->colour, {outline->width * outline_px, 0, 0, 0}));
    }

    void add_renderer(const eng::MeshRenderer& r, const eng::Outline* outline, float outline_px) {
        const glm::mat4 world = r.transform().world_matrix();
        glm::vec3 size = r.size;
        if (r.shape == eng::Shape::Plane) size.y = 1.f;
        if (r.shape != eng::Shape::Capsule) {
            glm::mat4 m = glm::scale(glm::translate(world, r.offset), size);
            add_shape(r.shape, m, r, outline, outline_px);
            return;
        }
        // A capsule: a cylinder between two half-sunk spheres.
        const float d = std::min(size.x, size.z);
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
            if (auto* ol = dynamic_cast<const eng::Outline*>(c.get()))
                if (!outline) outline = ol;
        }
        for (auto& c : o.components()) {
            if (c->is_destroyed() || !c->enabled()) continue;
            eng::Component* comp = c.get();
            if (auto* r = dynamic_cast<eng::MeshRenderer*>(comp)) {
                if (r->visible) add_renderer(*r, outline, outline_px);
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

    void upload() {
        for (ShapeMesh& s : shapes)
            for (Batch* b : {&s.opaque, &s.transparent, &s.outline}) {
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
    }
};

SceneRenderer::SceneRenderer() : m(std::make_unique<Impl>()) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init() {
    using namespace shaders;
    if (!m->lit.build("lit", lit_vertex, lit_fragment) ||
        !m->depth.build("depth", lit_vertex, depth_fragment) ||
        !m->outline.build("outline", outline_vertex, outline_fragment) ||
        !m->sky.build("sky", sky_vertex, sky_fragment) ||
        !m->particle.build("particle", particle_vertex, particle_fragment))
        return false;
    for (int i = 0; i < kShapeCount; ++i) {
        ShapeMesh& s = m->shapes[size_t(i)];
        s.index_count = upload_mesh(build_unit_mesh(eng::Shape(i)), s.vbo, s.ibo);
        setup_batch(s.opaque, s);
        setup_batch(s.transparent, s);
        setup_batch(s.outline, s);
    }
    glGenVertexArrays(1, &m->empty_vao);

    glGenVertexArrays(1, &m->particle_vao);
    glBindVertexArray(m->particle_vao);
    m->quad_count = upload_mesh(build_quad(), m->quad_vbo, m->quad_ibo);
    glGenBuffers(1, &m->particle_instances);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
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
    const float outline_px = float(height) / kReferenceHeight;
    if (eng::World::exists()) {
        eng::World& w = eng::world();
        for (auto& root : w.persistent_scene().roots())
            m->collect(*root, nullptr, outline_px);
        if (eng::Scene* s = w.active_scene())
            for (auto& root : s->roots())
                m->collect(*root, nullptr, outline_px);
    }

    m->upload();

    // Lights: the brightest suns, and the local lights nearest the eye.
    std::vector<const eng::Light*> suns;
    std::vector<LocalLight> locals;
    for (const eng::Light* l : m->lights) {
        const glm::vec3 colour = l->colour * l->intensity;
        const glm::vec3 dir = glm::normalize(l->transform().forward());
        if (l->type == eng::LightType::Directional) {
            suns.push_back(l);
            continue;
        }
        const glm::vec3 pos = l->transform().position();
        const float cos_half = std::cos(glm::radians(std::clamp(l->spot_angle, 1.f, 179.f) * 0.5f));
        locals.push_back({glm::vec4(pos, std::max(l->range, 0.01f)),
                          glm::vec4(colour, l->type == eng::LightType::Spot ? 1.f : 0.f),
                          glm::vec4(dir, cos_half), glm::length(pos - m_view.eye) - l->range});
    }
    std::sort(suns.begin(), suns.end(), [](auto* a, auto* b) { return a->intensity > b->intensity; });
    if (suns.size() > size_t(shaders::kMaxDirectional)) suns.resize(shaders::kMaxDirectional);
    std::sort(locals.begin(), locals.end(), [](auto& a, auto& b) { return a.score < b.score; });
    if (locals.size() > size_t(shaders::kMaxLocalLights)) locals.resize(shaders::kMaxLocalLights);
    m_stats.lights = int(suns.size() + locals.size());

    glViewport(0, 0, width, height);
    glClearColor(sky.fog_colour.r, sky.fog_colour.g, sky.fog_colour.b, 1.f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    m->sky.use();
    const glm::mat4 sky_view = glm::mat4(glm::mat3(m_view.view)); // rotation only
    glUniformMatrix4fv(m->sky.uniform("uInvViewProj"), 1, GL_FALSE,
                       &glm::inverse(m_view.projection * sky_view)[0][0]);
    glUniform3f(m->sky.uniform("uEye"), 0.f, 0.f, 0.f);
    glUniform3fv(m->sky.uniform("uZenith"), 1, &sky.zenith[0]);
    glUniform3fv(m->sky.uniform("uHorizon"), 1, &sky.horizon[0]);
    glUniform3fv(m->sky.uniform("uGround"), 1, &sky.ground[0]);
    glUniform3fv(m->sky.uniform("uFogColour"), 1, &sky.fog_colour[0]);
    glUniform1f(m->sky.uniform("uFogAmount"), sky.fog_density > 0.f ? 0.6f : 0.f);
    glm::vec3 sun_dir{0.f}, sun_col{0.f};
    if (!suns.empty()) {
        sun_dir = -glm::normalize(suns[0]->transform().forward());
        sun_col = suns[0]->colour * std::min(suns[0]->intensity, 1.5f);
    }
    glUniform3fv(m->sky.uniform("uSunDir"), 1, &sun_dir[0]);
    glUniform3fv(m->sky.uniform("uSunCol"), 1, &sun_col[0]);
    glUniform1i(m->sky.uniform("uStars"), sky.stars ? 1 : 0);
    glBindVertexArray(m->empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.draw_calls;

    // Lit shapes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view is left-handed: outward-wound triangles appear clockwise.
    glFrontFace(GL_CW);
    // Depth first, then shading where the depth matches.
    m->depth.use();
    glUniformMatrix4fv(m->depth.uniform("uViewProj"), 1, GL_FALSE, &view_proj[0][0]);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Only boxes and planes: the big occluders (ground, roads, walls) with
    // few corners; round shapes have many corners and cover little.
    for (eng::Shape shape : {eng::Shape::Box, eng::Shape::Plane}) {
        ShapeMesh& s = m->shapes[size_t(shape)];
        m->draw_batch(s.opaque, s.index_count, m_stats);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GlProgram& lit = m->lit;
    lit.use();
    glUniformMatrix4fv(lit.uniform("uViewProj"), 1, GL_FALSE, &view_proj[0][0]);
    glUniform3fv(lit.uniform("uEye"), 1, &m_view.eye[0]);
    glUniform3fv(lit.uniform("uAmbientSky"), 1, &sky.ambient[0]);
    const glm::vec3 ambient_ground = sky.ambient * 0.55f + sky.ground * 0.15f;
    glUniform3fv(lit.uniform("uAmbientGround"), 1, &ambient_ground[0]);
    glUniform3fv(lit.uniform("uFogColour"), 1, &sky.fog_colour[0]);
    glUniform1f(lit.uniform("uFogDensity"), std::max(sky.fog_density, 0.f));
    std::array<glm::vec3, shaders::kMaxDirectional> dir_dir{}, dir_col{};
    for (size_t i = 0; i < suns.size(); ++i) {
        dir_dir[i] = glm::normalize(suns[i]->transform().forward());
        dir_col[i] = suns[i]->colour * suns[i]->intensity;
    }
    glUniform1i(lit.uniform("uDirCount"), GLint(suns.size()));
    glUniform3fv(lit.uniform("uDirDir"), shaders::kMaxDirectional, &dir_dir[0][0]);
    glUniform3fv(lit.uniform("uDirCol"), shaders::kMaxDirectional, &dir_col[0][0]);
    std::array<glm::vec4, shaders::kMaxLocalLights> lpos{}, lcol{}, ldir{};
    for (size_t i = 0; i < locals.size(); ++i)
        lpos[i] = locals[i].pos, lcol[i] = locals[i].col, ldir[i] = locals[i].dir;
    glUniform1i(lit.uniform("uLocalCount"), GLint(locals.size()));
    glUniform4fv(lit.uniform("uLocalPos"), shaders::kMaxLocalLights, &lpos[0][0]);
    glUniform4fv(lit.uniform("uLocalCol"), shaders::kMaxLocalLights, &lcol[0][0]);
    glUniform4fv(lit.uniform("uLocalDir"), shaders::kMaxLocalLights, &ldir[0][0]);
    for (ShapeMesh& s : m->shapes) {
        m_stats.instances += int(s.opaque.items.size() + s.transparent.items.size());
        m->draw_batch(s.opaque, s.index_count, m_stats);
    }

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

    // See-through shapes, then particles, blended over the opaque scene.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    lit.use();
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
