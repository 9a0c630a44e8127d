// Single-instance component bases for the game's long-lived services.
//
//   class SoundManager : public SingletonDoNotDestroy<SoundManager> { ... };
//   if (auto* sm = SoundManager::Instance()) sm->PlayBG(SoundName::GamePlay);
//
// Instance() finds or creates: the recorded instance if it is still alive,
// else the first active T in the loaded scenes, else a new object named after
// T carrying a new T. `instance` is a weak handle, so it goes empty when the
// object is destroyed or its World ends.
#pragma once
#include <string>
#include <typeinfo>

#include "engine/ref.h"
#include "engine/world.h"

namespace game {

namespace detail {
// "game::SoundManager" -> "SoundManager".
inline std::string short_type_name(const std::type_info& t) {
    std::string n = eng::demangle(t.name());
    size_t lt = n.find('<');
    size_t cut = n.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    return cut == std::string::npos ? n : n.substr(cut + 2);
}

template <class T> T* find_or_create(eng::Ref<T>& instance) {
    if (T* t = instance.get()) return t;
    if (!eng::World::exists()) return nullptr;
    if (T* found = eng::world().find_object_of_type<T>()) {
        instance = found;
        return found;
    }
    eng::GameObject& obj = eng::create_object(short_type_name(typeid(T)));
    T& made = obj.add_component<T>();
    if (!instance) instance = &made; // awake may already have recorded it
    return instance.get();
}
} // namespace detail

namespace detail {
// Keeps the first instance; a later one destroys its whole object. The
// instance's object survives scene changes.
template <class T> class KeepFirstInstance : public eng::Component {
  public:
    inline static eng::Ref<T> instance;
    static T* Instance() { return find_or_create(instance); }

    void awake() override {
        if (instance && instance.get() != static_cast<T*>(this)) {
            eng::destroy(&game_object());
            return;
        }
        instance = static_cast<T*>(this);
        game_object().dont_destroy_on_load();
    }
};
} // namespace detail

// The long-lived services (advertising, loading screen, sound, video ads).
template <class T> class SingletonDoNotDestroy : public detail::KeepFirstInstance<T> {};

// The same contract (used by the scene service).
template <class T> class GenericSingletonClass : public detail::KeepFirstInstance<T> {};

// Find or create only: creation records nothing and keeps the object in its scene.
template <class T> class Singleton : public eng::Component {
  public:
    inline static eng::Ref<T> instance;
    static T* Instance() { return detail::find_or_create(instance); }
};

} // namespace game
