// Where the delivery parts stand (world units; see content/station/layout.h
// for the axes). The tanker waits on its own drive south of the road, east
// of the station, facing north; it drives straight across the road into its
// own lane by the east wall (x = 40), on tarmac all the way, stops beside the
// storage and parks in the bay at the lane's north end. The office
// stands in the forecourt's north-east corner; the third pump lane runs south
// of lane 1.
#pragma once
#include <array>

#include <glm/glm.hpp>

namespace content::delivery_layout {

inline constexpr float kTankerLaneX = 40.f;
inline constexpr float kTankerSpeed = 6.f;
inline constexpr float kTrailerGap = 6.f; // tractor centre to trailer centre, along the path

// The tractor's path: waiting place on the drive, the road's south edge, its
// north edge, the storage stop, the parking bay.
inline constexpr std::array<glm::vec3, 6> kTractorPath{glm::vec3{40, 0, -36}, {40, 0, -30}, {40, 0, -26.5f},
                                                       {40, 0, -17.5f},       {40, 0, -6},  {40, 0, 9}};
inline constexpr int kStorageWaypoint = 4;
inline constexpr int kBayWaypoint = 5;
// The trailer's path: the same line, kTrailerGap behind the tractor all along.
inline constexpr std::array<glm::vec3, 5> kTrailerPath{
    glm::vec3{40, 0, -42}, {40, 0, -30}, {40, 0, -26.5f}, {40, 0, -17.5f}, {40, 0, 3}};
// The tanker's drive: tarmac from the road's south edge down past the
// waiting trailer's tail (x by z, and its middle).
inline constexpr glm::vec2 kDepotDriveSize{5.f, 22.f};
inline constexpr glm::vec3 kDepotDrive{kTankerLaneX, 0.f, -26.4f - kDepotDriveSize.y / 2.f};

// The storage: an underground tank under a pad west of the tanker lane.
inline constexpr glm::vec3 kStoragePad{35.5f, 0.f, -12.f};
inline constexpr glm::vec3 kFillPoint{37.2f, 0.25f, -12.f};
inline constexpr glm::vec3 kFillButton{36.f, 0.f, -6.5f};

// The office (its centre on the floor) and its size (x by z).
inline constexpr glm::vec3 kOffice{30.f, 0.f, 10.75f};
inline constexpr glm::vec2 kOfficeSize{10.f, 7.5f};

// Level 1's walk-in place at the end of the trail to the tanker.
inline constexpr glm::vec3 kWalkIn{35.5f, 0.f, -16.2f};

// The third pump lane.
inline constexpr float kLane3Z = -10.5f;
inline constexpr float kLane3IslandZ = -8.6f;
inline constexpr std::array<glm::vec3, 6> kLane3CarPath{
    glm::vec3{-78, 0, -24}, {-20, 0, -24}, {-13, 0, -10.5f}, {16, 0, -10.5f}, {24, 0, -24}, {78, 0, -24}};
inline glm::vec3 lane3_spawn_point(int i) {
    return {-84.f - 7.f * static_cast<float>(i), 0.f, -24.f};
}

} // namespace content::delivery_layout
