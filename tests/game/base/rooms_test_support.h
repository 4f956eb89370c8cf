// Shared set-up of the base's tests: an engine, the authored tables, a new game, and a template
// loader of the small stand-in objects of support/room_doubles.h.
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
#include "support/room_doubles.h"
#include "support/state_test_support.h"

namespace rooms_test {

// Gives each test an engine, the tables, a new game and a BuildingMgr, and tears them down
// afterwards. SetUp installs the table reader before the game starts and the template loader
// before a room can ask for an object, but leaves OnInit to the derived fixtures so that they can
// add templates first. A test then fills a slot's save through BuildRoom, sets balances and moves
// time with Frames. The object pointers held here do not own anything; they are valid only until
// TearDown resets the engine.
class RoomsTest : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The authored tables (the rooms' rows), the state fixture's for the rest.
        game::StateTables::ReadSheetsFrom([](std::string_view sheet) {
            // The authored table wins, and the fixture's is read only if that gives no text.
            auto text = state_test::ReadText(std::filesystem::path(SHELTER_SOURCE_DIR) / "content" / "tables" /
                                             (std::string(sheet) + ".json"));
            return text ? text : state_test::ReadText(state_test::FixtureDir() / "tables" / (std::string(sheet) + ".json"));
        });
        engine_ = std::make_unique<engine::Engine>();
        game::RegisterBasePickComponents();
        // The loader captures this fixture, so TearDown has to clear it before the fixture is
        // gone. A fallback object is stored under its name, so asking again returns the same one.
        game::PoolMgr::templateLoader() = [this](const std::string& name) -> engine::GameObject* {
            auto it = templates_.find(name);
            if (it != templates_.end()) return it->second;
            return templates_[name] = MakeTemplate(name);
        };
        NewGame();
        game::BuildBaseTrim::TrimUnlockArrays();  // as every chapter start does
        mgrObject_ = engine::GameObject::Create("BuildingMgr");
        mgr = mgrObject_->AddComponent<game::BuildingMgr>();
    }
    void TearDown() override {
        game::RoomBase::ClearWaitMaterialRegistry();
        game::PoolMgr::templateLoader() = nullptr;
        templates_.clear();
        engine_.reset();
        StateTest::TearDown();
    }
    game::SceneData& Scene() { return *game::GameDataMgr::Ins()->GetCurSceneData(); }
    // Dereferences the result, so the key must belong to a slot that has a save.
    game::BuildingSave& Save(int key) { return *game::GameDataMgr::Ins()->GetRoomTabSave(static_cast<game::RoomLayout>(key)); }
    game::BuildingItem* Slot(int key) { return mgr->GetItem(static_cast<game::RoomLayout>(key)); }
    // Lands count from 1: land 1 is entry 0, and 0 is not a valid argument.
    void UnlockLand(int land) { (*game::GameDataMgr::Ins()->GetBuildLayoutState())[land - 1] = game::RoomTabState::RS_unlock; }
    // A built room of a kind on a slot, shown through the slot's state switch.
    game::RoomBase* BuildRoom(int key, int kind, int levelBig = 0) {
        // The save is filled before the state switch, because the switch makes the room from it.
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
    float Res(game::ResType id) { return game::GameDataMgr::Ins()->GetResNumF(id); }
    void Frames(float seconds) {
        // Rounds to the nearest whole step of 1/60 s: 0.1 s gives 6 steps and 12.1 s gives 726.
        // Less than half a step runs nothing.
        for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i) engine_->Step(1.f / 60.f);
    }

    std::unique_ptr<engine::Engine> engine_;
    std::map<std::string, engine::GameObject*> templates_;
    engine::GameObject* mgrObject_ = nullptr;
    game::BuildingMgr* mgr = nullptr;
};

}  // namespace rooms_test
