// Shared set-up of the base's tests: an engine, the authored tables, a new game, a template
// loader of small stand-in objects (so the tests do not depend on the art), and a worker double.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/base/base_components.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/base/room_state_assart.h"
#include "game/base/room_state_build.h"
#include "game/base/wait_unlock.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/day_time_mgr.h"
#include "game/state/game_data.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/room_worker.h"
#include "support/state_test_support.h"

namespace rooms_test {

// A survivor as the room sees it: every call recorded in its fields.
class FakeWorker : public engine::Behaviour, public game::IRoomWorker {
public:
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
    void ClearWaitMaxCount() override {}
    float WorkEfficiencyRate() const override { return hero ? 1.f : rate; }
    glm::vec3 WorldPosition() const override { return transform()->position(); }
    void SetSaveWorkLayout(game::RoomLayout l) override { saveLayout = l; }
    void SetWorkFacing(bool, float yaw) override { facing = yaw; }
    void PlayWorkAnimation(const std::string& a, const std::string&, bool) override { anim = a; }
    void SetMoverIdle() override {}
    void SetMoverSitting() override {}
    void ShowWorkProp(int p, int) override { prop = p; }
    void HideWorkProp() override { prop = -1; }
    void OnJobChanged(bool has) override { hasJob = has; }
    void StopForDismissal(game::IWorkRoom*) override {}
    bool DressWorkClothes(int) override { return false; }
    void DressOwnClothes() override {}
    void RetryBeginWorkLater(float) override { ++retries; }

    bool dead = false, hero = false, waiting = false, hasJob = false;
    game::WorkState state = game::WorkState::NONE, comp = game::WorkState::NONE;
    int workIndex = -1, prop = -1, retries = 0;
    float rate = 1.f, facing = 0;
    game::IWorkRoom* room = nullptr;
    game::RoomLayout inRoom = game::RoomLayout::RL_Path, saveLayout = game::RoomLayout::RL_None;
    std::string anim;
};

// Small stand-in templates by name: room objects with a level-0 workstation template and two
// level models, sites, plots, locks and paths with three workstation points.
inline engine::GameObject* MakeTemplate(const std::string& name) {
    using engine::GameObject;
    GameObject* go = GameObject::Create(name);
    if (name.rfind("Room_", 0) == 0 && name.find("_Path") == std::string::npos) {
        GameObject* lv0 = GameObject::Create("lv_0", go->transform());
        GameObject::Create("group", lv0->transform());
        GameObject::Create("a", lv0->transform());
        GameObject* station = GameObject::Create("station", lv0->transform());
        GameObject* eff = GameObject::Create("_WorkstationEffect", station->transform());
        eff->SetActive(true);
        GameObject::Create("lv_1", go->transform());
        GameObject::Create("lv_2", go->transform());
    } else if (name.find("_Path") != std::string::npos) {
        GameObject* ws = GameObject::Create("workstationPos", go->transform());
        for (int i = 0; i < 4; ++i)
            GameObject::Create("p", ws->transform())->transform()->SetLocalPosition({float(i), 0.f, 0.f});
        GameObject* idle = GameObject::Create("idlePos", go->transform());
        for (int i = 0; i < 4; ++i) GameObject::Create("p", idle->transform());
    } else if (name == "RoomState_Assart") {
        go->AddComponent<game::RoomState_Assart>();
    }
    go->SetActive(false);
    return go;
}

class RoomsTest : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The authored tables (the rooms' rows), the state fixture's for the rest.
        game::StateTables::SetSheetSource([](std::string_view sheet) {
            auto text = state_test::ReadText(std::filesystem::path(SHELTER_SOURCE_DIR) / "content" / "tables" /
                                             (std::string(sheet) + ".json"));
            return text ? text : state_test::ReadText(state_test::FixtureDir() / "tables" / (std::string(sheet) + ".json"));
        });
        engine_ = std::make_unique<engine::Engine>();
        game::RegisterBasePickComponents();
        game::PoolMgr::SetTemplateLoader([this](const std::string& name) -> engine::GameObject* {
            auto it = templates_.find(name);
            if (it != templates_.end()) return it->second;
            return templates_[name] = MakeTemplate(name);
        });
        NewGame();
        game::BuildBaseTrim::TrimUnlockArrays();  // as every chapter start does
        mgrObject_ = engine::GameObject::Create("BuildingMgr");
        mgr = mgrObject_->AddComponent<game::BuildingMgr>();
    }
    void TearDown() override {
        game::RoomBase::ClearWaitMaterialRegistry();
        game::PoolMgr::SetTemplateLoader({});
        templates_.clear();
        engine_.reset();
        StateTest::TearDown();
    }
    game::SceneData& Scene() { return *game::GameDataMgr::Ins().GetCurSceneData(); }
    game::BuildingSave& Save(int key) { return *game::GameDataMgr::Ins().GetRoomTabSave(static_cast<game::RoomLayout>(key)); }
    game::BuildingItem* Slot(int key) { return mgr->GetItem(static_cast<game::RoomLayout>(key)); }
    void UnlockLand(int land) { (*game::GameDataMgr::Ins().GetBuildLayoutState())[land - 1] = game::RoomTabState::RS_unlock; }
    // A built room of a kind on a slot, shown through the slot's state switch.
    game::RoomBase* BuildRoom(int key, int kind, int levelBig = 0) {
        auto& s = Save(key);
        s.ConstRoomId = kind;
        s.curRoom = std::make_unique<game::RoomSave>(kind);
        s.curRoom->level_big = levelBig;
        s.curRoom->curWorkstation = 2;
        Slot(key)->SetBuildingState(game::RoomTabState::RS_unlock);
        return Slot(key)->room.get();
    }
    FakeWorker* Worker() { return engine::GameObject::Create("worker")->AddComponent<FakeWorker>(); }
    void SetRes(game::ResType id, float v) { Scene().resType[id] = v; }
    float Res(game::ResType id) { return game::GameDataMgr::Ins().GetResNumF(id); }
    void Frames(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i) engine_->Step(1.f / 60.f);
    }

    std::unique_ptr<engine::Engine> engine_;
    std::map<std::string, engine::GameObject*> templates_;
    engine::GameObject* mgrObject_ = nullptr;
    game::BuildingMgr* mgr = nullptr;
};

}  // namespace rooms_test
