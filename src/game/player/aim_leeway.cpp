/*
 * Keeps the one shared list of raw pointers that objects join and leave themselves.
 */
#include "game/player/aim_leeway.h"

#include <algorithm>

namespace game {
namespace {

std::vector<AimLeeway*>& registry() {
    static std::vector<AimLeeway*> all;
    return all;
}

} // namespace

// Leaves the list here too, so no pointer outlives its object; a repeated leave erases nothing.
AimLeeway::~AimLeeway() {
    leave_leeway();
}

const std::vector<AimLeeway*>& AimLeeway::all() {
    return registry();
}

void AimLeeway::join_leeway() {
    auto& all = registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void AimLeeway::leave_leeway() {
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

} // namespace game
