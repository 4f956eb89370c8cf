// The tower registry: plots open one after another, building runs a construction that survives a
// reload, upgrades repair, advances swap the kind when their construction ends, demolition
// refunds exactly what was recorded (once), and the magazines are the bullet occupancy.
#include "tower_fixture.h"

#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/collider.h"

namespace {

using namespace game;
using tower_test::Towers;

using DefenceTower = Towers;

TEST_F(DefenceTower, OnlyThePlotAfterTheHighestBuiltOneWaits) {
    towers->OnInit();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Plot(i)->itemState, RoomTabState::RS_lock) << i;  // guide not fired
    OpenGuide();
    // The states are worked out in OnInit, so the registry is rebuilt to see the guide's new step.
    Reload();
    EXPECT_EQ(Plot(0)->itemState, RoomTabState::RS_waitUnlock);
    EXPECT_TRUE(Plot(0)->towerWaitUnlock);
    EXPECT_EQ(Plot(1)->itemState, RoomTabState::RS_lock);

    towers->TowerUnlock(Plot(0), 1101);
    EXPECT_EQ(Plot(0)->itemState, RoomTabState::RS_underConst);
    EXPECT_FALSE(Plot(0)->towerWaitUnlock);
    // The next plot opens as soon as building starts on this one, not when it ends.
    EXPECT_EQ(Plot(1)->itemState, RoomTabState::RS_waitUnlock);
    EXPECT_EQ(Plot(2)->itemState, RoomTabState::RS_lock);
    ASSERT_TRUE(Plot(0)->tower);  // the tower stands under its scaffold, not clickable yet
    EXPECT_FALSE(Plot(0)->tower->GetComponent<engine::BoxCollider>()->enabled());

    Plot(0)->underConst->Tick(29.f);
    EXPECT_EQ(Plot(0)->itemState, RoomTabState::RS_underConst);
    // 29 + 1.5 passes the 30 s, so a tick that overshoots the end must still complete the
    // construction.
    Plot(0)->underConst->Tick(1.5f);
    EXPECT_EQ(Plot(0)->itemState, RoomTabState::RS_unlock);
    // The save has to agree with the plot, because a reload starts from the save.
    EXPECT_EQ(Plot(0)->towerSave()->tabState, RoomTabState::RS_unlock);
    EXPECT_TRUE(Plot(0)->tower->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(towers->towerList.size(), 1u);
}

TEST_F(DefenceTower, ConstructionResumesWithTheSavedTimeAfterAReload) {
    OpenGuide();
    towers->OnInit();
    towers->TowerUnlock(Plot(0), 1101);
    Plot(0)->underConst->Tick(12.f);
    // 30 - 12: the tick writes the time left through to the save, which is what the reload below
    // resumes from.
    EXPECT_FLOAT_EQ(Plot(0)->towerSave()->underConstTimeLeft, 18.f);
    Reload();
    ASSERT_TRUE(Plot(0)->underConst);
    EXPECT_FLOAT_EQ(Plot(0)->underConst->timeLeft(), 18.f);
    // The total comes from the kind's build time, not from the saved 18, so progress still stands
    // at 12 of 30.
    EXPECT_FLOAT_EQ(Plot(0)->underConst->timeTotal(), 30.f);
    EXPECT_EQ(Plot(1)->itemState, RoomTabState::RS_waitUnlock);
    // Times that make no sense start the construction again from the kind's build time.
    Plot(0)->towerSave()->underConstTimeLeft = 99.f;
    engine::Log::Capture cap;
    Reload();
    // 99 s left of a 30 s construction is impossible, so the full 30 is used instead.
    EXPECT_FLOAT_EQ(Plot(0)->underConst->timeLeft(), 30.f);
}

TEST_F(DefenceTower, UpgradeRaisesTheLevelAndRepairsFully) {
    OpenGuide();
    towers->OnInit();
    Tower* t = BuildAndFinish(0);
    ASSERT_TRUE(t);
    t->towerSave->curHP = -40;  // a destroyed tower keeps its negative hit points
    towers->TowerUpgrade(Plot(0));
    EXPECT_EQ(t->towerSave->level, 2);
    // Set to the new maximum rather than added to the old value, so the -40 leaves no trace.
    EXPECT_EQ(t->towerSave->curHP, 280);  // level 2's Hp
    EXPECT_EQ(t->towerLevel_Excle->lv, 2);
    // Skills follow the level: 1101 unlocks skill 1 at 2 and skill 4 at 4.
    ASSERT_EQ(t->unlockedSkills.size(), 1u);
    EXPECT_EQ(t->unlockedSkills[0]->ID, 1);
    // Three of these five calls go from level 2 to 5; the other two must change nothing.
    for (int i = 0; i < 5; ++i) towers->TowerUpgrade(Plot(0));
    EXPECT_EQ(t->towerSave->level, 5);  // LvMax of 1101
    EXPECT_EQ(t->unlockedSkills.size(), 2u);
}

TEST_F(DefenceTower, AdvanceFightsOnAndSwapsTheKindWhenItsConstructionEnds) {
    OpenGuide();
    towers->OnInit();
    Tower* t = BuildAndFinish(0);
    // TowerAdvance takes just the new kind and works on clickTower, so the tower has to be set
    // first.
    GlobalMethod::Ins()->clickTower = t;
    GlobalMethod::Ins()->TowerAdvance(1201);
    EXPECT_EQ(t->towerSave->tabState, RoomTabState::RS_advance);
    EXPECT_EQ(Plot(0)->itemState, RoomTabState::RS_unlock);  // the plot keeps its state
    EXPECT_EQ(t->towerBase_Excle->ID, 1101);                 // old rows until it is done
    ASSERT_TRUE(Plot(0)->underConst);
    EXPECT_FLOAT_EQ(Plot(0)->underConst->timeTotal(), 60.f);  // 1201's build time
    Plot(0)->underConst->Tick(61.f);
    // The Tower object stays the same through the swap; its save, rows and model change, so
    // pointers to it remain good.
    EXPECT_EQ(Plot(0)->tower.get(), t);
    EXPECT_EQ(t->towerSave->id, 1201);
    // Levels start again with the new kind.
    EXPECT_EQ(t->towerSave->level, 1);
    EXPECT_EQ(t->towerSave->tabState, RoomTabState::RS_unlock);
    EXPECT_EQ(t->towerBase_Excle->ID, 1201);
    EXPECT_EQ(t->model->gameObject()->name().rfind("TowerModel2", 0), 0u);
}

TEST_F(DefenceTower, DemolitionRefundsTheRecordOnceAndReopensThePlot) {
    OpenGuide();
    towers->OnInit();
    Tower* t = BuildAndFinish(0);
    TowerSave* save = t->towerSave;
    GlobalMethod::RecordTowerCost(save, 1, 150);
    GlobalMethod::RecordTowerCost(save, 2, 40);
    GlobalMethod::RecordTowerCost(save, 1, 80);   // an upgrade
    save->recordUpgradeCostDic[9999] = 5;          // an unknown material: skipped
    // Read after the costs are recorded and right before demolition, so the differences below are
    // the refund alone.
    const int wood = GameDataMgr::Ins()->GetResNum(1), stone = GameDataMgr::Ins()->GetResNum(2);
    engine::Log::Capture cap;
    ASSERT_TRUE(towers->CanDeleteTower(t, save));
    EXPECT_TRUE(towers->TryDeleteTower(t, save));
    // Costs of one material add up in the record: 150 to build and 80 to upgrade give 230.
    EXPECT_EQ(GameDataMgr::Ins()->GetResNum(1), wood + 230);
    EXPECT_EQ(GameDataMgr::Ins()->GetResNum(2), stone + 40);
    EXPECT_TRUE(cap.Contains("refund entry 9999"));
    EXPECT_EQ(Plot(0)->itemState, RoomTabState::RS_waitUnlock);
    EXPECT_FALSE(Plot(0)->tower);
    EXPECT_TRUE(towers->towerList.empty());
    EXPECT_FALSE(towers->TryDeleteTower(t, save));  // second time: refused, nothing paid
    EXPECT_EQ(GameDataMgr::Ins()->GetResNum(1), wood + 230);
}

TEST_F(DefenceTower, ADemolishedPlotBelowTheHighestOpensAgainAfterAReload) {
    OpenGuide();
    towers->OnInit();
    BuildAndFinish(0);
    BuildAndFinish(1);
    Tower* first = Plot(0)->tower.get();
    ASSERT_TRUE(towers->TryDeleteTower(first, first->towerSave));
    Reload();
    EXPECT_EQ(Plot(0)->itemState, RoomTabState::RS_waitUnlock);
    EXPECT_EQ(Plot(1)->itemState, RoomTabState::RS_unlock);
    // Two plots wait at once: the gap at 0, and plot 2 because the highest built one is plot 1.
    EXPECT_EQ(Plot(2)->itemState, RoomTabState::RS_waitUnlock);
}

TEST_F(DefenceTower, BadRecordsAreKeptAndLoggedNotBuilt) {
    OpenGuide();
    auto* saves = GameDataMgr::Ins()->GetAllTowerData();
    saves->push_back(std::make_unique<TowerSave>(7, 1101));  // no such plot
    saves->push_back(std::make_unique<TowerSave>(0, 1101));
    saves->push_back(std::make_unique<TowerSave>(0, 1101));  // the same plot again
    // Sets the duplicate apart from the first record for plot 0, which keeps level 1.
    saves->back()->level = 3;
    saves->push_back(std::make_unique<TowerSave>(1, 4242));  // unknown kind
    (*saves)[3]->level = 99;
    (*saves)[3]->curBulletCount = 500;
    engine::Log::Capture cap;
    towers->OnInit();
    // Rejected records stay in the list, so loading does not erase a player's data.
    EXPECT_EQ(saves->size(), 4u);
    // The first record for a plot wins; the later one at index 2 is passed over.
    EXPECT_EQ(Plot(0)->towerSave(), (*saves)[1].get());
    ASSERT_TRUE(Plot(1)->tower);
    // The unknown kind 4242 falls back to 1101, and the level 99 is then cut to that kind's
    // highest, 5.
    EXPECT_EQ(Plot(1)->towerSave()->id, 1101);
    EXPECT_EQ(Plot(1)->towerSave()->level, 5);
    EXPECT_LE(Plot(1)->towerSave()->curBulletCount, 18);
    EXPECT_TRUE(cap.Contains("plot 7"));
    EXPECT_TRUE(cap.Contains("already taken"));
}

TEST_F(DefenceTower, MagazinesAndReservesAreTheBulletOccupancy) {
    OpenGuide();
    towers->OnInit();
    Tower* t = BuildAndFinish(0);
    SetRes(ResType::Bullet, 25);
    // Returns the running count next to one rebuilt from the saves; they differ if some step
    // forgot its bookkeeping. The held value is copied first because the rebuild overwrites the
    // field.
    auto recount = [] {
        SceneData& s = *GameDataMgr::Ins()->GetCurSceneData();
        const int held = s.bulletOccupied;
        GameDataMgr::Ins()->RecalculateBulletOccupiedFromCombatSaves();
        return std::pair{held, s.bulletOccupied};
    };
    slots.Set(StateHooks::Get().bulletReserves, nullptr);
    t->TryFillMagazineFromUnoccupied();
    EXPECT_EQ(t->bulletCount(), 10);
    // Loading moves no bullets out of the stock, it marks them as taken: 25 - 10 = 15 free.
    EXPECT_EQ(GameDataMgr::Ins()->GetBulletUnoccupiedCount(), 15);
    // A shot leaves both the magazine and the stock, 10 to 6 and 25 to 21, so the free count stays
    // at 15.
    for (int i = 0; i < 4; ++i) t->BulletConsumption();
    EXPECT_EQ(t->bulletCount(), 6);
    EXPECT_EQ(Bullets(), 21);
    t->BeginReload();
    EXPECT_TRUE(t->IsReloading());
    // The reload sets aside what the magazine lacks, 10 - 6 = 4, and the free count drops from 15
    // to 11 before a bullet is loaded.
    EXPECT_EQ(t->reloadReserveBullets, 4);
    EXPECT_EQ(GameDataMgr::Ins()->GetBulletUnoccupiedCount(), 11);
    t->CancelReloadAndReleaseReserve();
    EXPECT_EQ(GameDataMgr::Ins()->GetBulletUnoccupiedCount(), 15);
    auto [held, counted] = recount();
    EXPECT_EQ(held, counted);
    // With fewer free bullets than the magazine needs, the reload takes only the free ones.
    SetRes(ResType::Bullet, 8);
    GameDataMgr::Ins()->RecalculateBulletOccupiedFromCombatSaves();
    t->BeginReload();
    // The magazine still lacks 4, but a stock of 8 with 6 loaded leaves 2 free.
    EXPECT_EQ(t->reloadReserveBullets, 2);
    t->ReloadOver();
    // 6 + 2: the reserve becomes part of the magazine, and the occupancy must not count it twice.
    EXPECT_EQ(t->bulletCount(), 8);
    auto [held2, counted2] = recount();
    EXPECT_EQ(held2, counted2);
    // Demolition frees the whole magazine.
    ASSERT_TRUE(towers->TryDeleteTower(t, t->towerSave));
    EXPECT_EQ(GameDataMgr::Ins()->GetBulletUnoccupiedCount(), 8);
}

TEST_F(DefenceTower, OnePostOneCrew) {
    OpenGuide();
    towers->OnInit();
    Tower* t = BuildAndFinish(0);
    rooms_test::FakeWorker* a = Worker();
    rooms_test::FakeWorker* b = Worker();
    EXPECT_TRUE(Plot(0)->AddEmployee(a));
    engine::Log::Capture cap;
    EXPECT_FALSE(Plot(0)->AddEmployee(b));
    EXPECT_TRUE(cap.Contains("员工已满"));
    // Hiring and manning are separate steps: AddEmployee takes the post, BeginWork puts the
    // shooter in place and starts combat.
    t->BeginWork(a);
    EXPECT_TRUE(t->HasShooter());
    EXPECT_TRUE(t->towerCombat->beginCombat);
    Plot(0)->DismissEmployee();
    EXPECT_FALSE(t->HasShooter());
    EXPECT_TRUE(t->GetVacancyCount());
}

// The authored tower's reach pairs with monsters alone: its handler ignores everything else, and
// the rooms, plots and towers standing in it never make a pair.
TEST_F(DefenceTower, TheAuthoredReachPairsWithMonstersAlone) {
    // Reads the real content file instead of the fixture's small template, since the reach's own
    // settings are under test.
    const auto text =
        state_test::ReadText(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/world/templates/TowerBase.json");
    ASSERT_TRUE(text);
    const nlohmann::json tower = nlohmann::json::parse(*text);
    for (const nlohmann::json& child : tower["children"])
        if (child["name"] == "Range") engine::Templates::Register("TowerReach", child);
    engine::GameObject* reach = engine::Templates::Instantiate("TowerReach");
    // Also fails when the file has no child called Range, as nothing would have been registered.
    ASSERT_TRUE(reach && reach->GetComponent<CheckAttackRange_Tower>());
    reach->transform()->SetLocalScale(glm::vec3(10.f));
    // Four bodies at the same spot that differ in layer alone; 8 is the monsters' layer.
    for (int layer : {8, 7, 2, 0}) {
        engine::GameObject* body = engine::GameObject::Create("body");
        body->SetLayer(layer);
        body->AddComponent<engine::SphereCollider>();
    }
    Frames(0.05f);
    // Counts pairs in the physics itself, so a handler that merely ignored the other three bodies
    // would not be enough.
    EXPECT_EQ(engine::Physics::LastTriggerStats().pairs, 1);
}

}  // namespace
