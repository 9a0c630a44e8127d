/*
 * Checks the values that images, sliders, input fields and scroll views hold, and the draw list
 * made from the widget tree. Values are set by code, by simulated taps and drags or by typed text,
 * then read back along with the change events they caused. Bad input, such as NaN, invalid UTF-8
 * or positions out of range, must leave a usable value. Draw items are a snapshot, so they are
 * collected again after a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/ui.h"
#include "engine/world.h"
#include "ui_test_util.h"

using namespace eng;
using namespace eng::ui;

namespace {
// NaN compares false with every number, so plain "below" and "above" tests against the limits
// would let it through.
constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();
}

// The limits are 0 and 1, and NaN becomes an empty gauge. A slider differs: it ignores NaN and
// keeps its value.
TEST(UiImage, FillAmountIsClampedOnEverySet) {
    World w;
    auto& img = create_object("gauge").add_component<Image>();
    struct {
        float set, want;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0.f}, {1.5f, 1.f}, {nan_f, 0.f}, {1.f, 1.f}, {0.f, 0.f}};
    for (auto& tc : cases) {
        img.set_fill_amount(tc.set);
        EXPECT_EQ(img.fill_amount(), tc.want) << tc.set;
    }
}

TEST(UiSlider, ValueIsClampedAndChangesNotifyOnce) {
    World w;
    auto& s = create_object("music").add_component<Slider>();
    std::vector<float> seen;
    s.on_value_changed.add_listener([&](float v) { seen.push_back(v); });
    s.set_value(0.14f);
    s.set_value(0.14f); // no change, no event
    s.set_value(2.f);
    s.set_value(5.f);   // still 1 after clamping: no event
    s.set_value(nan_f); // a damaged stored level is ignored
    s.set_value(-1.f);
    // Events carry the clamped value: 2 arrives as 1 and -1 as 0. Setting 5 ends at 1 again, so it
    // is no change.
    EXPECT_EQ(seen, (std::vector<float>{0.14f, 1.f, 0.f}));
    s.set_value_without_notify(0.5f);
    EXPECT_EQ(s.value(), 0.5f);
    EXPECT_EQ(seen.size(), 3u);

    s.min_value = 0;
    s.max_value = 10;
    s.whole_numbers = true;
    s.set_value(3.4f);
    EXPECT_EQ(s.value(), 3.f);
    // No set_value follows: the stored 3 is limited when read. The normalized value uses the new
    // range too, (2 - 0) / (2 - 0) = 1.
    s.max_value = 2; // narrowing the limits narrows the value read
    EXPECT_EQ(s.value(), 2.f);
    EXPECT_EQ(s.normalized_value(), 1.f);
}

TEST(UiSlider, DraggingSetsTheValueByPositionAndMovesItsParts) {
    ui_test::ScreenGuard screen;
    World w;
    auto& c = ui_test::canvas();
    auto& obj = ui_test::box("slider", c, 100, 100, 400, 40);
    auto& s = obj.add_component<Slider>();
    auto& fill = create_ui_object("fill", &obj);
    s.fill_rect = fill.get_component<RectTransform>();
    // The slider spans x 100 to 500, so 200 is 100 / 400 = 0.25. The drag continues past the end,
    // where the value stops at 1.
    pointer_down({200, 120});
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    pointer_move({700, 120}); // past the end
    EXPECT_FLOAT_EQ(s.value(), 1.f);
    pointer_move({300, 120});
    pointer_up({300, 120});
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    // The fill is stretched by its right anchor, which follows the normalized value.
    EXPECT_FLOAT_EQ(s.fill_rect->anchor_max.x, 0.5f);
    // The last few pixels at each end are that end (0 %, 100 %), not a sliver inside it.
    const struct { float x, value; } ends[] = {{100, 0.f}, {104, 0.f}, {496, 1.f}, {500, 1.f}, {120, 0.05f}};
    // By position alone 104 would give 4 / 400 = 0.01, but it snaps to 0, and 496 snaps to 1.
    // Further in, 120 is the plain 20 / 400 = 0.05.
    for (const auto& e : ends) {
        SCOPED_TRACE(e.x);
        ui_test::tap({e.x, 120});
        EXPECT_FLOAT_EQ(s.value(), e.value);
    }
    s.set_value_without_notify(0.5f);
    s.interactable = false;
    // On an interactable slider this tap would give 350 / 400 = 0.875.
    ui_test::tap({450, 120});
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
}

// The limit and the caret count characters, not bytes. Typed text goes to the focused field, and
// an edit ends, reporting the text once, on Enter or on a tap elsewhere.
TEST(UiInputField, EditsWithinTheLimitAndEndsTheEdit) {
    ui_test::ScreenGuard screen;
    World w;
    auto& c = ui_test::canvas();
    auto& f = ui_test::box("name", c, 100, 100, 400, 60).add_component<InputField>();
    f.character_limit = 6;
    std::vector<std::string> changes, ends;
    f.on_value_changed.add_listener([&](const std::string& t) { changes.push_back(t); });
    f.on_end_edit.add_listener([&](const std::string& t) { ends.push_back(t); });

    ui_test::tap({200, 130});
    ASSERT_TRUE(f.is_focused());
    EXPECT_EQ(focused_input(), &f);
    text_input("Jos\xC3\xA9"); // "José": 4 characters, 5 bytes
    EXPECT_EQ(f.caret_position(), 4);
    text_input("\nSmith"); // the line break is dropped; only 2 more characters fit
    EXPECT_EQ(f.text(), "Jos\xC3\xA9Sm");
    // The caret goes from 6 back to 4, just behind the é, so the backspace deletes that and leaves
    // the caret at 3.
    key_input(Key::Left);
    key_input(Key::Left);
    key_input(Key::Backspace); // removes the two-byte é whole
    EXPECT_EQ(f.text(), "JosSm");
    EXPECT_EQ(f.caret_position(), 3);
    text_input("\xFF\xFE"); // invalid UTF-8 is dropped, nothing changes
    EXPECT_EQ(f.text(), "JosSm");
    key_input(Key::Enter);
    EXPECT_FALSE(f.is_focused());
    EXPECT_EQ(ends, (std::vector<std::string>{"JosSm"}));
    // Two insertions and one deletion; the invalid bytes changed nothing and so raised no event.
    EXPECT_EQ(changes.size(), 3u);

    text_input("x"); // no focus: ignored
    EXPECT_EQ(f.text(), "JosSm");
    ui_test::tap({200, 130});
    ui_test::tap({1500, 900}); // tapping elsewhere ends the edit
    EXPECT_EQ(ends.size(), 2u);

    // Text set by code obeys the same limit of 6, the space included, and the caret moves to its
    // end.
    f.set_text("A much longer name");
    EXPECT_EQ(f.text(), "A much");
    EXPECT_EQ(f.caret_position(), 6);
}

// Vertically 1 is the top and 0 the bottom. The content overhangs the view by 1400 - 400 = 1000
// px, so 0.5 puts its top edge at -500. It is no wider than the view, and x stays 0.
TEST(UiScrollView, NormalizedPositionIsClampedAndPlacesTheContent) {
    ui_test::ScreenGuard screen;
    World w;
    auto& c = ui_test::canvas();
    auto& view = ui_test::box("levels", c, 0, 0, 400, 400);
    auto& sv = view.add_component<ScrollView>();
    auto& content = create_ui_object("content", &view);
    content.get_component<RectTransform>()->size_delta = {400, 1400};
    sv.set_content(content.get_component<RectTransform>());
    EXPECT_EQ(sv.normalized_position(), glm::vec2(0, 1));
    EXPECT_EQ(content.get_component<RectTransform>()->screen_rect().y, 0.f) << "starts at the top";

    std::vector<glm::vec2> seen;
    sv.on_value_changed.add_listener([&](glm::vec2 p) { seen.push_back(p); });
    sv.set_normalized_position({-3, 0.5f});
    EXPECT_EQ(sv.normalized_position(), glm::vec2(0, 0.5f));
    EXPECT_EQ(content.get_component<RectTransform>()->screen_rect().y, -500.f);
    sv.set_normalized_position({0, -2});
    EXPECT_EQ(content.get_component<RectTransform>()->screen_rect().y, -1000.f) << "bottom in view";
    sv.set_normalized_position({0, -1}); // already at the bottom: no event
    EXPECT_EQ(seen.size(), 2u);
}

TEST(UiDrawList, ItemsInDrawOrderWithGroupAlphaAndTints) {
    ui_test::ScreenGuard screen(1280, 720);
    World w;
    // The HUD is created first but has the higher sort order, so the menu's image must still come
    // out ahead of its items.
    auto& hud = ui_test::canvas("HUD", 1);
    auto& menu = ui_test::canvas("Menu", 0);
    ui_test::image_box("menu_bg", menu, 0, 0, 100, 100);
    auto& panel = create_ui_object("panel", &hud);
    panel.add_component<CanvasGroup>().alpha = 0.5f;
    auto& inner = create_ui_object("inner", &panel);
    inner.add_component<CanvasGroup>().alpha = 0.5f;
    auto& gauge = create_ui_object("gauge", &inner).add_component<Image>();
    gauge.sprite = "fuel_bar";
    gauge.set_fill_amount(0.5f);
    gauge.fill_method = FillMethod::Vertical;
    auto& label = create_ui_object("label", &inner).add_component<Text>();
    label.text = "187.5 L";
    label.font_size = 30;
    auto& hidden = create_ui_object("hidden", &inner).add_component<Image>();
    hidden.game_object().set_active(false);
    auto& btn_obj = create_ui_object("spin", &hud);
    btn_obj.add_component<Image>();
    btn_obj.add_component<Button>().interactable = false;

    auto items = collect_draw_items();
    // The menu image, gauge, label and button image. Canvases and groups draw nothing themselves,
    // and the inactive image is left out.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].widget->game_object().name, "menu_bg"); // lower sort order first
    EXPECT_EQ(items[1].sprite, "fuel_bar");
    // Nested groups multiply: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
    EXPECT_FLOAT_EQ(items[1].fill_amount, 0.5f);
    EXPECT_EQ(items[1].fill_method, FillMethod::Vertical);
    EXPECT_EQ(items[2].kind, DrawKind::Text);
    EXPECT_EQ(items[2].text, "187.5 L");
    // At 1280x720 a canvas unit is 2/3 of a pixel, so size 30 becomes 20.
    EXPECT_NEAR(items[2].font_size, 20.f, 1e-4f) << "canvas units to pixels";
    EXPECT_EQ(items[3].color, Button().disabled_color) << "a disabled button looks disabled";
}

TEST(UiDrawList, FocusedInputFieldDrawsACaret) {
    ui_test::ScreenGuard screen;
    World w;
    auto& c = ui_test::canvas();
    auto& f = ui_test::box("name", c, 0, 0, 400, 60).add_component<InputField>();
    f.placeholder = "Enter name";
    auto items = collect_draw_items();
    // Empty and without focus, the field yields just its placeholder; focus adds the caret as a
    // second item.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Enter name");
    f.focus();
    f.insert("Al");
    items = collect_draw_items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "Al");
    EXPECT_EQ(items[1].kind, DrawKind::InputCaret);
    // The caret is given as a character index, here behind both letters, not as a pixel position.
    EXPECT_EQ(items[1].caret, 2);
    // The text and its caret stand clear of the field's edges, at the same place.
    const Rect field = f.screen_rect();
    EXPECT_GT(items[0].rect.x, field.x);
    EXPECT_LT(items[0].rect.x + items[0].rect.w, field.x + field.w);
    EXPECT_EQ(items[1].rect, items[0].rect);
}
