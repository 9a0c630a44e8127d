// Console views of the front end: the menu's panels, popups and level
// buttons, the fortune wheel, the loading screens, the settings, the
// tutorial's step, the dialogue line and the gameplay menus' popups; and the
// `bindkey` verb, which hands a key to a waiting key capture as the window's
// keyboard does.
#include "app/console.h"
#include "engine/animation/animator.h"
#include "engine/spin_timer.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "game/frontend/fortune_wheel.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/player_settings.h"
#include "game/frontend/scene_flow.h"
#include "game/frontend/ui_handler_main_menu.h"
#include "game/gameplay/dialogue_handler.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/hud/gameplay_ui_handler.h"
#include "game/player/fps_interactor.h"

namespace app {
namespace {

// A missing object counts as hidden, so the views below can pass references that were never filled
// in.
bool shown(const eng::Ref<eng::GameObject>& o) {
    return o && o->active_in_hierarchy();
}

// An empty name means there is no animator.
std::string anim_state(const game::AnimRef& a) {
    return a ? a->current_state() : "";
}

// Appends the name only while the object is visible. Names come out in the order of the calls, and
// several can be listed at once.
void add_if(Json& list, const char* name, const eng::Ref<eng::GameObject>& o) {
    if (shown(o)) list.push_back(name);
}

Json menu_state() {
    // Null when there is no menu handler, so a script can tell that from a menu with nothing open.
    game::UIHandlerMainMenu* m = game::UIHandlerMainMenu::Instance.get();
    if (!m) return nullptr;
    Json panels = Json::array();
    add_if(panels, "title", m->mainMenu.targetPopup);
    add_if(panels, "mode", m->modeSelection.targetPopup);
    add_if(panels, "levels", m->levelSelection.targetPopup);
    add_if(panels, "character", m->playerSelection.targetPopup);
    Json popups = Json::array();
    add_if(popups, "settings", m->setting.targetPopup);
    add_if(popups, "avatar", m->enterNameAndAvatar.targetPopup);
    add_if(popups, "rateUs", m->rateUs.targetPopup);
    add_if(popups, "dailyReward", m->dailyReward.targetPopup);
    add_if(popups, "watchAds", m->watchAds.targetPopup);
    add_if(popups, "adsNotAvailable", m->adsNotAvailable.targetPopup);
    add_if(popups, "notEnoughCash", m->notEnoughCash.targetPopup);
    // Most popups are found through a targetPopup; this one and coinsEarned below are plain
    // objects held by a panel's own part.
    add_if(popups, "comingSoon", m->modeSelection.makeoverUnlockedSoon);
    add_if(popups, "wheel", m->spinWheel.targetPopup);
    add_if(popups, "coinsEarned", m->mainMenu.coinsEarned);
    Json levels = Json::array();
    for (const auto& b : m->levelSelection.Levels) {
        // Empty slots are skipped, so a position in the output can differ from the slot in Levels;
        // `number` identifies the button.
        if (!b) continue;
        auto* h = b->get_component<game::LevelBtnHandler>();
        // The second child decides the lock, hence the test for more than one child. Its own
        // active flag is read, not the one through its parents, so the answer also holds while the
        // levels panel is hidden.
        const bool locked = b->children().size() > 1 && b->children()[1]->active_self();
        // A button without a handler is reported as number 0 and not done.
        levels.push_back({{"number", h ? h->myIndex : 0},
                          {"locked", locked},
                          {"done", h && h->doneMark && h->doneMark->active_self()}});
    }
    Json cash = Json::array();
    for (const auto& t : m->cashDataCenter.cash)
        if (t) cash.push_back(t->text);
    // This also reads the button's own flag, so it can be true while the mode panel itself is
    // hidden.
    const auto& cont = m->modeSelection.goToCharacterSelection;
    return Json{{"panels", panels},
                {"popups", popups},
                {"wired", m->buttonsWired()},
                {"continue_shown", cont && cont->game_object().active_self()},
                {"levels", levels},
                {"cash", cash},
                {"title_state", anim_state(m->mainMenu.myAnim)},
                {"mode_state", anim_state(m->modeSelection.myAnim)}};
}

Json wheel_state() {
    auto* w = eng::world().find_object_of_type<game::FortuneWheelManager>(true);
    if (!w) return nullptr;
    // Prize and countdown are the texts of the labels on screen, not computed values, and are
    // empty when the label is missing. The countdown depends on two links, the timer and then its
    // label.
    return Json{{"angle", w->angle()},
                {"spinning", w->_isStarted},
                {"startAngle", w->_startAngle},
                {"finalAngle", w->_finalAngle},
                {"prize", w->coinsEarned ? w->coinsEarned->text : ""},
                {"can_spin", w->spinItBtn && w->spinItBtn->interactable},
                {"countdown", w->timerForSpin && w->timerForSpin->countdown_text
                                  ? w->timerForSpin->countdown_text->text
                                  : ""}};
}

Json loading_state() {
    // Unlike most views here this is never null. Without a loading script only `shown` (false) and
    // `canvas` are present, so fill and text cannot be looked up then.
    Json j;
    game::LoadingScript* l = game::LoadingScript::instance.get();
    if (l) {
        // The panel is the first child of the script's object, and its own flag decides `shown`.
        // The empty test is needed because front() on an empty list is undefined.
        eng::GameObject* panel =
            l->game_object().children().empty() ? nullptr : l->game_object().children().front().get();
        j["shown"] = panel && panel->active_self();
        j["fill"] = l->loadingFill ? l->loadingFill->fill_amount() : 0.f;
        j["text"] = l->loadingProgress ? l->loadingProgress->text : "";
        j["native_ads"] = shown(l->NativeAds);
    } else {
        j["shown"] = false;
    }
    // The scene manager has a separate loading canvas, so `canvas` and `shown` can differ.
    game::MySceneManager* s = game::MySceneManager::instance.get();
    j["canvas"] = s && shown(s->loadingCanvas);
    return j;
}

Json tutorial_state() {
    game::TutorialManager* t = game::TutorialManager::running();
    if (!t) return nullptr;
    Json text = nullptr;
    // Found from what is visible, while `count` below is the tutorial's own counter; the two need
    // not agree. It stays -1 when no text object is shown.
    int shown_step = -1;
    for (size_t i = 0; i < t->textObject.size(); ++i)
        if (shown(t->textObject[i])) {
            shown_step = static_cast<int>(i);
            // With several objects shown the last one sets the step, but the text changes only if
            // that object has a label.
            if (auto* label = t->textObject[i]->get_component_in_children<eng::ui::Text>())
                text = label->text;
        }
    // Names of the control objects now visible, in the order of the tutorial's list.
    Json controls = Json::array();
    for (const auto& c : t->controlObject)
        if (shown(c)) controls.push_back(c->name);
    return Json{{"count", t->count},
                {"step", shown_step},
                {"text", text},
                {"controls", controls},
                {"interaction", t->pSInteractor && t->pSInteractor->enabled()},
                {"pushNozel", t->pushNozel}};
}

Json dialogue_state() {
    auto* d = eng::world().find_object_of_type<game::DialogueHandler>();
    if (!d) return nullptr;
    // Speaker and text are read from the labels, so they give what is displayed at this moment and
    // are empty if a label is missing.
    return Json{{"line", d->currentLine()},
                {"speaker", d->currentActorName ? d->currentActorName->text : ""},
                {"text", d->dialogueText ? d->dialogueText->text : ""},
                {"popup", shown(d->dialoguesPopup)},
                {"buttons", d->skipD && d->skipD->game_object().active_in_hierarchy()}, // the line is typed
                {"finished", d->finished()}};
}

Json settings_state() {
    namespace ps = game::PlayerSettings;
    Json keys = Json::object();
    // Goes through the list of bindable actions and asks for the key of each, so a new action in
    // that list shows up here without a change.
    for (const auto& k : ps::control_keys())
        keys[k.action] = ps::key_for(k.action);
    return Json{{"look_sensitivity", ps::look_sensitivity()},
                {"invert_look", ps::invert_look()},
                {"fullscreen", ps::fullscreen()},
                {"keys", keys},
                {"capturing", ps::capturing()}};
}

Json gameplay_menus_state() {
    game::GameplayUIHandler* g = game::GameplayUIHandler::Instance.get();
    if (!g) return nullptr;
    Json popups = Json::array();
    add_if(popups, "settings", g->setting.targetPopup);
    add_if(popups, "avatar", g->enterNameAndAvatar.targetPopup);
    add_if(popups, "rateUs", g->rateUs.targetPopup);
    add_if(popups, "watchAds", g->watchAds.targetPopup);
    add_if(popups, "adsNotAvailable", g->adsNotAvailable.targetPopup);
    // Pause, win and lose are judged by the object their animator sits on. The tests are written
    // out because add_if takes a reference to an object, not an animator.
    if (g->pause.myAnim && g->pause.myAnim->game_object().active_in_hierarchy()) popups.push_back("pause");
    if (g->gameWin.myAnim && g->gameWin.myAnim->game_object().active_in_hierarchy()) popups.push_back("win");
    if (g->gameLose.myAnim && g->gameLose.myAnim->game_object().active_in_hierarchy())
        popups.push_back("lose");
    return Json{{"popups", popups}, {"wired", g->buttonsWired()}};
}

} // namespace

// Six of the seven views can be null or hold defaults when their scene objects are missing, so
// they may be registered before a scene is loaded.
void register_frontend_verbs() {
    Console::add_state("menu", menu_state);
    Console::add_state("wheel", wheel_state);
    Console::add_state("loading", loading_state);
    Console::add_state("tutorial", tutorial_state);
    Console::add_state("dialogue", dialogue_state);
    Console::add_state("settings", settings_state);
    Console::add_state("menus", gameplay_menus_state);
    Console::add_verb(
        "bindkey",
        "bindkey KEY — press a keyboard key (SDL name: E, Space, F5...) for the key capture the "
        "settings panel is waiting with",
        [](Console&, const std::vector<std::string>& args, const std::string&) {
            if (args.size() != 1) throw CommandError("usage: bindkey KEY");
            // Copied before the key is offered, because the reply needs the action's name even if
            // the offer ends the capture.
            const std::string action = game::PlayerSettings::capturing();
            // An empty name means no capture is waiting; stopping here keeps a key from being
            // offered with nothing to receive it.
            if (action.empty()) throw CommandError("no key capture is waiting (click a key button first)");
            game::PlayerSettings::offer_key(args[0]);
            // The key is read back from the settings, not echoed from the argument, so the reply
            // shows what the action is bound to afterwards.
            return Json{{"action", action}, {"key", game::PlayerSettings::key_for(action)}};
        });
}

} // namespace app
