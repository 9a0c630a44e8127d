// The station office: a room in the forecourt's north-east corner with the
// office computer (it opens the market), a desk with two drawers (a key lies
// in the first), a key on a shelf, and a cupboard that the key unlocks.
#pragma once
#include "engine/object.h"

namespace game {
class PC;
class Key;
class Kabard;
class Drawer;
class ReportingLevels;
} // namespace game

namespace content {

struct OfficeParts {
    eng::GameObject* root = nullptr;
    eng::GameObject* pc = nullptr; // the computer (off until a level switches it on)
    game::Drawer* drawers[2] = {nullptr, nullptr};
    game::Key* key = nullptr;
    game::Kabard* cupboard = nullptr;
    eng::GameObject* door = nullptr; // the office's doorway, for trails
    // Makes the drawers, key and cupboard report steps only in the levels
    // whose rules count office use (none in the level table today).
    game::ReportingLevels* reporting = nullptr;
};

OfficeParts build_office(eng::GameObject& parent);

// Puts the key the player carries into the player's hand (off until the key
// is picked up) and hands it to the key and the cupboard.
void give_office_key_hand(OfficeParts& office, eng::GameObject& hand);

// The office of a built scene, found by name under `world_root`.
OfficeParts office_parts(eng::GameObject& world_root);

} // namespace content
