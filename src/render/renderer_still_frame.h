// Telling when a frame would show exactly what the last shown one did (a
// menu at rest), so the window can leave it undrawn and keep showing the
// last: what the 3D scene is drawn from, gathered as bytes, plus the
// interface's draw lists, compared with the last drawn frame's.
#pragma once
#include <functional>
#include <vector>

#include "render/scene_renderer.h"

namespace render {

// What the 3D picture is drawn from, as bytes: the view, the sky, and every
// drawn shape, outline and lamp of the World's scenes. Empty while particles
// are alive (they move every frame).
void scene_bytes(const View& view, std::vector<unsigned char>& out);

class StillFrame {
  public:
    // Whether this frame is the same as the last one drawn: `interface` (the
    // draw lists, the frame's size and target) first, and only when that is
    // the same, `scene` (which fills in scene_bytes()). A frame that is not
    // the same is to be drawn and becomes the last. Even a still frame is
    // drawn every `kRedrawFrames`, so whatever the bytes miss shows soon.
    bool same_as_last(const std::vector<unsigned char>& interface,
                      const std::function<void(std::vector<unsigned char>&)>& scene);
    // The next frame is drawn whatever it shows (the window was uncovered).
    void forget() { m_interface.clear(); }

    static constexpr int kRedrawFrames = 30;

  private:
    std::vector<unsigned char> m_interface, m_scene, m_this_scene;
    bool m_scene_known = false;
    int m_skipped = 0;
};

} // namespace render
