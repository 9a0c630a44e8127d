// The engine's model of what is drawn: camera rays and projection, which
// camera shows the picture, marker placement at the screen edge, hiding and
// restoring markers, particles, materials and the sky. No GL needed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sky.h"
#include "engine/random.h"
#include "engine/world.h"

namespace {

constexpr float kEps = 1e-4f;

// Each test gets its own World, and create_object and the static Camera queries work on the
// current one, so cameras of an earlier test cannot take part.
struct CameraFixture : ::testing::Test {
    eng::World world;
    // Tag and depth are assigned after the component has been added and enabled, so the camera
    // queries must see values changed later. The reference is good while the world keeps the
    // object.
    eng::Camera& make_camera(const char* name, float depth = 0.f, const char* tag = "Untagged") {
        auto& o = eng::create_object(name);
        o.tag = tag;
        auto& c = o.add_component<eng::Camera>();
        c.depth = depth;
        return c;
    }
    // The aspect is static, shared by the cameras, so it is set again before each test. The
    // expected rays below rely on 16:9.
    void SetUp() override { eng::Camera::set_screen_aspect(16.f / 9.f); }
};

void expect_vec(glm::vec3 a, glm::vec3 b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST_F(CameraFixture, ViewportRaysFollowFieldOfViewAndAspect) {
    auto& cam = make_camera("cam");
    cam.field_of_view = 60.f;
    cam.near_clip = 0.5f;
    // Half of the 60 degree vertical view: t is about 0.577, the half-height of the view at
    // distance 1. The half-width is t * 16 / 9, about 1.026.
    const float t = std::tan(glm::radians(30.f));
    struct Case {
        glm::vec2 vp;
        glm::vec3 dir; // unnormalised, camera at the origin looking along +Z
    } cases[] = {
        {{0.5f, 0.5f}, {0, 0, 1}},
        {{1.f, 0.5f}, {t * 16.f / 9.f, 0, 1}}, // right edge is +X (not mirrored)
        {{0.f, 0.5f}, {-t * 16.f / 9.f, 0, 1}},
        {{0.5f, 1.f}, {0, t, 1}}, // top edge looks up
        {{0.f, 0.f}, {-t * 16.f / 9.f, -t, 1}},
    };
    for (const Case& c : cases) {
        eng::Ray r = cam.viewport_point_to_ray(c.vp);
        SCOPED_TRACE(testing::Message() << "vp " << c.vp.x << "," << c.vp.y);
        // The expected directions are written with z = 1 and have to be normalised, because rays
        // carry unit directions.
        expect_vec(r.direction, glm::normalize(c.dir));
        // Starts on the near plane.
        EXPECT_NEAR(glm::dot(r.origin, glm::vec3(0, 0, 1)), 0.5f, kEps);
    }
    // Turned right by 90 degrees and moved: the centre ray runs along +X.
    cam.transform().set_position({3, 2, 1});
    cam.transform().set_euler_angles({0, 90, 0});
    eng::Ray r = cam.viewport_point_to_ray({0.5f, 0.5f});
    expect_vec(r.direction, {1, 0, 0});
    // The near plane lies 0.5 along the turned forward axis, so the origin is (3, 2, 1) + 0.5 *
    // (1, 0, 0) = (3.5, 2, 1).
    expect_vec(r.origin, {3.5f, 2, 1});
}

TEST_F(CameraFixture, WorldToViewportInvertsTheRays) {
    auto& cam = make_camera("cam");
    cam.transform().set_position({1, 1.7f, -4});
    cam.transform().set_euler_angles({15, -30, 0});
    // The centre and two off-centre points, each at a near and a far distance, with the camera
    // moved, pitched and yawed, so that an error in one axis cannot cancel out.
    for (glm::vec2 vp : {glm::vec2(0.5f), glm::vec2(0.1f, 0.8f), glm::vec2(0.95f, 0.05f)})
        for (float d : {1.f, 25.f}) {
            const eng::Ray r = cam.viewport_point_to_ray(vp);
            const glm::vec3 p = cam.world_to_viewport(r.point(d));
            // Looser than kEps, as the round trip through a ray 25 units long and back adds
            // rounding error.
            EXPECT_NEAR(p.x, vp.x, 1e-3f);
            EXPECT_NEAR(p.y, vp.y, 1e-3f);
            // z is the distance along the camera's forward axis.
            EXPECT_NEAR(p.z, glm::dot(r.point(d) - cam.transform().position(), cam.transform().forward()),
                        1e-3f);
        }
    // A negative z is what tells a point behind the camera apart; x and y alone could still look
    // like a place on the screen.
    const glm::vec3 behind = cam.transform().position() - cam.transform().forward() * 3.f;
    EXPECT_LT(cam.world_to_viewport(behind).z, 0.f);
}

TEST_F(CameraFixture, ProjectionKeepsRightOnTheRight) {
    auto& cam = make_camera("cam");
    // A point 2 to the right and 10 ahead. Dividing by w gives normalised device coordinates,
    // where a mirrored projection would make x negative.
    const glm::vec4 clip = cam.projection_matrix() * cam.view_matrix() * glm::vec4(2, 0, 10, 1);
    EXPECT_GT(clip.x / clip.w, 0.f);
    const glm::vec4 near_pt = cam.projection_matrix() * cam.view_matrix() * glm::vec4(0, 0, 1, 1);
    const glm::vec4 far_pt = cam.projection_matrix() * cam.view_matrix() * glm::vec4(0, 0, 100, 1);
    EXPECT_LT(near_pt.z / near_pt.w, far_pt.z / far_pt.w); // depth grows away from the eye
}

TEST_F(CameraFixture, CurrentIsHighestDepthThenMostRecentlyEnabled) {
    auto& player = make_camera("player", 0.f, "MainCamera");
    EXPECT_EQ(eng::Camera::current(), &player);
    // main() goes by the tag and current() by depth and order; with a single tagged camera they
    // agree.
    EXPECT_EQ(eng::Camera::main(), &player);

    auto& fuelling = make_camera("fuelling", 1.f);
    auto& supply = make_camera("supply", 1.f);
    EXPECT_EQ(eng::Camera::current(), &supply) << "equal depth: the later one";
    // Switching off and on moves the camera behind supply in the enabling order, which decides
    // between equal depths.
    fuelling.set_enabled(false);
    fuelling.set_enabled(true);
    EXPECT_EQ(eng::Camera::current(), &fuelling) << "re-enabled: now the most recent";
    // The component's own flag stays enabled here; the inactive object alone takes the camera out
    // of the choice.
    fuelling.game_object().set_active(false);
    EXPECT_EQ(eng::Camera::current(), &supply) << "inactive objects do not count";
    supply.set_enabled(false);
    EXPECT_EQ(eng::Camera::current(), &player) << "the picture returns to the player";

    // This camera is the most recently enabled, yet -5 is below the player's 0, so depth is
    // compared before recency.
    auto& low = make_camera("low", -5.f);
    EXPECT_EQ(eng::Camera::current(), &player) << "a lower depth never wins";
    player.set_enabled(false);
    EXPECT_EQ(eng::Camera::current(), &low);
    EXPECT_EQ(eng::Camera::main(), nullptr) << "main needs an enabled camera tagged MainCamera";
    low.set_enabled(false);
    EXPECT_EQ(eng::Camera::current(), nullptr);
}

TEST_F(CameraFixture, MarkersClampToTheEdgeTowardsTheTarget) {
    auto& cam = make_camera("cam", 0.f, "MainCamera");
    // The margin is in viewport units, so clamped markers lie between m and 1 - m on each axis.
    const float m = eng::kMarkerEdgeMargin;
    struct Case {
        const char* what;
        glm::vec3 target;
        bool on_screen;
        glm::vec2 position;  // expected (-1: not checked)
        glm::vec2 direction; // expected sign pattern
    } cases[] = {
        {"ahead", {0, 0, 10}, true, {0.5f, 0.5f}, {0, 0}},
        {"far right", {100, 0, 10}, false, {1 - m, 0.5f}, {1, 0}},
        {"far left", {-100, 0, 10}, false, {m, 0.5f}, {-1, 0}},
        {"high above", {0, 100, 10}, false, {0.5f, 1 - m}, {0, 1}},
        {"behind on the right", {5, 0, -10}, false, {1 - m, 0.5f}, {1, 0}},
        {"straight behind", {0, 0, -10}, false, {0.5f, m}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::MarkerView v = eng::place_marker(cam, c.target);
        EXPECT_EQ(v.on_screen, c.on_screen);
        EXPECT_NEAR(v.position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(v.position.y, c.position.y, 1e-3f);
        // A zero direction in the table marks the on-screen case, where the returned direction is
        // not compared.
        if (c.direction != glm::vec2(0)) {
            EXPECT_NEAR(v.direction.x, c.direction.x, 1e-3f);
            EXPECT_NEAR(v.direction.y, c.direction.y, 1e-3f);
        }
    }
    // A corner direction stays inside the inset border on both axes.
    eng::MarkerView v = eng::place_marker(cam, {-50, -40, -3});
    EXPECT_FALSE(v.on_screen);
    EXPECT_GE(v.position.x, m - kEps);
    EXPECT_LE(v.position.x, 1 - m + kEps);
    EXPECT_GE(v.position.y, m - kEps);
    EXPECT_LE(v.position.y, 1 - m + kEps);
    // At least one coordinate must sit on its border; without this, a marker left somewhere in the
    // middle would pass the range checks.
    EXPECT_TRUE(std::abs(v.position.x - m) < kEps || std::abs(v.position.y - m) < kEps);
    EXPECT_LT(v.direction.x, 0.f);
    EXPECT_LT(v.direction.y, 0.f);
}

TEST_F(CameraFixture, LiveMarkersListActiveMarkersFromTheMainCamera) {
    make_camera("cam", 0.f, "MainCamera");
    auto& pump = eng::create_object("pump");
    pump.transform.set_position({0, 0, 8});
    // A child with no offset of its own stands where the pump does, 8 units from the camera at the
    // origin.
    auto& nav = eng::create_object("hudNav", &pump);
    auto& marker = nav.add_component<eng::ScreenMarker>();
    marker.icon = "fuel";
    // Zeroed so that the expected distance is exactly that of the object.
    marker.offset = {0, 0, 0};
    auto& loose = eng::create_object("looseMarker");
    loose.add_component<eng::ScreenMarker>().target = &pump;
    // Its target is active, so only the marker's own inactive object can keep it out of the list.
    loose.set_active(false);

    auto views = eng::live_markers();
    // Fatal, because views[0] is read next.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].marker, &marker);
    EXPECT_EQ(views[0].icon, "fuel");
    EXPECT_TRUE(views[0].on_screen);
    EXPECT_NEAR(views[0].distance, 8.f, kEps);
    EXPECT_EQ(marker.tracked(), &nav) << "no target: the marker's own object";
}

TEST(Markers, HideAllRestoresExactlyWhatItHid) {
    eng::World world;
    auto make = [](const char* name) -> eng::GameObject& {
        auto& o = eng::create_object(name);
        o.add_component<eng::ScreenMarker>();
        return o;
    };
    auto& shown = make("shown");
    auto& already_hidden = make("alreadyHidden");
    auto& goes_away = make("goesAway");
    // Hidden before hide_all runs, so it must not enter the set; otherwise restore would wrongly
    // show it.
    already_hidden.set_active(false);

    eng::MarkerSet set = eng::MarkerSet::hide_all();
    EXPECT_EQ(set.hidden().size(), 2u);
    EXPECT_FALSE(shown.active_self());
    EXPECT_FALSE(goes_away.active_self());
    // The set still refers to this object, so restore has to skip entries that have died in the
    // meantime.
    eng::destroy(&goes_away); // outside a frame: at once

    set.restore();
    EXPECT_TRUE(shown.active_self());
    EXPECT_FALSE(already_hidden.active_self()) << "was hidden before: stays hidden";
    EXPECT_TRUE(set.empty());
    set.restore(); // a second restore does nothing
    EXPECT_TRUE(shown.active_self());
}

TEST(Particles, EmitAtTheirRateFreezeWhenPausedAndLeaveGameRandomAlone) {
    eng::rnd::seed(7);
    // The first draw after seeding. The same seed is set again below, so a single draw taken by
    // the particles would shift the later result.
    const int expected_draw = eng::rnd::range(0, 1000000);

    eng::World world;
    eng::rnd::seed(7);
    auto& o = eng::create_object("sparks");
    auto& ps = o.add_component<eng::ParticleSystem>();
    ps.rate = 50;
    // Longer than the one second run, so nothing expires and the count equals what was emitted: 50
    // per second * 1 s, give or take 2 for frame rounding.
    ps.lifetime = 10;
    ps.play();
    world.run_for(1.0);
    EXPECT_NEAR(double(ps.particles().size()), 50.0, 2.0);
    EXPECT_EQ(eng::rnd::range(0, 1000000), expected_draw)
        << "particles must not use the game's random numbers";

    const size_t before = ps.particles().size();
    // Copied by value, so the comparison after the pause is against the old position. Both checks
    // are exact: a paused particle must not move at all.
    const glm::vec3 where = ps.particles().front().position;
    eng::set_time_scale(0.f);
    world.run_for(0.5);
    EXPECT_EQ(ps.particles().size(), before);
    EXPECT_EQ(ps.particles().front().position, where);
    eng::set_time_scale(1.f);

    ps.stop();
    EXPECT_FALSE(ps.is_playing());
    EXPECT_TRUE(ps.is_alive()) << "live particles fade out after stop";
    ps.max_particles = 5;
    ps.stop(true);
    ps.play();
    // At 50 per second, 10 seconds would ask for 500 particles; the limit of 5 has to hold even
    // within one large step.
    ps.simulate(10.f); // a long hitch emits no more than the pool holds
    EXPECT_LE(ps.particles().size(), 5u);
}

TEST(Materials, OwnMaterialCopiesASharedOneOnce) {
    eng::World world;
    auto shared = std::make_shared<eng::Material>(glm::vec4(1, 0, 0, 1));
    // A 4 by 4 texture with all channels at 255, so a pixel set to zero stands out.
    auto mask = std::make_shared<eng::Texture>(4, 4, glm::u8vec4(255));
    shared->set_texture("_DirtMask", mask);
    auto& a = eng::create_object("a").add_component<eng::MeshRenderer>();
    auto& b = eng::create_object("b").add_component<eng::MeshRenderer>();
    // Both renderers point at one material; own_material must split off a without touching b.
    a.material = b.material = shared;

    eng::Material& own = a.own_material();
    EXPECT_EQ(&a.own_material(), &own) << "second call keeps the same copy";
    own.colour = {0, 1, 0, 1};
    // The mask is copied as well, so that the pixel edit below lands in a's texture and not in the
    // shared one.
    own.set_texture("_DirtMask", mask->copy());
    own.texture("_DirtMask")->set_pixel(1, 1, {0, 0, 0, 0});
    EXPECT_EQ(b.drawn_colour(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(shared->texture("_DirtMask")->get_pixel(1, 1), glm::u8vec4(255));
    EXPECT_EQ(own.texture("_DirtMask")->get_pixel(1, 1), glm::u8vec4(0));
    // (9, 9) lies outside the 4 by 4 texture and must not read past its pixels.
    EXPECT_EQ(own.texture("_DirtMask")->get_pixel(9, 9), glm::u8vec4(0)) << "outside reads transparent";
    EXPECT_EQ(own.texture("missing"), nullptr);
}

TEST(SkyService, NightIsSetByLevelsAndANewSceneStartsByDay) {
    eng::World world;
    world.register_scene(0, "a", [](eng::Scene& s) { s.create("root"); });
    world.load_scene(0);
    // The sky is a service of the world, so this reference stays in use across the second load.
    auto& sky = world.service<eng::Sky>();
    EXPECT_EQ(sky.mode(), eng::SkyMode::Day);
    sky.set(eng::SkySettings::night());
    EXPECT_TRUE(sky.is_night());
    // Loading the same scene again counts as a new start and puts the settings back to day.
    world.load_scene(0);
    EXPECT_FALSE(sky.is_night());
}
