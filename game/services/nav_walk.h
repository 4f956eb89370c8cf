// The nav walk (`shelter --headless --nav-walk N`): a developer run that proves the paths on the
// real chapter. Marker walkers go on N random door-to-door legs between the chapter's rooms
// through the router (out of a room, outdoors, into another room and to a workstation); every
// leg and the total are logged, ending "nav-walk: N legs, F failures"; the navigation overlay
// shows the graph and the paths. A leg ends when its walker stands on its workstation point; the
// room is never asked to start work for a marker.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/base/room_base.h"
#include "game/state/path_role.h"

namespace game {

class Role_Move;
class NavWalk;

// A marker that walks (the path role of the nav walk).
class NavWalker : public engine::Behaviour, public IPathRole {
public:
    int index = 0;
    RoleRoute routeState;
    engine::Ref<Role_Move> move;
    IWorkRoom* target = nullptr;
    int workIndex = 0;
    RoomLayout curInRoom = RoomLayout::RL_Path;
    engine::Ref<NavWalk> walk;

    RoleRoute& route() override { return routeState; }
    Ai_Move* mover() override;
    engine::Behaviour* WorkerBehaviour() override { return this; }
    std::string WorkerName() const override { return "NavWalker_" + std::to_string(index); }
    bool IsDead() const override { return false; }
    bool IsHero() const override { return false; }
    WorkState GetWorkState() const override { return WorkState::NONE; }
    void SetWorkState(WorkState) override {}
    WorkState GetCompTreatment() const override { return WorkState::NONE; }
    int GetWorkIndex() const override { return workIndex; }
    void SetWorkIndex(int i) override { workIndex = i; }
    IWorkRoom* GetWorkRoom() const override { return target; }
    void SetWorkRoom(IWorkRoom* r) override { target = r; }
    RoomLayout GetCurInRoom() const override { return curInRoom; }
    void SetCurInRoom(RoomLayout l) override { curInRoom = l; }
    bool GetWaitLackMaterial() const override { return false; }
    void SetWaitLackMaterial(bool) override {}
    void ClearWaitMaxCount() override {}
    float WorkEfficiencyRate() const override { return 1.f; }
    glm::vec3 WorldPosition() const override;
    void SetSaveWorkLayout(RoomLayout) override {}
    void SetWorkFacing(bool, float) override {}
    void PlayWorkAnimation(std::string_view, std::string_view, bool) override {}
    void SetMoverIdle() override {}
    void SetMoverSitting() override {}
    void ShowWorkProp(int, int) override {}
    void HideWorkProp() override {}
    void OnJobChanged(bool) override {}
    void StopForDismissal(IWorkRoom*) override {}
    bool DressWorkClothes(int) override { return false; }
    void DressOwnClothes() override {}
    void RetryBeginWorkLater(float) override {}
    // The path queue gave up on this walker.
    bool AbortDrinkWaterPath() override;
    // On its workstation point: the room's work start is held back (markers do no work) and the
    // walk counts the leg done.
    bool IsBlockingWorkstationRecall() const override { return AtStation(); }
    bool AtStation() const;
};

class NavWalk : public engine::Behaviour {
public:
    // Asks for a walk of `legs` legs in the next chapter (0: none).
    static void Request(int legs);
    static int requested();
    // Puts the walk in the chapter (after PathColMgr::OnInit); it sets up on its first frame.
    static void BeginIfRequested();

    int legsWanted = 0, legsStarted = 0, legsDone = 0, failures = 0;
    float legTimeout = 90.f;
    void Update() override;
    void OnLegDone(NavWalker* w);
    void OnLegFailed(NavWalker* w, const std::string& why);
    bool finished() const { return finished_; }

private:
    struct Leg {
        RoomLayout from = RoomLayout::RL_None, to = RoomLayout::RL_None;
        float started = 0.f;
        bool active = false;
    };
    void SetUp();
    void BuildStage();
    void StartLeg(NavWalker* w);
    void Finish();
    std::vector<engine::Ref<NavWalker>> walkers_;
    std::vector<Leg> legs_;
    std::vector<engine::Ref<RoomBase>> rooms_;
    std::vector<float> restUntil_;
    bool finished_ = false;
    bool setUp_ = false;
};

}  // namespace game
