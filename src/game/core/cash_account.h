// The one way the cash balance changes: the game manager's cash operations,
// the level rewards and the menus' prizes all come through here.
#pragma once
#include <cstdint>

namespace game {

// Adds `delta` (negative for a charge) to the balance of the DataManager's
// cash key, saturating at the 32-bit limits, and returns the new balance.
int change_cash(int64_t delta);

} // namespace game
