// The shop's people: simple figures built from shapes (legs, body, arms,
// head) that walk with a swing of arms and legs, carry a request bubble over
// the head showing the product they want, and walk the queue with a
// HumanoidAI. Pools of them hang under a passenger spawner.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"

namespace game {
class HumanoidAI;
class pasenger_Spawner;
} // namespace game

namespace content {

// One character of a pool: the product asked for (a catalogue name) and
// whether the shop lacks it (the bubble then opens the missing-product
// pop-up three seconds after the character reaches the counter).
struct CustomerSpec {
    std::string request;
    bool missing = false;
};

// A character named `name` under `parent` at local `pos`, inactive, with its
// HumanoidAI, navigation agent and obstacle, animator ("Move"), request and
// bubble. `look` picks the clothes' colours.
game::HumanoidAI& build_character(eng::GameObject& parent, const std::string& name, glm::vec3 pos,
                                  const CustomerSpec& customer, int look);

// A passenger spawner named `name` under `parent`, with its start point at
// local `start` (where the characters come from and walk back to; they leave
// the scene there) and one character per entry of `pool`. totalSpawn and
// totalMissions are the pool's size; IsCustomers is set.
game::pasenger_Spawner& build_customer_spawner(eng::GameObject& parent, const std::string& name,
                                               glm::vec3 start, const std::vector<CustomerSpec>& pool);

// Shape and colour of a product's model (also used for the bubbles).
struct ProductLook {
    int shape = 0; // eng::Shape
    glm::vec3 size{0.2f};
    glm::vec4 colour{1.f};
};
ProductLook product_look(const std::string& name);

} // namespace content
