// A walking survivor for the path tests (a Role_Move on its own object), and a small nav fixture:
// the areas and agents of the game and a graph built from points and edges.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_graph.h"
#include "game/state/path_role.h"
#include "game/survivors/path_calc_mgr_vk.h"
#include "game/survivors/role_move.h"

namespace pathtest {

// Area indices and agents as the game's nav settings give them.
inline constexpr int kWalkArea = 0, kInRoomArea = 3;
// Agent numbers are positions in the list UseGameNavSettings passes to SetAgents: "Walkable" is
// entry 0 and "InRoom" is entry 2, so the unused entry between them has to stay.
inline constexpr int kWalkAgent = 0, kInRoomAgent = 2;

// Run this before adding any graph data, because it ends by emptying the shared main graph. The
// order of both lists matters: "inRoom" sits at position 3 of the areas, which is what kInRoomArea
// relies on.
inline void UseGameNavSettings() {
    engine::nav::NavSettings::SetAreas({"Walkable", "Not Walkable", "Jump", "inRoom", "Assart"});
    engine::nav::NavSettings::SetAgents({{0, "Walkable"}, {0, "Unused"}, {0, "InRoom"}});
    engine::nav::NavGraph::Main().Clear();
}

// Counterpart of UseGameNavSettings for the end of a test: the graph and the settings are reached
// through static calls, so what one test leaves in them would be seen by the next.
inline void ResetNav() {
    engine::nav::NavGraph::Main().Clear();
    engine::nav::NavSettings::Reset();
}

// A polyline of nodes joined in order on one area and agent.
inline engine::nav::NavGraphData Line(const std::vector<glm::vec3>& pts, int area = kWalkArea, int agent = kWalkAgent,
                                      const std::string& prefix = "n") {
    engine::nav::NavGraphData d;
    for (std::size_t i = 0; i < pts.size(); ++i) d.nodes.push_back({prefix + std::to_string(i), pts[i], false});
    // Edges name their ends by index into this data's own node list. Three points give 0-1 and
    // 1-2; one point or none gives no edge, since the loop starts at 1.
    for (std::size_t i = 1; i < pts.size(); ++i)
        d.edges.push_back({static_cast<int>(i - 1), static_cast<int>(i), area, agent});
    return d;
}

// Answers come straight from public fields, so a test sets a field to steer the mover and reads it
// back to see what was done. Overrides with empty bodies or constant answers cover what the path
// tests do not vary.
class Walker : public engine::Behaviour, public game::IPathRole {
public:
    game::RoleRoute routeState;
    engine::Ref<game::Role_Move> move;
    game::WorkState workState = game::WorkState::NONE;
    game::IWorkRoom* workRoom = nullptr;
    game::IWorkRoom* dormRoom = nullptr;
    game::RoomLayout curInRoom = game::RoomLayout::RL_Path;
    int workIndex = 0;
    bool hero = false, workTime = true, blockRecall = false;
    int queueIndex = -1;
    int aborts = 0, wanders = 0, clothes = 0;
    // The answer AbortDrinkWaterPath gives. The call is counted in aborts whether it is accepted
    // or refused.
    bool takeAbort = false;

    // The object is positioned before OnInit, so the mover starts from `at` and not from the
    // object's default place. The walker is added before the mover because OnInit takes it as the
    // role.
    static Walker* Make(const std::string& name, glm::vec3 at) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* w = go->AddComponent<Walker>();
        w->move = go->AddComponent<game::Role_Move>();
        w->move->OnInit(w, go);
        return w;
    }
    glm::vec3 pos() const { return transform()->position(); }

    game::RoleRoute& route() override { return routeState; }
    game::Ai_Move* mover() override { return move.get(); }
    engine::Behaviour* WorkerBehaviour() override { return this; }
    std::string WorkerName() const override { return gameObject()->name(); }
    bool IsDead() const override { return false; }
    bool IsHero() const override { return hero; }
    game::WorkState GetWorkState() const override { return workState; }
    void SetWorkState(game::WorkState s) override { workState = s; }
    game::WorkState GetCompTreatment() const override { return game::WorkState::NONE; }
    int GetWorkIndex() const override { return workIndex; }
    void SetWorkIndex(int i) override { workIndex = i; }
    game::IWorkRoom* GetWorkRoom() const override { return workRoom; }
    void SetWorkRoom(game::IWorkRoom* r) override { workRoom = r; }
    game::IWorkRoom* GetDormRoom() const override { return dormRoom; }
    game::RoomLayout GetCurInRoom() const override { return curInRoom; }
    void SetCurInRoom(game::RoomLayout l) override { curInRoom = l; }
    bool GetWaitLackMaterial() const override { return false; }
    void SetWaitLackMaterial(bool) override {}
    void ClearWaitMaxCount() override {}
    float WorkEfficiencyRate() const override { return 1.f; }
    glm::vec3 WorldPosition() const override { return transform()->position(); }
    void SetSaveWorkLayout(game::RoomLayout) override {}
    void SetWorkFacing(bool, float) override {}
    void PlayWorkAnimation(std::string_view, std::string_view, bool) override {}
    void SetMoverIdle() override {}
    void SetMoverSitting() override {}
    void ShowWorkProp(int, int) override {}
    void HideWorkProp() override {}
    void OnJobChanged(bool) override {}
    void StopForDismissal(game::IWorkRoom*) override {}
    bool DressWorkClothes(int) override { return false; }
    void DressOwnClothes() override {}
    void RetryBeginWorkLater(float) override {}
    bool IsBlockingWorkstationRecall() const override { return blockRecall; }
    void SetClothesOnRoomEnter(game::IWorkRoom*) override { ++clothes; }
    void HeroIdleWanderInWorkRoom() override { ++wanders; }
    bool WorkeringTime() const override { return workTime; }
    int QueueIndex() const override { return queueIndex; }
    bool AbortDrinkWaterPath() override {
        ++aborts;
        return takeAbort;
    }
};

// Runs the path queue and every walker's mover for `frames` frames of `dt`.
inline void Run(const std::vector<Walker*>& walkers, int frames, float dt = 1.f / 30.f) {
    for (int f = 0; f < frames; ++f) {
        // The path queue runs once per frame and ahead of the movers, so a path it delivers can be
        // walked within the same frame. With the default dt, 30 frames make one second of walking.
        // Null walkers, and those without a mover, are skipped.
        game::PathCalcMgr_VK::Ins()->ProcessFrame();
        for (Walker* w : walkers)
            if (w && w->move) w->move->Step(dt);
    }
}

}  // namespace pathtest
