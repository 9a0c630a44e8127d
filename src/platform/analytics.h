// The game analytics service. The installed provider is by default the local
// file provider: each event is appended as one JSON line with its UTC time to
// a file in the data folder (settings: analytics.file, rotated to "<file>.1"
// beyond analytics.max_bytes). The tracking-permission request belongs to
// phones; on the desktop it answers at once without asking anybody.
#pragma once
#include <string>
#include <vector>

namespace platform::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

class Provider {
  public:
    virtual ~Provider() = default;
    virtual void initialize() = 0;
    virtual bool initialized() const = 0;
    virtual void design_event(const std::string& name) = 0;
    virtual void progression_event(ProgressionStatus status, const std::string& name) = 0;
};
// nullptr puts the file provider back.
void install(Provider* provider);

void initialize();
bool initialized();
// Asks for the operating system's tracking permission (phones only); the
// answer arrives through `on_answer`.
void request_tracking_authorization(void (*on_answer)(TrackingStatus));
void design_event(const std::string& name);
void progression_event(ProgressionStatus status, const std::string& name);
const char* status_name(ProgressionStatus status); // "start", "complete", "fail"

// What was sent in this run ("design mode_0:level_2:started", "progression start Level 1").
const std::vector<std::string>& sent();
void clear_sent();

} // namespace platform::analytics
