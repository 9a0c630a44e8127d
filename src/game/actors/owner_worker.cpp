/*
 * Starts each character's part from on_enable, so enabling the object again plays it again; the
 * owner's part is a routine that waits, then calls a callback shared by all owners.
 */
#include "game/actors/owner_worker.h"

#include "engine/log.h"

namespace game {

void Owner::on_enable() {
    start_routine(OwnerBehaviour());
}

eng::Routine Owner::OwnerBehaviour() {
    co_await eng::wait_seconds(20.5f);
    if (!Animator) co_return;
    Animator->set_bool("a", false);
    if (!Animator->get_bool("a")) {
        if (adviceObjective)
            adviceObjective();
        else
            eng::log::error("Owner: no night-shift level to ask for its advice objective");
    }
}

void Worker::on_enable() {
    if (Animator) Animator->set_trigger("a");
}

} // namespace game
