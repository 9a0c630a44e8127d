#include "content/station/refueling_panel.h"

#include <algorithm>

#include "content/sound_shapes.h"
#include "content/ui_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/stack_layer.h"
#include "game/equipment/fill_key.h"
#include "game/equipment/refueling.h"

namespace content {
namespace {

using namespace content::ui;

constexpr float kDialRadius = 150.f; // canvas units, pivot to rim

// The dial's angle of a share of its range (0 = left, 1 = right), degrees.
float dial_angle(float share) {
    return 90.f - 180.f * share;
}

// A needle that points at its "progress" (0 = left, 1 = right of the dial):
// a bar of `width` from `from` to `to` units out from the pivot.
eng::anim::Animator& needle(std::string name, eng::GameObject& dial, glm::vec4 colour, float from, float to,
                            float width) {
    eng::GameObject& pivot = eng::ui::create_ui_object(std::move(name), &dial);
    auto& rt = eng::ui::rect_of(pivot);
    rt.size_delta = {0.f, 0.f};
    rt.anchored_position = {0.f, -110.f}; // low in the dial: the arc fills it
    auto& hand = panel("Hand", pivot, {kCenter, {0.f, (from + to) / 2.f}, {width, to - from}}, colour);
    hand.raycast_target = false;
    auto& anim = pivot.add_component<eng::anim::Animator>();
    anim.add_float("progress");
    anim.add_state({.name = "Gauge", .length = 1.f, .loop = true, .drive = [](eng::GameObject& obj, float) {
                        auto* a = obj.get_component<eng::anim::Animator>();
                        float p = std::clamp(a ? a->get_float("progress") : 0.f, 0.f, 1.f);
                        obj.transform.local_rotation = eng::euler_to_quat({0.f, 0.f, dial_angle(p)});
                    }});
    return anim;
}

// The dial's scale: a tick every 10 litres of `capacity`, longer with a
// number every 20.
void dial_scale(eng::GameObject& dial, float capacity) {
    for (int litres = 0; litres <= static_cast<int>(capacity); litres += 10) {
        const bool major = litres % 20 == 0;
        eng::GameObject& pivot = eng::ui::create_ui_object("Tick" + std::to_string(litres), &dial);
        auto& rt = eng::ui::rect_of(pivot);
        rt.size_delta = {0.f, 0.f};
        rt.anchored_position = {0.f, -110.f};
        const float angle = dial_angle(static_cast<float>(litres) / capacity);
        pivot.transform.local_rotation = eng::euler_to_quat({0.f, 0.f, angle});
        const float len = major ? 22.f : 12.f;
        panel("Mark", pivot, {kCenter, {0.f, kDialRadius - 4.f - len / 2.f}, {major ? 6.f : 4.f, len}}, kDark)
            .raycast_target = false;
        if (!major) continue;
        // The number stays upright: placed on the circle, not turned with it.
        // The end numbers sit a little inside the arc, clear of a needle at rest there.
        const float lift = litres == 0 ? -16.f : litres == static_cast<int>(capacity) ? 16.f : 0.f;
        const float a = glm::radians(angle + lift + 90.f);
        const glm::vec2 at{std::cos(a) * 100.f, -110.f + std::sin(a) * 100.f};
        label("Number", dial, std::to_string(litres), {kCenter, at, {70.f, 36.f}}, 26.f, kDark);
    }
}

} // namespace

game::Refueling& build_refueling_panel(eng::GameObject& hud) {
    eng::GameObject& root = layer("Refueling", hud);
    auto& refueling = root.add_component<game::Refueling>();

    auto& panel_img = panel("RefuelingPanel", root, {kRight, {-420.f, 0.f}, {700.f, 760.f}});
    eng::GameObject& p = panel_img.game_object();
    // The rule before the first fill, in plain words: 10 / 10 within 0.25 L
    // of the mark, and letting go within the threshold (2.5 L) short of it ends
    // the refuelling, whatever the score; further short it only pauses the
    // pump. FAST comes first: new players held FILL alone for a whole fill.
    refueling.titleText =
        &label("Title", p,
               "Hold FILL, and FAST too: 3x faster.\nLet go at the red mark: 10 / 10 within "
               "0.25 L.\nLetting go within 2.5 L of it ends the fill.",
               {kTop, {0.f, -58.f}, {680.f, 104.f}}, 26.f);
    // Filling slowly for a second, the title says it again, highlighted.
    refueling.fastHint = "Hold FAST (Shift) as well:\nit fills 3x faster.";

    auto& dial = panel("Dial", p, {kTop, {0.f, -260.f}, {420.f, 300.f}}, {0.95f, 0.95f, 0.9f, 1.f});
    dial_scale(dial.game_object(), refueling.maxCapacity);
    // The demand is a wide red mark on the rim, outside the fuel needle's
    // reach, so it stays readable when the needle meets it.
    refueling.targetNeedleAnimator = &needle("TargetNeedle", dial.game_object(), {0.9f, 0.15f, 0.1f, 1.f},
                                             kDialRadius - 2.f, kDialRadius + 26.f, 22.f);
    refueling.fuelNeedleAnimator =
        &needle("FuelNeedle", dial.game_object(), {0.1f, 0.1f, 0.1f, 1.f}, -12.f, kDialRadius - 30.f, 10.f);

    label("RequiredLabel", p, "Required", {kCenter, {-170.f, -60.f}, {300.f, 50.f}}, 34.f);
    refueling.requiredFuelText =
        &label("requiredFuelText", p, "0.0", {kCenter, {-170.f, -110.f}, {300.f, 60.f}}, 48.f);
    label("CurrentLabel", p, "Filled", {kCenter, {170.f, -60.f}, {300.f, 50.f}}, 34.f);
    refueling.currentFuelText =
        &label("currentFuelText", p, "0.0", {kCenter, {170.f, -110.f}, {300.f, 60.f}}, 48.f);
    label("AccuracyLabel", p, "Accuracy", {kCenter, {-170.f, -170.f}, {300.f, 50.f}}, 34.f);
    refueling.accuracyScoreText =
        &label("accuracyScoreText", p, "0.0", {kCenter, {170.f, -170.f}, {300.f, 60.f}}, 48.f);

    // The fill control: held down it pumps, released it may end the refuelling.
    auto& fill = button("Fill", p, "FILL", {kBottom, {-100.f, 110.f}, {340.f, 150.f}});
    // Held with it, three times as fast (Shift on a keyboard): the same
    // accuracy rule, so a fast fill lands less precisely.
    auto& fast = button("FastFill", p, "FAST\nx3", {kBottom, {225.f, 110.f}, {170.f, 150.f}});
    fast.on_press.add_authored([] { eng::input::set_key("Fast", true); });
    fast.on_release.add_authored([] { eng::input::set_key("Fast", false); });
    eng::Ref<game::Refueling> ref = &refueling;
    fill.on_press.add_authored([ref] { ref->Fill(true); });
    fill.on_release.add_authored([ref] { ref->Fill(false); });
    root.add_component<game::FillKey>().refueling = &refueling;

    // Fuel gurgling through the nozzle while it flows.
    auto& hum = root.add_component<eng::audio::AudioSource>();
    hum.clip = sound_shapes::fuel_flow();
    hum.set_loop(true);
    hum.set_enabled(false);
    refueling.fillingSound = &hum;

    // The result of a refuelling, shown for a moment where the panel was.
    auto& result = panel("RefuelingResult", root, {kRight, {-420.f, -60.f}, {700.f, 420.f}});
    label("Title", result.game_object(), "Refuelled", {kTop, {0.f, -55.f}, {640.f, 70.f}}, 52.f);
    refueling.resultText =
        &label("resultText", result.game_object(), "", {kCenter, {0.f, -40.f}, {640.f, 260.f}}, 42.f);
    refueling.resultGO = &result.game_object();
    result.game_object().set_active(false);

    eng::ui::stack_panel(p, eng::ui::Stack::Tool);
    refueling.interfaceGO = &p;
    refueling.canFill = false; // nothing to fill until a refuelling begins
    p.set_active(false);
    return refueling;
}

} // namespace content
