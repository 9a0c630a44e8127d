/*
 * Reads and changes game state directly in the preference store through one shared object; no
 * balance or flag is cached, so a getter sees the latest stored value. Cash and gas changes each
 * go through one private helper that reads, adds, limits the result and writes it back. Only
 * NotFirstTime flushes the store at once.
 */
#include "game/core/save_manager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/core/cash_math.h"
#include "game/core/data_manager.h"
#include "game/core/number_text.h"

namespace game {

SaveManager& SaveManager::Instance() {
    static SaveManager instance;
    return instance;
}

int SaveManager::Cash() {
    return eng::Prefs::get().get_int(CASH_KEY, 100);
}

void SaveManager::change_cash(int64_t delta, bool log_balance) {
    auto& prefs = eng::Prefs::get();
    // The int64_t delta makes this a 64-bit sum, so it cannot wrap before saturate narrows it.
    prefs.set_int(CASH_KEY, saturate(prefs.get_int(CASH_KEY, 100) + delta));
    // The DataManager balance: one key in our scenes, so applied only once.
    std::string key = DataManager::cash_key();
    int balance = prefs.get_int(CASH_KEY, 100);
    // A separate key starts from 0, not 100: on an empty store AddCash(50) leaves 150 under "cash"
    // and 50 here, and logs the 50.
    if (key != CASH_KEY) {
        balance = saturate(prefs.get_int(key, 0) + delta);
        prefs.set_int(key, balance);
    }
    if (log_balance) eng::log::info(int_text(balance));
}

void SaveManager::AddCash(int amount) {
    change_cash(amount, true);
}
void SaveManager::RemoveCash(int amount) {
    // Widened before the minus sign, because negating the smallest int would overflow.
    change_cash(-int64_t{amount}, false);
}

float SaveManager::Gas() {
    float v = eng::Prefs::get().get_float(GAS_KEY, 200.f);
    if (std::isfinite(v) && std::abs(v) <= kMaxGas) return v;
    // Reported once per value: the HUD reads the stock every frame.
    static uint32_t reported = 0;
    // Compared as bits because NaN never equals itself and would be reported on every call.
    if (std::bit_cast<uint32_t>(v) != reported) {
        reported = std::bit_cast<uint32_t>(v);
        eng::log::error("the stored fuel stock \"" + GAS_KEY + "\" is out of range (" + float_text(v) +
                        "); its default 200 is used");
    }
    return 200.f;
}

void SaveManager::change_gas(float delta) {
    // Gas() has already replaced an unreadable stock, so adding 50 to a stored NaN gives 250. A
    // NaN delta passes through clamp, which is why the result is tested again before it is stored.
    float v = std::clamp(Gas() + delta, -kMaxGas, kMaxGas);
    eng::Prefs::get().set_float(GAS_KEY, std::isfinite(v) ? v : 200.f);
}

void SaveManager::AddGas(float amount) {
    change_gas(amount);
    eng::log::info("Adding gas: " + float_text(amount));
}

void SaveManager::RemoveGas(float amount) {
    change_gas(-amount);
    eng::log::info("Removing gas: " + float_text(amount));
}

int SaveManager::Get_Texture_Store() {
    return eng::Prefs::get().get_int(textureStore, 0);
}
void SaveManager::Set_Texture_Store() {
    eng::Prefs::get().set_int(textureStore, 1);
}

bool SaveManager::FirstTime() {
    return eng::Prefs::get().get_int(FIRST_TIME, 0) == 0;
}

void SaveManager::NotFirstTime() {
    eng::Prefs::get().set_int(FIRST_TIME, 1);
    eng::Prefs::get().flush();
}

int SaveManager::initStart() {
    return eng::Prefs::get().get_int(TutorialSeen, 0);
}
void SaveManager::initStart(int) {
    eng::Prefs::get().set_int(TutorialSeen, 1);
}

} // namespace game
