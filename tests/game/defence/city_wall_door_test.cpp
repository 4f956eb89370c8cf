// The wall door: its slots and crew, the slot magazines and reloads, the hit value, the blows it
// takes, and the post bars. Crew are survivors made on a small world.
#include <gtest/gtest.h>

#include "game/state/game_data_mgr.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"
#include "wall_fixture.h"
#include "support/slot_scope.h"

namespace {

using wall_test::Wall;

class DefenceWall : public survivors_test::SurvivorWorld {
protected:
    game::Role_Base& Crew(int wallIndex = -1) {
        game::Role_Base& r = MakeRole();
        r.roleSave->wallIndex = wallIndex;
        return r;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) engine_->Step(1.0 / 60.0);
    }
};

TEST_F(DefenceWall, PostsPlusTheHeroSlotAndTheCrewFillsTheLowestFreeSlotBelowTheLimit) {
    Wall w(6, 3);
    EXPECT_EQ(w.door->SlotCount(), 7);
    EXPECT_EQ(w.door->wallHeroSlotIndex, 6);
    game::Role_Base& a = Crew(0);
    game::Role_Base& b = Crew(2);
    ASSERT_TRUE(w.door->AddRole(static_cast<game::ICombatRole*>(&a)));
    ASSERT_TRUE(w.door->AddRole(static_cast<game::ICombatRole*>(&b)));
    game::Role_Base& c = Crew(7);  // a slot past the posts: the lowest free one instead
    ASSERT_TRUE(w.door->AddRole(static_cast<game::ICombatRole*>(&c)));
    EXPECT_EQ(c.roleSave->wallIndex, 1);
    EXPECT_EQ(c.roleSave->jobId, 99);
    game::Role_Base& d = Crew();
    EXPECT_FALSE(w.door->AddRole(static_cast<game::ICombatRole*>(&d)));  // crew full
    EXPECT_FALSE(w.door->AddRole(static_cast<game::ICombatRole*>(&a)));  // already listed
    EXPECT_EQ(d.roleSave->wallIndex, -1);
    w.door->DismissEmployee(static_cast<game::ICombatRole*>(&b));
    EXPECT_EQ(b.roleSave->wallIndex, -1);
    EXPECT_TRUE(w.door->sit[2]);
}

TEST_F(DefenceWall, ACrewLimitAboveThePostsNeverHandsOutTheHeroSlot) {
    Wall w(2, 6);
    game::Role_Base& a = Crew();
    game::Role_Base& b = Crew();
    game::Role_Base& c = Crew();
    EXPECT_TRUE(w.door->AddRole(static_cast<game::ICombatRole*>(&a)));
    EXPECT_TRUE(w.door->AddRole(static_cast<game::ICombatRole*>(&b)));
    EXPECT_FALSE(w.door->AddRole(static_cast<game::ICombatRole*>(&c)));
    EXPECT_TRUE(w.door->sit[static_cast<std::size_t>(w.door->wallHeroSlotIndex)]);
}

TEST_F(DefenceWall, AnEmptyMagazineReloadsForItsTimeThenHoldsAFullOne) {
    Wall w;
    EXPECT_EQ(w.door->GetSlotBullets(0), 0);  // a new slot starts empty
    Run(0.5f);  // no reload: the door leaves the frame walk, and the reload below brings it back
    w.door->BeginReload(0);
    EXPECT_TRUE(w.door->IsSlotReloading(0));
    w.door->BeginReload(0);  // already reloading: nothing new
    Run(2.4f);
    EXPECT_TRUE(w.door->IsSlotReloading(0));
    Run(0.2f);
    EXPECT_FALSE(w.door->IsSlotReloading(0));
    EXPECT_EQ(w.door->GetSlotBullets(0), 8);
    w.door->BeginReload(0);  // full: nothing
    EXPECT_FALSE(w.door->IsSlotReloading(0));
    for (int i = 0; i < 10; ++i) w.door->BulletConsumption(0);
    EXPECT_EQ(w.door->GetSlotBullets(0), 0);  // never below 0
    w.door->BulletConsumption(99);            // outside the slots: nothing
    EXPECT_EQ(w.door->GetSlotBullets(99), 0);
    EXPECT_FALSE(w.door->IsSlotReloading(-1));
    // The morning cancels a running reload and keeps the rounds the slot had.
    (*w.save.slotBullets)[1] = 3;
    w.door->BeginReload(1);
    (*w.save.slotReloadReserve)[1] = 5;
    EXPECT_EQ(w.door->ReloadReserveForOccupancy(), 5);
    w.door->CancelAllReloads();
    EXPECT_FALSE(w.door->IsSlotReloading(1));
    EXPECT_EQ(w.door->GetSlotBullets(1), 3);
    EXPECT_EQ(w.door->ReloadReserveForOccupancy(), 0);
}

TEST_F(DefenceWall, SavedMagazinesAreSizedToTheSlotsAndClampedToTheMagazine) {
    Wall w(6);
    w.save.slotBullets = std::vector<std::int32_t>{99, -3, 5};
    w.save.slotReloadReserve.reset();
    w.door->EnsureSlotArrays();
    ASSERT_EQ(w.save.slotBullets->size(), 7u);
    EXPECT_EQ((*w.save.slotBullets)[0], 8);
    EXPECT_EQ((*w.save.slotBullets)[1], 0);
    EXPECT_EQ((*w.save.slotBullets)[2], 5);
    EXPECT_EQ((*w.save.slotBullets)[6], 0);
    EXPECT_EQ(w.save.slotReloadReserve->size(), 7u);
}

TEST_F(DefenceWall, TheHitIsTheRowsAttackAndNothingWithoutARow) {
    Wall w;
    EXPECT_EQ(w.door->hit(), 4);
    w.door->WallBase_excleData = nullptr;
    EXPECT_EQ(w.door->hit(), 0);
    EXPECT_EQ(w.door->maxWorker(), 0);
}

TEST_F(DefenceWall, TheFatalBlowMayGoBelowZeroLaterBlowsChangeNothingAndTheNextBattleRestores) {
    Wall w;
    w.door->maxHP = w.door->curHP = 10;
    w.door->BeInjuried(7);
    EXPECT_EQ(w.door->curHP, 3);
    w.door->BeInjuried(7);
    EXPECT_EQ(w.door->curHP, -4);
    EXPECT_TRUE(w.door->m_die);
    w.door->BeInjuried(7);
    EXPECT_EQ(w.door->curHP, -4);
    w.door->RepairWall();
    EXPECT_EQ(w.door->curHP, 300);
    EXPECT_FALSE(w.door->m_die);
}

TEST_F(DefenceWall, APostsBarShowsRoundsOverTheMagazineOnlyWhileItsSlotFights) {
    Wall w;
    game::Role_Base& a = Crew(0);
    auto* barObj = engine::GameObject::Create("DoorBulletUI");
    auto* bar = barObj->AddComponent<game::DoorBulletUI_Slot>();
    w.door->slotBulletUiArr[0] = barObj;
    w.door->slotBulletUiScriptArr[0] = bar;
    (*w.save.slotBullets)[0] = 6;
    bar->Init(w.door, 0);
    EXPECT_FALSE(barObj->activeSelf());  // nobody fights at the post
    w.Shooter(a, 0);
    a.SetWorkState(game::WorkState::battle);
    bar->Init(w.door, 0);
    EXPECT_TRUE(barObj->activeSelf());
    EXPECT_FLOAT_EQ(bar->fill, 6.f / 8.f);
}

// The opening's night battle: its first wave comes when, at its fourth beat, the second shooter
// starts work on the wall; one shooter, or another beat, brings nothing.
struct OpeningNight final : game::IStateGuideHooks {
    int count = 4, waves = 0;
    void TryCheckTriggerSwitchDish() override {}
    void GuideTask() override {}
    void OnLandOpened(int) override {}
    void OnRoomBuilt(game::RoomType) override {}
    int GuideCount() override { return count; }
    void SpawnNightBattleFirstWaveFromStageTable() override { ++waves; }
};

TEST_F(DefenceWall, TheOpeningsFirstWaveComesWhenItsSecondShooterStartsWork) {
    auto* gd = game::GameDataMgr::Ins();
    gd->data = std::make_unique<game::GameData>();
    gd->SetGuideStep(game::GuideStep::NightBattle);
    OpeningNight guide;
    test_support::ScopedSlot guideSlot(game::StateHooks::Get().guide, &guide);
    Wall w;
    game::Role_Base& a = Crew(0);
    game::Role_Base& b = Crew(1);
    w.Shooter(a, 0);
    w.door->BeginWork(static_cast<game::ICombatRole*>(&a));
    EXPECT_EQ(guide.waves, 0);  // one shooter
    w.Shooter(b, 1);
    guide.count = 3;
    w.door->BeginWork(static_cast<game::ICombatRole*>(&b));
    EXPECT_EQ(guide.waves, 0);  // another beat
    guide.count = 4;
    w.door->BeginWork(static_cast<game::ICombatRole*>(&b));
    EXPECT_EQ(guide.waves, 1);
    gd->SetGuideStep(game::GuideStep::guideOver);
    w.door->BeginWork(static_cast<game::ICombatRole*>(&b));
    EXPECT_EQ(guide.waves, 1);  // the opening is over
    gd->data.reset();
}

}  // namespace
