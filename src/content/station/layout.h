// Where things stand at the station (world units, +X east, +Z north, +Y up).
//
// The road runs east-west south of the forecourt. Two pump lanes run east
// under the canopy; each car stops at its lane's barrier with its left flank
// (the fuel cap) towards the lane's pump island. Lane 1 cars come along the
// southern road lane and lane 2 cars along the northern one; their paths
// never cross.
#pragma once
#include <array>

#include <glm/glm.hpp>

namespace content::layout {

inline constexpr int kLanes = 2;
inline constexpr std::array<float, kLanes> kLaneZ{-3.5f, 3.5f};   // lane centre lines
inline constexpr std::array<float, kLanes> kIslandZ{-1.6f, 5.4f}; // pump islands, north of each lane
inline constexpr std::array<float, kLanes> kRoadZ{-24.f, -20.f};  // the road lane each lane's cars use
inline constexpr float kPumpX = -1.2f;
inline constexpr float kBarrierX = 3.f;
inline constexpr glm::vec2 kIslandSize{13.f, 1.2f}; // x by z
inline constexpr float kIslandHeight = 0.2f;
inline constexpr float kPumpSetBack = 0.2f; // the pump cabinet's centre, north of its island's centre line
inline constexpr float kExitX = 70.f;
inline constexpr int kSpawnPoints = 5; // per lane: at least each spawner's maxSpawns

// The waypoints of lane `lane`'s car path, from the road through the lane to
// beyond the exit trigger.
inline std::array<glm::vec3, 7> car_path(int lane) {
    const float road = kRoadZ[static_cast<size_t>(lane)];
    const float z = kLaneZ[static_cast<size_t>(lane)];
    if (lane == 0)
        return {glm::vec3{-30, 0, road}, {-26, 0, road},       {-16, 0, z}, {-10, 0, z}, {16, 0, z},
                {26, 0, road},           {kExitX + 8, 0, road}};
    return {glm::vec3{-40, 0, road}, {-36, 0, road},       {-28, 0, z}, {-10, 0, z}, {16, 0, z},
            {36, 0, road},           {kExitX + 8, 0, road}};
}

// Spawn point i of a lane: on its road lane, west of the path's start.
inline glm::vec3 spawn_point(int lane, int i) {
    const float start = lane == 0 ? -40.f : -50.f;
    return {start - 8.f * static_cast<float>(i), 0.f, kRoadZ[static_cast<size_t>(lane)]};
}

} // namespace content::layout
