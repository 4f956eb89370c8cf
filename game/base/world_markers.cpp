/*
 * Drives four kinds of map marker, each set up through an OnInit call and then refreshed from game
 * state. The land sign compares survival days, forwards its tap to LandUnllockMgr and loads a
 * separate decoration whose arrival is checked against a generation counter. The cost rows
 * subscribe to stock changes of the resources they show. The tower countdown polls its
 * construction each frame and despawns itself when that or its target is gone. The garage buttons
 * call back into their room through an interface pointer paired with a life reference.
 */
#include "game/base/world_markers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/base/building_item.h"
#include "game/base/chapter_scene_col.h"
#include "game/base/land_unllock_mgr.h"
#include "game/base/room_under_const.h"
#include "game/config/tables.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/res_refresh_event_mgr.h"

namespace game {

namespace {

// Root and path may both be missing; the result is then null, which callers store and test before
// use.
template <class T>
T* FindChildComponent(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    engine::Transform* t = root->Find(name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// An installed loader takes over the request and may answer later. Without one, `done` runs before
// this function returns, with null if the template could not be instantiated, so callbacks must
// cope with both timings.
void LoadObject(const std::string& name, std::function<void(engine::Transform*)> done) {
    if (ChapterSceneCol::loader()) {
        ChapterSceneCol::loader()(name, std::move(done));
        return;
    }
    engine::GameObject* go = engine::Templates::Instantiate(name);
    done(go ? go->transform() : nullptr);
}

}  // namespace

// ---- BuildPlotConstUI ----

glm::vec3 BuildPlotConstUI::LocalPositionOf(int landIndex) {
    switch (landIndex) {
        case 0: return {1719.f, 691.f, -25.f};
        case 1: return {-483.f, -1709.f, -1949.f};
        case 2: return {405.f, -464.f, -1180.f};
        case 3: return {1847.f, 469.f, -247.f};
        case 4: return {-2147.f, -861.f, -1577.f};
        case 5: return {-1200.f, 585.f, -131.f};
        case 6: return {419.f, 1459.f, 743.f};
        default: return {0.f, 0.f, 0.f};
    }
}

// Order matters: index must be set before LandId is used, and constRoot must be resolved before
// SetUpClickArea dereferences it. The second assignment guarantees that, by falling back to this
// object when there is no child of that name.
void BuildPlotConstUI::OnInit(RoomTabState state, int landIndex) {
    curState = state;
    index = landIndex;
    if (!constRoot) constRoot = transform()->Find("constRoot");
    if (!constRoot) constRoot = transform();
    if (!dayText) dayText = FindChildComponent<engine::ui::Text>(transform(), "constRoot/dayText");
    SetUpClickArea();
    // The condition text matters for a waiting land alone; in other states the block's visibility
    // is left as it was.
    if (curState == RoomTabState::RS_waitUnlock) {
        constRoot->gameObject()->SetActive(true);
        RefreshCondition();
    }
    transform()->SetLocalPosition(LocalPositionOf(index));
    RefreshDecoration();
}

void BuildPlotConstUI::SetUpClickArea() {
    engine::GameObject* root = constRoot->gameObject();
    auto* img = root->GetComponent<engine::ui::Image>();
    if (!img) img = root->AddComponent<engine::ui::Image>();
    // Alpha 0 keeps the image invisible, yet it stays enabled as a raycast target, so the whole
    // block can be tapped.
    img->SetColor(engine::Color{0.f, 0.f, 0.f, 0.f});
    img->SetEnabled(true);
    img->raycastTarget = true;
    if (!unlockButton) {
        unlockButton = root->GetComponent<engine::ui::Button>();
        if (!unlockButton) unlockButton = root->AddComponent<engine::ui::Button>();
    }
    unlockButton->targetGraphic = img;
    // Tinting is off because the target graphic is meant to stay invisible.
    unlockButton->tintTransition = false;
    // Set again on each OnInit, since the state may differ from the last call.
    unlockButton->SetInteractable(curState == RoomTabState::RS_waitUnlock);
    // One listener for the life of the object; adding it on each OnInit would start several
    // unlocks per tap. The weak self makes a late click harmless.
    if (!clickWired_) {
        clickWired_ = true;
        engine::Ref<BuildPlotConstUI> self = this;
        unlockButton->onClick.AddListener([self] {
            if (self) self->OnClickUnlock();
        });
    }
}

void BuildPlotConstUI::RefreshCondition() {
    const SceneData* scene = GameDataMgr::Ins()->GetCurSceneData();
    // With no current scene the day counts as 0.
    const int day = scene ? scene->liveDay : 0;
    const auto& rows = LandLayout_ExcleData::GetArray();
    // The row is looked up first because the day limit is read from it by GetDataByID below.
    const bool haveRow = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.ID == LandId(); });
    if (dayText) {
        if (!haveRow) {
            // A land without its row shows no condition.
            engine::Log::Error(fmt::format("LandLayout: no row {0} for the plot sign", LandId()));
            dayText->SetText("");
        } else {
            const int needed = LandLayout_ExcleData::GetDataByID(LandId()).unlockLiveDay;
            // Red below the limit, green from the limit on: day 3 of 5 is red, day 5 of 5 is
            // green.
            dayText->SetText(day < needed ? fmt::format("<color=#FF2727> {0}</color>/{1}", day, needed)
                                          : fmt::format("<color=#43FF01>{0}</color>/{1}", day, needed));
        }
    }
    // The decoration's effect follows the same condition, so it is updated together with the text.
    RefreshDecorationVisibility();
}

// The day condition is not tested here; the tap passes the land id on to LandUnllockMgr.
void BuildPlotConstUI::OnClickUnlock() {
    if (curState != RoomTabState::RS_waitUnlock) return;
    LandUnllockMgr::TryStartUnlockLand(LandId());
}

// A land in any state other than waiting counts as met.
bool BuildPlotConstUI::IsUnlockConditionsMet() const {
    if (curState != RoomTabState::RS_waitUnlock) return true;
    return GameDataMgr::Ins()->IsLandLiveDayUnlockMet(LandId(), -1);
}

void BuildPlotConstUI::RefreshDecoration() {
    const std::string name = fmt::format("LandWaitUnlock{0}", index);
    // Both tests are needed: the key is stored before loading, so a matching key without an object
    // means the load is pending or failed, and a new one is started.
    if (landStatePrefabKey == name && landStateObj) return;
    landStatePrefabKey = name;
    // Each request takes a new number. If request 1 is still loading when request 2 starts, the
    // counter reads 2, and the object of request 1 is destroyed on arrival.
    const int gen = ++landStateSpawnGen;
    engine::Transform* parent = LandUnllockMgr::Ins() ? LandUnllockMgr::Ins()->transform() : nullptr;
    engine::Ref<BuildPlotConstUI> self = this;
    engine::Ref<engine::Transform> parentRef = parent;
    LoadObject(name, [self, gen, parentRef](engine::Transform* t) {
        if (!t) return;
        // Also covers a sign destroyed meanwhile: nobody would own the loaded object, so it is
        // removed at once.
        if (!self || self->landStateSpawnGen != gen) {
            engine::Object::Destroy(t->gameObject());
            return;
        }
        if (parentRef) t->SetParent(parentRef.get(), true);
        self->landStateObj = t->gameObject();
        // The effect is expected as the first child of the first child. Without it landEffObj
        // stays null and the visibility refresh does nothing.
        engine::Transform* first = t->childCount() > 0 ? t->children()[0] : nullptr;
        self->landEffObj = first && first->childCount() > 0 ? first->children()[0]->gameObject() : nullptr;
        self->RefreshDecorationVisibility();
    });
}

// Runs both after a condition refresh and after the decoration arrives, so the effect ends up
// right whichever comes last. An effect tagged "UnlockLand" shows regardless of the day; others
// wait for the condition.
void BuildPlotConstUI::RefreshDecorationVisibility() {
    if (!landStateObj || !landEffObj || curState != RoomTabState::RS_waitUnlock) return;
    if (landEffObj->tag() == "UnlockLand") landEffObj->SetActive(true);
    else landEffObj->SetActive(IsUnlockConditionsMet());
}

void BuildPlotConstUI::RefreshLiveDayView() {
    if (curState == RoomTabState::RS_waitUnlock) RefreshCondition();
}

// With the object and key forgotten, the next OnInit loads a new decoration.
void BuildPlotConstUI::ClearLandStatePrefab() {
    if (landStateObj) engine::Object::Destroy(landStateObj.get());
    landStateObj = nullptr;
    landEffObj = nullptr;
    landStatePrefabKey.clear();
}

void BuildPlotConstUI::OnDestroy() {
    // A decoration still on its way finds a newer generation and goes.
    ++landStateSpawnGen;
}

// ---- WaitBuildUI ----

void WaitBuildUI::Awake() {
    if (!commonConstItem)
        if (engine::Transform* t = transform()->Find("CommonConstItem")) commonConstItem = t->gameObject();
    // The template itself serves as row 0, so a cost with one resource needs no copies.
    if (commonConstItem && commonConstItemList.empty())
        commonConstItemList.push_back({commonConstItem, commonConstItem->GetComponentInChildren<engine::ui::Text>(true), 0, 0});
}

// The colour tag closes after the held amount, leaving the needed amount in the text's own colour.
std::string WaitBuildUI::CostText(int resId, int count) {
    GameDataMgr& g = *GameDataMgr::Ins();
    const bool enough = g.CheckResNum(resId, count, false);
    const auto held = static_cast<std::int64_t>(g.GetResNum(resId, -1));
    return fmt::format("{0}{1}</color>/{2}", enough ? "<color=#43FF01>" : "<color=#FF2727>",
                       FunctionMerge::NumberExtension(held), FunctionMerge::NumberExtension(static_cast<std::int64_t>(count)));
}

void WaitBuildUI::FillRow(std::size_t p, int id, int count) {
    // Grows the list up to row p by copying the template beside itself. Without a template the row
    // cannot be made and its cost is not shown.
    while (commonConstItemList.size() <= p) {
        if (!commonConstItem) return;
        engine::GameObject* copy = engine::Object::Instantiate(commonConstItem.get(), commonConstItem->transform()->parent());
        commonConstItemList.push_back({copy, copy->GetComponentInChildren<engine::ui::Text>(true), 0, 0});
    }
    CostRow& row = commonConstItemList[p];
    row.resId = id;
    row.count = count;
    if (row.text) row.text->SetText(CostText(id, count));
}

void WaitBuildUI::OnInit(BuildingItem* building) {
    if (!building) return;
    const RoomLayout layout = building->roomLayout;
    // Only the two door plots have a cost here; for other layouts the id is 0 and setup stops
    // before any subscription.
    buildBaseId = layout == RoomLayout::RL_1_1 ? 20 : layout == RoomLayout::RL_1_2 ? 21 : 0;
    if (buildBaseId == 0) return;
    const auto& cost = BuildBase_ExcleData::GetDataByID(buildBaseId).PutUpCost;
    // The old subscription has to end while resTypes still holds the types it was made with,
    // before the list is cleared.
    if (listener_ && !resTypes.empty())
        ResRefreshEventMgr::Ins()->RemoveListener(ResCallback::Bind(this, &WaitBuildUI::Refresh), resTypes);
    resTypes.clear();
    // The cost is a flat list of id, count pairs. Four entries fill rows 0 and 1 (p = 0 and 2); a
    // fifth without a partner is skipped.
    for (std::size_t p = 0; p + 1 < cost.size(); p += 2) {
        FillRow(p / 2, cost[p], cost[p + 1]);
        resTypes.push_back(static_cast<ResType>(cost[p]));
    }
    ResRefreshEventMgr::Ins()->AddListener(ResCallback::Bind(this, &WaitBuildUI::Refresh), resTypes);
    listener_ = 1;
}

void WaitBuildUI::Refresh() {
    if (buildBaseId == 0) return;
    // Rows with resId 0 have not been given a resource yet.
    for (CostRow& row : commonConstItemList)
        if (row.resId != 0 && row.text) row.text->SetText(CostText(row.resId, row.count));
}

void WaitBuildUI::OnDestroy() {
    // The subscription is bound to this object, so it must end here, with the same type list it
    // was added with.
    if (listener_) ResRefreshEventMgr::Ins()->RemoveListener(ResCallback::Bind(this, &WaitBuildUI::Refresh), resTypes);
    listener_ = 0;
}

// ---- TowerUI_Adv ----

void TowerUI_Adv::OnInit(RoomUnderConst* construction, engine::Transform* followTarget) {
    underConst = construction;
    follow = followTarget;
    if (!numText) numText = GetComponentInChildren<engine::ui::Text>(true);
    // Inactive images are searched too, and if several are of the filled type the last one found
    // is used.
    if (!buildingCDFilled)
        for (engine::ui::Image* img : gameObject()->GetComponentsInChildren<engine::ui::Image>(true))
            if (img->type() == engine::ui::Image::Type::Filled) buildingCDFilled = img;
    Refresh();
}

// Rounding up keeps 00:00:01 on display until the time is really over: 0.3 gives 00:00:01, and
// 3661.2 becomes 3662, shown as 01:01:02.
std::string TowerUI_Adv::FormatRemaining(float remainingSeconds) {
    const float r = std::max(remainingSeconds, 0.f);
    const auto s = static_cast<long long>(std::ceil(r));
    return fmt::format("{0:02}:{1:02}:{2:02}", s / 3600, (s % 3600) / 60, s % 60);
}

// The bar grows as time runs out: 30 of 120 seconds left gives 1 - 0.25 = 0.75. More time left
// than the total would go negative and is clamped to 0.
float TowerUI_Adv::FillOf(float remainingSeconds, float totalSeconds) {
    const float r = std::max(remainingSeconds, 0.f);
    return std::clamp(1.f - r / std::max(totalSeconds, 0.001f), 0.f, 1.f);
}

void TowerUI_Adv::Refresh() {
    if (!underConst || !follow) return;
    transform()->SetPosition(follow->position());
    if (numText) numText->SetText(FormatRemaining(underConst->buildingTime));
    if (buildingCDFilled) buildingCDFilled->SetFillAmount(FillOf(underConst->buildingTime, underConst->buildingTimeTotal));
}

void TowerUI_Adv::Update() {
    // The references turn null once the construction or the target is destroyed. Both are dropped
    // before despawning, so no stale half remains on the marker.
    if (!underConst || !follow) {
        underConst = nullptr;
        follow = nullptr;
        FunctionMerge::Despawn(transform());
        return;
    }
    Refresh();
}

// ---- ExploreUI ----

void ExploreUI::Awake() {
    if (!exploreBtn)
        if (engine::Transform* t = transform()->Find("Explore/ExploreBtn")) exploreBtn = t->gameObject()->GetComponent<engine::ui::Button>();
    if (!getAwardBtn)
        if (engine::Transform* t = transform()->Find("Award/GetAwardBtn")) getAwardBtn = t->gameObject()->GetComponent<engine::ui::Button>();
    // The click listeners are added once, however often Awake is called.
    if (wired_) return;
    wired_ = true;
    engine::Ref<ExploreUI> self = this;
    if (exploreBtn) exploreBtn->onClick.AddListener([self] {
        if (self) self->OnClickExplore();
    });
    if (getAwardBtn) getAwardBtn->onClick.AddListener([self] {
        if (self) self->OnClickGetAward();
    });
}

// The interface pointer cannot tell whether its room still exists, so the room's Behaviour is kept
// as a reference beside it. Test roomLife before each call through room_Explore.
void ExploreUI::Bind(IExploreUiRoom* room) {
    room_Explore = room;
    roomLife = room ? room->RoomBehaviour() : nullptr;
}

// Switches the parent that groups each button with its surroundings, or the button itself if it
// has no parent.
void ExploreUI::ShowButtons(bool send, bool collect) {
    if (exploreBtn) {
        engine::Transform* p = exploreBtn->transform()->parent();
        (p ? p->gameObject() : exploreBtn->gameObject())->SetActive(send);
    }
    if (getAwardBtn) {
        engine::Transform* p = getAwardBtn->transform()->parent();
        (p ? p->gameObject() : getAwardBtn->gameObject())->SetActive(collect);
    }
}

void ExploreUI::OnInit(IExploreUiRoom* room) {
    Bind(room);
    isReceiveUI = false;
    // -1 means no car is bound, which OnClickGetAward ignores.
    carIndex = -1;
    ShowButtons(true, false);
}

void ExploreUI::OnInit_Receive(IExploreUiRoom* room, int car) {
    Bind(room);
    isReceiveUI = true;
    carIndex = car;
    ShowButtons(false, true);
}

void ExploreUI::OnClickExplore() { GlobalMethod::Ins()->ShowExplorePanel(); }

void ExploreUI::OnClickGetAward() {
    if (carIndex < 0 || !room_Explore || !roomLife) return;
    room_Explore->OnClickReceiveAward(carIndex);
}

// A marker made for a returned car keeps its collect button. The send marker swaps to collect
// while any car waits for its reward, and back to send when none does or the room is gone.
void ExploreUI::RefreshButtonVisibilityForCurrentCar() {
    if (isReceiveUI) {
        ShowButtons(false, true);
        return;
    }
    const bool waiting = room_Explore && roomLife && room_Explore->AnyCarWaitingAward();
    ShowButtons(!waiting, waiting);
}

}  // namespace game
