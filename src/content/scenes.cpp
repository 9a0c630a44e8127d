#include "content/scenes.h"

#include "engine/log.h"
#include "engine/world.h"

namespace content {

// Minimal scenes until the real ones are authored.
void register_scenes(eng::World& world) {
    const char* names[] = {"Splash", "MainMenu", "FirstPlay", "Gameplay"};
    for (int i = 0; i < 4; ++i)
        world.register_scene(i, names[i], [i, names](eng::Scene& s) { s.create(std::string(names[i]) + "Root"); });
}

void start(eng::World& world, std::optional<int> level) {
    world.load_scene(level ? Gameplay : Splash);
}

}  // namespace content
