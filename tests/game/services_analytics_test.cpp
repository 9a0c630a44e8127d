// Analytics and review: event names, the JSON-lines file and its rotation,
// the player's off switch, the level that is reported, and the review entry
// points that open no prompt.
#include <fstream>
#include <nlohmann/json.hpp>

#include "core_test_support.h"
#include "game/services/ga_script.h"
#include "game/services/in_app_review.h"
#include "platform/analytics.h"
#include "platform/device.h"

namespace {
using namespace game_test;
using game::GA_EventType;
using game::GAScript;

// The arguments are mode, level and status in that order, and numbers are not padded: level 3
// gives level_3, not level_03.
TEST(AnalyticsEventName, ModeLevelAndStatus) {
    EXPECT_EQ(GAScript::Form(0, 12, "failed"), "mode_0:level_12:failed");
    EXPECT_EQ(GAScript::Form(0, 3, "cleared"), "mode_0:level_3:cleared");
}

class Analytics : public Fresh {
  protected:
    // The frame lets the component start before a test logs through it. Settings and preferences
    // that a test depends on must be set before this call.
    GAScript& ga() {
        auto& g = eng::create_object("GA").add_component<GAScript>();
        w().run_frames(1);
        return g;
    }
    // A missing file gives an empty list. A line that is not valid JSON makes the parser throw,
    // which fails the test.
    std::vector<nlohmann::json> lines(const std::string& name = "analytics.jsonl") {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / name);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The settings outlive a test, so the defaults are put back. Otherwise the small size limit of
    // the rotation test would carry over into later ones.
    void TearDown() override {
        platform::settings().analytics = {};
        Fresh::TearDown();
    }
};

TEST_F(Analytics, EventsAreAppendedAsTimeStampedJsonLinesAndAnUnknownTypeSendsNothing) {
    GAScript& g = ga();
    EXPECT_TRUE(platform::analytics::initialized());
    g.LogLevelCompleted(0, 3);
    g.GA_Event_Call(GA_EventType::Start, "Level 1");
    // The quotes and the line break must be escaped in the file. A raw line break would split the
    // record, and the line reader would hand the parser half an object.
    g.GA_Event_Call(GA_EventType::Fail, "Level \"4\"\n");
    // The value 3 is outside the known types, so four calls leave three lines.
    g.GA_Event_Call(static_cast<GA_EventType>(3), "Level 9");
    auto l = lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0]["type"], "design");
    EXPECT_EQ(l[0]["event"], "mode_0:level_3:cleared");
    EXPECT_EQ(l[1]["status"], "start");
    EXPECT_EQ(l[2]["event"], "Level \"4\"\n"); // one line whatever the text holds
    // The length is fixed: 10 characters of date, the T, 12 of time with milliseconds and the Z
    // make 24.
    std::string t = l[0]["time"];
    EXPECT_EQ(t.size(), 24u) << t; // 2026-12-24T16:40:00.123Z
    EXPECT_EQ(t.back(), 'Z');
}

TEST_F(Analytics, TheFileIsRotatedAtItsSizeLimit) {
    platform::settings().analytics.max_bytes = 1024;
    GAScript& g = ga();
    for (int i = 0; i < 40; ++i)
        g.LogLevelStarted(0, i);
    auto now = lines(), old = lines("analytics.jsonl.1");
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), 1024u);
    EXPECT_FALSE(old.empty());
    EXPECT_EQ(now.back()["event"], "mode_0:level_39:started");
    // The prefix "mode_0:level_" is 13 characters long, so the rest starts with the level number
    // and stoi stops at the colon. The first level in the new file must follow the last one in the
    // old file directly.
    EXPECT_EQ(std::stoi(now.front()["event"].get<std::string>().substr(13)),
              std::stoi(old.back()["event"].get<std::string>().substr(13)) + 1)
        << "no event lost at the rotation";
}

TEST_F(Analytics, ThePlayersOffSwitchSendsNothing) {
    // Written before the wrapper starts, so the switch is already off when it comes up.
    prefs().set_int(GAScript::AnalyticsEnabledKey, 0);
    GAScript& g = ga();
    g.LogLevelStarted(0, 2);
    g.GA_Event_Call(GA_EventType::Start, "Level 1");
    EXPECT_TRUE(platform::analytics::sent().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
}

// Scenes 0 and 1 each create a wrapper and scene 2 has none, so the two found at the end have both
// survived a scene change. The static instance still points to the first.
TEST_F(Analytics, ASecondWrapperLeavesTheFirstButAlsoSurvivesSceneChanges) {
    auto scene = [](eng::Scene& s) { s.create("GAScript").add_component<GAScript>(); };
    w().register_scene(0, "a", scene);
    w().register_scene(1, "b", scene);
    w().register_scene(2, "c", [](eng::Scene&) {});
    w().load_scene(0);
    GAScript* first = GAScript::instance.get();
    w().load_scene(1);
    w().load_scene(2);
    EXPECT_EQ(GAScript::instance.get(), first);
    EXPECT_EQ(w().find_objects_of_type<GAScript>().size(), 2u);
}

class AnalyticsInPlay : public GameplayScene {};

TEST_F(AnalyticsInPlay, AStoredLevelOutsideTheLevelsIsReportedAsTheLevelPlayed) {
    // 999 lies outside the levels. Taken as it stands and counted from one, it would be reported
    // as level_1000, the text the loop below rules out.
    prefs().set_int(game::DataManager::kLevelKey, 999);
    content::register_scenes(w());
    w().load_scene(3); // the gameplay scene, as the level selection loads it
    run(0.2);
    const auto& sent = platform::analytics::sent();
    // The HUD reports the level played: level 12.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "design mode_0:level_12:started"), sent.end());
    for (const auto& e : sent)
        EXPECT_EQ(e.find("level_1000"), std::string::npos) << e;
}

TEST_F(Analytics, ReviewEntryPointsOpenNoPrompt) {
    auto& review = eng::create_object("Review").add_component<game::InAppReviewManager>();
    review.start_routine(review.RequestReview());
    EXPECT_TRUE(logged_error("Showing Review"));
    auto& ios = eng::create_object("IOS").add_component<game::DummyInAppReviewIOS>();
    // Level 5 is in the list, so the call is made on a listed level, with its stored answer first
    // 0 and then 1.
    ios.IOSReview = {2, 5, 9};
    for (int asked : {0, 1}) {
        prefs().set_int("LevelNumber", 5);
        prefs().set_int("LevelReviewIOS5", asked);
        // Counted after both keys are written, so a key added by the call itself would show as a
        // difference.
        size_t keys = prefs().entries().size();
        ios.ShowInAppReview();
        EXPECT_EQ(prefs().entries().size(), keys);
        EXPECT_EQ(prefs().get_int("LevelReviewIOS5"), asked);
    }
}

} // namespace
