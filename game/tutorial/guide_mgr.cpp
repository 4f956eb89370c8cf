#include "game/tutorial/guide_mgr.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

#include "engine/core/log.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/chapter_scene_col.h"
#include "game/base/wait_unlock.h"
#include "game/config/tables.h"
#include "game/defence/tower_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/hub_hooks.h"
#include "game/state/small_plot_unlock.h"
#include "game/state/state_hooks.h"
#include "game/survivors/survivor_hooks.h"

namespace game {

namespace {

constexpr int kChapterOfTheOpening = 1;

// Raises a balance to at least count (a guide's top-up never lowers a stock).
void TopUp(GameDataMgr& mgr, int id, int count) {
    if (id <= 0 || count <= 0) return;
    const int have = mgr.GetResNum(id);
    if (have < count) mgr.SetResNum(id, count - have, false);
}

// (id, count) pairs at positions (0, 1), (2, 3), ...; a trailing odd entry is ignored.
template <typename List>
void TopUpPairs(GameDataMgr& mgr, const List& pairs) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) TopUp(mgr, pairs[i], pairs[i + 1]);
}

template <typename Ids, typename Counts>
void TopUpLists(GameDataMgr& mgr, const Ids& ids, const Counts& counts) {
    for (std::size_t i = 0; i < ids.size() && i < counts.size(); ++i) TopUp(mgr, ids[i], counts[i]);
}

// Tops up and then pays a cost of two lists, the way a guided tap pays what the guide granted.
void TopUpAndPay(GameDataMgr& mgr, const std::vector<int>& ids, const std::vector<int>& counts) {
    TopUpLists(mgr, ids, counts);
    for (std::size_t i = 0; i < ids.size() && i < counts.size(); ++i)
        if (ids[i] > 0 && counts[i] > 0) mgr.SetResNum(ids[i], -counts[i], false);
}

void SplitPairs(const std::vector<std::int32_t>& pairs, std::vector<int>& ids, std::vector<int>& counts) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        ids.push_back(pairs[i]);
        counts.push_back(pairs[i + 1]);
    }
}

// A finished construction of kind on the plot, as the site's end leaves it.
void FinishRoom(GameDataMgr& mgr, SceneData& s, RoomLayout plot, int kind) {
    mgr.ConstructionRoom(plot, kind);
    mgr.unlockRoom(plot);
    const auto type = static_cast<RoomType>(kind);
    if (std::find(s.unlockRoomId.begin(), s.unlockRoomId.end(), type) == s.unlockRoomId.end()) s.unlockRoomId.push_back(type);
    const auto& row = BuildBase_ExcleData::GetDataByID(kind);
    if (row.BuildType >= 1 && row.BuildType <= static_cast<int>(s.buildTypeRecordUnlockOrder.size())) {
        auto& order = s.buildTypeRecordUnlockOrder[static_cast<std::size_t>(row.BuildType - 1)];
        order = std::max<std::int16_t>(order, static_cast<std::int16_t>(row.BuildUnlock));
    }
    engine::Log::Info(fmt::format("guide: room {0} stands on plot {1}", kind, static_cast<int>(plot)));
}

// The canteen plot takes its room from the build list: the build cost is topped up and paid.
void BuildOnWaitingPlot(GameDataMgr& mgr, SceneData& s, RoomLayout plot, int kind) {
    std::vector<int> ids, counts;
    SplitPairs(BuildBase_ExcleData::GetDataByID(kind).PutUpCost, ids, counts);
    TopUpAndPay(mgr, ids, counts);
    FinishRoom(mgr, s, plot, kind);
}

// A small plot cleared with its materials: it becomes the room of its clearing row, and the next
// locked plot of the land in the opening order becomes the pending one.
void ClearSmallPlot(GameDataMgr& mgr, SceneData& s, RoomLayout plot) {
    const int land = static_cast<int>(plot) / 10;
    const auto& row = LandAssart_ExcleData::GetDataBySameID(land, static_cast<int>(plot) % 10 - 1);
    std::vector<int> ids(row.UnlockRoomNeedMatId.begin(), row.UnlockRoomNeedMatId.end());
    std::vector<int> counts(row.UnlockRoomNeedMatCount.begin(), row.UnlockRoomNeedMatCount.end());
    TopUpAndPay(mgr, ids, counts);
    FinishRoom(mgr, s, plot, row.UnlockRoomID);
    for (int p : SmallPlotUnlock::GetSmallPlotUnlockOrder(land)) {
        BuildingSave* next = mgr.GetRoomTabSave(static_cast<RoomLayout>(land * 10 + p));
        if (next && next->tabState == RoomTabState::RS_pendingUnlock) return;
    }
    for (int p : SmallPlotUnlock::GetSmallPlotUnlockOrder(land)) {
        BuildingSave* next = mgr.GetRoomTabSave(static_cast<RoomLayout>(land * 10 + p));
        if (next && next->tabState == RoomTabState::RS_lock) {
            next->tabState = RoomTabState::RS_pendingUnlock;
            return;
        }
    }
}

// The guided upgrade run: the upgrade button three times and the advance button once, from level
// (0, 1), with the four level-ups' materials topped up first and recorded for a demolition.
void UpgradeFourTimes(GameDataMgr& mgr, RoomLayout plot) {
    BuildingSave* b = mgr.GetRoomTabSave(plot);
    RoomSave* room = b ? b->curRoom.get() : nullptr;
    if (!room) return;
    std::vector<int> ids, counts;
    GlobalMethod::AccumulateUpgradeMatsForGuide(room->RoomId, room->level_big, room->level_small, 4, ids, counts);
    TopUpAndPay(mgr, ids, counts);
    for (std::size_t i = 0; i < ids.size() && i < counts.size(); ++i) room->recordUpgradeCostDic[ids[i]] += counts[i];
    room->level_small += 3;
    room->level_big += 1;
    room->level_small = 0;
    // The advance opens one more workstation (two beds in a dormitory) while the kind allows it.
    const auto& row = BuildBase_ExcleData::GetDataByID(room->RoomId);
    const int perStation = room->RoomId == static_cast<int>(RoomType::dorm) ? 2 : 1;
    if ((room->curWorkstation + 1) * perStation <= row.MaxWorkerNumber) room->curWorkstation += 1;
}

struct OpeningSurvivor {
    int clothes;
    bool men;
    RoomType job;        // _lock: no job
    RoomLayout work;
    int wallPost;        // -1: not on the wall
};

// The opening's survivors in their guide order: the cook, the lumber worker, the one without a
// job, and the fourth who arrives at the night battle and is posted on the wall.
constexpr OpeningSurvivor kSurvivors[] = {
    {101, false, RoomType::canteen, RoomLayout::RL_3_3, -1},
    {102, false, RoomType::lumber_plant, RoomLayout::RL_3_4, -1},
    {102, true, RoomType::_lock, RoomLayout::RL_DOOR, -1},
    {101, false, RoomType::_lock, RoomLayout::RL_DOOR, 0},
};
constexpr int kWallJob = 99;

void AddSurvivors(GameDataMgr& mgr, RoomLayout dorm) {
    for (const OpeningSurvivor& o : kSurvivors) {
        auto r = std::make_unique<RoleSave>("roleName1", o.clothes, dorm);
        r->men = o.men;
        if (o.job != RoomType::_lock) {
            r->jobId = static_cast<int>(o.job);
            r->work_Layout = o.work;
            if (BuildingSave* b = mgr.GetRoomTabSave(o.work); b && b->curRoom) ++b->curRoom->curWorker;
        }
        if (o.wallPost >= 0) {
            r->jobId = kWallJob;
            r->wallIndex = o.wallPost;
        }
        mgr.AddRoleToSave(std::move(r));
    }
}

// The three survivors' meal in the new canteen: the canteen takes in the chapter's food (up to
// its stock) and each of the three eats one portion.
void FirstMeal(GameDataMgr& mgr, RoomLayout canteenPlot, int eaters) {
    BuildingSave* b = mgr.GetRoomTabSave(canteenPlot);
    RoomSave* room = b ? b->curRoom.get() : nullptr;
    if (!room) return;
    const auto& level = BuildLevel_ExcleData::GetDataBySameID(room->RoomId, room->level_small + 5 * room->level_big - 1);
    const int moved = std::clamp(mgr.GetFoodOutsideCanteens(), 0, std::max(0, level.MAX - room->food));
    room->food += moved;
    room->canteenFoods[0] += moved;
    const int eaten = std::min(eaters, room->food);
    room->food -= eaten;
    room->canteenFoods[0] -= eaten;
    mgr.SetResNum(ResType::Food, -eaten, false);
}

void PayRewards(GameDataMgr& mgr, const std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& nums) {
    for (std::size_t i = 0; i < ids.size() && i < nums.size(); ++i)
        if (ids[i] != 0 && nums[i] != 0) mgr.SetResNum(ids[i], nums[i], false);
}

// The task step: every task of the first stage completed and claimed, then the stage chest.
void ClaimFirstTaskStage(GameDataMgr& mgr, SceneData& s) {
    TaskSaveData& tasks = s.taskSaveData;
    tasks.isSystemUnlock = true;
    const int stage = tasks.taskStage;
    for (const auto& row : Task_ExcleData::GetArray())
        if (row.ID == stage) PayRewards(mgr, row.RewardID, row.RewardAmount);
    for (const auto& row : TaskStage_ExcleData::GetArray())
        if (row.ID == stage) PayRewards(mgr, row.RewardID, row.RewardNum);
    tasks.taskItemList.clear();  // the next stage's tasks are made when the chapter starts
    tasks.taskStage = static_cast<std::int16_t>(stage + 1);
    tasks.curStageExp = 0;
}

bool TriggerDone(GuideStep step) { return GameDataMgr::Ins()->IsGuideStep_trigger(step); }

bool LandOpen(int index) {
    auto* lands = GameDataMgr::Ins()->GetBuildLayoutState();
    return lands && index >= 0 && index < static_cast<int>(lands->size()) &&
           (*lands)[static_cast<std::size_t>(index)] == RoomTabState::RS_unlock;
}

bool KindUnlocked(RoomType kind) { return GameDataMgr::Ins()->IsUnlockRoom(kind); }

void TopUpBuildCost(RoomType kind) {
    TopUpPairs(*GameDataMgr::Ins(), BuildBase_ExcleData::GetDataByID(static_cast<int>(kind)).PutUpCost);
}

struct GuideSlots final : IStateGuideHooks, ISurvivorTutorialHooks {
    void TryCheckTriggerSwitchDish() override { GuideMgr::TryCheckTriggerSwitchDish(); }
    void GuideTask() override {}  // the opening's task step is not played by the stand-in
    void TryCheckTriggerMedical() override { GuideMgr::TryCheckTriggerMedical(); }
    void OnLandOpened(int landIndex) override {
        if (landIndex > 0) GuideMgr::TryCheckTriggerWater();
        if (landIndex > 3) GuideMgr::TryCheckTriggerPower();
        if (landIndex > 5) GuideMgr::TryCheckTriggerBrewery();
    }
    void OnRoomBuilt(RoomType kind) override {
        if (kind == RoomType::farm) GuideMgr::TryCheckTriggerWater();
    }
};

}  // namespace

bool GuideMgr::ResumeSavedStep() {
    GameDataMgr& mgr = *GameDataMgr::Ins();
    if (!mgr.data) return false;
    const GuideStep step = mgr.GetGuideStep();
    if (step >= GuideStep::guideOver) return false;
    if (!keepNewGameEmpty && mgr.data->curSceneID == kChapterOfTheOpening && mgr.GetCurSceneData())
        ApplyOpeningEndState(mgr);
    for (int s = static_cast<int>(step); s < static_cast<int>(GuideStep::guideOver); ++s)
        mgr.SetGuideStep_trigger(static_cast<GuideStep>(s));
    mgr.SetGuideStep(GuideStep::guideOver);
    engine::Log::Info("guide: the guided first chapter is not available yet; the shelter is left as its end leaves it");
    return true;
}

void GuideMgr::ApplyOpeningEndState(GameDataMgr& mgr) {
    SceneData& s = *mgr.GetCurSceneData();
    const GuideStep from = mgr.GetGuideStep();
    // A save that stopped part-way is finished from the step it stopped at; the steps already
    // played left their rooms behind.
    const auto at = [from](GuideStep step) { return from <= step; };
    if (at(GuideStep::FirstSigninGame)) s.minionKillCount = 0;
    auto kill = [&](int n) {
        for (int i = 0; i < n; ++i) mgr.RecordMonsterKill(false);
    };
    const auto& wave = StageWave_ExcleData::GetDataBySameID(1, 0);
    if (at(GuideStep::FirstSigninGame)) kill(5);  // the five shamblers of the arrival
    if (at(GuideStep::BuildKitchen)) {
        BuildOnWaitingPlot(mgr, s, RoomLayout::RL_3_3, static_cast<int>(RoomType::canteen));
        FirstMeal(mgr, RoomLayout::RL_3_3, 3);
    }
    if (at(GuideStep::GuideTask)) ClearSmallPlot(mgr, s, RoomLayout::RL_3_4);
    if (at(GuideStep::BuildWooden)) UpgradeFourTimes(mgr, RoomLayout::RL_3_4);
    if (at(GuideStep::BuildDorm)) {
        ClearSmallPlot(mgr, s, RoomLayout::RL_3_2);
        UpgradeFourTimes(mgr, RoomLayout::RL_3_2);
    }
    if (at(GuideStep::NightBattle)) {
        if (auto* roles = mgr.GetAllRole()) roles->clear();
        AddSurvivors(mgr, RoomLayout::RL_3_2);
        kill(wave.EnemyNum);
        // The guided night is won on live day 1: its reward is the first stage's.
        const auto& night = Stage_ExcleData::GetDataByIndex(0);
        PayRewards(mgr, night.StageRewardType, night.StageRewardNum);
        s.liveDay = 1;
        s.baseLevelSaveData.level_big = 0;
        s.baseLevelSaveData.level_small = 1;
        s.cityWallSave = CityWallSave(1);
        ClaimFirstTaskStage(mgr, s);
    }
    // The end of the chain: live day 2, the clock just before morning.
    s.liveDay = 2;
    GlobalMethod::Ins()->SetMorningTime();
    mgr.RefreshLayoutRoomTabSaveList();
}

// ---- feature guides ----

void GuideMgr::FinishTriggerGuide(GuideStep step) {
    GameDataMgr::Ins()->SetGuideStep_trigger(step);
    WaitUnlock::RefreshAllDoorPlotPlus();
    engine::Log::Info(fmt::format("guide: feature guide {0} applied without its overlay", static_cast<int>(step)));
}

void GuideMgr::TryCheckTriggerWater() {
    if (TriggerDone(GuideStep::TriggerWater) || !KindUnlocked(RoomType::farm) || !LandOpen(1)) return;
    if (GameData* d = GameDataMgr::Ins()->data.get()) d->waterResourceAttrUnlock = true;
    TopUpBuildCost(RoomType::boil_water);
    FinishTriggerGuide(GuideStep::TriggerWater);
}

void GuideMgr::TryCheckTriggerTower() {
    if (TriggerDone(GuideStep::TriggerTower) || GameDataMgr::Ins()->GetBaseLevel() <= 1) return;
    GameDataMgr& mgr = *GameDataMgr::Ins();
    // The weapon room on the first door plot and then the first tower: the guide tops up each
    // before its tap pays it, so together they are the sum of both costs.
    std::vector<int> ids, counts;
    SplitPairs(BuildBase_ExcleData::GetDataByID(static_cast<int>(RoomType::weapon)).PutUpCost, ids, counts);
    const auto& conds = TowerCond_ExcleData::GetArray();
    if (!conds.empty())
        for (std::size_t i = 0; i < conds[0].UpgradeMat.size() && i < conds[0].UpMatCount.size(); ++i) {
            auto it = std::find(ids.begin(), ids.end(), conds[0].UpgradeMat[i]);
            if (it == ids.end()) {
                ids.push_back(conds[0].UpgradeMat[i]);
                counts.push_back(conds[0].UpMatCount[i]);
            } else {
                counts[static_cast<std::size_t>(it - ids.begin())] += conds[0].UpMatCount[i];
            }
        }
    TopUpLists(mgr, ids, counts);
    FinishTriggerGuide(GuideStep::TriggerTower);
    if (auto* map = ChapterMapController::Ins()) map->ShowSandbag();
    if (auto* towers = TowerMgr::Ins()) towers->RefreshNextWaitUnlockTower();
    WaitUnlock::RefreshDoorPlotPlus(RoomLayout::RL_1_1);
}

void GuideMgr::TryCheckTriggerHero() {
    if (TriggerDone(GuideStep::TriggerHero)) return;
    BuildingMgr* rooms = BuildingMgr::InsIfExists();
    if (!rooms || rooms->GetRooms(RoomType::lumber_plant).empty()) return;
    GameDataMgr& mgr = *GameDataMgr::Ins();
    int hero = 0;
    for (const auto& row : HeroBase_ExcleData::GetArray())
        if (row.ShopID1 == static_cast<int>(RoomType::lumber_plant)) {
            hero = row.HeroID;
            break;
        }
    // The lumber hero is granted and one level-up's experience is topped up.
    if (hero && mgr.data && !mgr.GetHeroDataSave(hero)) mgr.data->heroSaveDic.emplace(hero, HeroSave(hero));
    if (HeroLevel_ExcleData::GetArrayLenth() > 0) TopUp(mgr, static_cast<int>(ResType::HeroExp), HeroLevel_ExcleData::GetDataByIndex(0).UpExp);
    FinishTriggerGuide(GuideStep::TriggerHero);
}

void GuideMgr::TryCheckTriggerTech() {
    if (TriggerDone(GuideStep::TriggerTech)) return;
    const auto& techs = Tech_ExcleData::GetArray();
    if (!techs.empty() && !techs[0].UpgradeCost.empty())
        TopUp(*GameDataMgr::Ins(), static_cast<int>(ResType::TechPoint), techs[0].UpgradeCost[0]);
    FinishTriggerGuide(GuideStep::TriggerTech);
}

void GuideMgr::TryCheckTriggerMedical() { ApplyRoomGuide(GuideStep::TriggerMedical, RoomType::medical_room); }

void GuideMgr::TryCheckTriggerExplore() {
    GameDataMgr& mgr = *GameDataMgr::Ins();
    if (mgr.GetBaseLevel() <= 3 || TriggerDone(GuideStep::TriggerExplore) ||
        mgr.GetBuildCount(static_cast<int>(RoomType::explore)) > 0)
        return;
    if (!KindUnlocked(RoomType::explore)) TopUpBuildCost(RoomType::explore);
    FinishTriggerGuide(GuideStep::TriggerExplore);
    WaitUnlock::RefreshDoorPlotPlus(RoomLayout::RL_1_2);
}

// A guide that builds a room of a kind never built before: its build cost is topped up for the
// player to build it; a kind already built only marks the guide done.
void GuideMgr::ApplyRoomGuide(GuideStep step, RoomType kind) {
    if (TriggerDone(step)) return;
    if (!KindUnlocked(kind)) TopUpBuildCost(kind);
    FinishTriggerGuide(step);
}

void GuideMgr::TryCheckTriggerPower() { ApplyRoomGuide(GuideStep::TriggerPower, RoomType::human_power_plant); }

void GuideMgr::TryCheckTriggerBrewery() { ApplyRoomGuide(GuideStep::TriggerBrewery, RoomType::brewery); }

void GuideMgr::TryCheckTriggerSwitchDish() {
    if (TriggerDone(GuideStep::TriggerSwitchDish) || !KindUnlocked(RoomType::livestock)) return;
    BuildingMgr* rooms = BuildingMgr::InsIfExists();
    if (!rooms) return;
    bool canteen = false;
    for (const auto& c : rooms->GetRooms(RoomType::canteen))
        if (RoomSave* rs = c ? c->curRoomSave() : nullptr; rs && rs->level_big >= 2) canteen = true;
    // The dish switch is the player's choice: the guide only shows it.
    if (canteen) FinishTriggerGuide(GuideStep::TriggerSwitchDish);
}

void GuideMgr::CheckTriggersAtChapterStart() {
    TryCheckTriggerTower();
    TryCheckTriggerExplore();
    // The land-unlock display's checks, for lands opened while no display ran.
    TryCheckTriggerWater();
    if (LandOpen(4)) TryCheckTriggerPower();
    if (LandOpen(6)) TryCheckTriggerBrewery();
}

void GuideMgr::Register() {
    static GuideSlots slots;
    StateHooks::Get().guide = &slots;
    // The survivors' slots are the chapter's: the medical check joins them at chapter start.
    ChapterSceneCol::startSteps().checkGuideTriggers = [] {
        SurvivorHooks::Get().tutorial = &slots;
        CheckTriggersAtChapterStart();
    };
}

}  // namespace game
