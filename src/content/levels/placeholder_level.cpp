/*
 * Runs a level that has no scenario of its own by showing one pop-up and waiting for its OK click.
 * start fills and opens the pop-up and subscribes to the button; the click leads to UpdateData,
 * which closes the pop-up and starts the HUD's completion routine. The listener id and the done
 * flag keep the subscription and the completion from being handled twice.
 */
#include "content/levels/placeholder_level.h"

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"

namespace content {

std::string PlaceholderLevel::objective() const {
    return "Level " + std::to_string(levelNumber) + ": this level (" + scenarioName +
           ") is coming soon. Press OK to finish it.";
}

void PlaceholderLevel::start() {
    game::UIBinding* ui = game::GameManager::current_hud("PlaceholderLevel");
    if (!ui) return;
    if (ui->controls) ui->controls->set_active(false);
    if (eng::GameObject* popup = ui->objectivesPopUp.get()) {
        if (auto* text = popup->get_component_in_children<eng::ui::Text>(true)) text->text = objective();
        popup->set_active(true);
    } else {
        eng::log::error("PlaceholderLevel: the HUD has no objectivesPopUp to show the objective in");
    }
    if (ok) {
        eng::Ref<PlaceholderLevel> self = this;
        // The handler holds an eng::Ref and tests it on each click, so it does not rely on a bare
        // this pointer.
        m_listener = ok->on_click.add_listener([self] {
            if (self) self->UpdateData();
        });
    }
    eng::log::info("Level " + std::to_string(levelNumber) + " (" + scenarioName +
                   ") has a placeholder scenario");
}

void PlaceholderLevel::on_disable() {
    // An id of 0 means no listener, so this does nothing when UpdateData has already unsubscribed.
    if (ok && m_listener) ok->on_click.remove_listener(m_listener);
    m_listener = 0;
}

void PlaceholderLevel::UpdateData() {
    if (m_done) return;
    game::UIBinding* ui = game::GameManager::current_hud("PlaceholderLevel");
    if (!ui) return;
    // Set only once a HUD is found: a call without one can be repeated later, while a second call
    // after success cannot start the completion routine again.
    m_done = true;
    if (ui->objectivesPopUp) ui->objectivesPopUp->set_active(false);
    if (ok && m_listener) ok->on_click.remove_listener(m_listener);
    m_listener = 0;
    ui->completed = true;
    ui->start_routine(ui->waitForCompletion());
}

} // namespace content
