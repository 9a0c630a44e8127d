// While a level has the on-screen controls switched off (an opening, a
// conversation, an objective waiting for OK), the player neither walks nor
// turns, whichever device the axes come from.
#include "core_test_support.h"
#include "engine/input.h"
#include "game/hud/ui_binding.h"
#include "game/player/player.h"

namespace {

class ControlsOff : public game_test::GameplayScene {};

TEST_F(ControlsOff, ThePlayerStandsStillWhileALevelHasTheControlsOff) {
    for (int level : {10, 11, 12}) {
        SCOPED_TRACE(level);
        world.reset();
        world = std::make_unique<eng::World>();
        start_level(level);
        ASSERT_FALSE(hud().controls->active_self());
        eng::Transform& body = gm().player->transform();
        const glm::vec3 at = body.position();
        const glm::quat facing = body.rotation();
        eng::input::set_axis("Vertical", 1.f);
        eng::input::set_axis("Mouse X", 1.f);
        run(1.0);
        eng::input::set_axis("Vertical", 0.f);
        eng::input::set_axis("Mouse X", 0.f);
        EXPECT_LT(glm::distance(body.position(), at), 0.01f);
        EXPECT_GT(glm::abs(glm::dot(body.rotation(), facing)), 1.f - 1e-4f);

        // With the controls on, the same input walks.
        hud().controls->set_active(true);
        eng::input::set_axis("Vertical", 1.f);
        run(0.5);
        eng::input::set_axis("Vertical", 0.f);
        EXPECT_GT(glm::distance(body.position(), at), 0.5f);
    }
}

} // namespace
