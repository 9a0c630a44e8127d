// The game-state keys of the preference store that need no scene object:
// cash, fuel stock, first launch, tutorial and wall-texture flags.
#pragma once
#include <cstdint>
#include <string>

namespace game {

class SaveManager {
  public:
    static SaveManager& Instance();

    const std::string CASH_KEY = "cash";
    const std::string GAS_KEY = "gas";
    const std::string FIRST_TIME = "first_time";
    const std::string TutorialSeen = "TutorialSeen";
    const std::string textureStore = "Texture_Store";

    int Cash();
    // Changes "cash" and the DataManager cash key. When both are the same key
    // (as in our scenes) the change is applied once.
    void AddCash(int amount);
    void RemoveCash(int amount);

    // A stock beyond kMaxGas litres (or not a number) is unreadable: its default 200 is used,
    // with an error line. Changes stay within the range.
    static constexpr float kMaxGas = 1e9f;
    float Gas();
    void AddGas(float amount);
    void RemoveGas(float amount);

    int Get_Texture_Store();
    void Set_Texture_Store();

    bool FirstTime();
    // Stores the first-launch flag and flushes the preference store.
    void NotFirstTime();

    // Reading returns the stored flag; writing stores 1 whatever the value.
    int initStart();
    void initStart(int value);

  private:
    SaveManager() = default;
    void change_cash(int64_t delta, bool log_balance);
    void change_gas(float delta);
};

} // namespace game
