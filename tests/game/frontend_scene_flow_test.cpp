// Scene flow: the splash and the scene service's plain canvas, and the
// loading screen's bar, which fills at a fixed pace whatever the real load.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/frontend/scene_flow.h"

namespace {

// Checks the loading text alone, then LoadingScript in two stub scenes, then the splash and
// MySceneManager in the real ones. AsynchronousLoad is a routine that another object starts: it
// shows the panel, fills the bar step by step, lets the scene change once the bar is full and then
// resets everything. The tests step game time and look just before and just after each expected
// change, so their run lengths belong together and follow from the pace set in the fixture.
TEST(LoadingText, PercentWithTwoDigitsAtLeast) {
    const struct {
        float fill;
        // The percentage is rounded, not cut: 0.375 is 37.5 and reads 38, while 0.994 is 99.4 and
        // reads 99. Values below ten get a leading zero.
        const char* text;
    } cases[] = {{0.f, "00 %"}, {0.05f, "05 %"}, {0.375f, "38 %"}, {0.994f, "99 %"}, {1.f, "100 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(game::LoadingScript::progress_text(c.fill), c.text) << c.fill;
}

// A loading screen as our scenes build it, with the pace of the example:
// 0.01 of the bar every 0.02 s.
class LoadingScreen : public game_test::Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        // Two nearly empty scenes, so the load itself takes next to no time and the bar alone
        // decides when the scene changes.
        w().register_scene(0, "From", [](eng::Scene& s) { s.create("FromMarker"); });
        w().register_scene(1, "To", [](eng::Scene& s) { s.create("ToMarker"); });
        w().load_scene(0);
        eng::GameObject& root = eng::create_object("LoadingScreen");
        root.add_component<eng::ui::CanvasGroup>().blocks_raycasts = false;
        panel = &eng::create_object("Panel", &root);
        fill = &eng::create_object("Fill", panel).add_component<eng::ui::Image>();
        fill->set_fill_amount(0.f); // the bar starts from what it shows
        text = &eng::create_object("Text", panel).add_component<eng::ui::Text>();
        panel->set_active(false);
        script = &root.add_component<game::LoadingScript>();
        script->loadingFill = fill;
        script->loadingProgress = text;
        script->addition = 0.01f;
        script->wait = 0.02f;
        // The routine runs on this object. Its last steps, which hide the panel and empty the bar,
        // come after the scene change, so its owner must still exist then.
        caller = &eng::create_object("Caller").add_component<game::MainMenu>();
        caller->game_object().dont_destroy_on_load(); // it outlives the loads it starts
    }
    int scene() { return w().active_scene()->build_index(); }

    eng::GameObject* panel = nullptr;
    eng::ui::Image* fill = nullptr;
    eng::ui::Text* text = nullptr;
    game::LoadingScript* script = nullptr;
    game::MainMenu* caller = nullptr;
};

TEST_F(LoadingScreen, BarSetsThePaceAndIsResetAfterTheLoad) {
    caller->start_routine(script->AsynchronousLoad(1));
    EXPECT_TRUE(panel->active_self());
    // Touches are blocked while the screen is up. The fixture starts with this off, so the change
    // comes from the load.
    EXPECT_TRUE(script->get_component<eng::ui::CanvasGroup>()->blocks_raycasts);
    EXPECT_EQ(text->text, "00 %");
    run(0.5);
    EXPECT_EQ(scene(), 0) << "the scene waits for the bar, however fast it loads";
    // Half a second is 30 frames or about 15 steps, so the bar stands near 0.15. The bounds leave
    // room for a few frames more or less.
    EXPECT_GT(fill->fill_amount(), 0.1f);
    EXPECT_LT(fill->fill_amount(), 0.5f);
    const std::string midway = text->text;
    EXPECT_EQ(midway.size(), 4u) << midway;
    // A wait of 0.02 s lasts two frames at 60 frames a second: 100 steps.
    run(2.7);
    EXPECT_EQ(scene(), 0);
    // The 100 steps take 200 frames, about 3.33 s. The check above comes at 3.2 s, the ones below
    // at 3.6 s.
    run(0.4);
    EXPECT_EQ(scene(), 1);
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(fill->fill_amount(), 0.f);
    // The reset text has a single zero, unlike the "00 %" that a load starts with.
    EXPECT_EQ(text->text, "0 %");
    EXPECT_FALSE(script->get_component<eng::ui::CanvasGroup>()->blocks_raycasts);
}

TEST_F(LoadingScreen, TextCountsUpInStepsOfOne) {
    caller->start_routine(script->AsynchronousLoad(1));
    std::vector<int> seen;
    // Each percentage stays for two frames, so a look at every frame misses none. The cap of 400
    // frames is twice what the load needs.
    for (int frame = 0; frame < 400 && scene() == 0; ++frame) {
        // std::stoi stops at the space, so "05 %" gives 5.
        const int percent = std::stoi(text->text);
        if (seen.empty() || seen.back() != percent) seen.push_back(percent);
        w().run_frames(1);
    }
    ASSERT_GE(seen.size(), 100u);
    EXPECT_EQ(seen.front(), 0);
    for (size_t i = 1; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], seen[i - 1] + 1) << "at step " << i;
    // The scene may change before a frame shows 100, so ending on 99 is accepted too.
    EXPECT_GE(seen.back(), 99);
}

TEST_F(LoadingScreen, NativeAdsShowOnlyWhenAsked) {
    eng::GameObject& ads = eng::create_object("NativeAds", panel);
    script->NativeAds = &ads;
    for (bool show : {false, true}) {
        // Hidden before each round, so that in the second one only showNativeAds can have brought
        // it up. The 4 s below outlast the load of about 3.33 s.
        ads.set_active(false);
        script->showNativeAds = show;
        caller->start_routine(script->AsynchronousLoad(0));
        EXPECT_EQ(ads.active_self(), show);
        run(4.0);
        EXPECT_FALSE(ads.active_self());
    }
}

// The real splash and the scene service.
class Splash : public game_test::Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        content::register_scenes(w());
        w().load_scene(0);
    }
    // False while there is no service or no canvas yet, so a test can ask at any moment without
    // creating either.
    bool canvas() {
        auto* s = game::MySceneManager::instance.get();
        return s && s->loadingCanvas && s->loadingCanvas->active_self();
    }
    int scene() { return w().active_scene()->build_index(); }
};

TEST_F(Splash, ShowsTwoSecondsThenThePlainCanvasForTwoMore) {
    // Looks at 1.95 s and 2.05 s around the canvas appearing, then at 3.9 s and 4.2 s around the
    // menu replacing the splash.
    run(1.95);
    EXPECT_EQ(scene(), 0);
    EXPECT_FALSE(canvas());
    run(0.1);
    EXPECT_TRUE(canvas());
    run(1.85);
    EXPECT_EQ(scene(), 0);
    run(0.3);
    EXPECT_EQ(scene(), 1);
    EXPECT_FALSE(canvas());
}

TEST_F(Splash, FakeLoadShowsTheCanvasAndLoadsNothing) {
    w().load_scene(1); // away from the splash, which loads on its own
    game::MySceneManager* s = game::MySceneManager::Instance();
    ASSERT_TRUE(s);
    s->FakeLoad();
    run(1.9);
    // The canvas stays for 2 s: still there at 1.9 s, gone at 2.1 s, with the scene unchanged.
    EXPECT_TRUE(canvas());
    run(0.2);
    EXPECT_FALSE(canvas());
    EXPECT_EQ(scene(), 1);
}

} // namespace
