// The developer inspector (F1): the scene tree, the selected object's
// components with their main fields, the debug log and the frame time.
// It is the only place that uses ImGui's own widgets.
#pragma once
#include <SDL.h>

#include "engine/ref.h"
#include "render/scene_renderer.h"

namespace eng {
class GameObject;
}

namespace app::window {

struct FrameTiming {
    float frame_ms = 0.f; // wall time of the last frame
    float sim_ms = 0.f;   // time spent in simulation steps
    float draw_ms = 0.f;
    int steps = 0; // simulation steps in the last frame
};

class Inspector {
  public:
    bool visible = false;

    // Feeds ImGui's own input while visible (between ImGui frames).
    void handle(const SDL_Event& e, float pixels_per_point);
    // True when ImGui wants the mouse / keyboard (so the game does not get it).
    bool wants_mouse() const;
    bool wants_keyboard() const;
    // Draws the windows (inside an ImGui frame).
    void draw(const FrameTiming& t, const render::FrameStats& stats);

  private:
    void tree_node(eng::GameObject& o);
    void components(eng::GameObject& o);
    eng::Ref<eng::GameObject> m_selected;
    bool m_log_errors_only = false;
};

} // namespace app::window
