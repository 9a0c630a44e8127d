/*
 * Types out conversations and single texts one character at a time. DialogueHandler waits a
 * second, then plays its lines: each switches to the speaker's view, types, and waits for Next or
 * Skip. When the lines end or are skipped, it closes the popup and tells the current level through
 * UiAnims. The buttons talk to the routine only through the next and skip flags, so the order in
 * which these are cleared matters. TypeWriter does the same typing for a label's own text, without
 * buttons.
 */
#include "game/gameplay/dialogue_handler.h"

#include "engine/log.h"
#include "game/gameplay/game_manager.h"

namespace game {
namespace {
// A UTF-8 continuation byte: it belongs to the character typed just before.
bool continues(char c) {
    // The top two bits are 10 in such a byte. For é, stored as C3 A9, C3 gives C0 and starts a
    // character, while A9 gives 80 and continues it.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

// ---- DialogueHandler ------------------------------------------------------------

void DialogueHandler::start() {
    start_routine(open());
}

eng::Routine DialogueHandler::open() {
    co_await eng::wait_seconds(1.f);
    co_await PlayDialogues(d1);
}

void DialogueHandler::show_buttons(bool show) {
    if (nextD) nextD->game_object().set_active(show);
    if (skipD) skipD->game_object().set_active(show);
}

void DialogueHandler::remove_press_handlers() {
    if (nextD) nextD->on_click.remove_all_listeners();
    if (skipD) skipD->on_click.remove_all_listeners();
}

// The lines are taken by value because the routine is suspended many times and must not depend on
// the caller's list staying alive.
eng::Routine DialogueHandler::PlayDialogues(std::vector<Dialogue> dialogues) {
    m_complete = false;
    m_finished = false;
    for (size_t i = 0; i < dialogues.size(); ++i) {
        const Dialogue line = dialogues[i];
        m_line = static_cast<int>(i);
        show_buttons(false);
        if (CharacterHandler* characters = CharacterHandler::Instance.get())
            for (auto& c : characters->customers)
                if (c && c->properties.cinCamCharacter)
                    c->properties.cinCamCharacter->set_active(c->properties.type == line.type);
        co_await eng::wait_seconds(0.5f);
        if (currentActorName) {
            auto named = speakerNames.find(line.type);
            currentActorName->text =
                named != speakerNames.end() ? named->second : character_type_name(line.type);
        }
        if (dialogueText) dialogueText->text.clear();
        if (dialoguesPopup) dialoguesPopup->set_active(true);
        // Next while the line types shows the line in full; only a press on
        // the whole line moves on, so no line goes by unread.
        next = false;
        if (nextD) {
            // Added anew for each line and taken off by remove_press_handlers after it; otherwise
            // the listeners would pile up.
            nextD->on_click.add_listener([] { next = true; });
            nextD->game_object().set_active(true);
        }
        for (size_t c = 0; c < line.dialogue.size(); ++c) {
            if (next) {
                if (dialogueText) dialogueText->text = line.dialogue;
                break;
            }
            if (dialogueText) dialogueText->text.push_back(line.dialogue[c]);
            // No pause inside a character, so its bytes arrive together and half a character is
            // never left on screen.
            if (c + 1 < line.dialogue.size() && continues(line.dialogue[c + 1])) continue;
            co_await eng::wait_seconds(dialogueDelay);
        }
        // Forgets the press that completed the line, which would otherwise satisfy the wait below
        // and move on at once.
        next = false;
        if (skipD) skipD->on_click.add_listener([] { skip = true; });
        show_buttons(true);
        co_await eng::wait_until([] { return next || skip; });
        // Remembered before both flags are cleared, so that a skip does not carry over into the
        // next line or conversation.
        const bool skipped = skip;
        next = false;
        skip = false;
        remove_press_handlers();
        if (skipped) {
            m_complete = true;
            break;
        }
    }
    m_complete = true;
    m_line = -1;
    if (dialoguesPopup) dialoguesPopup->set_active(false);
    if (CharacterHandler* characters = CharacterHandler::Instance.get())
        for (auto& c : characters->customers)
            if (c && c->properties.cinCamCharacter) c->properties.cinCamCharacter->set_active(false);
    co_await eng::wait_until([this] { return m_complete; });
    m_complete = false;
    if (GameManager* gm = GameManager::instance.get(); gm && gm->currentLevel)
        gm->currentLevel->UiAnims();
    else
        eng::log::error("DialogueHandler: there is no current level to tell that the conversation ended");
    if (objectToDeactive) objectToDeactive->set_active(false);
    m_finished = true;
    co_await eng::wait_seconds(0.8f);
}

// ---- TypeWriter ---------------------------------------------------------------------

void TypeWriter::on_enable() {
    txt = game_object().get_component_in_children<eng::ui::Text>();
    story = txt ? txt->text : std::string();
    if (txt) txt->text.clear();
    count = 0;
    if (typing) typing->set_enabled(true);
    start_routine(PlayText());
}

eng::Routine TypeWriter::PlayText() {
    // A local copy, so the loop keeps its text if story is assigned again while it waits.
    const std::string full = story;
    for (size_t c = 0; c < full.size(); ++c) {
        count += 1;
        if (txt) txt->text.push_back(full[c]);
        if (c + 1 < full.size() && continues(full[c + 1])) continue;
        // On the last character the ok object appears and typing stops, before the final pause
        // rather than after it.
        if (c + 1 == full.size()) {
            if (ok) ok->set_active(true);
            if (typing) typing->set_enabled(false);
        }
        co_await eng::wait_seconds(0.05f);
    }
}

} // namespace game
