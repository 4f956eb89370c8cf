// Doubles of the base's tests and benchmarks: a worker as a room sees it (every call recorded in
// its fields) and small stand-in templates by name, so neither depends on the art.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/base/room_state_assart.h"
#include "game/state/queue_diner.h"
#include "game/state/role_save.h"
#include "game/state/room_worker.h"
#include "game/state/service_guest.h"
#include "game/state/staff_role.h"

namespace rooms_test {

// A room that answers with its kind and place and does nothing when told: tests derive from it
// and override only what they watch.
class QuietWorkRoom : public game::IWorkRoom {
public:
    // The three values are fixed for the room's lifetime; there is no setter, and none of the
    // calls below changes them.
    QuietWorkRoom(game::RoomType type, game::RoomLayout layout, int maxWorker = 1)
        : type_(type), layout_(layout), maxWorker_(maxWorker) {}
    game::RoomType GetRoomType() const override { return type_; }
    game::RoomLayout GetRoomLayout() const override { return layout_; }
    // Stays 0 even after AddRole has returned true, because AddRole stores nothing. Together with
    // GetVacancyCount this makes a room that never fills up, whatever maxWorker says; a test about
    // capacity has to override all three.
    int GetCurWorker() const override { return 0; }
    int GetMaxWorker() const override { return maxWorker_; }
    bool GetVacancyCount() const override { return true; }
    bool AddRole(game::IRoomWorker*) override { return true; }
    void DismissEmployee(game::IRoomWorker*) override {}
    void BeginWork(game::IRoomWorker*) override {}
    void PauseWork(game::IRoomWorker*) override {}
    void ClearWaitMaterialRole(game::IRoomWorker*) override {}
    void ArriveAtDrinkWaterPos(game::IRoomWorker*) override {}
    // Door 1 at the world origin, whichever worker asks. A test that checks which door is chosen,
    // or where a worker walks, needs its own answers here and in GetMinStorDoor_Pos.
    int GetMinStorDoor(game::IRoomWorker*) const override { return 1; }
    glm::vec3 GetMinStorDoor_Pos(game::IRoomWorker*) const override { return {}; }
    // There is no scene object behind this room, so a test of code that needs the room's behaviour
    // has to override this.
    engine::Behaviour* RoomBehaviour() override { return nullptr; }

private:
    game::RoomType type_;
    game::RoomLayout layout_;
    int maxWorker_;
};

// A survivor as the room sees it: every call recorded in its fields.
class FakeWorker : public engine::Behaviour, public game::IRoomWorker {
public:
    // The double is itself a component, so it must be added to a GameObject before use:
    // WorldPosition reads that object's transform.
    engine::Behaviour* WorkerBehaviour() override { return this; }
    std::string WorkerName() const override { return "fake"; }
    bool IsDead() const override { return dead; }
    bool IsHero() const override { return hero; }
    game::WorkState GetWorkState() const override { return state; }
    void SetWorkState(game::WorkState s) override { state = s; }
    game::WorkState GetCompTreatment() const override { return comp; }
    int GetWorkIndex() const override { return workIndex; }
    void SetWorkIndex(int i) override { workIndex = i; }
    game::IWorkRoom* GetWorkRoom() const override { return room; }
    void SetWorkRoom(game::IWorkRoom* r) override { room = r; }
    game::RoomLayout GetCurInRoom() const override { return inRoom; }
    void SetCurInRoom(game::RoomLayout l) override { inRoom = l; }
    bool GetWaitLackMaterial() const override { return waiting; }
    void SetWaitLackMaterial(bool w) override { waiting = w; }
    // This and SetWaitMaxCount switch one flag, kept apart from `waiting`, so a test can tell lack
    // of material from the maximum wait being reached.
    void ClearWaitMaxCount() override { waitMax = false; }
    bool GetWaitMaxCount() const override { return waitMax; }
    void SetWaitMaxCount() override { waitMax = true; }
    void SetHarvest(bool h) override { harvesting = h; }
    void SetWateringEffect(bool on) override { watering = on; }
    // The worker does not move and onArrive is not run here; the test calls `arrive` when it wants
    // the walk to end. A second walk started before that replaces the first one's target and
    // arrival, while `walks` counts both.
    void WalkInRoomTo(glm::vec3 p, game::InRoomAction onArrive) override {
        walkTarget = p;
        ++walks;
        arrive = std::move(onArrive);
    }
    // A hero works at 1 whatever `rate` holds: with rate 0.5 an ordinary worker answers 0.5 and a
    // hero 1.
    float WorkEfficiencyRate() const override { return hero ? 1.f : rate; }
    glm::vec3 WorldPosition() const override { return transform()->position(); }
    void SetSaveWorkLayout(game::RoomLayout l) override { saveLayout = l; }
    // Keeps the yaw and drops the flag, so `facing` changes whether the flag is true or false.
    void SetWorkFacing(bool, float yaw) override { facing = yaw; }
    void PlayWorkAnimation(std::string_view a, std::string_view, bool) override { anim = a; }
    void SetMoverIdle() override {}
    void SetMoverSitting() override {}
    void ShowWorkProp(int p, int) override { prop = p; }
    // Back to the starting value of `prop`, so -1 reads as no prop shown, both before the first
    // ShowWorkProp and after hiding.
    void HideWorkProp() override { prop = -1; }
    void OnJobChanged(bool has) override { hasJob = has; }
    void StopForDismissal(game::IWorkRoom*) override {}
    bool DressWorkClothes(int) override { return false; }
    void DressOwnClothes() override {}
    // Counts the request without starting a timer; the test has to begin the work again itself.
    void RetryBeginWorkLater(float) override { ++retries; }

    bool dead = false, hero = false, waiting = false, hasJob = false, waitMax = false, harvesting = false,
         watering = false;
    glm::vec3 walkTarget{0.f};
    int walks = 0;
    game::InRoomAction arrive;  // the pending walk's arrival (the test decides when)
    game::WorkState state = game::WorkState::NONE, comp = game::WorkState::NONE;
    int workIndex = -1, prop = -1, retries = 0;
    float rate = 1.f, facing = 0;
    game::IWorkRoom* room = nullptr;
    game::RoomLayout inRoom = game::RoomLayout::RL_Path, saveLayout = game::RoomLayout::RL_None;
    // A view and not a copy: the characters belong to whoever passed the name to PlayWorkAnimation
    // and must still exist when the test reads it, as string literals do.
    std::string_view anim;
};

// A survivor as the service rooms see it: what they tell it is recorded. In a canteen's line it
// steps onto each point at once.
class FakeGuest : public FakeWorker, public game::IServiceGuest, public game::IQueueDiner {
public:
    game::IRoomWorker* AsWorker() override { return this; }
    bool GetIsArrivedCheckPos() const override { return inLine; }
    void SetIsArrivedCheckPos(bool a) override { inLine = a; }
    int GetQueueIndex() const override { return queueIndex; }
    void SetQueueIndex(int i) override { queueIndex = i; }
    glm::vec3 QueueWorldPosition() const override { return transform()->position(); }
    // Jumps to the last target, skipping the points between, and calls `arrived` before returning,
    // so the caller's callback runs inside its own call. An empty list leaves the guest where it
    // is but still counts as arrived. WalkInRoomTo, inherited from FakeWorker, holds its arrival
    // back instead.
    void MoveInRoom(const std::vector<glm::vec3>& targets, std::function<void()> arrived) override {
        if (!targets.empty()) transform()->SetPosition(targets.back());
        if (arrived) arrived();
    }
    void SetMoverIdle() override {}
    void SetWorldYaw(float yaw) override { facing = yaw; }
    bool inLine = false;
    int queueIndex = -1;

    game::RoleSave save;
    // Mostly counters, raised by one per matching call below. In bed and lastFood, -1 means
    // nothing has been set yet.
    int bed = -1, meals = 0, lastFood = -1, refusals = 0, sleeps = 0, visits = 0, sung = 0, waters = 0, dry = 0,
        home = 0, therapyRefused = 0, calledToEat = 0, calledToTherapy = 0;
    // heal starts at -1 so that a therapy begun with a rate of 0 can be told from one that never
    // began. retryAfter holds the delay of the latest refused meal.
    float hunger = 50, heal = -1, retryAfter = 0;
    bool wantsMeal = false, wantsTherapy = false;
    game::RoomLayout heading = game::RoomLayout::RL_DOOR;

    // With `record` set, a room works on that save in the roster; otherwise it gets the guest's
    // own `save`. Check the one that was in use.
    game::RoleSave* GuestSave() override { return record ? record : &save; }
    void SetCompTreatment(game::WorkState p) override { comp = p; }
    float GuestHunger() const override { return hunger; }
    bool GuestHungerForces() const override { return false; }
    bool GuestInjured() const override { return false; }
    bool GuestWantsMeal() const override { return wantsMeal; }
    bool GuestWantsTherapy() const override { return wantsTherapy; }
    bool GuestResumingInjuredRest() const override { return false; }
    game::RoomLayout GuestHeadingTo() const override { return heading; }
    int GetBedIndex() const override { return bed; }
    void SetBedIndex(int b) override { bed = b; }
    void PlaceAt(glm::vec3 p, float) override { transform()->SetPosition(p); }
    void MealBegins() override {}
    // Returning the state to NONE frees the guest for its next activity, as the refused meal, the
    // bar visit, the missing water and the way home do too. MealEnds(2) on a new guest leaves
    // meals 1 and lastFood 2.
    void MealEnds(int type) override {
        ++meals;
        lastFood = type;
        state = game::WorkState::NONE;
    }
    // The delay is only stored; no timer runs, so the guest does not come back to eat by itself.
    void MealRefused(float after) override {
        ++refusals;
        retryAfter = after;
        state = game::WorkState::NONE;
    }
    // Counted only: the state and the position stay as they were, so a called guest does not set
    // off until the test moves it.
    void CallToCanteen(game::RoomLayout) override { ++calledToEat; }
    void SleepBegins(float) override { ++sleeps; }
    // Each visit counts, but `sung` grows only when the flag is true: a visit with true and then
    // one with false give visits 2 and sung 1.
    void BarVisitEnds(bool s) override {
        ++visits;
        sung += s ? 1 : 0;
        state = game::WorkState::NONE;
    }
    void TherapyBegins(float perSecond) override { heal = perSecond; }
    void TherapyRefused() override { ++therapyRefused; }
    void CallToTherapy() override { ++calledToTherapy; }
    void WaterDrunk() override { ++waters; }
    void NoWater() override {
        ++dry;
        state = game::WorkState::NONE;
    }
    void SentHome() override {
        ++home;
        state = game::WorkState::NONE;
    }
    // Demolition: the death the roster would run (the record leaves `roster`, when given).
    bool DeathHeldUntilFightEnds() const override { return deathHeld; }
    bool GuestThirstForces() const override { return thirsty; }
    // A refusal leaves the counter and the state untouched, so the caller can go on as if it had
    // not asked. On acceptance the state is already drinkWater_OnPath when the caller gets its
    // answer.
    bool GoDrinkFromWork() override {
        if (!acceptsDrink) return false;
        ++drinkFromWork;
        state = game::WorkState::drinkWater_OnPath;
        return true;
    }
    bool thirsty = false, acceptsDrink = true;
    int drinkFromWork = 0;
    // The save to remove is found by address, not by content. The roster owns its entries, so
    // erasing one also destroys that RoleSave. Without a roster only the guest's own fields
    // change.
    void DieHomeless() override {
        ++homelessDeaths;
        dead = true;
        state = game::WorkState::death;
        if (roster)
            std::erase_if(*roster, [this](const std::unique_ptr<game::RoleSave>& r) { return r.get() == record; });
    }
    // Puts the guest at the door and on the path at once. The inherited `room` is not cleared
    // here, so a test that expects the job to be gone must look for SetWorkRoom(nullptr) from the
    // code under test.
    void LeaveDemolishedRoom(game::IWorkRoom* r, glm::vec3 door) override {
        ++leftDemolished;
        leftFrom = r;
        transform()->SetPosition(door);
        inRoom = game::RoomLayout::RL_Path;
        state = game::WorkState::NONE;
    }
    // Borrowed pointer: the RoleSave belongs to the roster's unique_ptr. Set it together with
    // `roster` when DieHomeless should remove the entry.
    game::RoleSave* record = nullptr;  // a record of the chapter's saved roster, when set
    std::vector<std::unique_ptr<game::RoleSave>>* roster = nullptr;
    bool deathHeld = false;
    int homelessDeaths = 0, leftDemolished = 0;
    game::IWorkRoom* leftFrom = nullptr;
};

// A survivor as staffing sees it; what staffing tells it is counted.
class FakeStaff : public FakeWorker, public game::IStaffRole {
public:
    std::string name = "staff";
    // fit and mild together give three health cases. With fit true both work checks pass; with fit
    // false and mild true only StaffCanWorkNoHealth passes; with both false StaffUnableWork is
    // true. heroRole is separate from the inherited `hero`, which IsHero still reads, so a hero in
    // both views needs both set.
    bool heroRole = false, onPost = false, fit = true, mild = true, accepts = true, selfRescue = false;
    game::IWorkRoom* dismissedFrom = nullptr;
    game::IWorkRoom* dorm = nullptr;
    game::RoomLayout last = game::RoomLayout::RL_DOOR;
    std::string curPos, targetPos;
    int door = -1, toWork = 0, toCombat = 0, toDorm = 0, resumed = 0, cleared = 0, joined = 0, turnedAway = 0;

    std::string WorkerName() const override { return name; }
    game::IRoomWorker* StaffWorker() override { return this; }
    bool StaffIsHero() const override { return heroRole; }
    // Derived from the inherited `room`, so SetWorkRoom changes the answer at once. The `hasJob`
    // flag that OnJobChanged writes plays no part in it.
    bool StaffHasJob() const override { return room != nullptr; }
    bool StaffOnPost() const override { return onPost; }
    bool StaffCanWorkHealth() const override { return fit; }
    bool StaffCanWorkNoHealth() const override { return fit || mild; }
    bool StaffUnableWork() const override { return !fit && !mild; }
    bool StaffCanAcceptJob() const override { return accepts; }
    bool StaffInTreatmentSelfRescue() const override { return selfRescue; }
    game::IWorkRoom* StaffDismissRoom() const override { return dismissedFrom; }
    void SetStaffDismissRoom(game::IWorkRoom* r) override { dismissedFrom = r; }
    game::IWorkRoom* StaffDorm() const override { return dorm; }
    game::RoomLayout StaffLastInRoom() const override { return last; }
    // The current place goes into the inherited inRoom, so GetCurInRoom and StaffLastInRoom both
    // reflect this one call.
    void SetStaffPlace(game::RoomLayout cur, game::RoomLayout l) override {
        inRoom = cur;
        last = l;
    }
    void SetStaffPosNames(const std::string& c, const std::string& t) override {
        curPos = c;
        targetPos = t;
    }
    void SetStaffChosenDoor(int d) override { door = d; }
    // This and the other go-to calls are tallies: neither the position nor the work state changes,
    // so a test checks which order was given, not its result.
    void StaffGotoWork() override { ++toWork; }
    void StaffGotoCombat() override { ++toCombat; }
    void StaffGotoDorm() override { ++toDorm; }
    void StaffResumeTreatment() override { ++resumed; }
    // Leaves `room` as it is, so StaffHasJob keeps answering true until SetWorkRoom(nullptr) is
    // called.
    void StaffClearJob() override { ++cleared; }
    void StaffPlaceAt(glm::vec3 p) override { transform()->SetPosition(p); }
    // Keeps the dorm it is given, null included, so a test can check both that the newcomer joined
    // and where it was housed.
    void StaffJoinShelter(game::IWorkRoom* d) override {
        dorm = d;
        ++joined;
    }
    void StaffTurnAway() override { ++turnedAway; }
    // A room's dismissal (RoomBase::DismissEmployee) stops a worker the way Role_Base does.
    void StopForDismissal(game::IWorkRoom* from) override { dismissedFrom = from; }
};

// Small stand-in templates by name: room objects with a level-0 workstation template and two
// level models, sites, plots, locks and paths with three workstation points.
inline engine::GameObject* MakeTemplate(const std::string& name) {
    using engine::GameObject;
    GameObject* go = GameObject::Create(name);
    // The rfind test means "starts with Room_". Room_Dorm is built as a room, while Room_Dorm_Path
    // falls through to the path branch. RoomState_Assart has no underscore straight after Room, so
    // it reaches the last branch. A name that fits none of them gives a bare object.
    if (name.rfind("Room_", 0) == 0 && name.find("_Path") == std::string::npos) {
        // Children are created in a fixed order, so under lv_0 "group" is child 0, "a" child 1 and
        // "station" child 2. Keep that order if anything looks children up by index.
        GameObject* lv0 = GameObject::Create("lv_0", go->transform());
        GameObject::Create("group", lv0->transform());
        GameObject::Create("a", lv0->transform());
        GameObject* station = GameObject::Create("station", lv0->transform());
        GameObject* eff = GameObject::Create("_WorkstationEffect", station->transform());
        eff->SetActive(true);
        GameObject::Create("lv_1", go->transform());
        GameObject::Create("lv_2", go->transform());
    } else if (name.find("_Path") != std::string::npos) {
        // The points are spread along local x at 0, 1, 2 and 3, so a test can tell from a position
        // which point was picked.
        GameObject* ws = GameObject::Create("workstationPosArr", go->transform());
        for (int i = 0; i < 4; ++i)
            GameObject::Create("p", ws->transform())->transform()->SetLocalPosition({float(i), 0.f, 0.f});
        // These points get no position of their own, so they all sit at the same place and cannot
        // be told apart by position.
        GameObject* idle = GameObject::Create("idlePos", go->transform());
        for (int i = 0; i < 4; ++i) GameObject::Create("p", idle->transform());
    } else if (name == "RoomState_Assart") {
        go->AddComponent<game::RoomState_Assart>();
    }
    // Switched off last, once the children and components are in place. The caller receives an
    // inactive object and must activate it, or its copy, before expecting it to run.
    go->SetActive(false);
    return go;
}

}  // namespace rooms_test
