// A tower registry on four plots over the authored tables and a new game, with small templates
// for the tower, its site, the wait marker, the kind models and the skill button.
#pragma once

#include "../base/rooms_test_support.h"
#include "engine/physics/collider.h"
#include "game/defence/tower.h"
#include "game/defence/tower_combat.h"
#include "game/defence/tower_item.h"
#include "game/defence/tower_mgr.h"
#include "game/defence/tower_wait_unlock.h"
#include "game/state/global_method.h"
#include "game/state/tower_save.h"

namespace tower_test {

// SetUp builds the registry but leaves towers->OnInit() to the test, which can first fire the
// guide or plant saves for OnInit to read.
class Towers : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        game::GameDataMgr::Ins()->SetGuideStep(game::GuideStep::guideOver);
        engine::Physics::RegisterComponents();
        game::TowerMgr::RegisterComponents();
        // Each name is built once and kept in templates_, so later requests get the same object.
        // An unknown name yields a bare object rather than null.
        slots.Set(game::PoolMgr::templateLoader(), [this](const std::string& name) -> engine::GameObject* {
            auto it = templates_.find(name);
            if (it != templates_.end()) return it->second;
            return templates_[name] = Template(name);
        });
        MakeRegistry();
    }
    static engine::GameObject* Template(const std::string& name) {
        using engine::GameObject;
        GameObject* go = GameObject::Create(name);
        if (name == "TowerBase") {
            go->AddComponent<game::Tower>();
            go->AddComponent<engine::BoxCollider>();
            GameObject::Create("Pad", go->transform());
            GameObject::Create("Range", go->transform())->AddComponent<game::CheckAttackRange_Tower>();
            GameObject* sit = GameObject::Create("Sit", go->transform());
            GameObject::Create("SitPos", sit->transform());
            GameObject::Create("hitPos", go->transform());
        } else if (name == "TowerUnderConst") {
            go->AddComponent<game::RoomUnderConst>();
        } else if (name == "WaitUnlock_Tower") {
            go->AddComponent<game::TowerWaitUnlock>();
        } else if (name.rfind("TowerModel", 0) == 0) {
            // rfind from position 0 can match at the start alone, so this is a prefix test: every
            // kind's model name gets a combat component.
            go->AddComponent<game::TowerCombat>();
        } else if (name == "TowerSkillButton") {
            go->AddComponent<game::TowerSkillTrigger>();
        }
        return go;
    }
    void MakeRegistry() {
        // Destroyed at once, so the old registry is gone before its successor exists. The saves
        // live in GameDataMgr and survive this.
        if (registry_) engine::Object::DestroyImmediate(registry_);
        registry_ = engine::GameObject::Create("TowerMgr");
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* plot = engine::GameObject::Create("TowerPlot", registry_->transform());
            engine::GameObject::Create("RoleInitPos", plot->transform());
        }
        // Added last, when the four plots and their RoleInitPos children already hang under the
        // registry.
        towers = registry_->AddComponent<game::TowerMgr>();
    }
    // Leaves and comes back: a new registry over the same save.
    void Reload() {
        MakeRegistry();
        towers->OnInit();
    }
    // No range check: i must be 0 to 3. After Reload, fetch the plot again, since earlier pointers
    // belong to the destroyed registry.
    game::TowerItem* Plot(int i) { return towers->towerItems[static_cast<std::size_t>(i)]; }
    void OpenGuide() { game::GameDataMgr::Ins()->SetGuideStep_trigger(game::GuideStep::TriggerTower); }
    // Builds kind 1101 on a plot and lets its construction run out.
    game::Tower* BuildAndFinish(int i) {
        towers->TowerUnlock(Plot(i), 1101);
        // Far longer than the 30 s that kind 1101 takes, so one tick completes it.
        Plot(i)->underConst->Tick(1000.f);
        return Plot(i)->tower.get();
    }
    // The whole stock, including bullets already loaded into magazines; firing lowers it, loading
    // does not.
    int Bullets() { return game::GameDataMgr::Ins()->GetResNum(game::ResType::Bullet); }

    engine::GameObject* registry_ = nullptr;
    game::TowerMgr* towers = nullptr;
};

}  // namespace tower_test
