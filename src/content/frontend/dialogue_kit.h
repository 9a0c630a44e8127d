// A level's opening conversation in one call. The kit builds the dialogue
// popup on the HUD (speaker's name, the line typed out, Next and Skip), a
// figure and a close-up camera for each speaker, the level's
// CharacterHandler, and the DialogueHandler on the level object, which
// plays the lines one second after the level starts. When the conversation
// ends (last line or Skip) the level's UiAnims runs once and
// `objectToDeactive` (if any) is switched off.
//
//   add_opening_conversation(level, refs,
//       {{game::CharacterType::Worker, "Evening! The night shift is yours."},
//        {game::CharacterType::Customer, "Fill her up, please."}},
//       {{game::CharacterType::Worker, {-6, 0, 3}, 90.f},
//        {game::CharacterType::Customer, {-3, 0, -1}, -90.f}});
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/gameplay_scene_refs.h"
#include "game/gameplay/dialogue_handler.h"

namespace content {

struct ConversationSpeaker {
    game::CharacterType type = game::CharacterType::Customer;
    glm::vec3 position{0.f}; // where the figure stands (feet)
    float facing = 0.f;      // yaw in degrees (0: +Z)
    glm::vec4 colour{0.3f, 0.5f, 0.8f, 1.f};
    // An existing character to speak instead of a new figure (its close-up
    // looks at it from `facing`); nullptr: the kit builds a figure.
    eng::GameObject* character = nullptr;
};

// Seconds between two typed characters.
inline constexpr float kDialogueDelay = 0.04f;

game::DialogueHandler& add_opening_conversation(eng::GameObject& level, GameplaySceneRefs& refs,
                                                std::vector<game::Dialogue> lines,
                                                std::vector<ConversationSpeaker> speakers,
                                                eng::GameObject* objectToDeactive = nullptr);

} // namespace content
