// Scene changes: when they happen, what survives, asynchronous loading.
#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/world.h"

namespace {

// The count is static so that it can be read after the component is gone. It is shared by all
// tests, which is why SetUp resets it.
struct Marker : eng::Component {
    static inline int destroyed = 0;
    void on_destroy() override { ++destroyed; }
};

struct Loader : eng::Component {
    int target = 1;
    // Limits the component to one request, made in its first update.
    bool loaded_in_frame = false;
    void update() override {
        if (loaded_in_frame) return;
        loaded_in_frame = true;
        eng::world().load_scene(target);
    }
};

class Scenes : public ::testing::Test {
  protected:
    void SetUp() override {
        Marker::destroyed = 0;
        world.register_scene(0, "first", [](eng::Scene& s) {
            s.create("keep").add_component<Marker>();
            s.create("loader").add_component<Loader>();
        });
        world.register_scene(1, "second", [](eng::Scene& s) { s.create("fresh"); });
    }
    eng::World world;
};

TEST_F(Scenes, LoadInFrameTakesEffectAtEndOfFrame) {
    // Outside a frame the load takes effect immediately, as the next line requires; inside
    // update() it is put off until the frame ends.
    world.load_scene(0);
    ASSERT_EQ(world.active_scene()->build_index(), 0);
    world.step(0.1f); // the loader asks during update
    EXPECT_EQ(world.active_scene()->build_index(), 1);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_NE(world.find("fresh"), nullptr);
    EXPECT_EQ(world.find("keep"), nullptr);
}

TEST_F(Scenes, ObjectsMarkedToSurviveStay) {
    world.load_scene(0);
    // Marked before the step, because the loader in the same scene asks for scene 1 in that very
    // frame.
    world.find("keep")->dont_destroy_on_load();
    world.step(0.1f);
    EXPECT_EQ(world.active_scene()->build_index(), 1);
    EXPECT_EQ(Marker::destroyed, 0);
    EXPECT_NE(world.find("keep"), nullptr);
    EXPECT_NE(world.find_object_of_type<Marker>(), nullptr);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    world.load_scene(1);
    auto op = world.load_scene_async(0);
    // Must be set before the first step, or the load could finish and replace the scene.
    op->allow_activation = false;
    for (int i = 0; i < 10; ++i)
        world.step(0.1f);
    // Ten frames are ample for loading, so progress stands still here because activation is
    // withheld, while the old scene stays active.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->done);
    EXPECT_EQ(world.active_scene()->build_index(), 1);
    op->allow_activation = true;
    world.step(0.1f);
    EXPECT_TRUE(op->done);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    // Checked after a single step, since the loader in scene 0 asks for scene 1 as soon as it
    // updates.
    EXPECT_EQ(world.active_scene()->build_index(), 0);
}

TEST_F(Scenes, UnknownSceneIsReportedNotLoaded) {
    world.load_scene(1);
    uint64_t seq = eng::log::last_seq();
    world.load_scene(42);
    // A failed request leaves the current scene in place, and the log line names the index.
    EXPECT_EQ(world.active_scene()->build_index(), 1);
    EXPECT_TRUE(eng::log::contains_since(seq, "42"));
}

TEST(Events, RemoveAllKeepsAuthoredListenersAndIsolatesFailures) {
    eng::World world;
    eng::Event<int> e;
    std::vector<int> got;
    e.add_authored([&](int v) { got.push_back(v); });
    // Placed between two working listeners: the 10 in the result shows that the call goes on past
    // the exception.
    e.add_listener([](int) { throw std::runtime_error("listener failed"); });
    e.add_listener([&](int v) { got.push_back(v * 10); });
    e.invoke(1);
    EXPECT_EQ(got, (std::vector<int>{1, 10}));
    e.remove_all_listeners();
    e.invoke(2);
    // 20 is missing because the added listener is gone, while the authored one still receives 2.
    EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
}

} // namespace
