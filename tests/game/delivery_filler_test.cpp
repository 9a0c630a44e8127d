// The counted fill of the storage: what the panel shows, when it ends, the
// mission-flagged report, and the single raise of the stock.
#include <vector>

#include "delivery_fixture.h"
#include "game/equipment/filler.h"
#include "game/gameplay/mission_define.h"

namespace {

using delivery_test::DeliveryWorld;

class FillerTest : public DeliveryWorld {
  protected:
    // A filler on the level object, optionally with a mission list whose
    // entry `flagged_index` is set.
    void build_filler(int flagged_index = -1) {
        // Passing a setup replaces the fixture's default level, so the recorder has to be added
        // and stored by hand here.
        build([&](eng::GameObject& obj) {
            recorder = &obj.add_component<delivery_test::RecordingLevel>();
            filler = &obj.add_component<game::Filler>();
            filler->waitTime = 0.1f;
            auto& label = eng::create_object("fillerText", &obj);
            // Hidden at first, so a test can tell that Fill shows the label and that the end of
            // the count hides it again.
            label.set_active(false);
            filler->fillerText = &label.add_component<eng::ui::Text>();
            if (flagged_index >= 0) {
                auto& mission = obj.add_component<game::mission_Define>();
                mission.mission_Definer = &mission;
                // Twelve entries, so flagged_index must be 0 to 11; the default of -1 leaves the
                // mission list out altogether.
                mission.missionchecker = std::vector<bool>(12, false);
                mission.missionchecker[static_cast<size_t>(flagged_index)] = true;
            }
        });
        // Set after the build, so the filler has neither store nor station during the two start-up
        // frames.
        filler->fuelStore = store;
        filler->gasStation = station;
    }

    // Runs the count to its end, collecting every text the panel showed and
    // counting the frames where the HUD's fuel gauge said something else.
    std::vector<std::string> run_count() {
        std::vector<std::string> shown{filler->fillerText->text};
        for (int i = 0; i < 60 * 60 && filler->counting(); ++i) {
            frames(1);
            if (shown.back() != filler->fillerText->text) shown.push_back(filler->fillerText->text);
            if (filler->counting() && shown.size() > 1 &&
                ui->fuelAmountText->text != filler->fillerText->text + " L")
                ++gauge_disagreed;
        }
        return shown;
    }
    int gauge_disagreed = 0;

    game::Filler* filler = nullptr;
};

TEST_F(FillerTest, CountsFrom150To200ThenFillsOnce) {
    build_filler();
    set_stock(150.f);
    store->deals = {{100, 50.f}};
    store->deal = 0;
    station->c_amouunt = 50.f; // what Dispatch stored

    filler->Fill();
    EXPECT_TRUE(filler->fillerText->game_object().active_self());
    EXPECT_EQ(filler->totalFill, 200.f);
    std::vector<std::string> shown = run_count();

    ASSERT_EQ(shown.size(), 51u);
    EXPECT_EQ(shown.front(), "150");
    EXPECT_EQ(shown[1], "151");
    EXPECT_EQ(shown.back(), "200");
    EXPECT_EQ(gauge_disagreed, 0) << "the gauge follows the panel's count";
    EXPECT_EQ(ui->fuelAmountText->text, "200 L");
    EXPECT_FALSE(filler->fillerText->game_object().active_self());
    EXPECT_EQ(stock(), 200.f);       // raised once, by Filled
    EXPECT_EQ(recorder->updates, 0); // no mission list: no report
}

TEST_F(FillerTest, FractionalStockEndsAtTheFirstValueNotBelowTheTotal) {
    build_filler();
    set_stock(120.5f);
    store->deals = {{100, 30.f}};
    station->c_amouunt = 30.f;

    filler->Fill();
    std::vector<std::string> shown = run_count();

    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "120.5");
    EXPECT_EQ(shown[1], "121.5");
    EXPECT_EQ(shown.back(), "150.5");
    EXPECT_EQ(gauge_disagreed, 0);
    EXPECT_EQ(ui->fuelAmountText->text, "150.5 L");
    EXPECT_EQ(filler->value, 150.5f);
    EXPECT_EQ(stock(), 150.5f);
}

TEST_F(FillerTest, ASecondFillWhileCountingDoesNotDeliverTwice) {
    build_filler();
    set_stock(100.f);
    store->deals = {{100, 10.f}};
    station->c_amouunt = 10.f;
    filler->Fill();
    // With a wait of 0.1 s this lands about three litres into the count of ten, so the second Fill
    // meets a running count. A double delivery would leave 120, not 110.
    seconds(0.35);
    filler->Fill();
    run_count();
    EXPECT_EQ(stock(), 110.f);
    EXPECT_EQ(filler->value, 110.f);
}

TEST_F(FillerTest, OneLitreEveryWaitTime) {
    build_filler();
    set_stock(100.f);
    store->deals = {{100, 10.f}};
    filler->waitTime = 0.5f;
    filler->Fill();
    // Four waits of 0.5 s fit into 2.05 s, giving 100 + 4 = 104. The extra 0.05 s keeps the check
    // clear of the moment of the fourth step.
    seconds(2.05);
    EXPECT_EQ(filler->value, 104.f);
}

// The entry read is the one at the level number itself (3 here).
struct MissionCase {
    // Index set in missionchecker, to be compared with the fixture's level number, 3.
    int flagged;
    int expected_updates;
};

class FillerMission : public FillerTest, public testing::WithParamInterface<MissionCase> {};

TEST_P(FillerMission, ReportsToTheLevelOnlyWhenItsEntryForTheLevelIsSet) {
    const MissionCase c = GetParam();
    build_filler(c.flagged);
    set_stock(195.f);
    store->deals = {{100, 2.f}};
    // Taken just before Fill, so log lines from the scene's start-up cannot satisfy the checks
    // below.
    const uint64_t seq = eng::log::last_seq();
    filler->Fill();
    run_count();
    EXPECT_EQ(recorder->updates, c.expected_updates);
    EXPECT_TRUE(logged_since(seq, c.expected_updates ? "3------------True" : "3------------False"));
    EXPECT_TRUE(logged_since(seq, "Filled Tank"));
}

// Entry 2 is the neighbour of the level's own entry; a lookup at level number minus one would
// report in that case and fail it.
INSTANTIATE_TEST_SUITE_P(Flags, FillerMission, testing::Values(MissionCase{3, 1}, MissionCase{2, 0}));

} // namespace
