#include "game/levels/waiting_lane_markers.h"

#include <limits>

#include <glm/glm.hpp>

#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/actors/car.h"
#include "game/audio/sound_manager.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"

namespace game {
namespace {

// Distance on the ground plane from the player to `o`, or infinity without a player.
float player_distance(const eng::GameObject& o) {
    const Player* p = Player::Instance.get();
    if (!p) return std::numeric_limits<float>::infinity();
    glm::vec3 d = p->transform().position() - o.transform.position();
    d.y = 0.f;
    return glm::length(d);
}

// Whether the player's eye sees `nozzle` within `reach`: nothing (the pump,
// a car) in between, so it can be taken from where the player stands.
bool nozzle_in_sight(const FuelNozzle& nozzle, float reach) {
    const Player* p = Player::Instance.get();
    const FPSInteractor* in = p ? p->interactor.get() : nullptr;
    const eng::Camera* eye = in ? in->mainCamera.get() : nullptr;
    if (!eye) return false;
    const glm::vec3 from = eye->transform().position();
    const glm::vec3 to = nozzle.transform().position();
    const float d = glm::distance(from, to);
    if (d > reach || d < 1e-3f) return false;
    const auto hit = eng::world().service<eng::PhysicsWorld>().raycast(
        {from, (to - from) / d}, d + 0.3f, in->interactableLayer | in->occluderLayers);
    const eng::GameObject* own = &nozzle.game_object();
    return hit && (hit->game_object == own || hit->body == own);
}

// Whether the prompt under the dot offers `nozzle` ("E  Nozzle"): then it
// can be taken from here, whatever the footprints say.
bool nozzle_focused(const FuelNozzle& nozzle) {
    const Player* p = Player::Instance.get();
    const FPSInteractor* in = p ? p->interactor.get() : nullptr;
    return in && in->currentInteractable && in->currentInteractable.component() == &nozzle;
}

// Whether the lane's pump stands in the straight way from the player to
// `spot` (the player is across the island): the spot's marker then shows
// through the pump, whose face looks like the goal, so the words say to go round.
bool pump_in_the_way(const GasStation& lane, const eng::GameObject& spot) {
    const Player* p = Player::Instance.get();
    const eng::GameObject* pump = lane.game_object().find("Pump");
    if (!p || !pump) return false;
    auto flat = [](glm::vec3 v) { return glm::vec2(v.x, v.z); };
    const glm::vec2 from = flat(p->transform().position()), to = flat(spot.transform.position());
    const glm::vec2 mid = flat(pump->transform.position());
    const glm::vec2 way = to - from;
    const float len2 = glm::dot(way, way);
    if (len2 < 1e-6f) return false;
    const float t = glm::clamp(glm::dot(mid - from, way) / len2, 0.f, 1.f);
    constexpr float kPumpReach = 0.6f; // the cabinet's half-width and a shoulder
    return glm::distance(from + t * way, mid) < kPumpReach;
}

// Whether the lane's parked car stands in the way from the player's chest
// to `spot` (the player is on the car's far side): the marker then shows
// through the car, so the words say which end to go round, the nearer one.
// Returns "" when the way is clear, else "back" or "front".
std::string car_end_in_the_way(const GasStation& lane, const eng::GameObject& spot) {
    const Player* p = Player::Instance.get();
    const Car* car = lane.currentCar.get();
    if (!p || !car) return "";
    constexpr float kChest = 1.2f, kAboveSpot = 0.1f;
    const glm::vec3 from = p->transform().position() + glm::vec3(0.f, kChest, 0.f);
    const glm::vec3 to = spot.transform.position() + glm::vec3(0.f, kAboveSpot, 0.f);
    const float d = glm::distance(from, to);
    if (d < 1e-3f) return "";
    const uint32_t mask = ~(1u << p->game_object().layer);
    const auto hit = eng::world().service<eng::PhysicsWorld>().raycast({from, (to - from) / d}, d, mask);
    const eng::GameObject& body = car->game_object();
    auto of_car = [&](const eng::GameObject* o) { return o && (o == &body || o->is_descendant_of(body)); };
    if (!hit || !(of_car(hit->game_object) || of_car(hit->body))) return "";
    // The car drives nose first (its forward): the nearer end by the player's side of its middle.
    const glm::vec3 off = p->transform().position() - body.transform.position();
    return glm::dot(off, body.transform.forward()) >= 0.f ? "front" : "back";
}

} // namespace

bool WaitingLaneMarkers::at_spot(size_t i, float back) const {
    const Player* p = Player::Instance.get();
    const eng::GameObject* spot = i < standSpots.size() ? standSpots[i].get() : nullptr;
    const GasStation* lane = i < lanes.size() ? lanes[i].get() : nullptr;
    if (!p || !spot || !lane) return false;
    const glm::vec3 s = spot->transform.position();
    glm::vec3 d = p->transform().position() - s;
    d.y = 0.f;
    // The island runs along the pump's right; the car's side is the spot's side of the pump.
    const eng::GameObject* pump = lane->game_object().find("Pump");
    glm::vec3 along = pump ? pump->transform.right() : glm::vec3(1.f, 0.f, 0.f);
    along.y = 0.f;
    along = glm::length(along) > 1e-4f ? glm::normalize(along) : glm::vec3(1.f, 0.f, 0.f);
    glm::vec3 out = pump ? s - pump->transform.position() : glm::vec3(0.f, 0.f, -1.f);
    out.y = 0.f;
    out -= glm::dot(out, along) * along;
    if (glm::length(out) < 1e-4f) return glm::length(d) <= back;
    out = glm::normalize(out);
    const float a = glm::dot(d, along), o = glm::dot(d, out);
    return std::abs(a) <= atSpotAlong && o >= -back && o <= atSpotOut;
}

void WaitingLaneMarkers::show_reached(size_t i, bool reached) {
    eng::GameObject* spot = i < standSpots.size() ? standSpots[i].get() : nullptr;
    if (!spot || m_shown_reached[i] == reached) return;
    m_shown_reached[i] = reached;
    auto prints = spot->get_components_in_children<eng::MeshRenderer>(true);
    if (m_paint[i].size() != prints.size()) {
        m_paint[i].clear();
        for (const eng::MeshRenderer* m : prints)
            m_paint[i].push_back(m->colour);
    }
    for (size_t k = 0; k < prints.size(); ++k)
        prints[k]->colour = reached ? reachedColour : m_paint[i][k];
}

bool WaitingLaneMarkers::waiting(const GasStation& lane) {
    const Car* car = lane.currentCar.get();
    const CarTank* cap = car ? car->fuelTank.get() : nullptr;
    return cap && cap->game_object().active_in_hierarchy();
}

void WaitingLaneMarkers::on_enable() {
    if (standsInFor) standsInFor->set_active(false);
}

void WaitingLaneMarkers::on_disable() {
    if (standsInFor) standsInFor->set_active(true);
    for (auto& lane : lanes)
        if (lane && lane->nozzle) lane->nozzle->playerArrived = false;
}

int WaitingLaneMarkers::held_lane() const {
    for (size_t i = 0; i < lanes.size(); ++i)
        if (lanes[i] && lanes[i]->nozzle && lanes[i]->nozzle->used) return static_cast<int>(i);
    return -1;
}

WaitingLaneMarkers::Step WaitingLaneMarkers::step(size_t i) const {
    const GasStation* lane = i < lanes.size() ? lanes[i].get() : nullptr;
    if (!lane || !waiting(*lane)) return Step::None;
    const int held = held_lane();
    if (held >= 0) {
        // In the car the nozzle needs nothing more: no step while it fills.
        const bool in_hand = held == static_cast<int>(i) && lane->nozzle->in_hand();
        return in_hand ? Step::IntoCap : Step::None;
    }
    const bool spot = i < standSpots.size() && standSpots[i];
    return !spot || (i < m_reached.size() && m_reached[i]) ? Step::TakeNozzle : Step::StandThere;
}

int WaitingLaneMarkers::guided_lane() const {
    if (int held = held_lane(); held >= 0) return step(static_cast<size_t>(held)) == Step::None ? -1 : held;
    if (m_named >= 0 && step(static_cast<size_t>(m_named)) != Step::None) return m_named;
    return nearest_lane();
}

int WaitingLaneMarkers::nearest_lane() const {
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (step(i) == Step::None) continue;
        if (step(i) == Step::TakeNozzle) return static_cast<int>(i);
        const float d = i < standSpots.size() && standSpots[i] ? player_distance(*standSpots[i]) : 0.f;
        if (nearest < 0 || d < best) nearest = static_cast<int>(i), best = d;
    }
    return nearest;
}

std::string WaitingLaneMarkers::pump_number(size_t i) const {
    const std::string& name = lanes[i]->game_object().name; // "Lane2" is pump 2
    return name.rfind("Lane", 0) == 0 ? name.substr(4) : std::to_string(i + 1);
}

std::string WaitingLaneMarkers::guidance() const {
    const int i = guided_lane();
    if (i < 0) return "";
    const std::string pump = "pump " + pump_number(static_cast<size_t>(i));
    switch (step(static_cast<size_t>(i))) {
    case Step::StandThere: {
        const auto k = static_cast<size_t>(i);
        const eng::GameObject* spot = k < standSpots.size() ? standSpots[k].get() : nullptr;
        if (spot && pump_in_the_way(*lanes[k], *spot))
            return pump + ": go round to the car's side, onto the yellow footprints";
        if (spot)
            if (const std::string end = car_end_in_the_way(*lanes[k], *spot); !end.empty())
                return pump + ": go round the car's " + end + " to the yellow footprints";
        return pump + ": stand on the yellow footprints";
    }
    case Step::TakeNozzle:
        return pump + ": take the nozzle";
    case Step::IntoCap:
        return pump + ": nozzle into the fuel cap";
    case Step::None:
        break;
    }
    return "";
}

std::string WaitingLaneMarkers::nothing_here() const {
    const int i = guided_lane();
    if (i < 0) return "";
    const std::string pump = "pump " + pump_number(static_cast<size_t>(i));
    switch (step(static_cast<size_t>(i))) {
    case Step::StandThere:
        return "Nothing to use here. Next, " + guidance() + ".";
    case Step::TakeNozzle: {
        const GasStation& lane = *lanes[static_cast<size_t>(i)];
        if (lane.nozzle && !lane.nozzle->playerArrived)
            return "Nothing under the dot: " + pump +
                   "'s nozzle hangs on the car's side of the pump "
                   "(its marker): go round to it and use it.";
        return "Nothing under the dot: turn to " + pump + "'s nozzle (its marker) and use it.";
    }
    case Step::IntoCap:
        return "Nothing under the dot: turn to the car's fuel cap (its marker) and use it.";
    case Step::None:
        break;
    }
    return "";
}

void WaitingLaneMarkers::update() {
    m_reached.resize(lanes.size(), false);
    m_shown_reached.resize(lanes.size(), false);
    m_paint.resize(lanes.size());
    for (size_t i = 0; i < lanes.size(); ++i) {
        GasStation* lane = lanes[i].get();
        eng::GameObject* spot = i < standSpots.size() ? standSpots[i].get() : nullptr;
        if (!lane || !waiting(*lane) || !spot) {
            m_reached[i] = false; // the next car starts from the spot again
            if (lane && lane->nozzle) lane->nozzle->playerArrived = false;
            continue;
        }
        const float d = player_distance(*spot);
        const bool there = at_spot(i, atSpotBack);
        // Arrived with free hands, the lane's nozzle answers roughly towards
        // the pump: from the area, and once arrived also pressed against the
        // cabinet's side (the nozzle just round its corner).
        if (lane->nozzle)
            lane->nozzle->playerArrived =
                held_lane() < 0 && (there || (m_reached[i] && at_spot(i, besideCabinetBack)));
        if (there && held_lane() < 0) m_named = static_cast<int>(i); // on its footprints
        if (there || (lane->nozzle &&
                      (nozzle_in_sight(*lane->nozzle, nozzleSightReach) || nozzle_focused(*lane->nozzle)))) {
            // Arrived: a tick as the prints turn green and the marker moves on to the nozzle.
            if (!m_reached[i] && held_lane() < 0)
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundName::ButtonClick);
            m_reached[i] = true;
        } else if ((d >= leftSpotRadius || pump_in_the_way(*lane, *spot)) && held_lane() < 0)
            // Walked away, or round to the island's far side: the nozzle hangs
            // on the car's side, so the marker leads back to the footprints
            // and the words say to go round (players circled the pump).
            m_reached[i] = false;
    }
    // The named lane: the nozzle in the hand names its lane; a served or
    // departed car frees the name for the nearest waiting lane.
    if (const int held = held_lane(); held >= 0) m_named = held;
    const bool named_waits = m_named >= 0 && static_cast<size_t>(m_named) < lanes.size() &&
                             lanes[static_cast<size_t>(m_named)] &&
                             waiting(*lanes[static_cast<size_t>(m_named)]);
    if (!named_waits) m_named = nearest_lane();
    for (size_t i = 0; i < markers.size() && i < lanes.size(); ++i) {
        eng::GameObject* marker = markers[i].get();
        GasStation* lane = lanes[i].get();
        const Step s = step(i);
        eng::GameObject* spot = i < standSpots.size() ? standSpots[i].get() : nullptr;
        if (marker) {
            if (auto* m = marker->get_component<eng::ScreenMarker>(); m && s != Step::None) {
                // The nozzle's marker points at its red handle (the model,
                // which has no collider: its origin and the head's height).
                eng::GameObject* handle = lane->nozzle && lane->nozzle->nozzle ? lane->nozzle->nozzle.get()
                                          : lane->nozzle                       ? &lane->nozzle->game_object()
                                                                               : nullptr;
                eng::GameObject* goal = s == Step::IntoCap      ? &lane->currentCar->fuelTank->game_object()
                                        : s == Step::StandThere ? spot
                                                                : handle;
                if (m->target.get() != goal) m->target = goal;
                // The badge says what it points at: the pump on the way to
                // its footprints, then the step's thing there.
                m->icon = s == Step::IntoCap      ? "cap"
                          : s == Step::TakeNozzle ? "nozzle"
                                                  : "Pump " + pump_number(i);
                m->offset = s == Step::TakeNozzle ? glm::vec3(0.f, kHandleHeight, 0.f) : glm::vec3(0.f);
            }
            if (marker->active_self() != (s != Step::None)) marker->set_active(s != Step::None);
        }
        if (spot) {
            const bool shown = s == Step::StandThere || s == Step::TakeNozzle;
            if (spot->active_self() != shown) spot->set_active(shown);
            show_reached(i, s == Step::TakeNozzle);
        }
    }
}

} // namespace game
