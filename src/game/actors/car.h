// A customer car: follows its waypoint path at `speed`, stands still while
// anything is in front of it (another car, a person, the lane barrier), and
// carries the fuel cap that its lane's station switches on at the pump.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/source.h"
#include "engine/graphics/highlight.h"
#include "engine/object.h"
#include "engine/path/path_mover.h"
#include "engine/physics/collider.h"

namespace eng {
class CharacterController;
}

namespace game {

class CarTank;
class CarWheel;
class Player;
class Timer;
class pasenger_Spawner;

class Car : public eng::Component {
  public:
    std::vector<eng::Ref<eng::GameObject>> frontCrowd;
    eng::Ref<eng::path::PathMover> pathMover;
    float speed = 5.f;
    float rpm = 0.f;
    bool noObstruction = true;
    eng::Ref<eng::GameObject> fuelingCamera;
    eng::Ref<eng::Outline> outliner;
    eng::Ref<eng::GameObject> nextPoint;
    eng::Ref<CarTank> fuelTank;
    eng::Ref<Timer> timer; // optional waiting bar of timed levels
    bool timeLevel = false;
    bool passengers = false;
    eng::Ref<eng::GameObject> otherTrig;
    eng::Ref<::game::pasenger_Spawner> pasenger_Spawner;
    std::string requestProduct;
    // Stopped by the player standing in its way: after blockedHornDelay
    // seconds the horn sounds (again every hornInterval seconds) and the HUD
    // says why the car waits.
    eng::Ref<eng::audio::AudioSource> horn; // optional
    float blockedHornDelay = 1.f;
    float hornInterval = 4.f;
    int hornsSounded = 0;
    // The chassis collider: a player it drives into is moved out of its way,
    // so the view never ends up inside the car. Optional.
    eng::Ref<eng::BoxCollider> body;
    // The first car created.
    inline static eng::Ref<Car> Instance;

    void Go();
    void AddCrowd(eng::GameObject* go);
    void RemoveCrowd(eng::GameObject* go);
    // A wheel of this car (wheels add themselves when they awake).
    void AddWheel(CarWheel& wheel);

    void awake() override;
    void update() override;
    void late_update() override; // the wheels

  private:
    void honk_if_blocked_by_player();
    void keep_player_outside();
    float m_blocked_for = 0.f;
    const Player* m_player = nullptr; // the player whose body is m_player_body
    eng::Ref<eng::CharacterController> m_player_body;
    std::pair<uint64_t, uint64_t> m_checked{0, 0}; // world versions of the body and the player last looked at
    std::vector<eng::Ref<CarWheel>> m_wheels;
    // The wheels were at rest at this placement and next waypoint.
    bool m_wheels_rest = false;
    uint64_t m_wheels_version = 0;
    const eng::GameObject* m_wheels_next = nullptr;
};

} // namespace game
