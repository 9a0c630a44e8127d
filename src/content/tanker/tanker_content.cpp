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
void wire_station(GameplaySceneRefs& refs) {
    eng::GameObject* delivery = refs.world_root ? refs.world_root->find("Delivery") : nullptr;
    if (!delivery) return;
    DeliveryParts parts = delivery_parts(refs);
    eng::GameObject* storage = delivery->find("Storage");
    for (game::GasStation* gas : eng::world().find_objects_of_type<game::GasStation>(true)) {
        gas->truck = parts.truck;
        gas->fuelStore = parts.store;
        gas->fillingUI = parts.fillingUI;
        if (storage) {
            gas->supplyPipe = storage->find("supplyPipe");
            gas->supplyCamera = storage->find("SupplyCamera");
            gas->Last_Supply_Camera = storage->find("Last_Supply_Camera");
        }
    }
}

void build_station_extras(GameplaySceneRefs& refs) {
    if (refs.station_root) {
        StationParts station = station_parts(*refs.station_root);
        LaneRig rig;
        rig.refueling = station.refueling;
        rig.hand = refs.player_rig.hand;
        rig.nozzleInHand = refs.player_rig.nozzleInHand;
        if (!refs.station_root->find("Lane3")) build_third_lane(*refs.station_root, rig);
    } else {
        eng::log::error("Delivery: the gameplay scene has no station; no third lane");
    }
    if (refs.world_root)
        if (eng::GameObject* hand = refs.player_rig.hand) {
            OfficeParts office = office_parts(*refs.world_root);
            give_office_key_hand(office, *hand);
        }
    wire_station(refs);
    if (refs.station_root) refs.station = station_parts(*refs.station_root); // with the third lane
    refs.delivery = delivery_parts(refs);
}

} // namespace

void build_delivery(GameplaySceneRefs& refs) {
    if (!refs.world_root) {
        eng::log::error("Delivery: the gameplay scene has no world root");
        return;
    }
    eng::GameObject& root = eng::create_object("Delivery", refs.world_root);
    build_office(root);
    build_storage(root);
    build_tanker(root);
    if (refs.hud) {
        build_market_screen(refs);
        build_filling_panel(*refs.hud);
        eng::GameObject* parent = refs.userInterface && refs.userInterface->gameplay
                                      ? refs.userInterface->gameplay.get()
                                      : refs.hud;
        build_timer_panel(*parent);
    }
    // The level table builds the station (and the player) before the delivery.
    build_station_extras(refs);
}

DeliveryParts delivery_parts(GameplaySceneRefs& refs) {
    DeliveryParts parts;
    if (refs.world_root)
        if (eng::GameObject* root = refs.world_root->find("Delivery")) {
            if (eng::GameObject* t = root->find("Tanker")) parts.truck = t->get_component<game::FuelTruck>();
            parts.pc = root->find("Office/Desk/PC");
            parts.pushButton = root->find("Storage/Push_Button");
        }
    parts.station = delivery_station();
    if (refs.hud) {
        MarketParts market = market_parts(*refs.hud);
        parts.store = market.store;
        parts.market = market.market;
        parts.dealButtons = market.dealButtons;
        parts.goodsButtons = market.goodsButtons;
        if ((parts.fillingUI = refs.hud->find("fillingUI")))
            if (eng::GameObject* t = parts.fillingUI->find("fillerText"))
                parts.fillerText = t->get_component<eng::ui::Text>();
        eng::GameObject* clock = refs.hud->find("LevelTimer");
        if (!clock) clock = refs.hud->find("gameplay/LevelTimer");
        if ((parts.timerUi = clock))
            if (eng::GameObject* t = clock->find("timeText"))
                parts.timerText = t->get_component<eng::ui::Text>();
    }
    return parts;
}

game::GasStation* delivery_station() {
    auto stations = eng::world().find_objects_of_type<game::GasStation>(true);
    return stations.empty() ? nullptr : stations.back();
}

} // namespace content
