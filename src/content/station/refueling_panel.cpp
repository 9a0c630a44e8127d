#include "content/station/refueling_panel.h"

#include <algorithm>

#include "content/ui_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/equipment/fill_key.h"
#include "game/equipment/refueling.h"

namespace content {
namespace {

using namespace content::ui;

// A needle that points at its "progress" (0 = left, 1 = right of the dial).
eng::anim::Animator& needle(std::string name, eng::GameObject& dial, glm::vec4 colour, float length) {
    eng::GameObject& pivot = eng::ui::create_ui_object(std::move(name), &dial);
    eng::ui::rect_of(pivot).size_delta = {0.f, 0.f};
    auto& hand = panel("Hand", pivot, {kCenter, {0.f, length / 2.f}, {14.f, length}}, colour);
    hand.raycast_target = false;
    auto& anim = pivot.add_component<eng::anim::Animator>();
    anim.add_float("progress");
    anim.add_state({.name = "Gauge", .length = 1.f, .loop = true, .drive = [](eng::GameObject& obj, float) {
                        auto* a = obj.get_component<eng::anim::Animator>();
                        float p = std::clamp(a ? a->get_float("progress") : 0.f, 0.f, 1.f);
                        obj.transform.local_rotation = eng::euler_to_quat({0.f, 0.f, 90.f - 180.f * p});
                    }});
    return anim;
}

} // namespace

game::Refueling& build_refueling_panel(eng::GameObject& hud) {
    eng::GameObject& root = layer("Refueling", hud);
    auto& refueling = root.add_component<game::Refueling>();

    auto& panel_img = panel("RefuelingPanel", root, {kRight, {-420.f, 0.f}, {700.f, 760.f}});
    eng::GameObject& p = panel_img.game_object();
    label("Title", p, "Hold to fill", {kTop, {0.f, -50.f}, {640.f, 70.f}}, 48.f);

    auto& dial = panel("Dial", p, {kTop, {0.f, -260.f}, {420.f, 300.f}}, {0.95f, 0.95f, 0.9f, 1.f});
    refueling.targetNeedleAnimator =
        &needle("TargetNeedle", dial.game_object(), {0.9f, 0.2f, 0.1f, 1.f}, 130.f);
    refueling.fuelNeedleAnimator = &needle("FuelNeedle", dial.game_object(), {0.1f, 0.1f, 0.1f, 1.f}, 120.f);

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
    auto& fill = button("Fill", p, "FILL", {kBottom, {0.f, 110.f}, {420.f, 150.f}});
    eng::Ref<game::Refueling> ref = &refueling;
    fill.on_press.add_authored([ref] { ref->Fill(true); });
    fill.on_release.add_authored([ref] { ref->Fill(false); });
    root.add_component<game::FillKey>().refueling = &refueling;

    // The pump's hum while fuel flows.
    auto& hum = root.add_component<eng::audio::AudioSource>();
    hum.clip = eng::audio::AudioClip::noise("PumpHum", 1.f, 0.15f);
    hum.set_loop(true);
    hum.set_enabled(false);
    refueling.fillingSound = &hum;

    refueling.interfaceGO = &p;
    refueling.canFill = false; // nothing to fill until a refuelling begins
    p.set_active(false);
    return refueling;
}

} // namespace content
