// Markers lead through doorways: while the player is in a room (the office,
// the shop) and a marked thing is outside it, or the player is outside and
// the thing is in a room, a straight pointer would send the player into a
// wall. The marker then marks the doorway of the room to leave (or to enter)
// first, in the middle of the opening at chest height, and goes back to its
// thing as soon as the player stands in the opening, or sees the thing with
// a clear way to it as wide as the body (through the open door).
// Markers on people are left alone: they come and go by themselves.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object.h"

namespace eng {
class ScreenMarker;
}

namespace game {

// A room the guidance knows: its box (half sizes x and z around `room`'s
// origin, in its own axes, to the outer faces of its walls: a player just
// inside the door is in), the node on the floor in the middle of its doorway
// and half the opening's width.
struct GuidedRoom {
    eng::Ref<eng::GameObject> room;
    glm::vec2 half_size{0.f};
    eng::Ref<eng::GameObject> doorway;
    float opening_half_width = 1.f;

    bool holds(glm::vec3 world_point) const;
    // Whether a player standing at the point is in the opening (the body
    // between its posts, within a short step of the wall): it can walk
    // straight out or in from there.
    bool in_opening(glm::vec3 world_point) const;
};

class DoorwayGuidance : public eng::Component {
  public:
    std::vector<GuidedRoom> rooms;
    // How high over the doorway's floor the marker points: chest height.
    float doorway_height = 1.3f;
    // The player's eye over the feet, for the look at the thing.
    float eye_height = 1.65f;
    static constexpr const char* kWayOut = "Way out";
    static constexpr const char* kWayIn = "Way in";

    // Points the markers for the player standing at `player` (the late pass
    // does it for the game's player each frame; tests call it directly).
    void guide(glm::vec3 player);
    // Every redirected marker back on its own thing.
    void restore();
    // The object a marker pointing at a doorway marks in the end (what its
    // tracked() was before), or null when it points straight at its thing.
    eng::GameObject* led_to(const eng::ScreenMarker& marker) const;

    void late_update() override;
    void on_disable() override { restore(); }

  private:
    struct Redirect {
        eng::Ref<eng::ScreenMarker> marker;
        eng::Ref<eng::GameObject> target; // the marker's own
        glm::vec3 offset{0.f};
        std::string label;
        eng::Ref<eng::GameObject> doorway;
        glm::vec3 lift{0.f}; // the offset it has meanwhile
        std::string way;     // the label it shows meanwhile
    };
    std::vector<Redirect> m_redirects;

    // The room holding the point, or null.
    const GuidedRoom* room_of(glm::vec3 world_point) const;
    // Whether the player at `feet` sees `point` of `thing` with nothing
    // between, along a way as wide as the body.
    bool in_plain_sight(glm::vec3 feet, glm::vec3 point, const eng::GameObject& thing) const;
};

// Adds a room to the scene's doorway guidance, made on `host` when the scene
// has none yet.
DoorwayGuidance& guide_through_doorway(eng::GameObject& host, GuidedRoom room);

} // namespace game
