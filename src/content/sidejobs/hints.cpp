/*
 * An unset function or an empty text makes IsReady false and Interact silent; both ask afresh.
 */
#include "content/sidejobs/hints.h"

#include "content/sidejobs/sidejob_kit.h"

namespace content {

bool HintSpot::IsReady() {
    return message && !message().empty();
}

void HintSpot::Interact() {
    if (!message) return;
    const std::string text = message();
    if (!text.empty()) hud_message(text);
}

} // namespace content
