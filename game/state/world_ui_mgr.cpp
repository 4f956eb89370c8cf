/*
 * Builds the layers for interface elements in the world and switches them by camera zoom: the near
 * layers show while the orthographic size is below one threshold, the long-distance layer
 * otherwise, and the role-state layer follows a threshold of its own. OnInit creates the layers
 * and the long-distance controller, OnInitLongDisUI applies the starting state, and Update acts
 * only when a threshold is crossed. The slots let other code supply the zoom, the controller and
 * further answers. Two small helpers at the end place single markers.
 */
#include "game/state/world_ui_mgr.h"

#include <type_traits>

#include "engine/core/rect_transform.h"
#include "engine/ui/rect_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/state/game_data_mgr.h"

namespace game {

namespace {
engine::Ref<WorldUiMgr>& Live() {
    static engine::Ref<WorldUiMgr> live;
    return live;
}

engine::Transform* NodeOf(const engine::Ref<engine::ui::CanvasGroup>& g) { return g ? g->transform() : nullptr; }

// Hides a layer through its alpha alone, so its game object stays active. A missing layer is
// skipped.
void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& g, bool show) {
    if (g) g->alpha = show ? 1.f : 0.f;
}
}  // namespace

WorldUiMgr* WorldUiMgr::Current() { return Live().get(); }

// The return type is taken from the class's own declaration, and the slot's type is derived from
// it, so the signature need not be repeated here.
auto WorldUiMgr::controllerFactory() -> decltype(controllerFactory()) {
    static std::remove_reference_t<decltype(controllerFactory())> f{"WorldUiMgr::controllerFactory"};
    return f;
}

FnSeam<bool()>& WorldUiMgr::managerOwned() {
    static FnSeam<bool()> f{"WorldUiMgr::managerOwned"};
    return f;
}

Seam<IWorldUiTowers>& WorldUiMgr::towers() {
    static Seam<IWorldUiTowers> t{"WorldUiMgr::towers"};
    return t;
}

FnSeam<int()>& WorldUiMgr::wallFreePosts() {
    static FnSeam<int()> f{"WorldUiMgr::wallFreePosts"};
    return f;
}

namespace {
// The chapter camera's zoom: what the zoom slot answers while nobody set it.
SceneLookup<CameraExcursion> g_zoomCamera;
float SceneOrthoSize() {
    CameraExcursion* c = g_zoomCamera.Get();
    // Without a chapter camera the size is 0, which is below any positive threshold and so counts
    // as near.
    return c ? c->curOrthoSize() : 0.f;
}
}  // namespace

FnSeam<float()>& WorldUiMgr::orthoSize() {
    static FnSeam<float()> f{"WorldUiMgr::orthoSize", [] { return SceneOrthoSize(); }};
    return f;
}

namespace {
// Found once at start-up: the frame's zoom check reads the slot without the function's guard.
FnSeam<float()>& g_zoomSlot = WorldUiMgr::orthoSize();
}  // namespace

void WorldUiMgr::MarkLongDisDirty() {
    if (WorldUiMgr* m = Current(); m && m->longDisUi && m->controllerLife_) m->longDisUi->MarkDirty();
}

engine::Ref<engine::ui::CanvasGroup> WorldUiMgr::MakeLayer(const char* name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, transform());
    go->transform()->SetLocalPosition({0.f, 0.f, 0.f});
    go->transform()->SetLocalScale({1.f, 1.f, 1.f});
    auto* g = go->GetComponent<engine::ui::CanvasGroup>();
    if (!g) g = go->AddComponent<engine::ui::CanvasGroup>();
    return g;
}

// The manager registers here and again in OnInit, so Current() finds it after whichever of the two
// runs first.
void WorldUiMgr::Awake() { Live() = this; }

void WorldUiMgr::OnInit() {
    Live() = this;
    // The two arrays run in parallel: index 5 pairs LongDisUI_alpha with "LongDisUI_parent". A
    // further layer needs an entry in both and a higher loop bound. Layers that are already set
    // are kept.
    engine::Ref<engine::ui::CanvasGroup>* layers[] = {&roleCdParent_alpha,    &roleStateParent_alpha, &workCdParent_alpha,
                                                      &monsterHpParent_alpha, &monsterHitParent_alpha, &LongDisUI_alpha};
    const char* names[] = {"RoleCD_Parent",    "RoleState_Parent",  "WorkCD_Parent",
                           "MonsterHp_Parent", "MonsterHit_Parent", "LongDisUI_parent"};
    for (int i = 0; i < 6; ++i)
        if (!*layers[i]) *layers[i] = MakeLayer(names[i]);
    if (!constantShowUI_Parent) constantShowUI_Parent = MakeLayer("constantShowUI_Parent")->transform();
    // This layer is only looked up among the children, not created; if there is none it stays null
    // and SetAlpha passes over it.
    if (!otherUIParent)
        if (engine::Transform* t = transform()->Find("otherUIParent"))
            otherUIParent = t->gameObject()->GetComponent<engine::ui::CanvasGroup>();
    // The object hangs below LongDisUI_alpha, so the loop above must have filled that layer first.
    if (!LongDisUI_RoomLvObj) {
        engine::GameObject* go = engine::GameObject::CreateUI("LongDisUI_RoomLvObj", LongDisUI_alpha->transform());
        go->transform()->SetLocalPosition({0.f, 0.f, 0.f});
        go->transform()->SetLocalScale({1.f, 1.f, 1.f});
        LongDisUI_RoomLvObj = go;
    }
    if (!longDisUi && controllerFactory()) {
        longDisUi = controllerFactory()(*gameObject());
        // Keeps the same controller as a Behaviour. The calls to the controller test both
        // pointers, so one that is not a Behaviour is created but gets no calls from this manager.
        controllerLife_ = dynamic_cast<engine::Behaviour*>(longDisUi);
    }
    // Values above 7 are the finished tutorial (8) and the triggered guides (100 to 109). During
    // the opening steps the long-distance view is not set up here.
    if (static_cast<int>(GameDataMgr::Ins()->GetGuideStep()) > 7) OnInitLongDisUI();
}

void WorldUiMgr::OnInitLongDisUI() {
    if (LongDisUI_RoomLvObj) LongDisUI_RoomLvObj->SetActive(false);
    if (LongDisUI_alpha) LongDisUI_alpha->gameObject()->SetActive(true);
    const float s = orthoSize() ? orthoSize()() : 0.f;
    // Update acts only when the zoom gives a different answer from these flags, so the near and
    // role-state layers are set to match them right below. The comparison is strict: with a
    // threshold of 8, a size of exactly 8 is already far.
    lastNearShow = s < showSizeThreshold;
    lastLongDisShow = !lastNearShow;
    lastRoleStateShow = s < roleStateShowSizeThreshold;
    SetParentsActive(lastNearShow);
    ApplyRoleState(lastRoleStateShow);
    if (!longDisUi || !controllerLife_) return;
    longDisUi->OnInit(LongDisParent(), LongDisUI_RoomLvObj ? LongDisUI_RoomLvObj->transform() : nullptr,
                      constantShowUI_Parent.get());
    longDisUi->SetHero22DistanceScale(lastLongDisShow);
    longDisUi->SetLayerVisible(lastLongDisShow);
    if (lastLongDisShow) longDisUi->MarkDirty();
    // An unset managerOwned slot counts as not owned, and testing the slot first avoids calling an
    // empty one. Only an answer of true leaves out this refresh.
    if (!(managerOwned() && managerOwned()())) longDisUi->RefreshManagerOfficeLongDisUi(nullptr);
}

void WorldUiMgr::SetRoomLvLayerVisible(bool show) {
    // The labels show only when asked for and zoomed out. The second argument follows the request
    // alone: asking to show them while near passes (false, false), asking to hide them passes
    // (false, true).
    if (longDisUi && controllerLife_) longDisUi->SetRoomLvLayerVisible(show && lastLongDisShow, !show);
}

void WorldUiMgr::SetParentsActive(bool nearShow) {
    SetAlpha(roleCdParent_alpha, nearShow);
    SetAlpha(workCdParent_alpha, nearShow);
    SetAlpha(monsterHpParent_alpha, nearShow);
    SetAlpha(monsterHitParent_alpha, nearShow);
    SetAlpha(otherUIParent, nearShow);
}

void WorldUiMgr::ApplyRoleState(bool show) { SetAlpha(roleStateParent_alpha, show); }

void WorldUiMgr::Update() {
    // Returning before the flags are touched means that a zoom change is not marked as done while
    // a layer is still missing.
    if (!roleCdParent_alpha || !roleStateParent_alpha || !workCdParent_alpha || !monsterHpParent_alpha ||
        !monsterHitParent_alpha)
        return;
    // The slot's own answer, called directly while nobody set another (the common frame).
    const auto& set = g_zoomSlot.assigned();
    const float s = set ? set() : SceneOrthoSize();
    const bool nearShow = s < showSizeThreshold;
    if (nearShow != lastNearShow) {
        lastNearShow = nearShow;
        SetParentsActive(nearShow);
    }
    const bool roleState = s < roleStateShowSizeThreshold;
    if (roleState != lastRoleStateShow) {
        lastRoleStateShow = roleState;
        ApplyRoleState(roleState);
    }
    const bool far = !nearShow;
    // The rest runs only on a change between near and far, so the controller is not called every
    // frame.
    if (far == lastLongDisShow) return;
    lastLongDisShow = far;
    SetAlpha(LongDisUI_alpha, far);
    if (longDisUi && controllerLife_) {
        longDisUi->SetHero22DistanceScale(far);
        longDisUi->SetLayerVisible(far);
        // Zooming in hides the room level labels as a real hide request. Zooming out makes no
        // matching call to show them.
        if (!far) longDisUi->SetRoomLvLayerVisible(false, true);
    }
}

void WorldUiMgr::OnDestroy() {
    // Another manager may have registered itself in the meantime, so only the one still held in
    // Live() clears it.
    if (Live().get() == this) Live() = nullptr;
}

engine::Transform* WorldUiMgr::RoleCdParent() const { return NodeOf(roleCdParent_alpha); }
engine::Transform* WorldUiMgr::RoleStateParent() const { return NodeOf(roleStateParent_alpha); }
engine::Transform* WorldUiMgr::WorkCdParent() const { return NodeOf(workCdParent_alpha); }
engine::Transform* WorldUiMgr::MonsterHpParent() const { return NodeOf(monsterHpParent_alpha); }
engine::Transform* WorldUiMgr::MonsterHitParent() const { return NodeOf(monsterHitParent_alpha); }
engine::Transform* WorldUiMgr::LongDisParent() const { return NodeOf(LongDisUI_alpha); }
engine::Transform* WorldUiMgr::OtherUiParent() const { return NodeOf(otherUIParent); }

void LongDisWorldFollow::OnInit(engine::Transform* anchor, glm::vec3 offset) {
    useFixedLocalPosition = false;
    buildingItemAnchor = anchor;
    worldOffset = offset;
    SyncPosition();
}

void LongDisWorldFollow::OnInitFixedLocal(glm::vec3 localPosition) {
    useFixedLocalPosition = true;
    fixedLocalPosition = localPosition;
    // Drops the anchor of an earlier OnInit, since this mode places the marker by its local
    // position alone.
    buildingItemAnchor = nullptr;
    SyncPosition();
}

// The fixed local position wins over the anchor; with neither, nothing is moved. For a rect the
// anchored position is the local position minus the anchor reference: local (50, 20) with a
// reference of (10, 0) gives (40, 20).
void LongDisWorldFollow::SyncPosition() {
    if (useFixedLocalPosition) transform()->SetLocalPosition(fixedLocalPosition);
    else if (buildingItemAnchor) transform()->SetPosition(buildingItemAnchor->position() + worldOffset);
    else return;
    // The layout pass places a rect by its anchored position, and a rect it has not laid out yet
    // takes that position over one placed directly: keep the two the same, or a marker placed
    // once (a level label) would sit at its layer's centre.
    if (engine::RectTransform* rt = transform()->AsRect())
        rt->anchoredPosition = glm::vec2(rt->localPosition()) - engine::ui::AnchorReference(engine::ui::ParentRect(rt), rt);
}

// Takes the target's position once, at the time of the call; a null target leaves the object where
// it is.
void TowerUI_WaitOpen::OnInit(engine::Transform* followTarget) {
    if (followTarget) transform()->SetPosition(followTarget->position());
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)WorldUiMgr::controllerFactory(), (void)WorldUiMgr::managerOwned(), (void)WorldUiMgr::wallFreePosts(), (void)WorldUiMgr::towers(), (void)WorldUiMgr::orthoSize(), true);

}  // namespace game
