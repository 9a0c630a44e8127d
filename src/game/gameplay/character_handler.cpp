/*
 * Turns a speaker type into display text with a switch; a value outside the four enumerators, such
 * as 7, comes back as its digits.
 */
#include "game/gameplay/character_handler.h"

namespace game {

std::string character_type_name(CharacterType type) {
    switch (type) {
    case CharacterType::Customer:
        return "Customer";
    case CharacterType::Worker:
        return "Worker";
    case CharacterType::Character3:
        return "Character3";
    case CharacterType::Character4:
        return "Character4";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace game
