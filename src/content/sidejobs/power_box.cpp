/*
 * Assembles a power box and runs the feedback around it. The box has two parts: the cabinet, which
 * always stands, and a step object with the sparks, the marker and the CircuitLamps component,
 * which starts inactive. Two colliders take turns at the cabinet, one for repairing and one for
 * explaining, and ClosedBoxHint switches the second according to the first. The other components
 * watch the restorer, the lights and the circuits, and change the lamps' glow or show messages.
 */
#include "content/sidejobs/power_box.h"

#include <string>

#include "content/sidejobs/hints.h"
#include "content/sidejobs/sidejob_kit.h"
#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/particles.h"
#include "engine/input.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/equipment/electric_station.h"
#include "game/equipment/light_restorer.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace content {
namespace {
using namespace shapes;
constexpr glm::vec4 kCabinet{0.45f, 0.48f, 0.5f, 1.f};
constexpr glm::vec4 kRed{1.f, 0.15f, 0.1f, 1.f};
constexpr glm::vec4 kGreen{0.2f, 1.f, 0.3f, 1.f};
} // namespace

void LampGlow::late_update() {
    for (auto& l : lamps)
        if (l.light && l.shape) l.shape->emissive = l.light->lit();
}

// With the component off nothing follows the lights any more, so the shapes go back to glowing
// instead of staying frozen dark.
void LampGlow::on_disable() {
    for (auto& l : lamps)
        if (l.shape) l.shape->emissive = true;
}

void RestoreHint::update() {
    const bool holding = restorer && restorer->enabled() && !restorer->filled && eng::input::key_held("N");
    if (!holding) {
        m_held = 0.f;
        m_told = false;
        return;
    }
    const bool on_box = restorer->hit && restorer->hit->game_object &&
                        restorer->hit->game_object->get_component<game::ElectricStation>();
    // Only unbroken time off the box adds up: a glance at it restarts the half second. m_told
    // stays set until the hold ends, so looking away again in the same hold brings no second
    // message.
    m_held = on_box ? 0.f : m_held + eng::time().delta_time;
    if (m_held > 0.5f && !m_told) {
        m_told = true;
        hud_message("Look at the power box while you hold RESTORE.");
    }
}

void ClosedBoxHint::late_update() {
    if (!repairCollider || !hintCollider) return;
    // An off repair collider alone is not enough: a restored box must not answer that its turn has
    // not come. Without a circuit the box counts as not restored.
    const bool closed = !repairCollider->enabled() && !(circuit && circuit->restored);
    if (hintCollider->enabled() != closed) hintCollider->set_enabled(closed);
}

void LightsBackNotice::late_update() {
    // The next box's objective opens 0.7 s after the lamps come back, over the
    // message: a message it covered is said again once it is confirmed.
    game::UIBinding* ui =
        game::GameManager::instance ? game::GameManager::instance->userInterface.get() : nullptr;
    const double now = eng::time().unscaled_time;
    // While the popup is open nothing is announced, and since said stays false, a circuit restored
    // meanwhile gets its message after the popup closes.
    if (ui && ui->objectivesPopUp && ui->objectivesPopUp->active_in_hierarchy()) {
        // A message said at 10.0 s and covered at 10.7 s is 0.7 s old and is kept; one said 5 s
        // earlier is dropped. Clearing m_last limits this test to the first frame in which the
        // popup is seen.
        if (!m_last.empty() && now - m_said_at < 3.0) m_covered = m_last;
        m_last.clear();
        return;
    }
    if (!m_covered.empty()) {
        hud_message(m_covered);
        m_covered.clear();
    }
    for (Circuit& c : circuits)
        if (!c.said && c.lamps && c.lamps->restored) {
            c.said = true;
            hud_message(c.message);
            m_last = c.message;
            m_said_at = now;
        }
}

PowerBox build_power_box(eng::GameObject& parent, const char* name, glm::vec3 at, float yaw,
                         game::LightRestorer* restorer) {
    PowerBox out;
    eng::GameObject& root = node(name, &parent, at, {0.f, yaw, 0.f});
    out.root = &root;
    obstacle("Post", &root, {0.f, 0.5f, 0.f}, {0.3f, 1.f, 0.3f}, colour::steel);
    eng::GameObject& step = node("Step", &root, {0.f, 0.f, 0.f});
    out.step = &step;

    eng::GameObject& cabinet = node("PowerBox", &root, {0.f, 1.4f, 0.f});
    cabinet.layer = layers::Interactable;
    mesh(cabinet, eng::Shape::Box, {0.9f, 1.1f, 0.45f}, kCabinet);
    mesh(cabinet, eng::Shape::Box, {0.5f, 0.5f, 0.02f}, {0.95f, 0.8f, 0.1f, 1.f}, {0.f, 0.15f, -0.235f});
    auto& collider = cabinet.add_component<eng::BoxCollider>(glm::vec3{0.9f, 1.1f, 0.45f});
    collider.set_enabled(false);
    out.repairCollider = &collider;
    auto& outline = cabinet.add_component<eng::Outline>();
    outline.set_enabled(false);
    auto& station = cabinet.add_component<game::ElectricStation>();
    station.displayName = "Power box";
    station.outline = &outline;
    station.lightRestorer = restorer;
    out.station = &station;

    eng::GameObject& lamp = node("WarningLamp", &cabinet, {0.f, 0.65f, 0.f});
    mesh(lamp, eng::Shape::Sphere, {0.16f, 0.16f, 0.16f}, kRed).emissive = true;
    lamp.add_component<eng::Light>(eng::LightType::Point, glm::vec3{1.f, 0.2f, 0.1f}, 0.8f).range = 4.f;

    eng::GameObject& sparks = node("Sparks", &step, {0.2f, 1.2f, -0.25f}, {0.f, 180.f, 0.f});
    auto& p = sparks.add_component<eng::ParticleSystem>();
    p.colour = {1.f, 0.85f, 0.3f, 1.f};
    p.rate = 40.f;
    p.lifetime = 0.5f;
    p.speed = 2.5f;
    p.spread = 60.f;
    p.size = 0.04f;
    p.gravity = -6.f;
    p.play_on_awake = true;
    auto& crackle = sparks.add_component<eng::audio::AudioSource>();
    crackle.clip = eng::audio::AudioClip::noise("Sparks", 0.6f, 0.2f, 0.1f);
    crackle.set_loop(true);

    eng::GameObject& nav = node("HudNav", &step, {0.f, 0.f, 0.f});
    auto& marker = nav.add_component<eng::ScreenMarker>();
    marker.target = &cabinet;
    marker.icon = "power";
    marker.offset = {0.f, 1.f, 0.f};
    station.hudNav = &nav;

    auto& circuit = step.add_component<game::CircuitLamps>();
    circuit.restoredColour = kGreen;
    circuit.restorer = restorer;
    circuit.cabinet = &cabinet;
    circuit.sparks = &sparks;
    circuit.warningLamp = &lamp;
    out.circuit = &circuit;
    // Until its turn the box only explains.
    eng::GameObject& hint = node("ClosedHint", &root, {0.f, 1.4f, 0.f});
    hint.layer = layers::Interactable;
    // Each side is 0.05 longer than the repair box's, so this box encloses it: with both on, a ray
    // from outside would meet this one first and the repair could not be reached.
    auto& hint_collider = hint.add_component<eng::BoxCollider>(glm::vec3{0.95f, 1.15f, 0.5f});
    auto& closed_hint = hint.add_component<HintSpot>();
    closed_hint.displayName = "Power box";
    closed_hint.message = [] {
        return std::string("Not this box yet: the marker shows which power box to fix.");
    };
    auto& closed = root.add_component<ClosedBoxHint>();
    closed.repairCollider = &collider;
    closed.hintCollider = &hint_collider;
    closed.circuit = &circuit;

    // Switched off last, once the parts under it are built and wired; sparks, marker and circuit
    // then wait for the level to activate out.step.
    step.set_active(false);
    return out;
}

} // namespace content
