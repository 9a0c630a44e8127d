// How one scene leads to the next: the splash, the scene service with its
// plain loading canvas, the loading screen with its progress bar, and the
// data asset that holds the loading canvas template.
//
// Scenes by build index: 0 splash, 1 main menu, 2 first-play scene (the
// tutorial, while it has not been seen), 3 gameplay scene.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/core/singleton.h"

namespace game {

// A data asset of built-in resources, found by name ("prefabs").
struct PrefabsDB {
    eng::Template loadingScreen;

    // The asset of that name, or nullptr with an error line.
    static const PrefabsDB* Load(const std::string& name);
    static void Register(const std::string& name, PrefabsDB db);
};

// Shown for `delay` seconds, then the scene service loads `nextScene`.
class Splash : public eng::Component {
  public:
    float delay = 2.f;
    int nextScene = 1;

    void start() override;

  private:
    eng::Routine wait_then_load();
};

// Loads scenes, at once or behind its plain loading canvas.
class MySceneManager : public GenericSingletonClass<MySceneManager> {
  public:
    eng::Ref<eng::GameObject> loadingCanvas;
    float loadingDuration = 2.f;

    void SetLoadingScreenActive(bool flag);
    void LoadScene(const std::string& name);
    void LoadScene(int index);
    void LoadSceneAsync(const std::string& name);
    void LoadSceneAsync(int index);
    void FakeLoad(float duration);
    void FakeLoad();
    eng::Routine CRLoadSceneAsync(int index);
    eng::Routine CRLoadSceneAsync(std::string name);
    eng::Routine CRFakeLoad(float duration);

    // Scene names of the build, by index (the scenes' registration fills it).
    static inline std::map<std::string, int> buildScenes;

    void awake() override;

  private:
    static int index_of(const std::string& name);
};

// The loading screen: a panel with a progress bar that fills at a fixed
// pace while the next scene loads behind it. It sits on the loading
// screen's root (which carries a canvas group); the panel is the root's
// first child. One instance lives for the whole run.
class LoadingScript : public SingletonDoNotDestroy<LoadingScript> {
  public:
    bool UnlockLevels = false;
    int levelsUnlockedNumber = 0;
    eng::Ref<eng::ui::Image> loadingFill;
    eng::Ref<eng::ui::Text> loadingProgress;
    float addition = 0.01f;
    float wait = 0.02f;
    // Loaded each time the component is activated; a negative index loads
    // nothing (our loading screen is activated once, when it is created).
    int LoadScene = -1;
    eng::Ref<eng::GameObject> NativeAds;
    bool showNativeAds = false;

    // Started by callers on a component of their own.
    eng::Routine AsynchronousLoad(int scene);
    void ShowAppOpenAds();

    // The percentage text for a bar fill: "00 %", "05 %", "38 %", "100 %".
    static std::string progress_text(float fill);
    // The async load in progress (null between loads), for the console.
    const std::shared_ptr<eng::AsyncLoad>& current_load() const { return m_load; }

    void on_enable() override;
    void start() override;

  private:
    std::shared_ptr<eng::AsyncLoad> m_load;
};

// The main menu scene's marker component: no fields, no behaviour.
class MainMenu : public eng::Component {};

} // namespace game
