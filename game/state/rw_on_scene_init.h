// RW_OnSceneInit: the last steps of a chapter scene's start (tasks checked against the task
// table, top bar and HUD, advertisement events, the monster-detection area), and the scene's
// readiness. The detection area's component is CamerDetectMgr (camera control). ChapterSceneEntry: the chapter scene's start until the chapter map controller exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/util/singleton.h"
#include "game/state/camer_detect_mgr.h"

namespace engine {
class Transform;
}

namespace game {

struct TaskSaveData;

class RW_OnSceneInit : public Singleton_Keep<RW_OnSceneInit> {
public:
    static constexpr const char* kDetectAreaTemplate = "ZombiUnlockDetectArea";

    bool isSceneInit = false;
    TaskSaveData* taskSaveData = nullptr;
    engine::Ref<CamerDetectMgr> camerDetectMgr;

    void Init();
    bool IsSceneInit() const { return isSceneInit; }
    void SetStartDetectMonster(bool detectMonster);

    void InitTask();
    void CheckTaskChange();

    // The instance when one exists (never makes one).
    static RW_OnSceneInit* InsIfAlive() { return alive_.get(); }
    void Awake() override;

    // How object templates are loaded (the asset loader's LoadGameobj); default: the engine's
    // registered templates, delivered at once.
    using TemplateLoader = std::function<void(const std::string& name, std::function<void(engine::Transform*)> done)>;
    static void SetTemplateLoader(TemplateLoader loader);
    // Registers the detection-area template with the engine's templates (idempotent).
    static void RegisterDetectAreaTemplate();

    // The top bar and the HUD are opened through this (the screen helpers' ShowUI).
    static inline std::function<void()> showTopAndHome;

private:
    void LoadDetectArea();
    static inline engine::Ref<RW_OnSceneInit> alive_;
};

// The chapter scene's start, in the chapter map controller's order, until that controller exists:
// the day segments, the first brightness push, then the scene initialisation.
class ChapterSceneEntry : public engine::Behaviour {
public:
    void Start() override;
    // The base's chapter start (BuildingMgr::OnInit), between the clock and its first render;
    // set at boot by the base's registration, empty: skipped.
    static inline std::function<void()> buildBase;
    // Registers the scenes "Chapter_1" … "Chapter_4" with this entry (idempotent).
    static void RegisterChapterScenes();
};

}  // namespace game
