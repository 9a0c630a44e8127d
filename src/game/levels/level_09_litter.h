// The litter level (level 9): the objective pops up and the level's litter
// is scattered, one piece per entry of its litter list at the spawn point of
// the same index. Putting the last piece in the bin reports UpdateData, and
// any report completes the level. JustImagine only scatters copies.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/equipment/trash.h"
#include "game/gameplay/ilevels.h"
#include "game/hud/level_progress.h"

namespace game {

class TrashCleaningLevel : public eng::Component, public ILevels, public LevelProgress {
  public:
    std::vector<eng::Ref<eng::GameObject>> SpawnPoints;
    std::shared_ptr<Trash> Trash_Wastes;
    eng::Ref<eng::ui::Button> Ok;
    std::string FieldCleaning_Objective;
    // The first one created.
    inline static eng::Ref<TrashCleaningLevel> Instance;

    void UpdateData() override;
    void ActiveMainCamera(bool) override {}
    void UiAnims() override {}
    void OnBeginDrag() override {}
    void OnDragEnd() override {}

    void StartLevel();
    // The litter still lying.
    std::string progress_text() const override;

    void awake() override;
    void start() override;
};

class JustImagine : public eng::Component {
  public:
    std::vector<eng::Template> Wastes;
    std::vector<eng::Ref<eng::GameObject>> SpawnPoints;

    void start() override;
};

} // namespace game
