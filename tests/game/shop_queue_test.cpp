// The shop queue: characters walk the waiting points one at a time, wait
// while the point ahead is held, ask at the head, leave when served, and
// the spawner releases its pool at its pace.
#include "engine/animation/animator.h"
#include "engine/nav/nav_shapes.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

using Queue = ShopYard;

TEST_F(Queue, OneCharacterWalksToTheHeadThroughEveryPointAndAsks) {
    build({{"Cola"}});
    spawner->Spawn_Pass();
    ASSERT_TRUE(run_until([&] { return ai(0).lastPoint; }, 30));
    EXPECT_EQ(fills(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(ai(0).canvas->active_self());
    EXPECT_EQ(spawner->CurrentAi.get(), &ai(0));
    EXPECT_EQ(spawner->requestedProduct, "Cola");
    EXPECT_EQ(ai(0).childCounter, 3);
    // It passed the points in order, the back of the queue first.
    std::vector<std::string> reached;
    for (auto& line : eng::log::since(log_mark))
        if (line.text.rfind("Customer1 has reached ", 0) == 0) reached.push_back(line.text.substr(22));
    EXPECT_EQ(reached, (std::vector<std::string>{"WaitPoint0", "WaitPoint1", "WaitPoint2"}));
    // Standing at the head it is an obstacle, not a walker.
    EXPECT_FALSE(ai(0).agent->enabled());
    EXPECT_TRUE(ai(0).obstacle->enabled());
}

TEST_F(Queue, ASecondCharacterWaitsAtPointOneUntilTheHeadIsServed) {
    build({{"Cola"}, {"Chips"}});
    spawner->Spawn_Pass();
    ASSERT_TRUE(run_until([&] { return ai(0).lastPoint && ai(1).childCounter == 1 && !ai(1).canMove; }, 40));
    run(5); // it stays there however long the head takes
    EXPECT_EQ(ai(1).childCounter, 1);
    EXPECT_EQ(fills(), (std::vector<bool>{false, true, true}));

    ai(0).Update_Position(); // the sale at the scale
    EXPECT_TRUE(ai(0).returner);
    EXPECT_FALSE(ai(0).canvas->active_self());
    EXPECT_EQ(level->reports, 1);
    ASSERT_TRUE(run_until([&] { return ai(1).lastPoint; }, 20));
    EXPECT_EQ(spawner->CurrentAi.get(), &ai(1));
    EXPECT_EQ(spawner->requestedProduct, "Chips");
    // The served one walked back to the start point and left the scene there.
    ASSERT_TRUE(run_until([&] { return !ai(0).game_object().active_self(); }, 20));
}

TEST_F(Queue, AServedCharacterOnItsWayOutIgnoresFurtherQueueSteps) {
    build({{"Cola"}});
    spawner->Spawn_Pass();
    ASSERT_TRUE(run_until([&] { return ai(0).lastPoint; }, 30));
    ai(0).Update_Position();
    const auto target = ai(0).target.get();
    ai(0).Update_Position();
    spawner->Update_All_Ais_Positions(nullptr);
    EXPECT_EQ(level->reports, 1);
    EXPECT_EQ(ai(0).target.get(), target);
    EXPECT_TRUE(ai(0).canMove);
}

TEST_F(Queue, ACharacterWithoutATargetStandsWithMoveAtZero) {
    build({{"Cola"}});
    spawner->Spawn_Pass();
    run(4);
    ASSERT_TRUE(ai(0).game_object().active_self());
    run(0.5);
    ASSERT_GT(ai(0).animator->get_float("Move"), 0.5f); // walking
    ai(0).target = nullptr;
    run(0.1);
    EXPECT_EQ(ai(0).animator->get_float("Move"), 0.f);
}

// A point someone else stands on cannot be reached: the character stops
// short and stands there (not walking on the spot), and walks on to the
// point as soon as it is free.
TEST_F(Queue, ACharacterStoppedShortOfItsPointStandsAndArrivesOnceItFrees) {
    build({{"Cola"}});
    eng::GameObject* blocker = nullptr;
    w().build([&] {
        blocker = &eng::create_object("Blocker");
        blocker->transform.set_position(points[0]->game_object().transform.position());
        blocker->add_component<eng::NavObstacle>(glm::vec3{1.2f, 1.8f, 1.2f}, glm::vec3{0, 0.9f, 0});
    });
    spawner->Spawn_Pass();
    run(15);
    ASSERT_TRUE(ai(0).game_object().active_self());
    EXPECT_EQ(ai(0).childCounter, 0);
    EXPECT_TRUE(ai(0).canMove);
    EXPECT_EQ(ai(0).animator->get_float("Move"), 0.f);
    blocker->set_active(false);
    EXPECT_TRUE(run_until([&] { return ai(0).lastPoint; }, 20));
}

// Releases: one character per 3.5 s after the trigger; with a pool smaller
// than the total the fourth release starts again at member 0 without
// advancing the index, so the fifth brings member 0 again.
TEST_F(Queue, TheSpawnerReleasesItsPoolEveryThreeAndAHalfSeconds) {
    struct Case {
        float totalSpawn;
        int releases_expected;
        int index_after;
    } cases[] = {{3.f, 3, 3}, {4.f, 4, 0}, {5.f, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalSpawn);
        world = std::make_unique<eng::World>();
        points.clear();
        build({{"Cola"}, {"Chips"}, {"Bread"}});
        spawner->totalSpawn = c.totalSpawn;
        spawner->Spawn_Pass();
        std::vector<double> appeared(3, -1);
        for (int f = 0; f < 60 * 11; ++f) {
            w().step(1.f / 60.f);
            for (size_t i = 0; i < 3; ++i)
                if (appeared[i] < 0 && ai(i).game_object().active_self()) appeared[i] = (f + 1) / 60.0;
        }
        EXPECT_NEAR(appeared[0], 3.5, 0.02);
        EXPECT_NEAR(appeared[1], 7.0, 0.02);
        EXPECT_NEAR(appeared[2], 10.5, 0.02);
        // Member 0 away (it left the scene): the fourth and fifth releases bring it back.
        ai(0).game_object().set_active(false);
        run(8);
        EXPECT_EQ(spawner->count, c.releases_expected);
        EXPECT_EQ(spawner->humanArrayCount, c.index_after);
        EXPECT_EQ(ai(0).game_object().active_self(), c.totalSpawn > 3.f);
    }
}

} // namespace
} // namespace shop_test
