// The power box and light restorer, the gun, the flickering lights, the
// litter and the wall variants.
#include <algorithm>

#include "engine/graphics/highlight.h"
#include "engine/graphics/light.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/core/save_manager.h"
#include "game/equipment/electric_station.h"
#include "game/equipment/gun.h"
#include "game/equipment/light_flicker.h"
#include "game/equipment/light_restorer.h"
#include "game/equipment/paint_botel.h"
#include "game/equipment/trash.h"
#include "game/player/fps_interactor.h"
#include "sidejobs_fixture.h"

namespace sidejobs_test {
namespace {

// ---- power box and restorer

class Restorer : public ToolStage {
  protected:
    // The restorer starts disabled, so a test that finds it enabled knows the box's Interact did
    // it. The box gets no pointer to the restorer here and has to find it in the scene itself.
    void build() override {
        interactor = &body->add_component<game::FPSInteractor>();
        restorer = &body->add_component<game::LightRestorer>();
        // Against the slider's maximum of 100, a fillerTime of 25 means 25 points per second, so a
        // full box takes about 4 s of holding. The tests below take their numbers from this rate.
        restorer->fillerTime = 25.f;
        slider = &eng::create_object("Slider").add_component<eng::ui::Slider>();
        slider->max_value = 100.f;
        restorer->filer = slider;
        restorer->precentage = &eng::create_object("Percent").add_component<eng::ui::Text>();
        sparks = &eng::create_object("Sparks");
        restorer->particles = sparks;
        restorer->set_enabled(false);
        box = &box_ahead("PowerBox", 3.f).add_component<game::ElectricStation>();
        box_ahead("Wall", 3.f).transform.set_position({3.f, 1.6f, 0.f}); // what the eye meets looking away
    }
    game::FPSInteractor* interactor = nullptr;
    game::LightRestorer* restorer = nullptr;
    eng::ui::Slider* slider = nullptr;
    eng::GameObject* sparks = nullptr;
    game::ElectricStation* box = nullptr;
};

// Restoring lets go of the box: no outline, and no prompt to press E (the
// focus) while the dot wanders off it, nor once the box is done.
TEST_F(Restorer, ThePowerBoxHandsOverToTheRestorer) {
    auto& outline = box->game_object().add_component<eng::Outline>();
    outline.set_enabled(false);
    box->outline = &outline;
    // Frames have to pass before the box can come into focus and have its restorer; both are
    // checked before Interact is called.
    run(0.3);
    EXPECT_EQ(box->lightRestorer.get(), restorer) << "found in the scene";
    ASSERT_TRUE(interactor->currentInteractable) << "the box is in focus";
    EXPECT_TRUE(outline.enabled());
    box->Interact();
    EXPECT_TRUE(restorer->enabled());
    EXPECT_FALSE(interactor->enabled()) << "no other interaction while restoring";
    EXPECT_TRUE(slider->game_object().active_self());
    EXPECT_FALSE(interactor->currentInteractable);
    EXPECT_FALSE(outline.enabled());
    // Switching the restorer off by hand stands in for a finished job, so the interactor's return
    // can be checked without filling the slider.
    restorer->set_enabled(false);
    EXPECT_TRUE(interactor->enabled() && interactor->detect) << "looking for things again";
}

// Holding and looking are tried separately: held but looking away, then both, then looking but
// released. The 0.5 tolerance equals 0.02 s of filling at 25 per second.
TEST_F(Restorer, ProgressGrowsOnlyWhileTheButtonIsHeldOnTheBox) {
    box->Interact();
    look_away();
    hold("N", true);
    run(1.0);
    EXPECT_EQ(slider->value(), 0.f) << "held while looking away";
    look_ahead();
    run(1.0);
    EXPECT_NEAR(slider->value(), 25.f, 0.5f);
    // The label drops the fraction, so 24.9 reads "24 %". Building the expected text from the
    // slider's present value keeps the check exact on whichever side of 25 the run ended.
    EXPECT_EQ(restorer->precentage->text, std::to_string(static_cast<int>(slider->value())) + " %");
    hold("N", false);
    run(1.0);
    EXPECT_NEAR(slider->value(), 25.f, 0.5f) << "let go: it holds where it was";
    EXPECT_FALSE(restorer->filled);
}

TEST_F(Restorer, AFullSliderReports0Point7SecondsLaterOnceAndTheNextBoxStartsFromNothing) {
    box->Interact();
    hold("N", true);
    // Stepping one frame at a time stops the loop on the frame where filled turns true, so the 0.7
    // s delay can be measured from there. Filling needs about 4 s, and the 10 s limit ends the
    // test instead of looping forever.
    while (!restorer->filled) {
        w().step(w().fixed_step);
        ASSERT_LT(w().time().time, 10.0);
    }
    EXPECT_TRUE(logged("Filled"));
    EXPECT_FALSE(sparks->active_self());
    // The two runs bracket the delay: 0.6 s is still short of 0.7 s, and 0.8 s in total is past
    // it.
    run(0.6);
    EXPECT_EQ(level->updates, 0);
    run(0.2);
    EXPECT_EQ(level->updates, 1);
    EXPECT_FALSE(restorer->enabled());
    EXPECT_TRUE(interactor->enabled());
    EXPECT_FALSE(slider->game_object().active_self());
    run(1.0);
    EXPECT_EQ(level->updates, 1);

    box->Interact(); // the next box
    EXPECT_EQ(slider->value(), 0.f);
    // N was never released, so filling goes on at once. Half a second is worth about 12.5 of 100,
    // far from full, so a filled flag or a second report here could only be left over from the
    // first box.
    run(0.5);
    EXPECT_FALSE(restorer->filled);
    EXPECT_EQ(level->updates, 1);
}

// ---- gun

class GunTest : public ToolStage {
  protected:
    // The model in the hand is hidden and the shooter disabled up front, so that picking up the
    // gun is what turns both on.
    void build() override {
        shooter = &body->add_component<game::Gun_Shot>();
        in_hand = &eng::create_object("GunInHand", body);
        in_hand->set_active(false);
        shooter->gun = in_hand;
        shooter->set_enabled(false);
        eng::GameObject& lying = box_ahead("Gun", 2.f);
        gun = &lying.add_component<game::Gun>();
        nav = &eng::create_object("HudNav");
        gun->HudNav = nav;
    }
    // The press and the release each get a step of their own; without the step between them no
    // frame would see the button down. A tap therefore adds two steps to the wait that follows it.
    void tap() {
        hold("M", true);
        w().step(w().fixed_step);
        hold("M", false);
        w().step(w().fixed_step);
    }
    game::Gun_Shot* shooter = nullptr;
    game::Gun* gun = nullptr;
    eng::GameObject* in_hand = nullptr;
    eng::GameObject* nav = nullptr;
};

TEST_F(GunTest, PickingUpShowsTheGunInHandAndReports) {
    run(0.05);
    gun->Interact();
    EXPECT_TRUE(shooter->enabled());
    EXPECT_TRUE(in_hand->active_self());
    EXPECT_FALSE(gun->game_object().active_self());
    EXPECT_FALSE(nav->active_self());
    EXPECT_EQ(level->updates, 1);
}

TEST_F(GunTest, ShotsCoolDownAndFromTheFourthOnEveryShotReports) {
    gun->Interact();
    // Picking up the gun already reported once, so the count is cleared to leave only the reports
    // made by shots.
    level->updates = 0;
    struct Step {
        float wait_after;
        int shots, reports;
    };
    // Each tap, then the wait before the next one.
    const Step steps[] = {
        {0.1f, 1, 0}, // a second tap 0.1 s later is swallowed by the cool-down
        {0.5f, 1, 0}, {0.5f, 2, 0}, {0.5f, 3, 0}, {0.5f, 4, 1}, {0.5f, 5, 2}, {0.2f, 6, 3}, {0.5f, 6, 3},
    };
    int i = 0;
    // Counts are compared right after each tap, before its wait. Tap 1 comes 0.1 s after tap 0 and
    // leaves the count at 1; tap 4 is the fourth shot and brings the first report; tap 7, 0.2 s
    // after tap 6, adds neither a shot nor a report.
    for (const Step& s : steps) {
        tap();
        EXPECT_EQ(shooter->shotCount, s.shots) << "tap " << i;
        EXPECT_EQ(level->updates, s.reports) << "tap " << i;
        run(s.wait_after);
        ++i;
    }
}

TEST_F(GunTest, HoldingFireShootsAgainEachTimeTheShotHasCooledDown) {
    gun->Interact();
    hold("M", true);
    run(1.3); // shots at 0, 0.4, 0.8 and 1.2 s
    // The button goes up about 0.1 s after the fourth shot and 0.3 s before a fifth would fall due
    // at 1.6 s, so a frame of rounding does not change the count.
    hold("M", false);
    EXPECT_EQ(shooter->shotCount, 4);
    run(1.0);
    EXPECT_EQ(shooter->shotCount, 4) << "let go, it stops";
}

TEST_F(GunTest, InTheStoryModeNothingIsCountedOrReported) {
    // The mode has to be set before the pickup, because the marker and the pickup's own report
    // depend on it too. The report count is not cleared here, so the final zero covers the pickup
    // as well as the taps.
    gm->modesUpdates = game::modesUpdate::StoryMode;
    gun->Interact();
    for (int i = 0; i < 5; ++i) {
        tap();
        run(0.5);
    }
    EXPECT_EQ(shooter->shotCount, 0);
    EXPECT_EQ(level->updates, 0);
    EXPECT_TRUE(nav->active_self()) << "the marker stays in the story mode";
}

// ---- lights

class Lights : public ToolStage {
  protected:
    void build() override {
        eng::GameObject& station = eng::create_object("Station");
        flickers = &station.add_component<game::LightFlickers>();
        for (int i = 0; i < 3; ++i) {
            auto& l = eng::create_object("Lamp" + std::to_string(i), &station)
                          .add_component<eng::Light>(eng::LightType::Point, glm::vec3(1.f), 1.2f);
            lamps.push_back(&l);
            flickers->allLights.push_back(&l);
        }
        // Lamp 0 answers to two components, this one and the group on the station; the other two
        // lamps belong to the group alone.
        flicker = &lamps[0]->game_object().add_component<game::LightFlicker>();
    }
    game::LightFlickers* flickers = nullptr;
    game::LightFlicker* flicker = nullptr;
    std::vector<eng::Light*> lamps;
};

TEST_F(Lights, BlinkCyclesLast0Point1To0Point3SecondsEachWay) {
    // The single flicker is stopped because it also writes lamp 0's intensity, and its range of
    // 0.7 to 1.2 would break the group's upper limit of 1 checked below.
    flicker->flicker = false;
    flickers->startFlickring = true;
    // Time each off and on phase of lamp 1.
    std::vector<double> phases;
    bool on = lamps[1]->enabled();
    double since = w().time().time;
    while (w().time().time < 6.0) {
        w().step(w().fixed_step);
        if (lamps[1]->enabled() != on) {
            phases.push_back(w().time().time - since);
            since = w().time().time;
            on = lamps[1]->enabled();
            for (eng::Light* l : lamps) {
                EXPECT_EQ(l->enabled(), on) << "every lamp together";
                EXPECT_GE(l->intensity, 0.6f);
                EXPECT_LE(l->intensity, 1.f);
            }
        }
    }
    // Even at 0.3 s each, six seconds hold about 20 phases, so 15 leaves room for the extra
    // frames. It also keeps the loop below from passing on an empty list.
    ASSERT_GT(phases.size(), 15u);
    const double frame = w().fixed_step;
    for (size_t i = 1; i < phases.size(); ++i) { // the first starts mid-way
        EXPECT_GE(phases[i], 0.1 - 1e-6) << i;
        EXPECT_LE(phases[i], 0.3 + 2 * frame) << i; // waits end on a frame; a new cycle starts a frame later
    }
    EXPECT_GE(flickers->timeDelay, 0.1f);
    EXPECT_LE(flickers->timeDelay, 0.3f);

    flickers->startFlickring = false;
    // A running cycle has at most two waits of 0.3 s left, 0.6 s together, so 0.7 s lets it
    // finish.
    run(0.7);
    EXPECT_FALSE(flickers->flickers) << "the running cycle ends and none starts";
    const bool settled = lamps[1]->enabled();
    run(1.0);
    EXPECT_EQ(lamps[1]->enabled(), settled);
}

TEST_F(Lights, ASingleFlickeringLightStaysBetweenItsBaseAndTheBaseLessTheFlicker) {
    run(0.05);
    EXPECT_FLOAT_EQ(flicker->baseIntensity, 1.2f);
    // Both start far outside the possible range, so the first sample replaces them.
    float lo = 10.f, hi = -10.f;
    for (int i = 0; i < 200; ++i) {
        w().step(w().fixed_step);
        lo = std::min(lo, lamps[0]->intensity);
        hi = std::max(hi, lamps[0]->intensity);
    }
    EXPECT_GE(lo, 1.2f - 0.5f - 1e-5f);
    EXPECT_LE(hi, 1.2f + 1e-5f);
    // A lamp stuck at 1.2 would pass both limits above; this is what proves movement.
    EXPECT_GT(hi - lo, 0.01f) << "it does waver";
}

// With three lamps the valid indices are 0 to 2, so 3 is the first one past the end and -1 lies
// below the start. Both must be logged by number.
TEST_F(Lights, SingleLampOperationsRefuseIndicesOutsideTheList) {
    // Despite the method's name, the flag is the state the lamp ends up in: false turns it off,
    // and true in Core_Light_Deactive below turns all of them on.
    flickers->Deactive_Lights(false, 1);
    EXPECT_FALSE(lamps[1]->enabled());
    flickers->GiveIntenstity(0.3f, 2);
    EXPECT_FLOAT_EQ(lamps[2]->intensity, 0.3f);
    flickers->Deactive_Lights(false, 3);
    flickers->GiveIntenstity(0.3f, -1);
    EXPECT_TRUE(logged_error("LightFlickers: no light 3"));
    EXPECT_TRUE(logged_error("LightFlickers: no light -1"));
    flickers->Core_Light_Deactive(true);
    for (eng::Light* l : lamps)
        EXPECT_TRUE(l->enabled());
}

// ---- litter

class Litter : public ToolStage {
  protected:
    void build() override {
        eng::GameObject& bin = eng::create_object("BinInHand", body);
        bin.set_active(false);
        player->Bin = &bin;
        clones = &eng::create_object("Clones").add_component<game::TrashClones>();
        for (int i = 0; i < 3; ++i) {
            eng::GameObject& piece = box_ahead("Piece" + std::to_string(i), 2.f + static_cast<float>(i));
            auto& w = piece.add_component<game::Wastes>();
            // Temp is the piece's own index in Clones, which is how a binned piece clears its slot
            // and no other. The two must be filled in the same order.
            w.Temp = i;
            pieces.push_back(&w);
            clones->Clones.push_back(&piece);
        }
    }
    game::TrashClones* clones = nullptr;
    std::vector<game::Wastes*> pieces;
};

// The pieces go in the order 1, 2, 0, so the report has to follow from none being left and not
// from the highest slot being cleared.
TEST_F(Litter, TheBinShowsWhileAPieceIsInViewAndTheLastPieceReportsOnce) {
    run(0.05);
    pieces[1]->OnFocus();
    EXPECT_TRUE(player->Bin->active_self());
    pieces[1]->Interact(); // put in the bin while in view: the bin goes with it
    run(0.05);
    EXPECT_FALSE(player->Bin->active_self());
    EXPECT_EQ(clones->pieces_left(), 2);
    // The slot is emptied in place. Were it erased, piece 2 would move into index 1 and its Temp
    // of 2 would no longer match.
    EXPECT_FALSE(clones->Clones[1]);
    EXPECT_EQ(level->updates, 0);
    pieces[2]->Interact();
    run(0.05);
    EXPECT_EQ(level->updates, 0);
    pieces[0]->Interact();
    run(0.05);
    EXPECT_EQ(clones->pieces_left(), 0);
    EXPECT_EQ(level->updates, 1);
}

TEST_F(Litter, OnlyPiecesPutInTheBinCountAndABadSlotClearsNothing) {
    // Slot 7 lies outside the three slots of the list, so binning this piece must log an error and
    // leave the other two entries alone.
    pieces[2]->Temp = 7;
    run(0.05);
    pieces[2]->Interact();
    run(0.05);
    EXPECT_TRUE(logged_error("slot 7"));
    EXPECT_TRUE(clones->Clones[0] && clones->Clones[1]) << "a piece never clears another's slot";
    // The rest cleared away with the level (a restart), not by the player.
    eng::destroy(&pieces[0]->game_object());
    eng::destroy(&pieces[1]->game_object());
    run(0.05);
    // All three pieces are gone by now, but two of them left without Interact, so an empty floor
    // alone must not count as the job done.
    EXPECT_EQ(level->updates, 0);
}

// ---- wall variants

TEST_F(ToolStage, AFreshStoreShowsWallVariantZero) {
    game::storeTexture* store = nullptr;
    std::vector<eng::GameObject*> walls;
    w().build([&] {
        store = &eng::create_object("Walls").add_component<game::storeTexture>();
        for (int i = 0; i < 3; ++i) {
            walls.push_back(&eng::create_object("Wall" + std::to_string(i)));
            store->mainWall.push_back(walls.back());
        }
    });
    store->CheckValue();
    EXPECT_TRUE(walls[0]->active_self());
    EXPECT_FALSE(walls[1]->active_self());
    EXPECT_FALSE(walls[2]->active_self());
    game::SaveManager::Instance().Set_Texture_Store(); // the painted wall
    // The same store is asked again after the save, so this call must hide wall 0 as well as show
    // wall 1. The first half of the test relies on nothing having been saved before it.
    store->CheckValue();
    EXPECT_FALSE(walls[0]->active_self());
    EXPECT_TRUE(walls[1]->active_self());
}

} // namespace
} // namespace sidejobs_test
