/*
 * Puts a short explanation on the HUD when the player uses a spot or presses a key, asking the
 * message function at that moment so the text fits the current stage.
 */
#include "content/sidejobs/hints.h"

#include "content/sidejobs/sidejob_kit.h"
#include "engine/input.h"

namespace content {

bool HintSpot::IsReady() {
    return message && !message().empty();
}

void HintSpot::Interact() {
    if (!message) return;
    const std::string text = message();
    if (!text.empty()) hud_message(text);
}

void ToolKeyHint::update() {
    if (key.empty() || !message || !eng::input::key_down(key)) return;
    const std::string text = message();
    if (!text.empty()) hud_message(text);
}

} // namespace content
