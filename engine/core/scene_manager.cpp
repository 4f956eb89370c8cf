/*
 * Resolves scene names to builders or JSON files and carries out loads in two stages. LoadScene
 * only checks the name and queues the request on the World; FlushPendingLoad later drains the
 * queue through World::LoadSceneNow, which unloads, creates, fills and announces the scene. The
 * registry of builders and folders is static and outlives any World, while the scenes themselves
 * live in the World. A Scene is just an integer looked up there on each call, so an outdated
 * handle yields empty answers rather than a dangling pointer.
 */
#include "engine/core/scene_manager.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace engine {

namespace {
struct SceneRegistry {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::filesystem::path> folders;
};
SceneRegistry& Registry() {
    static SceneRegistry r;
    return r;
}
std::filesystem::path FindSceneFile(std::string_view name) {
    for (auto& f : Registry().folders) {
        auto p = f / (std::string(name) + ".json");
        std::error_code ec;
        // The error_code overload reports a missing or unreadable folder as false instead of
        // throwing, so the search moves on. An empty path means nothing was found.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}
const World::SceneData* Data(int handle) {
    World* w = World::current;
    if (!w) return nullptr;
    auto it = w->scenes.find(handle);
    return it == w->scenes.end() ? nullptr : &it->second;
}
}  // namespace

bool Scene::IsValid() const { return Data(handle_) != nullptr; }
bool Scene::isLoaded() const {
    auto* d = Data(handle_);
    return d && d->loaded;
}
std::string Scene::name() const {
    auto* d = Data(handle_);
    return d ? d->name : std::string();
}
int Scene::rootCount() const {
    auto* d = Data(handle_);
    if (!d) return 0;
    // Root slots can be null, and holes counts them: five slots with two holes give 3.
    // GetRootGameObjects skips the same slots.
    return static_cast<int>(d->roots.size() - d->holes);
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (auto* d = Data(handle_))
        for (Transform* t : d->roots)
            if (t) out.push_back(t->gameObject());
    return out;
}

void SceneManager::RegisterScene(std::string name, Builder builder) { Registry().builders[std::move(name)] = std::move(builder); }

void SceneManager::AddSceneFolder(std::filesystem::path folder) { Registry().folders.push_back(std::move(folder)); }

bool SceneManager::CanLoad(std::string_view name) {
    return Registry().builders.count(name) || !FindSceneFile(name).empty();
}

void SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
    World* w = World::Get();
    if (!w) return;
    // Checked before queuing, so an unknown name never gets as far as unloading the current
    // scenes.
    if (!CanLoad(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered or found");
        return;
    }
    w->pendingLoads.push_back({std::move(name), mode});
}

void SceneManager::FlushPendingLoad() {
    World* w = World::Get();
    if (!w) return;
    // Loads queued by a scene's own Awake run after it, in order.
    for (int guard = 0; guard < 16 && !w->pendingLoads.empty(); ++guard) {
        // The batch is moved out first because a load can queue more loads, and growing the vector
        // being walked would invalidate the loop. After 16 rounds whatever remains waits for the
        // next flush, so scenes that keep loading each other cannot hang it.
        auto loads = std::move(w->pendingLoads);
        w->pendingLoads.clear();
        for (auto& l : loads) w->LoadSceneNow(l);
    }
}

bool World::LoadSceneNow(const PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        // Handles are collected first so that UnloadScene may change the scene map without
        // disturbing the iteration. The DontDestroyOnLoad scene is left out and survives.
        std::vector<int> old;
        for (auto& [h, s] : scenes)
            if (s.loaded && h != ddolScene) old.push_back(h);
        for (int h : old) UnloadScene(h);
    }
    int previousActive = activeScene;
    int handle = NewScene(load.name);
    activeScene = handle;  // objects made by the builder land in the new scene
    SuspendAwake();
    bool ok = true;
    auto& reg = Registry();
    // A registered builder takes precedence over a JSON file of the same name. It is copied so
    // that it stays alive even if it registers a replacement for itself.
    if (auto it = reg.builders.find(load.name); it != reg.builders.end()) {
        auto builder = it->second;
        builder(Scene(handle));
    } else {
        ok = SceneLoader::BuildSceneFile(FindSceneFile(load.name));
    }
    ResumeAwake();
    // An additive load borrows the active slot only while building, then gives it back before
    // listeners run.
    if (load.mode == LoadSceneMode::Additive) activeScene = previousActive;
    sceneLoaded.Invoke(Scene(handle), load.mode);
    return ok;
}

Scene SceneManager::GetActiveScene() {
    World* w = World::Get();
    return w ? Scene(w->activeScene) : Scene();
}

void SceneManager::SetActiveScene(Scene s) {
    World* w = World::Get();
    if (!w || !s.isLoaded() || s.handle() == w->ddolScene) return;
    w->activeScene = s.handle();
}

int SceneManager::sceneCount() {
    World* w = World::Get();
    if (!w) return 0;
    int n = 0;
    for (auto& [h, s] : w->scenes)
        if (s.loaded && h != w->ddolScene) ++n;
    return n;
}

Scene SceneManager::GetSceneAt(int index) {
    World* w = World::Get();
    if (!w) return {};
    // The index is decremented only for scenes that sceneCount also counts: index 1 passes the
    // first and returns the second. An index out of range gives a default Scene.
    for (auto& [h, s] : w->scenes)
        if (s.loaded && h != w->ddolScene && index-- == 0) return Scene(h);
    return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    World* w = World::Get();
    if (!w) return {};
    for (auto& [h, s] : w->scenes)
        if (s.loaded && s.name == name) return Scene(h);
    return {};
}

Scene SceneManager::DontDestroyOnLoadScene() {
    World* w = World::Get();
    if (!w) return {};
    // Made on first request; handle 0 stands for not created yet.
    if (!w->ddolScene) w->ddolScene = w->NewScene("DontDestroyOnLoad");
    return Scene(w->ddolScene);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    static Event<Scene, LoadSceneMode> orphan;  // before any engine exists
    World* w = World::Get();
    return w ? w->sceneLoaded : orphan;
}

Event<Scene>& SceneManager::sceneUnloaded() {
    static Event<Scene> orphan;
    World* w = World::Get();
    return w ? w->sceneUnloaded : orphan;
}

}  // namespace engine
