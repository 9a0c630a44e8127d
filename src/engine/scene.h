// A scene: the root objects built by one scene builder. The World keeps the
// loaded scene plus a persistent scene for objects that survive scene changes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
  public:
    Scene(std::string name, int build_index) : m_name(std::move(name)), m_index(build_index) {}
    const std::string& name() const { return m_name; }
    int build_index() const { return m_index; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return m_roots; }
    // Creates a root object in this scene.
    GameObject& create(std::string name);
    GameObject* find(std::string_view path_or_name) const;

  private:
    friend class World;
    friend class GameObject;
    std::string m_name;
    int m_index;
    std::vector<std::shared_ptr<GameObject>> m_roots;
};

// Progress of an asynchronous scene load. It climbs to 0.9 and holds there
// until allow_activation is set; the switch then happens at the end of that
// frame, after which progress is 1 and done is true.
struct AsyncLoad {
    int build_index = -1;
    float progress = 0.f;
    bool allow_activation = true;
    bool done = false;
};

} // namespace eng
