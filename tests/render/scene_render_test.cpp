// The 3D renderer drawing small scenes into an offscreen picture.
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sky.h"
#include "engine/world.h"
#include "gl_fixture.h"
#include "render/renderer.h"
#include "render/showcase_scene.h"

using namespace render_test;

namespace {

// A camera at the origin looking along +Z, and a sun from above.
struct Stage {
    eng::World world;
    // Filled in by the scene builder while load_scene runs; the world owns the object.
    eng::GameObject* root = nullptr;
    eng::Camera* camera = nullptr;
    Stage() {
        // The builder captures this, so a Stage must stay where it was constructed for as long as
        // the scene may be loaded.
        world.register_scene(0, "stage", [this](eng::Scene& s) {
            root = &s.create("root");
            auto& cam = world.create("cam", root);
            cam.tag = "MainCamera";
            camera = &cam.add_component<eng::Camera>();
            auto& sun = world.create("sun", root);
            // Pitched 60 degrees about X, the light shines steeply down and forwards, the way the
            // camera looks.
            sun.transform.local_rotation = eng::euler_to_quat({60, 0, 0});
            sun.add_component<eng::Light>(eng::LightType::Directional);
        });
        world.load_scene(0);
        world.step(1.f / 60.f);
    }
    // The size goes to the mesh and the transform keeps its scale. The renderer is returned so
    // that a test can reach its object, for example to add an outline. A new part shows in the
    // next draw() without a world step.
    eng::MeshRenderer& add(eng::Shape shape, glm::vec3 pos, glm::vec3 size, glm::vec4 colour) {
        auto& o = world.create("part", root);
        o.transform.local_position = pos;
        return o.add_component<eng::MeshRenderer>(shape, size, colour);
    }
};

// Compares channels by ratio so that shaded faces count too: (90, 40, 40) is reddish, (200, 110,
// 40) is not.
bool reddish(Rgb p) {
    return p.r > 80 && p.r > p.g * 2 && p.r > p.b * 2;
}

} // namespace

TEST(SceneRender, PictureIsNotMirroredAndSkySitsAbove) {
    REQUIRE_GL();
    Stage st;
    // A red box to the right (+X) of the view and a green one to the left.
    st.add(eng::Shape::Box, {2.5f, 0, 8}, {1.5f, 1.5f, 1.5f}, {1, 0, 0, 1});
    // The green box mirrors the red one, so a flipped picture would put red on the left and fail
    // both counts below.
    st.add(eng::Shape::Box, {-2.5f, 0, 8}, {1.5f, 1.5f, 1.5f}, {0, 1, 0, 1});
    st.add(eng::Shape::Plane, {0, -2, 0}, {100, 1, 100}, {0.5f, 0.5f, 0.5f, 1});
    render::Image img = draw();
    int red_right = 0, red_left = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (reddish(pixel(img, x, y))) (x > img.width / 2 ? red_right : red_left)++;
    EXPECT_GT(red_right, 100);
    EXPECT_EQ(red_left, 0);
    // Top row: day sky (blue over red); bottom row: the grey ground plane.
    Rgb top = pixel(img, 160, 2), bottom = pixel(img, 160, 177);
    // Row 0 is the top of the picture, so an upside-down read would find grey here and sky in the
    // bottom row.
    EXPECT_GT(top.b, top.r);
    EXPECT_LT(std::abs(bottom.r - bottom.b), 20);
}

TEST(SceneRender, ShowsTheCameraTheRulePicks) {
    REQUIRE_GL();
    Stage st;
    st.add(eng::Shape::Box, {0, 0, 6}, {2, 2, 2}, {1, 0, 0, 1});
    // A second camera looking the other way, at a blue box.
    st.add(eng::Shape::Box, {0, 0, -6}, {2, 2, 2}, {0, 0, 1, 1});
    auto& other = st.world.create("refuelCam", st.root);
    other.transform.local_rotation = eng::euler_to_quat({0, 180, 0});
    auto& cam2 = other.add_component<eng::Camera>();
    // A depth above the first camera's default makes this one win while both are enabled.
    cam2.depth = 1;
    st.world.step(1.f / 60.f);
    Rgb centre = pixel(draw(), 160, 90);
    EXPECT_GT(centre.b, 100);
    EXPECT_LT(centre.r, 40);
    // The view must fall back to the first camera on the next draw, with no world step between.
    cam2.set_enabled(false);
    centre = pixel(draw(), 160, 90);
    EXPECT_GT(centre.r, 100);
    EXPECT_LT(centre.b, 40);
}

TEST(SceneRender, NightLampsLightTheirSurroundings) {
    REQUIRE_GL();
    Stage st;
    st.world.service<eng::Sky>().set(eng::SkySettings::night());
    // With the night sky and no sun, the lamp added later accounts for the difference in
    // brightness.
    st.root->find("sun")->get_component<eng::Light>()->set_enabled(false);
    st.add(eng::Shape::Plane, {0, -1.5f, 0}, {60, 1, 60}, {0.8f, 0.8f, 0.8f, 1});
    // The strip shows the floor in front of the camera. With a 60 degree view, row 150 meets the
    // floor, 1.5 below the eye, about 3.9 ahead and the bottom row about 2.6 ahead, both well
    // within the lamp's range of 8.
    const double dark = brightness(draw(), 100, 150, 220, 180);
    auto& lamp = st.world.create("lamp", st.root);
    lamp.transform.local_position = {0, 0.5f, 5};
    auto& l = lamp.add_component<eng::Light>(eng::LightType::Point, glm::vec3(1.f), 2.f);
    l.range = 8;
    st.world.step(1.f / 60.f);
    const double lit = brightness(draw(), 100, 150, 220, 180);
    EXPECT_GT(lit, dark + 30) << "dark " << dark << " lit " << lit;
}

TEST(SceneRender, OutlineDrawsItsColourAroundTheObject) {
    REQUIRE_GL();
    Stage st;
    st.world.service<eng::Sky>().set(eng::SkySettings::night());
    auto& box = st.add(eng::Shape::Box, {0, 0, 6}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.2f, 0.2f, 1});
    // The box is dark grey and the sky is night, so the outline is the only source of magenta.
    auto count_magenta = [] {
        render::Image img = draw();
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                Rgb p = pixel(img, x, y);
                n += p.r > 200 && p.b > 200 && p.g < 60;
            }
        return n;
    };
    auto& outline = box.game_object().add_component<eng::Outline>(glm::vec4(1, 0, 1, 1), 12.f);
    st.world.step(1.f / 60.f);
    EXPECT_GT(count_magenta(), 200);
    // Takes effect in the next draw, without a world step.
    outline.set_enabled(false);
    EXPECT_EQ(count_magenta(), 0);
}

TEST(SceneRender, ManyObjectsTakeFewDrawCalls) {
    REQUIRE_GL();
    eng::World world;
    world.register_scene(0, "showcase", [](eng::Scene& s) {
        render::ShowcaseOptions o;
        o.extra_cars = 40;
        render::build_showcase(s, o);
    });
    world.load_scene(0);
    world.run_frames(10);
    render::Image img = draw();
    const auto& stats = gl().scene->stats();
    EXPECT_GT(stats.instances, 400);
    // About one call per mesh and pass in use (round shapes have a mesh
    // for each of three details).
    EXPECT_LE(stats.draw_calls, 22);
    EXPECT_GT(stats.particles, 0);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        colours.insert(uint32_t(img.rgba[i]) << 16 | uint32_t(img.rgba[i + 1]) << 8 | img.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);
}

TEST(SceneRender, LampsLightOnlyWhatTheyReach) {
    REQUIRE_GL();
    Stage st;
    st.world.service<eng::Sky>().set(eng::SkySettings::night());
    st.root->find("sun")->get_component<eng::Light>()->set_enabled(false);
    // Two grey boxes side by side; a point lamp before the left one, and a
    // spot before the right one that points away from it.
    st.add(eng::Shape::Box, {-2.f, 0, 8}, {1.5f, 1.5f, 1.5f}, {0.8f, 0.8f, 0.8f, 1});
    st.add(eng::Shape::Box, {2.f, 0, 8}, {1.5f, 1.5f, 1.5f}, {0.8f, 0.8f, 0.8f, 1});
    // Returns the light so that the test can turn it later; its object stays owned by the world.
    auto lamp = [&](glm::vec3 at, eng::LightType type, glm::vec3 euler) {
        auto& o = st.world.create("lamp", st.root);
        o.transform.local_position = at;
        o.transform.local_rotation = eng::euler_to_quat(euler);
        auto& l = o.add_component<eng::Light>(type, glm::vec3(1.f), 2.f);
        // From x = -2, z = 6.5 a reach of 4 meets the right box's front face, at z = 7.25, only up
        // to about x = 1.93. That is near column 201, so almost none of the right strip measured
        // below can get light from the left lamp.
        l.range = 4.f;
        l.spot_angle = 40.f;
        return &l;
    };
    // The strips, columns 90 to 119 and 200 to 229, mirror each other about the middle column 160,
    // so each covers the same part of its own box.
    const auto side = [](const render::Image& img, bool left) {
        return left ? brightness(img, 90, 80, 120, 100) : brightness(img, 200, 80, 230, 100);
    };
    render::Image dark = draw();
    lamp({-2.f, 0, 6.5f}, eng::LightType::Point, {0, 0, 0});
    eng::Light* spot = lamp({2.f, 1.5f, 6.f}, eng::LightType::Spot, {0, 180, 0}); // towards the camera
    st.world.step(1.f / 60.f);
    render::Image lit = draw();
    EXPECT_GT(side(lit, true), side(dark, true) + 30) << "the lamp lights the box beside it";
    // Both lamps are lit by now, so this also shows that the left lamp does not spill onto the
    // right box.
    EXPECT_NEAR(side(lit, false), side(dark, false), 2.0) << "the spot points away";
    // The box's centre is 1.5 below the spot and 2 ahead of it, and atan(1.5 / 2) is about 37
    // degrees.
    spot->transform().set_rotation(eng::euler_to_quat({37, 0, 0})); // down onto the box
    st.world.step(1.f / 60.f);
    EXPECT_GT(side(draw(), false), side(dark, false) + 20) << "turned onto it, the spot lights it";
}

// One shape lit by every mix of lamps the lamp shader's builds split by
// (one point lamp, two and a spot, three and a spot read flat, more
// through its loops):
// each lamp lights its own pool, and the lamp slots a shape leaves empty add
// no light anywhere.
TEST(SceneRender, EveryLampOfAShapeLightsItWhateverTheMix) {
    REQUIRE_GL();
    using T = eng::LightType;
    const std::vector<std::vector<T>> mixes{{T::Point},
                                            {T::Spot},
                                            {T::Point, T::Point, T::Spot},
                                            {T::Point, T::Point, T::Point},
                                            {T::Point, T::Point, T::Point, T::Spot},
                                            {T::Point, T::Point, T::Point, T::Point},
                                            {T::Point, T::Spot, T::Spot}};
    for (const auto& mix : mixes) {
        SCOPED_TRACE(testing::Message()
                     << mix.size() << " lamps, the last a " << (mix.back() == T::Spot ? "spot" : "point"));
        Stage st;
        st.world.service<eng::Sky>().set(eng::SkySettings::night());
        st.root->find("sun")->get_component<eng::Light>()->set_enabled(false);
        st.add(eng::Shape::Plane, {0.f, -1.5f, 10.f}, {30.f, 1.f, 30.f}, {0.8f, 0.8f, 0.8f, 1});
        const render::Image dark = draw();
        std::vector<glm::vec3> pools;
        for (size_t i = 0; i < mix.size(); ++i) {
            const glm::vec3 pool{-3.75f + 2.5f * float(i), -1.5f, 9.f};
            auto& o = st.world.create("lamp", st.root);
            o.transform.local_position = pool + glm::vec3(0.f, 0.8f, 0.f);
            o.transform.local_rotation = eng::euler_to_quat({90, 0, 0}); // a spot shines down
            auto& l = o.add_component<eng::Light>(mix[i], glm::vec3(1.f), 2.f);
            l.range = 1.5f;
            l.spot_angle = 90.f;
            pools.push_back(pool);
        }
        st.world.step(1.f / 60.f);
        const render::Image lit = draw();
        const render::View& v = gl().scene->last_view();
        const glm::mat4 vp = v.projection * v.view;
        auto around = [&](const render::Image& img, glm::vec3 p) {
            const glm::vec4 c = vp * glm::vec4(p, 1.f);
            const int x = int((c.x / c.w * 0.5f + 0.5f) * float(img.width));
            const int y = int((0.5f - c.y / c.w * 0.5f) * float(img.height));
            return brightness(img, x - 1, y - 1, x + 2, y + 2);
        };
        for (size_t i = 0; i < pools.size(); ++i)
            EXPECT_GT(around(lit, pools[i]), around(dark, pools[i]) + 15) << "no light from lamp " << i;
        // Between the pools, nearer the eye, out of every lamp's reach.
        const glm::vec3 unlit{0.f, -1.5f, 5.f};
        EXPECT_NEAR(around(lit, unlit), around(dark, unlit), 1.0) << "light where no lamp reaches";
    }
}

TEST(SceneRender, SeeThroughShapesShowNoOutlineInside) {
    REQUIRE_GL();
    Stage st;
    st.world.service<eng::Sky>().set(eng::SkySettings::night());
    // An alpha of 0.4 makes the box see-through, so anything drawn behind its front face would be
    // visible.
    auto& glass = st.add(eng::Shape::Box, {0, 0, 6}, {2.f, 2.f, 2.f}, {0.6f, 0.8f, 0.9f, 0.4f});
    glass.game_object().add_component<eng::Outline>(glm::vec4(1, 0, 1, 1), 6.f);
    st.world.step(1.f / 60.f);
    // The front face, 5 units away, reaches about 31 px to each side of the centre, so this pixel
    // is far from the outline at the rim.
    const Rgb centre = pixel(draw(), 160, 90);
    // The limits are looser than in count_magenta so that magenta tinted by the glass is noticed
    // too.
    EXPECT_FALSE(centre.r > 150 && centre.b > 150 && centre.g < 80) << "the outline's colour shows through";
}

// Lamps at every distance light their pools in full: the lists of lamps
// kept per part of the view (screen tile and distance band) must hold each
// lamp wherever its light falls, on both sides of a band's edge.
TEST(SceneRender, LampPoolsAreWholeAtEveryDistance) {
    REQUIRE_GL();
    Stage st;
    st.world.service<eng::Sky>().set(eng::SkySettings::night());
    st.root->find("sun")->get_component<eng::Light>()->set_enabled(false);
    st.add(eng::Shape::Plane, {0.f, -1.5f, 40.f}, {60.f, 1.f, 80.f}, {0.7f, 0.7f, 0.7f, 1});
    const render::Image dark = draw();
    // Centres near the squares where the distance bands meet (4, 9, 16, 25,
    // 36 m), alternately left and right so the pools stay apart.
    const float distances[] = {4.f, 9.f, 16.f, 25.f, 36.f};
    std::vector<glm::vec3> at;
    for (size_t i = 0; i < std::size(distances); ++i) {
        auto& o = st.world.create("lamp", st.root);
        const float x = i % 2 ? 2.5f : -2.5f;
        o.transform.local_position = {x, -0.9f, distances[i]};
        auto& l = o.add_component<eng::Light>(eng::LightType::Point, glm::vec3(1.f), 2.f);
        l.range = 2.5f;
        at.push_back({x, -1.5f, distances[i]});
    }
    st.world.step(1.f / 60.f);
    const render::Image lit = draw();
    const render::View& v = gl().scene->last_view();
    const glm::mat4 vp = v.projection * v.view;
    for (const glm::vec3& p : at)
        for (float dz : {-0.8f, 0.f, 0.8f}) { // the near side, the middle, the far side
            const glm::vec4 c = vp * glm::vec4(p + glm::vec3(0.f, 0.f, dz), 1.f);
            const int x = int((c.x / c.w * 0.5f + 0.5f) * float(lit.width));
            const int y = int((0.5f - c.y / c.w * 0.5f) * float(lit.height));
            ASSERT_TRUE(x >= 1 && y >= 1 && x + 1 < lit.width && y + 1 < lit.height) << p.z;
            EXPECT_GT(brightness(lit, x - 1, y - 1, x + 1, y + 1),
                      brightness(dark, x - 1, y - 1, x + 1, y + 1) + 15)
                << "no lamp light at " << p.z + dz << " m";
        }
}

// At a lower render scale the same picture comes out, softer, filling the
// whole frame (no stale or black strip along an edge); at full scale it is
// the scene renderer's own picture, bit for bit.
TEST(SceneRender, ScaledRenderingShowsTheSamePictureOverTheWholeFrame) {
    REQUIRE_GL();
    Stage st;
    st.add(eng::Shape::Box, {2.5f, 0, 8}, {1.5f, 1.5f, 1.5f}, {1, 0, 0, 1});
    st.add(eng::Shape::Box, {-2.5f, 0, 8}, {1.5f, 1.5f, 1.5f}, {0, 1, 0, 1});
    st.add(eng::Shape::Plane, {0, -2, 0}, {100, 1, 100}, {0.5f, 0.5f, 0.5f, 1});
    render::Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.init(error)) << error;
    auto frame = [&](float scale) {
        render::RenderTarget target;
        target.create(320, 180);
        target.bind();
        renderer.set_scene_scale(scale);
        renderer.draw_frame(320, 180, 1.f / 60.f);
        render::Image img = target.read();
        render::RenderTarget::bind_default();
        return img;
    };
    const render::Image full = frame(1.f), direct = draw();
    EXPECT_EQ(full.rgba, direct.rgba) << "full scale draws straight into the frame";
    for (float scale : {0.75f, 0.5f}) {
        const render::Image low = frame(scale);
        ASSERT_EQ(low.width, 320);
        double diff = 0;
        for (size_t i = 0; i < low.rgba.size(); ++i)
            diff += std::abs(int(low.rgba[i]) - int(full.rgba[i]));
        diff /= double(low.rgba.size());
        EXPECT_GT(diff, 0.0) << "drawn at " << scale;
        EXPECT_LT(diff, 6.0) << "drawn at " << scale;
        // The edges: sky along the top, ground along the bottom, right to the last pixel.
        for (int x : {0, 160, 319}) {
            const Rgb top = pixel(low, x, 0), bottom = pixel(low, x, 179);
            EXPECT_GT(top.b, top.r) << scale << " top at " << x;
            EXPECT_LT(std::abs(bottom.r - bottom.b), 20) << scale << " bottom at " << x;
            EXPECT_GT(bottom.r, 40) << scale << " bottom at " << x;
        }
        for (int y : {0, 90, 179}) {
            const Rgb right = pixel(low, 319, y), left = pixel(full, 319, y);
            EXPECT_LT(std::abs(right.r - left.r) + std::abs(right.g - left.g) + std::abs(right.b - left.b),
                      40)
                << scale << " right edge at " << y;
        }
    }
}

// The renderer leaves out the sky's bands that a ground under the eye hides;
// wherever the ground ends within view the sky must still show there, never
// the bare clear colour. The sky is all red and the clear (fog) colour blue,
// so a band left out wrongly shows as blue pixels.
TEST(SceneRender, SkyShowsWhereverTheGroundUnderTheEyeEnds) {
    REQUIRE_GL();
    struct Case {
        const char* what;
        glm::vec3 eye;
        glm::vec3 plane_size; // a plane centred under the origin's xz at y = 0
        glm::vec3 look;       // pitch (down), yaw, roll in degrees
        bool ground_below;    // the lowest row shows the plane (the middle never does)
    };
    const Case cases[] = {
        {"eye low over the middle of a wide ground, looking level", {0, 2, 0}, {40, 1, 40}, {5, 0, 0}, true},
        {"eye close to the ground's near edge, looking out past it",
         {0, 2, 18},
         {40, 1, 40},
         {30, 0, 0},
         false},
        {"eye close to a side edge, looking out past it", {18.5f, 3, 0}, {40, 1, 40}, {35, 90, 0}, false},
        {"eye high over a small ground, looking down past it", {0, 30, 0}, {10, 1, 10}, {50, 0, 0}, false},
        {"eye below the ground (it hides nothing)", {0, -2, 0}, {40, 1, 40}, {-5, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage st;
        eng::SkySettings sky;
        sky.zenith = sky.horizon = sky.ground = {0.9f, 0.1f, 0.1f};
        sky.fog_colour = {0.f, 0.f, 1.f};
        sky.fog_density = 0.f;
        st.world.service<eng::Sky>().set(sky);
        st.add(eng::Shape::Plane, {0, 0, 0}, c.plane_size, {0.5f, 0.5f, 0.5f, 1});
        st.camera->transform().local_position = c.eye;
        st.camera->transform().local_rotation = eng::euler_to_quat(c.look);
        st.world.step(1.f / 60.f);
        render::Image img = draw();
        int blue = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const Rgb p = pixel(img, x, y);
                blue += p.b > 200 && p.r < 60 && p.g < 60;
            }
        EXPECT_EQ(blue, 0);
        // The middle of the view looks past the ground's end, at the sky.
        const Rgb mid = pixel(img, img.width / 2, img.height / 2);
        EXPECT_GT(mid.r, mid.b + 60) << "the red sky beyond the ground's edge";
        const Rgb low = pixel(img, img.width / 2, img.height - 2);
        if (c.ground_below) {
            EXPECT_LT(std::abs(low.r - low.b), 80) << "the ground at the bottom";
        }
    }
}

// A ground whose grass is drawn in pieces keeps its whole box as a hidden
// renderer that still tells the sky which bands it hides; any other hidden
// box hides nothing.
TEST(SceneRender, AHiddenGroundBoxHidesTheSkyOnlyWhenItSaysSo) {
    REQUIRE_GL();
    for (bool hides : {true, false}) {
        SCOPED_TRACE(hides ? "marked to hide the sky" : "only hidden");
        Stage st;
        eng::SkySettings sky;
        sky.zenith = sky.horizon = sky.ground = {0.9f, 0.1f, 0.1f};
        sky.fog_colour = {0.f, 0.f, 1.f};
        sky.fog_density = 0.f;
        st.world.service<eng::Sky>().set(sky);
        eng::MeshRenderer& ground =
            st.add(eng::Shape::Box, {0, -0.5f, 0}, {200, 1, 200}, {0.5f, 0.5f, 0.5f, 1});
        ground.visible = false;
        ground.hides_sky = hides;
        st.camera->transform().local_position = {0, 2, 0};
        st.camera->transform().local_rotation = eng::euler_to_quat({20, 0, 0});
        st.world.step(1.f / 60.f);
        render::Image img = draw();
        // Nothing is drawn over the low rows: they show the sky unless its
        // bands there were left out, and then the clear colour.
        const Rgb low = pixel(img, img.width / 2, img.height - 2);
        if (hides) {
            EXPECT_GT(low.b, low.r + 60) << "the sky's low bands are left out";
        } else {
            EXPECT_GT(low.r, low.b + 60) << "the sky shows below the eye";
        }
        const Rgb mid = pixel(img, img.width / 2, 2);
        EXPECT_GT(mid.r, mid.b + 60) << "the sky above the horizon is drawn either way";
    }
}
