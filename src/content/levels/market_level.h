// What the levels that sell fuel deals at the office computer wire the same
// way: the objective's OK, the computer, the deal buttons it highlights and
// the goods buttons it leaves unused, the player's start looking at the
// computer, and the counted refill of the storage.
#pragma once
#include <glm/glm.hpp>

#include "content/levels/level_kit.h"
#include "content/levels/levels.h"
#include "content/sound_shapes.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_scenes.h"
#include "content/tanker/tanker_content.h"
#include "game/equipment/filler.h"

namespace content {

template <class MarketLevel>
game::Filler& wire_market_level(MarketLevel& scenario, eng::GameObject& level, const DeliveryParts& parts,
                                GameplaySceneRefs& refs, glm::vec3 start, glm::vec3 at_computer,
                                float fill_wait) {
    scenario.ok = refs.objective_ok;
    scenario.pc = parts.pc;
    for (eng::ui::Button* b : parts.dealButtons)
        scenario.dealsBut.emplace_back(b);
    for (eng::ui::Button* b : parts.goodsButtons)
        scenario.nonUsed.emplace_back(b);
    scenario.playerPosition = &player_start(level, start, at_computer);

    auto& filler = level.add_component<game::Filler>();
    filler.waitTime = fill_wait;
    filler.fillerText = parts.fillerText;
    filler.fuelStore = parts.store;
    // The delivery running into the storage is heard while it is counted.
    auto& flow = level.add_component<eng::audio::AudioSource>();
    flow.clip = sound_shapes::fuel_flow();
    flow.set_loop(true);
    flow.set_enabled(false);
    filler.fillingSound = &flow;
    return filler;
}

} // namespace content
