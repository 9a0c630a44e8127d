// Draws the engine's interface widgets (eng::ui::collect_draw_items) and the
// on-screen markers into an ImGui draw list: images as rounded panels with
// their fill amount, texts in DejaVu Sans, the focused text field's caret.
// Widgets under a turned object (a dial's needle) are drawn turned about
// that object's pivot; the hit test stays unturned.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/markers.h"
#include "engine/ui/draw_list.h"

struct ImDrawList;
struct ImFont;

namespace render {

struct HudStyle {
    ImFont* font = nullptr;
    float screen_height = 720.f;
    bool caret_visible = true; // blinks
    // A short key name to show at a button's corner ("E"), or "" for none.
    std::function<std::string(const eng::ui::Widget&)> key_hint;
    // Whether to mark the centre of the view, where the player aims (while
    // the first-person controls are up); unset: never.
    std::function<bool()> crosshair;
    // What the aiming dot is on and the key that uses it ("E  Nozzle"), shown
    // just under the dot; unset or "": nothing.
    std::function<std::string()> focus_label;
    // Whether to show the frame rate in the bottom-left corner; unset: never.
    std::function<bool()> frame_rate;
};

// Frames per second over about the last half second of frame times.
class FrameRateMeter {
  public:
    void add(float frame_seconds);
    float fps() const { return m_fps; }

  private:
    float m_fps = 0.f;
};

void draw_ui_items(ImDrawList& dl, const std::vector<eng::ui::DrawItem>& items, const HudStyle& style);
// A small dot at the centre of the view.
void draw_crosshair(ImDrawList& dl, float width, float height);
// `text` in a dark pill just under the centre of the view.
void draw_focus_label(ImDrawList& dl, float width, float height, const std::string& text,
                      const HudStyle& style);
// "60 fps" small in the bottom-left corner, clear of the HUD's panels.
void draw_frame_rate(ImDrawList& dl, float height, float fps, const HudStyle& style);
// The markers' disc radius on a screen `height` pixels high.
float marker_radius(float height);
// The drawn panels and buttons markers keep off (clearly visible images).
std::vector<eng::MarkerBlock> marker_blocks(const std::vector<eng::ui::DrawItem>& items);
void draw_markers(ImDrawList& dl, const std::vector<eng::MarkerView>& markers, float width, float height,
                  const HudStyle& style);

} // namespace render
