// The console's player verbs: aim, walk, teleport, look, move and interact,
// all through the game's own controls (look pad, joystick, interact button),
// and the player's, the station's and the cars' fields of the `state`
// snapshot. TARGET is an object path, a unique name, or @Type / @Type#k: the
// first (or k-th, counting from 1) active object carrying a component of
// that class, such as @FuelNozzle or @CarTank#2.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/norm.hpp>

#include <limits>

#include "app/console.h"
#include "engine/graphics/camera.h"
#include "engine/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "game/actors/barrier.h"
#include "game/actors/car.h"
#include "game/actors/car_spawner.h"
#include "game/equipment/car_tank.h"
#include "game/equipment/fuel_nozzle.h"
#include "game/equipment/gas_station.h"
#include "game/equipment/refueling.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/player/first_person_controller.h"
#include "game/player/fps_interactor.h"
#include "game/player/player.h"
#include "game/player/player_input.h"

namespace app {
namespace {

constexpr float kReach = 2.f; // how close `walk` goes to its target

// Far beyond the station in every direction, and well inside float range.
constexpr double kMaxCoordinate = 1e5;
constexpr double kMaxDrag = 1e5;

double number(const std::string& text, const char* what, double lo, double hi) {
    return parse_number(text, what, lo, hi);
}

Json vec(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// ---- targets --------------------------------------------------------------------------

eng::GameObject* find_typed(const std::string& type, int k) {
    // Returns the k-th match in the order the world is visited, or null when there are fewer than
    // k. The class name must be equal, so a subclass with another name does not match.
    eng::GameObject* found = nullptr;
    int seen = 0;
    eng::world().visit([&](eng::GameObject& o) {
        if (!o.active_in_hierarchy()) return true;
        for (auto& c : o.components())
            if (!c->is_destroyed() && c->type_name() == type) {
                // The break makes an object count once even if it carries two components of the
                // type.
                if (++seen == k) found = &o;
                break;
            }
        // Returning false ends the visit as soon as the object is found.
        return !found;
    });
    return found;
}

// Turns the TARGET word of a verb into one object or throws, so callers need no null check. The @
// form counts active objects alone; a path or name goes through the world's general lookup.
eng::GameObject& target(const std::string& what) {
    if (!what.empty() && what[0] == '@') {
        std::string type = what.substr(1);
        int k = 1;
        if (size_t hash = type.find('#'); hash != std::string::npos) {
            // "@CarTank#2" splits into the type "CarTank" and k = 2; without a '#' k stays 1. The
            // number is cut out before `type` is shortened, since it is read from the same string.
            k = parse_whole(type.substr(hash + 1), "an object number (k counts from 1)", 1,
                            std::numeric_limits<int>::max());
            type = type.substr(0, hash);
        }
        if (eng::GameObject* o = find_typed(type, k)) return *o;
        throw CommandError("no active object number " + std::to_string(k) + " carrying a " + type);
    }
    bool ambiguous = false;
    eng::GameObject* obj = eng::world().find_any(what, &ambiguous);
    if (!obj) throw CommandError("no object '" + what + "'");
    if (ambiguous) throw CommandError("'" + what + "' names more than one object; give its path");
    return *obj;
}

// The point a target is aimed at: the centre of its collider (or of one below it).
glm::vec3 aim_point(eng::GameObject& obj) {
    // The object's own collider is preferred to one on a child. With neither, the object's
    // position serves as the aim point.
    eng::Collider* c = obj.get_component<eng::Collider>();
    if (!c) c = obj.get_component_in_children<eng::Collider>();
    if (!c) return obj.transform.position();
    // The shape's centre is local to the object that carries the collider, which may be a child,
    // so that object's transform is the one to apply.
    return c->game_object().transform.transform_point(c->shape_desc().center);
}

// ---- the player -----------------------------------------------------------------------

struct PlayerParts {
    // Plain references to the parts of the current player. They do not keep it alive, so code that
    // runs frames in a loop fetches them again.
    game::Player& player;
    game::FirstPersonController& fpc;
    game::FPSInteractor& interactor;
    game::PlayerInput& input;
};

// Throws unless the player and all three parts exist, so the verbs can use the references without
// tests of their own.
PlayerParts player() {
    game::Player* p = game::Player::Instance.get();
    if (!p || !p->controller || !p->interactor || !p->input)
        throw CommandError("there is no player in this scene");
    return {*p, *p->controller, *p->interactor, *p->input};
}

eng::Camera& eye() {
    if (eng::Camera* c = eng::Camera::main()) return *c;
    throw CommandError("the player's camera is not active");
}

// Serves both as the `focus` state field and in the replies of `aim` and `interact`. Having
// nothing in focus is a normal answer here, so it gives null and does not throw.
Json focus_json() {
    game::Player* p = game::Player::Instance.get();
    if (!p || !p->interactor || !p->interactor->currentInteractable) return nullptr;
    eng::Component* c = p->interactor->currentInteractable.component();
    return Json{{"path", c->game_object().path()},
                {"type", c->type_name()},
                {"label", game::shown_name(*p->interactor->currentInteractable)}};
}

// The object the centre ray of the view hits now, like the interaction driver.
eng::GameObject* centre_hit(PlayerParts& pp) {
    // Viewport coordinates run from 0 to 1, so (0.5, 0.5) is the middle of the view.
    eng::Ray ray = eye().viewport_point_to_ray({0.5f, 0.5f});
    // The mask joins the interactable and the occluder layers, so a wall in front is returned in
    // place of the thing behind it.
    auto hit = eng::world().service<eng::PhysicsWorld>().raycast(
        ray, pp.interactor.detectionRange, pp.interactor.interactableLayer | pp.interactor.occluderLayers);
    if (!hit) return nullptr;
    // A hit on one collider of a compound body is reported as the body's object when there is one.
    return hit->body ? hit->body : hit->game_object;
}

// Brings an angle into the range from -180 up to but not including 180, the short way round. 350
// becomes 530, then 170, then -10. fmod keeps the sign of its input, so -190 gives -10 and needs
// the extra 360 to end at 170.
float wrap180(float a) {
    a = std::fmod(a + 180.f, 360.f);
    if (a < 0) a += 360.f;
    return a - 180.f;
}

// One frame of look-pad drag that turns the view by (dyaw, dpitch) degrees.
void drag_look(Console& c, PlayerParts& pp, float dyaw, float dpitch) {
    // Divides by the controller's turning speed so that its multiplication yields degrees: at a
    // RotSpeed of 2, a turn of 10 degrees is a drag of 5. A speed of 0 gives no drag and avoids
    // the division.
    const float k = pp.fpc.RotSpeed != 0.f ? 1.f / pp.fpc.RotSpeed : 0.f;
    eng::input::add_axis_delta("Mouse X", dyaw * k);
    eng::input::add_axis_delta("Mouse Y", dpitch * k);
    // The drag is only queued as input; a frame has to run for the controller to turn the view.
    c.advance_frames(1);
}

// Runs frames until the interaction driver has made a detection pass.
void settle_focus(Console& c) {
    // Gives up after ten frames without an error. With a detectionFrequency of 5, frame 13 leaves
    // 3 and the loop goes on, while frame 15 leaves 0 and it returns. The player is looked up
    // again after each frame.
    for (int i = 0; i < 10; ++i) {
        c.advance_frames(1);
        const float frame = static_cast<float>(eng::time().frame_count);
        if (std::fmod(frame, player().interactor.detectionFrequency) <= 2.f) return;
    }
}

// Accepts a relation in either direction, because a ray may meet a child part of the target or a
// parent that holds it.
bool same_or_related(const eng::GameObject& a, const eng::GameObject& b) {
    return &a == &b || a.is_descendant_of(b) || b.is_descendant_of(a);
}

// Whether the first solid thing on the line from `from` towards `to` is the target.
bool first_hit_is(PlayerParts& pp, glm::vec3 from, glm::vec3 to, eng::GameObject& t) {
    const float len = glm::length(to - from);
    // Points this close count as seen; the direction below would otherwise be divided by a length
    // near zero.
    if (len < 1e-3f) return true;
    // The ray runs 0.5 past the point, so a surface slightly behind it is still met: for a point 3
    // away, the cast is 3.5 long. No hit at all counts as not seen.
    auto hit = eng::world().service<eng::PhysicsWorld>().raycast({from, (to - from) / len}, len + 0.5f,
                                                                 pp.interactor.interactableLayer |
                                                                     pp.interactor.occluderLayers);
    return hit && (same_or_related(*hit->game_object, t) || (hit->body && same_or_related(*hit->body, t)));
}

// Where on the target to put the dot: its collider's centre, or when that is
// hidden (by the pump's holder, a counter's edge) a point of the collider the
// eye does see, as a player would aim past what is in the way.
glm::vec3 visible_aim_point(PlayerParts& pp, eng::GameObject& t, glm::vec3 from) {
    const glm::vec3 centre = aim_point(t);
    eng::Collider* c = t.get_component<eng::Collider>();
    if (!c) c = t.get_component_in_children<eng::Collider>();
    // The usual case ends here: the centre is in view, or there is no collider whose points could
    // be tried.
    if (!c || first_hit_is(pp, from, centre, t)) return centre;
    const auto shape = c->shape_desc();
    // The offsets for the sample grid. A box takes 0.35 of each dimension, so dims of (2, 1, 4)
    // give steps of 0.7, 0.35 and 1.4. Other shapes use half of dims.x on every axis.
    const glm::vec3 half =
        shape.kind == eng::detail::ShapeDesc::Kind::Box ? shape.dims * 0.35f : glm::vec3(shape.dims.x * 0.5f);
    // Tries the 27 points of a 3 by 3 by 3 grid in the collider's local space and takes the first
    // one in view, not the nearest or the most central.
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                const glm::vec3 local = shape.center + half * glm::vec3(x, y, z);
                const glm::vec3 p = c->game_object().transform.transform_point(local);
                if (first_hit_is(pp, from, p, t)) return p;
            }
    // Nothing was in view. The centre is returned all the same, and `aim` finds out with its own
    // ray whether the target is reached.
    return centre;
}

// Picks a point on the target, turns the view to it with look-pad drags, lets the interaction
// driver catch up, then checks with a ray what the centre of the view meets. The angles alone do
// not count as success.
Json aim(Console& c, const std::vector<std::string>& args, const std::string&) {
    if (args.size() != 1) throw CommandError("usage: aim TARGET");
    eng::GameObject& t = target(args[0]);
    std::string path = t.path();
    PlayerParts pp = player();
    if (!pp.input.enabled()) throw CommandError("the player cannot turn now (the input is off)");
    // Chosen once, from where the eye is before turning; the attempts below all steer to this
    // point.
    const glm::vec3 point = visible_aim_point(pp, t, eye().transform().position());
    // Each drag runs a frame, in which the eye may move, so the angles are measured again from its
    // new position. Three attempts at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        glm::vec3 from = eye().transform().position();
        glm::vec3 d = point - from;
        // A direction cannot be taken from a vector of almost no length.
        if (glm::length2(d) < 1e-6f) throw CommandError("the view is inside '" + path + "'");
        d = glm::normalize(d);
        // Yaw 0 looks along +z and 90 along +x, which is why x comes first. Pitch is positive
        // upwards.
        float yaw = glm::degrees(std::atan2(d.x, d.z));
        // Rounding can leave the normalised y a little above 1, where asin returns NaN; hence the
        // clamp.
        float pitch = glm::degrees(std::asin(std::clamp(d.y, -1.f, 1.f)));
        // The yaw difference is wrapped so the view takes the short way: from 350 to 10 the plain
        // difference is -340, and the turn made is +20.
        float dyaw = wrap180(yaw - pp.fpc.rotX), dpitch = pitch - pp.fpc.rotY;
        if (std::abs(dyaw) < 0.05f && std::abs(dpitch) < 0.05f) break;
        drag_look(c, pp, dyaw, dpitch);
    }
    // Without this wait, the focus in the reply could still be the one from before the turn.
    settle_focus(c);
    eng::GameObject* hit = centre_hit(pp);
    if (!hit || (hit != &t && !hit->is_descendant_of(t) && !t.is_descendant_of(*hit)))
        throw CommandError("the centre of the view does not reach '" + path + "'" +
                           (hit ? " (it meets '" + hit->path() + "')" : " (out of range or blocked)"));
    return Json{{"aimed", path}, {"yaw", pp.fpc.rotX}, {"pitch", pp.fpc.rotY}, {"focus", focus_json()}};
}

// Takes raw look-pad amounts, not degrees: unlike drag_look, it does not divide by the turning
// speed.
Json look(Console& c, const std::vector<std::string>& args, const std::string&) {
    if (args.size() != 2) throw CommandError("usage: look DX DY");
    float dx = static_cast<float>(number(args[0], "a drag amount", -kMaxDrag, kMaxDrag));
    float dy = static_cast<float>(number(args[1], "a drag amount", -kMaxDrag, kMaxDrag));
    eng::input::add_axis_delta("Mouse X", dx);
    eng::input::add_axis_delta("Mouse Y", dy);
    c.advance_frames(1);
    // Fetched after the frame, so the angles in the reply include the drag just made.
    PlayerParts pp = player();
    return Json{{"yaw", pp.fpc.rotX}, {"pitch", pp.fpc.rotY}};
}

// Runs no frame itself. The axes keep these values after the command ends, so `move 0 0` is needed
// to stop.
Json move(Console&, const std::vector<std::string>& args, const std::string&) {
    if (args.size() != 2) throw CommandError("usage: move X Y");
    float x = static_cast<float>(number(args[0], "a joystick value", -1, 1));
    float y = static_cast<float>(number(args[1], "a joystick value", -1, 1));
    eng::input::set_axis("Horizontal", x);
    eng::input::set_axis("Vertical", y);
    return Json{{"joystick", {eng::input::get_axis_raw("Horizontal"), eng::input::get_axis_raw("Vertical")}}};
}

// Drops the height: the result's y is the world's z. Distances taken with it are horizontal.
glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}

// Walks with the joystick along the navigation path to the target until the
// player stands within reach of it (horizontally).
// Whether an eye at `eye_at` sees the middle of the target, nothing solid in between.
bool sees(PlayerParts& pp, glm::vec3 eye_at, eng::GameObject& t) {
    // Tests the centre of the target alone, so it is stricter than the search for a visible point
    // that `aim` makes.
    return first_hit_is(pp, eye_at, aim_point(t), t);
}

// The eye's height over the body's feet.
float eye_height(PlayerParts& pp) {
    return eye().transform().position().y - pp.player.transform().position().y;
}

// A walkable spot within `reach` of the target from which it is in view
// (the lane side of a pump, not behind it), reachable from and nearest to `from`; the
// target's nearest walkable point when there is none.
std::optional<glm::vec3> viewing_spot(PlayerParts& pp, eng::GameObject& t, glm::vec3 from, float reach) {
    // Probes rings round the target, moves each probe onto the walkable mesh, and keeps the spot
    // nearest to the walker that is within reach, in view and reachable by a path.
    auto& nav = eng::world().service<eng::NavMesh>();
    const glm::vec3 centre = t.transform.position();
    const float h = eye_height(pp);
    std::optional<glm::vec3> best;
    float best_d = 1e30f;
    // Round the target at its own height, then (a thing on a counter) on the
    // ground the walker stands on.
    for (const float y : {centre.y, from.y})
        for (float r : {0.6f * reach, 0.9f * reach})
            for (int i = 0; i < 16 && !(best && y != centre.y); ++i) {
                // Sixteen directions, 22.5 degrees apart, on two rings: with a reach of 2 the
                // radii are 1.2 and 1.8. The second height is tried only while no spot has been
                // found.
                const float a = glm::two_pi<float>() * float(i) / 16.f;
                glm::vec3 probe = centre + glm::vec3(std::sin(a), 0.f, std::cos(a)) * r;
                probe.y = y;
                auto spot = nav.sample_position(probe, 0.4f);
                // The mesh may move the probe by up to 0.4, so the distance is measured again from
                // the spot itself.
                if (!spot || glm::distance(flat(*spot), flat(centre)) > reach) continue;
                // The spot lies on the ground; the eye's height is added to test the view the
                // player would have there.
                if (!sees(pp, *spot + glm::vec3(0.f, h, 0.f), t)) continue;
                // Nearest is meant in a straight line, not along the path.
                const float d = glm::distance(flat(*spot), flat(from));
                // Only a spot the walk can reach (not the closed room behind the shop counter).
                if (d < best_d) {
                    // A path that stops short (Detour's partial path) does not reach it.
                    const std::vector<glm::vec3> path = nav.find_path(from, *spot);
                    // A path search costs more than the tests before it, so it is made just for a
                    // spot that would beat the best so far. One whose end is more than 0.3 from
                    // the spot is rejected.
                    if (path.empty() || glm::distance(flat(path.back()), flat(*spot)) > 0.3f) continue;
                }
                if (d < best_d) best_d = d, best = spot;
            }
    if (best) return best;
    // The fallback needs neither a view nor the given reach, so the walk itself has to check both.
    // It is empty when no walkable point lies within 4 units.
    return nav.sample_position(centre, 4.f);
}

// Finds a viewing spot, plans a path to it, then steers with the joystick one frame at a time
// until the target is within reach and in view. Frames are run inside the command, so the game
// goes on while it works.
Json walk(Console& c, const std::vector<std::string>& args, const std::string&) {
    if (args.empty() || args.size() > 2) throw CommandError("usage: walk TARGET [REACH]");
    eng::GameObject& t = target(args[0]);
    const std::string path = t.path();
    const float reach =
        args.size() == 2 ? static_cast<float>(number(args[1], "a distance", 0, kMaxCoordinate)) : kReach;
    PlayerParts pp = player();
    auto& nav = eng::world().service<eng::NavMesh>();
    // Distances are measured to where the target stood at the start; the view test uses its
    // current place.
    const glm::vec3 goal_point = t.transform.position();
    // Somewhere the target is in view from, as a player would stand to use it.
    auto goal = viewing_spot(pp, t, pp.player.transform().position(), reach);
    if (!goal) throw CommandError("'" + path + "' is not near the walkable area");
    std::vector<glm::vec3> corners = nav.find_path(pp.player.transform().position(), *goal);
    if (corners.empty()) throw CommandError("no walkable path to '" + path + "'");

    // Sixty seconds of game time, counted in fixed steps: with a step of 0.02 that is about 3000
    // frames.
    const int limit = static_cast<int>(60.f / eng::world().fixed_step);
    // Corner 0 is where the path starts, at the player's own position, so steering begins with the
    // next one.
    size_t next = 1;
    int frames = 0;
    float best = 1e30f;
    int since_best = 0;
    // The axes hold their values until changed. Without this the player would keep walking after
    // the command ended.
    auto release = [] {
        eng::input::set_axis("Horizontal", 0.f);
        eng::input::set_axis("Vertical", 0.f);
    };
    for (;;) {
        PlayerParts now = player();
        const glm::vec3 p = now.player.transform().position();
        const float dist = glm::distance(flat(p), flat(goal_point));
        // Being close is not enough: a target behind a wall would be in reach but of no use, so it
        // must be in view as well.
        if (dist <= reach && sees(now, p + glm::vec3(0.f, eye_height(now), 0.f), t)) break;
        // A loop, not a single test, so that several corners close together can be passed in one
        // frame.
        while (next < corners.size() && glm::distance(flat(p), flat(corners[next])) < 0.25f)
            ++next;
        // When the corners are used up, it heads for the goal itself.
        const glm::vec2 aim = flat(next < corners.size() ? corners[next] : *goal) - flat(p);
        if (glm::length(aim) < 1e-4f) break; // at the end of the path, still out of reach
        const glm::vec2 dir = glm::normalize(aim);
        const glm::vec3 r = now.player.transform().right(), f = now.player.transform().forward();
        // The joystick is relative to the way the player faces, so the world direction is
        // projected on the player's right and forward: a corner straight to the right gives
        // Horizontal 1 and Vertical 0.
        eng::input::set_axis("Horizontal", glm::dot(dir, flat(r)));
        eng::input::set_axis("Vertical", glm::dot(dir, flat(f)));
        c.advance_frames(1);
        ++frames;
        // Progress counts only when it is more than 0.05 better than the best: from 5, reaching
        // 4.97 does not reset the counter, and 4.94 does.
        if (dist < best - 0.05f) best = dist, since_best = 0;
        // After more than 120 frames without progress, standing within reach is accepted even
        // without a view of the target. Out of reach, the same count is an error below.
        if (++since_best > 120 && dist <= reach) break; // in reach, and no better spot comes
        if (since_best > 120 || frames > limit) {
            release();
            throw CommandError("stuck " + std::to_string(dist) + " units from '" + path + "' at (" +
                               std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                               ")");
        }
    }
    release();
    PlayerParts now = player();
    const glm::vec3 p = now.player.transform().position();
    // Measured again, because the loop can also end at the end of the path while still out of
    // reach, which is reported as an error.
    const float dist = glm::distance(flat(p), flat(goal_point));
    if (dist > reach)
        throw CommandError("the path ends " + std::to_string(dist) + " units from '" + path + "'");
    return Json{{"reached", path}, {"distance", dist}, {"frames", frames}, {"position", vec(p)}};
}

Json teleport(Console&, const std::vector<std::string>& args, const std::string&) {
    glm::vec3 to;
    if (args.size() == 3) {
        // Coordinates are used as given; the move onto the walkable area below applies to the form
        // with a target.
        to = {static_cast<float>(number(args[0], "a coordinate", -kMaxCoordinate, kMaxCoordinate)),
              static_cast<float>(number(args[1], "a coordinate", -kMaxCoordinate, kMaxCoordinate)),
              static_cast<float>(number(args[2], "a coordinate", -kMaxCoordinate, kMaxCoordinate))};
    } else if (args.size() == 1) {
        to = target(args[0]).transform.position();
        // Onto the walkable area next to it, when there is one.
        if (auto on_mesh = eng::world().service<eng::NavMesh>().sample_position(to, 4.f)) to = *on_mesh;
    } else {
        throw CommandError("usage: teleport TARGET | X Y Z");
    }
    PlayerParts pp = player();
    pp.player.transform().set_position(to);
    // Clears the falling speed gathered before the jump, which would otherwise carry on at the new
    // place.
    pp.fpc._verticalVelocity = 0.f;
    return Json{{"position", vec(pp.player.transform().position())}};
}

Json interact(Console&, const std::vector<std::string>& args, const std::string&) {
    if (!args.empty()) throw CommandError("usage: interact");
    game::GameManager* gm = game::GameManager::instance.get();
    game::UIBinding* ui = gm ? gm->userInterface.get() : nullptr;
    if (!ui || !ui->interactButton) throw CommandError("there is no interact button in this scene");
    auto* button = ui->interactButton->get_component<eng::ui::Button>();
    if (!button) throw CommandError("the interact button has no button");
    // Taken before the click, since the interaction may change or remove what is in focus.
    Json focused = focus_json();
    // Asks first why the button cannot be clicked, and clicks only when there is no reason; click
    // may still return one of its own.
    std::string why = eng::ui::why_not_clickable(*button);
    if (why.empty()) why = eng::ui::click(*button);
    if (!why.empty()) throw CommandError("cannot press the interact button: " + why);
    return Json{{"focus", focused}};
}

// ---- state ----------------------------------------------------------------------------

Json player_state() {
    // Null without a player. Unlike player(), this accepts missing parts: their keys are left out,
    // so the snapshot works in incomplete scenes.
    game::Player* p = game::Player::Instance.get();
    if (!p) return nullptr;
    Json j{{"position", vec(p->transform().position())}};
    if (game::FirstPersonController* f = p->controller.get()) {
        j["yaw"] = f->rotX;
        j["pitch"] = f->rotY;
        if (auto* cc = f->controller.get()) j["grounded"] = cc->is_grounded();
    }
    if (game::PlayerInput* in = p->input.get()) {
        j["input"] = in->enabled();
        // The movement the game's input component holds, which is not read from the raw axes that
        // `move` sets.
        j["joystick"] = {in->movement.x, in->movement.y};
    }
    if (game::FPSInteractor* i = p->interactor.get()) j["detect"] = i->detect;
    return j;
}

Json nozzle_json(game::FuelNozzle& n) {
    return Json{{"path", n.game_object().path()},
                {"ready", n.ready},
                {"used", n.used},
                {"in_hand", n.nozzleInHand && n.nozzleInHand->active_in_hierarchy()}};
}

Json nozzles_state() {
    Json out = Json::array();
    for (auto* n : eng::world().find_objects_of_type<game::FuelNozzle>())
        out.push_back(nozzle_json(*n));
    return out;
}

// The nozzle out of its holder, else the first one.
Json nozzle_state() {
    auto all = eng::world().find_objects_of_type<game::FuelNozzle>();
    if (all.empty()) return nullptr;
    for (auto* n : all)
        if (n->used || !n->ready) return nozzle_json(*n);
    return nozzle_json(*all.front());
}

// Looks through the objects the car has in front of it for one that carries a Barrier; empty
// references are skipped.
bool at_barrier(const game::Car& car) {
    for (auto& o : car.frontCrowd)
        if (o && o->get_component<game::Barrier>()) return true;
    return false;
}

// Each car's fields, built only where asked for (an `until` on cars.0 every
// frame reads one field of one car). Cars not asked for are null.
Json cars_state(const StateFields& want) {
    Json out = Json::array();
    int lane = 0;
    for (auto* spawner : eng::world().find_objects_of_type<game::CarSpawner>()) {
        // Counted from 1 and raised for every spawner, even one without cars, so the number stays
        // tied to the spawner.
        ++lane;
        for (auto& s : spawner->spawns) {
            if (!s) continue;
            game::Car* car = s->get_component<game::Car>();
            if (!car) continue;
            // The size of the output is the index of the car at hand. A null is still added for an
            // unwanted car, so that `cars.2` means the third car whatever was asked for. Empty
            // entries and objects without a Car take no index.
            if (!want.wants(out.size())) {
                out.push_back(nullptr);
                continue;
            }
            const StateFields f = want[std::to_string(out.size())];
            Json j = Json::object();
            auto put = [&](const char* key, auto&& value) { put_field(j, f, key, value); };
            put("path", [&] { return s->path(); });
            put("template", [&] { return s->name; });
            put("spawner", [&] { return lane; });
            put("position", [&] { return vec(s->transform.position()); });
            put("at_barrier", [&] { return at_barrier(*car); });
            put("stopped", [&] { return !car->noObstruction; });
            put("speed", [&] { return car->speed; });
            // For a car without a tank these two keys are left out and not set to null.
            if (game::CarTank* tank = car->fuelTank.get()) {
                put("demand", [&] { return tank->requiredFuel; });
                put("cap_active", [&] { return tank->game_object().active_in_hierarchy(); });
            }
            out.push_back(std::move(j));
        }
    }
    return out;
}

// Null when the scene has no refuelling component. The component can be there while its panel is
// closed, so `open` has to be read along with the figures.
Json refueling_state(const StateFields& want) {
    auto* r = eng::world().find_object_of_type<game::Refueling>(true);
    if (!r) return nullptr;
    Json j = Json::object();
    put_field(j, want, "open", [&] { return r->interfaceGO && r->interfaceGO->active_in_hierarchy(); });
    put_field(j, want, "requiredFuel", [&] { return r->requiredFuel; });
    put_field(j, want, "currentFuel", [&] { return r->currentFuel; });
    // Derived from the two fields above: 40 required and 12.5 filled leave 27.5. It drops below
    // zero if more than the required fuel is filled.
    put_field(j, want, "remaining", [&] { return r->requiredFuel - r->currentFuel; });
    put_field(j, want, "accuracyScore", [&] { return r->accuracyScore; });
    put_field(j, want, "canFill", [&] { return r->canFill; });
    put_field(j, want, "filling", [&] { return r->filling; });
    if (want.wants("texts")) {
        const StateFields f = want["texts"];
        // A missing text reads as an empty string here, where the hud field gives null.
        auto text = [](const eng::Ref<eng::ui::Text>& t) { return t ? t->text : std::string(); };
        Json texts = Json::object();
        put_field(texts, f, "required", [&] { return text(r->requiredFuelText); });
        put_field(texts, f, "current", [&] { return text(r->currentFuelText); });
        put_field(texts, f, "accuracy", [&] { return text(r->accuracyScoreText); });
        j["texts"] = std::move(texts);
    }
    return j;
}

Json lanes_state(const StateFields& want) {
    Json out = Json::array();
    for (auto* g : eng::world().find_objects_of_type<game::GasStation>()) {
        // Same rule as for the cars: lanes not asked for become null, so the indexes stay put.
        if (!want.wants(out.size())) {
            out.push_back(nullptr);
            continue;
        }
        const StateFields f = want[std::to_string(out.size())];
        Json j = Json::object();
        auto put = [&](const char* key, auto&& value) { put_field(j, f, key, value); };
        put("path", [&] { return g->game_object().path(); });
        put("fuel", [&] { return g->Fuel(); });
        put("currentCar",
            [&] { return g->currentCar ? Json(g->currentCar->game_object().path()) : Json(nullptr); });
        // A car stands at this lane's barrier with its fuel cap open: ready for the nozzle.
        put("car_waiting", [&] {
            // All conditions must hold: a current car, the barrier in front of it, and a tank
            // whose object is active.
            game::Car* car = g->currentCar.get();
            return car && at_barrier(*car) && car->fuelTank &&
                   car->fuelTank->game_object().active_in_hierarchy();
        });
        put("demand", [&] {
            // Null both when the lane has no car and when the car has no tank.
            game::Car* car = g->currentCar.get();
            return car && car->fuelTank ? Json(car->fuelTank->requiredFuel) : Json(nullptr);
        });
        // The key is left out for a lane without a barrier. The barrier counts as up once it is
        // more than 1 unit above its starting height: from 0.5, that is above 1.5.
        if (game::Barrier* b = g->barrier.get())
            put("barrier_up", [&] { return b->transform().position().y > b->startPos.y + 1.f; });
        out.push_back(std::move(j));
    }
    return out;
}

} // namespace

// Connects this file's handlers to the console. cars, refueling and lanes take the caller's field
// selection; player, focus, nozzle and nozzles are built whole.
void register_player_verbs() {
    Console::add_verb("aim", "aim TARGET — turn the view so that its centre meets the target", aim);
    Console::add_verb(
        "walk", "walk TARGET [REACH] — walk there with the joystick until within reach (default 2)", walk);
    Console::add_verb("look", "look DX DY — drag the look pad by DX, DY for one frame", look);
    Console::add_verb("move", "move X Y — hold the joystick at X (sideways), Y (forwards) until changed",
                      move);
    Console::add_verb("teleport", "teleport TARGET | X Y Z — put the player there", teleport);
    Console::add_verb("interact", "interact — press the interact button", interact);
    Console::add_state("player", player_state);
    Console::add_state("focus", focus_json);
    Console::add_state("nozzle", nozzle_state);
    Console::add_state("nozzles", nozzles_state);
    Console::add_state("cars", cars_state);
    Console::add_state("refueling", refueling_state);
    Console::add_state("lanes", lanes_state);
}

} // namespace app
