// Console views of engine services: on-screen markers and cameras.
#include "app/console.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/markers.h"
#include "engine/world.h"

namespace app {
namespace {

Json marker_json(const eng::MarkerView& m) {
    // Both the marker and the object it tracks may be missing. Each then gives an empty string,
    // while the icon, position and distance still come from the view.
    eng::GameObject* tracked = m.marker ? m.marker->tracked() : nullptr;
    return Json{{"marker", m.marker ? m.marker->game_object().path() : ""},
                {"target", tracked ? tracked->path() : ""},
                {"icon", m.icon},
                {"on_screen", m.on_screen},
                {"x", m.position.x},
                {"y", m.position.y},
                {"distance", m.distance}};
}

} // namespace

void register_engine_verbs() {
    Console::add_verb("markers", "markers — the on-screen markers now shown, with where they are drawn",
                      [](Console&, auto&, auto&) {
                          Json list = Json::array();
                          // With no live markers the loop adds nothing and the reply holds an
                          // empty array, not null.
                          for (auto& m : eng::live_markers())
                              list.push_back(marker_json(m));
                          return Json{{"markers", list}};
                      });
    Console::add_state("camera", [] {
        eng::Camera* c = eng::Camera::current();
        // Json is written out because this lambda has no declared return type: a plain nullptr
        // here and a Json below would give two different deduced types and fail to compile.
        if (!c) return Json(nullptr);
        return Json{{"object", c->game_object().path()}, {"fov", c->field_of_view}};
    });
}

} // namespace app
