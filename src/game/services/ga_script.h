// The analytics wrapper: design events "mode_<m>:level_<n>:<status>" for
// level starts, completions and failures, and progression events. The
// player can turn analytics off in the settings (preference
// "AnalyticsEnabled", 0 = off): nothing is then sent.
#pragma once
#include <string>

#include "engine/object.h"

namespace game {

enum class GA_EventType { Start = 0, Complete = 1, Fail = 2 };

class GAScript : public eng::Component {
  public:
    inline static eng::Ref<GAScript> instance;
    static constexpr const char* AnalyticsEnabledKey = "AnalyticsEnabled"; // int, default 1
    static bool AnalyticsEnabled();

    void LogLevelStarted(int mode, int level);
    void LogLevelCompleted(int mode, int level);
    void LogLevelFailed(int mode, int level);
    static std::string Form(int mode, int level, const std::string& status);
    void GA_Event_Call(GA_EventType type, const std::string& eventInfo);

    void awake() override;
    void start() override;
};

} // namespace game
