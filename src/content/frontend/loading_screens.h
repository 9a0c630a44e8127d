// The two loading screens: the scene service's plain canvas (the "prefabs"
// asset's loadingScreen) and the loading screen with its progress bar.
#pragma once

namespace game {
class LoadingScript;
}

namespace content::frontend {

// Registers the "prefabs" asset and lets the HUD, the gameplay menus and the
// tutorial load scenes behind the loading screen.
void register_loading_screens();
// The loading screen's single instance, created on first use.
game::LoadingScript& loading_screen();

} // namespace content::frontend
