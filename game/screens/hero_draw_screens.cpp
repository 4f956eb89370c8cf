// The chests (HeroDraw_Panel), its probability rows and the hero-experience purchase.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_factory.h"
#include "game/config/game_const.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/hero_screens.h"
#include "game/screens/hero_screen_parts.h"
#include "game/screens/top_panel.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_clock.h"
#include "game/state/state_hooks.h"
#include "game/survivors/hero_deploy_mgr.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;
namespace hr = hero_rules;
using namespace hero_ui;

namespace {

// Seconds of unscaled time between two revealed results, and, below, the wait that lets the chest
// open before the first one. A draw of ten thus shows its last result about 0.5 + 9 * 0.1 = 1.4 s
// after the page opens, a little later in practice because each step waits for a frame.
constexpr float kRevealStep = 0.1f;
constexpr float kChestOpen = 0.5f;
constexpr const char* kOpenChestSkeleton = "OpenChest";
// The award group's resting height, shared by Build, by the reset at the start of a reveal and by
// the scroll target in StepReveal, so the scroll offset is measured from where the group really
// starts.
constexpr float kAwardGroupRestY = 120.f;

// Formats the time left for the free-draw hints. The fraction is cut off and a negative value
// becomes 0, so a timer that has just run out reads "00:00"; 125.9 gives 125 and then "02:05".
std::string Countdown(float seconds) {
    const int s = std::max(0, static_cast<int>(seconds));
    if (s < 3660) return fmt::format("{0:02}:{1:02}", s / 60, s % 60);
    return fmt::format("{0:02}:{1:02}:{2:02}", s / 3600, s / 60 % 60, s % 60);
}

}  // namespace

// ---------------------------------------------------------------- chests

HeroDraw_Panel::HeroDraw_Panel() { uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog; }

// Creates the home page, the probability popup and the draw page under one box. Nothing is hidden
// here: OnHomePanel_Show, called by OnShow, picks the page to see. Labels and buttons created with
// an empty text get it later, from RefreshChests for the chests and from OnPageDrawPanel_Show for
// the continue button.
void HeroDraw_Panel::Build(HeroDraw_Panel& p) {
    engine::Transform* b = Box(p, {690, 1120});
    p.home_obj = UIFactory::Node("HeroDrawBg_obj", b, {0, 0}, {690, 1120});
    engine::Transform* h = p.home_obj->transform();
    Label("heroTitle_text", h, T(23, 1), 40, {0, 500}, {600, 56});
    Label("heroSubtitle_text", h, T(23, 2), 24, {0, 455}, {600, 36});
    // The gold chest.
    UIFactory::AddImage("epicCard", h, {0.3f, 0.25f, 0.12f, 1}, {0, 250}, {620, 300});
    Label("epicTitle_text", h, T(23, 3), 34, {0, 360}, {600, 48});
    Label("epicDesc_text", h, T(23, 5), 22, {0, 315}, {600, 36});
    p.epicFree_text = Label("epicFree_text", h, "", 22, {0, 270}, {600, 36});
    p.btn1_nbtn = UIFactory::AddButton("btn1_nbtn", h, "", {-150, 175}, {240, 90}, kGold);
    p.btn2_nbtn = UIFactory::AddButton("btn2_nbtn", h, "", {150, 175}, {240, 90}, kGold);
    p.goldProb_btn = UIFactory::AddButton("goldProb_btn", h, "?", {280, 360}, {50, 50}, kBlue);
    // The silver chest.
    UIFactory::AddImage("seniorCard", h, {0.2f, 0.22f, 0.26f, 1}, {0, -100}, {620, 300});
    Label("seniorTitle_text", h, T(23, 4), 34, {0, 10}, {600, 48});
    Label("seniorDesc_text", h, T(23, 6), 22, {0, -35}, {600, 36});
    p.seniorFree_text = Label("seniorFree_text", h, "", 22, {0, -80}, {600, 36});
    p.btn3_nbtn = UIFactory::AddButton("btn3_nbtn", h, "", {-150, -175}, {240, 90}, kGold);
    p.btn4_nbtn = UIFactory::AddButton("btn4_nbtn", h, "", {150, -175}, {240, 90}, kGold);
    p.silverProb_btn = UIFactory::AddButton("silverProb_btn", h, "?", {280, 10}, {50, 50}, kBlue);
    // The caption of each button is looked up once and kept, since RefreshChests rewrites it each
    // time a price, key count or free draw changes. The sub-labels below stay fixed: one text for
    // the single draws, another for the draws of ten.
    p.btn1_text = ButtonText(p.btn1_nbtn.get());
    p.btn2_text = ButtonText(p.btn2_nbtn.get());
    p.btn3_text = ButtonText(p.btn3_nbtn.get());
    p.btn4_text = ButtonText(p.btn4_nbtn.get());
    Label("btn1Sub_text", p.btn1_nbtn->transform(), T(23, 8), 18, {0, -30}, {220, 26});
    Label("btn2Sub_text", p.btn2_nbtn->transform(), T(23, 9), 18, {0, -30}, {220, 26});
    Label("btn3Sub_text", p.btn3_nbtn->transform(), T(23, 8), 18, {0, -30}, {220, 26});
    Label("btn4Sub_text", p.btn4_nbtn->transform(), T(23, 9), 18, {0, -30}, {220, 26});
    // The manager offer card.
    p.paidCard_obj = UIFactory::Node("paidCard_obj", h, {0, -380}, {620, 120});
    // The caption set here is provisional; OnHomePanel_Show replaces it according to whether an
    // offer is left.
    p.paidHeroBuy_btn = UIFactory::AddButton("paidHeroBuy_btn", p.paidCard_obj->transform(), T(23, 2), {0, 0}, {400, 90},
                                             kBlue);
    p.back_btn = UIFactory::AddButton("back_btn", b, "X", {300, 470}, {70, 70}, kClose);
    // The probability popup.
    p.probPopup_obj = UIFactory::AddImage("probPopup_obj", b, {0.1f, 0.1f, 0.12f, 0.98f}, {0, 0}, {620, 900})->gameObject();
    p.probTittle_text = Label("probTittle_text", p.probPopup_obj->transform(), "", 34, {0, 400}, {560, 50});
    p.probList_trans = UIFactory::Node("probList", p.probPopup_obj->transform(), {0, -40}, {580, 760})->transform();
    p.probClose_btn = UIFactory::AddButton("probClose_btn", p.probPopup_obj->transform(), "X", {270, 410}, {56, 56},
                                           kClose);
    // The draw page.
    p.PageDraw_obj = UIFactory::Node("PageDraw_obj", b, {0, 0}, {690, 1120});
    engine::Transform* d = p.PageDraw_obj->transform();
    // A nearly transparent button the size of the whole page, so a press on the background leads
    // back to the chests. It is switched off while results are being revealed.
    p.DrawBG_btn = UIFactory::AddButton("DrawBG_btn", d, "", {0, 0}, {690, 1120}, {0, 0, 0, 0.01f});
    p.DrawTittle_text = Label("DrawTittle_text", d, T(23, 16), 38, {0, 500}, {600, 56});
    p.OpenChest_obj = UIFactory::Node("OpenChest_obj", d, {0, -120}, {300, 320});
    engine::GameObject* spine = engine::GameObject::CreateUI("openChest_spine", p.OpenChest_obj->transform());
    spine->rectTransform()->SetSizeDelta({300, 320});
    p.openChest_spine = spine->AddComponent<SkeletalHelp_UIGraphic>();
    p.AwardGroup_trans = UIFactory::Node("AwardGroup_trans", d, {0, kAwardGroupRestY}, {640, 720})->transform();
    p.drawContinue_btn = UIFactory::AddButton("drawContinue_btn", d, "", {0, -380}, {280, 90}, kGold);
    p.drawContinue_text = ButtonText(p.drawContinue_btn.get());
    Label("ClickContinue1_Text", d, T(1, 14), 22, {0, -480}, {600, 36});
}

void HeroDraw_Panel::OnInit() {
    engine::Ref<HeroDraw_Panel> self = this;
    // Binds a handler that receives the panel by reference. The listener holds a Ref and tests it
    // at each press, so the handler does not run once the panel is gone; a button that was not
    // built is skipped.
    auto bind = [self](const engine::Ref<engine::ui::Button>& b, auto fn) {
        if (b) b->onClick.AddListener([self, fn] {
            if (self) fn(*self);
        });
    };
    using K = hr::ChestKind;
    bind(btn1_nbtn, [](HeroDraw_Panel& p) { p.OnClickDrawBtn(K::Gold, 1); });
    bind(btn2_nbtn, [](HeroDraw_Panel& p) { p.OnClickDrawBtn(K::Gold, 10); });
    bind(btn3_nbtn, [](HeroDraw_Panel& p) { p.OnClickDrawBtn(K::Silver, 1); });
    bind(btn4_nbtn, [](HeroDraw_Panel& p) { p.OnClickDrawBtn(K::Silver, 10); });
    bind(goldProb_btn, [](HeroDraw_Panel& p) { p.OnProbPanel_Show(K::Gold); });
    bind(silverProb_btn, [](HeroDraw_Panel& p) { p.OnProbPanel_Show(K::Silver); });
    bind(paidHeroBuy_btn, [](HeroDraw_Panel&) {
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("HeroDraw_Panel_hero22");
    });
    bind(back_btn, [](HeroDraw_Panel& p) {
        // The offer screen opened by paidHeroBuy_btn is a separate UI, so it is hidden by name
        // first; closing this panel alone would not ask for that.
        if (UIMgr* ui = UIMgr::Ins()) ui->HideUI("HeroDraw_Panel_hero22");
        p.CloseSelf();
    });
    bind(probClose_btn, [](HeroDraw_Panel& p) {
        Sound(MusicType_UI::M_CloseUIPanel);
        if (p.probPopup_obj) p.probPopup_obj->SetActive(false);
    });
    bind(DrawBG_btn, [](HeroDraw_Panel& p) {
        Sound(MusicType_UI::M_Click);
        p.OnHomePanel_Show();
    });
    // Repeats the draw with the kind and count held in the panel. The count may differ from the
    // last draw's, because OnPageDrawPanel_Show sets it to the draw the button's caption offers.
    bind(drawContinue_btn, [](HeroDraw_Panel& p) {
        Sound(MusicType_UI::M_Click);
        p.OnClickDrawBtn(p.curChestKind, p.curDrawCount);
    });
}

// Pushes this panel's set of top-bar resources; OnHide pops it, and the two have to stay paired.
// The panel opens on the chests, whatever page it was left on.
void HeroDraw_Panel::OnShow(const std::shared_ptr<UIData>&) {
    TopResPanelStackMgr::Push(this, TopResPanelData::ForHeroDraw());
    OnHomePanel_Show();
}

// A draw can add heroes, so a hero detail screen or codex that is showing is refreshed when the
// chests close.
void HeroDraw_Panel::OnHide() {
    if (UIMgr* ui = UIMgr::Ins()) {
        if (auto* detail = ui->GetShowingUI<HeroDataPanel>()) detail->RefreshFullPanel();
        if (auto* codex = ui->GetShowingUI<HeroAllPanel>()) codex->RefreshCodex();
    }
    TopResPanelStackMgr::Pop(this);
}

// Returns to the chests from any page. Clearing revealing stops StepReveal, which Update would
// otherwise go on calling with the draw page hidden. The draw itself is already paid for, so only
// its presentation ends here.
void HeroDraw_Panel::OnHomePanel_Show() {
    revealing = false;
    if (home_obj) home_obj->SetActive(true);
    if (PageDraw_obj) PageDraw_obj->SetActive(false);
    if (probPopup_obj) probPopup_obj->SetActive(false);
    const StoreSave* store = Store();
    // The index must point at an existing row of the gift table. The test for a negative value
    // comes first, because the cast to an unsigned type would turn -1 into a huge number.
    const bool offer = store && store->buyHeroGiftIndex >= 0 &&
                       static_cast<std::size_t>(store->buyHeroGiftIndex) < HeroPayGiftPurchase_ExcleData::GetArray().size();
    // The card stays visible without an offer too; only its caption changes and its button stops
    // reacting.
    if (paidCard_obj) paidCard_obj->SetActive(true);
    if (auto* t = ButtonText(paidHeroBuy_btn.get())) t->SetText(offer ? T(23, 2) : T(23, 17));
    if (paidHeroBuy_btn) paidHeroBuy_btn->SetInteractable(offer);
    RefreshChests();
}

// Grey is a tint only and does not disable the button. A press on a grey chest button still
// reaches OnClickDrawBtn, which refuses the draw with the error sound.
void HeroDraw_Panel::SetChestButton(engine::ui::Button* b, engine::ui::Text* t, const std::string& text, bool grey) {
    if (t) t->SetText(text);
    Tint(b, grey ? kGrey : kGold);
}

// Recomputes captions, tints and countdowns of both chests from the save, the clock and the
// resources held. It runs when the home page opens and when a countdown ends, and it may itself
// grant a free draw.
void HeroDraw_Panel::RefreshChests() {
    StoreSave* store = Store();
    if (!store) return;
    const DateTime now = StateClock::Now();
    const auto* gold = hr::ChestRow(hr::ChestKind::Gold);
    const auto* silver = hr::ChestRow(hr::ChestKind::Silver);
    const int gems = Res(hr::kDiamond);
    // Missing rows grey their chest.
    for (auto* b : {btn1_nbtn.get(), btn2_nbtn.get()})
        if (b) b->SetInteractable(gold != nullptr);
    for (auto* b : {btn3_nbtn.get(), btn4_nbtn.get()})
        if (b) b->SetInteractable(silver != nullptr);
    if (gold) {
        // This has to run before the count and time are read below: it may grant a free draw, and
        // the caption would otherwise show a price for a draw that is free.
        if (hr::RefreshFreeGift(hr::ChestKind::Gold, *store, now))
            engine::Log::Info("gold chest: a free draw was granted");
        downTimeBtn1 = store->epicGiftCount <= 0;
        // Seconds until the next free draw: the cooldown in hours turned into seconds, less the
        // time since the last one. With a freeCd of 24 and 3600 s elapsed, 86400 - 3600 leaves
        // 82800, shown as "23:00:00". Update counts this value down between refreshes.
        timeBtn1 = static_cast<float>(gold->freeCd * 3600 - hr::SecondsSince(store->lastEpicGiftTime, now));
        // The caption follows the order free draw, key, diamonds. A key keeps the button gold
        // however few diamonds there are; the diamond price is compared only when there is no key.
        if (!downTimeBtn1) {
            SetChestButton(btn1_nbtn.get(), btn1_text.get(), T(1, 11), false);
            if (epicFree_text) epicFree_text->SetText(TranstionMgr::GetTranstion(23, 15, {gold->freeCd}));
        } else if (Res(hr::kGoldKey) >= 1) {
            SetChestButton(btn1_nbtn.get(), btn1_text.get(), "x1", false);
        } else {
            SetChestButton(btn1_nbtn.get(), btn1_text.get(), std::to_string(gold->cost1Num), gems < gold->cost1Num);
        }
        // A draw of ten is offered for keys only when all ten are there. With nine keys the
        // caption is the full diamond price, not a mix of both.
        if (Res(hr::kGoldKey) >= 10) SetChestButton(btn2_nbtn.get(), btn2_text.get(), "x10", false);
        else SetChestButton(btn2_nbtn.get(), btn2_text.get(), std::to_string(gold->cost10Num), gems < gold->cost10Num);
    }
    if (silver) {
        if (hr::RefreshFreeGift(hr::ChestKind::Silver, *store, now))
            engine::Log::Info("silver chest: a free draw was granted");
        // The cost rule for a single silver draw lives in GetSilverSingleDrawCost, which
        // OnClickDrawBtn and OnPageDrawPanel_Show ask too, so the caption and the action follow
        // the same choice.
        const auto cost = hr::GetSilverSingleDrawCost(*store, Res(hr::kSilverKey));
        // The countdown runs for each cost but Free, so the time to the next free draw is also
        // shown while an ad, a key or diamonds would pay.
        downTimeBtn3 = cost != hr::SilverSingleDrawCost::Free;
        timeBtn3 = static_cast<float>(silver->freeCd * 3600 - hr::SecondsSince(store->lastSeniorGiftTime, now));
        switch (cost) {
            case hr::SilverSingleDrawCost::Free:
                SetChestButton(btn3_nbtn.get(), btn3_text.get(), T(1, 11), false);
                if (seniorFree_text) seniorFree_text->SetText(TranstionMgr::GetTranstion(23, 15, {silver->freeCd}));
                break;
            case hr::SilverSingleDrawCost::Ad: SetChestButton(btn3_nbtn.get(), btn3_text.get(), T(1, 11) + " (AD)", false); break;
            case hr::SilverSingleDrawCost::Key: SetChestButton(btn3_nbtn.get(), btn3_text.get(), "x1", false); break;
            case hr::SilverSingleDrawCost::Diamond:
                SetChestButton(btn3_nbtn.get(), btn3_text.get(), std::to_string(silver->cost1Num), gems < silver->cost1Num);
                break;
        }
        if (Res(hr::kSilverKey) >= 10) SetChestButton(btn4_nbtn.get(), btn4_text.get(), "x10", false);
        else SetChestButton(btn4_nbtn.get(), btn4_text.get(), std::to_string(silver->cost10Num), gems < silver->cost10Num);
    }
}

// Drives the reveal and the two countdowns in unscaled time, so a changed time scale does not
// affect them. The reveal comes before the home page test because home_obj is hidden during a
// draw; after that return it would never advance.
void HeroDraw_Panel::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (revealing) StepReveal(dt);
    if (home_obj && !home_obj->activeSelf()) return;
    // Shows the time left, then takes off this frame. At zero RefreshChests works the time out
    // again from the save, which also corrects any drift from adding up frames. With a free draw
    // waiting, on is false and the hint written by RefreshChests stays.
    auto tick = [this, dt](bool on, float& left, engine::ui::Text* hint) {
        if (!on) return;
        if (hint) hint->SetText(T(23, 11) + Countdown(left));
        left -= dt;
        if (left <= 0) RefreshChests();
    };
    tick(downTimeBtn1, timeBtn1, epicFree_text.get());
    tick(downTimeBtn3, timeBtn3, seniorFree_text.get());
}

// Starts a draw from a chest button or the continue button. Payment comes first: the queue is
// built and the draw page opened only after TryConsumeForDraw succeeds. A refused single silver
// draw may go on through a rewarded video; any other refusal ends in the error sound.
void HeroDraw_Panel::OnClickDrawBtn(hr::ChestKind kind, int count) {
    // Stored before the payment is tried, because the draw page, the chest animation and the
    // video's callback below all read the kind and count from these fields.
    curChestKind = kind;
    curDrawCount = count;
    StoreSave* store = Store();
    if (!store) return;
    const DateTime now = StateClock::Now();
    if (hr::TryConsumeForDraw(kind, count, true, *store, now)) {
        Sound(count == 1 ? MusicType_UI::M_ShopDraw1 : MusicType_UI::M_ShopDraw2);
        hr::BuildDrawQueue(kind, count, drawQueue);
        engine::Log::Info(fmt::format("{0} chest: a draw of {1}, {2} results", kind == hr::ChestKind::Gold ? "gold" : "silver",
                                      count, drawQueue.size()));
        OnPageDrawPanel_Show();
        return;
    }
    if (kind == hr::ChestKind::Silver && count == 1 &&
        hr::GetSilverSingleDrawCost(*store, Res(hr::kSilverKey)) == hr::SilverSingleDrawCost::Ad) {
        auto* video = StateHooks::Get().rewardedVideo.get();
        if (!video) {
            Sound(MusicType_UI::M_Click_Error);
            return;
        }
        engine::Ref<HeroDraw_Panel> self = this;
        // The result arrives later, so the callback fetches the store again and tests the panel.
        // The ad count goes down and the queue is built only if both are there, and the count is
        // not touched when the video starts.
        video->PlayAd("ad_FreeRecruit", [self] {
            StoreSave* s = Store();
            if (!self || !s) return;
            s->seniorGiftFreeAdsCount -= 1;
            hr::BuildDrawQueue(hr::ChestKind::Silver, 1, self->drawQueue);
            self->OnPageDrawPanel_Show();
        }, [] {});
        return;
    }
    Sound(MusicType_UI::M_Click_Error);
}

// Opens the draw page for a queue that is already built and paid for, prepares the continue button
// and starts the reveal timer. Resources are read after the payment, so the button offers what the
// player can afford next.
void HeroDraw_Panel::OnPageDrawPanel_Show() {
    if (home_obj) home_obj->SetActive(false);
    if (probPopup_obj) probPopup_obj->SetActive(false);
    if (PageDraw_obj) PageDraw_obj->SetActive(true);
    // Both buttons stay hidden until StepReveal has shown the last result, so a press can neither
    // leave the page nor start another draw halfway through.
    if (DrawBG_btn) DrawBG_btn->gameObject()->SetActive(false);
    if (drawContinue_btn) drawContinue_btn->gameObject()->SetActive(false);
    for (auto& r : rewardList)
        if (r) r->SetActive(false);
    // The next draw the continue button offers: keys first, then diamonds.
    StoreSave* store = Store();
    const auto* row = hr::ChestRow(curChestKind);
    bool canContinue = false;
    if (store && row) {
        const int key = curChestKind == hr::ChestKind::Gold ? hr::kGoldKey : hr::kSilverKey;
        std::string text;
        // Changing curDrawCount here affects the next draw only, since the present results are
        // already in drawQueue. After a draw of ten with 3 keys left, the button offers "x1" and a
        // press draws one.
        if (Res(key) >= 10) {
            curDrawCount = 10;
            text = "x10";
            canContinue = true;
        } else if (Res(key) >= 1) {
            curDrawCount = 1;
            text = "x1";
            canContinue = true;
        } else if (curChestKind == hr::ChestKind::Silver && curDrawCount == 1) {
            // The key count is passed as 0 because this branch is reached only without a key. The
            // answer is then free, ad or diamonds, and only diamonds need a check of the balance.
            const auto cost = hr::GetSilverSingleDrawCost(*store, 0);
            canContinue = cost != hr::SilverSingleDrawCost::Diamond || Res(hr::kDiamond) >= row->cost1Num;
            text = cost == hr::SilverSingleDrawCost::Diamond ? std::to_string(row->cost1Num) : T(1, 11);
        } else {
            const int price = curDrawCount == 1 ? row->cost1Num : row->cost10Num;
            canContinue = Res(hr::kDiamond) >= price;
            text = std::to_string(price);
        }
        if (drawContinue_text) drawContinue_text->SetText(text);
    }
    // The button is still hidden, so its interactable state also carries the answer to StepReveal,
    // which shows it at the end only if it is set. Without a store or a chest row it stays hidden.
    if (drawContinue_btn) drawContinue_btn->SetInteractable(canContinue);
    revealIndex = 0;
    revealWait = kChestOpen;
    revealing = true;
    // Hidden until the chest has had its opening time; StepReveal switches it on together with the
    // first result.
    if (AwardGroup_trans) AwardGroup_trans->gameObject()->SetActive(false);
    PlayOpenChest();
}

// The chest skeleton "OpenChest" is loaded once; a chest that does not load leaves the page
// without it (logged by the loader) and the reveal goes on.
void HeroDraw_Panel::PlayOpenChest() {
    if (!openChest_spine) return;
    // The flag is set only by the loader's callback, so a load that failed is tried again at the
    // next draw. If the callback comes after this call has returned, this draw shows no chest and
    // the next one does.
    if (!openChestLoaded)
        openChest_spine->LoadSkeletonDataAsset(kOpenChestSkeleton, kOpenChestSkeleton, [this] { openChestLoaded = true; });
    if (OpenChest_obj) OpenChest_obj->SetActive(openChestLoaded);
    if (!openChestLoaded) return;
    // The animation's number is the chest kind's numeric value less 100, so a value of 101 would
    // play "BOX1". Renumbering the enum therefore changes which animation is asked for.
    const std::string anim = fmt::format("BOX{0}", static_cast<int>(curChestKind) - 100);
    openChest_spine->PlayAnimation(anim, false);
    engine::Log::Info(fmt::format("draw page: the chest plays {0}", anim));
}

// Shows at most one result per call, then waits kRevealStep. When the queue is used up, the call
// after the last wait ends the reveal and brings the buttons back. An empty queue goes straight to
// that end once the chest's opening time is over.
void HeroDraw_Panel::StepReveal(float dt) {
    UIMgr* ui = UIMgr::Ins();
    // A new hero's reveal holds the rest until it is closed.
    if (ui && ui->IsShowingName("HeroDraw_Panel_NewHero")) return;
    revealWait -= dt;
    if (revealWait > 0) return;
    // Puts the group back at its rest position, because an earlier long draw may have left it
    // scrolled up.
    if (revealIndex == 0 && AwardGroup_trans && !AwardGroup_trans->gameObject()->activeSelf()) {
        AwardGroup_trans->gameObject()->SetActive(true);
        AwardGroup_trans->AsRect()->SetAnchoredPosition({0, kAwardGroupRestY});
    }
    if (revealIndex >= drawQueue.size()) {
        revealing = false;
        if (drawContinue_btn) drawContinue_btn->gameObject()->SetActive(drawContinue_btn->interactable());
        if (DrawBG_btn) DrawBG_btn->gameObject()->SetActive(true);
        return;
    }
    // The index moves on before anything can return early, so a slot that turns out to be null is
    // passed over and the next frame continues with the following result.
    const std::size_t i = revealIndex++;
    // Past the first twenty results the group rises a row every four, so the newest stay in view.
    if (i >= 20 && i % 4 == 0 && i + 1 < drawQueue.size() && AwardGroup_trans) {
        const float y = static_cast<float>((i - 20) / 4) * 140.f + 130.f;
        engine::Log::Info(fmt::format("posY: {0}", y));
        engine::Ref<engine::RectTransform> group = AwardGroup_trans->AsRect();
        // The tween outlives this call, so it holds its own Ref and tests it at each step. Only
        // the height is animated; x is read back from the group.
        engine::tween::Float(group->anchoredPosition.y, kAwardGroupRestY + y - 10.f, 0.2f, [group](float v) {
            if (group) group->SetAnchoredPosition({group->anchoredPosition.x, v});
        });
    }
    // Slots are created on first need and reused by later draws, hidden in between. Results come
    // one by one, so a missing slot is the next to append and its index matches the list. Five fit
    // in a row: result 7 is column 2, row 1, at x = -240 + 240 = 0 and y = 280 - 140 = 140.
    if (i >= rewardList.size()) {
        const int col = static_cast<int>(i % 5), rowIdx = static_cast<int>(i / 5);
        auto* item = UIFactory::AddImage(fmt::format("Reward_{0}", i), AwardGroup_trans.get(), {0.25f, 0.25f, 0.3f, 1},
                                         {-240.f + 120.f * static_cast<float>(col), 280.f - 140.f * static_cast<float>(rowIdx)},
                                         {110, 110});
        UIFactory::AddImage("Icon", item->transform(), engine::Color::white(), {0, 8}, {90, 90});
        Label("Num", item->transform(), "", 22, {0, -44}, {110, 26});
        rewardList.push_back(item->gameObject());
    }
    engine::GameObject* item = rewardList[i].get();
    if (!item) return;
    item->SetActive(true);
    const hr::DrawStep& step = drawQueue[i];
    auto* icon = item->transform()->Find("Icon")->gameObject()->GetComponent<engine::ui::Image>();
    auto* num = item->transform()->Find("Num")->gameObject()->GetComponent<engine::ui::Text>();
    num->SetText(fmt::format("x{0}", step.amount));
    // The hero row is looked up only for steps marked as heroes; it is null for other results,
    // which then take the resource icon below.
    const HeroBase_ExcleField* hero = step.hero ? HeroDeployMgr::Row(step.id) : nullptr;
    // Only a hero not owned before gets a portrait and a screen of its own, which holds the reveal
    // from the next frame on. A hero already owned is drawn like any resource, by its id in the
    // resource table.
    if (hero && step.isNewHero) {
        FunctionMergeSprites::LoadSprite(icon, "HeroRole_100x100", fmt::format("HeroRole100x100_{0}", hero->iconIndex));
        auto data = std::make_shared<HeroDraw_Panel_NewHeroData>();
        data->heroId = step.id;
        if (ui) ui->ShowUIByName("HeroDraw_Panel_NewHero", data);
    } else {
        const auto& res = ResourceType_ExcleData::GetDataByID(step.id);
        FunctionMergeSprites::LoadSprite(icon, "BuildMaterial_MiddleIcon", res.icon);
    }
    revealWait = kRevealStep;
}

// Fills the popup with the chest's pool, each entry at the same chance. Items from an earlier
// showing are hidden first and switched on again as needed, so a smaller pool leaves no old
// entries behind.
void HeroDraw_Panel::OnProbPanel_Show(hr::ChestKind kind) {
    Sound(MusicType_UI::M_OpenUIPanel);
    if (probTittle_text) probTittle_text->SetText(T(23, kind == hr::ChestKind::Gold ? 3 : 4));
    if (probPopup_obj) probPopup_obj->SetActive(true);
    for (auto& it : heroProbItemList)
        if (it) it->gameObject()->SetActive(false);
    const std::vector<int> pool = hr::DrawPool(kind);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        // Items are kept by position and created only when the pool outgrows the list. Four fit in
        // a row: entry 5 is column 1, row 1, at x = -210 + 140 = -70 and y = 320 - 130 = 190.
        if (i >= heroProbItemList.size()) {
            const int col = static_cast<int>(i % 4), rowIdx = static_cast<int>(i / 4);
            auto* bg = UIFactory::AddImage(fmt::format("HeroProbItem_{0}", i), probList_trans.get(), {0.25f, 0.25f, 0.3f, 1},
                                           {-210.f + 140.f * static_cast<float>(col), 320.f - 130.f * static_cast<float>(rowIdx)},
                                           {120, 120});
            auto* item = bg->gameObject()->AddComponent<HeroProbItem>();
            item->icon_img = UIFactory::AddImage("icon_img", bg->transform(), engine::Color::white(), {0, 10}, {90, 90});
            item->prob_Text = Label("prob_Text", bg->transform(), "", 20, {0, -46}, {120, 26});
            heroProbItemList.push_back(item);
        }
        if (HeroProbItem* item = heroProbItemList[i].get()) {
            item->gameObject()->SetActive(true);
            // An equal share in percent: a pool of 8 gives 12.5 each, shown as "12.50%". An empty
            // pool never enters the loop, so there is no division by zero.
            item->OnInit(pool[i], 100.f / static_cast<float>(pool.size()));
        }
    }
}

// Sets an item to another hero, so it can be called again on a reused one. The icon comes from the
// resource table, looked up by the hero's id.
void HeroProbItem::OnInit(int heroId, float probability) {
    const auto& res = ResourceType_ExcleData::GetDataByID(heroId);
    FunctionMergeSprites::LoadSprite(icon_img.get(), "BuildMaterial_MiddleIcon", res.icon);
    if (prob_Text) prob_Text->SetText(fmt::format("{0:.2f}", probability) + "%");
}

// ---------------------------------------------------------------- experience purchase

Hero_Exp_Purchase_Panel::Hero_Exp_Purchase_Panel() { uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog; }

// Builds the three ways to get experience, one per row. The fixed amounts are filled in by OnInit,
// the video count by FlashWatchAD and the missing amount with its price by FlashOffset.
void Hero_Exp_Purchase_Panel::Build(Hero_Exp_Purchase_Panel& p) {
    engine::Transform* b = Box(p, {640, 760});
    Label("Title", b, T(24, 7), 36, {0, 320}, {560, 50});
    // The video slot.
    p.WatchADExp_Text = Label("WatchADExp_Text", b, "", 28, {-150, 180}, {260, 40});
    p.WatchADCount_Text = Label("WatchADCount_Text", b, "", 24, {-150, 130}, {260, 36});
    p.WatchAD_Btn = UIFactory::AddButton("WatchAD_Btn", b, T(24, 8), {150, 160}, {240, 80}, kBlue);
    if (engine::ui::Text* t = ButtonText(p.WatchAD_Btn.get())) {
        // "Watch a video" and its translations fit the button by shrinking, never by cutting.
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 16;
        t->resizeTextMaxSize = 30;
    }
    // Takes the same place and size as the video button. FlashWatchAD shows exactly one of the
    // two, depending on whether ads are removed.
    p.ADFree_Btn = UIFactory::AddButton("ADFree_Btn", b, "", {150, 160}, {240, 80}, kGreen);
    p.CostGem_Text = ButtonText(p.ADFree_Btn.get());
    // The bundle.
    p.ShopItemGemCount_Text = Label("ShopItemGemCount_Text", b, "", 28, {-150, 0}, {260, 40});
    p.ShopBuy_Btn = UIFactory::AddButton("ShopBuy_Btn", b, "", {150, 0}, {240, 80}, kGold);
    p.ShopBtnGemCount_Text = ButtonText(p.ShopBuy_Btn.get());
    // Exactly what is missing.
    p.RequestExpCount_Text = Label("RequestExpCount_Text", b, "", 28, {-150, -160}, {260, 40});
    p.RequestBuy_Btn = UIFactory::AddButton("RequestBuy_Btn", b, "", {150, -160}, {240, 80}, kGold);
    p.RequestGemCount_Text = ButtonText(p.RequestBuy_Btn.get());
    p.Close_Btn = UIFactory::AddButton("Close_Btn", b, "X", {280, 340}, {64, 64}, kClose);
}

// Binds the buttons and writes the texts that do not depend on the panel's argument; what changes
// from one showing to the next is left to OnShow.
void Hero_Exp_Purchase_Panel::OnInit() {
    engine::Ref<Hero_Exp_Purchase_Panel> self = this;
    auto bind = [self](const engine::Ref<engine::ui::Button>& b, auto fn) {
        if (b) b->onClick.AddListener([self, fn] {
            if (self) fn(*self);
        });
    };
    bind(Close_Btn, [](Hero_Exp_Purchase_Panel& p) { p.CloseSelf(); });
    if (WatchADExp_Text) WatchADExp_Text->SetText(fmt::format("+{0}", GameConst::Ins()->WatchADExp));
    // One row supplies both the amount and the price of the bundle. Without a row of that Id both
    // captions stay empty, as they were built.
    for (const auto& r : StoreHeroExp_ExcleData::GetArray())
        if (r.Id == 3) {
            if (ShopItemGemCount_Text) ShopItemGemCount_Text->SetText(fmt::format("+{0}", r.heroCount));
            if (ShopBtnGemCount_Text) ShopBtnGemCount_Text->SetText(std::to_string(r.Price));
        }
    // The tip lambdas are copied into the listeners, which run long after OnInit has returned; a
    // reference to these locals would dangle.
    auto limitTip = [] {
        Sound(MusicType_UI::M_Click_Error);
        GlobalMethod::Ins()->ShowTips(T(43, 6));
    };
    bind(WatchAD_Btn, [limitTip](Hero_Exp_Purchase_Panel& p) {
        auto* m = GameDataMgr::InsIfAlive();
        BuyHeroExp_SaveData* save = m ? m->GetBuyHeroExpSaveData() : nullptr;
        if (!save) return;
        // The count is clamped before it is compared, so the test below works on a value in range.
        // At 4 another video may start; at 5 the limit tip appears instead.
        hr::ClampWatchCount(*save);
        if (save->curWatchCount > 4) return limitTip();
        Sound(MusicType_UI::M_Click);
        auto* video = StateHooks::Get().rewardedVideo.get();
        if (!video) return;
        engine::Ref<Hero_Exp_Purchase_Panel> ref = &p;
        // The experience is granted to the save even if the panel was closed during the video; the
        // Ref is needed only to refresh the count on screen.
        video->PlayAd("ad_BuyHeroExpOffset", [ref, save] {
            hr::GrantWatchedVideo(*save);
            if (ref) ref->FlashWatchAD();
        }, [] {});
    });
    bind(ADFree_Btn, [limitTip](Hero_Exp_Purchase_Panel& p) {
        auto* m = GameDataMgr::InsIfAlive();
        BuyHeroExp_SaveData* save = m ? m->GetBuyHeroExpSaveData() : nullptr;
        if (!save) return;
        if (hr::UseAdFreeSlot(*save) == hr::ExpBuy::LimitReached) return limitTip();
        p.FlashWatchAD();
    });
    auto shortTip = [] {
        Sound(MusicType_UI::M_Click_Error);
        GlobalMethod::Ins()->ShowTips(T(2, 31));
    };
    bind(ShopBuy_Btn, [shortTip](Hero_Exp_Purchase_Panel&) {
        if (hr::BuyBundle() != hr::ExpBuy::Done) return shortTip();
        Sound(MusicType_UI::M_Click);
        engine::Log::Info("Hero_Exp_Purchase_Panel: the experience bundle bought");
    });
    bind(RequestBuy_Btn, [shortTip](Hero_Exp_Purchase_Panel& p) {
        // The purchase goes by the amount in the panel's argument, not by the price on the button.
        // Any result but Done, or a missing argument, gives the same tip. The price in the log is
        // the one FlashOffset worked out.
        if (!p.m_panelData || hr::BuyRequest(p.m_panelData->requestHerExp) != hr::ExpBuy::Done) return shortTip();
        Sound(MusicType_UI::M_Click);
        engine::Log::Info(fmt::format("Hero_Exp_Purchase_Panel: {0} experience bought for {1} diamonds",
                                      p.m_panelData->requestHerExp, p.requestGemCount));
    });
}

void Hero_Exp_Purchase_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    // The cast gives null for a missing argument and for one of another type. Either way the data
    // of an earlier showing is replaced, so it cannot be bought from by mistake, and the panel
    // closes itself.
    m_panelData = std::dynamic_pointer_cast<Hero_Exp_Purchase_PanelData>(uiData);
    if (!m_panelData) {
        engine::Log::Warning("需要参数");
        CloseSelf();
        return;
    }
    FlashWatchAD();
    FlashOffset();
    engine::Log::Info(fmt::format("Hero_Exp_Purchase_Panel: {0} experience missing, {1} diamonds", m_panelData->requestHerExp,
                                  requestGemCount));
}

// Refreshes the video row from the save; called on showing and after each use of a slot. The count
// is clamped in the save itself before it is printed.
void Hero_Exp_Purchase_Panel::FlashWatchAD() {
    auto* m = GameDataMgr::InsIfAlive();
    BuyHeroExp_SaveData* save = m ? m->GetBuyHeroExpSaveData() : nullptr;
    if (!save) return;
    hr::ClampWatchCount(*save);
    if (WatchADCount_Text) WatchADCount_Text->SetText(fmt::format("{0}/{1}", save->curWatchCount, MaxWatchCount));
    const bool removed = AdsRemoved();
    if (ADFree_Btn) ADFree_Btn->gameObject()->SetActive(removed);
    if (WatchAD_Btn) WatchAD_Btn->gameObject()->SetActive(!removed);
    // The first use without ads is free and carries the same caption as a free chest draw; after
    // that the configured diamond price is shown.
    if (CostGem_Text)
        CostGem_Text->SetText(save->adFreeFirstFree ? T(1, 11) : std::to_string(GameConst::Ins()->BuyHeroExpCostGem));
}

// Works out the diamond price of the missing experience and keeps it in requestGemCount, which the
// log lines read, so it has to run before OnShow writes its own.
void Hero_Exp_Purchase_Panel::FlashOffset() {
    if (!m_panelData) return;
    requestGemCount = hr::RequestGemCount(m_panelData->requestHerExp);
    if (RequestExpCount_Text) RequestExpCount_Text->SetText(fmt::format("+{0}", m_panelData->requestHerExp));
    if (RequestGemCount_Text) RequestGemCount_Text->SetText(std::to_string(requestGemCount));
}

}  // namespace game
