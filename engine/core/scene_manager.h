// Scenes and the SceneManager: scenes are registered builders or authored JSON files,
// loaded at a frame boundary.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A value handle on a loaded (or once loaded) scene.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}
    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    friend bool operator==(Scene a, Scene b) { return a.handle_ == b.handle_; }

private:
    int handle_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene)>;

    // A scene made by code. Replaces an earlier builder of the same name.
    static void RegisterScene(std::string name, Builder builder);
    // Folders searched for "<name>.json" when no builder has that name (first match wins).
    static void AddSceneFolder(std::filesystem::path folder);
    static bool CanLoad(std::string_view name);

    // Queued: the current scene is replaced at the end of this frame (Single) or the scene
    // is added (Additive). An unknown name is logged and nothing changes.
    static void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Runs a queued load now (the drivers call it once before the first frame).
    static void FlushPendingLoad();

    static Scene GetActiveScene();
    static void SetActiveScene(Scene s);
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);
    // The scene that DontDestroyOnLoad objects move to.
    static Scene DontDestroyOnLoadScene();

    // After a load: every object of the scene has had its Awake and OnEnable.
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
};

}  // namespace engine
