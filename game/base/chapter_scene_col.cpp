/*
 * Brings a chapter scene up in two stages: Awake asks the loader for two base objects, and Update
 * polls until both answers are counted in InitNum, then StartUp runs once. StartUp calls the steps
 * other areas have put into startSteps, with the map controller's OnInit between the path points
 * and the world UI. The saved game decides between the tutorial and a camera move to the newest
 * land, and whether the camp buffs apply. The developer operations, refused outside the debug
 * model, act on the running chapter through the same managers and seams.
 */
#include "game/base/chapter_scene_col.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera_component.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/land_unllock_mgr.h"
#include "game/base/room_base.h"
#include "game/config/tables.h"
#include "game/framework/boot/debug_switches.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/console/log_panel_mgr.h"
#include "game/framework/audio/audio_types.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/room_production_stats_mgr.h"
#include "game/state/room_save.h"
#include "game/state/rw_on_scene_init.h"
#include "game/state/state_random.h"

namespace game {

namespace {
engine::Ref<ChapterSceneCol>& Alive() {
    static engine::Ref<ChapterSceneCol> alive;
    return alive;
}
}  // namespace

ChapterSceneCol* ChapterSceneCol::Ins() { return Alive().get(); }

auto ChapterSceneCol::loader() -> decltype(loader()) {
    static std::remove_reference_t<decltype(loader())> l{"ChapterSceneCol::loader"};
    return l;
}

ChapterSceneCol::StartSteps& ChapterSceneCol::startSteps() {
    static StartSteps s;
    return s;
}

void ChapterSceneCol::Awake() {
    Alive() = this;
    // The counter and the flag are cleared before the loads are requested, because a loader may
    // answer inside the call and its increment would otherwise be wiped.
    InitNum = 0;
    GameInitOver = false;
    LoadBaseObject(kPathLayer, 0);
    LoadBaseObject(kWorldUiLayer, 1);
    GameDataMgr::Ins()->RefreshLayoutRoomTabSaveList();
    landLayoutPos.clear();
    // The children are kept in scene order, and FocusCameraOnLastUnlockedLand indexes this list;
    // without a LayoutLandPos object it stays empty and that fallback finds no place.
    if (engine::GameObject* pos = engine::GameObject::Find("LayoutLandPos"))
        for (engine::Transform* c : pos->transform()->children()) landLayoutPos.push_back(c);
    if (DebugSwitches::isCloseGuide)
        if (GameData* d = GameDataMgr::Ins()->data.get())
            for (auto& [step, reached] : d->guideStepTriggerDic)
                if (static_cast<int>(step) > 8) reached = true;
    PlayMainBGM();
}

void ChapterSceneCol::OnDestroy() {
    // A newer controller may have registered in its Awake before this one is destroyed, so only
    // this one's own registration is withdrawn.
    if (Alive().get() == this) Alive() = nullptr;
}

void ChapterSceneCol::LoadBaseObject(const char* name, int index) {
    if (!loader()) return;
    engine::Ref<ChapterSceneCol> self = this;
    loader()(name, [self, index](engine::Transform* t) {
        // The answer may come late or twice: a null object, a controller that is gone or a slot
        // already filled is ignored, so InitNum counts each base object at most once.
        if (!self || !t || self->loaded_[static_cast<std::size_t>(index)]) return;
        t->SetParent(self->transform(), false);
        if (index == 0) {
            self->aiPath = t;
        } else {
            t->SetLocalPosition({0.f, 0.f, 0.f});
            t->SetLocalScale({0.02f, 0.02f, 0.02f});
            t->SetLocalRotation(glm::quat(glm::radians(glm::vec3(45.f, 135.f, 0.f))));
            self->worldUiCanvas = t;
        }
        self->loaded_[static_cast<std::size_t>(index)] = true;
        ++self->InitNum;
    });
}

void ChapterSceneCol::Update() {
    // The chapter starts once (only Awake clears GameInitOver): its step is done after that.
    if (GameInitOver) {
        SetUpdateWanted(false);
        return;
    }
    TryStartUp();
}

void ChapterSceneCol::TryStartUp() {
    if (GameInitOver) return;
    if (InitNum < 2) {
        // The chapter waits for its base objects; one that never comes is named once.
        if (++framesWaited_ > 1 && !missingLogged_) {
            // framesWaited_ is 1 on the first waiting frame and 2 on the second, so loading gets
            // one frame's grace before the error. The wait itself goes on, and a late answer still
            // starts the chapter.
            missingLogged_ = true;
            for (int i = 0; i < 2; ++i)
                if (!loaded_[static_cast<std::size_t>(i)])
                    engine::Log::Error(fmt::format("ChapterSceneCol: the base object \"{0}\" has not loaded; the chapter waits for it",
                                                   i == 0 ? kPathLayer : kWorldUiLayer));
        }
        return;
    }
    StartUp();
}

void ChapterSceneCol::StartUp() {
    // Set before the steps run, so that a TryStartUp call from within a step returns at once
    // instead of starting the chapter again.
    GameInitOver = true;
    StartSteps& s = startSteps();
    if (s.pathPoints) s.pathPoints(aiPath.get());
    if (ChapterMapController* map = engine::FindObjectOfType<ChapterMapController>()) map->OnInit();
    else engine::Log::Error("ChapterSceneCol: the chapter has no map controller");
    if (s.worldUi) s.worldUi();
    if (s.survivors) s.survivors();
    RW_OnSceneInit::Ins()->Init();
    RoomProductionStatsMgr::Ins()->MarkDirty();
    GameBegin = true;
    RefreshVipCampState();
    const GameData* d = GameDataMgr::Ins()->data.get();
    // Saved steps up to 7 go to the tutorial and leave the camera alone here; step 8 or more, or
    // no save data at all, moves the camera and checks the triggers.
    if (d && static_cast<int>(d->guideStep) <= 7) {
        if (s.startGuide) s.startGuide();
    } else {
        FocusCameraOnLastUnlockedLand();
        if (s.checkGuideTriggers) s.checkGuideTriggers();
    }
    if (s.campDailyReward) s.campDailyReward();
    // The shelter's size in one line, so a run's log shows which save it started from.
    const SceneData* scene = GameDataMgr::Ins()->GetCurSceneData(-1);
    const long lands = scene ? std::count(scene->buildLayoutUnlock.begin(), scene->buildLayoutUnlock.end(),
                                          RoomTabState::RS_unlock)
                             : 0;
    engine::Log::Info(fmt::format("ChapterSceneCol: the chapter has begun (lands open {0}, wall level {1})", lands,
                                  scene ? scene->cityWallSave.level : 0));
}

void ChapterSceneCol::PlayMainBGM() {
    const GameData* d = GameDataMgr::Ins()->data.get();
    FunctionMerge::PlayMainBGM(static_cast<BGMusicType>(d ? d->curSceneID : 1));
}

// vipCampBuffAdded remembers which way the buffs stand, so repeated calls with an unchanged
// purchase do nothing. A change adds the three amounts of row 0 with sign 1 or takes them back
// with sign -1: a bonus of 2 goes in as 2 and out as -2. An empty table leaves the flag alone, so
// a later call tries again.
int ChapterSceneCol::RefreshVipCampState(bool, bool) {
    const GameData* d = GameDataMgr::Ins()->data.get();
    const bool owned = d && d->storeSave.campGiftPurchased;
    if (owned == vipCampBuffAdded) return 0;
    const auto& rows = StoreConst_ExcleData::GetArray();
    if (rows.empty()) return 0;
    const float sign = owned ? 1.f : -1.f;
    GlobalBuffMgr::AddBuffAuto(BuffEffectType::OfflineTimeCap_9, sign * static_cast<float>(rows[0].VipOfflineBonusHours));
    GlobalBuffMgr::AddBuffAuto(BuffEffectType::AllBuildingOutput_21, sign * static_cast<float>(rows[0].VipBonusBuildingEff));
    GlobalBuffMgr::AddBuffAuto(BuffEffectType::ExploreReward_7, sign * static_cast<float>(rows[0].VipBonusAdventureReward));
    vipCampBuffAdded = owned;
    return 0;
}

void ChapterSceneCol::FocusCameraOnLastUnlockedLand() {
    const int land = GlobalMethod::GetLastUnlockedLandId();
    const RoomLayout plot = GlobalMethod::GetLastUnlockedSmallPlotInLand(land);
    auto move = [](glm::vec3 at) {
        CarmerMgr* cm = CarmerMgr::Ins();
        if (engine::Camera* cam = cm ? cm->MainCamera() : nullptr) cam->transform()->SetPosition(cm->CaculateTargetPos(at));
    };
    // The plot's own slot is the first choice. No plot, no building manager or no slot for it
    // falls through to the land's anchor.
    if (plot != RoomLayout::RL_None)
        if (BuildingMgr* mgr = BuildingMgr::InsIfExists())
            if (BuildingItem* slot = mgr->GetItem(plot)) {
                move(slot->transform()->position());
                return;
            }
    const int idx = GlobalMethod::GetLastUnlockedLandLayoutPosIndex();
    // The index comes from the save's lands and the list from the scene, so range and null are
    // both checked; if either fails, the camera stays put and the mismatch is logged.
    if (idx >= 0 && idx < static_cast<int>(landLayoutPos.size()) && landLayoutPos[static_cast<std::size_t>(idx)]) {
        move(landLayoutPos[static_cast<std::size_t>(idx)]->position());
        return;
    }
    engine::Log::Error(fmt::format("FocusCameraOnLastUnlockedLand landLayoutPos 下标越界 landId={0} layout={1} idx={2} length={3}",
                                   land, static_cast<int>(plot), idx, landLayoutPos.size()));
}

bool ChapterSceneCol::DeveloperModel(const char* operation) {
    if (GameConfSetting::Inst().IsDebug()) return true;
    engine::Log::Warning(fmt::format("ChapterSceneCol: {0} is a developer operation of the Debug game model; refused", operation));
    return false;
}

void ChapterSceneCol::RegisterDeveloperButtons() {
    auto add = [](const std::string& label, std::function<void(ChapterSceneCol&)> op) {
        const auto& dic = LogBtnResgiter::debugBtnDic();
        // A label already in the list is not added again, so repeated registration leaves one
        // button per operation.
        if (std::any_of(dic.begin(), dic.end(), [&](const auto& b) { return b.first == label; })) return;
        LogBtnResgiter::Register(label, [op] {
            // The controller is looked up at the press, not captured, so a button can outlive a
            // chapter and does nothing when no controller is alive.
            if (ChapterSceneCol* col = Ins()) op(*col);
        });
    };
    add("Unlock all lands", [](ChapterSceneCol& c) { c.TestUnlockAllLand(); });
    for (int count : {30, 50, 80, 200})
        add(fmt::format("Spawn {0} monsters", count), [count](ChapterSceneCol& c) { c.TestSpawnMonstersAttackWall(count); });
    add("Clear all monsters", [](ChapterSceneCol& c) { c.ClearAllMonsters(); });
    add("Build rooms on all lands", [](ChapterSceneCol& c) { c.RandomBuildRoomOnAllLand(); });
}

void ChapterSceneCol::TestSpawnMonstersAttackWall(int count) {
    if (!DeveloperModel("TestSpawnMonstersAttackWall")) return;
    if (testSpawnMonsters) testSpawnMonsters(count);
}

void ChapterSceneCol::ClearAllMonsters() {
    if (!DeveloperModel("ClearAllMonsters")) return;
    if (clearAllMonsters) clearAllMonsters();
}

void ChapterSceneCol::TestUnlockAllLand() {
    if (!DeveloperModel("TestUnlockAllLand")) return;
    GameDataMgr& gd = *GameDataMgr::Ins();
    // List positions count from 0 and land ids from 1, so entry 4 is opened as land 5.
    if (auto* lands = gd.GetBuildLayoutState())
        for (std::size_t i = 0; i < lands->size(); ++i)
            if ((*lands)[i] != RoomTabState::RS_unlock) gd.UnlockLandLayout(static_cast<int>(i) + 1);
    gd.RefreshLayoutRoomTabSaveList();
    BuildingMgr* mgr = BuildingMgr::InsIfExists();
    if (auto* saves = gd.GetRoomTabSaveList())
        for (auto& [key, save] : *saves) {
            // Plots in these three states move on to waiting; the other states, plots with an
            // unlocked room among them, are left alone.
            if (save.tabState != RoomTabState::RS_lock && save.tabState != RoomTabState::RS_advance &&
                save.tabState != RoomTabState::RS_pendingUnlock)
                continue;
            save.waitUnlockFromDemolish = false;
            if (BuildingItem* slot = mgr ? mgr->GetItem(key) : nullptr) slot->SetBuildingState(RoomTabState::RS_waitUnlock);
            else save.tabState = RoomTabState::RS_waitUnlock;
        }
    // The lands opened above are no longer waiting, so this pass takes their signs down and runs
    // the follow-ups.
    if (LandUnllockMgr* land = LandUnllockMgr::Ins()) land->UnlockLand();
    if (ChapterMapController* map = ChapterMapController::Ins()) map->RefreshBuildLayoutState();
}

void ChapterSceneCol::RandomBuildRoomOnAllLand() {
    if (!DeveloperModel("RandomBuildRoomOnAllLand")) return;
    GameDataMgr& gd = *GameDataMgr::Ins();
    BuildingMgr* mgr = BuildingMgr::InsIfExists();
    auto* saves = gd.GetRoomTabSaveList();
    if (!saves) return;
    int dorms = 0;
    for (auto& [key, save] : *saves) {
        if (key == RoomLayout::RL_1_1 || key == RoomLayout::RL_1_2) continue;
        if (save.tabState == RoomTabState::RS_unlock) {
            if (save.curRoom && save.curRoom->RoomId == static_cast<int>(RoomType::dorm)) ++dorms;
            continue;
        }
        if (save.tabState != RoomTabState::RS_waitUnlock) continue;
        // Range leaves out its upper bound, so kinds 1 to 19 can come up; a dormitory drawn at
        // random is counted too.
        const int kind = dorms < 7 ? static_cast<int>(RoomType::dorm) : StateRandom::Range(1, 20);
        if (kind == static_cast<int>(RoomType::dorm)) ++dorms;
        // The kind goes into the save first, because neither unlock call below is passed it.
        save.ConstRoomId = kind;
        save.buildHpLeft = 0;
        if (BuildingItem* slot = mgr ? mgr->GetItem(key) : nullptr) {
            slot->UnlockRoom();
        } else {
            save.tabState = RoomTabState::RS_unlock;
            gd.unlockRoom(key);
        }
    }
    if (!mgr) return;
    // A copy is walked, so that the manager calls in the loop cannot upset the iteration if they
    // change allRoom.
    const auto rooms = mgr->allRoom;
    for (const auto& ref : rooms) {
        RoomBase* room = ref.get();
        RoomSave* rs = room ? room->curRoomSave() : nullptr;
        if (!rs || room->roomType == RoomType::farm) continue;
        // Small levels climb to 4, then the big level rises and the small one restarts at 0. A
        // room at big 4, small 3 goes to 4/4 and then 5/0, where the loop ends; one already at big
        // 5 is left alone.
        while (rs->level_big <= 4) {
            if (rs->level_small < 4) {
                rs->level_small += 1;
                mgr->UpRoomLevel(room);
                continue;
            }
            rs->level_big += 1;
            rs->level_small = 0;
            // A dormitory counts each workstation twice, so 3 stations give 6. OnBuildAdvance runs
            // only while that figure fits MaxWorkerNumber, but the big level has risen either way.
            const int stations = rs->curWorkstation * (room->roomType == RoomType::dorm ? 2 : 1);
            if (room->build_Excle && stations <= room->build_Excle->MaxWorkerNumber) mgr->OnBuildAdvance(room);
        }
    }
    engine::Log::Info(fmt::format("ChapterSceneCol: rooms on every waiting plot, {0} rooms raised to level 5", rooms.size()));
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)ChapterSceneCol::loader(), (void)ChapterSceneCol::startSteps(), true);

}  // namespace game
