// The hero codex and detail on the shipped tables: the three lists and their order, the card
// modes, the preview of an unowned hero (also without the preview flag), the main button's
// level-up and the unlock that opens the reveal.
#include <gtest/gtest.h>

#include "game/screens/hero_screens.h"
#include "game/state/global_method.h"
#include "game/state/screen_seams.h"
#include "support/screen_state_test.h"

namespace {

using game::HeroRoleItem;

class HeroCodex : public state_test::ScreenStateTest {
protected:
    static game::HeroSave& Own(int id, int level, int star) {
        auto& s = game::GameDataMgr::Ins()->data->heroSaveDic[id];
        s = game::HeroSave(id);
        s.heroLevel = level, s.heroStar = star;
        return s;
    }
};
using HeroDetailScreen = HeroCodex;

TEST_F(HeroCodex, OwnedByStarThenIdThenNotOwnedThenPending) {
    auto* scene = game::GameDataMgr::Ins()->GetCurSceneData(-1);
    ASSERT_TRUE(scene);
    scene->unlockRoomId = {game::RoomType::farm, game::RoomType::canteen};
    Own(1009, 1, 2);
    Own(1006, 1, 2);
    Own(1005, 1, 1);
    mgr->ShowUI<game::HeroAllPanel>();
    auto* codex = mgr->GetShowingUI<game::HeroAllPanel>();
    ASSERT_TRUE(codex);
    EXPECT_EQ(codex->owned, (std::vector<int>{1005, 1006, 1009}));
    // Room kinds the chapter has, and the wall and manager heroes, which have no room kind.
    EXPECT_EQ(codex->notOwned, (std::vector<int>{1003, 1004, 1099, 1111}));
    EXPECT_EQ(codex->pending.size(), game::HeroBase_ExcleData::GetArray().size() - 7);
    ASSERT_GE(codex->itemList.size(), 7u);
    EXPECT_EQ(codex->itemList[0]->curDisplayMode, HeroRoleItem::DisplayMode::Owned);
    EXPECT_EQ(codex->itemList[3]->CachedHeroId(), 1003);
    EXPECT_EQ(codex->itemList[3]->curDisplayMode, HeroRoleItem::DisplayMode::NotOwned);
    EXPECT_EQ(codex->itemList[7]->curDisplayMode, HeroRoleItem::DisplayMode::PendingUnlock);
    // A pending card opens nothing; an unowned one opens the detail as a preview.
    codex->itemList[7]->OnClickOpenHeroDataPanel();
    EXPECT_FALSE(mgr->IsShowingName("HeroDataPanel"));
    codex->itemList[4]->OnClickOpenHeroDataPanel();
    auto* detail = mgr->GetShowingUI<game::HeroDataPanel>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->curHeroId, 1004);
    EXPECT_FALSE(detail->owned);
}

TEST_F(HeroDetailScreen, AnUnownedHeroShowsItsTopPreviewEvenWithoutTheFlag) {
    game::GlobalMethod::SetRecordHeroID(1004, false);
    mgr->ShowUI<game::HeroDataPanel>();
    auto* detail = mgr->GetShowingUI<game::HeroDataPanel>();
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->owned);
    EXPECT_EQ(detail->shownSave.heroStar, game::HeroBase_ExcleData::GetDataByID(1004).maxStar);
    EXPECT_EQ(detail->shownSave.heroLevel, game::hero_rules::GetCurStarMaxLevel(1004, detail->shownSave.heroStar));
    EXPECT_FALSE(detail->Up_NBtn->gameObject()->activeSelf());
    EXPECT_TRUE(detail->unlockHeroGroup_obj->activeSelf());
    // The farm's hero unlocks for free and the reveal opens on it.
    detail->OnClickUnlockAdsOrDiamond();
    EXPECT_NE(game::GameDataMgr::Ins()->GetHeroDataSave(1004), nullptr);
    EXPECT_TRUE(detail->owned);
    auto* reveal = mgr->GetShowingUI<game::HeroDraw_Panel_NewHero>();
    ASSERT_TRUE(reveal);
    ASSERT_TRUE(reveal->newHero_proper);
    EXPECT_EQ(reveal->newHero_proper->HeroID, 1004);
}

TEST_F(HeroDetailScreen, ALevelUpShortOfExperienceOpensThePurchaseWithTheShortfall) {
    Own(1004, 1, 1);
    const int cost = game::hero_rules::GetExpCostForNextLevel(1);
    game::GameDataMgr::Ins()->data->resType[game::ResType::HeroExp] = cost - 12;
    game::GlobalMethod::SetRecordHeroID(1004, false);
    mgr->ShowUI<game::HeroDataPanel>();
    auto* detail = mgr->GetShowingUI<game::HeroDataPanel>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->mainButton.look, game::hero_rules::ButtonLook::Grey);
    detail->OnClickMainAction();
    auto* buy = mgr->GetShowingUI<game::Hero_Exp_Purchase_Panel>();
    ASSERT_TRUE(buy);
    ASSERT_TRUE(buy->m_panelData);
    EXPECT_EQ(buy->m_panelData->requestHerExp, 12);
    EXPECT_EQ(game::GameDataMgr::Ins()->GetHeroDataSave(1004)->heroLevel, 1);
}

// The manager offer: grey and inert without the shop; with it the shop gets the current offer,
// and only its completion grants the offer, closes the screen and reveals the manager.
TEST_F(HeroDetailScreen, TheManagerOfferPaysOnlyOnTheShopsCompletion) {
    struct FakeShop final : game::IHeroOfferShopHooks {
        std::vector<int> asked;
        std::function<void()> completion;
        std::pair<std::string, std::string> PriceTexts(int) override { return {"$0.99", "$2.49"}; }
        void Purchase(int index, std::function<void()> completed) override {
            asked.push_back(index);
            completion = std::move(completed);
        }
    };
    game::GameDataMgr::Ins()->data->storeSave.buyHeroGiftIndex = 0;
    mgr->ShowUI<game::HeroDraw_Panel_hero22>();
    auto* offer = mgr->GetShowingUI<game::HeroDraw_Panel_hero22>();
    ASSERT_TRUE(offer);
    offer->commanderPopup_btn->onClick.Invoke();  // no shop: nothing happens
    EXPECT_FALSE(game::GameDataMgr::Ins()->GetHeroDataSave(1111));

    FakeShop shop;
    game::ScreenSeams::heroOfferShop() = &shop;
    mgr->HideUI<game::HeroDraw_Panel_hero22>();
    mgr->ShowUI<game::HeroDraw_Panel_hero22>();
    EXPECT_EQ(offer->price_text->text(), "$0.99");
    offer->commanderPopup_btn->onClick.Invoke();
    ASSERT_EQ(shop.asked, (std::vector<int>{0}));
    EXPECT_FALSE(game::GameDataMgr::Ins()->GetHeroDataSave(1111)) << "nothing before the shop completes";
    shop.completion();
    EXPECT_TRUE(game::GameDataMgr::Ins()->GetHeroDataSave(1111));
    EXPECT_EQ(game::GameDataMgr::Ins()->data->storeSave.buyHeroGiftIndex, 1);
    EXPECT_FALSE(mgr->IsShowingName("HeroDraw_Panel_hero22"));
    auto* reveal = mgr->GetShowingUI<game::HeroDraw_Panel_NewHero>();
    ASSERT_TRUE(reveal) << "the first offer reveals the manager";
    game::ScreenSeams::heroOfferShop() = nullptr;
}

}  // namespace
