/*
 * Equips the player and the HUD for the side-job levels and offers those levels small helpers.
 * build_sidejobs() hangs the bottle, bin, gun and torch on the player's rig, adds the washer,
 * restorer and shooter components, builds their HUD panels and records the shared parts in
 * SideJobKit, from which sidejob_kit() hands them out later. The tools are left switched off for a
 * level to turn on. HUD buttons and keyboard meet in virtual keys, so a tool needs to know only
 * its key.
 */
#include "content/sidejobs/sidejob_kit.h"

#include <cmath>

#include "content/sidejobs/sidejob_layers.h"
#include "content/sidejobs/spray_jet.h"
#include "content/sound_shapes.h"
#include "content/station/shapes.h"
#include "content/ui_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sky.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/equipment/fps_washer.h"
#include "game/equipment/gun.h"
#include "game/equipment/light_restorer.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/player/first_person_controller.h"
#include "game/player/player.h"

namespace content {
namespace {

using namespace shapes;
using namespace content::ui;

constexpr glm::vec4 kBottle{0.15f, 0.55f, 0.95f, 1.f};
constexpr glm::vec4 kBinGreen{0.2f, 0.45f, 0.2f, 1.f};
constexpr glm::vec4 kGunMetal{0.12f, 0.12f, 0.14f, 1.f};

// A HUD button that holds a virtual key while it is pressed (the tools read
// the keys, so the desktop keys and the touch buttons act alike).
void hold_key(eng::ui::Button& button, const char* key) {
    // Copied to a string because the callbacks outlive this call, while the pointer's target need
    // not. The release handler matters as much as the press: without it the key would stay held.
    std::string k = key;
    button.on_press.add_authored([k] { eng::input::set_key(k, true); });
    button.on_release.add_authored([k] { eng::input::set_key(k, false); });
}

// A progress bar: a dark track with a fill that follows the slider's value.
eng::ui::Slider& progress_bar(std::string name, eng::GameObject& parent, Place at, float max,
                              glm::vec4 fill_colour) {
    auto& track = panel(std::move(name), parent, at, {0.f, 0.f, 0.f, 0.6f});
    auto& slider = track.game_object().add_component<eng::ui::Slider>();
    slider.min_value = 0.f;
    slider.max_value = max;
    slider.interactable = false;
    auto& fill = panel("Bar", track.game_object(), {kLeft, {0.f, 0.f}, at.size}, fill_colour);
    fill.raycast_target = false;
    auto& rt = eng::ui::rect_of(fill.game_object());
    // Pinned to the track's left edge over its full height, with the pivot there too, so the fill
    // grows rightwards. The zero size_delta gives it no width beyond its anchors, which is an
    // empty bar at value 0.
    rt.anchor_min = {0.f, 0.f};
    rt.anchor_max = {0.f, 1.f};
    rt.pivot = {0.f, 0.5f};
    rt.anchored_position = {0.f, 0.f};
    rt.size_delta = {0.f, 0.f};
    slider.fill_rect = &rt;
    // Set without notifying, so building the bar triggers no change handlers.
    slider.set_value_without_notify(0.f);
    return slider;
}

eng::GameObject& bottle_in_hand(eng::GameObject& hand) {
    eng::GameObject& b = node("SprayBottleInHand", &hand, {-0.05f, 0.f, 0.f}, {-10.f, 0.f, 0.f});
    mesh(b, eng::Shape::Cylinder, {0.09f, 0.2f, 0.09f}, kBottle);
    mesh(b, eng::Shape::Box, {0.05f, 0.06f, 0.1f}, {0.9f, 0.9f, 0.9f, 1.f}, {0.f, 0.13f, 0.03f});
    b.set_active(false);
    return b;
}

// The jet at the bottle's nozzle, aimed by SprayJet at what the dot is on.
eng::GameObject& water_jet(eng::GameObject& bottle, game::FPSWasher& washer) {
    // A child of the bottle, so it moves with it and cannot show while the bottle is hidden. The
    // particles play on awake, so activating this object is what starts the spray.
    eng::GameObject& jet = node("WaterJet", &bottle, {0.f, 0.13f, 0.1f});
    auto& p = jet.add_component<eng::ParticleSystem>();
    p.colour = {0.6f, 0.85f, 1.f, 0.8f};
    p.rate = 90.f;
    p.lifetime = 0.5f;
    p.speed = 9.f;
    p.spread = 6.f;
    p.size = 0.05f;
    p.gravity = -3.f;
    p.play_on_awake = true;
    auto& aim = jet.add_component<SprayJet>();
    aim.washer = &washer;
    aim.drops = &p;
    auto& sound = jet.add_component<eng::audio::AudioSource>();
    sound.clip = sound_shapes::spray_hiss();
    sound.set_loop(true);
    jet.set_active(false);
    return jet;
}

eng::GameObject& bin_in_hand(eng::GameObject& hand) {
    eng::GameObject& b = node("BinInHand", &hand, {-0.1f, -0.05f, 0.05f});
    mesh(b, eng::Shape::Cylinder, {0.22f, 0.26f, 0.22f}, kBinGreen);
    b.set_active(false);
    return b;
}

eng::GameObject& gun_in_hand(eng::GameObject& hand, game::Gun_Shot& shooter) {
    eng::GameObject& g = node("GunInHand", &hand, {0.f, 0.02f, 0.05f});
    // The meshes sit on a child because the recoil track rotates "Model": the gun's own placement
    // in the hand and the muzzle stay still.
    eng::GameObject& model = node("Model", &g, {0.f, 0.f, 0.f});
    mesh(model, eng::Shape::Box, {0.05f, 0.07f, 0.24f}, kGunMetal, {0.f, 0.03f, 0.06f});
    mesh(model, eng::Shape::Box, {0.045f, 0.12f, 0.06f}, kGunMetal, {0.f, -0.05f, -0.02f});
    auto& anim = g.add_component<eng::anim::Animator>();
    anim.add_trigger("Shot");
    anim.add_state({.name = "Idle", .length = 1.f, .loop = true});
    // Tilts by 18 degrees within 0.05 s and settles back over the remaining 0.2 s.
    anim.add_state({.name = "Recoil",
                    .length = 0.25f,
                    .tracks = {eng::anim::Track::local_euler(
                        "Model", {{0.f, {0, 0, 0}}, {0.05f, {-18.f, 0, 0}}, {0.25f, {0, 0, 0}}})}});
    // to_self lets a shot during the 0.25 s recoil start it again from the beginning, so quick
    // shots each show a kick.
    anim.add_transition(
        {.to = "Recoil", .conditions = {eng::anim::Condition::trigger("Shot")}, .to_self = true});
    anim.add_transition({.from = "Recoil", .to = "Idle", .exit_time = 1.f});

    eng::GameObject& muzzle = node("Muzzle", &g, {0.f, 0.03f, 0.2f});
    auto& flash = muzzle.add_component<eng::ParticleSystem>();
    flash.colour = {1.f, 0.8f, 0.3f, 1.f};
    // 400 a second for 0.06 s is a burst of about 24 particles, not a stream; with play_on_awake
    // off it waits until it is played.
    flash.rate = 400.f;
    flash.duration = 0.06f;
    flash.lifetime = 0.12f;
    flash.speed = 3.f;
    flash.spread = 35.f;
    flash.size = 0.06f;
    flash.gravity = 0.f;
    flash.play_on_awake = false;
    auto& bang = muzzle.add_component<eng::audio::AudioSource>();
    bang.clip = sound_shapes::gun_shot();
    bang.play_on_awake = false;

    shooter.gun = &g;
    shooter.shot_Flash = &flash;
    shooter.shot_Sound = &bang;
    g.set_active(false);
    return g;
}

} // namespace

// The tool's enabled state follows this object's visibility, so showing or hiding the HUD group is
// enough to switch the tool with it.
void ToolWhileShown::on_enable() {
    if (tool) tool->set_enabled(true);
}

void ToolWhileShown::on_disable() {
    if (tool) tool->set_enabled(false);
}

void face_player(glm::vec3 toward) {
    game::GameManager* gm = game::GameManager::instance.get();
    game::Player* p = gm ? gm->player.get() : nullptr;
    if (!p) return;
    glm::vec3 d = toward - p->transform().position();
    // Only the ground direction counts: dropping y keeps a target above or below from affecting
    // the turn. A target closer than 0.001 gives no usable direction, so the facing stays as it
    // is.
    d.y = 0.f;
    if (glm::length(d) < 1e-3f) return;
    // Yaw is measured from +z towards +x, hence x before z: a target straight along +z gives 0,
    // along +x 90 and along -x -90 degrees.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    p->transform().set_euler_angles({0.f, yaw, 0.f});
    // The controller holds its own look angles; they are set to the same yaw and a level pitch so
    // that they agree with the transform.
    if (p->controller) {
        p->controller->rotX = yaw;
        p->controller->rotY = 0.f;
    }
}

void FacePlayerOnStart::start() {
    face_player(toward);
}

void NightTorch::late_update() {
    if (!light) return;
    // The sky decides again in each late_update, so switching the light from elsewhere does not
    // last while this component runs.
    const bool night = eng::world().service<eng::Sky>().is_night();
    if (light->enabled() != night) light->set_enabled(night);
}

void hud_message(const std::string& text) {
    if (game::UIBinding* ui = game::GameManager::current_hud("side jobs")) ui->ShowMessageWithText(text);
}

// Null until build_sidejobs() has added the kit to the player, so callers have to check it.
SideJobKit* sidejob_kit(const GameplaySceneRefs& refs) {
    return refs.player ? refs.player->get_component<SideJobKit>() : nullptr;
}

// Needs the player, its rig and the HUD built beforehand. A missing piece is logged and the
// function returns; past the first check the kit is already on the player, so finding a kit does
// not prove that its parts are filled.
void build_sidejobs(GameplaySceneRefs& refs) {
    if (!refs.player || !refs.hud || !refs.userInterface) {
        eng::log::error("Side jobs: the scene has no player or HUD; side-job levels will not work");
        return;
    }
    eng::GameObject& body = *refs.player;
    auto& kit = body.add_component<SideJobKit>();
    auto* player = body.get_component<game::Player>();
    eng::GameObject* hand = refs.player_rig.hand;
    eng::GameObject* eye = refs.player_rig.eye;
    if (!hand || !eye || !player) {
        eng::log::error("Side jobs: the player has no hand");
        return;
    }
    kit.hand = hand;

    // Held tools.
    eng::GameObject& bottle = bottle_in_hand(*hand);
    player->paintBotel = &bottle;
    kit.bottleInHand = &bottle;
    eng::GameObject& bin = bin_in_hand(*hand);
    player->Bin = &bin;
    kit.binInHand = &bin;

    auto& washer = body.add_component<game::FPSWasher>();
    // The jet stops at walls, people and the ground too.
    washer.washLayer = layers::kSprayMask | eng::layer_bit(layers::Default) | eng::layer_bit(layers::Ground);
    washer.maxDistance = 8;
    // The jet object serves as both the effect and the nozzle. water_jet() in turn points SprayJet
    // back at this washer, so the washer has to exist first.
    washer.fpsWaterWash = &water_jet(bottle, washer);
    washer.nozzle = washer.fpsWaterWash;
    kit.washer = &washer;

    auto& restorer = body.add_component<game::LightRestorer>();
    // 25 a second against the restore bar's maximum of 100 gives the 4 s.
    restorer.fillerTime = 25.f; // 4 seconds to restore a box
    restorer.interactableLayer = layers::kInteractionMask;
    restorer.detectionRange = 10.f;
    auto& hum = body.add_component<eng::audio::AudioSource>();
    hum.clip = eng::audio::AudioClip::tone("PowerHum", 110.f, 1.f, 0.25f, eng::audio::Wave::Square);
    hum.set_loop(true);
    hum.set_enabled(false);
    restorer.audios = &hum;
    restorer.trig =
        eng::audio::AudioClip::jingle("PowerBack", {{523.f, 0.12f}, {659.f, 0.12f}, {784.f, 0.25f}}, 0.4f);
    restorer.set_enabled(false);
    kit.restorer = &restorer;

    auto& shooter = body.add_component<game::Gun_Shot>();
    kit.gunInHand = &gun_in_hand(*hand, shooter);
    shooter.set_enabled(false);
    kit.shooter = &shooter;

    // A torch for the night levels.
    eng::GameObject& torch = node("Torch", eye, {0.2f, -0.1f, 0.f});
    // The torch hangs on the eye, so the beam follows the view; NightTorch takes over the
    // switching from its disabled start.
    auto& beam = torch.add_component<eng::Light>(eng::LightType::Spot, glm::vec3{1.f, 0.95f, 0.85f}, 1.4f);
    beam.range = 16.f;
    beam.spot_angle = 55.f;
    beam.set_enabled(false);
    body.add_component<NightTorch>().light = &beam;

    // HUD: the spray group (shown by the car wash's washing stage).
    game::UIBinding& ui = *refs.userInterface;
    eng::GameObject& controls = *ui.controls;
    eng::GameObject& spray = layer("carWashButton", controls);
    auto& spray_button =
        button("sprayButton", spray, "Spray", {kBottomRight, {-480.f, 240.f}, {220.f, 220.f}});
    hold_key(spray_button, "X");
    // Low in the middle, clear of the objective panel top left.
    auto& wash_box = panel("WashProgress", spray, {kBottom, {0.f, 110.f}, {620.f, 110.f}});
    kit.washSlider = &progress_bar("WashSlider", wash_box.game_object(),
                                   {kBottom, {0.f, 22.f}, {560.f, 26.f}}, 34.f, {0.3f, 0.7f, 1.f, 1.f});
    label("Caption", wash_box.game_object(), "Car washed", {kTopLeft, {150.f, -30.f}, {280.f, 50.f}}, 32.f);
    kit.washPercent =
        &label("washed", wash_box.game_object(), "0 %", {kTopRight, {-90.f, -30.f}, {160.f, 50.f}}, 34.f);
    washer.sliders = kit.washSlider;
    washer.washed = kit.washPercent;
    // From here the group's visibility drives the washer. Both are then put in the off state
    // together, so neither starts out of step with the other.
    spray.add_component<ToolWhileShown>().tool = &washer;
    washer.set_enabled(false);
    spray.set_active(false);
    kit.sprayGroup = &spray;

    // HUD: the gun's reload sign, on a dark plate just under the aiming dot
    // (readable over a bright wall).
    auto& reload = panel("ReloadSign", *ui.gameplay, {kCenter, {0.f, -80.f}, {300.f, 60.f}});
    label("Caption", reload.game_object(), "Reloading...", {kCenter, {0.f, 0.f}, {280.f, 50.f}}, 30.f);
    reload.game_object().set_active(false);
    shooter.reloadSign = &reload.game_object();

    // HUD: the restore progress (shown while the restorer is on).
    auto& restore_box = panel("RestoreProgress", *ui.gameplay, {kCenter, {0.f, -160.f}, {620.f, 110.f}});
    label("Caption", restore_box.game_object(), "Restoring power", {kTopLeft, {170.f, -30.f}, {320.f, 50.f}},
          32.f);
    kit.restorePercent = &label("precentage", restore_box.game_object(), "0 %",
                                {kTopRight, {-90.f, -30.f}, {160.f, 50.f}}, 34.f);
    kit.restoreSlider = &progress_bar("RestoreSlider", restore_box.game_object(),
                                      {kBottom, {0.f, 22.f}, {560.f, 26.f}}, 100.f, {1.f, 0.8f, 0.2f, 1.f});
    // The restorer shows the whole box (caption, bar and share) while it is on.
    restorer.filer = kit.restoreSlider;
    restorer.display = &restore_box.game_object();
    restorer.precentage = kit.restorePercent;
    restore_box.game_object().set_active(false);

    // The HUD's restore and fire buttons hold the tools' keys.
    if (ui.lightRestoreButton)
        if (auto* b = ui.lightRestoreButton->get_component<eng::ui::Button>()) hold_key(*b, "N");
    // A HUD without this button is accepted; the key is then simply not bound to a button here.
    if (ui.gunShotButton)
        if (auto* b = ui.gunShotButton->get_component<eng::ui::Button>()) hold_key(*b, "M");
}

} // namespace content
