// Lifecycle order of components: creation, enabling, first frame, per-frame,
// destroy, and how activation changes reach them.
#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

// Records which lifecycle handlers run, and in what order, by having a probe component append
// "id:event" strings to the list this pointer names. The fixture points it at its own list before
// each test, and a test drives the world by creating objects, switching them or stepping frames,
// then takes the list and compares it whole. Anything not taken stays in the list for the next
// comparison. The tests at the end build their own worlds and check results directly, without the
// list.
std::vector<std::string>* g_events = nullptr;

struct Probe : eng::Component {
    std::string id;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void note(const char* what) {
        // The pointer is null outside a fixture test, and a handler that runs then is simply not
        // recorded.
        if (g_events) g_events->push_back(id + ":" + what);
    }
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late"); }
    void on_destroy() override { note("destroy"); }
};

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { g_events = &events; }
    // The world is a member and outlives this call, so the pointer is cleared before the world and
    // the list are destroyed.
    void TearDown() override { g_events = nullptr; }
    // Returns what was recorded and leaves the list empty, so each comparison covers just the
    // events since the last take.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
    // Objects are created without naming a world, so one has to exist before the test body runs.
    eng::World world;
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, OrderOverFirstFrames) {
    auto& o = eng::create_object("a");
    o.add_component<Probe>();
    EXPECT_EQ(take(), (V{"p:awake", "p:enable"}));
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"p:start", "p:update", "p:late"}));
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"p:update", "p:late"}));
    eng::destroy(&o);
    EXPECT_EQ(take(), (V{"p:disable", "p:destroy"})); // outside a frame: at once
}

TEST_F(Lifecycle, AwakeDeferredWhileInactive) {
    auto& o = eng::create_object("a");
    o.set_active(false);
    o.add_component<Probe>();
    // A whole frame passes while the object is inactive, to show that even awake waits for
    // activation and not merely for the next step.
    world.step(0.1f);
    EXPECT_TRUE(take().empty());
    o.set_active(true);
    EXPECT_EQ(take(), (V{"p:awake", "p:enable"}));
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"p:start", "p:update", "p:late"}));
}

TEST_F(Lifecycle, EnableDisableFollowHierarchyAndOwnFlag) {
    auto& parent = eng::create_object("parent");
    auto& child = eng::create_object("child", &parent);
    auto& p = child.add_component<Probe>();
    // Drops the awake and enable of the setup, so the final list holds just the switches below.
    take();
    parent.set_active(false);
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_TRUE(child.active_self());
    parent.set_active(true);
    p.set_enabled(false);
    parent.set_active(false); // already disabled: no second disable
    parent.set_active(true);
    p.set_enabled(true);
    // The first pair comes from switching the parent, the second from the component's own flag.
    // Switching the parent while the flag was off added nothing.
    EXPECT_EQ(take(), (V{"p:disable", "p:enable", "p:disable", "p:enable"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringFrameFirstRunsNextFrame) {
    struct Spawner : eng::Component {
        bool done = false;
        void update() override {
            // Without this guard the second frame would spawn another probe, and its awake and
            // enable would mix into the expected list.
            if (done) return;
            done = true;
            game_object().add_component<Probe>("late");
        }
    };
    eng::create_object("s").add_component<Spawner>();
    world.step(0.1f);
    // Awake and enable run inside add_component, in the middle of the frame, while start, update
    // and late update wait for the next step even though this frame's late phase was still to
    // come.
    EXPECT_EQ(take(), (V{"late:awake", "late:enable"}));
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"late:start", "late:update", "late:late"}));
}

TEST_F(Lifecycle, StartWaitsUntilEnabled) {
    auto& o = eng::create_object("a");
    auto& p = o.add_component<Probe>();
    // Start has not run yet at this point, and being disabled holds it back through the next
    // frame.
    p.set_enabled(false);
    take();
    world.step(0.1f);
    EXPECT_TRUE(take().empty());
    p.set_enabled(true);
    world.step(0.1f);
    EXPECT_EQ(take(), (V{"p:enable", "p:start", "p:update", "p:late"}));
}

TEST_F(Lifecycle, TemplatesSetFieldsBeforeAwake) {
    struct Field : eng::Component {
        int value = 0;
        int seen_in_awake = -1;
        void awake() override { seen_in_awake = value; }
    };
    eng::Template tmpl = [](eng::GameObject* parent) -> eng::GameObject& {
        auto& root = eng::create_object("car", parent);
        // The field is assigned after add_component returns. A plain add_component on an active
        // object would already have run awake and seen 0; inside instantiate awake is held back,
        // so it sees 7 here and 3 on the wheel.
        root.add_component<Field>().value = 7;
        eng::create_object("wheel", &root).add_component<Field>().value = 3;
        return root;
    };
    auto& car = eng::instantiate(tmpl);
    EXPECT_EQ(car.get_component<Field>()->seen_in_awake, 7);
    EXPECT_EQ(car.find("wheel")->get_component<Field>()->seen_in_awake, 3);
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndHandlesTurnFalse) {
    struct Killer : eng::Component {
        eng::Ref<eng::GameObject> target;
        bool alive_after_call = false;
        void update() override {
            if (!target) return;
            eng::destroy(target.get());
            // Records whether the handle still holds right after the destroy call, which can't be
            // seen from outside the frame.
            alive_after_call = static_cast<bool>(target);
        }
    };
    auto& victim = eng::create_object("victim");
    auto& probe = victim.add_component<Probe>();
    eng::Ref<Probe> probe_ref(probe);
    auto& k = eng::create_object("killer").add_component<Killer>();
    k.target = &victim;
    take();
    world.step(0.1f); // Probe starts and updates this frame, then dies at frame end
    EXPECT_TRUE(k.alive_after_call);
    EXPECT_FALSE(k.target);
    EXPECT_FALSE(probe_ref);
    // Using a handle to a destroyed component throws instead of reaching freed memory.
    EXPECT_THROW((void)probe_ref->id, eng::NullReference);
    // The late update is recorded although the destroy call came in the update phase before it,
    // which shows that the victim lives through the whole frame.
    EXPECT_EQ(take(), (V{"p:start", "p:update", "p:late", "p:disable", "p:destroy"}));
}

TEST_F(Lifecycle, ExceptionInHandlerIsLoggedAndFrameGoesOn) {
    struct Thrower : eng::Component {
        int after = 0;
        void update() override {
            throw std::runtime_error("not implemented");
            ++after;
        }
    };
    auto& t = eng::create_object("t").add_component<Thrower>();
    eng::create_object("b").add_component<Probe>();
    // Marks the log position before the frame, so that older entries can't satisfy the checks
    // below.
    uint64_t seq = eng::log::last_seq();
    world.step(0.1f);
    EXPECT_EQ(t.after, 0);
    EXPECT_TRUE(eng::log::contains_since(seq, "Thrower.update"));
    EXPECT_TRUE(eng::log::contains_since(seq, "not implemented"));
    // The probe on the other object gets its full frame despite the exception. Awake and enable
    // are listed too because nothing was taken after setup.
    EXPECT_EQ(take(), (V{"p:awake", "p:enable", "p:start", "p:update", "p:late"}));
}

TEST_F(Lifecycle, ReparentingUpdatesActivityAndKeepsWorldPlacement) {
    auto& a = eng::create_object("a");
    a.transform.local_position = {10, 0, 0};
    auto& b = eng::create_object("b");
    b.transform.local_position = {1, 2, 3};
    b.add_component<Probe>();
    take();
    a.set_active(false);
    // Moving under an inactive parent disables the probe at once. Passing true keeps the world
    // position: x stays 1, so under a parent at 10 the local x becomes 1 - 10 = -9.
    b.set_parent(&a, true);
    EXPECT_EQ(take(), (V{"p:disable"}));
    a.set_active(true);
    EXPECT_EQ(take(), (V{"p:enable"}));
    EXPECT_NEAR(b.transform.position().x, 1.f, 1e-5);
    EXPECT_NEAR(b.transform.local_position.x, -9.f, 1e-5);
    // Passing false keeps the local position instead, so the -9 now counts from the root and the
    // object moves in the world.
    b.set_parent(nullptr, false);
    EXPECT_NEAR(b.transform.position().x, -9.f, 1e-5);
    EXPECT_EQ(a.find("b"), nullptr);
}

TEST_F(Lifecycle, FindByPathNameTagAndType) {
    auto& hud = eng::create_object("HUD");
    auto& popup = eng::create_object("objectivesPopUp", &hud);
    auto& ok = eng::create_object("OK", &popup);
    ok.tag = "Button";
    ok.add_component<Probe>();
    EXPECT_EQ(world.find("HUD/objectivesPopUp/OK"), &ok);
    // A bare name finds an object at depth, without its path.
    EXPECT_EQ(world.find("OK"), &ok);
    EXPECT_EQ(world.find_with_tag("Button"), &ok);
    EXPECT_EQ(world.find_object_of_type<Probe>(), ok.get_component<Probe>());
    // OK keeps its own active flag; it drops out of the searches because its parent is inactive.
    popup.set_active(false);
    EXPECT_EQ(world.find("OK"), nullptr); // inactive objects are not found
    EXPECT_EQ(world.find_object_of_type<Probe>(), nullptr);
    EXPECT_EQ(world.find_any("HUD/objectivesPopUp/OK"), &ok);
    EXPECT_EQ(world.find_object_of_type<Probe>(true), ok.get_component<Probe>());
    EXPECT_EQ(ok.path(), "HUD/objectivesPopUp/OK");
}

} // namespace

namespace {

// A handler that destroys its own object, or changes the scene, must not
// free anything while it is still running.
struct SelfDestruct : eng::Component {
    // Asks for destruction while add_component is still running handlers on this object, so
    // on_enable is yet to come.
    void awake() override { eng::destroy(&game_object()); }
    void on_enable() override { touched = game_object().active_in_hierarchy(); }
    // Static because the component no longer exists when the test reads it.
    static inline bool touched = false;
};

TEST(SafePoints, DestroyAndLoadInsideHandlersWaitUntilTheyReturn) {
    eng::World world;
    auto& o = eng::create_object("doomed");
    eng::Ref<eng::GameObject> ref(o);
    // The returned reference must not be kept: the object is already destroyed when this call
    // returns.
    o.add_component<SelfDestruct>();
    EXPECT_FALSE(ref) << "gone once its handlers have returned";
    EXPECT_TRUE(SelfDestruct::touched) << "on_enable still ran on a live object";

    world.register_scene(0, "a", [](eng::Scene& s) { s.create("a-root"); });
    world.register_scene(1, "b", [](eng::Scene& s) { s.create("b-root"); });
    world.load_scene(0);
    eng::Event<> click;
    click.add_listener([&] {
        // Called inside a listener, so the change has to wait; the old scene's root must still be
        // found on the next line.
        world.load_scene(1);
        EXPECT_NE(world.find("a-root"), nullptr) << "the scene stays while the listener runs";
    });
    click.invoke();
    // Carries out what is still pending, so that the new scene is active for the check.
    world.flush();
    EXPECT_EQ(world.active_scene()->build_index(), 1);
}

TEST(SafePoints, WorldsMayEndInAnyOrder) {
    auto first = std::make_unique<eng::World>();
    auto second = std::make_unique<eng::World>();
    first.reset(); // the older one ends first
    // Ending the older world must not clear the current one, which belongs to the newer.
    EXPECT_EQ(&eng::World::current(), second.get());
    second.reset();
    EXPECT_FALSE(eng::World::exists());
}

} // namespace
