// The door's stand grid: centre-out columns, rows that narrow towards the rear, assignment from
// the rearmost occupied row, the promotion cascade and the boss push.
#include <gtest/gtest.h>

#include "defence_fixture.h"

using defence_test::Field;
using game::DoorMonsterStand;

// With an even width there is no middle column: 10 starts at 4 and steps to the higher side first.
// An odd width starts at its true middle, 12 of 25, and steps to the lower side first.
TEST(DefenceStandGrid, ColumnOrderIsCentreOut) {
    Field f(10);
    EXPECT_EQ(f.grid->centerOutCols, (std::vector<int>{4, 5, 3, 6, 2, 7, 1, 8, 0, 9}));
    f.grid->slotsPerRowOverride = 25;
    // The order is kept as a list, so it is brought up to date here after the width changes.
    f.grid->EnsureCenterOutCols();
    ASSERT_EQ(f.grid->centerOutCols.size(), 25u);
    EXPECT_EQ((std::vector<int>(f.grid->centerOutCols.begin(), f.grid->centerOutCols.begin() + 5)),
              (std::vector<int>{12, 11, 13, 10, 14}));
    EXPECT_EQ(f.grid->centerOutCols.back(), 24);
}

// At width 25 each row holds one column less than the row before it, trimmed in turn at the high
// and the low end: row 2 keeps 1 to 23, which is 23 columns, and row 14 keeps 7 to 17, which is
// 11.
TEST(DefenceStandGrid, RowsNarrowTowardsTheRear) {
    Field f(25);
    struct Case {
        int row, start, end;
    } cases[] = {{0, 0, 24}, {1, 0, 23}, {2, 1, 23}, {14, 7, 17}};
    for (const auto& c : cases) {
        int s, e;
        f.grid->GetRowColRange(c.row, s, e);
        EXPECT_EQ(s, c.start) << "row " << c.row;
        EXPECT_EQ(e, c.end) << "row " << c.row;
    }
    f.grid->slotsPerRowOverride = 10;
    int s, e;
    // A grid of 10 does not narrow: row 9 still spans all ten columns.
    f.grid->GetRowColRange(9, s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 9);
}

TEST(DefenceStandGrid, FirstSlotsFollowTheOrderThenTheNextRow) {
    Field f(10);
    std::vector<game::Monster_Base*> ms;
    glm::vec3 p;
    // Ten monsters fill row 0, and the eleventh opens row 1 at the same centre column, 4.
    for (int i = 0; i < 11; ++i) {
        ms.push_back(f.Monster());
        ASSERT_TRUE(f.grid->TryAssign(ms.back(), p));
    }
    EXPECT_EQ(ms[0]->doorStandSlotIndex, DoorMonsterStand::ToFlatIndex(0, 4));
    EXPECT_EQ(ms[1]->doorStandSlotIndex, DoorMonsterStand::ToFlatIndex(0, 5));
    EXPECT_EQ(ms[10]->doorStandSlotIndex, DoorMonsterStand::ToFlatIndex(1, 4));
    // Rows lie 1.8 apart towards -x from the wall point; columns 1.333 apart in the z window.
    const glm::vec3 a = f.grid->slots[static_cast<std::size_t>(ms[0]->doorStandSlotIndex)].pos;
    const glm::vec3 b = f.grid->slots[static_cast<std::size_t>(ms[10]->doorStandSlotIndex)].pos;
    // The tolerance of 0.41 is under half the row spacing of 1.8, so a monster in the wrong row
    // cannot pass.
    EXPECT_NEAR(a.x, -68.f, 0.41f);
    EXPECT_NEAR(b.x, -69.8f, 0.41f);
    // With ten columns the centre z of 9 falls between columns 4 and 5, so column 4 lies half a
    // column below it, at about 8.33.
    EXPECT_NEAR(a.z, 9.f - 0.5f * 1.3333f, 0.31f);
}

TEST(DefenceStandGrid, FullGridLogsAndGivesNoSlot) {
    for (int width : {10, 25}) {
        Field f(width);
        // Both capacities fit 15 rows: 15 times 10 is 150, and rows shrinking from 25 to 11 add up
        // to 270.
        const int capacity = width == 10 ? 150 : 270;
        glm::vec3 p;
        for (int i = 0; i < capacity; ++i) ASSERT_TRUE(f.grid->TryAssign(f.Monster(), p)) << i;
        game::Monster_Base* late = f.Monster({-120.f, 0.f, 3.f});
        // A refused monster keeps the index -1, and the output position is its own place, so a
        // caller that uses it anyway does not send the monster elsewhere.
        EXPECT_FALSE(f.grid->TryAssign(late, p));
        EXPECT_EQ(late->doorStandSlotIndex, -1);
        EXPECT_EQ(p, glm::vec3(-120.f, 0.f, 3.f));
    }
}

TEST(DefenceStandGrid, HolesBeforeTheCrowdAreLeftToPromotion) {
    Field f(10);
    glm::vec3 p;
    std::vector<game::Monster_Base*> ms;
    for (int i = 0; i < 31; ++i) {  // rows 0..2 full, one in row 3
        ms.push_back(f.Monster());
        ASSERT_TRUE(f.grid->TryAssign(ms.back(), p));
    }
    ASSERT_EQ(DoorMonsterStand::GetSlotRow(ms[30]->doorStandSlotIndex), 3);
    // The index is saved before the release, because the monster's own index cannot be relied on
    // to name the hole afterwards.
    const int hole = ms[0]->doorStandSlotIndex;
    f.grid->Release(ms[0]);
    game::Monster_Base* next = f.Monster();
    ASSERT_TRUE(f.grid->TryAssign(next, p));
    // The newcomer joins at the rear although row 0 has a gap, so it does not have to pass through
    // the crowd's rows.
    EXPECT_GE(DoorMonsterStand::GetSlotRow(next->doorStandSlotIndex), 3);
    // The cascade fills the front hole from rows 1-2 next to its column and walks back.
    f.grid->PromoteCascade(hole);
    game::Monster_Base* front = f.grid->slots[static_cast<std::size_t>(hole)].occupant;
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->doorStandSlotIndex, hole);
    // Releasing one and adding one leaves 31, and the cascade must keep that count: a monster left
    // in its old slot as well would raise it, a dropped one would lower it.
    int occupied = 0;
    for (const auto& s : f.grid->slots) occupied += s.occupant != nullptr;
    EXPECT_EQ(occupied, 31);
    EXPECT_EQ(front->monsterBattle->curTarger_door, f.door);  // promoted monsters target the door
}

TEST(DefenceStandGrid, BossInTheFrontRowsKeepsItsRange) {
    Field f(10);
    game::Monster_Base* boss = f.Monster({-100.f, 0.f, 9.f}, 5.f);
    boss->isBoss = true;
    const glm::vec3 h = f.door->hit_pos->position();
    // The slot offered is 2 from the door's hit point, while the boss was made with a range of 5.
    // It is moved back along x to 5 away, and z stays as it was.
    const glm::vec3 p = f.grid->ApplyBossAtkRangeStand(boss, 0, {h.x - 2.f, 0.f, h.z});
    EXPECT_NEAR(p.x, h.x - 5.f, 1e-4f);
    EXPECT_NEAR(p.z, h.z, 1e-4f);
    // Row 2 and beyond, or a non-boss, stand where the grid says.
    EXPECT_EQ(f.grid->ApplyBossAtkRangeStand(boss, 2, {h.x - 2.f, 0.f, h.z}), glm::vec3(h.x - 2.f, 0.f, h.z));
}

// Both sides of the link are cleared: the monster forgets its slot, and the grid reports -1 as its
// rearmost row, the value for no occupant at all.
TEST(DefenceStandGrid, BattleEndEmptiesEverySlot) {
    Field f(10);
    glm::vec3 p;
    game::Monster_Base* m = f.Monster();
    ASSERT_TRUE(f.grid->TryAssign(m, p));
    f.grid->CombatOverClear();
    EXPECT_EQ(m->doorStandSlotIndex, -1);
    EXPECT_EQ(f.grid->GetRearmostOccupiedRow(), -1);
}
