// The hero screens: the codex (HeroAllPanel with one HeroRoleItem card per hero), the detail
// (HeroDataPanel: level, stars, fragments, unlock), the chests (HeroDraw_Panel with its
// HeroProbItem rows and the draw page), the new-hero reveal (HeroDraw_Panel_NewHero), the
// manager offer (HeroDraw_Panel_hero22) and the hero-experience purchase
// (Hero_Exp_Purchase_Panel). The rules behind the buttons are game/survivors/hero_rules.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/framework/ui/ui_base.h"
#include "game/framework/widgets/skeletal_help_ui_graphic.h"
#include "game/state/hero_data_panel_data.h"
#include "game/state/hero_save.h"
#include "game/survivors/hero_rules.h"

namespace game {

struct HeroAllPanelData : UIData {};

// Holds the widgets for all three states of a card, one group object per state, so a card can
// change state without being replaced. The three modes match the three id lists in HeroAllPanel.
class HeroRoleItem : public engine::Behaviour {
public:
    enum class DisplayMode { Owned = 0, NotOwned = 1, PendingUnlock = 2 };
    engine::Ref<engine::GameObject> unlockGroup_obj, lockGroup_obj, waitUnlockGroup_obj, canUpIndicator_obj,
        workStateRoot_obj, starRow_obj;
    engine::Ref<engine::ui::Image> ownedPortrait_img, lockSilhouette_img, waitUnlockIcon_img;
    engine::Ref<engine::ui::Text> level_Text, workState_Text, waitUnlockHint_Text, name_Text, star_Text;
    engine::Ref<engine::ui::Button> root_Button;
    // A borrowed pointer to a config row. It is null until the card is bound, so test it before
    // reading.
    const HeroBase_ExcleField* curHeroCfg = nullptr;
    // Borrowed too: the card does not own the save entry, so the pointer is good only while that
    // entry stays where it is.
    HeroSave* curHeroSave = nullptr;
    DisplayMode curDisplayMode = DisplayMode::PendingUnlock;

    int CachedHeroId() const { return cachedHeroId_; }
    void OnInit(int heroId);
    void SetDisplayMode(DisplayMode mode);
    void BindOwnedCard();
    void OnClickOpenHeroDataPanel();

private:
    // Private, with CachedHeroId as its reader, so code outside the card cannot change the id
    // apart from the config and save pointers that go with it. It is 0 before a hero is set.
    int cachedHeroId_ = 0;
};

class HeroAllPanel : public UIBase {
public:
    HeroAllPanel();
    // Static, with the panel passed in: building the widget tree is kept apart from OnInit, which
    // works on an instance whose references are already filled.
    static void Build(HeroAllPanel& p);
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void RefreshCodex();
    engine::ui::Button* GetGuideHeroItemBtn(int heroId);
    // Passes a missing button on as a null transform, so the caller has one null check to make and
    // must make it before pointing at the card.
    engine::Transform* GetGuideHeroItemTrans(int heroId) {
        engine::ui::Button* b = GetGuideHeroItemBtn(heroId);
        return b ? b->transform() : nullptr;
    }

    engine::Ref<engine::Transform> Content_trans;
    engine::Ref<engine::ui::Button> close_btn, Recruitment_btn;
    engine::Ref<engine::ui::Text> Recruitment_text;
    // Cards are held by reference, while the lists below hold plain hero ids. An id taken from
    // those lists is therefore not an index into itemList.
    std::vector<engine::Ref<HeroRoleItem>> itemList;
    // The grid order of the last refresh: owned (by star, then id), not owned, pending.
    std::vector<int> owned, notOwned, pending;
};

// Keeps the hero being shown as an id, a save copy, a config row and a button state side by side.
// These describe one hero together, so a change of curHeroId makes the other three out of date
// until they are filled again.
class HeroDataPanel : public UIBase {
public:
    HeroDataPanel();
    static void Build(HeroDataPanel& p);
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void Update() override;
    void RefreshFullPanel();
    void OnClickMainAction();
    void OnClickUnlockAdsOrDiamond();
    void Browse(int delta);
    // Makes a hero owned and shows the reveal (unlock, tutorial).
    static void AddOwnedHero(int heroId);
    // Static like AddOwnedHero, so a caller needs no HeroDataPanel instance in hand.
    static void RefreshHeroCodexIfOpen();
    // The tutorial's lookups.
    engine::ui::Button* GetGuideUnlockBtn() const { return unlockHeroAds_Nbtn.get(); }
    // Hands out a raw pointer that is null until the button reference is filled. The panel's
    // object keeps the button, so do not store the result beyond the panel's life.
    engine::ui::Button* GetGuideHeroUpButton() const { return Up_NBtn.get(); }

    int curHeroId = 0;
    bool isStarUpgradeMode = false;
    bool openWithUnownedMaxPreview = false;
    std::vector<int> browseHeroIds;
    // Because this is held by value, writing to it changes nothing in the player's save, and a
    // later change to the save does not show here until it is copied again.
    HeroSave shownSave;      // the real save's copy, or the preview
    bool owned = false;
    // Borrowed config row, null before a hero is chosen.
    const HeroBase_ExcleField* curHeroCfg = nullptr;
    hero_rules::MainButton mainButton;

    engine::Ref<engine::ui::Text> name_text, roomName_text, shopBonusNum_Text, shopBonus_Text, workState_text,
        level_Text, UpExpNum_Text, levelCap_Text, UpStarNum_Text, Up_Text, unlockHeroAds_text, star_Text;
    engine::Ref<engine::ui::Image> heroPortrait_img;
    engine::Ref<engine::GameObject> upLv_obj, upStar_obj, unlockHeroGroup_obj, adv2Tips_obj, fragPopup_obj;
    engine::Ref<engine::ui::Text> addHeroFragNum_text, addDiamondNum_Text;
    engine::Ref<engine::ui::Button> Up_NBtn, adv2_btn, left_btn, right_btn, barck_btn, unlockHeroAds_Nbtn,
        HeroRecruitment_Nbtn, addHeroFrag_btn, addHeroFrag_Nbtn, addHeroFragClose_btn;

private:
    void BindListeners(bool on);
    float refreshTimer_ = 0;
    int listenedFragment_ = 0;
};

struct HeroDraw_PanelData : UIData {};

class HeroProbItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> icon_img;
    engine::Ref<engine::ui::Text> prob_Text;
    void OnInit(int heroId, float probability);
};

// Home page, draw page and probability popup live in one panel as separate root objects, so going
// from one to another opens no new screen. The members below therefore outlast a page change: the
// chosen chest, the draw results and the reveal position are shared by the pages.
class HeroDraw_Panel : public UIBase {
public:
    HeroDraw_Panel();
    static void Build(HeroDraw_Panel& p);
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void Update() override;
    void OnHomePanel_Show();
    void RefreshChests();
    // Takes the chest kind and the number of draws as arguments, so one handler can serve several
    // draw buttons.
    void OnClickDrawBtn(hero_rules::ChestKind kind, int count);
    void OnProbPanel_Show(hero_rules::ChestKind kind);
    void OnPageDrawPanel_Show();

    // Together with curDrawCount this describes one draw request; the starting values stand for a
    // single gold draw.
    hero_rules::ChestKind curChestKind = hero_rules::ChestKind::Gold;
    int curDrawCount = 1;
    std::vector<hero_rules::DrawStep> drawQueue;
    engine::Ref<engine::GameObject> home_obj, PageDraw_obj, probPopup_obj, paidCard_obj;
    engine::Ref<engine::ui::Button> btn1_nbtn, btn2_nbtn, btn3_nbtn, btn4_nbtn, goldProb_btn, silverProb_btn, back_btn,
        paidHeroBuy_btn, probClose_btn, DrawBG_btn, drawContinue_btn;
    engine::Ref<engine::ui::Text> btn1_text, btn2_text, btn3_text, btn4_text, epicFree_text, seniorFree_text,
        probTittle_text, drawContinue_text, DrawTittle_text;
    engine::Ref<engine::Transform> AwardGroup_trans, probList_trans;
    // The chest on the draw page: its skeleton plays "BOX1" (silver) or "BOX2" (gold) once as
    // the page opens; the results show once it is open.
    engine::Ref<engine::GameObject> OpenChest_obj;
    engine::Ref<SkeletalHelp_UIGraphic> openChest_spine;
    bool openChestLoaded = false;
    std::vector<engine::Ref<engine::GameObject>> rewardList;
    std::vector<engine::Ref<HeroProbItem>> heroProbItemList;
    // Buttons 1 and 3 each have a time and a flag of their own. The flag keeps "not counting"
    // distinct from a count that has reached 0.
    float timeBtn1 = 0, timeBtn3 = 0;
    bool downTimeBtn1 = false, downTimeBtn3 = false;
    // The reveal: the next result to show and the time until it shows.
    std::size_t revealIndex = 0;
    float revealWait = 0;
    // Needed besides the index and the wait: an index of 0 with a wait of 0 looks the same before
    // any reveal as at the first step of one.
    bool revealing = false;

private:
    void SetChestButton(engine::ui::Button* b, engine::ui::Text* t, const std::string& text, bool grey);
    void StepReveal(float dt);
    void PlayOpenChest();
};

struct HeroDraw_Panel_NewHeroData : UIData {
    // 0 until the opener sets it. OnShow receives the base UIData type, so the panel must cast
    // back to this type to read it.
    int heroId = 0;
};

class HeroDraw_Panel_NewHero : public UIBase {
public:
    HeroDraw_Panel_NewHero();
    static void Build(HeroDraw_Panel_NewHero& p);
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void ShowNewHero(int heroId);

    engine::Ref<engine::ui::Button> newHeroMask_btn;
    engine::Ref<engine::ui::Text> newHeroName_text, newHeroSkillName_Text, newHeroSkillNum_Text, newHeroRoomName_text,
        ClickContinue2_Text;
    engine::Ref<engine::ui::Image> newHeroPortrait_img;
    const HeroBase_ExcleField* newHero_proper = nullptr;
};

struct HeroDraw_Panel_hero22Data : UIData {};

class HeroDraw_Panel_hero22 : public UIBase {
public:
    HeroDraw_Panel_hero22();
    static void Build(HeroDraw_Panel_hero22& p);
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;

    void OnHide() override;
    // The shop completed the offer at `offerIndex`: grant it and close.
    void OnOfferCompleted(int offerIndex);

    engine::Ref<engine::ui::Button> newHeroMask_btn, commanderPopup_btn;
    engine::Ref<engine::ui::Text> name_text, commanderPopup1_text, commanderPopup2_text, price_text, falsePrice_text;
    // Starts at -1, which no valid index equals, so "no offer" stays distinct from the offer at
    // index 0. completedIndex starts the same way.
    int offerIndex = -1;
    bool completed = false;
    int completedIndex = -1;
    std::vector<engine::Ref<engine::GameObject>> commanderAwardItem;
    const HeroPayGiftPurchase_ExcleField* commander_proper = nullptr;
};

struct Hero_Exp_Purchase_PanelData : UIData {
    // The default argument allows creation without a request, which gives 0. The explicit keyword
    // stops a bare int from turning into panel data unnoticed; a request for 500 has to be written
    // as Hero_Exp_Purchase_PanelData(500).
    explicit Hero_Exp_Purchase_PanelData(int request = 0) : requestHerExp(request) {}
    int requestHerExp = 0;
};

class Hero_Exp_Purchase_Panel : public UIBase {
public:
    // A compile-time constant shared by all instances; no save or config table can change it at
    // run time.
    static constexpr int MaxWatchCount = 5;
    Hero_Exp_Purchase_Panel();
    static void Build(Hero_Exp_Purchase_Panel& p);
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void FlashWatchAD();
    void FlashOffset();

    // Shared ownership keeps the request alive after OnShow returns, so later clicks and redraws
    // can still read it.
    std::shared_ptr<Hero_Exp_Purchase_PanelData> m_panelData;
    int requestGemCount = 0;
    engine::Ref<engine::ui::Text> WatchADExp_Text, WatchADCount_Text, CostGem_Text, ShopItemGemCount_Text,
        ShopBtnGemCount_Text, RequestExpCount_Text, RequestGemCount_Text;
    engine::Ref<engine::ui::Button> WatchAD_Btn, ADFree_Btn, ShopBuy_Btn, RequestBuy_Btn, Close_Btn;
};

void RegisterHeroScreens();

}  // namespace game
