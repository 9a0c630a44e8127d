/*
 * Runs a level in two halves, painting a wall and then dealing with a customer. colorCounter polls
 * the painted share and, on crossing its threshold, reports to the current level and starts
 * second_task on WallTexture::Instance. That routine swaps the paint tools for customers and sets
 * havePlayedLevel on the shared passenger spawner. The pop-up's two answers, refuse and
 * get_product, set HaveCustomer on the same spawner. Where refuse or UpdateData finds both flags
 * set, it requests completion.
 */
#include "game/levels/level_07_wall_painting.h"

#include "engine/input.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/actors/humanoid_ai.h"
#include "game/actors/pasenger_spawner.h"
#include "game/core/number_text.h"
#include "game/core/save_manager.h"
#include "game/equipment/paint_botel.h"
#include "game/equipment/weight_machine.h"
#include "game/gameplay/game_manager.h"
#include "game/hud/ui_binding.h"
#include "game/levels/scenario_steps.h"

namespace game {
namespace {
// Needs a GameManager with its interface in place, as neither pointer is tested; here it is called
// just from click handlers.
UIBinding& hud() {
    return *GameManager::instance->userInterface;
}
// Also false when no spawner exists. second_task sets the first flag, refuse and get_product the
// second.
bool level_played_and_customer_done() {
    pasenger_Spawner* s = pasenger_Spawner::Instance.get();
    return s && s->havePlayedLevel && s->HaveCustomer;
}
} // namespace

void WallTexture::awake() {
    if (!Instance) Instance = this;
}

// Controls stay off from here until `ok` is clicked. The sound source and the counter are looked
// up afresh, so the source found on this object replaces an assigned one.
void WallTexture::start() {
    rubbing = game_object().get_component<eng::audio::AudioSource>();
    if (paintCounter) m_counter = paintCounter->get_component_in_children<colorCounter>(true);
    if (playerPosition) scenario::place_player(*playerPosition, false);
    if (paint) paint->set_active(false);
    // Every start (a restart too) paints the wall anew: it shows unpainted
    // whatever an earlier try saved, as the meter starts at 0 %.
    if (storeTexture) storeTexture->ShowVariant(0);
    if (paintCounter) paintCounter->set_active(true);
    if (paintButton) paintButton->set_active(true);
    if (paintButtonControl)
        if (auto* label = paintButtonControl->get_component_in_children<eng::ui::Text>(true))
            label->text = "Paint OFF";
    scenario::set_controls(false);
    show_objective();
    eng::Ref<WallTexture> self = this;
    if (ok)
        ok->on_click.add_listener([] {
            hud().objectivesPopUp->set_active(false);
            scenario::set_controls(true);
        });
    if (Refuse) Refuse->on_click.add_listener([self] { self->refuse(); });
    if (Get_Product) Get_Product->on_click.add_listener([self] { self->get_product(); });
}

void WallTexture::show_objective() {
    // A step without a text, or with an empty one, shows nothing and leaves the pop-up as it is.
    if (missionCounter < 0 || missionCounter >= static_cast<int>(objectives.size())) return;
    const std::string& text = objectives[static_cast<size_t>(missionCounter)];
    if (!text.empty()) scenario::show_objective(text);
}

std::string WallTexture::progress_text() const {
    // Both numbers are cut, not rounded: 79.9 painted reads 79%. colorCounter::update compares the
    // uncut values.
    if (m_counter && !m_counter->complete && m_counter->coverageCounter)
        return "Wall painted " + int_text(static_cast<int>(m_counter->coverageCounter->painted_percent())) +
               "% (more than " + int_text(static_cast<int>(m_counter->endValue)) + "% wins)";
    const pasenger_Spawner* s = pasenger_Spawner::Instance.get();
    // The fetched bar counts once it is sold: the sale ends the level, and
    // the count shows it until the result.
    const GameManager* gm = GameManager::instance.get();
    const bool won = gm && gm->userInterface && gm->userInterface->completed;
    // get_product sets HaveCustomer at once, so without this branch the last line would read 1/1
    // while the bar is still unsold.
    if (m_fetched) return won ? "Customer 1/1" : "Customer 0/1 - sell the bar on the scale";
    return std::string("Customer ") + (s && s->HaveCustomer ? "1" : "0") + "/1";
}

void WallTexture::ActivePaint() {
    active = !active;
    if (paint) paint->set_active(active);
    if (!paintButtonControl) return;
    // The label follows the paint object's real state, not `active`, so it reads "Paint OFF" when
    // there is no paint object.
    if (auto* label = paintButtonControl->get_component_in_children<eng::ui::Text>(true))
        label->text = paint && paint->active_self() ? "Paint ON" : "Paint OFF";
}

void WallTexture::update() {
    if (!paint || !paint->active_in_hierarchy() || !rubbing) return;
    // The is_playing test keeps a sound already begun by OnBeginDrag from being started again.
    if (eng::input::pointer_down() && !rubbing->is_playing()) rubbing->play();
    if (eng::input::pointer_up() && rubbing->is_playing()) rubbing->stop();
}

void WallTexture::OnBeginDrag() {
    eng::log::info("I M Draggin");
    if (paint && paint->active_in_hierarchy() && rubbing) rubbing->play();
}

void WallTexture::OnDragEnd() {
    eng::log::info("I M not Draggin");
    // Stops without asking whether the paint is still active: if the tool is put away in
    // mid-stroke, update() returns early and misses the release.
    if (rubbing) rubbing->stop();
}

void WallTexture::Controls(bool value) {
    scenario::set_controls(value);
}

void WallTexture::UpdateData() {
    if (!painting) return;
    eng::log::info(int_text(missionCounter));
    // With totalMission 1, the first report saves the wall and shows text 1; the next one takes
    // the path below. The counter stops at totalMission.
    if (missionCounter < totalMission) {
        Set_Texture_Value();
        missionCounter += 1;
        show_objective();
        return;
    }
    if (paint) paint->set_active(false);
    Set_Texture_Value();
    // colorCounter reports before it starts second_task, so on that call havePlayedLevel has not
    // yet been set by the routine.
    if (level_played_and_customer_done()) scenario::request_completion();
}

void WallTexture::Set_Texture_Value() {
    SaveManager::Instance().Set_Texture_Store();
    if (storeTexture) storeTexture->CheckValue();
}

eng::Routine WallTexture::second_task() {
    if (wallMarker) wallMarker->set_active(false);
    co_await eng::wait_seconds(3.f);
    if (paint) paint->set_active(false);
    if (paintCounter) paintCounter->set_active(false);
    if (paintButton) paintButton->set_active(false);
    if (CustomerSpawner) CustomerSpawner->set_active(true);
    // Instance is read after the spawner object is switched on; if it is still null here, the flag
    // is not recorded.
    if (pasenger_Spawner* s = pasenger_Spawner::Instance.get()) s->havePlayedLevel = true;
}

void WallTexture::refuse() {
    if (hud().AdWatch_ObjectivePopUp) hud().AdWatch_ObjectivePopUp->set_active(false);
    if (HumanoidAI* customer = HumanoidAI::Instance.get()) customer->Update_Position();
    if (weightMachine* scale = weightMachine::Instance.get()) scale->removeCash();
    // Must come before the test below, or this very refusal would not count towards completion.
    if (pasenger_Spawner* s = pasenger_Spawner::Instance.get()) s->HaveCustomer = true;
    start_routine(DestroyAI());
    if (level_played_and_customer_done())
        scenario::request_completion();
    else
        eng::log::info("Please Serve the Customers to complete level!");
}

void WallTexture::get_product() {
    if (hud().AdWatch_ObjectivePopUp) hud().AdWatch_ObjectivePopUp->set_active(false);
    if (MissingProduct_Chocolate) MissingProduct_Chocolate->set_active(true);
    if (pasenger_Spawner* s = pasenger_Spawner::Instance.get()) s->HaveCustomer = true;
    start_routine(DestroyAI());
    // No completion is requested here: the level goes on until the bar is sold, and this flag
    // turns the progress text to the scale.
    m_fetched = true;
    if (!fetchedObjective.empty()) scenario::show_objective(fetchedObjective);
}

eng::Routine WallTexture::DestroyAI() {
    co_await eng::wait_seconds(15.f);
    if (pasenger_Spawner* s = pasenger_Spawner::Instance.get()) {
        // The loop runs over a copy, so it stays valid even if switching a customer off changes
        // the spawner's list.
        const std::vector<eng::Ref<HumanoidAI>> pool = s->humanoidAI;
        for (const eng::Ref<HumanoidAI>& ai : pool)
            if (ai) ai->game_object().set_active(false);
    }
}

void colorCounter::start() {
    imageFiller = game_object().get_component<eng::ui::Image>();
}

void colorCounter::update() {
    if (complete || !coverageCounter) return;
    const float painted = coverageCounter->painted_percent();
    if (imageFiller) imageFiller->set_fill_amount(painted / 100.f);
    // The share must be strictly above the threshold: with endValue 80, exactly 80 does not finish
    // the painting.
    if (!(painted > endValue)) return;
    // Set before the calls below, so the report goes out once and later frames return at the top
    // with the bar at its last fill.
    complete = true;
    eng::log::info("Completed");
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->currentLevel) gm->currentLevel->UpdateData();
    // Started on the level rather than on this counter, because the routine switches off
    // paintCounter, where the level looks the counter up.
    if (WallTexture* level = WallTexture::Instance.get()) level->start_routine(level->second_task());
}

} // namespace game
