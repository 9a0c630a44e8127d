// A still interface is kept as a picture and laid over the frame; a frame
// identical to the last one shown is left undrawn. Neither may change what
// the player sees, and any change must show in the very next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <imgui.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/markers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sky.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "gl_fixture.h"
#include "render/imgui_gl.h"
#include "render/imgui_gl_cache.h"
#include "render/renderer.h"
#include "render/renderer_still_frame.h"

namespace {

constexpr int kW = 320, kH = 180;

// An ImGui context of its own that turns a drawing into the frame's draw data.
struct Lists {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* ctx = ImGui::CreateContext();
    Lists() {
        ImGui::SetCurrentContext(ctx);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(float(kW), float(kH));
        io.DeltaTime = 1.f / 60.f;
        unsigned char* px = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    }
    ~Lists() {
        ImGui::DestroyContext(ctx);
        ImGui::SetCurrentContext(previous);
    }
    ImDrawData& frame(const std::function<void(ImDrawList&)>& draw) {
        ImGui::SetCurrentContext(ctx);
        ImGui::NewFrame();
        draw(*ImGui::GetBackgroundDrawList());
        ImGui::Render();
        ImDrawData& d = *ImGui::GetDrawData();
        d.FramebufferScale = ImVec2(1.f, 1.f);
        return d;
    }
};

void rect(ImDrawList& dl, ImVec2 a, ImVec2 b, ImU32 colour = IM_COL32(200, 40, 40, 255), float round = 0.f) {
    dl.AddRectFilled(a, b, colour, round);
}

bool contains(const std::vector<render::PixelRect>& rects, int x, int gl_y) {
    return std::any_of(rects.begin(), rects.end(), [&](const render::PixelRect& r) {
        return x >= r.x && x < r.x + r.w && gl_y >= r.y && gl_y < r.y + r.h;
    });
}

TEST(InterfacePicture, CoveredTilesHoldEveryDrawnPixelAndLittleElse) {
    Lists lists;
    struct Case {
        const char* what;
        std::function<void(ImDrawList&)> draw;
        std::vector<std::pair<int, int>> inside, outside; // pixels, y from the top
        size_t most_rects;
    };
    const std::vector<Case> cases = {
        {"nothing", [](ImDrawList&) {}, {}, {{0, 0}, {160, 90}}, 0},
        {"a small panel: its tiles only",
         [](ImDrawList& dl) {
             rect(dl, {40, 40}, {60, 50});
         },
         {{40, 40}, {59, 49}, {33, 33}},
         {{100, 40}, {40, 100}, {0, 179}},
         1},
        {"the whole window: one rectangle",
         [](ImDrawList& dl) {
             rect(dl, {0, 0}, {float(kW), float(kH)}, IM_COL32(0, 0, 0, 120));
         },
         {{0, 0}, {319, 179}, {160, 90}},
         {},
         1},
        {"a clip rectangle bounds what a layer can touch",
         [](ImDrawList& dl) {
             dl.PushClipRect({0, 0}, {100, float(kH)});
             rect(dl, {0, 0}, {float(kW), float(kH)});
             dl.PopClipRect();
         },
         {{0, 0}, {99, 179}},
         {{200, 90}, {319, 0}},
         1},
        {"a panel on a tile's edge touches both tiles",
         [](ImDrawList& dl) {
             rect(dl, {31.5f, 10}, {33, 20});
         },
         {{31, 10}, {32, 19}},
         {{64, 10}},
         1},
    };
    for (const Case& c : cases) {
        const ImDrawData& data = lists.frame(c.draw);
        const auto rects = render::covered_tiles(data, kW, kH);
        EXPECT_LE(rects.size(), c.most_rects) << c.what;
        for (auto [x, y] : c.inside)
            EXPECT_TRUE(contains(rects, x, kH - 1 - y)) << c.what << ": " << x << "," << y;
        for (auto [x, y] : c.outside)
            EXPECT_FALSE(contains(rects, x, kH - 1 - y)) << c.what << ": " << x << "," << y;
    }
}

TEST(InterfacePicture, TheListsBytesChangeWithAnythingDrawn) {
    Lists lists;
    std::vector<unsigned char> first, again;
    auto panel = [](ImDrawList& dl) { rect(dl, {10, 10}, {100, 60}, IM_COL32(30, 30, 30, 200), 6.f); };
    render::draw_data_bytes(lists.frame(panel), kW, kH, first);
    render::draw_data_bytes(lists.frame(panel), kW, kH, again);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again) << "the same drawing twice";
    render::draw_data_bytes(lists.frame(panel), kW + 1, kH, again);
    EXPECT_NE(first, again) << "another frame size";
    const std::vector<std::pair<const char*, std::function<void(ImDrawList&)>>> changed = {
        {"moved a pixel",
         [](ImDrawList& dl) {
             rect(dl, {11, 10}, {101, 60}, IM_COL32(30, 30, 30, 200), 6.f);
         }},
        {"another colour",
         [](ImDrawList& dl) {
             rect(dl, {10, 10}, {100, 60}, IM_COL32(30, 30, 31, 200), 6.f);
         }},
        {"clipped",
         [](ImDrawList& dl) {
             dl.PushClipRect({0, 0}, {50, 50});
             rect(dl, {10, 10}, {100, 60}, IM_COL32(30, 30, 30, 200), 6.f);
             dl.PopClipRect();
         }},
        {"one more thing",
         [&](ImDrawList& dl) {
             panel(dl), rect(dl, {0, 0}, {1, 1});
         }},
    };
    for (const auto& [what, draw] : changed) {
        render::draw_data_bytes(lists.frame(draw), kW, kH, again);
        EXPECT_NE(first, again) << what;
    }
    render::draw_data_bytes(lists.frame([](ImDrawList& dl) {
        dl.AddCallback([](const ImDrawList*, const ImDrawCmd*) {}, nullptr);
    }),
                            kW, kH, again);
    EXPECT_TRUE(again.empty()) << "a command running its own code is never kept";
}

// Layers as the menus have them: see-through window-sized panels, a rounded
// card, text; over a coloured frame.
void menu_layers(ImDrawList& dl) {
    rect(dl, {0, 0}, {float(kW), float(kH)}, IM_COL32(10, 20, 30, 140));
    rect(dl, {0, 0}, {float(kW), float(kH)}, IM_COL32(0, 0, 0, 90));
    rect(dl, {40, 30}, {280, 150}, IM_COL32(40, 44, 60, 230), 12.f);
    rect(dl, {90, 100}, {230, 130}, IM_COL32(240, 160, 30, 255), 6.f);
    dl.AddText(ImVec2(60, 50), IM_COL32(255, 255, 255, 255), "Daily reward 100");
}

render::Image draw_lists(render::ImGuiGl& gl, const ImDrawData& data) {
    render::RenderTarget target;
    target.create(kW, kH);
    target.bind();
    glClearColor(0.3f, 0.6f, 0.2f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    gl.render(&data, kW, kH);
    render::Image img = target.read();
    render::RenderTarget::bind_default();
    return img;
}

int largest_difference(const render::Image& a, const render::Image& b) {
    int most = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        if (i % 4 != 3) most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return most;
}

TEST(InterfacePicture, AStillInterfaceLooksTheSameFromItsPictureAndAChangeShowsAtOnce) {
    REQUIRE_GL();
    Lists lists;
    render::ImGuiGl gl;
    ASSERT_TRUE(gl.init());
    using Drawn = render::ImGuiGl::Drawn;
    const ImDrawData& menu = lists.frame(menu_layers);
    const render::Image direct = draw_lists(gl, menu);
    EXPECT_EQ(gl.last_drawn(), Drawn::Directly);
    EXPECT_EQ(draw_lists(gl, lists.frame(menu_layers)).rgba, direct.rgba) << "still drawn directly";
    EXPECT_EQ(gl.last_drawn(), Drawn::Directly);
    const render::Image into = draw_lists(gl, lists.frame(menu_layers));
    EXPECT_EQ(gl.last_drawn(), Drawn::IntoPicture);
    const render::Image from = draw_lists(gl, lists.frame(menu_layers));
    EXPECT_EQ(gl.last_drawn(), Drawn::FromPicture);
    // Premultiplying in eight bits rounds once more: a step or two at most.
    EXPECT_LE(largest_difference(into, direct), 2);
    EXPECT_LE(largest_difference(from, direct), 2);

    // Something new on top (a caret): the layers under it stay kept and it is
    // drawn over them, in this very frame.
    auto caret = [](ImDrawList& dl) {
        menu_layers(dl);
        rect(dl, {200, 50}, {202, 64}, IM_COL32(255, 255, 255, 255));
    };
    const render::Image with_caret = draw_lists(gl, lists.frame(caret));
    EXPECT_EQ(gl.last_drawn(), Drawn::FromPicture);
    EXPECT_GT(render_test::pixel(with_caret, 201, 56).r, 240);
    EXPECT_LT(render_test::pixel(from, 201, 56).r, 120);
    gl.set_keep_still(false);
    const render::Image caret_direct = draw_lists(gl, lists.frame(caret));
    gl.set_keep_still(true);
    EXPECT_LE(largest_difference(with_caret, caret_direct), 2);

    // A change at the bottom (the backdrop's shade) leaves nothing alike.
    auto darker = [](ImDrawList& dl) {
        rect(dl, {0, 0}, {float(kW), float(kH)}, IM_COL32(10, 20, 30, 200));
        menu_layers(dl);
    };
    for (int i = 0; i < 3; ++i)
        draw_lists(gl, lists.frame(caret));
    EXPECT_EQ(gl.last_drawn(), Drawn::FromPicture);
    const render::Image dark = draw_lists(gl, lists.frame(darker));
    EXPECT_EQ(gl.last_drawn(), Drawn::Directly);
    EXPECT_GT(largest_difference(dark, from), 20);
    EXPECT_GT(largest_difference(direct, draw_lists(gl, lists.frame([](ImDrawList&) {}))), 100)
        << "the layers do show";

    gl.set_keep_still(false);
    for (int i = 0; i < 4; ++i)
        draw_lists(gl, lists.frame(menu_layers));
    EXPECT_EQ(gl.last_drawn(), Drawn::Directly) << "keeping switched off";
}

TEST(InterfacePicture, LayersThatChangeEveryFewFramesAreRarelyDrawnIntoAPicture) {
    REQUIRE_GL();
    Lists lists;
    render::ImGuiGl gl;
    ASSERT_TRUE(gl.init());
    int pictures = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // The menu's shade changes every third frame, and what is on top of
        // it every frame.
        const ImU32 shade = IM_COL32(10, 20, 30, (frame / 3) % 2 ? 200 : 120);
        const float x = frame % 2 ? 200.f : 204.f;
        draw_lists(gl, lists.frame([&](ImDrawList& dl) {
            rect(dl, {0, 0}, {float(kW), float(kH)}, IM_COL32(0, 0, 0, 60));
            rect(dl, {0, 0}, {float(kW), float(kH)}, shade);
            menu_layers(dl);
            rect(dl, {x, 50}, {x + 2, 64}, IM_COL32(255, 255, 255, 255));
        }));
        pictures += gl.last_drawn() == render::ImGuiGl::Drawn::IntoPicture;
    }
    EXPECT_LE(pictures, 6) << "a picture costs more than drawing the layers";
}

TEST(StillFrame, OnlyTheSameInterfaceAndSceneAsTheLastDrawnFrameIsLeftUndrawn) {
    render::StillFrame still;
    const std::vector<unsigned char> menu{1, 2, 3}, other{1, 2, 4}, scene{9, 9}, moved{9, 8}, particles{};
    auto frame = [&](const std::vector<unsigned char>& ui, const std::vector<unsigned char>& s) {
        return still.same_as_last(ui, [&](std::vector<unsigned char>& out) { out = s; });
    };
    EXPECT_FALSE(frame(menu, scene)) << "the first frame";
    EXPECT_FALSE(frame(menu, scene)) << "the scene seen for the first time";
    EXPECT_TRUE(frame(menu, scene));
    EXPECT_FALSE(frame(other, scene)) << "the interface changed";
    EXPECT_FALSE(frame(other, scene));
    EXPECT_TRUE(frame(other, scene));
    EXPECT_FALSE(frame(other, moved)) << "the scene changed";
    EXPECT_TRUE(frame(other, moved));
    still.forget();
    EXPECT_FALSE(frame(other, moved)) << "forgotten (the window was uncovered)";
    EXPECT_FALSE(frame(other, particles));
    EXPECT_FALSE(frame(other, particles)) << "live particles never make a still frame";
    EXPECT_FALSE(frame({}, scene)) << "an interface that cannot be compared";

    int undrawn = 0;
    EXPECT_FALSE(frame(menu, scene));
    EXPECT_FALSE(frame(menu, scene));
    for (int i = 0; i < 3 * render::StillFrame::kRedrawFrames; ++i)
        undrawn += frame(menu, scene);
    EXPECT_GE(undrawn, 3 * render::StillFrame::kRedrawFrames - 3) << "a still frame is drawn now and then";
    EXPECT_LT(undrawn, 3 * render::StillFrame::kRedrawFrames);
}

TEST(StillFrame, TheScenesBytesFollowWhatIsDrawn) {
    eng::World world;
    auto& cam = eng::create_object("cam");
    cam.tag = "MainCamera";
    cam.add_component<eng::Camera>();
    auto& box = eng::create_object("box");
    auto& mesh = box.add_component<eng::MeshRenderer>(eng::Shape::Box, glm::vec3(1.f), glm::vec4(1.f));
    auto& lamp = eng::create_object("lamp").add_component<eng::Light>(eng::LightType::Point);
    auto& smoke = eng::create_object("smoke").add_component<eng::ParticleSystem>();
    world.service<eng::Sky>();
    world.step(1.f / 60.f);
    std::vector<unsigned char> before, after;
    auto bytes = [&](std::vector<unsigned char>& out) {
        render::scene_bytes(render::choose_view(16.f / 9.f), out);
    };
    bytes(before);
    ASSERT_FALSE(before.empty());
    bytes(after);
    EXPECT_EQ(before, after) << "nothing changed";
    const std::vector<std::pair<const char*, std::function<void(bool)>>> changes = {
        {"a shape moved",
         [&](bool on) {
             box.transform.local_position = {on ? 0.5f : 0.f, 0.f, 0.f};
         }},
        {"a colour", [&](bool on) { mesh.colour.g = on ? 0.5f : 1.f; }},
        {"hidden", [&](bool on) { mesh.visible = !on; }},
        {"a lamp dimmed", [&](bool on) { lamp.intensity = on ? 0.5f : 1.f; }},
        {"the camera turned",
         [&](bool on) {
             cam.transform.local_rotation = on ? eng::euler_to_quat({0, 10, 0}) : glm::quat(1, 0, 0, 0);
         }},
        {"night",
         [&](bool on) {
             world.service<eng::Sky>().set(on ? eng::SkySettings::night() : eng::SkySettings::day());
         }},
    };
    for (const auto& [what, change] : changes) {
        change(true);
        bytes(after);
        EXPECT_NE(before, after) << what;
        change(false);
        bytes(after);
        EXPECT_EQ(before, after) << what << ", undone";
    }
    smoke.play();
    for (int i = 0; i < 30; ++i)
        world.step(1.f / 60.f);
    ASSERT_FALSE(smoke.particles().empty());
    bytes(after);
    EXPECT_TRUE(after.empty()) << "particles move by themselves";
}

TEST(StillFrame, TheRendererLeavesOnlyRepeatedFramesUndrawn) {
    REQUIRE_GL();
    eng::World world;
    auto& cam = eng::create_object("cam");
    cam.tag = "MainCamera";
    cam.add_component<eng::Camera>();
    auto& box = eng::create_object("box");
    box.add_component<eng::MeshRenderer>(eng::Shape::Box, glm::vec3(1.f), glm::vec4(1, 0, 0, 1));
    box.transform.local_position = {0, 0, 5};
    world.step(1.f / 60.f);
    render::Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.init(error)) << error;
    render::RenderTarget target;
    target.create(kW, kH);
    target.bind();
    auto drawn = [&](int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i)
            n += renderer.draw_frame(kW, kH, 1.f / 60.f);
        return n;
    };
    EXPECT_EQ(drawn(10), 10) << "off by default: every frame is drawn";
    renderer.set_skip_still_frames(true);
    EXPECT_LE(drawn(10), 3) << "a still scene";
    box.transform.local_position = {0.2f, 0.f, 5.f};
    EXPECT_TRUE(renderer.draw_frame(kW, kH, 1.f / 60.f)) << "the box moved";
    const render::Image moved = target.read();
    EXPECT_LE(drawn(5), 2);
    EXPECT_EQ(target.read().rgba, moved.rgba) << "undrawn frames leave the picture as it was";
    renderer.forget_last_frame();
    EXPECT_TRUE(renderer.draw_frame(kW, kH, 1.f / 60.f));
    EXPECT_TRUE(renderer.draw_frame(kW / 2, kH, 1.f / 60.f)) << "another size";
    render::RenderTarget::bind_default();
}

TEST(InterfacePicture, MarkersMoveOverAKeptInterface) {
    REQUIRE_GL();
    eng::World world;
    auto& cam = eng::create_object("cam");
    cam.tag = "MainCamera";
    cam.add_component<eng::Camera>();
    auto& canvas = eng::create_object("HUD");
    canvas.add_component<eng::ui::Canvas>();
    auto& panel = eng::ui::create_ui_object("panel", &canvas).add_component<eng::ui::Image>();
    panel.color = {0.1f, 0.1f, 0.9f, 0.6f};
    panel.rect().anchored_position = {0.f, -60.f};
    panel.rect().size_delta = {200.f, 40.f};
    auto& target = eng::create_object("target");
    target.transform.local_position = {-3.f, 0.f, 10.f};
    target.add_component<eng::ScreenMarker>().colour = {1.f, 0.f, 0.f, 1.f};
    world.step(1.f / 60.f);
    render::Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.init(error)) << error;
    render::RenderTarget frame;
    frame.create(kW, kH);
    frame.bind();
    // The middle column of red pixels.
    auto marker_x = [&] {
        EXPECT_TRUE(renderer.draw_frame(kW, kH, 1.f / 60.f));
        const render::Image img = frame.read();
        long sum = 0, n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (const auto p = render_test::pixel(img, x, y); p.r > 200 && p.g < 60 && p.b < 60)
                    sum += x, ++n;
        return n > 20 ? int(sum / n) : -1;
    };
    int left = 0;
    for (int i = 0; i < 4; ++i)
        left = marker_x();
    EXPECT_EQ(renderer.overlay().gl().last_drawn(), render::ImGuiGl::Drawn::FromPicture)
        << "the panel is kept";
    ASSERT_GT(left, 0) << "the marker shows";
    target.transform.local_position = {3.f, 0.f, 10.f};
    world.step(1.f / 60.f);
    const int right = marker_x();
    EXPECT_EQ(renderer.overlay().gl().last_drawn(), render::ImGuiGl::Drawn::FromPicture)
        << "a moving marker leaves the panel's picture kept";
    EXPECT_GT(right, left + 40) << "and shows where it moved to";
    render::RenderTarget::bind_default();
}

} // namespace
