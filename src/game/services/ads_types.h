// The watch-an-advertisement offers and what their popup shows.
#pragma once
#include <string>

namespace game {

enum class AdsTypes { Cash250 = 0 }; // the only offer: 250 cash for one rewarded video

struct AdsDescriptions {
    std::string rewardTxt;
    std::string amount;       // shown as text
    std::string rewardSprite; // picture of the reward (sprite name)
};

struct AdsDetails {
    AdsDescriptions myDescription;
    AdsTypes type = AdsTypes::Cash250;
};

} // namespace game
