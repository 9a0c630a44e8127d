#include "content/tanker/tanker_content.h"

#include "content/office/market_screen.h"
#include "content/office/office.h"
#include "content/station/station.h"
#include "content/tanker/filling_panel.h"
#include "content/tanker/storage.h"
#include "content/tanker/tanker_truck.h"
#include "content/tanker/third_lane.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/tanker.h"
#include "game/hud/fuel_store.h"
#include "game/hud/ui_binding.h"

namespace content {
namespace {

// Gives every pump lane the delivery references (the storage is shared by the
// station, and any lane may be the one deliveries are sent from).
void wire_station(const DeliveryParts& parts, const StorageParts& storage) {
    for (game::GasStation* gas : eng::world().find_objects_of_type<game::GasStation>(true)) {
        gas->truck = parts.truck;
        gas->fuelStore = parts.store;
        gas->fillingUI = parts.fillingUI;
        gas->supplyPipe = storage.supplyPipe;
        gas->supplyCamera = storage.supplyCamera;
        gas->Last_Supply_Camera = storage.lastSupplyCamera;
    }
}

// The third lane, wired to the refuelling panel and the hand of the station
// the table built before the delivery.
void build_lane_three(GameplaySceneRefs& refs) {
    if (!refs.station_root) {
        eng::log::error("Delivery: the gameplay scene has no station; no third lane");
        return;
    }
    LaneRig rig;
    rig.refueling = refs.station.refueling;
    rig.hand = refs.player_rig.hand;
    rig.nozzleInHand = refs.player_rig.nozzleInHand;
    build_third_lane(*refs.station_root, rig);
    refs.station = station_parts(*refs.station_root); // with the third lane
}

} // namespace

void build_delivery(GameplaySceneRefs& refs) {
    if (!refs.world_root) {
        eng::log::error("Delivery: the gameplay scene has no world root");
        return;
    }
    eng::GameObject& root = eng::create_object("Delivery", refs.world_root);
    OfficeParts office = build_office(root);
    const StorageParts storage = build_storage(root);
    DeliveryParts parts;
    parts.truck = &build_tanker(root);
    parts.pc = office.pc;
    parts.pushButton = storage.pushButton;
    if (refs.hud) {
        const MarketParts market = build_market_screen(refs);
        parts.store = market.store;
        parts.market = market.market;
        parts.dealButtons = market.dealButtons;
        parts.goodsButtons = market.goodsButtons;
        const FillingPanelParts filling = build_filling_panel(*refs.hud);
        parts.fillingUI = filling.root;
        parts.fillerText = filling.counter;
        eng::GameObject* parent = refs.userInterface && refs.userInterface->gameplay
                                      ? refs.userInterface->gameplay.get()
                                      : refs.hud;
        const TimerPanelParts clock = build_timer_panel(*parent);
        parts.timerUi = clock.root;
        parts.timerText = clock.text;
    }
    // The level table builds the station (and the player) before the delivery.
    build_lane_three(refs);
    if (eng::GameObject* hand = refs.player_rig.hand) give_office_key_hand(office, *hand);
    wire_station(parts, storage);
    parts.station = delivery_station();
    refs.delivery = parts;
}

game::GasStation* delivery_station() {
    // Taking the last entry relies on the world listing stations in the order they were created.
    auto stations = eng::world().find_objects_of_type<game::GasStation>(true);
    return stations.empty() ? nullptr : stations.back();
}

} // namespace content
