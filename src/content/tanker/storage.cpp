/*
 * Builds the storage area from primitives: the pad with its fittings, the hose, three cameras and
 * the fill button. The fixed parts show at once, while the hose, the cameras and the button start
 * inactive and are handed out through StorageParts or the button's CarTank. The Storage root sits
 * at its parent's origin, so layout coordinates serve directly as local positions; this needs a
 * parent that stands unturned at the world origin.
 */
#include "content/tanker/storage.h"

#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "content/tanker/delivery_layout.h"
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/physics/collider.h"
#include "game/equipment/car_tank.h"

namespace content {
namespace {

using namespace shapes;
namespace dl = delivery_layout;

// Takes world coordinates, so the node is made at zero and then placed. The button's root already
// stands at x 36: its camera, meant for x 33.8, would land at 69.8 if that were used as a local
// position.
eng::GameObject& view(std::string name, eng::GameObject& parent, glm::vec3 pos, glm::vec3 target,
                      float depth) {
    eng::GameObject& cam = node(std::move(name), &parent, {0, 0, 0});
    cam.transform.set_position(pos);
    cam.transform.look_at(target);
    cam.add_component<eng::Camera>().depth = depth;
    cam.set_active(false);
    return cam;
}

// The fill button: a pedestal with a cap that is pressed down while its
// "PushButton" flag is set; using it pours the delivered deal into the storage.
eng::GameObject& fill_button(eng::GameObject& parent) {
    eng::GameObject& root = node("Push_Button", &parent, dl::kFillButton);
    eng::GameObject& pedestal = box("Pedestal", &root, {0, 0.55f, 0}, {0.5f, 1.1f, 0.5f}, colour::steel);
    // The default Solid::Block gives the box its collider; with Solid::None this lookup would have
    // nothing to find.
    pedestal.get_component<eng::BoxCollider>()->carve = true;

    // At 0.12 high round y 1.16, the cap spans 1.10 to 1.22 and rests on the pedestal's top at
    // 1.1.
    eng::GameObject& cap = box("FillPushButton", &root, {0, 1.16f, 0}, {0.34f, 0.12f, 0.34f}, colour::brand,
                               Solid::Block, layers::Interactable);
    cap.get_component<eng::MeshRenderer>()->emissive = true;
    auto& tank = cap.add_component<game::CarTank>();
    tank.displayName = "Storage fill button";
    tank.IsPushed = true;

    auto& anim = cap.add_component<eng::anim::Animator>();
    anim.add_bool("PushButton");
    // The raised position has to equal the one the cap is built at, or it would jump when the
    // animator takes over. Pressing lowers it by 0.06, half its height, into the pedestal within
    // 0.2 s.
    const glm::vec3 up{0, 1.16f, 0}, down{0, 1.1f, 0};
    anim.add_state({.name = "Up", .tracks = {eng::anim::Track::local_position("", {{0.f, up}})}});
    anim.add_state({.name = "PushButtonAnim",
                    .length = 0.2f,
                    .tracks = {eng::anim::Track::local_position("", {{0.f, up}, {0.2f, down}})}});
    anim.add_transition(
        {.from = "Up", .to = "PushButtonAnim", .conditions = {eng::anim::Condition::is_true("PushButton")}});
    anim.add_transition(
        {.from = "PushButtonAnim", .to = "Up", .conditions = {eng::anim::Condition::is_false("PushButton")}});

    // The view of the button while it is pressed.
    eng::GameObject& cam = view("FillButtonCamera", root, dl::kFillButton + glm::vec3{-2.2f, 2.f, -1.6f},
                                dl::kFillButton + glm::vec3{0, 1.1f, 0}, 14.f);
    tank.Cam = cam.get_component<eng::Camera>();

    // On the button's cap, where the aiming dot uses it.
    eng::GameObject& marker = node("FillButtonMarker", &root, {0, 0, 0});
    auto& mark = marker.add_component<eng::ScreenMarker>();
    mark.icon = "button";
    mark.target = &cap;
    root.set_active(false); // level 1 shows it
    return root;
}

} // namespace

StorageParts build_storage(eng::GameObject& parent) {
    StorageParts parts;
    eng::GameObject& root = node("Storage", &parent, {0, 0, 0});
    parts.root = &root;

    box("StoragePad", &root, dl::kStoragePad + glm::vec3{0, 0.03f, 0}, {4.f, 0.06f, 6.f}, colour::concrete,
        Solid::None);
    // The discs span y 0.06 to 0.08, so they lie on top of the pad, which ends at 0.06.
    for (float dz : {-1.8f, 1.8f})
        cylinder("Manhole", &root, dl::kStoragePad + glm::vec3{-0.5f, 0.07f, dz}, {0.9f, 0.02f, 0.9f},
                 colour::steel, Solid::None);
    cylinder("StorageFillPoint", &root, dl::kFillPoint, {0.35f, 0.5f, 0.35f}, {0.95f, 0.8f, 0.1f, 1.f},
             Solid::None);
    // Vents and the sign on the pad's west edge, clear of the walk to the road.
    for (float dz : {-2.6f, -1.9f}) {
        eng::GameObject& vent = cylinder("Vent", &root, dl::kStoragePad + glm::vec3{-1.8f, 2.f, dz},
                                         {0.12f, 4.f, 0.12f}, colour::steel);
        vent.get_component<eng::BoxCollider>()->carve = true;
    }
    box("StorageSign", &root, dl::kStoragePad + glm::vec3{-1.85f, 1.2f, -1.f}, {0.06f, 0.6f, 1.2f},
        colour::brand, Solid::None);

    // The hose from the trailer's outlet to the fill point.
    const glm::vec3 outlet{dl::kTankerLaneX - 1.25f, 0.9f, dl::kFillPoint.z};
    // The box runs along x without turning, so the outlet shares the fill point's z and must lie
    // east of it: from 37.2 to 38.75 gives a length of 1.55, centred at x 37.975.
    const glm::vec3 mid = (outlet + dl::kFillPoint) * 0.5f;
    eng::GameObject& pipe = box("supplyPipe", &root, mid, {outlet.x - dl::kFillPoint.x, 0.14f, 0.14f},
                                colour::nozzle, Solid::None);
    pipe.set_active(false);
    parts.supplyPipe = &pipe;

    parts.supplyCamera = &view("SupplyCamera", root, {31.f, 5.f, -21.f}, {39.f, 1.f, -10.f}, 12.f);
    parts.lastSupplyCamera = &view("Last_Supply_Camera", root, {33.5f, 3.f, -3.5f}, dl::kFillPoint, 12.f);
    parts.pushButton = &fill_button(root);
    return parts;
}

} // namespace content
