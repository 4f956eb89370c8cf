/*
 * Lets the player pick which dish the canteens cook. Build makes three entries, OnInit ties each
 * one by position to a CanteenDish row and fills in its fixed texts, and Flash redraws what can
 * change: state, picture and cost. The choice lives in the save record's curID, not in the panel;
 * OnSelect writes it and then has the panel, the room detail screen and GlobalMethod follow. Dish
 * ids count from 1 while entry indexes count from 0, so an entry's id is m_index + 1.
 */
#include "game/framework/l10n/text_pairs.h"
#include "game/screens/dish_panel.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_factory.h"
#include "game/base/room_base.h"
#include "game/framework/widgets/image_extension.h"
#include "game/screens/build_select_panel.h"
#include "game/screens/building_main_panel.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/save_records.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {
const Color kInk{0.2f, 0.24f, 0.33f, 1};
// Gives 0 when no room is clicked or the room has no save record, so the entries can still be
// drawn.
int ClickedBig() {
    RoomBase* room = GlobalMethod::Ins()->clickRoomBase.get();
    RoomSave* save = room ? room->curRoomSave() : nullptr;
    return save ? save->level_big : 0;
}
engine::ui::Text* Label(const char* name, engine::Transform* parent, int size, glm::vec2 pos, glm::vec2 box,
                        TextAnchor a = TextAnchor::MiddleLeft) {
    auto* t = UIFactory::AddText(name, parent, "", size, pos, box, kInk);
    t->alignment = a;
    return t;
}

BuildingMain_CanteenItem* MakeEntry(engine::Transform* parent, float y) {
    engine::GameObject* go = UIFactory::AddImage("BuildingMain_CanteenItem", parent, {1, 1, 1, 0.8f}, {0, y}, {640, 200})->gameObject();
    auto* it = go->AddComponent<BuildingMain_CanteenItem>();
    engine::Transform* t = go->transform();
    it->dishIcon = UIFactory::AddImage("dishIcon", t, Color::white(), {-250, 10}, {120, 120});
    it->foodIcon = UIFactory::AddImage("foodIcon", t, Color::white(), {-290, -75}, {32, 32});
    it->recoverText = Label("recoverText", t, 22, {-220, -75}, {90, 32});
    it->requestMat1Img = UIFactory::AddImage("requestMat1Img", t, Color::white(), {-110, -70}, {36, 36});
    it->requestMat1Text = Label("requestMat1Text", t, 22, {-50, -70}, {80, 32});
    it->requestMat2Img = UIFactory::AddImage("requestMat2Img", t, Color::white(), {20, -70}, {36, 36});
    it->requestMat2Text = Label("requestMat2Text", t, 22, {80, -70}, {80, 32});
    // Builds one of the three state groups. They fill the same area and overlap, since Flash
    // leaves just one of them active.
    auto group = [&](const char* name, engine::Ref<engine::GameObject>& obj, engine::Ref<engine::ui::Text>& title,
                     engine::Ref<engine::ui::Text>& desc, engine::Ref<engine::ui::Text>& btnText, Color btn,
                     engine::ui::Button** button) {
        engine::GameObject* g = UIFactory::Fill(name, t);
        obj = g;
        title = Label("Titel", g->transform(), 28, {-20, 60}, {300, 40});
        desc = Label("Desc", g->transform(), 20, {-20, 10}, {300, 56});
        engine::ui::Button* b = UIFactory::AddButton("Btn", g->transform(), "", {230, 0}, {140, 80}, btn);
        btnText = b->transform()->Find("Text")->GetComponent<engine::ui::Text>();
        btnText->SetFontSize(22);  // two lines fit: the level and the word
        if (button) *button = b;
    };
    engine::ui::Button* select = nullptr;
    // Only the selectable group hands its button out; the buttons of the other two get no listener
    // here, so a tap on them chooses nothing.
    group("curObj", it->curObj, it->curTitelText, it->curDescText, it->curBtnText, {0.5f, 0.5f, 0.55f, 1}, nullptr);
    group("selectObj", it->selectObj, it->selectTitelText, it->selectDescText, it->selectBtnText, {0.27f, 0.62f, 0.35f, 1}, &select);
    group("lockedObj", it->lockedObj, it->lockedTitelText, it->lockedDescText, it->lockedBtnText, {0.55f, 0.55f, 0.58f, 1}, nullptr);
    it->selectBtn = select;
    return it;
}
}  // namespace

// A saved id is valid from 1 to the number of rows, so with three rows 0 and 4 are both reported
// and shown as dish 1. The save itself isn't corrected, and without a save record the id is taken
// as 1.
int BuildingMain_CanteenItem::CurrentDish() {
    CanteenDishSaveData* save = GameDataMgr::Ins()->GetCanteenDishSaveData(-1);
    const int n = static_cast<int>(CanteenDish_ExcleData::GetArray().size());
    const int id = save ? save->curID : 1;
    if (id < 1 || id > n) {
        engine::Log::Error("CanteenDish: saved dish " + std::to_string(id) + " names no row; dish 1 is shown");
        return 1;
    }
    return id;
}

// Meant to run once per entry, since each run adds another click listener. An index beyond the
// table leaves canteenDishExcle null, and Flash and FlashCost then return without drawing.
void BuildingMain_CanteenItem::OnInit(int index) {
    m_index = index;
    const auto& rows = CanteenDish_ExcleData::GetArray();
    if (index < 0 || index >= static_cast<int>(rows.size())) {
        engine::Log::Error("表格：CanteenDish 中下标越界： " + std::to_string(index));
        canteenDishExcle = nullptr;
        return;
    }
    canteenDishExcle = &rows[static_cast<std::size_t>(index)];
    if (recoverText) recoverText->SetText(std::to_string(canteenDishExcle->Recovery));
    FlashCost(ClickedBig());
    engine::Ref<BuildingMain_CanteenItem> self = this;
    if (selectBtn)
        selectBtn->onClick.AddListener([self] {
            if (self) self->OnSelect();
        });
    const std::string name = build_ui::PairText(canteenDishExcle->Name);
    const std::string desc = build_ui::PairText(canteenDishExcle->Desc);
    for (auto* t : {curTitelText.get(), selectTitelText.get(), lockedTitelText.get()})
        if (t) t->SetText(name);
    for (auto* t : {curDescText.get(), selectDescText.get(), lockedDescText.get()})
        if (t) t->SetText(desc);
    if (curBtnText) curBtnText->SetText(build_ui::Line(text_pairs::CookingWord));
    if (selectBtnText) selectBtnText->SetText(build_ui::Line(text_pairs::SelectWord));
    FunctionMergeSprites::LoadSprite(foodIcon.get(), "PeopleStateIcon", "People_State_Hunger");
}

// Icons come from the row's CostMatID and amounts from GetCanteenCost, matched by position. Costs
// of 5 and 2 are drawn as "-5" and "-2", and a missing amount as "-0".
void BuildingMain_CanteenItem::FlashCost(int big) {
    if (!canteenDishExcle) return;
    const std::vector<int> cost = GlobalMethod::Ins()->GetCanteenCost(m_index + 1);
    const auto& ids = canteenDishExcle->CostMatID;
    const int id0 = ids.empty() ? 0 : ids[0];
    ImageExtension::Load_Mat_Small_Icon(requestMat1Img.get(), id0);
    if (requestMat1Text) requestMat1Text->SetText(fmt::format("-{0}", cost.empty() ? 0 : cost[0]));
    // A second material id of 0 means there is none, and its icon and amount are hidden together.
    const bool two = ids.size() > 1 && ids[1] != 0;
    build_ui::SetActive(requestMat2Img.get(), two);
    build_ui::SetActive(requestMat2Text.get(), two);
    if (two) {
        ImageExtension::Load_Mat_Small_Icon(requestMat2Img.get(), ids[1]);
        if (requestMat2Text) requestMat2Text->SetText(fmt::format("-{0}", cost.size() > 1 ? cost[1] : 0));
    }
    (void)big;
}

void BuildingMain_CanteenItem::Flash() {
    if (!canteenDishExcle) return;
    const int big = ClickedBig();
    const int unlock = canteenDishExcle->UnlockLev;
    const int id = m_index + 1;
    // level_big counts from 0 and UnlockLev from 1. With UnlockLev 3, a level_big of 1 gives 2 < 3
    // and the dish is locked, while 2 gives 3 and opens it. The test comes before the one for the
    // current dish, so a chosen dish that this canteen's level doesn't reach is still drawn as
    // locked.
    if (big + 1 < unlock) {
        state = State::Locked;
        if (lockedBtnText) lockedBtnText->SetText(fmt::format("Lev.{0}\n{1}", unlock, build_ui::Line(text_pairs::DishLocked)));
        FunctionMergeSprites::LoadSprite(dishIcon.get(), "Dish", fmt::format("Dish{0}_Gary", id));
    } else {
        state = CurrentDish() == id ? State::Current : State::Selectable;
        FunctionMergeSprites::LoadSprite(dishIcon.get(), "Dish", fmt::format("Dish{0}_Normal", id));
    }
    build_ui::SetActive(curObj.get(), state == State::Current);
    build_ui::SetActive(selectObj.get(), state == State::Selectable);
    build_ui::SetActive(lockedObj.get(), state == State::Locked);
    FlashCost(big);
}

// Does not look at state itself: it relies on Flash keeping the select button's group hidden
// unless the dish is selectable.
void BuildingMain_CanteenItem::OnSelect() {
    build_ui::Sound(MusicType_UI::M_Click);
    CanteenDishSaveData* save = GameDataMgr::Ins()->GetCanteenDishSaveData(-1);
    if (!save) return;
    // Must be written before the redraws below, because Flash learns the current dish from the
    // save through CurrentDish.
    save->curID = m_index + 1;
    engine::Log::Info("Dish_Panel: the canteens cook dish " + std::to_string(save->curID));
    if (Dish_Panel* panel = Dish_Panel::Ins()) panel->FlashCanteenItem();
    if (BuildingMain_Panel* detail = BuildingMain_Panel::Ins()) detail->FlashOutputAndCostTime();
    GlobalMethod::Ins()->OnCanteenDishChange(save->curID);
}

Dish_Panel::Dish_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void Dish_Panel::Build(Dish_Panel& p) {
    engine::Transform* root = p.transform();
    UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.5f});
    engine::Transform* box = UIFactory::AddImage("Box", root, {0.93f, 0.91f, 0.86f, 1}, {0, 0}, {680, 800})->transform();
    p.CanteenClose_Btn = UIFactory::AddButton("CanteenClose_Btn", box, "X", {300, 360}, {64, 64}, {0.75f, 0.3f, 0.3f, 1});
    // Centres at 220, 0 and -220 leave 20 units between entries 200 high. The order in the list is
    // the dish order, since OnInit uses the position as the table index.
    for (int i = 0; i < 3; ++i) p.canteenItemList.emplace_back(MakeEntry(box, 220.f - 220.f * static_cast<float>(i)));
}

void Dish_Panel::OnInit() {
    ins_ = this;
    for (int i = 0; i < static_cast<int>(canteenItemList.size()); ++i)
        if (canteenItemList[static_cast<std::size_t>(i)]) canteenItemList[static_cast<std::size_t>(i)]->OnInit(i);
    engine::Ref<Dish_Panel> self = this;
    if (CanteenClose_Btn)
        CanteenClose_Btn->onClick.AddListener([self] {
            if (self) self->CloseSelf();
        });
}

void Dish_Panel::OnDestroy() {
    // Cleared only by the instance it points to, so the late destruction of an older panel can't
    // wipe a newer one's pointer.
    if (ins_ == this) ins_ = nullptr;
    UIBase::OnDestroy();
}

// Redraws on each show because another canteen, with another level, may have been clicked since
// the last time.
void Dish_Panel::OnShow(const std::shared_ptr<UIData>&) { FlashCanteenItem(); }

void Dish_Panel::FlashCanteenItem() {
    for (auto& it : canteenItemList)
        if (it) it->Flash();
}

// Index counts from 0, and a bad index or an empty slot gives null. The button is returned
// whatever the entry's state, so it may sit in a hidden group.
engine::ui::Button* Dish_Panel::GetGuideCanteenSelectBtn(int index) const {
    if (index < 0 || index >= static_cast<int>(canteenItemList.size()) || !canteenItemList[static_cast<std::size_t>(index)])
        return nullptr;
    return canteenItemList[static_cast<std::size_t>(index)]->GetSelectBtn();
}

}  // namespace game
