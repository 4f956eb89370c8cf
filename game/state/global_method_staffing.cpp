// The rule hub's worker counts and the staffing buttons: population cap and population, hire,
// dismiss, dispatch, the expedition crew check, tower crews and the refusal tips.
#include <optional>

#include "engine/core/log.h"
#include "game/state/hub_hooks.h"
#include "game/state/clock_hooks.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
// Compares how many survivors the dormitories can house with how many there are, and carries out
// the staffing buttons. Hiring for a room is decided by the room map hook, whose refusal reason is
// turned into a log line, a tip or both. Tower hiring differs: combat is checked here before the
// tower hook is asked. The cap is cached in maxWorkCount, which two methods refresh with different
// rules for a missing dormitory list.
constexpr int kTaskHaveXPeople = 3;
constexpr int kMaxExploreCrewBeforeFull = 2;  // a car with more crew than this takes nobody

// Σ maxWorker of the dormitories; nullopt when the room map has no dormitory list.
std::optional<int> DormPlaces() {
    IStateRoomMapHooks* map = StateHooks::Get().roomMap;
    // No list and an empty list are different answers: the first gives nullopt, the second a sum
    // of 0.
    if (!map || !map->HasRoomListOf(RoomType::dorm)) return std::nullopt;
    int sum = 0;
    for (int i = 0, n = map->RoomCountOf(RoomType::dorm); i < n; ++i)
        if (IHubRoom* dorm = map->RoomOf(RoomType::dorm, i)) sum += dorm->MaxWorker();
    return sum;
}
}  // namespace

int GlobalMethod::MaxWorkCount() {
    // Cleared first, so a missing dormitory list gives 0 instead of the previous cap.
    maxWorkCount = 0;
    if (auto places = DormPlaces()) maxWorkCount = *places;
    return maxWorkCount;
}

void GlobalMethod::CheckMaxWorkCount() {
    // Unlike MaxWorkCount, keeps the previous cap when there is no dormitory list.
    if (auto places = DormPlaces()) maxWorkCount = *places;
}

int GlobalMethod::CurWorkCount() {
    auto* roles = GameDataMgr::Ins()->GetAllRole();
    return roles ? static_cast<int>(roles->size()) : 0;
}

void GlobalMethod::OnMaxWorkerCountChange() {
    // Only redraws the number; the cap itself is not recalculated here.
    if (auto* s = StateHooks::Get().hubScreens.get()) s->FlashWorkerNumber();
}

void GlobalMethod::OnCurWorkCountChange() {
    // Tasks, screens and roster are guarded separately, so one missing hook does not silence the
    // others.
    auto& hooks = StateHooks::Get();
    if (hooks.tasks) hooks.tasks->SetTaskData(kTaskHaveXPeople, 0);
    if (hooks.hubScreens) hooks.hubScreens->FlashWorkerNumber();
    if (hooks.roster) hooks.roster->OnPopulationChanged();
}

bool GlobalMethod::IsCanAddWorker(IHubRoom* /*room: the answer is the same for every room*/) {
    IStateRosterHooks* roster = StateHooks::Get().roster;
    if (!roster) return false;
    // One suitable survivor is enough, so the search stops at the first. Heroes in the jobless
    // list do not count.
    for (int i = 0, n = roster->JoblessCount(); i < n; ++i) {
        IHubRole* r = roster->JoblessAt(i);
        if (r && !r->IsHero() && (r->CanWorkByHealth() || r->CanWorkByNegativeStates())) return true;
    }
    return false;
}

bool GlobalMethod::IsCanAddExploreWorker() { return IsCanAddExploreWorker(GameDataMgr::Ins()->GetExploreRoomBase()); }

bool GlobalMethod::IsCanAddExploreWorker(IHubRoom* exploreRoom) {
    // Crews of 0 to 2 pass and a crew of 3 is refused, before the map is asked for an idle
    // survivor.
    if (!exploreRoom || exploreRoom->CurCarWorkNum() > kMaxExploreCrewBeforeFull) return false;
    IStateRoomMapHooks* map = StateHooks::Get().roomMap;
    return map && map->HasIdleEmployee(*exploreRoom);
}

void GlobalMethod::ShowAddWorkerFailTip(AddWorkerFailReason reason) {
    IStateHubScreenHooks* screens = StateHooks::Get().hubScreens;
    auto tip = [screens](NormalTipType t) {
        if (screens) screens->ShowNormalTip(t);
    };
    using R = AddWorkerFailReason;
    switch (reason) {
        // A full room is only logged; the player sees no tip.
        case R::RoomFull: engine::Log::Error("工位已满"); break;
        case R::NoCandidate:
            engine::Log::Error("没有可派遣的员工");
            tip(NormalTipType::NoPeopleWithoutSick);
            break;
        case R::NegativeStatus:
            engine::Log::Error("员工处于负面状态，无法派遣");
            tip(NormalTipType::NoPeopleWithSick);
            break;
        // Reasons and tips do not pair by name: DawnSleep shows the NightRest tip, while the
        // NightRest reason shares the MealTime tip with LunchBreak.
        case R::DawnSleep: tip(NormalTipType::NightRest); break;
        case R::LunchBreak:
        case R::NightRest:
            engine::Log::Error("休息时间，已派遣");
            tip(NormalTipType::MealTime);
            break;
        case R::InCombat:
            engine::Log::Error("战斗中无法派遣");
            tip(NormalTipType::BattleTime);
            break;
        case R::None: break;
    }
}

void GlobalMethod::OnAddWorker(IHubRoom& room) {
    IStateRoomMapHooks* map = StateHooks::Get().roomMap;
    // Without a room map the hire counts as having found no candidate, so the player still gets a
    // tip.
    const AddWorkerFailReason reason = map ? map->AddEmployee(room) : AddWorkerFailReason::NoCandidate;
    // The expedition room stays silent about a night-rest refusal; its other refusals are shown as
    // usual.
    const bool garageAtNight = room.Kind() == RoomType::explore && reason == AddWorkerFailReason::NightRest;
    if (reason != AddWorkerFailReason::None && !garageAtNight) ShowAddWorkerFailTip(reason);
    // The dish-switch guide is asked whatever the hire gave.
    if (room.Kind() == RoomType::livestock)
        if (auto* guide = StateHooks::Get().guide.get()) guide->TryCheckTriggerSwitchDish();
}

void GlobalMethod::OnReduceWorker(IHubRoom& room) {
    if (IStateRoomMapHooks* map = StateHooks::Get().roomMap) map->DismissEmployee(room);
}

void GlobalMethod::OnDispatchEmployeesToAllRooms() {
    if (IStateRoomMapHooks* map = StateHooks::Get().roomMap) map->DispatchEmployeesToAllRooms();
}

void GlobalMethod::OnAddWorkerToTower() {
    GlobalMethod& hub = *Ins();
    IStateTowerHooks* towers = StateHooks::Get().towers;
    // Without a picked tower that has a slot, the button does nothing, not even show the combat
    // tip.
    if (!Picked(hub.clickTower) || !towers || !towers->HasTowerSlot(hub.clickTower)) return;
    // Must come before AddEmployee, so that no crew is added during a fight. A missing combat hook
    // counts as no combat.
    if (auto* combat = ClockHooks::Get().combat.get(); combat && combat->IsInCombat()) {
        hub.ShowAddWorkerFailTip(AddWorkerFailReason::InCombat);
        return;
    }
    towers->AddEmployee(hub.clickTower);
}

void GlobalMethod::OnReduceWorkerToTower() {
    IStateRoomMapHooks* map = StateHooks::Get().roomMap;
    // Dismissal goes through the room map, not the tower hook, and is not blocked by combat here.
    if (Picked(clickTower) && map) map->DismissTowerEmployee(clickTower);
}

}  // namespace game
