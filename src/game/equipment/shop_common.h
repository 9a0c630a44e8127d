// Small lookups the shop's equipment shares.
#pragma once
#include <string>

namespace game {

class Car;
class pasenger_Spawner;
class HumanoidAI;

namespace shop {

// True in the story mode, where the shop's equipment does nothing.
bool story_mode();
// The first live car of the scene's car spawner (the bus of the bus level).
Car* first_spawned_car();
// The head customer: in the bus level the bus's passenger spawner's, else the
// scene's passenger spawner's. Null when there is none.
HumanoidAI* head_customer();
// Plays the pick-up sound.
void pick_up_sound();
// The HUD's product alert.
void alert(const std::string& text);

} // namespace shop
} // namespace game
