// The rule hub's start-up, its chapter data, the survivor need ratios, satisfaction, the
// celebration refill, the people notices and the small screen services.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/config/tables.h"
#include "game/framework/l10n/text_pairs.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/state/clock_hooks.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/room_production_stats_mgr.h"
#include "game/state/rw_on_scene_init.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {

// No navigation meshes are baked yet; these are the agent type ids the walkable and in-room
// build settings get.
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

IStateRosterHooks* Roster() { return StateHooks::Get().roster; }
IStateHubScreenHooks* HubScreens() { return StateHooks::Get().hubScreens; }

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
    void CaculateExploreTime() override { hub.CaculateExploreTime(engine::Time::fixedDeltaTime()); }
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
    GlobalMethod& hub = Ins();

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
    if (clock.analytics) clock.analytics->Init();

    hub.adapters_->Register();
    // The hub's runner, the day segments, the chapter start and the chapter scenes.
    (void)GlobalMethodRunner::Ins();
    (void)DayTimeMgr::Ins();
    (void)RW_OnSceneInit::Ins();
    (void)RoomProductionStatsMgr::Ins();
    ChapterSceneEntry::RegisterChapterScenes();
}

void GlobalMethod::ResetForTests() { HubStarted() = false; }

SceneData* GlobalMethod::HubScene() {
    sceneData = GameDataMgr::Ins().GetCurSceneData(-1);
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

IHubRoom* GlobalMethod::ClickRoom() const { return dynamic_cast<IHubRoom*>(clickRoomBase.get()); }

// ---------------------------------------------------------------- needs

float GlobalMethod::NeedDrinkingWaterPer() {
    IStateRosterHooks* roster = Roster();
    const int n = roster ? roster->WorkerCount() : 0;
    if (n <= 0) return 1.f;
    const float water = static_cast<float>(GameDataMgr::Ins().GetResNum(ResType::Water));
    return std::clamp(water / static_cast<float>(n), 0.f, 1.f);
}

namespace {
// Average fill of one need over the workers: Σ value ÷ (max × count), 1 without workers.
template <class Get>
float AverageFill(int maxValue, Get get) {
    IStateRosterHooks* roster = Roster();
    const int n = roster ? roster->WorkerCount() : 0;
    if (n <= 0) return 1.f;
    if (maxValue <= 0) return 1.f;  // a sheet without maxima: nobody can be short
    float sum = 0.f;
    for (int i = 0; i < n; ++i)
        if (IHubRole* r = roster->WorkerAt(i))
            if (RoleAtts* a = r->Atts()) sum += std::ceil(get(*a));  // needs read as whole numbers
    return std::clamp(sum / (static_cast<float>(maxValue) * static_cast<float>(n)), 0.f, 1.f);
}
}  // namespace

float GlobalMethod::NeedHaveMealPer() {
    return AverageFill(HungerMaxValue(), [](const RoleAtts& a) { return a._HungerValue; });
}

float GlobalMethod::NeedSleepPer() {
    return AverageFill(StaminaMaxValue(), [](const RoleAtts& a) { return a._StaminaValue; });
}

int GlobalMethod::GetSickPeopleCount() {
    IStateRosterHooks* roster = Roster();
    if (!roster) return 0;
    int sick = 0;
    for (int i = 0, n = roster->WorkerCount(); i < n; ++i) {
        IHubRole* r = roster->WorkerAt(i);
        if (!r || !r->IsAlive()) continue;
        if (RoleAtts* a = r->Atts(); a && a->injured) ++sick;
    }
    return sick;
}

float GlobalMethod::GetAllRoleSatisfaction() {
    const float w = NeedDrinkingWaterPer();
    const float m = NeedHaveMealPer();
    const float s = NeedSleepPer();
    const float k = static_cast<float>(GetSickPeopleCount());
    return std::clamp((w + m + s) / 3.f * (1.f - k / (k + 3.f)) * 100.f, 0.f, 100.f);
}

void GlobalMethod::RecoverAllRoleCelebrateNeeds() {
    IStateRosterHooks* roster = Roster();
    if (!roster) return;
    Recover(roster->WorkerCount(), [roster](int i) { return roster->WorkerAt(i); });
    Recover(roster->WorkingHeroCount(), [roster](int i) { return roster->WorkingHeroAt(i); });
    roster->ClearNeedLists();
}

void GlobalMethod::Recover(int count, const std::function<IHubRole*(int)>& roleAt) {
    for (int i = 0; i < count; ++i) {
        IHubRole* r = roleAt(i);
        RoleAtts* a = r ? r->Atts() : nullptr;
        if (!a) continue;
        // Health and injury stay: a party does not heal.
        a->_StaminaValue = static_cast<float>(StaminaMaxValue());
        a->_HungerValue = static_cast<float>(HungerMaxValue());
        a->_HydrationValue = static_cast<float>(HydrationMaxValue());
        a->exhausted = false;
        a->exhaustedTime = 0.f;
        a->hungry1 = a->hungry2 = false;
        a->hungryTime = 0.f;
        a->dehydrated1 = a->dehydrated2 = false;
        a->dehydratedTime = 0.f;
        r->ResetAttrBubble();
    }
}

int GlobalMethod::dehydrated1Duration() const {
    return roleBuff_Excle.size() > 2 ? roleBuff_Excle[2].Duration : 0;
}

int GlobalMethod::Hunger1Duration() const { return roleBuff_Excle.size() > 4 ? roleBuff_Excle[4].Duration : 0; }

// ---------------------------------------------------------------- notices and screen services

void GlobalMethod::OnNewPeopleComing() { OnPeopleDeath(PeopleTipState::Coming); }
void GlobalMethod::OnPeopleDeath(PeopleTipState state) {
    if (IStateHubScreenHooks* s = HubScreens()) s->ShowPeopleState(state);
}
void GlobalMethod::OnPeopleHungry() { OnPeopleDeath(PeopleTipState::Food); }
void GlobalMethod::OnPeopleThirsty() { OnPeopleDeath(PeopleTipState::Water); }
void GlobalMethod::OnPeopleSick() { OnPeopleDeath(PeopleTipState::Sick); }
void GlobalMethod::OnPeopleSleep() { OnPeopleDeath(PeopleTipState::Sleep); }

void GlobalMethod::ShowTips(const std::string& text) {
    if (IStateHubScreenHooks* s = HubScreens()) s->ShowTipText(text);
}

void GlobalMethod::SetGlobalSBuilder(const std::string& text) {
    globalSBuilder.clear();
    globalSBuilder.append(text);
}

}  // namespace game
