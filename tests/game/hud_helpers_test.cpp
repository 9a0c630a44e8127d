// Small HUD behaviours: self-hiding messages, the popup bounce, show/hide
// events, the black fade, and hiding the on-screen markers.
#include "core_test_support.h"
#include "engine/graphics/markers.h"
#include "engine/ui/image.h"
#include "game/hud/hud_helpers.h"

namespace {
using namespace game_test;

class HudHelpers : public Fresh {
  protected:
    // An inactive object with component T, so fields can be set before it shows.
    template <class T> T& make(const char* name) {
        eng::GameObject& o = eng::create_object(name);
        o.set_active(false);
        return o.add_component<T>();
    }
};

TEST_F(HudHelpers, DisableHelperHidesTwoSecondsAfterEachActivation) {
    auto& h = make<game::disableHelper>("message");
    h.disableTime = 2.f;
    eng::GameObject& o = h.game_object();
    o.set_active(true);
    run(1.0);
    o.set_active(false);
    o.set_active(true); // shown again 1 s later
    run(0.95);
    EXPECT_TRUE(o.active_self());
    run(0.1);
    EXPECT_FALSE(o.active_self()); // 2 s after the first activation
    o.set_active(true);            // a third showing; the second's call is still due at 3 s
    run(0.9);
    EXPECT_TRUE(o.active_self());
    run(0.1);
    EXPECT_FALSE(o.active_self()); // each activation scheduled one call of its own
}

TEST_F(HudHelpers, PopUpBouncesFromHalfSizeAndRestartsWhenShownAgain) {
    auto& p = make<game::PopUp>("popup");
    eng::GameObject& o = p.game_object();
    o.set_active(true);
    EXPECT_FLOAT_EQ(o.transform.local_scale.x, 0.5f);
    run(0.25);
    EXPECT_NE(o.transform.local_scale.x, 0.5f);
    o.set_active(false);
    o.set_active(true);
    EXPECT_FLOAT_EQ(o.transform.local_scale.x, 0.5f);
    run(0.55);
    EXPECT_EQ(o.transform.local_scale, glm::vec3(1.f));
}

TEST_F(HudHelpers, EnableDisableHelperRelaysShowingAndHiding) {
    auto& h = make<game::EnableDisableHelper>("relay");
    int shown = 0, hidden = 0;
    h.onEnable.add_authored([&] { ++shown; });
    h.onDisable.add_authored([&] { ++hidden; });
    h.game_object().set_active(true);
    h.game_object().set_active(false);
    h.game_object().set_active(true);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 1);
    eng::destroy(&h.game_object()); // its last hiding is heard while the counters live
    EXPECT_EQ(hidden, 2);
}

TEST_F(HudHelpers, FadeEndsNearlyTransparentOrNearlyOpaqueBlack) {
    for (bool out : {true, false}) {
        SCOPED_TRACE(out ? "fade out" : "fade in");
        auto& f = make<game::fadeInout>("fade");
        f.img = &f.game_object().add_component<eng::ui::Image>();
        f.value = out;
        f.game_object().set_active(true);
        EXPECT_FLOAT_EQ(f.img->color.a, out ? 1.f : 0.f);
        run(0.5);
        EXPECT_NEAR(f.img->color.a, 0.5f, 0.05f);
        run(0.6);
        EXPECT_NEAR(f.img->color.a, out ? 0.f : 1.f, 0.02f);
        EXPECT_EQ(glm::vec3(f.img->color), glm::vec3(0.f));
        eng::destroy(&f.game_object());
    }
}

TEST_F(HudHelpers, MarkerHiderHidesTheShownMarkersAndRestoresExactlyThose) {
    eng::GameObject& a = eng::create_object("markerA");
    a.add_component<eng::ScreenMarker>();
    eng::GameObject& b = eng::create_object("markerB");
    b.add_component<eng::ScreenMarker>();
    b.set_active(false); // hidden before: stays hidden
    auto& h = make<game::hudDeactive>("fullscreen");
    h.timewait = 0.5f;
    h.game_object().set_active(true);
    run(0.4);
    EXPECT_TRUE(a.active_self());
    run(0.2);
    EXPECT_FALSE(a.active_self());
    h.game_object().set_active(false);
    EXPECT_TRUE(a.active_self());
    EXPECT_FALSE(b.active_self());
    ASSERT_EQ(h.element.size(), 1u);
    EXPECT_FALSE(h.element[0]); // emptied, length kept

    h.game_object().set_active(true); // hidden again before the wait: nothing to restore
    run(0.2);
    h.game_object().set_active(false);
    EXPECT_TRUE(a.active_self());
}

} // namespace
