/*
 * Looks scripts up by name in the list from walkthroughs(); the pointers returned lead into that
 * list.
 */
#include "content/walkthroughs.h"

#include <cstdio>

namespace content {

const Walkthrough* level_walkthrough(int levelNumber) {
    char prefix[16];
    // Level 3 gives "level_03_", nine characters, matching the nine compared below.
    std::snprintf(prefix, sizeof prefix, "level_%02d_", levelNumber);
    for (const Walkthrough& w : walkthroughs())
        if (w.name.substr(0, 9) == prefix) return &w;
    return nullptr;
}

const Walkthrough* walkthrough(std::string_view name) {
    for (const Walkthrough& w : walkthroughs())
        if (w.name == name) return &w;
    return nullptr;
}

} // namespace content
