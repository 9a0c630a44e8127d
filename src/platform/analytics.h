// The game analytics service, offline: events are logged and kept in a list.
#pragma once
#include <string>
#include <vector>

namespace platform::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

void initialize();
bool initialized();
// Asks for the operating system's tracking permission (iPhone only); the
// answer arrives through `on_answer`, at once offline.
void request_tracking_authorization(void (*on_answer)(TrackingStatus));
void design_event(const std::string& name);
void progression_event(ProgressionStatus status, const std::string& name);

// What was sent so far ("design mode_0:level_2:started", "progression start Level 1").
const std::vector<std::string>& sent();
void clear_sent();

} // namespace platform::analytics
