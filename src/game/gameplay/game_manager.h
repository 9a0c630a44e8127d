// The controller of the gameplay scene: starts the tutorial or the level of
// the current level number, keeps that level's scenario as currentLevel, and
// owns the cash operations and the first-launch grant of shop goods.
#pragma once
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "game/core/interface_ref.h"
#include "game/core/product.h"
#include "game/gameplay/ilevels.h"

namespace game {

class UIBinding;
class InventorySystem;
class Player; // the first-person player (movement and interaction)

enum class modesUpdate { LevelsMode = 0, StoryMode = 1 };

class GameManager : public eng::Component {
  public:
    inline static eng::Ref<GameManager> instance;

    eng::Ref<UIBinding> userInterface;
    eng::Ref<Player> player;
    eng::Ref<InventorySystem> inventorySystem;
    std::vector<ProductPtr> productsAtFirstLaunch;
    modesUpdate modesUpdates = modesUpdate::LevelsMode;
    std::vector<eng::Ref<eng::GameObject>> levels; // element N - 1 is level N
    IRef<ILevels> currentLevel;
    bool testLevel = false;
    int testLevelNum = 0; // 0-based index into levels
    eng::Ref<eng::GameObject> tutorialManager;

    void levelStart();
    void Init();
    void SetControlsActive(bool value);
    void AddCash(int amount, int tip);
    void AddRewardedCash(int amount);
    void RemoveCash(int amount);
    void UpdateAnims();

    void awake() override;
    void start() override;

    // The HUD of the live game manager, or nullptr with an error line naming
    // `caller` when the scene has no game manager or it has no HUD.
    static UIBinding* current_hud(std::string_view caller);

  private:
    void show_cash(int amount);
    void start_level_object(int index);
    int repaired_level_number(); // the stored level number, clamped to the scene's levels
};

} // namespace game
