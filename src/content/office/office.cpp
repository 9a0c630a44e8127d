#include "content/office/office.h"

#include <string>
#include <vector>

#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_layout.h"
#include "engine/animation/animator.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/highlight.h"
#include "engine/graphics/light.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "game/equipment/cupboard.h"
#include "game/equipment/day_night_light.h"
#include "game/equipment/door.h"
#include "game/equipment/drawer.h"
#include "game/equipment/drawer_slide.h"
#include "game/equipment/key.h"
#include "game/equipment/pc.h"
#include "game/equipment/reporting_levels.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/mission_define.h"
#include "game/hud/ui_binding.h"
#include "game/levels/doorway_guidance.h"

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

constexpr glm::vec4 kWood{0.55f, 0.36f, 0.2f, 1.f};
constexpr glm::vec4 kDarkWood{0.38f, 0.24f, 0.13f, 1.f};
constexpr glm::vec4 kKeyGold{0.95f, 0.78f, 0.2f, 1.f};
// Slate walls and roof, so that the office does not pass for the shop.
constexpr glm::vec4 kOfficeWall{0.56f, 0.64f, 0.74f, 1.f};
constexpr glm::vec4 kOfficeRoof{0.26f, 0.29f, 0.34f, 1.f};
constexpr float kWallHeight = 3.2f;
constexpr const char* kCupboardNote =
    "Nothing in the cupboard is needed today: it is empty. The office key stays in its lock.";

eng::GameObject& wall(std::string name, eng::GameObject& office, glm::vec3 pos, glm::vec3 size) {
    return obstacle(std::move(name), &office, pos, size, kOfficeWall);
}

// The outline is added disabled, so the object looks normal until something enables it.
eng::Outline& outline_on(eng::GameObject& obj) {
    auto& o = obj.add_component<eng::Outline>();
    o.set_enabled(false);
    return o;
}

eng::GameObject& marker(std::string name, eng::GameObject& parent, glm::vec3 offset, const char* icon) {
    eng::GameObject& m = node(std::move(name), &parent, offset);
    m.add_component<eng::ScreenMarker>().icon = icon;
    m.set_active(false); // the levels that use the office show them
    return m;
}

// Says, as the unlock's key view comes up, why the cupboard opens on
// nothing: no level of today keeps anything in it. Said at once, so the
// view is not a look at a lock for no reason; closing says nothing.
class CupboardNote : public eng::Component {
  public:
    eng::Ref<game::openCloseDoor> door;
    std::string text;

    void update() override {
        if (!door) return;
        const bool view = door->keyStore && door->keyStore->active_self();
        // The door shutting: the key view that follows is the lock's.
        if (m_open && !door->closeOPen) m_closing = true;
        m_open = door->closeOPen;
        if (view && !m_view && !m_closing)
            if (game::GameManager* gm = game::GameManager::instance.get(); gm && gm->userInterface)
                gm->userInterface->ShowMessageToRead(text);
        if (!view && m_view) m_closing = false;
        m_view = view;
    }

  private:
    bool m_view = false, m_open = false, m_closing = false;
};

eng::audio::AudioSource& sound(eng::GameObject& obj, eng::audio::ClipPtr clip) {
    auto& s = obj.add_component<eng::audio::AudioSource>();
    s.clip = std::move(clip);
    s.play_on_awake = false;
    return s;
}

// One model serves the drawer, the shelf, the lock view and the player's hand. The round head is
// at the origin and the shaft runs along +z from 0.02 to 0.14, so callers turn the object to aim
// the key.
void key_model(eng::GameObject& obj) {
    mesh(obj, eng::Shape::Cylinder, {0.07f, 0.02f, 0.07f}, kKeyGold);
    mesh(obj, eng::Shape::Box, {0.02f, 0.015f, 0.12f}, kKeyGold, {0, 0, 0.08f});
}

game::Drawer& drawer(eng::GameObject& desk, int index, float x, bool with_key) {
    // Local to the desk: its front is at z = -0.55.
    eng::GameObject& d = node("Drawer" + std::to_string(index + 1), &desk, {x, 0.15f, -0.5f});
    d.layer = layers::Interactable;
    mesh(d, eng::Shape::Box, {0.9f, 0.28f, 0.06f}, kDarkWood, {0, 0, -0.03f});
    mesh(d, eng::Shape::Box, {0.1f, 0.04f, 0.04f}, colour::steel, {0, 0, -0.08f});
    mesh(d, eng::Shape::Box, {0.86f, 0.24f, 0.7f}, kWood, {0, 0, 0.35f});
    d.add_component<eng::BoxCollider>(glm::vec3{0.9f, 0.28f, 0.1f}, glm::vec3{0, 0, -0.03f});
    auto& slide = d.add_component<game::drawOPen>();
    slide.positionToOPen = &node("OpenPosition", &desk, {x, 0.15f, -1.05f});
    auto& front = d.add_component<game::Drawer>();
    front.displayName = "Desk drawer";
    front.drawOPen = &slide;
    front.outline = &outline_on(d);
    front.hudNav = &marker("DrawerMarker", d, {0, 0.3f, 0}, "drawer");
    if (with_key) {
        eng::GameObject& inside = node("KeyInDrawer", &d, {0, 0.14f, 0.3f});
        key_model(inside);
        inside.set_active(false);
        front.keyObject = &inside;
    }
    sound(d, eng::audio::AudioClip::noise("drawer slide", 0.35f, 0.35f, 0.2f, 7));
    return front;
}

// The computer: the lit screen on the desk's monitor, used through its
// interaction collider. Its mission list marks entry 8, so it asks the level
// for its guidance animation when it opens the market.
eng::GameObject& computer(eng::GameObject& desk) {
    box("Monitor", &desk, {0, 0.75f, 0.15f}, {0.95f, 0.62f, 0.08f}, colour::tyre, Solid::None);
    box("MonitorStand", &desk, {0, 0.5f, 0.2f}, {0.12f, 0.25f, 0.12f}, colour::tyre, Solid::None);
    box("Keyboard", &desk, {0, 0.41f, -0.2f}, {0.6f, 0.03f, 0.2f}, colour::tyre, Solid::None);

    eng::GameObject& pc = node("PC", &desk, {0, 0.75f, 0.1f});
    pc.layer = layers::Interactable;
    mesh(pc, eng::Shape::Box, {0.85f, 0.52f, 0.02f}, {0.25f, 0.6f, 0.95f, 1.f}, {0, 0, -0.03f}).emissive =
        true;
    pc.add_component<eng::BoxCollider>(glm::vec3{1.0f, 0.7f, 0.3f});
    auto& c = pc.add_component<game::PC>();
    c.displayName = "Computer";
    c.outline = &outline_on(pc);
    c.hudNavigation = &marker("PCMarker", pc, {0, 0.5f, 0}, "computer");
    c.hudNavigation->set_active(true); // shown whenever the computer is
    // One pointer to the computer: the marker. No pointing hand besides it
    // (HandArrow stays unset), which would mark the same thing twice.
    auto& mission = pc.add_component<game::mission_Define>();
    mission.missionchecker = std::vector<bool>(12, false);
    mission.missionchecker[8] = true;
    mission.mission_Definer = &mission;
    pc.set_active(false);
    return pc;
}

game::Kabard& cupboard(eng::GameObject& office, glm::vec3 at) {
    // Against the east wall, its door facing west into the room.
    eng::GameObject& body =
        box("Cupboard", &office, at, {0.8f, 2.2f, 1.4f}, kWood, Solid::Block, layers::Interactable);
    auto& kabard = body.add_component<game::Kabard>();
    kabard.displayName = "Cupboard";
    // No level of today keeps anything in it: the unlock says so as its key
    // view comes up (CupboardNote, below), not after it.
    kabard.outline = &outline_on(body);
    kabard.hudNav = &marker("CupboardMarker", body, {0, 1.4f, 0}, "cupboard");

    // Two narrow doors, each turning about its own edge of the front: a
    // single wide door swept more than a metre into the room, through the
    // player standing at the cupboard.
    eng::GameObject& hinge = node("CupboardDoor", &body, {-0.42f, 0.f, 0.f});
    eng::GameObject& north = node("North", &hinge, {0.f, 0.f, 0.68f});
    mesh(north, eng::Shape::Box, {0.05f, 2.1f, 0.66f}, kDarkWood, {0, 0, -0.335f});
    eng::GameObject& south = node("South", &hinge, {0.f, 0.f, -0.68f});
    mesh(south, eng::Shape::Box, {0.05f, 2.1f, 0.66f}, kDarkWood, {0, 0, 0.335f});
    mesh(south, eng::Shape::Box, {0.04f, 0.12f, 0.06f}, colour::steel, {-0.04f, 0.05f, 0.16f});
    auto& door = hinge.add_component<game::openCloseDoor>();
    auto& anim = hinge.add_component<eng::anim::Animator>();
    anim.add_trigger("open");
    anim.add_trigger("close");
    using eng::anim::Track;
    // Both doors swing out into the room, the north one by a positive turn.
    auto both = [](float from, float to, float length) {
        return std::vector<Track>{Track::local_euler("North", {{0.f, {0, from, 0}}, {length, {0, to, 0}}}),
                                  Track::local_euler("South", {{0.f, {0, -from, 0}}, {length, {0, -to, 0}}})};
    };
    anim.add_state({.name = "Closed", .tracks = both(0.f, 0.f, 0.f)});
    anim.add_state({.name = "Opening", .length = 0.8f, .tracks = both(0.f, 100.f, 0.8f)});
    anim.add_state({.name = "Open", .tracks = both(100.f, 100.f, 0.f)});
    anim.add_state({.name = "Closing", .length = 0.8f, .tracks = both(100.f, 0.f, 0.8f)});
    anim.add_transition(
        {.from = "Closed", .to = "Opening", .conditions = {eng::anim::Condition::trigger("open")}});
    anim.add_transition({.from = "Opening", .to = "Open", .exit_time = 1.f});
    anim.add_transition(
        {.from = "Open", .to = "Closing", .conditions = {eng::anim::Condition::trigger("close")}});
    anim.add_transition({.from = "Closing", .to = "Closed", .exit_time = 1.f});
    door.door = &sound(hinge, eng::audio::AudioClip::sweep("cupboard door", 320.f, 180.f, 0.6f, 0.25f,
                                                           eng::audio::Wave::Saw));
    door.kaybard = &kabard;

    // The key-in-lock view: a close look at the lock with the key turning in it.
    eng::GameObject& view = node("KeyInLockView", &body, {0, 0, 0});
    eng::GameObject& cam = node("LockCamera", &view, {0, 0, 0});
    cam.transform.set_position(body.transform.position() + glm::vec3{-1.4f, 0.5f, -0.9f});
    cam.transform.look_at(body.transform.position() + glm::vec3{-0.45f, 0.05f, -0.52f});
    cam.add_component<eng::Camera>().depth = 14.f;
    eng::GameObject& lock_key = node("KeyInLock", &view, {-0.47f, 0.05f, -0.52f}, {0, -90, 0});
    key_model(lock_key);
    view.set_active(false);
    door.keyStore = &view;

    kabard.openCloseDoor = &door;
    auto& note = body.add_component<CupboardNote>();
    note.door = &door;
    note.text = kCupboardNote;
    return kabard;
}

} // namespace

OfficeParts build_office(eng::GameObject& parent) {
    OfficeParts parts;
    const glm::vec3 c = dl::kOffice;
    const float hx = dl::kOfficeSize.x / 2.f, hz = dl::kOfficeSize.y / 2.f;
    eng::GameObject& office = node("Office", &parent, c);
    parts.root = &office;
    // No level of today asks for the drawers, key or cupboard: their steps count nowhere.
    parts.reporting = &office.add_component<game::ReportingLevels>();

    const float y = kWallHeight / 2.f, t = 0.25f;
    wall("OfficeNorth", office, {0, y, hz}, {2 * hx, kWallHeight, t});
    wall("OfficeWest", office, {-hx, y, 0}, {t, kWallHeight, 2 * hz});
    wall("OfficeEast", office, {hx, y, 0}, {t, kWallHeight, 2 * hz});
    // The south wall with the doorway in its middle (2 units wide).
    const float side = hx - 1.f;
    wall("OfficeSouthWest", office, {-1.f - side / 2.f, y, -hz}, {side, kWallHeight, t});
    wall("OfficeSouthEast", office, {1.f + side / 2.f, y, -hz}, {side, kWallHeight, t});
    box("OfficeLintel", &office, {0, kWallHeight - 0.3f, -hz}, {2.f, 0.6f, t}, kOfficeWall, Solid::None);
    box("OfficeRoof", &office, {0, kWallHeight + 0.15f, 0}, {2 * hx + 0.6f, 0.3f, 2 * hz + 0.6f}, kOfficeRoof,
        Solid::None);
    box("OfficeSign", &office, {0, kWallHeight + 0.7f, -hz - 0.2f}, {3.f, 0.7f, 0.1f}, colour::brand,
        Solid::None)
        .get_component<eng::MeshRenderer>()
        ->emissive = true;
    box("OfficeFloor", &office, {0, 0.02f, 0}, {2 * hx, 0.02f, 2 * hz}, {0.6f, 0.55f, 0.5f, 1.f},
        Solid::None);
    parts.door = &node("Doorway", &office, {0, 0, -hz});
    // Markers on things outside lead a player in the office to its doorway
    // first (and markers on things inside lead one outside to it).
    game::guide_through_doorway(office, {&office, {hx, hz}, parts.door});

    eng::GameObject& lamp = node("OfficeLamp", &office, {0, kWallHeight - 0.2f, 0});
    mesh(lamp, eng::Shape::Box, {1.f, 0.06f, 0.3f}, {1.f, 1.f, 0.92f, 1.f}).emissive = true;
    lamp.add_component<eng::Light>(eng::LightType::Point, glm::vec3{1.f, 0.95f, 0.85f}, 1.f).range = 8.f;
    lamp.add_component<game::DayNightLight>(0.3f, 1.f); // by day it would only glare through the walls

    // The desk against the north wall, the computer on it, two drawers in front.
    eng::GameObject& desk = obstacle("Desk", &office, {0, 0.4f, hz - 0.75f}, {2.6f, 0.8f, 1.1f}, kWood);
    parts.pc = &computer(desk);
    parts.drawers[0] = &drawer(desk, 0, -0.7f, true); // the first drawer hides a key
    parts.drawers[1] = &drawer(desk, 1, 0.7f, false);

    // A shelf on the west wall with the cupboard key on it.
    box("Shelf", &office, {-hx + 0.35f, 1.0f, 0.5f}, {0.45f, 0.05f, 1.4f}, kWood, Solid::None);
    eng::GameObject& key_obj = node("Key", &office, {-hx + 0.35f, 1.05f, 0.5f}, {0, 90, 0});
    key_obj.layer = layers::Interactable;
    key_model(key_obj);
    key_obj.add_component<eng::BoxCollider>(glm::vec3{0.35f, 0.2f, 0.35f});
    auto& key = key_obj.add_component<game::Key>();
    key.displayName = "Cupboard key";
    key.outline = &outline_on(key_obj);
    key.HudNav = &marker("KeyMarker", office, {-hx + 0.35f, 1.4f, 0.5f}, "key");
    parts.key = &key;

    parts.cupboard = &cupboard(office, {hx - 0.55f, 1.1f, -0.6f});
    return parts;
}

// Call this once per hand: every call creates another KeyInHand object and points the office at
// the new one.
void give_office_key_hand(OfficeParts& office, eng::GameObject& hand) {
    eng::GameObject& in_hand = node("KeyInHand", &hand, {0.f, 0.05f, 0.f}, {-30.f, 0.f, 0.f});
    key_model(in_hand);
    in_hand.set_active(false);
    // Both get the same object, so the key and the cupboard act on one shared carried key.
    if (office.key) office.key->key = &in_hand;
    if (office.cupboard) office.cupboard->key = &in_hand;
}

OfficeParts office_parts(eng::GameObject& world_root) {
    OfficeParts parts;
    // The office is found only if build_office's parent is named "Delivery" and lies directly
    // under world_root. If it is not found, every pointer in the result stays null.
    eng::GameObject* office = world_root.find("Delivery/Office");
    if (!office) return parts;
    parts.root = office;
    parts.reporting = office->get_component<game::ReportingLevels>();
    parts.pc = office->find("Desk/PC");
    // Object names count from 1 and the array from 0, so "Drawer1" becomes drawers[0]. A piece
    // that is not found leaves its own pointer null without stopping the others.
    for (int i = 0; i < 2; ++i)
        if (eng::GameObject* d = office->find("Desk/Drawer" + std::to_string(i + 1)))
            parts.drawers[i] = d->get_component<game::Drawer>();
    if (eng::GameObject* k = office->find("Key")) parts.key = k->get_component<game::Key>();
    if (eng::GameObject* cb = office->find("Cupboard")) parts.cupboard = cb->get_component<game::Kabard>();
    parts.door = office->find("Doorway");
    return parts;
}

} // namespace content
