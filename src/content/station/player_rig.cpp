/*
 * Assembles the player as one object tree and hands back pointers to the parts other code needs.
 * The body carries the collision capsule, input, movement, interaction and footstep components;
 * below it hang the camera pivot, the eye and the hand, so whatever turns or moves the pivot
 * carries the view and the held nozzle along. The components are linked to each other last, once
 * the nodes they point at exist.
 */
#include "content/station/player_rig.h"

#include "content/sound_shapes.h"
#include "content/station/layers.h"
#include "content/station/shapes.h"
#include "engine/audio/source.h"
#include "engine/graphics/camera.h"
#include "engine/physics/character_controller.h"
#include "game/audio/footsteps.h"
#include "game/player/first_person_controller.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"
#include "game/player/player_input.h"

namespace content {

PlayerRig build_player(eng::GameObject* parent, glm::vec3 position) {
    using namespace shapes;
    eng::GameObject& body = node("Player", parent, position);
    body.tag = "Player";
    body.layer = layers::Player;
    auto& cc = body.add_component<eng::CharacterController>();
    // The centre is half the height, so the capsule spans 0 to 1.8 and the body's origin is at the
    // feet; changing the height means changing the centre too.
    cc.radius = 0.35f;
    cc.height = 1.8f;
    cc.center = {0.f, 0.9f, 0.f};
    auto& input = body.add_component<game::PlayerInput>();
    auto& fpc = body.add_component<game::FirstPersonController>();
    auto& interactor = body.add_component<game::FPSInteractor>();
    interactor.interactableLayer = layers::kInteractionMask;
    interactor.occluderLayers = layers::kViewBlockingMask;
    interactor.acrossLayers = layers::kAcrossMask;
    auto& player = body.add_component<game::Player>();
    auto& steps = body.add_component<eng::audio::AudioSource>();
    steps.clip = sound_shapes::footstep();
    // Without this a footstep would sound as soon as the player starts; Footsteps gets the source
    // to play it from.
    steps.play_on_awake = false;
    body.add_component<game::Footsteps>().source = &steps;

    eng::GameObject& pivot = node("CameraRoot", &body, {0.f, 1.65f, 0.f});
    eng::GameObject& eye = node("MainCamera", &pivot, {0.f, 0.f, 0.f});
    eye.tag = "MainCamera";
    auto& cam = eye.add_component<eng::Camera>();
    cam.field_of_view = 65.f;
    cam.near_clip = 0.05f;

    // Low and to the right: the held nozzle keeps clear of the aiming dot and
    // the marker round it.
    eng::GameObject& hand = node("Hand", &eye, {0.34f, -0.42f, 0.55f});
    eng::GameObject& in_hand = node("NozzleInHand", &hand, {0.f, 0.f, 0.f}, {-20.f, 0.f, 0.f});
    mesh(in_hand, eng::Shape::Box, {0.1f, 0.28f, 0.1f}, colour::nozzle);
    mesh(in_hand, eng::Shape::Cylinder, {0.045f, 0.22f, 0.045f}, colour::steel, {0.f, 0.12f, 0.1f});
    // Hidden at the start: the hand is empty until the returned nozzleInHand is switched on.
    in_hand.set_active(false);

    fpc.cameraRoot = &pivot;
    fpc.RotSpeed = 1.5f;
    fpc.moveSpeed = 5.f;
    fpc.bobbSpeed = 10.f;
    fpc.bobbAmount = 0.04f;
    // These are plain pointers to components added above, so those must stay at their addresses
    // for as long as the player lives.
    player.input = &input;
    player.controller = &fpc;
    player.interactor = &interactor;
    return {&body, &eye, &hand, &in_hand};
}

} // namespace content
