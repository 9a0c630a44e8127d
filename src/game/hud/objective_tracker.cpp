#include "game/hud/objective_tracker.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/level_progress.h"
#include "game/hud/ui_binding.h"

namespace game {
namespace {

// The position is an offset from the anchor with y pointing up: anchor {0, 1} with {50, -130} puts
// the top-left corner 50 right of and 130 below the parent's top-left corner.
eng::GameObject& placed(const char* name, eng::GameObject& parent, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size) {
    eng::GameObject& obj = eng::ui::create_ui_object(name, &parent);
    auto& rt = eng::ui::rect_of(obj);
    rt.set_anchor(anchor);
    rt.pivot = {0.f, 1.f}; // grows right and down from its top-left corner
    rt.anchored_position = pos;
    rt.size_delta = size;
    return obj;
}

eng::ui::Text& text_in(const char* name, eng::GameObject& parent, glm::vec2 pos, glm::vec2 size, float font) {
    auto& t = placed(name, parent, {0.f, 1.f}, pos, size).add_component<eng::ui::Text>();
    t.font_size = font;
    t.color = {1.f, 1.f, 1.f, 1.f};
    t.align = eng::ui::TextAlign::Left;
    return t;
}

// The objective the scenario last wrote into the objective pop-up.
std::string popup_text(const UIBinding& ui) {
    // The tracker shows only while the pop-up is hidden, so the label has to be found on an
    // inactive object as well.
    if (!ui.objectivesPopUp) return {};
    auto* t = ui.objectivesPopUp->get_component_in_children<eng::ui::Text>(true);
    return t ? t->text : std::string();
}

} // namespace

ObjectiveTracker& ObjectiveTracker::build(eng::GameObject& parent) {
    eng::GameObject& root = eng::ui::create_ui_object("objectiveTracker", &parent);
    eng::ui::rect_of(root).stretch();
    auto& tracker = root.add_component<ObjectiveTracker>();

    // Under the fuel gauge (top left), clear of the pause button and the cash.
    eng::GameObject& box = placed("Panel", root, {0.f, 1.f}, {50.f, -130.f}, {640.f, 190.f});
    // Nearly opaque: a bright canopy lamp behind a thinner panel showed
    // through as a grey square, read as a control with no label.
    box.add_component<eng::ui::Image>().color = {0.05f, 0.07f, 0.10f, 0.9f};
    eng::Ref<ObjectiveTracker> self = &tracker;
    box.add_component<eng::ui::Button>().on_click.add_listener([self] {
        if (self) self->toggle();
    });
    tracker.objectiveText = &text_in("objectiveText", box, {20.f, -10.f}, {600.f, 120.f}, 26.f);
    tracker.progressText = &text_in("progressText", box, {20.f, -135.f}, {600.f, 46.f}, 36.f);
    tracker.progressText->color = {1.f, 0.85f, 0.25f, 1.f};
    tracker.panel = &box;
    box.set_active(false);
    return tracker;
}

void ObjectiveTracker::update() {
    GameManager* gm = GameManager::instance.get();
    UIBinding* ui = gm ? gm->userInterface.get() : nullptr;
    if (!ui || !panel) return;
    const bool popup_up = ui->objectivesPopUp && ui->objectivesPopUp->active_in_hierarchy();
    // The pop-up's label keeps the objective after it is confirmed.
    m_objective = popup_text(*ui);
    m_progress.clear();
    if (auto* level = dynamic_cast<const LevelProgress*>(gm->currentLevel.component()))
        m_progress = level->progress_text();
    m_request = request ? request() : std::string();

    // Paused, the pause panel shows alone: nothing of the objective shows round or through it.
    const bool paused = ui->pausePanel && ui->pausePanel->active_in_hierarchy();
    // A won level's last count stays in view until its result panel opens.
    const bool result_up = (ui->levelCompleted && ui->levelCompleted->active_in_hierarchy()) ||
                           (ui->FailedLevel && ui->FailedLevel->active_in_hierarchy());
    const bool show = !popup_up && !paused && !result_up && !m_objective.empty();
    if (panel->active_self() != show) panel->set_active(show);
    if (!show) return;
    if (objectiveText) {
        objectiveText->game_object().set_active(!collapsed);
        objectiveText->text = m_objective;
    }
    std::string line = m_progress;
    if (!m_request.empty()) line += (line.empty() ? "" : "  -  ") + std::string("Wants: ") + m_request;
    if (progressText) {
        progressText->text = collapsed && line.empty() ? "Objective" : line;
        // A long line (a count with a request or a place) in a smaller size, so it stays on one line.
        progressText->font_size = progressText->text.size() > 32 ? 26.f : 36.f;
    }
}

} // namespace game
