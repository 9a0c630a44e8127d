// The fuel tab's deal buttons say at a glance which deals the cash covers:
// a deal too dear goes slate grey with a light caption and an amber line
// naming its price against the cash; each text stays readable on its button
// (red on green was not). A press on it still raises "Not enough cash".
#include <algorithm>
#include <cmath>

#include "core_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hud/fuel_store.h"

namespace {

using namespace game_test;

// Contrast of two colours as the web's accessibility guidance rates it
// (1 to 21; 4.5 reads comfortably).
float luminance(glm::vec4 c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(glm::vec4 a, glm::vec4 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct CashCase {
    int cash;
    bool affordable[3]; // deals of 100, 180 and 250
};

class DealButtons : public GameplayScene, public testing::WithParamInterface<CashCase> {
  protected:
    eng::GameObject& deal(int i) { return *find("HUD/marketGO/Pages/menu1/Deal" + std::to_string(i)); }
    glm::vec4 face(int i) { return deal(i).get_component<eng::ui::Image>()->color; }
    eng::ui::Text& caption(int i) { return *deal(i).find("Text")->get_component<eng::ui::Text>(); }
    eng::ui::Text& shortfall(int i) { return *deal(i).find("Shortfall")->get_component<eng::ui::Text>(); }
};

TEST_P(DealButtons, ATooDearDealReadsAsSuchAndEveryTextStaysReadable) {
    const CashCase c = GetParam();
    start_level(3); // the market's fuel tab, with the deals of 100, 180 and 250
    eng::Prefs::get().set_int("cash", c.cash);
    hud().OpenMarket();
    run(0.1);
    glm::vec4 green{0.f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("deal " + std::to_string(i));
        EXPECT_GE(contrast(caption(i).color, face(i)), 4.5f);
        EXPECT_EQ(active(shortfall(i).game_object().path()), !c.affordable[i]);
        if (c.affordable[i]) {
            if (green.a == 0.f) green = face(i);
            EXPECT_EQ(face(i), green) << "the deals the cash covers look alike";
            continue;
        }
        EXPECT_GE(contrast(shortfall(i).color, face(i)), 4.5f);
        const int price = game::FuelStore::Instance->deals[static_cast<size_t>(i)].price;
        EXPECT_EQ(shortfall(i).text, "Costs " + std::to_string(price) + ", cash " + std::to_string(c.cash));
        // Grey, not a shade of the green: the red channel is as strong as the green one.
        EXPECT_LT(std::abs(face(i).g - face(i).r), 0.1f);
    }
    // The too-dear press still raises the alert and buys nothing.
    for (int i = 0; i < 3; ++i) {
        if (c.affordable[i]) continue;
        deal(i).get_component<eng::ui::Button>()->on_click.invoke();
        EXPECT_TRUE(hud().notEnoughCash->active_self());
        EXPECT_FALSE(game::FuelStore::Instance->sip);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cash, DealButtons,
                         testing::Values(CashCase{0, {false, false, false}},
                                         CashCase{100, {true, false, false}},
                                         CashCase{180, {true, true, false}},
                                         CashCase{250, {true, true, true}}));

// Cash that rises while the market is open lifts the grey at once.
using DealButtonsLive = GameplayScene;

TEST_F(DealButtonsLive, ADealTurnsGreenWhenTheCashReachesItsPrice) {
    start_level(3);
    eng::Prefs::get().set_int("cash", 179);
    hud().OpenMarket();
    run(0.1);
    eng::GameObject& d1 = *find("HUD/marketGO/Pages/menu1/Deal1");
    eng::GameObject& d0 = *find("HUD/marketGO/Pages/menu1/Deal0");
    EXPECT_NE(d1.get_component<eng::ui::Image>()->color, d0.get_component<eng::ui::Image>()->color);
    eng::Prefs::get().set_int("cash", 180);
    run(0.1);
    EXPECT_EQ(d1.get_component<eng::ui::Image>()->color, d0.get_component<eng::ui::Image>()->color);
    EXPECT_FALSE(d1.find("Shortfall")->active_self());
}

} // namespace
