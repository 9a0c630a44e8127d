// On-screen markers: a ScreenMarker component points at a tracked object
// (its `target`, or its own object when none is set). While the marker's
// object is active the renderer draws an icon on the marked thing (the
// middle of its collider: of the tracked object, or of the object a bare
// marker node hangs on), or, when that is off screen or behind the view, at
// the screen edge with an arrow towards it and its distance. One marker per
// thing; markers never sit on each other or under an interface panel
// (arrange_markers). Hiding a marker means deactivating the marker's object.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/object.h"

namespace eng {

class Camera;

class ScreenMarker : public Component {
  public:
    Ref<GameObject> target; // empty: the marker's own object
    std::string icon = "arrow";
    glm::vec4 colour{1.f, 0.8f, 0.1f, 1.f};
    glm::vec3 offset{0.f}; // world offset from the target's position, for a target with no collider
    bool show_distance = true;
    std::string label; // words under the disc, in place of the distance (a customer's request)
    // When the place above is taken, go beside the point before going under
    // it: a marker over a speech bubble must not cover the bubble.
    bool prefer_beside = false;

    GameObject* tracked() const;
};

struct MarkerView {
    ScreenMarker* marker = nullptr;
    std::string icon;
    glm::vec4 colour{1.f};
    glm::vec2 viewport{0.f};       // projection of the target (0..1 on screen)
    bool on_screen = false;        // in front of the camera and inside the view
    glm::vec2 position{0.f};       // where to draw: the projection, or clamped to the edge
    glm::vec2 direction{0.f, 1.f}; // unit, screen space (x right, y up), centre towards target
    float distance = 0.f;          // camera to target, world units
    bool hidden = false;           // arrange_markers found no free place for it
    bool faint = false;            // over the aiming dot: drawn faint so the dot stays readable
    bool arranged = false;         // arrange_markers chose `disc`
    glm::vec2 disc{0.f};           // pixels (y down): the centre of the drawn disc
    // The marked thing's box as seen (0..1 on screen, like `viewport`), when
    // it has colliders or a drawn shape and is wholly in front of the camera.
    bool has_extent = false;
    glm::vec2 extent_min{0.f}, extent_max{0.f};
    // arrange_markers drew it aside, off the thing and the aiming dot: a thin
    // line runs from the disc to `tip` (pixels, y down), on the thing's edge.
    bool aside = false;
    glm::vec2 tip{0.f};
};

// How far above the marked point an on-screen disc floats, in radii (its
// pointer reaches down to the point).
constexpr float kMarkerLift = 2.1f;

// The world point a marker marks (see above).
glm::vec3 marked_point(const ScreenMarker& m);
// From `eye` to the nearest point of the marked thing's colliders (to the
// marked point when it has none): the distance a marker shows.
float marker_distance(const ScreenMarker& m, glm::vec3 eye);

// The word on a marker's disc for its icon: a short name from one table
// ("PC" for the computer, "Cap" for a fuel cap, a product's name), so no two
// things marked at once share a badge; an icon the table lacks shows itself
// (a lane's number), cut to its first four letters when long.
std::string marker_badge(const std::string& icon);
// Half the width of the badge's disc for `radius`: a round disc for one or
// two letters, a pill wide enough for its word beyond.
float marker_badge_half_width(const std::string& badge, float radius);

// Whether the marker's distance may go above its disc: on screen, where the
// pointer (or the line to a thing marked aside) runs down from the disc and
// would cross words below it (drawn below after all when the disc had to go
// under its thing). A label and the edge markers' distance stay below.
bool marker_distance_above(const MarkerView& v);
// How far above the disc's centre that distance reaches, in radii.
constexpr float kMarkerDistanceAbove = 2.4f;

// A screen rectangle in pixels (y down) that markers keep off.
struct MarkerBlock {
    glm::vec2 min{0.f}, max{0.f};
};

// The screen area a marker drawn with its disc centred at `disc` covers:
// the disc, its arrow and its words below.
MarkerBlock marker_footprint(const MarkerView& v, glm::vec2 disc, float radius);

// Lays the markers out for a screen of `screen` pixels, each a disc of
// `radius` pixels (with its distance below), choosing each `disc`: one
// marker per place (two of one icon within a disc of each other, at the
// edge also as far away, are one thing: the nearer stays); no two
// footprints overlap and none touches a block: edge markers slide along
// their edge, markers on screen move to the nearest free place around their
// point; a marker with no free place is hidden. Faint over the centre. A
// marker within kMarkerAsideReach of its thing, or with the thing near the
// middle of the view, goes aside: never on the thing's box nor on the dot.
void arrange_markers(std::vector<MarkerView>& views, glm::vec2 screen, float radius,
                     const std::vector<MarkerBlock>& blocks);

// Within this many metres of a marked thing (within reach of the hands), or
// with the thing near the middle of the view, its marker goes aside: above
// the thing with a line to it, off the aiming dot and the prompt under it,
// so the dot can be put on the thing.
constexpr float kMarkerAsideReach = 3.f;

// The screen area of the aiming dot and its prompt below it, which a marker
// drawn aside keeps off.
MarkerBlock marker_dot_block(glm::vec2 screen, float radius);

// Inset of the edge positions from the border, in viewport units.
constexpr float kMarkerEdgeMargin = 0.05f;

// Where one marker goes for a camera (pure: used by live_markers and tests).
MarkerView place_marker(const Camera& camera, glm::vec3 world_point, float margin = kMarkerEdgeMargin);

// Every marker whose object is active, placed for `camera` (the main camera
// when null, else the current one). Empty without a camera, and while a
// result panel (a level's end, the pause panel) or a popup is open (a tool
// panel keeps them, off its area).
std::vector<MarkerView> live_markers(const Camera* camera = nullptr);

// Markers hidden together and shown again together (a full-screen panel
// hides every marker while it is up).
class MarkerSet {
  public:
    // Deactivates the object of every active marker and remembers it.
    static MarkerSet hide_all();
    // Activates the remembered objects that still exist, then forgets them.
    void restore();
    const std::vector<Ref<GameObject>>& hidden() const { return m_hidden; }
    bool empty() const { return m_hidden.empty(); }

  private:
    std::vector<Ref<GameObject>> m_hidden;
};

} // namespace eng
