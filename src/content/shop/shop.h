// The station shop's interior, built into the gameplay scene for every level
// that names it: shelves of products, the weighing machine on the counter
// with its price display, the queue of waiting points in front of the
// counter, the player's carry points, and the shop guide (markers to the
// requested product and the scale, and the request message).
//
// Another level uses the shop by building its own customer pool
// (content/shop/characters.h, build_customer_spawner) under its level object:
// the characters find the queue by its tag, the shelves and the scale serve
// whoever stands at the head.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/gameplay_scene_refs.h"

namespace game {
class weightMachine;
class ProductInteraction;
class propsPos;
} // namespace game

namespace content {

// Builds World/ShopInterior (scene extra of the shop levels) and fills refs.shop.
void build_shop(GameplaySceneRefs& refs);

// A shelf item of product `name` (its price) at world `pos`, named
// `item_name` (the product's name when empty), usable like the shelves' own;
// `active` false leaves it hidden (a product the shop lacks until it is brought).
game::ProductInteraction& shelf_item(eng::GameObject& parent, const std::string& name, float price,
                                     glm::vec3 pos, bool active = true, const std::string& item_name = "");

namespace shop_layout {
inline constexpr glm::vec3 kDoor{-6.f, 0.f, 10.f};           // the shop's doorway
inline constexpr glm::vec3 kBehindCounter{-4.f, 0.f, 13.4f}; // where the shopkeeper stands
inline constexpr glm::vec3 kScale{-3.3f, 1.f, 12.5f};        // on the counter
inline constexpr float kCounterTop = 1.06f;                  // the top of the counter's worktop
// A product brought to the counter: on the worktop, left of the scale.
inline constexpr glm::vec3 kOnCounter{-4.1f, kCounterTop, 12.5f};
// The waiting points, from the back of the queue to the head at the counter.
// All are where the player never needs to go: two outside, clear of the
// doorway, and the head on the far side of the counter, left of the scale,
// off every walk between the door, the shelves and the scale.
inline constexpr glm::vec3 kQueue[] = {{-9.6f, 0.f, 6.4f}, {-8.6f, 0.f, 8.6f}, {-4.6f, 0.f, 13.4f}};
// The shop's walkways, which no waiting point may block (x, z from and to):
// the doorway, from the door along the counter's front to the side shelf,
// and from the door to the back shelf.
struct Walkway {
    glm::vec2 from, to;
};
inline constexpr Walkway kWalkways[] = {
    {{-7.5f, 9.4f}, {-4.5f, 10.6f}}, {{-5.f, 10.15f}, {-1.25f, 12.1f}}, {{-11.2f, 10.15f}, {-7.7f, 12.8f}}};
// Where walk-in customers come from and go back to.
inline constexpr glm::vec3 kCustomerStart{-17.f, 0.f, 4.f};
} // namespace shop_layout

} // namespace content
