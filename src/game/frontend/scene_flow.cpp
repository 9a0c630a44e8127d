/*
 * Carries the game from scene to scene in two ways. The splash waits, then has MySceneManager show
 * its plain canvas, pause, load and hide the canvas again. LoadingScript instead starts the load
 * at once but holds back its activation while a progress bar fills at its own pace. The canvas
 * template comes from the PrefabsDB registry, so it must be registered before the manager awakes.
 */
#include "game/frontend/scene_flow.h"

#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/canvas_group.h"
#include "game/core/shared_pref.h"
#include "game/services/ads_handler.h"

namespace game {
namespace {

// A static inside the function is created on first use, so registering works however early it
// happens.
std::map<std::string, PrefabsDB>& prefab_assets() {
    static std::map<std::string, PrefabsDB> assets;
    return assets;
}

} // namespace

// ---- PrefabsDB ------------------------------------------------------------

const PrefabsDB* PrefabsDB::Load(const std::string& name) {
    auto it = prefab_assets().find(name);
    if (it == prefab_assets().end()) {
        eng::log::error("PrefabsDB: no built-in asset named '" + name + "'");
        return nullptr;
    }
    // Map entries don't move when others are added, so the pointer stays valid; registering the
    // same name again overwrites the asset behind it.
    return &it->second;
}

void PrefabsDB::Register(const std::string& name, PrefabsDB db) {
    prefab_assets()[name] = std::move(db);
}

// ---- Splash ---------------------------------------------------------------

void Splash::start() {
    start_routine(wait_then_load());
}

eng::Routine Splash::wait_then_load() {
    co_await eng::wait_seconds(delay);
    // The routine is started on the manager and not on the splash, whose scene is about to be
    // replaced. Without a manager nothing is loaded.
    if (MySceneManager* scenes = MySceneManager::Instance())
        scenes->start_routine(scenes->CRLoadSceneAsync(nextScene));
}

// ---- MySceneManager ---------------------------------------------------------

void MySceneManager::awake() {
    GenericSingletonClass<MySceneManager>::awake();
    if (instance.get() != this) return; // a copy: it is being destroyed
    // Without the asset or its template loadingCanvas stays empty, and scenes then load with no
    // canvas shown.
    if (const PrefabsDB* db = PrefabsDB::Load("prefabs"); db && db->loadingScreen) {
        eng::GameObject& canvas = eng::instantiate(db->loadingScreen, &game_object());
        loadingCanvas = &canvas;
        canvas.set_active(false);
    }
}

int MySceneManager::index_of(const std::string& name) {
    auto it = buildScenes.find(name);
    if (it == buildScenes.end()) {
        eng::log::error("MySceneManager: no scene named '" + name + "' in the build");
        return -1;
    }
    return it->second;
}

void MySceneManager::SetLoadingScreenActive(bool flag) {
    if (loadingCanvas) loadingCanvas->set_active(flag);
}

void MySceneManager::LoadScene(const std::string& name) {
    if (int i = index_of(name); i >= 0) LoadScene(i);
}

void MySceneManager::LoadScene(int index) {
    eng::world().load_scene(index);
}

void MySceneManager::LoadSceneAsync(const std::string& name) {
    start_routine(CRLoadSceneAsync(name));
}

void MySceneManager::LoadSceneAsync(int index) {
    start_routine(CRLoadSceneAsync(index));
}

void MySceneManager::FakeLoad(float duration) {
    start_routine(CRFakeLoad(duration));
}

void MySceneManager::FakeLoad() {
    FakeLoad(loadingDuration);
}

eng::Routine MySceneManager::CRLoadSceneAsync(int index) {
    SetLoadingScreenActive(true);
    // The wait comes before the load is requested, so the canvas stays up for loadingDuration plus
    // the load time.
    co_await eng::wait_seconds(loadingDuration);
    std::shared_ptr<eng::AsyncLoad> load = eng::world().load_scene_async(index);
    eng::AsyncLoad* l = load.get();
    // The local shared pointer keeps the load alive while the raw one is polled. A load that is
    // null counts as finished, so the canvas can't stay up for good.
    co_await eng::wait_until([l] { return !l || l->done; });
    SetLoadingScreenActive(false);
}

// The name is taken by value so the routine owns it even after the caller's string is gone. An
// unknown name ends here, before the canvas is shown.
eng::Routine MySceneManager::CRLoadSceneAsync(std::string name) {
    const int index = index_of(name);
    if (index < 0) co_return;
    co_await CRLoadSceneAsync(index);
}

// Shows the canvas for the given time without loading anything.
eng::Routine MySceneManager::CRFakeLoad(float duration) {
    SetLoadingScreenActive(true);
    co_await eng::wait_seconds(duration);
    SetLoadingScreenActive(false);
}

// ---- LoadingScript -----------------------------------------------------------

std::string LoadingScript::progress_text(float fill) {
    // Rounded to the nearest whole number: 0.376 gives "38 %", and 0.05 is padded to "05 %".
    const long percent = std::lround(100.0 * static_cast<double>(fill));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld %%", percent);
    return buf;
}

void LoadingScript::on_enable() {
    if (NativeAds && NativeAds->active_in_hierarchy()) NativeAds->set_active(false);
    if (LoadScene >= 0) start_routine(AsynchronousLoad(LoadScene));
}

void LoadingScript::start() {
    // Overwrites the stored count, even with a lower number.
    if (UnlockLevels) eng::Prefs::get().set_int(SharedPref::TotalLevelsUnlocked, levelsUnlockedNumber);
}

void LoadingScript::ShowAppOpenAds() {
    // AsynchronousLoad() reads this flag once, near its beginning, so it counts from the next load
    // on.
    showNativeAds = true;
    AdsHandler* ads = AdsHandler::instance.get();
    if (ads && ads->isShowingAppOpenAd) ads->ShowAdIfAvailable();
}

eng::Routine LoadingScript::AsynchronousLoad(int scene) {
    // `this` outlives the routine: the loading screen survives every scene.
    eng::Ref<LoadingScript> self = this;
    auto* group = get_component<eng::ui::CanvasGroup>();
    eng::GameObject* panel =
        game_object().children().empty() ? nullptr : game_object().children().front().get();
    if (group) {
        if (panel) panel->set_active(true);
        eng::log::info("Values Activiated");
        if (showNativeAds && NativeAds) NativeAds->set_active(true);
        group->blocks_raycasts = true;
    }
    m_load = eng::world().load_scene_async(scene);
    // Keeps the new scene from taking over before the bar is full.
    if (m_load) m_load->allow_activation = false;
    // The bar sets the minimum time: steps of 0.01 every 0.02 seconds take about two seconds from
    // empty. The self test comes first because the object's fields are read after each wait.
    while (self && loadingFill && loadingFill->fill_amount() < 1.f) {
        const float f = loadingFill->fill_amount();
        if (100.f * f < 101.f && loadingProgress) loadingProgress->text = progress_text(f);
        loadingFill->set_fill_amount(f + addition);
        co_await eng::wait_seconds(wait);
    }
    eng::AsyncLoad* load = m_load.get();
    // Activation is still held here, so the wait asks for 0.9 and not for completion.
    co_await eng::wait_until([load] { return !load || load->progress >= 0.9f; });
    if (!self) co_return;
    if (load) load->allow_activation = true;
    if (loadingProgress) loadingProgress->text = "0 %";
    // The loop above starts from the current fill, so a bar left full would skip the filling on
    // the next load.
    if (loadingFill) loadingFill->set_fill_amount(0.f);
    if (group) {
        if (panel) panel->set_active(false);
        if (NativeAds) NativeAds->set_active(false);
        group->blocks_raycasts = false;
    }
    // Drops the handle, so current_load() is null between loads.
    m_load.reset();
}

} // namespace game
