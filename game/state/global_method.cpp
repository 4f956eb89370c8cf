// The rule hub's start-up (rows, buff table, clock, chapter data, daily resets, its runner and
// scenes, its hook slots), its chapter data, and the buff builders of the start-up rebuild.
#include "game/state/global_method.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/config/tables.h"
#include "game/framework/boot/debug_switches.h"
#include "game/framework/l10n/text_pairs.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/room_production_stats_mgr.h"
#include "game/state/rw_on_scene_init.h"
#include "game/state/state_hooks.h"
#include "game/state/state_tables.h"

namespace game {

namespace {

// The agent type ids of the walkable and in-room navigation settings (agents 0 and 2 of
// "Nav/NavSettings"). The chapter reads those settings after this start-up, so the ids are fixed here.
constexpr int kWalkableAgentType = 0;
constexpr int kInRoomAgentType = 2;

// The table positions of the six negative states, in the order of a survivor's flags.
constexpr std::array<int, 6> kFlagOrderRows{0, 1, 3, 4, 5, 2};

bool& HubStarted() {
    static bool started = false;
    return started;
}

// A row that changes nothing: work allowed at full rate, no time limit, not deadly.
EmployeeDebuff_ExcleField NeutralDebuffRow() {
    EmployeeDebuff_ExcleField row{};
    row.CanWork = true;
    row.WorkEfficiencyRate = 1.f;
    return row;
}

}  // namespace

// What the hub answers for the state and the clock, registered at start-up.
struct GlobalMethod::Adapters final : IStateRuleHubHooks, IClockHubRelayHooks, IStateSceneHooks {
    explicit Adapters(GlobalMethod& h) : hub(h) {}
    GlobalMethod& hub;
    // the state
    void OnResChanage(ResType id) override { hub.OnResChanage(id); }
    void OnRecruitHero(int) override { hub.OnRecruitHero(); }
    void ShowBaseLevelUpLater() override { hub.LaterShowBaseLevUpPanel(2.f); }
    // the clock
    void CheckInAppView(int type) override { hub.CheckInAppView(static_cast<short>(type)); }
    void CaculateExploreTime(float dt) override { hub.CaculateExploreTime(dt); }
    void Check_AdEventConstIncrease_SameDate() override { hub.Check_AdEventConstIncrease_SameDate(); }
    void Check_BuyHeroExp_SameDate() override { hub.Check_BuyHeroExp_SameDate(); }
    // the chapter's readiness for the offline-earnings screen
    bool IsSceneInit() override {
        RW_OnSceneInit* init = RW_OnSceneInit::InsIfAlive();
        return init && init->IsSceneInit();
    }
    bool IsBuildRateComplete() override {
        RoomProductionStatsMgr* stats = RoomProductionStatsMgr::Ins();
        return stats && stats->RebulidComplete();
    }

    void Register() {
        StateHooks::Get().ruleHub = this;
        StateHooks::Get().scene = this;
        ClockHooks::Get().hubRelays = this;
    }
    void Unregister() {
        auto& s = StateHooks::Get();
        if (s.ruleHub == this) s.ruleHub = nullptr;
        if (s.scene == this) s.scene = nullptr;
        if (ClockHooks::Get().hubRelays == this) ClockHooks::Get().hubRelays = nullptr;
    }
};

GlobalMethod::GlobalMethod() : adapters_(std::make_unique<Adapters>(*this)) { globalSBuilder.reserve(30); }

GlobalMethod::~GlobalMethod() {
    if (adapters_) adapters_->Unregister();
}

void GlobalMethod::Init() {
    if (HubStarted()) return;
    HubStarted() = true;
    GlobalMethod& hub = *Ins();

    hub.navPathID_Walkable = kWalkableAgentType;
    hub.navPathID_inRoom = kInRoomAgentType;

    const auto& attrs = EmployeeBaseAttr_ExcleData::GetArray();
    if (attrs.empty()) engine::Log::Error("EmployeeBaseAttr: no row 0; survivor maxima read 0");
    hub.roleAttr_Excle = attrs.empty() ? EmployeeBaseAttr_ExcleField{} : attrs.front();
    hub.roleAttrDecay_Excle = EmployeeAttrDecay_ExcleData::GetArray();
    hub.roleBuff_Excle = EmployeeDebuff_ExcleData::GetArray();
    if (hub.roleBuff_Excle.size() < kFlagOrderRows.size())
        engine::Log::Error("EmployeeDebuff: " + std::to_string(hub.roleBuff_Excle.size()) +
                           " rows of 6; the missing negative states have no effect");
    for (std::size_t i = 0; i < kFlagOrderRows.size(); ++i) {
        const auto row = static_cast<std::size_t>(kFlagOrderRows[i]);
        hub.roleBuff_ExcleArr[i] = row < hub.roleBuff_Excle.size() ? hub.roleBuff_Excle[row] : NeutralDebuffRow();
    }

    // Init_RW.
    auto& clock = ClockHooks::Get();
    if (clock.tasks) clock.tasks->Init();
    AddAllBuffToBuffDic();
    hub.globalSBuilder.clear();
    hub.globalSBuilder.reserve(30);
    hub.InitClock();
    hub.HubScene();
    hub.CheckExplorCarState();
    hub.Check_AdEventConstIncrease_SameDate();
    hub.Check_BuyHeroExp_SameDate();
    // With the tutorial skipped the task system counts as unlocked from the start.
    if (DebugSwitches::isCloseGuide)
        if (TaskSaveData* tasks = GameDataMgr::Ins()->GetTaskSaveData(-1)) tasks->isSystemUnlock = true;
    if (clock.analytics) clock.analytics->Init();

    hub.adapters_->Register();
    // The hub's runner, the day segments, the chapter start and the chapter scenes.
    (void)GlobalMethodRunner::Ins();
    (void)DayTimeMgr::Ins();
    (void)RW_OnSceneInit::Ins();
    (void)RoomProductionStatsMgr::Ins();
    RW_OnSceneInit::RegisterChapterScenes();
}

void GlobalMethod::ResetForTests() { HubStarted() = false; }

SceneData* GlobalMethod::HubScene() {
    sceneData = GameDataMgr::Ins()->GetCurSceneData(-1);
    return sceneData;
}

ExploreSaveData* GlobalMethod::ExploreSave() {
    SceneData* scene = HubScene();
    return scene ? &scene->exploreSaveData : nullptr;
}

ADEvent_ConstIncreaseSaveData* GlobalMethod::AdEventConstIncrease() {
    SceneData* scene = HubScene();
    return scene ? &scene->AdEventSaveData.aEventConstIncreaseEvent : nullptr;
}

std::string GlobalMethod::languageFree() { return TranstionMgr::GetTranstion(text_pairs::FreeWord); }

IHubRoom* GlobalMethod::ClickRoom() const {
    // The room object is also the rules' view of it (rooms implement IHubRoom).
    const auto& token = clickRoomBase.token();
    return token ? dynamic_cast<IHubRoom*>(token->object) : nullptr;
}

void GlobalMethod::AddAllBuffToBuffDic() {
    auto& mgr = *GameDataMgr::Ins();
    if (!mgr.data) return;
    SceneData* scene = mgr.GetCurSceneData(-1);
    if (!scene) return;
    for (const auto& [techId, level] : scene->technologySaveData.unlockDic) AddTechBuffToBuffDic(techId, level);
    for (int level = 1; level <= scene->baseLevelSaveData.level_big + 1; ++level) AddBaseBuff(level);
}

void GlobalMethod::AddTechBuffToBuffDic(int techID, int lev) {
    const StateTechRow* row = StateTables::Tech(techID);
    if (!row) {
        engine::Log::Error("BUG");
        return;
    }
    if (lev < 1 || lev > static_cast<int>(row->BoundValue.size())) return;
    const float value = static_cast<float>(row->BoundValue[static_cast<std::size_t>(lev - 1)]);
    const auto kind = static_cast<BuffEffectType>(row->BoundID);
    if (IsArrayEmpey(row->BoundTargetID))
        GlobalBuffMgr::AddBuffAuto(kind, value);
    else
        GlobalBuffMgr::AddBuffAuto(kind, value, row->BoundTargetID);
}

void GlobalMethod::AddBaseBuff(int baseLevel) {
    const StateBaseRow* row = StateTables::BaseByIndex(baseLevel - 1);
    if (!row) return;
    const auto kind = static_cast<BuffEffectType>(row->BonusID);
    const float value = static_cast<float>(row->BoundValue);
    if (IsArrayEmpey(row->BoundType))
        GlobalBuffMgr::AddBuffAuto(kind, value);
    else
        GlobalBuffMgr::AddBuffAuto(kind, value, row->BoundType);
}

bool GlobalMethod::IsArrayEmpey(std::span<const int> arr) {
    return std::all_of(arr.begin(), arr.end(), [](int v) { return v == 0; });
}

}  // namespace game
