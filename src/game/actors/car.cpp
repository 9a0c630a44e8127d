#include "game/actors/car.h"

#include <algorithm>
#include "game/gameplay/tutorial_manager.h"

namespace game {

void Car::awake() {
    if (!Instance) Instance = this;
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
    if (!pathMover) return;
    pathMover->change_speed(noObstruction ? speed : 0.f);
    rpm = pathMover->speed() / 0.15f * 9.55f;
    nextPoint = pathMover->next_waypoint_node();
}

} // namespace game
