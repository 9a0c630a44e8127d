#include "game/actors/car.h"

#include <algorithm>

#include "engine/physics/character_controller.h"
#include "engine/world.h"
#include "game/actors/car_wheel.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/hud/ui_binding.h"
#include "game/player/player.h"

namespace game {

namespace {
constexpr const char* kWaitingMessage = "A car is waiting: step out of its way.";
} // namespace

void Car::awake() {
    if (!Instance) Instance = this;
}

void Car::AddWheel(CarWheel& wheel) {
    m_wheels.emplace_back(&wheel);
    m_wheels_rest = false;
}

// A standing car with its wheels at rest costs a comparison here.
void Car::late_update() {
    const uint64_t version = transform().world_version();
    const eng::GameObject* next = nextPoint.get();
    if (m_wheels_rest && version == m_wheels_version && next == m_wheels_next) return;
    bool rest = true;
    for (auto& w : m_wheels)
        if (CarWheel* wheel = w.get()) rest = wheel->follow() && rest;
    m_wheels_rest = rest;
    m_wheels_version = version;
    m_wheels_next = next;
}

void Car::Go() {
    pathMover->start_move();
}

void Car::AddCrowd(eng::GameObject* go) {
    if (!go) return;
    auto same = [go](const eng::Ref<eng::GameObject>& r) { return r.get() == go; };
    if (std::none_of(frontCrowd.begin(), frontCrowd.end(), same)) frontCrowd.emplace_back(go);
}

void Car::RemoveCrowd(eng::GameObject* go) {
    std::erase_if(frontCrowd, [go](const eng::Ref<eng::GameObject>& r) { return r.get() == go; });
}

void Car::update() {
    // The tutorial's car keeps its path speed: it stops at the end of its path.
    if (TutorialManager::running()) return;
    // Something destroyed while in front (a car removed at the exit) never
    // leaves the detector; it no longer blocks.
    std::erase_if(frontCrowd, [](const eng::Ref<eng::GameObject>& r) { return !r; });
    noObstruction = frontCrowd.empty();
    honk_if_blocked_by_player();
    keep_player_outside();
    if (!pathMover) return;
    pathMover->change_speed(noObstruction ? speed : 0.f);
    rpm = pathMover->speed() / 0.15f * 9.55f;
    if (eng::GameObject* next = pathMover->next_waypoint_node(); next != nextPoint.get()) nextPoint = next;
}

void Car::keep_player_outside() {
    Player* player = Player::Instance.get();
    if (!body || !player || !body->game_object().active_in_hierarchy()) return;
    const eng::Transform& box = body->transform();
    if (m_player != player || !m_player_body) { // looked up once for each player
        m_player = player;
        m_player_body = player->get_component<eng::CharacterController>();
        m_checked = {0, 0};
    }
    // Nothing to do while neither the car nor the player has moved since the last look.
    const std::pair<uint64_t, uint64_t> placed{box.world_version(), player->transform().world_version()};
    if (placed == m_checked) return;
    m_checked = placed;
    const eng::CharacterController* cc = m_player_body.get();
    const float r = cc ? cc->radius : 0.35f;
    const glm::vec3 p = box.inverse_transform_point(player->transform().position());
    const glm::vec3 half = body->size * 0.5f + glm::vec3(r, 0.f, r);
    if (std::abs(p.x) >= half.x || std::abs(p.z) >= half.z) return;
    // Out sideways (a car stops for what is straight in front of it, so
    // whatever it reaches is beside its path).
    const glm::vec3 local{(p.x < 0.f ? -1.f : 1.f) * (half.x - std::abs(p.x) + 0.01f), 0.f, 0.f};
    glm::vec3 push = box.transform_direction(local);
    push.y = 0.f;
    // Through the body's own collisions: out of the car, but never into the
    // pump, the island's kerb or a wall beside it.
    if (eng::CharacterController* mover = m_player_body.get(); mover && mover->is_active_and_enabled())
        mover->move(push);
    else
        player->transform().set_position(player->transform().position() + push);
    m_checked = {0, 0}; // moved: look again next frame
}

void Car::honk_if_blocked_by_player() {
    // The player's own object is what enters the detector.
    const Player* player = Player::Instance.get();
    const eng::GameObject* me = player ? &player->game_object() : nullptr;
    const bool by_player =
        me && std::any_of(frontCrowd.begin(), frontCrowd.end(),
                          [me](const eng::Ref<eng::GameObject>& r) { return r.get() == me; });
    if (!by_player) {
        // Out of the way: the message about it goes with its cause.
        if (hornsSounded > 0 && m_blocked_for > 0.f)
            if (GameManager* gm = GameManager::instance.get(); gm && gm->userInterface)
                if (UIBinding& ui = *gm->userInterface;
                    ui.messageBox && ui.messageText && ui.messageText->text == kWaitingMessage)
                    ui.messageBox->set_active(false);
        m_blocked_for = 0.f;
        return;
    }
    const float before = m_blocked_for;
    m_blocked_for += eng::time().delta_time;
    // At the delay, then every interval.
    const float first = blockedHornDelay;
    auto due = [&](float t) { return t >= first ? 1 + static_cast<int>((t - first) / hornInterval) : 0; };
    if (due(m_blocked_for) == due(before)) return;
    ++hornsSounded;
    if (horn) horn->play();
    if (GameManager* gm = GameManager::instance.get(); gm && gm->userInterface)
        gm->userInterface->ShowMessageWithText(kWaitingMessage);
}

} // namespace game
