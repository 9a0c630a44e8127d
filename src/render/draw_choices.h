// The scene renderer's choices per shape and per frame that depend on how
// big things are on screen or how many lamps reach them: which lamp
// shader a shape takes, how many corners a round shape gets, which shapes
// lay the depth first and whether that pass runs at all. Pure
// arithmetic, so tests check the rules without a GL context.
#pragma once
#include <algorithm>

#include "render/primitive_meshes.h"

namespace render {

// Radius in pixels of a sphere of `radius` at `distance` from the eye
// (`pixels_per_radian`: the view's, near its centre). From inside the
// sphere (or at its centre) it covers the whole view: effectively infinite.
inline float screen_radius(float radius, float distance, float pixels_per_radian) {
    if (distance <= radius) return 1e30f;
    return radius * pixels_per_radian / distance;
}

// What the sphere's disc covers of a view of `view_pixels`, in pixels (at
// most the whole view): a rough guess at a shape's share of the picture.
inline double screen_cover(float radius, float distance, float pixels_per_radian, double view_pixels) {
    const double r = screen_radius(radius, distance, pixels_per_radian);
    return std::min(view_pixels, 3.14159265 * r * r);
}

// The build of the lamp shader for an opaque shape reached by `points`
// point lamps and `spots` spots: the cheapest that adds them all in
// straight code (each lamp slot costs every pixel its arithmetic, used or
// not), else the one with loops over the frame's lamp list.
enum class LampBuild { OnePoint, TwoPointsAndSpot, ThreePointsAndSpot, Loops };
inline LampBuild lamp_build(unsigned points, unsigned spots) {
    if (points > 3 || spots > 1) return LampBuild::Loops;
    if (points <= 1 && spots == 0) return LampBuild::OnePoint;
    return points <= 2 ? LampBuild::TwoPointsAndSpot : LampBuild::ThreePointsAndSpot;
}

// Corners round a round shape (cylinder, sphere), from its bounding
// sphere's radius and its longest side on screen (pixels) and its distance.
// Twelve near the eye and wherever the shape is over 40 pixels across
// (a post or a pillar, whose flat-shaded faces would show the change);
// eight beyond 15 m under that (wheels: the outline moves by under a pixel
// where the detail changes); six where the whole shape is under 8 pixels in
// radius (under half a pixel).
inline constexpr int kMidRoundSegments = 8, kLowRoundSegments = 6;
inline constexpr float kLowDetailPixels = 8.f, kFullDetailAcross = 40.f, kFullDetailDistance = 15.f;
inline int round_segments(float bounding_pixels, float across_pixels, float distance) {
    if (bounding_pixels < kLowDetailPixels) return kLowRoundSegments;
    if (distance > kFullDetailDistance && across_pixels <= kFullDetailAcross) return kMidRoundSegments;
    return kRoundSegments;
}

// Shapes whose bounding sphere is at least this radius on screen (pixels)
// lay the depth first: the ground, roofs, walls and car bodies near by.
// Smaller ones hide little and cost the pass their corners.
inline constexpr float kOccluderPixels = 40.f;
inline bool lays_depth_first(float radius, float distance, float pixels_per_radian) {
    return screen_radius(radius, distance, pixels_per_radian) >= kOccluderPixels;
}

// The depth-first pass saves the lamp shader on hidden pixels and costs a
// pass over the occluders: it pays only when lamp-lit shapes make most of
// the picture (the station at night: about 95 % of the shapes' cover; by
// day, with one office lamp lit, under 10 %). Covers as screen_cover sums.
inline bool depth_first_pays(double lamp_lit_cover, double other_cover) {
    return lamp_lit_cover > 0.0 && lamp_lit_cover >= other_cover;
}

} // namespace render
