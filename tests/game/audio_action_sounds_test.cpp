// The sounds of the station's actions: the loops join without a click, a
// footstep comes once a stride of walking (not for a jump to a level's
// start), and an engine is heard louder near and moving than far or idle.
#include <cmath>

#include "content/sound_shapes.h"
#include "core_test_support.h"
#include "engine/audio/source.h"
#include "game/audio/engine_sound.h"
#include "game/audio/footsteps.h"

namespace game_test {
namespace {

namespace shapes = content::sound_shapes;

TEST(ActionSounds, LoopsJoinEndToStartAndOneShotsEndSilent) {
    struct Case {
        const char* name;
        eng::audio::ClipPtr clip;
        bool loop;
    } cases[] = {{"fuel", shapes::fuel_flow(), true},
                 {"hiss", shapes::spray_hiss(), true},
                 {"engine", shapes::car_engine(), true},
                 {"step", shapes::footstep(), false},
                 {"shot", shapes::gun_shot(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& s = c.clip->samples();
        ASSERT_GT(s.size(), 100u);
        float peak = 0.f, jump = 0.f;
        for (size_t i = 1; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            jump = std::max(jump, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_GT(peak, 0.05f) << "audible";
        EXPECT_LE(peak, 1.f);
        if (c.loop)
            EXPECT_LE(std::fabs(s.back() - s.front()), std::max(jump, 0.02f))
                << "the seam is no bigger a step than any other";
        else
            EXPECT_EQ(s.back(), 0.f);
    }
}

class Steps : public Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        w().build([&] {
            body = &eng::create_object("Body");
            steps = &body->add_component<game::Footsteps>();
            steps->stride = 1.f;
        });
        run(0.05);
    }
    eng::GameObject* body = nullptr;
    game::Footsteps* steps = nullptr;
};

TEST_F(Steps, OneStepAStrideOfWalkingAndNoneForAJumpOrAClimb) {
    for (int i = 1; i <= 25; ++i) { // 2.5 m along the ground, 0.1 m a frame
        body->transform.set_position({0.1f * static_cast<float>(i), 0.f, 0.f});
        run(1.0 / 60.0);
    }
    EXPECT_EQ(steps->steps(), 2);
    body->transform.set_position({40.f, 0.f, 0.f}); // placed at a level's start
    run(1.0 / 60.0);
    body->transform.set_position({40.f, 5.f, 0.f}); // straight up
    run(1.0 / 60.0);
    EXPECT_EQ(steps->steps(), 2);
}

TEST(EngineVolume, LouderNearAndMovingThanFarOrStanding) {
    game::EngineSound e;
    EXPECT_FLOAT_EQ(e.volume_for(2.f, true), 1.f);
    EXPECT_FLOAT_EQ(e.volume_for(60.f, true), 0.f);
    EXPECT_LT(e.volume_for(2.f, false), e.volume_for(2.f, true));
    EXPECT_LT(e.volume_for(30.f, true), e.volume_for(10.f, true)) << "fades as the car goes";
}

} // namespace
} // namespace game_test
