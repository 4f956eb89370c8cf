/*
 * Builds two bars from code and fills them from the game state: a status bar with clock, level,
 * workers, food and water, and a bar of five currencies. In both, Build creates the objects and
 * stores references, OnInit attaches the tap handlers to them, and OnShow brings the values up to
 * date. Afterwards the status bar polls just its clock in Update, while its other values wait for
 * a call to their own method. The currency bar instead subscribes to resource changes while shown.
 * Push and Pop edit a static stack of owners, and ApplyTop then shows, updates or hides that bar
 * to match the newest entry.
 */
#include "game/screens/top_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/manager_panel.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"

namespace game {

using engine::ui::Image;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {
constexpr int kStars = 5;
const engine::Color kBarBg{0.09f, 0.11f, 0.13f, 0.92f};
const engine::Color kSlotBg{0.17f, 0.2f, 0.23f, 1.f};

// A button with an icon on the left and a number on the right.
engine::ui::Button* IconButton(const std::string& name, engine::Transform* parent, glm::vec2 pos, glm::vec2 size,
                               const std::string& iconSet, const std::string& icon, engine::Ref<engine::ui::Text>& text) {
    // The background image is the tap area and the button's graphic; the icon and the number drawn
    // over it have raycastTarget off so that they do not take the tap.
    auto* bg = UIFactory::AddImage(name, parent, kSlotBg, pos, size);
    auto* btn = bg->gameObject()->AddComponent<engine::ui::Button>();
    btn->targetGraphic = bg;
    // Positions count from the slot's centre. In a slot 140 wide the icon sits at -70 + 22 = -48
    // and covers -66 to -30; the number is 140 - 44 = 96 wide around 18 and covers -30 to 66, so
    // the two meet without overlapping.
    auto* img = UIFactory::AddImage("Icon", bg->transform(), engine::Color::white(), {-size.x / 2 + 22, 0}, {36, 36});
    img->raycastTarget = false;
    // An empty set name leaves the image without a sprite, for a caller that assigns the icon
    // itself.
    if (!iconSet.empty()) FunctionMergeSprites::LoadSprite(img, iconSet, icon);
    auto* t = UIFactory::AddText("Number", bg->transform(), "0", 24, {18, 0}, {size.x - 44, size.y});
    t->alignment = TextAnchor::MiddleCenter;
    // "120/120" must not wrap its last digit away: shrink to fit the slot instead.
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 14;
    t->resizeTextMaxSize = 24;
    t->raycastTarget = false;
    text = t;
    return btn;
}

// Without a UI manager the tap does nothing.
void ShowByName(const char* name) {
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName(name);
}
}  // namespace

Top_Panel::Top_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Home;
    showMode = UIShowMode::Null;
    isTopUI = true;
}

void Top_Panel::Build(Top_Panel& p) {
    engine::Transform* root = p.transform();
    auto* bar = UIFactory::AddImage("TopBar", root, kBarBg, {0, 592}, {720, 96});
    engine::Transform* b = bar->transform();
    // Clock: the sun or moon and the time.
    auto* clock = UIFactory::AddImage("TimeBG_Btn", b, kSlotBg, {-272, 14}, {160, 52});
    p.TimeBG_Btn = clock->gameObject()->AddComponent<engine::ui::Button>();
    p.TimeBG_Btn->targetGraphic = clock;
    auto* sun = UIFactory::AddImage("Sum_obj", clock->transform(), engine::Color::white(), {-56, 0}, {40, 40});
    FunctionMergeSprites::LoadSprite(sun, "HudIcon", "Icon_Sun");
    sun->raycastTarget = false;
    // Sun and moon share one place and both start out created; SetNightOrDayIcon leaves one of
    // them active.
    auto* moon = UIFactory::AddImage("Moon_obj", clock->transform(), engine::Color::white(), {-56, 0}, {40, 40});
    FunctionMergeSprites::LoadSprite(moon, "HudIcon", "Icon_Moon");
    moon->raycastTarget = false;
    p.Sum_obj = sun->gameObject();
    p.Moon_obj = moon->gameObject();
    p.Time_Text = UIFactory::AddText("Time_Text", clock->transform(), "00:00", 28, {20, 0}, {110, 52});
    p.Time_Text->alignment = TextAnchor::MiddleCenter;
    p.Time_Text->raycastTarget = false;
    // Shelter level: LevelGroup / LevelFrame / BaseLevel_Btn, the stars below.
    engine::GameObject* group = UIFactory::Node("LevelGroup", b, {-128, 6}, {110, 84});
    // OnGuide and OnGuideEnd reach LevelGroup by climbing two parents up from BaseLevel_Btn.
    // Adding or removing a level between them would make the tutorial hide the wrong object.
    engine::GameObject* frame = UIFactory::Node("LevelFrame", group->transform(), {0, 0}, {110, 84});
    auto* lv = UIFactory::AddImage("BaseLevel_Btn", frame->transform(), engine::Color::white(), {0, 8}, {56, 56});
    p.BaseLevel_Img = lv;
    p.BaseLevel_Btn = lv->gameObject()->AddComponent<engine::ui::Button>();
    p.BaseLevel_Btn->targetGraphic = lv;
    // OnInit collects this node's children as the stars, so nothing but stars may be put under it,
    // and their creation order is the order in which they light up.
    p.EmptyStart_Trans = UIFactory::Node("EmptyStart_Trans", frame->transform(), {0, -30}, {100, 18})->transform();
    for (int i = 0; i < kStars; ++i) {
        // Five stars 18 apart, centred on the node: x runs -36, -18, 0, 18, 36.
        auto* star = UIFactory::AddImage(fmt::format("Star{0}", i), p.EmptyStart_Trans.get(), engine::Color::white(),
                                         {-36.f + 18.f * static_cast<float>(i), 0}, {16, 16});
        FunctionMergeSprites::LoadSprite(star, "UICommon", "Icon_Star");
        star->raycastTarget = false;
    }
    // Workers, food and water.
    p.Worker_Btn = IconButton("Worker_Btn", b, {24, 14}, {140, 52}, "HudIcon", "Icon_Worker", p.WorkerNumber_Text);
    // Food and water pass no icon here; the loop below sets theirs by resource type.
    p.Food_Btn = IconButton("Food_Btn", b, {170, 14}, {140, 52}, "", "", p.FoodNumber_Text);
    p.Water_Btn = IconButton("Water_Btn", b, {300, 14}, {110, 52}, "", "", p.WaterNumber_Text);
    // The material icons come at their native size; the slot keeps its 36 x 36 icon place so a
    // wide icon does not cover the number beside it.
    for (auto [btn, res] : {std::pair{p.Food_Btn.get(), ResType::Food}, std::pair{p.Water_Btn.get(), ResType::Water}})
        if (auto* icon = btn->transform()->Find("Icon")) {
            auto* img = icon->gameObject()->GetComponent<Image>();
            FunctionMergeSprites::SetResIcon_SmallIcon(img, static_cast<int>(res));
            if (img) img->preserveAspect = true;
            // The size has to be set after the icon is loaded, because loading gives the image its
            // native size.
            if (auto* rt = icon->AsRect()) rt->SetSizeDelta({36, 36});
        }
}

void Top_Panel::OnInit() {
    // Clearing first keeps a repeated call from listing the same stars twice.
    baseLevelStartObjArray.clear();
    if (EmptyStart_Trans)
        for (engine::Transform* c : EmptyStart_Trans->children()) baseLevelStartObjArray.push_back(c->gameObject());
    if (TimeBG_Btn) TimeBG_Btn->onClick.AddListener([] { ShowByName("TimeSchedule_Panel"); });
    if (BaseLevel_Btn) BaseLevel_Btn->onClick.AddListener([] { ShowByName("BaseLevel_Panel"); });
    // The people screen opens on its survivor list (workers) or its resource overview (food,
    // water).
    auto people = [](int tab) {
        // The number travels to the people screen as its record and picks the tab: 0 for workers,
        // 2 for both food and water.
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("Manager_Panel", std::make_shared<Manager_PanelData>(tab));
    };
    if (Worker_Btn) Worker_Btn->onClick.AddListener([people] { people(0); });
    if (Food_Btn) Food_Btn->onClick.AddListener([people] { people(2); });
    if (Water_Btn) Water_Btn->onClick.AddListener([people] { people(2); });
}

void Top_Panel::OnShow(const std::shared_ptr<UIData>&) {
    // The clock text is not set here. curTimer starts at 0.6, already above timeInter, so the
    // first Update outside the tutorial writes it.
    FlashBaseLevel();
    SetNightOrDayIcon();
    FlashWorkerNumber();
    FlashFoodNumber();
    FlashWaterNumber();
}

void Top_Panel::Update() {
    // The tutorial's fixed clock text would be overwritten within half a second without this
    // return. The timer also stands still meanwhile.
    if (isGuide) return;
    curTimer += engine::Time::deltaTime();
    // The text changes once more than 0.5 s has gathered, and the remainder is dropped. With
    // frames of 0.2 s that is every third frame, at 0.6.
    if (curTimer <= timeInter) return;
    curTimer = 0.f;
    if (Time_Text) Time_Text->SetText(GlobalMethod::Ins()->GetDayOrNightTimeStr());
}

// Update does not call this, so whoever switches the half of the day has to call it for the icon
// to follow.
void Top_Panel::SetNightOrDayIcon() {
    const bool night = GlobalMethod::Ins()->nightOrDay == NightOrDay::Night;
    if (Moon_obj) Moon_obj->SetActive(night);
    if (Sum_obj) Sum_obj->SetActive(!night);
}

void Top_Panel::FlashWorkerNumber() {
    GlobalMethod& hub = *GlobalMethod::Ins();
    // Shown as current over maximum, such as 3/8.
    if (WorkerNumber_Text) WorkerNumber_Text->SetText(fmt::format("{0}/{1}", hub.CurWorkCount(), hub.MaxWorkCount()));
}

void Top_Panel::FlashFoodNumber() {
    if (FoodNumber_Text) FoodNumber_Text->SetText(FunctionMerge::NumberExtension(GameDataMgr::Ins()->GetResNum(ResType::Food)));
}

void Top_Panel::FlashWaterNumber() {
    if (WaterNumber_Text)
        WaterNumber_Text->SetText(FunctionMerge::NumberExtension(GameDataMgr::Ins()->GetResNum(ResType::Water)));
}

// Both parts of the level count from the saved record. With level_big 2 and level_small 3 the
// sprite is Lev_3 and stars 0, 1 and 2 are lit. Without a record both are 0, giving Lev_1 and no
// stars.
void Top_Panel::FlashBaseLevel() {
    const BaseLevelSaveData* lv = GameDataMgr::Ins()->GetBaseLevelData();
    const int big = lv ? lv->level_big : 0;
    const int small = lv ? lv->level_small : 0;
    baseLevelSprite = fmt::format("Lev_{0}", big + 1);
    if (BaseLevel_Img) FunctionMergeSprites::LoadSprite(BaseLevel_Img.get(), "BaseLevIcon", baseLevelSprite);
    // The index is cast to int so that the comparison stays signed: a negative level lights no
    // star, and one of five or more lights them all.
    for (std::size_t i = 0; i < baseLevelStartObjArray.size(); ++i)
        if (baseLevelStartObjArray[i]) baseLevelStartObjArray[i]->SetActive(static_cast<int>(i) < small);
}

engine::Transform* Top_Panel::GetBaseBtnTrans() const { return BaseLevel_Img ? BaseLevel_Img->transform() : nullptr; }

// Freezes the bar on given values. isGuide stops Update from replacing the clock, and the icon is
// chosen from the text itself: three exact times give the sun, 21:00 gives the moon, and any other
// string hides both.
void Top_Panel::OnGuide(const std::string& time, const std::string& workerNumber) {
    isGuide = true;
    // The button's parent is LevelFrame and the parent of that is LevelGroup, which is the object
    // switched off.
    if (BaseLevel_Btn)
        if (engine::Transform* p = BaseLevel_Btn->transform()->parent(); p && p->parent()) p->parent()->gameObject()->SetActive(false);
    if (Time_Text) Time_Text->SetText(time);
    if (WorkerNumber_Text) WorkerNumber_Text->SetText(workerNumber);
    const bool sun = time == "12:00" || time == "06:00" || time == "18:00";
    const bool moon = time == "21:00";
    if (Sum_obj) Sum_obj->SetActive(sun);
    if (Moon_obj) Moon_obj->SetActive(moon);
}

// The clock recovers by itself at a following Update. The sun or moon and the worker text keep
// their tutorial values until SetNightOrDayIcon and FlashWorkerNumber run again, as they do in
// OnShow.
void Top_Panel::OnGuideEnd() {
    isGuide = false;
    if (BaseLevel_Btn)
        if (engine::Transform* p = BaseLevel_Btn->transform()->parent(); p && p->parent()) p->parent()->gameObject()->SetActive(true);
}

// ---- the resource bar ----

std::shared_ptr<TopResPanelData> TopResPanelData::Make(bool heroExp, bool gold, bool silver, bool diamond, bool tech) {
    // Five parameters of the same type: swapping two still compiles and shows the wrong
    // currencies, so keep to the order of the fields.
    auto d = std::make_shared<TopResPanelData>();
    d->ShowHeroExp = heroExp;
    d->ShowGoldKey = gold;
    d->ShowSilverKey = silver;
    d->ShowDiamond = diamond;
    d->ShowTechPoint = tech;
    return d;
}

TopResPanel::TopResPanel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Tips;
    showMode = UIShowMode::Null;
    isTopUI = true;
}

void TopResPanel::Build(TopResPanel& p) {
    auto* bar = UIFactory::AddImage("ResBar", p.transform(), kBarBg, {0, 536}, {720, 56});
    // This order is a contract. The button lines below use positions 0, 3 and 4, and
    // ApplyVisibility pairs its flags with the slots by position, so a new currency must be added
    // in all these places.
    const struct {
        ResType id;
        const char* name;
    } kinds[] = {{ResType::HeroExp, "HeroExp_obj"},
                 {ResType::GoldKey, "keyGoldBg_obj"},
                 {ResType::SilverKey, "keySilverBg_obj"},
                 {ResType::Diamond, "DiamondBg_obj"},
                 {ResType::TechPoint, "TechPos_obj"}};
    // Slots are 132 wide and 144 apart, leaving gaps of 12; x runs -288, -144, 0, 144, 288.
    float x = -288;
    for (const auto& k : kinds) {
        auto* slot = UIFactory::AddImage(k.name, bar->transform(), kSlotBg, {x, 0}, {132, 44});
        auto* icon = UIFactory::AddImage("Icon", slot->transform(), engine::Color::white(), {-46, 0}, {32, 32});
        icon->raycastTarget = false;
        FunctionMergeSprites::SetResIcon_SmallIcon(icon, static_cast<int>(k.id));
        auto* t = UIFactory::AddText("Count", slot->transform(), "0", 22, {16, 0}, {96, 44});
        t->alignment = TextAnchor::MiddleCenter;
        t->raycastTarget = false;
        p.slots.push_back({k.id, slot->gameObject(), t});
        x += 144;
    }
    // Turns an existing slot into a button on its own background. The two key slots get none and
    // do not react to taps.
    auto button = [](TopResPanel::Slot& s) {
        auto* b = s.obj->AddComponent<engine::ui::Button>();
        b->targetGraphic = s.obj->GetComponent<Image>();
        return b;
    };
    p.HeroExp_Btn = button(p.slots[0]);
    p.Diamond_Btn = button(p.slots[3]);
    p.TechPos_Btn = button(p.slots[4]);
}

void TopResPanel::OnInit() {
    // The shop opens on its gem tab (diamonds) or its hero-experience and technology tab; its
    // record comes with the shop.
    auto shop = [] {
        // A shop that is already showing is left as it is, not shown a second time.
        if (UIMgr* ui = UIMgr::Ins(); ui && !ui->IsShowingName("StoreShop_Panel")) ui->ShowUIByName("StoreShop_Panel");
    };
    if (Diamond_Btn) Diamond_Btn->onClick.AddListener(shop);
    if (HeroExp_Btn) HeroExp_Btn->onClick.AddListener(shop);
    if (TechPos_Btn) TechPos_Btn->onClick.AddListener(shop);
}

// Changes which slots show without touching the numbers. The record lasts until the next OnShow,
// which replaces it.
void TopResPanel::SetPanelData(std::shared_ptr<TopResPanelData> data) {
    m_panelData = std::move(data);
    ApplyVisibility();
}

// A null record means that all slots show. The flags follow the order of the slots, and hiding a
// slot leaves its place empty since the others are not moved.
void TopResPanel::ApplyVisibility() {
    const TopResPanelData* d = m_panelData.get();
    const bool flags[] = {!d || d->ShowHeroExp, !d || d->ShowGoldKey, !d || d->ShowSilverKey, !d || d->ShowDiamond,
                          !d || d->ShowTechPoint};
    for (std::size_t i = 0; i < slots.size() && i < 5; ++i)
        if (slots[i].obj) slots[i].obj->SetActive(flags[i]);
}

// An index past the end, or a slot without text, is ignored.
void TopResPanel::RefreshSlot(std::size_t i) {
    if (i < slots.size() && slots[i].text)
        slots[i].text->SetText(FunctionMerge::NumberExtension(GameDataMgr::Ins()->GetResNum(slots[i].id)));
}

void TopResPanel::RefreshAll() {
    for (std::size_t i = 0; i < slots.size(); ++i) RefreshSlot(i);
}

void TopResPanel::OnShow(const std::shared_ptr<UIData>& uiData) {
    // The stack's record, or none: every slot shows.
    m_panelData = std::dynamic_pointer_cast<TopResPanelData>(uiData);
    // The cast above yields null for a missing record as well as for one of another type, and
    // ApplyVisibility treats both as "show all".
    ApplyVisibility();
    RefreshAll();
    if (listening_) return;  // a re-apply of the shown bar keeps its one subscription per id
    listening_ = true;
    auto& channel = *ResRefreshEventMgr::Ins();
    // One subscription per currency, all bound to RefreshAll, so a change to one of them rewrites
    // all five numbers.
    for (const Slot& s : slots) channel.AddListener(s.id, ResCallback::Bind(this, &TopResPanel::RefreshAll));
}

// Runs from both OnHide and OnDestroy; the flag makes the second call do nothing.
void TopResPanel::StopListening() {
    if (!listening_) return;
    listening_ = false;
    // The channel can be gone before the panel, for instance at shutdown, and then there is
    // nothing left to unsubscribe from.
    ResRefreshEventMgr* channel = ResRefreshEventMgr::InsIfAlive();
    if (!channel) return;
    // The callback is built anew from the same object and method, so removal depends on it
    // comparing equal to the one added in OnShow.
    for (const Slot& s : slots) channel->RemoveListener(s.id, ResCallback::Bind(this, &TopResPanel::RefreshAll));
}

void TopResPanel::OnHide() { StopListening(); }

void TopResPanel::OnDestroy() {
    // Unsubscribe before the base teardown, so that the channel keeps no callback into a destroyed
    // panel.
    StopListening();
    UIBase::OnDestroy();
}

// A slot hidden by the current record still returns its transform.
engine::Transform* TopResPanel::GetTopPos(ResType resType) const {
    for (const Slot& s : slots)
        if (s.id == resType) return s.obj ? s.obj->transform() : nullptr;
    return nullptr;
}

// ---- the stack of its owners ----

std::vector<TopResPanelStackMgr::Entry>& TopResPanelStackMgr::stack() {
    // Created on first use, so the stack can be reached at any point of start-up without depending
    // on initialisation order.
    static std::vector<Entry> s;
    return s;
}

bool& TopResPanelStackMgr::suppressed() {
    static bool s = false;
    return s;
}

void TopResPanelStackMgr::ResetForTests() {
    stack().clear();
    suppressed() = false;
}

// An owner has at most one entry. Pushing again moves it to the top: with A, B on the stack,
// pushing A gives B, A. The pointer serves just as a key for comparison. The record is copied, so
// later changes by the owner have no effect until it pushes again.
void TopResPanelStackMgr::Push(const void* owner, const std::shared_ptr<TopResPanelData>& data) {
    auto& s = stack();
    std::erase_if(s, [owner](const Entry& e) { return e.owner == owner; });
    s.push_back({owner, data ? std::make_shared<TopResPanelData>(*data) : nullptr});
    ApplyTop();
}

// Removing an owner below the top leaves the newest record in force, and an unknown owner removes
// nothing.
void TopResPanelStackMgr::Pop(const void* owner) {
    std::erase_if(stack(), [owner](const Entry& e) { return e.owner == owner; });
    ApplyTop();
}

void TopResPanelStackMgr::SuppressForResTips() {
    // While this is set, Push and Pop still update the stack but ApplyTop returns at once, so the
    // bar stays hidden.
    suppressed() = true;
    if (UIMgr* ui = UIMgr::Ins(); ui && ui->IsShowing<TopResPanel>()) ui->HideUI<TopResPanel>();
}

void TopResPanelStackMgr::ResumeAfterResTips() {
    // Must be cleared before ApplyTop, which would otherwise return. The bar then reflects pushes
    // and pops made in the meantime.
    suppressed() = false;
    ApplyTop();
}

void TopResPanelStackMgr::ApplyTop() {
    if (suppressed()) return;
    UIMgr* ui = UIMgr::Ins();
    if (!ui) return;
    if (stack().empty()) {
        if (ui->IsShowing<TopResPanel>()) ui->HideUI<TopResPanel>();
        return;
    }
    // The newest owner's copy; the bar keeps its own so an owner cannot change it later.
    const auto& top = stack().back().data;
    auto data = top ? std::make_shared<TopResPanelData>(*top) : nullptr;
    // A bar already on screen is given the new record in place instead of being opened again.
    if (ui->IsShowing<TopResPanel>()) {
        if (auto* bar = ui->GetUIByAllLoadedDic<TopResPanel>()) {
            bar->m_panelData = data;
            bar->ShowUIPanel(data);
        }
        return;
    }
    ui->ShowUI<TopResPanel>({}, data);
}

}  // namespace game
