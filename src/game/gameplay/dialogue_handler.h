// A level's opening conversation: line after line in a popup, with the
// speaker's close-up and name, the line typed out character by character
// (Next while it types shows it in full), then the next and skip buttons. At the end the level advances its
// on-screen guidance (UiAnims) and one authored object is deactivated.
// TypeWriter is the simpler typing effect of instruction panels.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/source.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/character_handler.h"

namespace game {

struct Dialogue {
    CharacterType type = CharacterType::Customer;
    std::string dialogue;
};

class DialogueHandler : public eng::Component {
  public:
    // Button flags shared by every handler.
    inline static bool next = false;
    inline static bool skip = false;

    eng::Ref<eng::ui::Text> dialogueText;
    eng::Ref<eng::ui::Text> currentActorName;
    float dialogueDelay = 0.05f;
    eng::Ref<eng::ui::Button> nextD;
    eng::Ref<eng::ui::Button> skipD;
    eng::Ref<eng::GameObject> dialoguesPopup;
    eng::Ref<eng::GameObject> maleHands;
    std::vector<Dialogue> d1;
    eng::Ref<eng::GameObject> objectToDeactive;
    // Names shown instead of a speaker type's own (the player's lines: "You").
    std::map<CharacterType, std::string> speakerNames;

    eng::Routine PlayDialogues(std::vector<Dialogue> dialogues);

    // The line being shown (-1 before the first and after the last).
    int currentLine() const { return m_line; }
    bool finished() const { return m_finished; }

    void start() override;

  private:
    eng::Routine open();
    void show_buttons(bool show);
    void remove_press_handlers();
    bool m_complete = false;
    bool m_finished = false;
    int m_line = -1;
};

class TypeWriter : public eng::Component {
  public:
    eng::Ref<eng::ui::Text> txt;
    std::string story;
    eng::Ref<eng::GameObject> ok;
    int count = 0;
    eng::Ref<eng::audio::AudioSource> typing;

    void on_enable() override;

  private:
    eng::Routine PlayText();
};

} // namespace game
