// Preference keys shared between several parts of the game. Each constant's
// name equals its value.
#pragma once

namespace game {

struct SharedPref {
    static constexpr const char* LevelNumber = "LevelNumber";
    static constexpr const char* TotalLevelsUnlocked = "TotalLevelsUnlocked";
    static constexpr const char* BonusLevelUnlocked = "BonusLevelUnlocked";
    static constexpr const char* CurrentPlayer = "CurrentPlayer";
    static constexpr const char* UnlockedPlayer = "UnlockedPlayer";
    static constexpr const char* GameStartReviewIOS = "GameStartReviewIOS";
    static constexpr const char* ReviewRequested = "ReviewRequested";
    static constexpr const char* MusicLevel = "MusicLevel";
    static constexpr const char* SoundLevel = "SoundLevel";
    static constexpr const char* Timer = "Timer";
    static constexpr const char* CanShowAppOpen = "CanShowAppOpen";
    static constexpr const char* LevelReviewIOS = "LevelReviewIOS";
    static constexpr const char* IsRegistered = "IsRegistered";
    static constexpr const char* UserName = "UserName";
    static constexpr const char* PlayerAvatarNum = "PlayerAvatarNum";
    static constexpr const char* SelectedLevel = "SelectedLevel";   // the level button last chosen (0-based)
    static constexpr const char* PlayerProgress = "PlayerProgress"; // the level number being played
    static constexpr const char* HandClicked = "HandClicked";
};

} // namespace game
