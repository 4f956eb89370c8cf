#include "game/screens/hero_screens.h"
#include "game/screens/hero_screen_parts.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/screens/top_panel.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/res_refresh_event_mgr.h"
#include "game/state/state_clock.h"
#include "game/survivors/hero_deploy_mgr.h"
#include "game/survivors/hero_rules.h"
#include "game/state/screen_seams.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;
namespace hr = hero_rules;
using namespace hero_ui;

namespace {


std::string PairText(const std::vector<int>& pair) {
    return pair.size() >= 2 ? TranstionMgr::GetTranstion(pair[0], pair[1]) : std::string();
}
void Active(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
HeroSave* SaveOf(int heroId) {
    auto* m = GameDataMgr::InsIfAlive();
    return m ? m->GetHeroDataSave(heroId) : nullptr;
}
void SetLook(engine::ui::Button* b, hr::ButtonLook look) {
    if (!b) return;
    if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>())
        img->SetColor(look == hr::ButtonLook::Normal ? kGreen : look == hr::ButtonLook::Grey ? kGrey : kGold);
}
void LoadPortrait(engine::ui::Image* img, int iconIndex, bool gray) {
    if (!img) return;
    img->SetColor(engine::Color::white());
    // A portrait already on the picture is not loaded again: each load reads the whole portrait
    // sheet, and the codex redraws its 22 cards at every opening.
    static std::unordered_map<engine::InstanceId, int> shown;
    const int key = iconIndex * 2 + (gray ? 1 : 0);
    auto [it, added] = shown.try_emplace(img->GetInstanceID(), key);
    if (!added && it->second == key && img->sprite()) return;
    it->second = key;
    if (gray) FunctionMergeSprites::LoadSprite(img, "HeroRole_180x212_Gray", fmt::format("HeroRoleGray180x212_{0}", iconIndex));
    else FunctionMergeSprites::LoadSprite(img, "HeroRole_180x212", fmt::format("HeroRole180x212_{0}", iconIndex));
}
std::string RoomName(int roomId) {
    if (roomId <= 0 || roomId > 21) return {};
    for (const auto& b : BuildBase_ExcleData::GetArray())
        if (b.ID == roomId) return PairText(b.BuildName);
    return {};
}
bool RoomUnlocked(int roomId) {
    auto* m = GameDataMgr::InsIfAlive();
    if (!m || !m->sceneData) return false;
    const auto& list = m->sceneData->unlockRoomId;
    return std::find(list.begin(), list.end(), static_cast<RoomType>(roomId)) != list.end();
}
std::string BonusText(const HeroBase_ExcleField& row, int level) {
    return GlobalBuffMgr::FormatBuffDisplayValue(HeroDeployMgr::GetHeroEffValue(row.HeroID, level),
                                                 static_cast<BuffEffectType>(row.EffectBonusType));
}
// The bonus label: its line names the value.
std::string BonusLine(const HeroBase_ExcleField& row, int level) {
    if (row.EffDes.size() < 2) return {};
    return TranstionMgr::GetTranstion(row.EffDes[0], row.EffDes[1], {BonusText(row, level)});
}
std::string Stars(int n) { return n <= 0 ? std::string() : fmt::format("{0}*", n); }

}  // namespace

// ---------------------------------------------------------------- codex

HeroAllPanel::HeroAllPanel() { uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog; }

void HeroAllPanel::Build(HeroAllPanel& p) {
    engine::Transform* b = Box(p, {690, 1120});
    Label("Title", b, T(23, 1), 38, {0, 500}, {500, 60});
    p.Content_trans = UIFactory::Node("Content_trans", b, {0, 0}, {660, 980})->transform();
    p.close_btn = UIFactory::AddButton("close_btn", b, "X", {300, 470}, {70, 70}, kClose);
    p.Recruitment_btn = UIFactory::AddButton("Recruitment_btn", b, T(23, 2), {0, -515}, {300, 70}, kGold);
    p.Recruitment_text = ButtonText(p.Recruitment_btn.get());
}

void HeroAllPanel::OnInit() {
    engine::Ref<HeroAllPanel> self = this;
    if (close_btn) close_btn->onClick.AddListener([self] {
        if (!self) return;
        Sound(MusicType_UI::M_Click);
        self->CloseSelf();
    });
    if (Recruitment_btn) Recruitment_btn->onClick.AddListener([] {
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("HeroDraw_Panel");
    });
}

void HeroAllPanel::OnShow(const std::shared_ptr<UIData>&) {
    TopResPanelStackMgr::Push(this, TopResPanelData::ForHeroCodex());
    RefreshCodex();
}

void HeroAllPanel::OnHide() { TopResPanelStackMgr::Pop(this); }

void HeroAllPanel::RefreshCodex() {
    owned.clear();
    notOwned.clear();
    pending.clear();
    for (const auto& row : HeroBase_ExcleData::GetArray()) {
        if (SaveOf(row.HeroID)) owned.push_back(row.HeroID);
        else if (row.HeroID == HeroDeployMgr::ManagerHeroId || row.HeroID == HeroDeployMgr::CombatHeroId ||
                 RoomUnlocked(row.ShopID1))
            notOwned.push_back(row.HeroID);
        else pending.push_back(row.HeroID);
    }
    engine::Log::Info(fmt::format("owned: {0} notOwned: {1} pending: {2}", owned.size(), notOwned.size(), pending.size()));
    std::stable_sort(owned.begin(), owned.end(), [](int a, int b) {
        const int sa = SaveOf(a)->heroStar, sb = SaveOf(b)->heroStar;
        return sa != sb ? sa < sb : a < b;
    });
    std::vector<std::pair<int, HeroRoleItem::DisplayMode>> order;
    for (int id : owned) order.emplace_back(id, HeroRoleItem::DisplayMode::Owned);
    for (int id : notOwned) order.emplace_back(id, HeroRoleItem::DisplayMode::NotOwned);
    for (int id : pending) order.emplace_back(id, HeroRoleItem::DisplayMode::PendingUnlock);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i >= itemList.size()) {
            const int col = static_cast<int>(i % 4), rowIdx = static_cast<int>(i / 4);
            const glm::vec2 pos{-240.f + 160.f * static_cast<float>(col), 370.f - 155.f * static_cast<float>(rowIdx)};
            auto* root = UIFactory::AddButton(fmt::format("HeroRoleItem_{0}", i), Content_trans.get(), "", pos, {150, 150},
                                              {0.22f, 0.22f, 0.25f, 1});
            auto* item = root->gameObject()->AddComponent<HeroRoleItem>();
            item->root_Button = root;
            engine::Transform* r = root->transform();
            item->unlockGroup_obj = UIFactory::Node("unlockGroup_obj", r, {0, 0}, {150, 158});
            item->ownedPortrait_img = UIFactory::AddImage("ownedPortrait_img", item->unlockGroup_obj->transform(),
                                                          engine::Color::white(), {0, 10}, {120, 140});
            item->lockGroup_obj = UIFactory::Node("lockGroup_obj", r, {0, 0}, {150, 158});
            item->lockSilhouette_img = UIFactory::AddImage("lockSilhouette_img", r, engine::Color::white(), {0, 10},
                                                           {120, 140});
            item->name_Text = Label("name_Text", r, "", 18, {0, 62}, {150, 26});
            item->starRow_obj = UIFactory::Node("starRow_obj", r, {0, 40}, {150, 24});
            item->star_Text = Label("star_Text", item->starRow_obj->transform(), "", 18, {0, 0}, {150, 24});
            item->level_Text = Label("level_Text", r, "", 18, {0, -62}, {150, 26});
            item->canUpIndicator_obj = UIFactory::AddImage("canUpIndicator_obj", r, {0.9f, 0.2f, 0.2f, 1}, {60, 64},
                                                           {18, 18})->gameObject();
            item->workStateRoot_obj = UIFactory::Node("workStateRoot_obj", r, {0, -38}, {150, 24});
            item->workState_Text = Label("workState_Text", item->workStateRoot_obj->transform(), T(24, 1), 18, {0, 0},
                                         {150, 24});
            item->waitUnlockGroup_obj = UIFactory::Node("waitUnlockGroup_obj", r, {0, -40}, {150, 60});
            item->waitUnlockIcon_img = UIFactory::AddImage("waitUnlockIcon_Nimg", item->waitUnlockGroup_obj->transform(),
                                                           kBlue, {-55, -20}, {26, 26});
            item->waitUnlockHint_Text = Label("waitUnlockHint_Text", item->waitUnlockGroup_obj->transform(), "", 18,
                                              {10, -20}, {130, 40});
            // "Build a {room} first" names a room: shrink it to the card instead of cutting it.
            item->waitUnlockHint_Text->resizeTextForBestFit = true;
            item->waitUnlockHint_Text->resizeTextMinSize = 10;
            item->waitUnlockHint_Text->resizeTextMaxSize = 18;
            engine::Ref<HeroRoleItem> ref = item;
            root->onClick.AddListener([ref] {
                if (ref) ref->OnClickOpenHeroDataPanel();
            });
            itemList.push_back(item);
        }
        HeroRoleItem* item = itemList[i].get();
        if (!item) continue;
        item->OnInit(order[i].first);
        if (order[i].second == HeroRoleItem::DisplayMode::Owned) item->BindOwnedCard();
        else item->SetDisplayMode(order[i].second);
    }
}

engine::ui::Button* HeroAllPanel::GetGuideHeroItemBtn(int heroId) {
    for (auto& it : itemList)
        if (it && it->CachedHeroId() == heroId) return it->root_Button.get();
    engine::Log::Warning(fmt::format("TriggerHero: HeroAllPanel 未找到 heroId={0}", heroId));
    return !itemList.empty() && itemList[0] ? itemList[0]->root_Button.get() : nullptr;
}

void HeroRoleItem::OnInit(int heroId) {
    cachedHeroId_ = heroId;
    curHeroCfg = HeroDeployMgr::Row(heroId);
    curHeroSave = SaveOf(heroId);
    if (name_Text && curHeroCfg) name_Text->SetText(PairText(curHeroCfg->HeroName));
}

void HeroRoleItem::BindOwnedCard() {
    SetDisplayMode(DisplayMode::Owned);
    if (!curHeroCfg || !curHeroSave) return;
    const int cap = hr::GetCurStarMaxLevel(curHeroCfg->HeroID, curHeroSave->heroStar);
    if (level_Text) level_Text->SetText(fmt::format("{0} {1}/{2}", T(1, 42), curHeroSave->heroLevel, cap));
    if (star_Text) star_Text->SetText(Stars(std::max(0, curHeroSave->heroStar)));
    Active(canUpIndicator_obj, hr::ComputeOwnedCanUp(*curHeroCfg, *curHeroSave, cap, Res(hr::kHeroExp)));
    Active(workStateRoot_obj, curHeroSave->workeing);
}

void HeroRoleItem::SetDisplayMode(DisplayMode mode) {
    curDisplayMode = mode;
    const bool owned = mode == DisplayMode::Owned, notOwned = mode == DisplayMode::NotOwned,
               pendingM = mode == DisplayMode::PendingUnlock;
    Active(unlockGroup_obj, owned || notOwned);
    Active(lockGroup_obj, pendingM);
    Active(waitUnlockGroup_obj, notOwned || pendingM);
    if (!curHeroCfg) return;
    if (owned || notOwned) LoadPortrait(ownedPortrait_img.get(), curHeroCfg->iconIndex, false);
    if (notOwned) {
        Active(starRow_obj, false);
        Active(workStateRoot_obj, false);
        Active(canUpIndicator_obj, false);
        if (level_Text) level_Text->SetText("");
        if (waitUnlockIcon_img) {
            waitUnlockIcon_img->gameObject()->SetActive(curHeroCfg->unlockConst > 0);
            waitUnlockIcon_img->SetColor(curHeroCfg->unlockConst == 2 ? kBlue : kGold);
        }
        if (waitUnlockHint_Text)
            waitUnlockHint_Text->SetText(curHeroCfg->unlockConst == 2   ? std::to_string(curHeroCfg->unlockDiamondNum)
                                         : curHeroCfg->unlockConst == 1 ? T(1, 11)
                                                                        : T(23, 2));
    } else if (owned) {
        Active(starRow_obj, true);
    } else {
        Active(starRow_obj, false);
        Active(workStateRoot_obj, false);
        Active(canUpIndicator_obj, false);
        if (level_Text) level_Text->SetText("");
        if (waitUnlockIcon_img) waitUnlockIcon_img->gameObject()->SetActive(false);
        if (waitUnlockHint_Text)
            waitUnlockHint_Text->SetText(curHeroCfg->ShopID1 >= 21
                                             ? T(23, 2)
                                             : TranstionMgr::GetTranstion(24, 11, {RoomName(curHeroCfg->ShopID1)}));
    }
    if (lockSilhouette_img) {
        lockSilhouette_img->gameObject()->SetActive(notOwned || pendingM);
        if (notOwned || pendingM) LoadPortrait(lockSilhouette_img.get(), curHeroCfg->iconIndex, true);
    }
}

void HeroRoleItem::OnClickOpenHeroDataPanel() {
    if (curDisplayMode == DisplayMode::PendingUnlock) {
        Sound(MusicType_UI::M_Click_Error);
        return;
    }
    GlobalMethod::SetRecordHeroID(cachedHeroId_, curDisplayMode == DisplayMode::NotOwned);
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("HeroDataPanel", GlobalMethod::m_HeroDataPanelData);
}

// ---------------------------------------------------------------- detail

HeroDataPanel::HeroDataPanel() { uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog; }

void HeroDataPanel::Build(HeroDataPanel& p) {
    engine::Transform* b = Box(p, {690, 1120});
    p.name_text = Label("name_text", b, "", 40, {0, 500}, {500, 60});
    p.roomName_text = Label("roomName_text", b, "", 26, {0, 445}, {500, 40});
    p.heroPortrait_img = UIFactory::AddImage("heroSpine_skeleton", b, engine::Color::white(), {0, 250}, {260, 300});
    p.star_Text = Label("Star_obj", b, "", 30, {0, 80}, {400, 40});
    p.workState_text = Label("workState_text", b, T(24, 1), 24, {220, 380}, {200, 36});
    p.shopBonus_Text = Label("shopBonus_Text", b, "", 26, {-120, 30}, {360, 40});
    p.shopBonusNum_Text = Label("shopBonusNum_Text", b, "", 30, {180, 30}, {200, 40});
    p.upLv_obj = UIFactory::Node("upLv_obj", b, {0, -80}, {600, 160});
    p.level_Text = Label("level_Text", p.upLv_obj->transform(), "", 30, {0, 40}, {500, 40});
    p.UpExpNum_Text = Label("UpExpNum_Text", p.upLv_obj->transform(), "", 26, {0, -10}, {500, 40});
    p.levelCap_Text = Label("levelCap_Text", p.upLv_obj->transform(), T(24, 4), 22, {0, -55}, {500, 36});
    p.upStar_obj = UIFactory::Node("upStar_obj", b, {0, -80}, {600, 160});
    p.UpStarNum_Text = Label("UpStarNum_Text", p.upStar_obj->transform(), "", 28, {-60, 20}, {300, 40});
    p.addHeroFrag_btn = UIFactory::AddButton("addHeroFrag_btn", p.upStar_obj->transform(), "+", {160, 20}, {60, 60}, kBlue);
    p.Up_NBtn = UIFactory::AddButton("Up_NBtn", b, T(1, 4), {0, -260}, {300, 90}, kGreen);
    p.Up_Text = ButtonText(p.Up_NBtn.get());
    p.adv2_btn = UIFactory::AddButton("adv2_btn", b, T(1, 13), {230, -260}, {150, 70}, kBlue);
    p.adv2Tips_obj = UIFactory::AddImage("adv2Tips_obj", p.adv2_btn->transform(), {0.9f, 0.2f, 0.2f, 1}, {65, 28},
                                         {18, 18})->gameObject();
    p.unlockHeroGroup_obj = UIFactory::Node("unlockHeroGroup_obj", b, {0, -400}, {660, 120});
    p.unlockHeroAds_Nbtn = UIFactory::AddButton("unlockHeroAds_Nbtn", p.unlockHeroGroup_obj->transform(), T(1, 68),
                                                {-140, 0}, {280, 90}, kGold);
    p.unlockHeroAds_text = ButtonText(p.unlockHeroAds_Nbtn.get());
    p.HeroRecruitment_Nbtn = UIFactory::AddButton("HeroRecruitment_Nbtn", p.unlockHeroGroup_obj->transform(), T(1, 69),
                                                  {160, 0}, {240, 90}, kBlue);
    p.left_btn = UIFactory::AddButton("left_btn", b, "<", {-300, 250}, {70, 100}, kBlue);
    p.right_btn = UIFactory::AddButton("right_btn", b, ">", {300, 250}, {70, 100}, kBlue);
    p.barck_btn = UIFactory::AddButton("barck_btn", b, "X", {300, 470}, {70, 70}, kClose);
    // The fragment shop.
    p.fragPopup_obj = UIFactory::AddImage("addHeroFragBG_obj", b, {0.1f, 0.1f, 0.12f, 0.98f}, {0, -80}, {520, 360})
                          ->gameObject();
    engine::Transform* pop = p.fragPopup_obj->transform();
    Label("addHeroFragTittle_text", pop, T(24, 5), 30, {0, 130}, {480, 40});
    Label("addHeroFragDec_Text", pop, T(24, 6), 22, {0, 80}, {480, 40});
    p.addHeroFragNum_text = Label("addHeroFragNum_text", pop, "", 30, {0, 20}, {300, 40});
    p.addHeroFrag_Nbtn = UIFactory::AddButton("addHeroFrag_Nbtn", pop, "", {0, -90}, {240, 80}, kGreen);
    p.addDiamondNum_Text = ButtonText(p.addHeroFrag_Nbtn.get());
    p.addHeroFragClose_btn = UIFactory::AddButton("addHeroFragClose_btn", pop, "X", {230, 150}, {56, 56},
                                                  kClose);
}

void HeroDataPanel::OnInit() {
    engine::Ref<HeroDataPanel> self = this;
    auto bind = [self](const engine::Ref<engine::ui::Button>& b, auto fn) {
        if (b) b->onClick.AddListener([self, fn] {
            if (self) fn(*self);
        });
    };
    bind(Up_NBtn, [](HeroDataPanel& p) { p.OnClickMainAction(); });
    bind(unlockHeroAds_Nbtn, [](HeroDataPanel& p) { p.OnClickUnlockAdsOrDiamond(); });
    bind(left_btn, [](HeroDataPanel& p) { p.Browse(-1); });
    bind(right_btn, [](HeroDataPanel& p) { p.Browse(1); });
    bind(adv2_btn, [](HeroDataPanel& p) {
        Sound(MusicType_UI::M_SwitchTab);
        if (!p.owned) return;
        p.isStarUpgradeMode = !p.isStarUpgradeMode;
        p.RefreshFullPanel();
    });
    bind(barck_btn, [](HeroDataPanel& p) {
        if (p.isStarUpgradeMode && p.owned) {
            p.isStarUpgradeMode = false;
            p.RefreshFullPanel();
            return;
        }
        p.CloseSelf();
    });
    bind(HeroRecruitment_Nbtn, [](HeroDataPanel& p) {
        if (UIMgr* ui = UIMgr::Ins())
            ui->ShowUIByName(p.curHeroId == HeroDeployMgr::ManagerHeroId ? "HeroDraw_Panel_hero22" : "HeroDraw_Panel");
    });
    bind(addHeroFrag_btn, [](HeroDataPanel& p) {
        if (p.curHeroId == HeroDeployMgr::ManagerHeroId) {
            if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("HeroDraw_Panel_hero22");
            return;
        }
        if (!p.curHeroCfg) return;
        Sound(MusicType_UI::M_OpenUIPanel);
        const auto* next = hr::NextStarRow(*p.curHeroCfg, p.shownSave.heroStar);
        const int n = hr::FragmentShopCount(next ? next->StarUpFrag : 0, p.shownSave.heroFragCount);
        if (p.addHeroFragNum_text) p.addHeroFragNum_text->SetText(fmt::format("x{0}", n));
        if (p.addDiamondNum_Text) p.addDiamondNum_Text->SetText(std::to_string(n * p.curHeroCfg->FageDiamonNum));
        Active(p.fragPopup_obj, true);
    });
    bind(addHeroFrag_Nbtn, [](HeroDataPanel& p) {
        Sound(MusicType_UI::M_Click);
        if (!p.owned) {
            Sound(MusicType_UI::M_Click_Error);
            return;
        }
        if (hr::BuyFragments(p.curHeroId) == hr::Outcome::Done) {
            Active(p.fragPopup_obj, false);
            p.RefreshFullPanel();
            RefreshHeroCodexIfOpen();
        } else {
            Sound(MusicType_UI::M_Click_Error);
            GlobalMethod::Ins()->ShowTips(T(2, 31));
        }
    });
    bind(addHeroFragClose_btn, [](HeroDataPanel& p) {
        Sound(MusicType_UI::M_Click);
        Active(p.fragPopup_obj, false);
    });
}

void HeroDataPanel::OnShow(const std::shared_ptr<UIData>& uiData) {
    auto data = std::dynamic_pointer_cast<HeroDataPanelData>(uiData);
    if (!data) data = GlobalMethod::m_HeroDataPanelData;
    curHeroId = data ? data->heroCfgId : 0;
    openWithUnownedMaxPreview = data && data->previewUnownedAsMaxed;
    browseHeroIds.clear();
    if (auto* m = GameDataMgr::InsIfAlive())
        if (auto* map = m->GetAllHeroDataSave())
            for (auto& [id, s] : *map) browseHeroIds.push_back(id);
    isStarUpgradeMode = false;
    Active(fragPopup_obj, false);
    TopResPanelStackMgr::Push(this, TopResPanelData::ForHeroCodex());
    RefreshFullPanel();
    BindListeners(true);
    engine::Log::Info(fmt::format("HeroDataPanel: hero {0}{1}", curHeroId, owned ? "" : " (preview)"));
}

void HeroDataPanel::OnHide() {
    BindListeners(false);
    TopResPanelStackMgr::Pop(this);
}

// Hero experience and the shown hero's fragments redraw the panel while it is shown.
void HeroDataPanel::BindListeners(bool on) {
    auto& events = *ResRefreshEventMgr::Ins();
    engine::Ref<HeroDataPanel> self = this;
    const ResCallback cb(this, 1, [self] {
        if (self && self->owned) self->RefreshFullPanel();
    });
    if (listenedFragment_ != 0) events.RemoveListener(static_cast<ResType>(listenedFragment_), cb);
    events.RemoveListener(ResType::HeroExp, cb);
    listenedFragment_ = 0;
    if (!on) return;
    events.AddListener(ResType::HeroExp, cb);
    if (curHeroId > 0 && HeroDeployMgr::Row(curHeroId)) {
        listenedFragment_ = curHeroId;
        events.AddListener(static_cast<ResType>(curHeroId), cb);
    }
}

void HeroDataPanel::Update() {
    // The balances behind the level block and the main button are read again every second too.
    refreshTimer_ += engine::Time::unscaledDeltaTime();
    if (refreshTimer_ < 1.f) return;
    refreshTimer_ = 0;
    if (owned) RefreshFullPanel();
}

void HeroDataPanel::RefreshFullPanel() {
    if (curHeroId <= 0) return;
    curHeroCfg = HeroDeployMgr::Row(curHeroId);
    if (!curHeroCfg) {
        engine::Log::Error(fmt::format("HeroDataPanel: hero {0} has no HeroBase row", curHeroId));
        return;
    }
    const HeroSave* real = SaveOf(curHeroId);
    owned = real != nullptr;
    // An unowned hero always shows its top preview (also when opened without the preview flag).
    shownSave = real ? *real : hr::MaxPreview(*curHeroCfg);
    if (!owned) isStarUpgradeMode = false;
    Active(left_btn ? engine::Ref<engine::GameObject>(left_btn->gameObject()) : nullptr, owned);
    Active(right_btn ? engine::Ref<engine::GameObject>(right_btn->gameObject()) : nullptr, owned);
    if (name_text) name_text->SetText(PairText(curHeroCfg->HeroName));
    if (roomName_text) {
        roomName_text->gameObject()->SetActive(curHeroCfg->ShopID1 <= 21);
        roomName_text->SetText(RoomName(curHeroCfg->ShopID1));
    }
    LoadPortrait(heroPortrait_img.get(), curHeroCfg->iconIndex, false);
    if (heroPortrait_img) PlayHeroSkeleton(heroPortrait_img->transform(), *curHeroCfg, "animation", heroPortrait_img.get());
    if (shopBonus_Text) shopBonus_Text->SetText(BonusLine(*curHeroCfg, shownSave.heroLevel));
    if (shopBonusNum_Text) shopBonusNum_Text->SetText(BonusText(*curHeroCfg, shownSave.heroLevel));
    if (workState_text) workState_text->gameObject()->SetActive(owned && shownSave.workeing);
    Active(unlockHeroGroup_obj, !owned);
    if (!owned && unlockHeroAds_Nbtn) {
        const int c = curHeroCfg->unlockConst;
        unlockHeroAds_Nbtn->gameObject()->SetActive(c == 1 || c == 2);
        const bool paysDiamonds = c == 2 || (AdsRemoved() && curHeroId != hr::kFreeUnlockHeroId);
        if (unlockHeroAds_text)
            unlockHeroAds_text->SetText(paysDiamonds ? std::to_string(curHeroCfg->unlockDiamondNum) : T(1, 68));
    }
    Active(upLv_obj, !isStarUpgradeMode);
    Active(upStar_obj, isStarUpgradeMode);
    const int cap = hr::GetCurStarMaxLevel(curHeroId, shownSave.heroStar);
    const int cost = hr::GetExpCostForNextLevel(shownSave.heroLevel);
    const int exp = Res(hr::kHeroExp);
    if (level_Text) level_Text->SetText(fmt::format("{0} {1}/{2}", T(1, 42), shownSave.heroLevel, cap));
    if (UpExpNum_Text)
        UpExpNum_Text->SetText(owned && shownSave.heroLevel < cap && cost > 0
                                   ? fmt::format("<color=#{0}>{1}</color>/{2}", exp < cost ? "FFFFFF" : "2FFF2A", exp, cost)
                                   : std::string());
    mainButton = hr::MainButtonFor(*curHeroCfg, shownSave, isStarUpgradeMode, exp);
    if (Up_NBtn) Up_NBtn->gameObject()->SetActive(owned);
    if (Up_Text) Up_Text->SetText(T(1, mainButton.textLine));
    SetLook(Up_NBtn.get(), mainButton.look);
    const auto* next = hr::NextStarRow(*curHeroCfg, shownSave.heroStar);
    if (UpStarNum_Text)
        UpStarNum_Text->SetText(next ? fmt::format("{0}/{1}", shownSave.heroFragCount, next->StarUpFrag) : std::string());
    if (addHeroFrag_btn) addHeroFrag_btn->gameObject()->SetActive(next != nullptr);
    const hr::StarRow stars = hr::StarRowFor(owned ? shownSave.heroStar : 0, isStarUpgradeMode);
    int shown = 0;
    for (bool s : stars.slot) shown += s ? 1 : 0;
    if (star_Text) star_Text->SetText(Stars(shown));
    if (adv2_btn) adv2_btn->gameObject()->SetActive(owned && shownSave.heroStar < curHeroCfg->maxStar);
    Active(adv2Tips_obj, owned && !isStarUpgradeMode && next && shownSave.heroFragCount >= next->StarUpFrag);
}

void HeroDataPanel::OnClickMainAction() {
    if (!owned || !curHeroCfg) return;
    const bool atCap = shownSave.heroLevel >= hr::GetCurStarMaxLevel(curHeroId, shownSave.heroStar);
    const bool hasNext = hr::NextStarRow(*curHeroCfg, shownSave.heroStar) != nullptr;
    if (isStarUpgradeMode) {
        const hr::Outcome o = hr::TryStarUp(curHeroId);
        if (o == hr::Outcome::Impossible) Sound(MusicType_UI::M_Click_Error);
        else if (o == hr::Outcome::Short) Sound(MusicType_UI::M_Click_Gray);
        else {
            Sound(MusicType_UI::M_HeroStarUp);
            RefreshFullPanel();
            const int star = shownSave.heroStar;
            SpawnHeroEffect(star < 6 ? "UIEff_HeroRoleUpStar1" : "UIEff_HeroRoleUpStar2",
                            star_Text ? star_Text->transform() : transform(), 0.5f);
            RefreshHeroCodexIfOpen();
            GlobalMethod::Ins()->OnRecruitHero();
        }
        return;
    }
    if (atCap && hasNext) {
        Sound(MusicType_UI::M_Click);
        isStarUpgradeMode = true;
        RefreshFullPanel();
        return;
    }
    int shortfall = 0;
    const hr::Outcome o = hr::TryLevelUp(curHeroId, shortfall);
    if (o == hr::Outcome::Impossible) {
        Sound(MusicType_UI::M_Click_Error);
    } else if (o == hr::Outcome::Short) {
        Sound(MusicType_UI::M_Click_Gray);
        if (shortfall > 0)
            if (UIMgr* ui = UIMgr::Ins())
                ui->ShowUIByName("Hero_Exp_Purchase_Panel", std::make_shared<Hero_Exp_Purchase_PanelData>(shortfall));
    } else {
        Sound(MusicType_UI::M_HeroUpgrade);
        SpawnHeroEffect("UIEff_HeroRoleUp", heroPortrait_img ? heroPortrait_img->transform() : transform());
        RefreshFullPanel();
        RefreshHeroCodexIfOpen();
        GlobalMethod::Ins()->OnRecruitHero();
    }
}

void HeroDataPanel::OnClickUnlockAdsOrDiamond() {
    Sound(MusicType_UI::M_Click);
    engine::Ref<HeroDataPanel> self = this;
    const int heroId = curHeroId;
    hr::TryUnlock(heroId, AdsRemoved(), [self, heroId](bool ok) {
        if (!ok) {
            Sound(MusicType_UI::M_Click_Error);
            return;
        }
        AddOwnedHero(heroId);
        if (self) self->RefreshFullPanel();
    });
}

void HeroDataPanel::Browse(int delta) {
    if (browseHeroIds.size() <= 1) return;
    Sound(MusicType_UI::M_Click);
    const int n = static_cast<int>(browseHeroIds.size());
    auto it = std::find(browseHeroIds.begin(), browseHeroIds.end(), curHeroId);
    const int idx = it == browseHeroIds.end() ? 0 : static_cast<int>(it - browseHeroIds.begin());
    curHeroId = browseHeroIds[static_cast<std::size_t>((idx + delta + n) % n)];
    isStarUpgradeMode = false;
    RefreshFullPanel();
    BindListeners(true);
}

void HeroDataPanel::AddOwnedHero(int heroId) {
    // TryUnlock and the tutorial make the hero owned; here the screens follow.
    if (!SaveOf(heroId)) hr::AddOwnedHero(heroId);
    RefreshHeroCodexIfOpen();
    UIMgr* ui = UIMgr::Ins();
    if (!ui) return;
    if (auto* open = ui->GetShowingUI<HeroDraw_Panel_NewHero>()) {
        open->ShowNewHero(heroId);
        return;
    }
    auto data = std::make_shared<HeroDraw_Panel_NewHeroData>();
    data->heroId = heroId;
    ui->ShowUIByName("HeroDraw_Panel_NewHero", data);
}

void HeroDataPanel::RefreshHeroCodexIfOpen() {
    if (UIMgr* ui = UIMgr::Ins())
        if (auto* codex = ui->GetShowingUI<HeroAllPanel>()) codex->RefreshCodex();
}

// ---------------------------------------------------------------- reveal

HeroDraw_Panel_NewHero::HeroDraw_Panel_NewHero() { uiHierarchyLevelLevel = UI_HierarchyLevel::Tips; }

void HeroDraw_Panel_NewHero::Build(HeroDraw_Panel_NewHero& p) {
    UIFactory::Fill("Shade", p.transform())->AddComponent<engine::ui::Image>()->SetColor({0.02f, 0.02f, 0.05f, 0.92f});
    engine::Transform* t = p.transform();
    p.newHeroName_text = Label("newHeroName_text", t, "", 48, {0, 420}, {600, 70});
    p.newHeroPortrait_img = UIFactory::AddImage("newHeroSpine", t, engine::Color::white(), {0, 130}, {360, 424});
    p.newHeroRoomName_text = Label("newHeroRoomName_text", t, "", 30, {0, -130}, {600, 44});
    p.newHeroSkillName_Text = Label("newHeroSkillName_Text", t, "", 30, {-90, -190}, {400, 44});
    p.newHeroSkillNum_Text = Label("newHeroSkillNum_Text", t, "", 34, {200, -190}, {200, 44});
    p.ClickContinue2_Text = Label("ClickContinue2_Text", t, T(1, 14), 26, {0, -480}, {600, 40});
    // Last, so a tap anywhere closes the reveal.
    p.newHeroMask_btn = UIFactory::AddButton("newHeroMask_btn", t, "", {0, 0}, {720, 1280}, {0, 0, 0, 0.01f});
}

void HeroDraw_Panel_NewHero::OnInit() {
    engine::Ref<HeroDraw_Panel_NewHero> self = this;
    if (newHeroMask_btn) newHeroMask_btn->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
}

void HeroDraw_Panel_NewHero::OnShow(const std::shared_ptr<UIData>& uiData) {
    Sound(MusicType_UI::M_UnlockNewHero);
    if (auto d = std::dynamic_pointer_cast<HeroDraw_Panel_NewHeroData>(uiData); d && d->heroId > 0) ShowNewHero(d->heroId);
}

void HeroDraw_Panel_NewHero::ShowNewHero(int heroId) {
    Sound(MusicType_UI::M_UnlockNewHero);
    newHero_proper = HeroDeployMgr::Row(heroId);
    if (!newHero_proper) return;
    engine::Log::Info(fmt::format("new hero revealed: {0}", heroId));
    if (newHeroName_text) newHeroName_text->SetText(PairText(newHero_proper->HeroName));
    LoadPortrait(newHeroPortrait_img.get(), newHero_proper->iconIndex, false);
    if (newHeroPortrait_img)
        PlayHeroSkeleton(newHeroPortrait_img->transform(), *newHero_proper, "animation", newHeroPortrait_img.get());
    if (newHeroRoomName_text) {
        newHeroRoomName_text->gameObject()->SetActive(newHero_proper->ShopID1 <= 21);
        newHeroRoomName_text->SetText(RoomName(newHero_proper->ShopID1));
    }
    if (newHeroSkillName_Text) newHeroSkillName_Text->SetText(BonusLine(*newHero_proper, 1));
    if (newHeroSkillNum_Text) newHeroSkillNum_Text->SetText(BonusText(*newHero_proper, 1));
}

// ---------------------------------------------------------------- manager offer

HeroDraw_Panel_hero22::HeroDraw_Panel_hero22() { uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog; }

void HeroDraw_Panel_hero22::Build(HeroDraw_Panel_hero22& p) {
    engine::Transform* b = Box(p, {640, 760});
    p.name_text = Label("name_text", b, "", 38, {0, 320}, {560, 56});
    p.commanderPopup1_text = Label("commanderPopup1_text", b, "", 26, {0, 250}, {560, 40});
    p.commanderPopup2_text = Label("commanderPopup2_text", b, "", 26, {0, 200}, {560, 40});
    for (int i = 0; i < 3; ++i) {
        auto* item = UIFactory::AddImage(fmt::format("CommonConstItem_{0}", i), b, {0.25f, 0.25f, 0.3f, 1},
                                         {-180.f + 180.f * static_cast<float>(i), 40}, {150, 150});
        Label("Num", item->transform(), "", 24, {0, -60}, {150, 30});
        p.commanderAwardItem.push_back(item->gameObject());
    }
    p.commanderPopup_btn = UIFactory::AddButton("commanderPopup_btn", b, "", {0, -200}, {300, 90}, kGrey);
    p.price_text = ButtonText(p.commanderPopup_btn.get());
    p.falsePrice_text = Label("falsePrice_text", b, "", 22, {0, -130}, {300, 34});
    p.newHeroMask_btn = UIFactory::AddButton("newHeroMask_btn", b, "X", {280, 340}, {64, 64}, kClose);
    Label("ClickContinue_Text", b, T(1, 14), 22, {0, -320}, {560, 36});
}

void HeroDraw_Panel_hero22::OnInit() {
    engine::Ref<HeroDraw_Panel_hero22> self = this;
    if (newHeroMask_btn) newHeroMask_btn->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
    // The purchase belongs to the shop: without it the button stays grey.
    if (commanderPopup_btn)
        commanderPopup_btn->onClick.AddListener([self] {
            IHeroOfferShopHooks* shop = ScreenSeams::heroOfferShop().get();
            if (!self || !shop || !self->commander_proper) {
                Sound(MusicType_UI::M_Click_Gray);
                return;
            }
            Sound(MusicType_UI::M_Click);
            const int index = self->offerIndex;
            shop->Purchase(index, [self, index] {
                if (self) self->OnOfferCompleted(index);
                else hero_rules::GrantManagerOffer(index);
            });
        });
}

void HeroDraw_Panel_hero22::OnOfferCompleted(int index) {
    if (!hero_rules::GrantManagerOffer(index)) return;
    if (!gameObject()->activeInHierarchy()) return;
    completed = true;
    completedIndex = index;
    CloseSelf();
}

void HeroDraw_Panel_hero22::OnHide() {
    if (!completed) return;
    completed = false;
    UIMgr* ui = UIMgr::Ins();
    if (ui && completedIndex == 0) {
        auto reveal = std::make_shared<HeroDraw_Panel_NewHeroData>();
        reveal->heroId = HeroDeployMgr::ManagerHeroId;
        ui->ShowUIByName("HeroDraw_Panel_NewHero", reveal);
    }
    if (auto* detail = UIMgr::Loaded<HeroDataPanel>(); detail && detail->gameObject()->activeInHierarchy())
        detail->RefreshFullPanel();
    if (auto* codex = UIMgr::Loaded<HeroAllPanel>(); codex && codex->gameObject()->activeInHierarchy())
        codex->RefreshCodex();
}

void HeroDraw_Panel_hero22::OnShow(const std::shared_ptr<UIData>&) {
    auto* m = GameDataMgr::InsIfAlive();
    const int index = m && m->data ? m->data->storeSave.buyHeroGiftIndex : 0;
    const auto& rows = HeroPayGiftPurchase_ExcleData::GetArray();
    completed = false;
    offerIndex = index;
    commander_proper = index >= 0 && static_cast<std::size_t>(index) < rows.size() ? &rows[static_cast<std::size_t>(index)] : nullptr;
    IHeroOfferShopHooks* shop = ScreenSeams::heroOfferShop().get();
    Tint(commanderPopup_btn.get(), shop && commander_proper ? kGold : kGrey);
    if (!commander_proper) {
        if (name_text) name_text->SetText(T(23, 17));
        for (auto& it : commanderAwardItem) Active(it, false);
        return;
    }
    if (name_text) name_text->SetText(PairText(commander_proper->Name));
    const int heroId = commander_proper->giftId.empty() ? HeroDeployMgr::ManagerHeroId : commander_proper->giftId[0];
    if (commanderPopup1_text)
        commanderPopup1_text->SetText(fmt::format("{0}%  {1}", commander_proper->ShowValue, T(23, 14)));
    if (commanderPopup2_text)
        commanderPopup2_text->SetText(TranstionMgr::GetTranstion(23, 18, {HeroDeployMgr::GetHeroEffValue(heroId, 1)}));
    if (shop) {
        const auto [price, before] = shop->PriceTexts(index);
        if (price_text) price_text->SetText(price);
        if (falsePrice_text) falsePrice_text->SetText(before);
    } else if (price_text) {
        price_text->SetText(T(23, 10));
    }
    for (std::size_t i = 0; i < commanderAwardItem.size(); ++i) {
        // An offer with fewer than three gifts hides the items it does not have.
        const bool has = i < commander_proper->giftId.size() && i < commander_proper->giftNum.size();
        Active(commanderAwardItem[i], has);
        if (!has || !commanderAwardItem[i]) continue;
        if (auto* num = commanderAwardItem[i]->transform()->Find("Num"))
            num->gameObject()->GetComponent<engine::ui::Text>()->SetText(fmt::format("x{0}", commander_proper->giftNum[i]));
    }
}

// ---------------------------------------------------------------- registry

void RegisterHeroScreens() {
    UIScreenRegistry::Register<HeroAllPanel>(HeroAllPanel::Build);
    UIScreenRegistry::Register<HeroDataPanel>(HeroDataPanel::Build);
    UIScreenRegistry::Register<HeroDraw_Panel>(HeroDraw_Panel::Build);
    UIScreenRegistry::Register<HeroDraw_Panel_NewHero>(HeroDraw_Panel_NewHero::Build);
    UIScreenRegistry::Register<HeroDraw_Panel_hero22>(HeroDraw_Panel_hero22::Build);
    UIScreenRegistry::Register<Hero_Exp_Purchase_Panel>(Hero_Exp_Purchase_Panel::Build);
}

}  // namespace game
