// Conversations: typing pace, next and skip, close-ups of the speakers, the
// end (UiAnims once, one object switched off), and the typewriter effect.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/character_handler.h"
#include "game/gameplay/dialogue_handler.h"
#include "game/gameplay/game_manager.h"

namespace {

// Plays conversations in a small world and checks what the player would see after given stretches
// of simulated time. The fixture builds cast, popup, buttons and a level that counts UiAnims
// calls, then begin() hands over the lines and activates the dialogue object, and tests alternate
// clicks with run(). The expected times rest on 0.05 s per character, so changing that delay or a
// line's length shifts the checks. The typewriter tests use a world of their own instead.
struct CountingLevel : eng::Component, game::ILevels {
    int uiAnims = 0;
    void UpdateData() override {}
    void ActiveMainCamera(bool) override {}
    void UiAnims() override { ++uiAnims; }
    void OnBeginDrag() override {}
    void OnDragEnd() override {}
};

class Conversation : public game_test::Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        // These flags are static, so a press left over from an earlier conversation would
        // otherwise reach this one.
        game::DialogueHandler::next = game::DialogueHandler::skip = false;
        // A test that loops over cases calls SetUp again on the same fixture; uncleared, indexes 0
        // and 1 would point into the previous world.
        closeUps.clear();
        auto& gm = eng::create_object("GameManager").add_component<game::GameManager>();
        gm.modesUpdates = game::modesUpdate::StoryMode; // starts no level of its own
        level = &eng::create_object("Level").add_component<CountingLevel>();
        gm.currentLevel = level;
        auto& cast = eng::create_object("Cast").add_component<game::CharacterHandler>();
        // The order fixes the indexes used below: closeUps[0] is the Customer's and closeUps[1]
        // the Worker's.
        for (auto type : {game::CharacterType::Customer, game::CharacterType::Worker}) {
            auto& c = eng::create_object("Speaker").add_component<game::CustomerController>();
            c.properties.type = type;
            c.properties.cinCamCharacter = &eng::create_object("CloseUp");
            c.properties.cinCamCharacter->set_active(false);
            cast.customers.emplace_back(&c);
            closeUps.push_back(c.properties.cinCamCharacter.get());
        }
        popup = &eng::create_object("Popup");
        popup->set_active(false);
        holder = &eng::create_object("Dialogue");
        // Inactive until begin(), so that the handler has its lines and references before
        // activation starts the conversation.
        holder->set_active(false);
        d = &holder->add_component<game::DialogueHandler>();
        d->dialogueText = &eng::create_object("Line", popup).add_component<eng::ui::Text>();
        d->currentActorName = &eng::create_object("Name", popup).add_component<eng::ui::Text>();
        d->nextD = &eng::create_object("Next").add_component<eng::ui::Button>();
        d->skipD = &eng::create_object("Skip").add_component<eng::ui::Button>();
        d->dialoguesPopup = popup;
        d->dialogueDelay = 0.05f;
        d->objectToDeactive = &eng::create_object("Guide");
    }
    // Starts the conversation and runs to the first line's popup.
    void begin(std::vector<game::Dialogue> lines) {
        d->d1 = std::move(lines);
        holder->set_active(true);
        run(1.55);
    }
    bool buttons() { return d->nextD->game_object().active_self() && d->skipD->game_object().active_self(); }
    // Wants exactly one UiAnims call, so a second one makes this false too, even with popup and
    // close-ups gone.
    bool ended() {
        return !popup->active_self() && !closeUps[0]->active_self() && !closeUps[1]->active_self() &&
               level->uiAnims == 1 && !d->objectToDeactive->active_self();
    }

    CountingLevel* level = nullptr;
    std::vector<eng::GameObject*> closeUps;
    eng::GameObject* popup = nullptr;
    eng::GameObject* holder = nullptr;
    game::DialogueHandler* d = nullptr;
};

const std::vector<game::Dialogue> kThreeLines = {{game::CharacterType::Worker, "Hello there!"},
                                                 {game::CharacterType::Customer, "Fill it up."},
                                                 {game::CharacterType::Worker, "Right away."}};

// 12 characters at 0.05 s take 0.6 s. The check 0.5 s after begin() falls short of that and the
// one at 0.65 s lies past it.
TEST_F(Conversation, TwelveCharactersTypeInSixTenthsOfASecond) {
    begin({kThreeLines[0]});
    EXPECT_TRUE(popup->active_self());
    EXPECT_EQ(d->currentActorName->text, "Worker");
    EXPECT_TRUE(closeUps[1]->active_self());
    EXPECT_FALSE(closeUps[0]->active_self());
    EXPECT_FALSE(buttons());
    run(0.5);
    EXPECT_LT(d->dialogueText->text.size(), 12u);
    EXPECT_FALSE(buttons());
    run(0.15);
    EXPECT_EQ(d->dialogueText->text, "Hello there!");
    EXPECT_TRUE(buttons());
}

TEST_F(Conversation, NextAndSkipEndTheConversationAsTheyShould) {
    const struct {
        const char* name;
        std::vector<game::Dialogue> lines;
        std::vector<const char*> presses; // per line shown
    } cases[] = {
        {"skip on the first of three", kThreeLines, {"skip"}},
        {"next on the only line", {kThreeLines[0]}, {"next"}},
        {"next, next, next", kThreeLines, {"next", "next", "next"}},
        {"next, then skip", kThreeLines, {"next", "skip"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own world, because the count in the level and the active flags
        // outlast a conversation. SetUp comes last since it creates its objects in the new world.
        TearDown();
        world = std::make_unique<eng::World>();
        SetUp();
        begin(c.lines);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            // From the second line on, 1.1 s have passed since the last press: the pause between
            // lines plus 0.55 s for 11 characters.
            run(1.0); // typed and waiting
            ASSERT_TRUE(buttons()) << "line " << i;
            EXPECT_EQ(d->dialogueText->text, c.lines[i].dialogue);
            (std::string(c.presses[i]) == "skip" ? d->skipD : d->nextD)->simulate_click();
            run(0.1);
        }
        EXPECT_TRUE(ended());
        run(3.0);
        EXPECT_EQ(level->uiAnims, 1) << "once, whatever ended it";
    }
}

// Next (Enter, a click) while a line types shows that line in full and
// waits; only the next press moves on, so pressing on and on never passes a
// line unread.
TEST_F(Conversation, NextWhileALineTypesShowsItInFullAndTheNextPressMovesOn) {
    begin(kThreeLines);
    run(0.15);
    // Next is checked alone because buttons() also wants Skip, which stays hidden until the line
    // is complete.
    ASSERT_TRUE(d->nextD->game_object().active_self()) << "Next takes the press while the line types";
    ASSERT_LT(d->dialogueText->text.size(), kThreeLines[0].dialogue.size());
    d->nextD->simulate_click();
    run(0.05);
    EXPECT_EQ(d->dialogueText->text, kThreeLines[0].dialogue);
    EXPECT_TRUE(buttons());
    EXPECT_EQ(d->currentLine(), 0);
    run(2.0);
    EXPECT_EQ(d->currentLine(), 0) << "the whole line waits for the next press";
    for (int line = 1; line < 3; ++line) {
        const std::string& words = kThreeLines[static_cast<size_t>(line)].dialogue;
        d->nextD->simulate_click();
        run(0.05);
        d->nextD->simulate_click(); // in the pause between lines: it counts for nothing
        // 0.6 s after the press that moved on, the pause is over but the 0.55 s of typing is not.
        // Had the press in the pause been remembered, the line would already stand in full.
        run(0.55);
        EXPECT_EQ(d->currentLine(), line);
        EXPECT_LT(d->dialogueText->text.size(), words.size()) << "still typing";
        d->nextD->simulate_click();
        run(0.05);
        EXPECT_EQ(d->currentLine(), line);
        EXPECT_EQ(d->dialogueText->text, words);
    }
    d->nextD->simulate_click();
    run(0.1);
    EXPECT_TRUE(ended());
}

// The cast holds only a Customer and a Worker, so Character4 has no close-up to switch on; its
// name comes from the type itself.
TEST_F(Conversation, SpeakerWithoutACharacterShowsItsNameButNoCloseUp) {
    begin({{game::CharacterType::Character4, "Hi."}});
    EXPECT_EQ(d->currentActorName->text, "Character4");
    EXPECT_FALSE(closeUps[0]->active_self());
    EXPECT_FALSE(closeUps[1]->active_self());
}

// With no line to show, the full ending must still happen within the 1.55 s of begin(), including
// the single UiAnims call.
TEST_F(Conversation, EmptyConversationEndsAtOnce) {
    begin({});
    EXPECT_TRUE(ended());
}

// The first letter needs no wait, so five letters take four steps, 0.2 s in all. OK is still
// hidden with four letters showing.
TEST(TypeWriterTest, OneLetterEvery50MillisecondsAndOkWithTheLast) {
    eng::World world;
    eng::GameObject& panel = eng::create_object("Panel");
    panel.set_active(false);
    auto& label = eng::create_object("Label", &panel).add_component<eng::ui::Text>();
    label.text = "Fuel!";
    auto& tw = panel.add_component<game::TypeWriter>();
    tw.ok = &eng::create_object("OK", &panel);
    tw.ok->set_active(false);
    panel.set_active(true);
    EXPECT_EQ(label.text, "F") << "the first letter at once";
    for (int letters = 2; letters <= 5; ++letters) {
        EXPECT_FALSE(tw.ok->active_self());
        world.run_for(0.05);
        EXPECT_EQ(label.text, std::string("Fuel!").substr(0, static_cast<size_t>(letters)));
    }
    EXPECT_TRUE(tw.ok->active_self());
}

} // namespace

namespace {

// In UTF-8 the é takes two bytes, so stepping by bytes would show half a character at 0.1 s and
// hold OK back for another step.
TEST(TypeWriterTest, TypesWholeCharactersOfAccentedText) {
    eng::World world;
    eng::GameObject& panel = eng::create_object("Panel");
    panel.set_active(false);
    auto& label = eng::create_object("Label", &panel).add_component<eng::ui::Text>();
    label.text = "Olé";
    auto& tw = panel.add_component<game::TypeWriter>();
    tw.ok = &eng::create_object("OK", &panel);
    tw.ok->set_active(false);
    panel.set_active(true);
    world.run_for(0.05);
    EXPECT_EQ(label.text, "Ol");
    world.run_for(0.05);
    EXPECT_EQ(label.text, "Olé") << "the accent comes with its letter";
    EXPECT_TRUE(tw.ok->active_self());
}

} // namespace
