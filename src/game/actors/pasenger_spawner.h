// Releases the characters of a fixed pool one after another (a customer
// every 3.5 seconds after it is triggered), remembers who stands at the head
// of the queue and what they ask for, and counts the customer missions of a
// level that ends when both its customer part and its refuelling part are
// done. Walk-in customers and bus passengers each have one.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace game {

class HumanoidAI;

class pasenger_Spawner : public eng::Component {
  public:
    float totalSpawn = 0.f;
    int count = 0;
    std::vector<eng::Ref<HumanoidAI>> humanoidAI; // the pool, inactive at first
    int humanArrayCount = 0;
    eng::Ref<eng::GameObject> startPoint; // where served characters walk back to
    bool IsCustomers = false;
    std::string requestedProduct;
    int missionCounter = 0;
    int totalMissions = 0;
    eng::Ref<eng::GameObject> joyStick;
    std::vector<eng::Ref<eng::GameObject>> allHudNavs;
    bool HaveCustomer = false;    // the customer part of the level is done
    bool havePlayedLevel = false; // the refuelling part of the level is done
    eng::Ref<HumanoidAI> CurrentAi;
    // The first spawner created.
    inline static eng::Ref<pasenger_Spawner> Instance;

    void Spawn_Pass();
    eng::Routine Spawner(float Duration);
    void Update_All_Ais_Positions(HumanoidAI* ai);
    void Current_Ai(HumanoidAI* ai);
    void UpdateDataOfComingCustomer();
    eng::Routine waitCall();
    void ActiveHuds();
    eng::Routine Disable_Customers();

    void awake() override;
    void start() override;
};

} // namespace game
