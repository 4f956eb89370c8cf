#include "game/state/rw_on_scene_init.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/config/tables.h"
#include "game/state/clock_hooks.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/room_production_stats_mgr.h"

namespace game {

namespace {

void LoadTemplate(const std::string& name, std::function<void(engine::Transform*)> done) {
    RW_OnSceneInit::templateLoader()(name, std::move(done));
}

void EngineTemplate(const std::string& name, std::function<void(engine::Transform*)> done) {
    engine::GameObject* go = engine::Templates::Instantiate(name);
    if (!go) return;  // the engine has logged the unknown name
    done(go->transform());
}

}  // namespace

// ---- scene initialisation ----

void RW_OnSceneInit::Awake() { alive_ = this; }

FnSeam<void(const std::string& name, std::function<void(engine::Transform*)> done)>& RW_OnSceneInit::templateLoader() {
    static FnSeam<void(const std::string& name, std::function<void(engine::Transform*)> done)> loader{
        "RW_OnSceneInit::templateLoader", &EngineTemplate};
    return loader;
}

namespace {
// Where the chapter puts the detection area, and the part of the map it stands for: a sighting
// counts while the camera sees the wall (along z at x = -24.5, from z = -23 to 26).
constexpr glm::vec3 kDetectAreaPlace{-106.7796f, -0.82f, 10.22f};
constexpr glm::vec3 kWallCentre{-24.5f, 1.5f, 1.5f};
constexpr glm::vec3 kWallSize{2.f, 3.f, 49.f};
constexpr int kDetectAreaLayer = 2;
}  // namespace

void RW_OnSceneInit::RegisterDetectAreaTemplate() {
    if (engine::Templates::Has(kDetectAreaTemplate)) return;
    engine::Templates::Register(kDetectAreaTemplate, [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(kDetectAreaTemplate, parent);
        // The area is a box over the wall, laid out from where the template is placed. It is a
        // trigger for its bounds alone: it listens to no layer, and taps don't see its layer.
        engine::GameObject* area = engine::GameObject::Create("WallArea", go->transform());
        area->SetLayer(kDetectAreaLayer);
        area->transform()->SetLocalPosition(kWallCentre - kDetectAreaPlace);
        auto* box = area->AddComponent<engine::BoxCollider>();
        box->size = kWallSize;
        box->isTrigger = true;
        box->triggerMask = 0;
        go->AddComponent<CamerDetectMgr>()->targetObject = area;
        return go;
    });
}

void RW_OnSceneInit::Init() {
    taskSaveData = GameDataMgr::Ins()->GetTaskSaveData(-1);
    InitTask();
    CheckTaskChange();
    if (showTopAndHome) showTopAndHome();
    if (auto* ads = ClockHooks::Get().adEvents.get()) ads->Init();
    LoadDetectArea();
    isSceneInit = true;
}

void RW_OnSceneInit::InitTask() {
    if (!taskSaveData) return;
    if (!taskSaveData->taskItemList.empty() || taskSaveData->completeAllTask) return;
    taskSaveData->taskItemList.clear();
    if (auto* tasks = ClockHooks::Get().tasks.get()) tasks->AddTaskStage(taskSaveData->taskStage);
}

void RW_OnSceneInit::CheckTaskChange() {
    if (!taskSaveData || taskSaveData->taskItemList.empty()) return;
    const int stage = taskSaveData->taskStage;
    auto* tasks = ClockHooks::Get().tasks.get();
    std::size_t rows = 0;
    for (const auto& r : Task_ExcleData::GetArray())
        if (r.ID == stage) ++rows;
    if (rows != taskSaveData->taskItemList.size()) {
        engine::Log::Error("任务存档长度和现有Excle表的长度不一致，重新初始化任务存档");
        if (tasks) tasks->AddTaskStage(stage);
        return;
    }
    bool stale = false;
    for (const auto& item : taskSaveData->taskItemList) {
        if (!item) continue;  // a missing entry has nothing to compare
        const auto& row = Task_ExcleData::GetDataBySameID(stage, item->index);
        bool differs = false;
        if (row.objNum.size() != item->targetAmount.size()) {
            engine::Log::Error("任务存档和现有不一致，重新初始化任务存档1");
            differs = true;
        } else {
            for (std::size_t i = 0; i < row.objNum.size(); ++i) {
                if (row.objNum[i] != item->targetAmount[i]) {
                    engine::Log::Error("任务存档和现有不一致，重新初始化任务存档2");
                    differs = true;
                    break;
                }
            }
        }
        if (differs || static_cast<int>(item->taskType) != row.Type || item->targetID != row.objID ||
            item->exp != row.Exp) {
            engine::Log::Error("任务存档和现有不一致，重新初始化任务存档3");
            stale = true;
        }
    }
    if (stale && tasks) tasks->AddTaskStage(stage);
}

void RW_OnSceneInit::SetStartDetectMonster(bool detectMonster) {
    if (camerDetectMgr) camerDetectMgr->SetStartDetect(detectMonster);
}

void RW_OnSceneInit::LoadDetectArea() {
    engine::Ref<RW_OnSceneInit> self = this;
    LoadTemplate(kDetectAreaTemplate, [self](engine::Transform* t) {
        if (!t || !self) return;
        t->SetPosition(kDetectAreaPlace);
        t->SetLocalScale({1.f, 1.f, 1.f});
        if (auto* det = t->GetComponent<CamerDetectMgr>()) {
            self->camerDetectMgr = det;
            det->Init();
        }
    });
}

// ---- chapter scene start ----

void RW_OnSceneInit::RegisterChapterScenes() {
    RW_OnSceneInit::RegisterDetectAreaTemplate();
    // Only the first chapter stands in for a missing authored scene (tests, benchmarks): a chapter
    // this build has no scene for must stay unloadable, so a save in it is refused, not shown black.
    if (engine::SceneManager::CanLoad("Chapter_1")) return;
    engine::SceneManager::RegisterScene("Chapter_1", [](engine::Scene) {
        engine::GameObject* go = engine::GameObject::Create("ChapterSceneCol");
        if (addChapterEntry) addChapterEntry(go);
    });
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)RW_OnSceneInit::templateLoader(), true);

}  // namespace game
