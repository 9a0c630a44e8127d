/*
 * Reads the balance, clamps the 64-bit sum and stores it, all on one DataManager instance.
 */
#include "game/core/cash_account.h"

#include "game/core/cash_math.h"
#include "game/core/data_manager.h"

namespace game {

int change_cash(int64_t delta) {
    DataManager& dm = DataManager::Get();
    const int balance = saturate(int64_t{dm.GetCash()} + delta);
    dm.SetCash(balance);
    return balance;
}

} // namespace game
