/*
 * Creates the level objects and fills them in passes: empty inactive objects first, then the
 * shared scene parts, then each level's own content, and last the callbacks queued in
 * refs.after_levels.
 */
#include "content/levels/levels.h"

#include "content/levels/level_kit.h"
#include "content/levels/level_table.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/equipment/pc.h"

namespace content {
namespace {

// The computer on, without the markers that lead to it in the levels that
// send the player there.
void open_computer_at_start(eng::GameObject& level, eng::GameObject& computer) {
    eng::Ref<eng::GameObject> pc = &computer;
    // Deferred to the level's start because the computer is shared: switching it on during
    // building would not tie it to this level.
    on_level_start(level, [pc] {
        if (!pc) return;
        pc->set_active(true);
        if (auto* c = pc->get_component<game::PC>()) {
            if (c->hudNavigation) c->hudNavigation->set_active(false);
            if (c->HandArrow) c->HandArrow->set_active(false);
        }
    });
}

} // namespace

void build_levels(GameplaySceneRefs& refs) {
    refs.levels.clear();
    for (int n = 1; n <= kLevelCount; ++n) {
        eng::GameObject& level = eng::create_object("Level" + std::to_string(n), refs.levels_root);
        level.set_active(false); // the game manager activates the current one
        refs.levels.push_back(&level);
    }
    for (SceneExtraFn extra : scene_extras())
        eng::guarded("gameplay scene extra", [&] { extra(refs); });
    for (const LevelRow& row : level_table()) {
        eng::GameObject& level = *refs.levels[static_cast<size_t>(row.rules.number - 1)];
        // Read only after the extras have run, so that a computer they put in refs is seen; with
        // none, the row's flag has no effect.
        if (row.computer_from_start && refs.delivery.pc) open_computer_at_start(level, *refs.delivery.pc);
        eng::guarded("level builder", [&] { row.build(level, refs); });
    }
    for (auto& fn : refs.after_levels)
        eng::guarded("gameplay scene extra", [&] { fn(refs); });
}

} // namespace content
