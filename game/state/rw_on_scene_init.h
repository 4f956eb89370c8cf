// RW_OnSceneInit: the last steps of a chapter scene's start (tasks checked against the task
// table, top bar and HUD, advertisement events, the monster-detection area), and the scene's
// readiness. The detection area's component is CamerDetectMgr (camera control).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/config/seam.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/util/singleton.h"
#include "game/state/camer_detect_mgr.h"

namespace engine {
class Transform;
class GameObject;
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

    // How object templates are loaded ("RW_OnSceneInit::templateLoader", the asset loader's
    // LoadGameobj); default: the engine's registered templates, delivered at once.
    using TemplateLoader = std::function<void(const std::string& name, std::function<void(engine::Transform*)> done)>;
    static FnSeam<void(const std::string& name, std::function<void(engine::Transform*)> done)>& templateLoader();
    // Registers the detection-area template with the engine's templates (idempotent).
    static void RegisterDetectAreaTemplate();

    // The top bar and the HUD are opened through this (the screen helpers' ShowUI).
    static inline FnSeam<void()> showTopAndHome{"RW_OnSceneInit::showTopAndHome"};

    // Registers "Chapter_1" when it has no authored scene (tests, benchmarks; idempotent): one
    // object carrying the chapter's entry component, which `addChapterEntry` adds (set by the
    // base's registration at boot; empty: the object stays bare). Other chapters without a scene
    // stay unloadable, so a save in one is refused.
    static void RegisterChapterScenes();
    static inline FnSeam<void(engine::GameObject*)> addChapterEntry{"RW_OnSceneInit::addChapterEntry"};

private:
    void LoadDetectArea();
    static inline engine::Ref<RW_OnSceneInit> alive_;
};


}  // namespace game
