/*
 * Assembles a level's opening conversation from a list of lines and a list of speakers. The lines
 * go straight into the dialogue handler, while each speaker becomes a customer controller with its
 * own switched-off close-up camera, collected in one character handler. The popup is built last on
 * the scene's HUD, and its labels and buttons are handed to the same handler. Nothing plays here:
 * the popup, its buttons and the cameras are all left inactive.
 */
#include "content/frontend/dialogue_kit.h"

#include "content/station/shapes.h"
#include "content/ui_kit.h"
#include "engine/graphics/camera.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/stack_layer.h"
#include "game/gameplay/character_handler.h"

namespace content {
namespace {
using namespace content::ui;

constexpr glm::vec4 kDialogueCard{0.08f, 0.1f, 0.14f, 0.95f};

} // namespace

game::DialogueHandler& add_opening_conversation(eng::GameObject& level, GameplaySceneRefs& refs,
                                                std::vector<game::Dialogue> lines,
                                                std::vector<ConversationSpeaker> speakers,
                                                eng::GameObject* objectToDeactive) {
    auto& handler = level.add_component<game::DialogueHandler>();
    handler.d1 = std::move(lines);
    handler.dialogueDelay = kDialogueDelay;
    handler.objectToDeactive = objectToDeactive;

    // The speakers and their close-ups.
    eng::GameObject& cast = shapes::node("Conversation", &level, {0.f, 0.f, 0.f});
    auto& characters = cast.add_component<game::CharacterHandler>();
    // Counts every speaker, built or existing, so names can skip: with an existing character
    // second of three, the figures are Speaker0 and Speaker2.
    int i = 0;
    for (const ConversationSpeaker& s : speakers) {
        eng::GameObject* figure = s.character;
        if (!figure) {
            figure = &shapes::node("Speaker" + std::to_string(i), &cast, s.position, {0.f, s.facing, 0.f});
            shapes::mesh(*figure, eng::Shape::Capsule, {0.7f, 1.7f, 0.7f}, s.colour, {0.f, 0.85f, 0.f});
            shapes::mesh(*figure, eng::Shape::Sphere, {0.42f, 0.42f, 0.42f}, {0.95f, 0.8f, 0.65f, 1.f},
                         {0.f, 1.85f, 0.f});
        }
        // Taken from the figure rather than from s.position, which is ignored for an existing
        // character.
        const glm::vec3 head = figure->transform.position() + glm::vec3(0.f, 1.75f, 0.f);
        const float yaw = glm::radians(s.facing);
        // Facing 0 gives +Z and 90 gives +X, so the camera stands 1.6 units before the face.
        const glm::vec3 front{std::sin(yaw), 0.f, std::cos(yaw)};
        eng::GameObject& close_up = shapes::node("CloseUp" + std::to_string(i), &cast, head + front * 1.6f);
        // Aiming 0.15 below the camera's own height tilts the view down about 5 degrees.
        close_up.transform.look_at(head - glm::vec3(0.f, 0.15f, 0.f));
        close_up.add_component<eng::Camera>().depth = 30.f;
        close_up.set_active(false);
        // Added once per entry, so listing one character twice gives it two controllers and two
        // close-ups.
        auto& speaker = figure->add_component<game::CustomerController>();
        speaker.properties.cinCamCharacter = &close_up;
        speaker.properties.type = s.type;
        characters.customers.emplace_back(&speaker);
        ++i;
    }

    // The popup, low on the screen so the close-up stays in view.
    if (!refs.hud) {
        // By now the lines, figures and cameras exist; the handler is returned without popup,
        // labels or buttons.
        eng::log::error("Conversation of '" + level.name + "': the scene has no HUD for its popup");
        return handler;
    }
    auto& box =
        panel("Dialogue" + level.name, *refs.hud, {kBottom, {0.f, 200.f}, {1500.f, 330.f}}, kDialogueCard);
    eng::GameObject& p = box.game_object();
    handler.currentActorName =
        &label("Speaker", p, "", {kTopLeft, {200.f, -45.f}, {360.f, 60.f}}, 44.f, kButton);
    auto& text = label("Line", p, "", {kCenter, {0.f, 0.f}, {1400.f, 150.f}}, 42.f);
    text.align = eng::ui::TextAlign::Left;
    handler.dialogueText = &text;
    handler.nextD = &button("Next", p, "Next", {kBottomRight, {-170.f, 60.f}, {260.f, 80.f}}, {}, kButton);
    handler.skipD = &button("Skip", p, "Skip", {kBottomRight, {-460.f, 60.f}, {260.f, 80.f}}, {}, kWhite);
    handler.nextD->game_object().set_active(false);
    handler.skipD->game_object().set_active(false);
    eng::ui::stack_panel(p, eng::ui::Stack::Popup, handler.skipD.get());
    p.set_active(false);
    handler.dialoguesPopup = &p;
    return handler;
}

} // namespace content
