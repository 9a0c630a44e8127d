// The people who speak in a level's conversations: each speaking character
// carries a CustomerController with its close-up view and speaker type; the
// level's CharacterHandler lists them.
#pragma once
#include <string>
#include <vector>

#include "engine/object.h"

namespace game {

enum class CharacterType { Customer = 0, Worker = 1, Character3 = 2, Character4 = 3 };

// The enumeration text, shown to the player as the speaker's name.
std::string character_type_name(CharacterType type);

struct DialogueProperties {
    eng::Ref<eng::GameObject> cinCamCharacter; // the speaker's close-up view
    CharacterType type = CharacterType::Customer;
};

class CustomerController : public eng::Component {
  public:
    DialogueProperties properties;
};

class CharacterHandler : public eng::Component {
  public:
    inline static eng::Ref<CharacterHandler> Instance;
    std::vector<eng::Ref<CustomerController>> customers;

    void awake() override { Instance = this; }
};

} // namespace game
