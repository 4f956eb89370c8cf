// The monster codex on the authored tables: tier tabs (the last one kept), cards made as needed
// and spares hidden, met against unmet kinds, the detail card's bars, and the new-monster banner
// that cannot close for 0.8 s.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/monster_codex_screens.h"
#include "game/screens/register_screens.h"
#include "support/screen_state_test.h"

namespace {

class MonsterCodex : public state_test::ScreenStateTest {
protected:
    // The base SetUp has to run first, because the dictionary is fetched from the game data right
    // after it. A null dictionary stops the test here rather than at its first emplace.
    void SetUp() override {
        ScreenStateTest::SetUp();
        met = game::GameDataMgr::Ins()->GetMonsterSaveDataDic(-1);
        ASSERT_TRUE(met);
    }
    // Counts active cards instead of taking the list's size, because spare cards stay in
    // itemCardList while hidden. Each activeSelf() adds 0 or 1.
    static std::size_t Shown(const game::MonsterCard_Panel& p) {
        std::size_t n = 0;
        for (const auto& c : p.itemCardList) n += c->gameObject()->activeSelf();
        return n;
    }

    // Points into the game data and is not owned here, so an entry a test emplaces is what the
    // screens read when they look a kind up.
    std::map<std::int32_t, game::MonsterSaveData>* met = nullptr;
};

TEST_F(MonsterCodex, TabsShowTheirTierAndTheLastTabIsKept) {
    // The largest and the smallest tier of the table.
    int big = 1, small = 1;
    // Picks the tiers by row count so the test does not depend on which tier the table fills most.
    // The comparisons are strict, so on a tie the lower tier stays chosen.
    for (int t = 1; t <= 3; ++t) {
        const auto n = game::monster_codex::RowIndexesOfTier(t).size();
        if (n > game::monster_codex::RowIndexesOfTier(big).size()) big = t;
        if (n < game::monster_codex::RowIndexesOfTier(small).size()) small = t;
    }
    const auto bigRows = game::monster_codex::RowIndexesOfTier(big);
    const auto smallRows = game::monster_codex::RowIndexesOfTier(small);
    // With tiers of equal size no card would become spare, and the checks after the tab switch
    // would prove nothing.
    ASSERT_GT(bigRows.size(), smallRows.size());
    // Only the kind in the first row is marked as met, so card 0 must show as met and every later
    // card of the tier as unmet.
    const int metId = game::EnemyBase_ExcleData::GetDataByIndex(bigRows[0]).id;
    met->emplace(metId, game::MonsterSaveData{});
    met->emplace(999999, game::MonsterSaveData{});  // a met id without a row: kept, never shown
    // Tabs count from 0 and tiers from 1, so tier 3 opens on tab 2. It is set before ShowUI so
    // that the first show already uses it.
    game::MonsterCard_Panel::initIndex = static_cast<short>(big - 1);
    mgr->ShowUI<game::MonsterCard_Panel>();
    auto* list = mgr->GetShowingUI<game::MonsterCard_Panel>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->recordIndexList, bigRows);
    EXPECT_EQ(Shown(*list), bigRows.size());
    // The chosen tab shows its Write_Obj and hides its Blue_Btn; after the switch below, the old
    // tab's button must be back.
    EXPECT_TRUE(list->Write_Obj[big - 1]->activeSelf());
    EXPECT_FALSE(list->Blue_Btn[big - 1]->gameObject()->activeSelf());
    EXPECT_TRUE(list->itemCardList[0]->met);
    for (std::size_t i = 1; i < bigRows.size(); ++i) EXPECT_FALSE(list->itemCardList[i]->met) << i;

    // A smaller tier hides the spare cards; nothing new is made.
    const std::size_t made = list->itemCardList.size();
    list->SelectTab(small - 1);
    EXPECT_EQ(list->itemCardList.size(), made);
    EXPECT_EQ(Shown(*list), smallRows.size());
    EXPECT_TRUE(list->Write_Obj[small - 1]->activeSelf());
    EXPECT_TRUE(list->Blue_Btn[big - 1]->gameObject()->activeSelf());
    mgr->HideUI<game::MonsterCard_Panel>();
    Frames(30);
    // initIndex is not written again here, so the tab must come from the earlier SelectTab. The
    // old list pointer is read after the reopening, which relies on the manager reusing the same
    // panel object.
    mgr->ShowUI<game::MonsterCard_Panel>();
    EXPECT_EQ(list->recordIndexList, smallRows);  // reopened on the tab chosen last
    EXPECT_TRUE(met->count(999999));
}

TEST_F(MonsterCodex, TheDetailCardShowsAMetMonsterAndHidesAnUnmetOne) {
    const auto& row = game::EnemyBase_ExcleData::GetDataByIndex(0);
    mgr->ShowUIByName("MonsterCard_Detail_Panel", std::make_shared<game::MonsterCard_Detail_PanelData>(row.id));
    auto* card = mgr->GetShowingUI<game::MonsterCard_Detail_Panel>();
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->UnLocked_Obj->activeSelf());
    EXPECT_TRUE(card->Locked_Obj->activeSelf());
    mgr->HideUI<game::MonsterCard_Detail_Panel>();
    Frames(30);

    // The kind becomes met between two shows of the same card, so the second show must read the
    // dictionary again instead of keeping the locked state.
    met->emplace(row.id, game::MonsterSaveData{});
    mgr->ShowUIByName("MonsterCard_Detail_Panel", std::make_shared<game::MonsterCard_Detail_PanelData>(row.id));
    EXPECT_TRUE(card->UnLocked_Obj->activeSelf());
    EXPECT_EQ(card->Quilty_Text->text(), game::monster_codex::TierGrade(row.Quality));
    ASSERT_GE(card->monsterCardDetailItemArray.size(), 2u);
    // A bar is full at 5, so a value of 3 fills 0.6. Item 1 shows AttShowUI[0]: the item index
    // runs one ahead of the value index.
    const float first = row.AttShowUI.empty() ? 0.f : static_cast<float>(row.AttShowUI[0]) / 5.f;
    EXPECT_FLOAT_EQ(card->monsterCardDetailItemArray[1]->fillImg->fillAmount(), first);
    // An empty skill list and a leading 0 both mean no skill, and either one hides the block.
    EXPECT_EQ(card->Skill_Obj->activeSelf(), !row.EnemySkill.empty() && row.EnemySkill[0] != 0);
}

TEST_F(MonsterCodex, TierGradesAndShortAttributeRows) {
    EXPECT_EQ(game::monster_codex::TierGrade(3), "SSS");
    EXPECT_EQ(game::monster_codex::TierGrade(2), "S");
    EXPECT_EQ(game::monster_codex::TierGrade(1), "A");
    engine::Log::Capture cap;
    // A tier outside 1 to 3 falls back to the lowest grade and leaves a log message, which the
    // capture above picks up.
    EXPECT_EQ(game::monster_codex::TierGrade(7), "A");
    EXPECT_FALSE(cap.Messages().empty());
    // Bars past the end of AttShowUI stay empty.
    game::EnemyBase_ExcleField row = game::EnemyBase_ExcleData::GetDataByIndex(0);
    // row is a copy, so shortening its list leaves the shared table as it was for other tests.
    row.AttShowUI = {5};
    engine::GameObject* go = engine::GameObject::Create("Line");
    auto* line = go->AddComponent<game::MonsterCard_Detail_Item>();
    line->fillImg = go->AddComponent<engine::ui::Image>();
    line->Flash(2, row);
    EXPECT_FLOAT_EQ(line->fillImg->fillAmount(), 0.f);
    line->Flash(1, row);
    EXPECT_FLOAT_EQ(line->fillImg->fillAmount(), 1.f);
}

TEST_F(MonsterCodex, TheNewMonsterBannerHoldsForAMomentThenLoops) {
    const int id = game::EnemyBase_ExcleData::GetDataByIndex(0).id;
    mgr->ShowUIByName("MonsterUnlock_Panel", std::make_shared<game::MonsterUnlock_PanelData>(id));
    auto* banner = mgr->GetShowingUI<game::MonsterUnlock_Panel>();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->clip, "One");
    // A close during the hold is dropped, not remembered: the banner is still up 30 frames later.
    banner->OnCloseClick();
    Frames(30);  // 0.5 s: still held
    EXPECT_TRUE(mgr->IsShowing<game::MonsterUnlock_Panel>());
    banner->OnCloseClick();
    EXPECT_TRUE(mgr->IsShowing<game::MonsterUnlock_Panel>());
    // 30 + 24 frames make 0.9 s, just past the hold, so the clip has moved on to Loop and the next
    // close works.
    Frames(24);
    EXPECT_EQ(banner->clip, "Loop");
    banner->OnCloseClick();
    Frames(30);
    EXPECT_FALSE(mgr->IsShowing<game::MonsterUnlock_Panel>());

    // A kind missing from the table logs and closes the banner.
    engine::Log::Capture cap;
    mgr->ShowUIByName("MonsterUnlock_Panel", std::make_shared<game::MonsterUnlock_PanelData>(424242));
    Frames(30);
    EXPECT_FALSE(mgr->IsShowing<game::MonsterUnlock_Panel>());
}

}  // namespace
