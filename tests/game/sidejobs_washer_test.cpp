// The car washer, the dirty car and its mask: the 1.2-second delay of the
// spray, one spot per fifth frame, 3 % a spot, and the one report at 100 %,
// where the rest of the dirt goes too.
#include <memory>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/equipment/dirty_car.h"
#include "game/equipment/fps_washer.h"
#include "sidejobs_fixture.h"

namespace sidejobs_test {
namespace {

// Puts a washer on the player's body and a car with ten dirt spots ahead of it, then holds X and
// steps frames. After the delay the spray switches spots off one by one; each removed spot moves
// the slider on by one, and percentage, text and the final report follow from that. The stage
// holds the washer, slider, car and spots, and the tests preset the slider to get near 100 %
// without spraying 34 spots. One test leaves the washer out and cleans two cars' masks directly.
class Washer : public ToolStage {
  protected:
    void build() override {
        washer = &body->add_component<game::FPSWasher>();
        eng::GameObject& hud = eng::create_object("Hud");
        slider = &eng::create_object("Slider", &hud).add_component<eng::ui::Slider>();
        // The maximum lies above 34, so the slider itself does not stop the count: 34 * 3 = 102 is
        // held at 100 by the percentage.
        slider->max_value = 40.f;
        washer->sliders = slider;
        washer->washed = &eng::create_object("Washed", &hud).add_component<eng::ui::Text>();
        jet = &eng::create_object("Jet", body);
        jet->set_active(false);
        washer->fpsWaterWash = jet;
        bottle = &eng::create_object("BottleInHand", body);
        player->paintBotel = bottle;

        car = &eng::create_object("Car");
        renderer = &car->add_component<eng::MeshRenderer>();
        dirty = &car->add_component<game::DirtyCar>();
        dirty->m_MeshRenderer = renderer;
        dirty->dirtMaskTextureBase =
            std::make_shared<const eng::Texture>(8, 8, glm::u8vec4{100, 70, 40, 255});
        // Spots one behind the other: each removed spot uncovers the next.
        for (int i = 0; i < 10; ++i) {
            eng::GameObject& s =
                box_ahead("Spot" + std::to_string(i), 3.f + 0.2f * static_cast<float>(i), car);
            s.tag = "RemoveDirt";
            // The mask is 8 texels wide, so spots 8 and 9 wrap round to cells 0 and 1.
            s.add_component<game::DirtSpot>().cell = {i % 8, 0};
            spots.push_back(&s);
        }
    }
    // A removed spot is switched off, not destroyed, so the stored pointers stay usable for
    // counting.
    int spots_left() const {
        int n = 0;
        for (auto* s : spots)
            n += s->active_self() ? 1 : 0;
        return n;
    }

    game::FPSWasher* washer = nullptr;
    eng::ui::Slider* slider = nullptr;
    eng::GameObject* jet = nullptr;
    eng::GameObject* bottle = nullptr;
    eng::GameObject* car = nullptr;
    eng::MeshRenderer* renderer = nullptr;
    game::DirtyCar* dirty = nullptr;
    std::vector<eng::GameObject*> spots;
};

TEST_F(Washer, TheSprayStartsOnly1Point2SecondsAfterThePressAndStopsAtTheRelease) {
    hold("X", true);
    run(1.1);
    EXPECT_TRUE(jet->active_self()) << "the jet shows at once";
    EXPECT_FALSE(washer->spray);
    hold("X", false);
    run(0.5);
    EXPECT_FALSE(jet->active_self());
    EXPECT_EQ(spots_left(), 10) << "a press let go before 1.2 s sprays nothing";

    // A new press right after does not inherit the first press's delay.
    hold("X", true);
    // By now 1.6 s have passed since the first press, so an inherited delay would be over and
    // spots would go during this second.
    run(1.0);
    EXPECT_EQ(spots_left(), 10);
    run(0.35);
    EXPECT_TRUE(washer->spray);
    EXPECT_LT(spots_left(), 10);
    EXPECT_EQ(washer->currentCar.get(), dirty);
    EXPECT_TRUE(logged("Car Washing"));

    hold("X", false);
    // Lets the release take effect before the count that must then stay put.
    run(0.1);
    const int left = spots_left();
    run(1.0);
    EXPECT_EQ(spots_left(), left);
    EXPECT_FALSE(washer->check);
}

TEST_F(Washer, OneSpotEveryFifthFrameAndThreePercentASpot) {
    hold("X", true);
    run(1.25);
    const int before = 10 - spots_left();
    // 25 frames at one spot per fifth frame give 5 spots, wherever in the five-frame cycle the
    // count starts.
    w().run_frames(25);
    EXPECT_EQ(10 - spots_left() - before, 5);
    EXPECT_EQ(washer->percentage(), 3 * (10 - spots_left()));
    EXPECT_EQ(washer->washed->text, std::to_string(washer->percentage()) + " %");
}

TEST_F(Washer, The34thSpotReportsTheCarCleanOnceAndWashesTheRestOff) {
    dirty->MakeDirty();
    // Stands in for 32 spots washed earlier, as the stage has only ten: the next spot makes 33 * 3
    // = 99, the one after it reaches the cap.
    slider->set_value(32.f); // 96 %
    hold("X", true);
    run(1.2);
    while (washer->percentage() < 99) {
        ASSERT_EQ(spots_left(), 10);
        w().step(w().fixed_step);
    }
    EXPECT_EQ(washer->washed->text, "99 %");
    EXPECT_EQ(spots_left(), 9) << "99 % still leaves the car dirty";
    EXPECT_GT(dirty->dirty_share(), 0.f);
    EXPECT_FALSE(washer->active);
    while (!washer->active) {
        // Checked on each pass, so the report cannot come later than the spot that brings it.
        ASSERT_EQ(spots_left(), 9);
        w().step(w().fixed_step);
    }
    // The bar never passes 100 %, and a car at 100 % shows no dirt.
    EXPECT_EQ(washer->washed->text, "100 %");
    EXPECT_EQ(washer->percentage(), 100);
    // Nine spots were left and one was sprayed, so the other eight go by the final clean-up.
    EXPECT_EQ(spots_left(), 0);
    EXPECT_EQ(dirty->dirty_share(), 0.f);
    EXPECT_EQ(level->anims, 1);
    EXPECT_FALSE(bottle->active_self()) << "the bottle leaves the hand";
    // X is still held here: further frames must neither raise the percentage nor report a second
    // time.
    run(0.5);
    EXPECT_EQ(washer->percentage(), 100);
    EXPECT_EQ(level->anims, 1);
    EXPECT_EQ(level->updates, 0);
}

TEST_F(Washer, InTheStoryModeACleanCarIsNotReportedYetLooksClean) {
    gm->modesUpdates = game::modesUpdate::StoryMode;
    // 33 spots make 99 %, so the first spot sprayed reaches 100 %.
    slider->set_value(33.f);
    hold("X", true);
    run(2.0);
    EXPECT_EQ(washer->percentage(), 100);
    EXPECT_EQ(spots_left(), 0);
    EXPECT_FALSE(washer->active);
    EXPECT_EQ(level->anims, 0);
}

TEST_F(Washer, EveryDirtyCarCleansItsOwnCopyOfTheMask) {
    game::DirtyCar* other = nullptr;
    w().build([&] {
        eng::GameObject& car2 = eng::create_object("Car2");
        other = &car2.add_component<game::DirtyCar>();
        other->m_MeshRenderer = &car2.add_component<eng::MeshRenderer>();
        other->dirtMaskTextureBase = dirty->dirtMaskTextureBase;
        // Both bodies share one material, as cars of one template do.
        auto shared = std::make_shared<eng::Material>();
        // With one shared material the second mask would replace the first, so the two texture
        // checks below pass only if each renderer ends up with a material of its own.
        renderer->material = shared;
        other->m_MeshRenderer->material = shared;
    });
    run(0.05);
    ASSERT_TRUE(dirty->isDirty && other->isDirty);
    EXPECT_NE(dirty->dirtMaskTexture, other->dirtMaskTexture);
    EXPECT_EQ(renderer->material->texture("_DirtMask"), dirty->dirtMaskTexture);
    EXPECT_EQ(other->m_MeshRenderer->material->texture("_DirtMask"), other->dirtMaskTexture);

    // Spot 0 has cell {0, 0}, hence the pixel read below; alpha 0 is clean and 255 is dirty.
    dirty->Clean(*spots[0]);
    EXPECT_EQ(dirty->dirtMaskTexture->get_pixel(0, 0).a, 0);
    EXPECT_EQ(other->dirtMaskTexture->get_pixel(0, 0).a, 255);
    EXPECT_EQ(dirty->dirtMaskTextureBase->get_pixel(0, 0).a, 255) << "the authored mask stays dirty";
    EXPECT_LT(dirty->dirty_share(), 1.f);
    EXPECT_EQ(other->dirty_share(), 1.f);
}

} // namespace
} // namespace sidejobs_test
