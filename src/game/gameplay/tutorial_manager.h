// The first-play tutorial: one instruction text after another and the
// on-screen controls revealed one by one. Each step is advanced by a hook
// (the car sighted, the nozzle focused and picked up, the refuelling panel
// opened, the sale done) when the player does what the current text asks.
// The tutorial counts as running while TutorialManager::instance is live;
// the equipment hooks test exactly that (running()).
#pragma once
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/ray.h"
#include "engine/object.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/routine.h"

namespace game {

class FPSInteractor;

class TutorialManager : public eng::Component {
  public:
    inline static eng::Ref<TutorialManager> instance;

    eng::Ref<eng::GameObject> playerPosition;
    std::vector<eng::Ref<eng::GameObject>> textObject;
    int count = 0;
    std::vector<eng::Ref<eng::GameObject>> controlObject; // element 0 is the look pad
    eng::Ref<FPSInteractor> pSInteractor;
    bool pushNozel = false;

    static TutorialManager* running() { return instance.get(); }

    void TutrialUpdate();
    void lookPad(bool value);
    void TutorialCompleted();

    void awake() override;
    void on_enable() override;

  private:
    eng::Routine setPosition();
    eng::Routine waitForLevel();
};

// Advances the tutorial once, the first time the view centre meets a car, or
// the marker that points at it sits in the middle of the view: the car can
// stand behind the pump from where the player starts.
class playerTutrialIntract : public eng::Component {
  public:
    eng::Ref<eng::Camera> mainCamera;
    float detectionFrequency = 10.f;
    uint32_t interactableLayer = eng::kAllLayers;
    float detectionRange = 10.f;
    // The car's marker: seen when it projects within `centreTolerance` (a share
    // of the screen height) of the view centre, in front of the camera, within
    // `markerRange` metres.
    eng::Ref<eng::GameObject> target;
    float centreTolerance = 0.08f;
    float markerRange = 25.f;
    bool find = false;
    eng::Ray ray;
    std::optional<eng::RaycastHit> hit;

    void start() override;
    void update() override;

    // Whether a viewport point (x, y on screen, z depth in front) lies in the
    // middle of a view of this aspect, within `tolerance` of the screen height.
    static bool in_middle_of_view(glm::vec3 viewport, float aspect, float tolerance, float range);

  private:
    bool target_in_middle() const;
    void sighted();
};

} // namespace game
