// Letting go of the fill key (Space) on the refuelling panel, fed as the SDL
// events a keyboard sends: held Shift (the fast fill) changes only the speed,
// never what letting go of Space does, whichever key goes up first.
#include <gtest/gtest.h>

#include "../game/refuel_fixture.h"
#include "app/window/desktop_input.h"
#include "engine/ui/ui.h"

namespace refuel_test {
namespace {

SDL_Event key(SDL_Scancode sc, SDL_Keycode sym, bool down, Uint16 mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

struct FillKeys : StationScene {
    app::window::DesktopInput input;
    bool shift = false;
    void SetUp() override {
        StationScene::SetUp();
        eng::ui::set_screen_size(1280, 720);
        input.set_view({1280, 720}, 1.f);
    }
    void TearDown() override {
        input.release_all();
        StationScene::TearDown();
    }
    void send(const SDL_Event& e) { input.handle(e, false, false); }
    // A held Shift marks every other key's event with its modifier, as SDL does.
    Uint16 mod() const { return shift ? KMOD_LSHIFT : KMOD_NONE; }
    void shift_key(bool down) {
        shift = down;
        send(key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, down, mod()));
    }
    void space(bool down) { send(key(SDL_SCANCODE_SPACE, SDLK_SPACE, down, mod())); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.before_step();
            w().step(w().fixed_step);
        }
    }
};

TEST_F(FillKeys, LettingGoOfSpaceDoesTheSameWithShiftAsWithout) {
    constexpr float kDemand = 20.f;
    const struct Case {
        const char* what;
        bool fast;
        bool shift_up_first; // Shift let go before Space
        float short_by;      // litres still missing when Space goes up
        bool ends;
        float score;
    } cases[] = {
        {"well short: a pause", false, false, 6.f, false, 0.f},
        {"well short with Shift: a pause", true, false, 6.f, false, 0.f},
        {"well short, Shift up first: a pause", true, true, 6.f, false, 0.f},
        {"at the mark: ends, full score", false, false, 0.1f, true, 10.f},
        {"at the mark with Shift: ends, full score", true, false, 0.1f, true, 10.f},
        {"just short: ends, no score", false, false, 1.5f, true, 0.f},
        {"just short with Shift: ends, no score", true, false, 1.5f, true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Car& car = car_at_pump(kDemand);
        pick_up();
        insert(car);
        if (c.fast) shift_key(true);
        space(true);
        ASSERT_TRUE(run_until([&] { return panel().currentFuel >= kDemand - c.short_by; }, 30.0));
        EXPECT_TRUE(panel().filling);
        if (c.shift_up_first) {
            shift_key(false);
            frames(2);
            EXPECT_TRUE(panel().filling) << "letting go of Shift alone slows the fill, no more";
        }
        const float pumped = panel().currentFuel;
        space(false);
        frames(3);
        EXPECT_FALSE(panel().filling);
        EXPECT_EQ(panel().canFill, !c.ends);
        if (shift) shift_key(false);
        frames(3);
        EXPECT_EQ(panel().canFill, !c.ends) << "letting go of Shift after Space changes nothing";
        if (!c.ends) {
            EXPECT_NEAR(panel().currentFuel, pumped, 0.1f) << "a pause keeps what was pumped";
            // Space again goes on from there, to the mark.
            space(true);
            ASSERT_TRUE(run_until([&] { return panel().currentFuel >= kDemand - 0.1f; }, 30.0));
            space(false);
            frames(3);
        } else {
            EXPECT_EQ(panel().accuracyScore, c.score);
            // Stopped short, the card says how to earn the score.
            const bool hint = panel().resultText->text.find("Stop within 0.25 L of the mark for 10 / 10") != std::string::npos;
            EXPECT_EQ(hint, c.score < 10.f) << panel().resultText->text;
        }
        EXPECT_FALSE(panel().canFill);
        ASSERT_TRUE(run_until([&] { return spawner().spawns.empty(); }, 30.0)) << "the car never left";
        ASSERT_TRUE(run_until([&] { return nozzle().ready && !nozzle().used; }, 5.0));
    }
}

} // namespace
} // namespace refuel_test
