/*
 * Handles a plot of land that must be cleared before a room can stand on it, together with the
 * marker that shows the cost. RefreshUnlockUI compares the saved state with what is on screen and
 * spawns or clears the marker and the land effect. A tap on the marker runs UnlockSmallPlot, which
 * checks and spends the materials, sinks the plot with a tween and then has BuildingMgr build the
 * room. Spawns answer through callbacks that may come late, so each callback checks again that the
 * plot still wants its object. Plot and marker refer to each other, and both links must be cut
 * when either goes.
 */
#include "game/base/room_state_assart.h"

#include <algorithm>
#include <cassert>
#include <map>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/base/base_components.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/land_unllock_mgr.h"
#include "game/base/world_ui_views.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/framework/widgets/image_extension.h"
#include "game/state/function_merge_sprites.h"
#include "game/config/land_rules.h"
#include "game/framework/audio/audio_types.h"
#include "game/state/day_time_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/room_save.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
using L = DayTimeMgr::BrightnessListener;

const char* StateText(const BuildingItem* item) {
    if (!item || !item->buildingSave) return "none";
    switch (item->buildingSave->tabState) {
        case RoomTabState::RS_lock: return "RS_lock";
        case RoomTabState::RS_pendingUnlock: return "RS_pendingUnlock";
        case RoomTabState::RS_waitUnlock: return "RS_waitUnlock";
        case RoomTabState::RS_unlock: return "RS_unlock";
        case RoomTabState::RS_underConst: return "RS_underConst";
        default: return "other";
    }
}

std::uint64_t Id(const engine::Object* o) { return o ? static_cast<std::uint64_t>(o->GetInstanceID()) : 0; }
}  // namespace

// The key is the layout number, tens for the land and ones for the plot on it. The result is used
// as a local position under the plot; an unknown key gives the origin.
glm::vec3 AssartFixedPosition::GetPosition(int key) {
    static const std::map<int, glm::vec3> positions{
        {21, {51.3f, 0.f, 17.9f}},          {22, {51.57f, 0.f, 31.39f}},         {23, {51.583f, 0.f, 44.892f}},
        {24, {31.43f, 0.f, 17.671f}},       {25, {31.521f, -0.0016f, 30.844f}},  {31, {7.85f, 0.f, 4.67f}},
        {32, {7.81f, 0.f, 17.79f}},         {33, {7.91f, 0.f, 31.27f}},          {34, {-11.34f, 0.f, 31.27f}},
        {41, {-15.32f, -0.0016f, 4.83f}},   {42, {-34.83f, -0.0016f, 4.54f}},    {43, {-34.9f, -0.0016f, 17.65f}},
        {44, {-34.69f, -0.0016f, 31.22f}},  {45, {-34.63f, -0.0016f, 44.55f}},   {51, {50.28f, 0.f, -40.2f}},
        {52, {49.7f, 0.f, -25.6f}},         {53, {50.37f, 0.f, -13.42f}},        {54, {50.41f, 0.f, -0.2f}},
        {55, {31.2f, 0.f, -13.52f}},        {56, {31.42f, 0.f, -0.08f}},         {61, {25.79f, 0.f, -39.7f}},
        {62, {7.80487f, 0.f, -39.7f}},      {63, {7.80487f, 0.f, -26.5365f}},    {64, {7.86602f, 0.f, -13.0635f}},
        {65, {-11.3382f, 0.f, -39.7f}},     {71, {-35.206f, 0.f, -39.914f}},     {72, {-35.206f, 0.f, -26.7506f}},
        {73, {-35.1449f, 0.f, -13.2775f}},  {74, {-15.6875f, 0.f, -13.0451f}},
    };
    auto it = positions.find(key);
    return it == positions.end() ? glm::vec3(0.f) : it->second;
}

// ---------------------------------------------------------------- the marker

std::string AssartDownTimeUI::MatCountText(int owned, int needed) {
    // Having exactly enough counts as enough: 4 of 5 shows the owned number in red, 5 of 5 in
    // green.
    return owned < needed ? fmt::format("<color=#FF2727>{0}</color>/{1}", owned, needed)
                          : fmt::format("<color=#43FF01>{0}</color>/{1}", owned, needed);
}

// Looks up only the parts that are still unset, so a marker used again keeps its parts and this
// can run on every OnInit.
void AssartDownTimeUI::BindParts() {
    engine::Transform* t = transform();
    if (!downtimeText) downtimeText = ChildPart<engine::ui::Text>(t, "mateBG/Downtime_text");
    if (!mate2TextUi) mate2TextUi = ChildPart<engine::ui::Text>(t, "mateBG/mate2Obj/mate2Text");
    if (!roomIcon) roomIcon = ChildPart<engine::ui::Image>(t, "roomIcon");
    if (!mateIcon) {
        if (engine::Transform* p = t->Find("mateBG/mateIcon")) {
            mateIcon = p->gameObject()->GetComponent<engine::ui::Image>();
            if (!mateIcon) mateIcon = p->gameObject()->AddComponent<engine::ui::Image>();
            // The icon is only a picture and must not take the tap meant for the button.
            mateIcon->raycastTarget = false;
        }
    }
    if (!mate2Icon) {
        if (engine::Transform* p = t->Find("mateBG/mate2Obj/mate2Icon")) {
            mate2Icon = p->gameObject()->GetComponent<engine::ui::Image>();
            if (!mate2Icon) mate2Icon = p->gameObject()->AddComponent<engine::ui::Image>();
            mate2Icon->raycastTarget = false;
        }
    }
    if (!mate2Obj)
        if (engine::Transform* p = t->Find("mateBG/mate2Obj")) mate2Obj = p->gameObject();
    if (!downtimeImg) {
        downtimeImg = ChildPart<engine::ui::Image>(t, "Downtime_img");
        MakeHorizontalFill(downtimeImg.get());
    }
    if (!cancelTest_btn) cancelTest_btn = TapAreaOf(t->Find("cancelTest_btn"));
    // The listener is added once per marker object. Without the flag, a marker set up for a second
    // plot would answer one tap twice.
    if (cancelTest_btn && !clickWired_) {
        clickWired_ = true;
        engine::Ref<AssartDownTimeUI> self = this;
        cancelTest_btn->onClick.AddListener([self] {
            if (self) self->OnUnlockBtnClick();
        });
    }
}

// The parts follow what RefreshUI worked out; icons load only when their id changes.
void AssartDownTimeUI::ShowParts() {
    SetTextIfChanged(downtimeText.get(), Downtime_text);
    SetTextIfChanged(mate2TextUi.get(), mate2Text);
    if (downtimeImg) downtimeImg->SetFillAmount(fill);
    // The active state is written only when it differs, which spares needless switching on each
    // refresh.
    if (mate2Obj && mate2Obj->activeSelf() != twoMaterials) mate2Obj->SetActive(twoMaterials);
    if (cancelTest_btn && !cancelTest_btn->gameObject()->activeSelf()) cancelTest_btn->gameObject()->SetActive(true);
    // The id is noted as the load is asked for, so later refreshes do not ask again while it runs.
    // An id of 0 means no material and loads nothing.
    if (mateIcon && shownMatId > 0 && mateIcon.get() != nullptr && loadedMatId_ != shownMatId) {
        loadedMatId_ = shownMatId;
        ImageExtension::Load_Mat_Middle_Icon(mateIcon.get(), shownMatId);
    }
    if (mate2Icon && twoMaterials && shownMat2Id > 0 && loadedMat2Id_ != shownMat2Id) {
        loadedMat2Id_ = shownMat2Id;
        ImageExtension::Load_Mat_Middle_Icon(mate2Icon.get(), shownMat2Id);
    }
    const int roomId = assart ? assart->GetDefaultRoomId() : 0;
    if (roomIcon && roomId > 0 && shownRoomIconId != roomId) {
        shownRoomIconId = roomId;
        const std::string& icon = BuildBase_ExcleData::GetDataByID(roomId).BuildIcon;
        if (!icon.empty()) FunctionMergeSprites::LoadSprite(roomIcon.get(), "BuildSelectIcon", icon);
    }
}

void AssartDownTimeUI::OnInit(RoomState_Assart* plot) {
    // A marker taken over from another plot tells that plot first, or it would keep a reference to
    // a marker that is no longer its own.
    if (assart && assart.get() != plot) assart->OnDownTimeUiDespawned(this);
    assart = plot;
    shownMatId = shownMat2Id = 0;
    // Forgetting the loaded ids and countsShown_ makes the next refresh draw everything, even if
    // the new plot has the same numbers as the old one.
    loadedMatId_ = loadedMat2Id_ = 0;
    shownRoomIconId = 0;
    countsShown_ = false;
    BindParts();
    if (plot) PlaceOverWorld(transform(), plot->transform()->position(), kLift);
    engine::Log::Info(fmt::format("[AssartUI] UI init layout={0} ui={1} roomState={2} active={3}",
                                  plot && plot->buildingItem ? static_cast<int>(plot->buildingItem->roomLayout) : 0,
                                  Id(this), Id(plot), gameObject()->activeInHierarchy()));
    // This may despawn the marker at once if the plot is no longer pending, so nothing may rely on
    // assart afterwards.
    RefreshUI();
}

void AssartDownTimeUI::OnUnlockBtnClick() {
    if (assart) assart->UnlockSmallPlot();
}

// This is more than a question: when the plot is gone, hidden or past the pending state, the
// marker despawns itself here. After a false result assart is null and the caller must stop.
bool AssartDownTimeUI::StillPending() {
    RoomState_Assart* plot = assart.get();
    if (!plot || !gameObject()->activeInHierarchy() || !plot->buildingItem || !plot->buildingItem->buildingSave ||
        plot->buildingItem->buildingSave->tabState != RoomTabState::RS_pendingUnlock) {
        DespawnNow();
        return false;
    }
    return true;
}

// Packs both material slots into one array so that a single comparison finds a change. Each slot
// is a found flag as 0 or 1, then id, need and owned. Needs a non-null assart.
std::array<int, 8> AssartDownTimeUI::ReadCounts() const {
    int id = 0, need = 0, owned = 0;
    const bool first = assart->TryGetUnlockMaterial(0, id, need, owned);
    int id2 = 0, need2 = 0, owned2 = 0;
    const bool second = assart->TryGetUnlockMaterial(1, id2, need2, owned2);
    return {first, id, need, owned, second, id2, need2, owned2};
}

void AssartDownTimeUI::ShowCounts() {
    const GameDataMgr* mgr = GameDataMgr::Ins();
    // The version, data object and scene are noted even when the counts turn out equal. Otherwise
    // Update would read the counts again every frame after a change to some other material.
    countsResVersion_ = mgr->resVersion();
    countsData_ = mgr->data.get();
    countsScene_ = mgr->curSceneID();
    const std::array<int, 8> counts = ReadCounts();
    if (countsShown_ && counts == lastCounts_) return;
    lastCounts_ = counts;
    countsShown_ = true;
    const auto [first, id, need, owned, second, id2, need2, owned2] = counts;
    twoMaterials = second;
    if (first) {
        shownMatId = id;
        Downtime_text = MatCountText(owned, need);
        // The bar follows the first material alone: 3 of 4 gives 0.75, 9 of 4 is held at 1, and a
        // need of 0 gives an empty bar instead of a division by zero.
        fill = need <= 0 ? 0.f : std::clamp(static_cast<float>(owned) / static_cast<float>(need), 0.f, 1.f);
        if (twoMaterials) {
            shownMat2Id = id2;
            mate2Text = MatCountText(owned2, need2);
        }
    } else {
        // With no material set up the text is 0/0 in green, because 0 is not less than 0.
        Downtime_text = MatCountText(0, 0);
        fill = 0.f;
    }
    ShowParts();
}

void AssartDownTimeUI::RefreshUI(bool) {
    // StillPending must come first, since ShowCounts reads through assart.
    if (StillPending()) ShowCounts();
}

void AssartDownTimeUI::Update() {
    if (!assart || !StillPending()) return;
    const GameDataMgr* mgr = GameDataMgr::Ins();
    // While version, data and scene are all unchanged the counts cannot differ, so the frame ends
    // here without reading them.
    if (countsShown_ && countsResVersion_ == mgr->resVersion() && countsData_ == mgr->data.get() &&
        countsScene_ == mgr->curSceneID()) {
        // Every balance write goes through the manager, which moves its version.
        assert(ReadCounts() == lastCounts_);
        return;
    }
    ShowCounts();
}

void AssartDownTimeUI::DespawnNow() {
    engine::Log::Info(fmt::format("[AssartUI] UI despawn layout={0} ui={1} active={2}",
                                  assart && assart->buildingItem ? static_cast<int>(assart->buildingItem->roomLayout) : 0,
                                  Id(this), gameObject()->activeInHierarchy()));
    // The plot is kept in a local and the member cleared before the plot is told, so the marker
    // already counts as unbound during that call. The marker itself is given back last.
    engine::Ref<RoomState_Assart> was = assart;
    assart = nullptr;
    shownMatId = shownMat2Id = 0;
    if (was) was->OnDownTimeUiDespawned(this);
    FunctionMerge::Despawn(transform());
}

// ---------------------------------------------------------------- the plot

int RoomState_Assart::Layout() const { return buildingItem ? static_cast<int>(buildingItem->roomLayout) : 0; }

bool RoomState_Assart::Pending() const {
    return buildingItem && buildingItem->buildingSave &&
           buildingItem->buildingSave->tabState == RoomTabState::RS_pendingUnlock;
}

void RoomState_Assart::OnInit(BuildingItem* item) {
    buildingItem = item;
    // Both flags are reset because the same plot object can be set up again after an earlier use.
    _unlockTransitioning = false;
    _downTimeUiSpawning = false;
    engine::Log::Info(fmt::format("[AssartUI] RoomState init layout={0} state={1} instance={2}", Layout(),
                                  StateText(item), Id(this)));
    const int key = Layout();
    landAssartCache = {};
    // Layout 34 gives ID 3 and index 4.
    landAssartCache.ID = static_cast<short>(key / 10);
    landAssartCache.index = static_cast<short>(key % 10);
    // A layout with index 0 gets no row. The row then stays null, which the clearing code refuses
    // and GetDefaultRoomId answers with 0.
    if (landAssartCache.index >= 1) landAssartCache.landAssart_ExcleField = &land_rules::PlotRow(key);
    EnsureRoomTreeSpawned();
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    RefreshUnlockUI();
}

void RoomState_Assart::EnsureRoomTreeSpawned() {
    // A tree already hanging under this plot is kept, and only its brightness is brought up to
    // date.
    if (roomTreeRoot && roomTreeRoot->parent() == transform()) {
        BindBrightnessEvent();
        return;
    }
    roomTreeRoot = nullptr;
    treeMats.clear();
    _brightnessBound = false;
    const int key = Layout();
    engine::Ref<RoomState_Assart> self = this;
    FunctionMerge::Spawn(fmt::format("RoomTree_{0}_{1}", key / 10, key % 10), transform(), [self, key](engine::Transform* t) {
        if (!t) return;
        // The tree may arrive after the plot was destroyed or emptied by DespawnAllModel, which
        // sets buildingItem to null. It is then handed back, as nobody would remove it later.
        if (!self || self->IsDestroyPending() || !self->buildingItem) {
            FunctionMerge::Despawn(t);
            return;
        }
        t->SetLocalPosition(AssartFixedPosition::GetPosition(key));
        t->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        self->roomTreeRoot = t;
        self->BindBrightnessEvent();
    });
}

void RoomState_Assart::CollectTreeMats() {
    treeMats.clear();
    if (!roomTreeRoot) return;
    CollectBrightnessMaterials(roomTreeRoot.get(), treeMats);
}

void RoomState_Assart::BindBrightnessEvent() {
    if (!roomTreeRoot) return;
    // Materials are gathered again on each call, since the tree may have been replaced, while the
    // listener is added only once.
    CollectTreeMats();
    DayTimeMgr* day = DayTimeMgr::Ins();
    if (!_brightnessBound && day) {
        day->AddBrightnessEvent(L::Of<RoomState_Assart, &RoomState_Assart::ApplyBrightnessToRenderers>(this));
        _brightnessBound = true;
    }
    // The current brightness is applied at once; the listener alone would leave the tree unlit by
    // it until the next change.
    if (day) SetBrightnessByTimeState(day->brightness);
}

void RoomState_Assart::UnbindBrightnessEvent() {
    if (!_brightnessBound) return;
    // If the day manager is already gone there is no list to leave, and clearing the flag is
    // enough.
    if (DayTimeMgr* day = DayTimeMgr::Ins())
        day->RemoveBrightnessEvent(L::Of<RoomState_Assart, &RoomState_Assart::ApplyBrightnessToRenderers>(this));
    _brightnessBound = false;
}

void RoomState_Assart::SetBrightnessByTimeState(float b) {
    if (!roomTreeRoot) return;
    // An empty list is filled on demand. The listener skips this step and goes straight to
    // ApplyBrightnessToRenderers.
    if (treeMats.empty()) CollectTreeMats();
    ApplyBrightnessToRenderers(b);
}

void RoomState_Assart::ApplyBrightnessToRenderers(float b) {
    for (auto& m : treeMats)
        if (m) m->SetFloat("_Brightness", b);
}

void RoomState_Assart::RefreshUnlockUI() {
    engine::Log::Info(fmt::format("[AssartUI] Refresh layout={0} state={1} transitioning={2} ui={3} uiActive={4} spawning={5} gen={6}",
                                  Layout(), StateText(buildingItem.get()), _unlockTransitioning, Id(downTimeUi.get()),
                                  downTimeUi && downTimeUi->gameObject()->activeInHierarchy(), _downTimeUiSpawning,
                                  _downTimeUiSpawnGen));
    // While the plot sinks, a refresh must not bring back the marker and effect that the
    // transition has just removed.
    if (_unlockTransitioning) return;
    if (buildingItem && buildingItem->buildingSave) {
        const RoomTabState s = buildingItem->buildingSave->tabState;
        // Locked and pending plots both follow the daylight, but only a pending one shows marker
        // and effect. A locked plot falls through to the clearing below, as do the other states.
        if (s == RoomTabState::RS_lock || s == RoomTabState::RS_pendingUnlock) {
            BindBrightnessEvent();
            if (s == RoomTabState::RS_pendingUnlock) {
                SpawnAssartLandEff();
                SpawnDownTimeUI();
                // If the spawn answers later there is no marker yet, and its own OnInit does the
                // first refresh.
                if (downTimeUi && downTimeUi->IsBoundTo(this)) downTimeUi->RefreshUI();
                return;
            }
        }
    }
    ClearDownTimeUI();
    ClearAssartLandEff();
}

void RoomState_Assart::SpawnAssartLandEff() {
    if (assartLandEff) return;
    // The effect hangs beside the plot, under the same parent, so it does not go with the plot and
    // must be cleared on its own.
    engine::Transform* parent = transform()->parent();
    engine::Ref<RoomState_Assart> self = this;
    FunctionMerge::Spawn("AssartLandEff", parent, [self](engine::Transform* t) {
        if (!t) return;
        // Several refreshes can ask before the first effect arrives. The first to arrive is kept
        // and later ones are handed back, as is one that comes when the plot has moved on.
        if (!self || self->IsDestroyPending() || self->assartLandEff || !self->Pending() || self->_unlockTransitioning) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->assartLandEff = t;
        t->SetLocalPosition({0.75f, 0.f, 0.f});
        t->SetLocalRotation(glm::quat(glm::radians(glm::vec3(90.f, 0.f, 0.f))));
        t->SetLocalScale({1.f, 1.1f, 1.1f});
    });
}

void RoomState_Assart::ClearAssartLandEff() {
    if (assartLandEff) assartLandEff = FunctionMerge::Despawn(assartLandEff.get());
}

// Keeps the plot to one marker. A live marker bound to this plot or a request under way ends the
// call; a reference to an inactive or foreign marker is dropped and a new one requested.
void RoomState_Assart::SpawnDownTimeUI() {
    const int key = Layout();
    if (downTimeUi) {
        const bool active = downTimeUi->gameObject()->activeInHierarchy();
        const bool bound = downTimeUi->IsBoundTo(this);
        if (active && bound) {
            engine::Log::Info(fmt::format("[AssartUI] Spawn skip: valid UI exists layout={0} ui={1}", key, Id(downTimeUi.get())));
            return;
        }
        engine::Log::Warning(fmt::format("[AssartUI] Clear stale UI reference layout={0} ui={1} active={2} bound={3}", key,
                                         Id(downTimeUi.get()), active, bound));
        downTimeUi = nullptr;
    }
    if (_downTimeUiSpawning) {
        engine::Log::Info(fmt::format("[AssartUI] Spawn skip: request pending layout={0} gen={1}", key, _downTimeUiSpawnGen));
        return;
    }
    engine::Transform* parent = markerParent ? markerParent() : nullptr;
    if (!parent) {
        // The world UI layer is not there (yet); the plot itself stays tappable. The slots come
        // up before the chapter's world UI, so the marker is asked for again shortly.
        engine::Log::Info(fmt::format("[AssartUI] Spawn failed: World UI parent missing layout={0}", key));
        // Tries again after a quarter of a second, up to kMarkerLayerRetries times. It goes
        // through RefreshUnlockUI, so a plot whose state changed meanwhile asks for nothing. The
        // count starts again at 0 once the layer is found.
        if (markerParent && markerLayerRetries_ < kMarkerLayerRetries) {
            ++markerLayerRetries_;
            engine::Ref<RoomState_Assart> self = this;
            Invoke([self] {
                if (self && !self->IsDestroyPending()) self->RefreshUnlockUI();
            }, 0.25f);
        }
        return;
    }
    markerLayerRetries_ = 0;
    // Each request carries its own number. If request 3 is under way and ClearDownTimeUI raises
    // the counter to 4, the marker that arrives for 3 no longer matches and is handed back.
    const int gen = ++_downTimeUiSpawnGen;
    // Set before the spawn call, because the callback may run inside it. Set afterwards, the flag
    // would stay true and block later requests.
    _downTimeUiSpawning = true;
    engine::Log::Info(fmt::format("[AssartUI] Spawn request layout={0} state={1} gen={2} roomState={3} parentActive={4}", key,
                                  StateText(buildingItem.get()), gen, Id(this), parent->gameObject()->activeInHierarchy()));
    engine::Ref<RoomState_Assart> self = this;
    auto done = [self, gen, key](engine::Transform* t) {
        if (!t) return;
        if (!self || self->_downTimeUiSpawnGen != gen) {
            engine::Log::Warning(fmt::format("[AssartUI] Spawn callback stale layout={0} requestGen={1} currentGen={2}", key, gen,
                                             self ? self->_downTimeUiSpawnGen : -1));
            FunctionMerge::Despawn(t);
            return;
        }
        // Cleared only after the number has matched, so a late answer to an old request cannot end
        // the wait of a newer one.
        self->_downTimeUiSpawning = false;
        if (self->IsDestroyPending() || !self->buildingItem || !self->Pending()) {
            engine::Log::Warning(fmt::format("[AssartUI] Spawn callback rejected layout={0} state={1} gen={2}", key,
                                             StateText(self->buildingItem.get()), gen));
            FunctionMerge::Despawn(t);
            return;
        }
        AssartDownTimeUI* ui = t->GetComponent<AssartDownTimeUI>();
        if (!ui) ui = t->gameObject()->AddComponent<AssartDownTimeUI>();
        // The reference is stored before OnInit, because OnInit may despawn the marker, which then
        // clears this reference through OnDownTimeUiDespawned. The other way round, the plot would
        // be left holding a marker already given back.
        self->downTimeUi = ui;
        engine::Log::Info(fmt::format("[AssartUI] Spawn success layout={0} ui={1} gen={2} active={3}", key, Id(ui), gen,
                                      t->gameObject()->activeInHierarchy()));
        ui->OnInit(self.get());
    };
    spawnMarker(parent, done);
}

void RoomState_Assart::SpawnMarkerFromPool(engine::Transform* parent, std::function<void(engine::Transform*)> done) {
    FunctionMerge::Spawn("AssartDownTimeUI", parent, std::move(done));
}

void RoomState_Assart::ClearDownTimeUI() {
    _downTimeUiSpawning = false;
    // Raising the number turns away a marker that is still on its way, so clearing also cancels a
    // pending request.
    ++_downTimeUiSpawnGen;
    if (downTimeUi) {
        engine::Log::Info(fmt::format("[AssartUI] Clear UI layout={0} ui={1} bound={2}", Layout(), Id(downTimeUi.get()),
                                      downTimeUi->IsBoundTo(this)));
        // DespawnNow reports back to this plot and thereby empties downTimeUi.
        if (downTimeUi->IsBoundTo(this)) downTimeUi->DespawnNow();
    }
    // The layer is searched as well, for markers bound to this plot that downTimeUi does not point
    // to.
    if (engine::Transform* parent = markerParent ? markerParent() : nullptr)
        for (auto* ui : parent->gameObject()->GetComponentsInChildren<AssartDownTimeUI>(false))
            if (ui->IsBoundTo(this)) ui->DespawnNow();
    downTimeUi = nullptr;
}

void RoomState_Assart::OnDownTimeUiDespawned(AssartDownTimeUI* ui) {
    // Only the marker on record clears the reference, so a late report from an older marker leaves
    // the current one alone.
    if (ui && downTimeUi.get() == ui) {
        engine::Log::Info(fmt::format("[AssartUI] UI notified despawn layout={0} ui={1}", Layout(), Id(ui)));
        downTimeUi = nullptr;
    }
}

// The two lists belong together by position, so they must be present, non-empty and equally long.
bool RoomState_Assart::HasValidUnlockMaterialConfig(const std::vector<int>* ids, const std::vector<int>* counts) {
    if (!ids || !counts || ids->empty() || ids->size() != counts->size()) {
        engine::Log::Error("LandAssart 解锁资源 ID 与数量数组配置无效或长度不一致");
        return false;
    }
    for (std::size_t i = 0; i < ids->size(); ++i)
        if ((*ids)[i] != 0 && ((*ids)[i] < 0 || (*counts)[i] < 0)) return false;
    return true;
}

// The slot counts usable materials, not list positions: with ids 0, 7, 9 slot 0 is 7 and slot 1 is
// 9. On failure all three results are 0.
bool RoomState_Assart::TryGetUnlockMaterial(int slot, int& id, int& need, int& owned) const {
    id = need = owned = 0;
    const LandAssart_ExcleField* row = landAssartCache.landAssart_ExcleField;
    if (!row || row->UnlockRoomNeedMatId.size() != row->UnlockRoomNeedMatCount.size()) return false;
    int seen = 0;
    for (std::size_t i = 0; i < row->UnlockRoomNeedMatId.size(); ++i) {
        if (row->UnlockRoomNeedMatId[i] <= 0) continue;
        // The count goes up for every usable id, whether or not it is the one wanted.
        if (seen++ != slot) continue;
        id = row->UnlockRoomNeedMatId[i];
        need = row->UnlockRoomNeedMatCount[i];
        owned = GameDataMgr::Ins()->GetResNum(id);
        return true;
    }
    return false;
}

int RoomState_Assart::GetPrimaryMaterialId() const {
    int id, need, owned;
    // The result flag can be ignored here, because the outputs are set to 0 before anything else
    // and 0 then stands for no material.
    TryGetUnlockMaterial(0, id, need, owned);
    return id;
}
int RoomState_Assart::GetPrimaryMaterialNeedCount() const {
    int id, need, owned;
    TryGetUnlockMaterial(0, id, need, owned);
    return need;
}
int RoomState_Assart::GetPrimaryMaterialCurrentCount() const {
    int id, need, owned;
    TryGetUnlockMaterial(0, id, need, owned);
    return owned;
}

int RoomState_Assart::GetDefaultRoomId() const {
    return landAssartCache.landAssart_ExcleField ? landAssartCache.landAssart_ExcleField->UnlockRoomID : 0;
}

bool RoomState_Assart::CanUnlockSmallPlot() const {
    const LandAssart_ExcleField* row = landAssartCache.landAssart_ExcleField;
    // Pending and the row are tested first, since the lists are reached through the row. This
    // method only answers and changes nothing in the plot.
    if (!Pending() || !row || !HasValidUnlockMaterialConfig(&row->UnlockRoomNeedMatId, &row->UnlockRoomNeedMatCount))
        return false;
    for (const auto& [id, count] : land_rules::ClearingCost(*row))
        if (!GameDataMgr::Ins()->CheckResNum(id, count, false)) return false;
    return true;
}

void RoomState_Assart::UnlockSmallPlot() {
    // The second test stops another tap from paying twice while the plot is already sinking.
    if (!Pending() || _unlockTransitioning) return;
    const LandAssart_ExcleField* row = landAssartCache.landAssart_ExcleField;
    if (!row) {
        engine::Log::Error(fmt::format("LandAssart 未配置默认建筑 UnlockRoomID，roomLayout={0}", Layout()));
        return;
    }
    // A bad row blocks the clearing with its log; nothing is spent.
    if (land_rules::CheckClearing(*row, Layout()) != land_rules::ClearCheck::Ok) return;
    const auto cost = land_rules::ClearingCost(*row);
    // All materials are checked before the first is spent. With enough of the first and too little
    // of the second, the tip appears and the first stays untouched.
    for (const auto& [id, count] : cost)
        if (!GameDataMgr::Ins()->CheckResNum(id, count, false)) {
            if (auto* s = StateHooks::Get().hubScreens.get()) s->ShowNormalTip(NormalTipType::Mat);
            return;
        }
    // The marker goes before the balances change, so it does not redraw with the reduced numbers.
    ClearDownTimeUI();
    for (const auto& [id, count] : cost) GameDataMgr::Ins()->CheckResNum(id, count, true);
    BeginUnlockSmallPlotTransition();
}

void RoomState_Assart::BeginUnlockSmallPlotTransition() {
    // Raised first, so that a refresh caused by one of the steps below already finds the plot in
    // transition.
    _unlockTransitioning = true;
    FunctionMerge::PlayMusicEff(MusicType_UI::M_UI_PloughingComplete);
    ClearDownTimeUI();
    ClearAssartLandEff();
    UnbindBrightnessEvent();
    // An earlier tween on this transform would pull against the sinking one.
    engine::tween::Kill(transform());
    engine::Ref<RoomState_Assart> self = this;
    engine::tween::DOLocalMoveY(transform(), -7.f, 0.5f).SetEase(engine::tween::Ease::InBack).OnComplete([self] {
        // DespawnAllModel lowers the flag, so a plot removed halfway down does not go on to build
        // a room.
        if (self && self->_unlockTransitioning) self->CompleteUnlockSmallPlotTransition();
    });
}

void RoomState_Assart::CompleteUnlockSmallPlotTransition() {
    engine::tween::Kill(transform());
    // Layout and room id are read into locals now, because both depend on members that are cleared
    // once the room is built.
    const int key = Layout();
    const int roomId = GetDefaultRoomId();
    // GetDefaultRoomId gives 0 when there is no row; no room can be built then, and the plot
    // leaves the transition.
    if (roomId <= 0) {
        engine::Log::Error(fmt::format("LandAssart 未配置默认建筑 UnlockRoomID，roomLayout={0}", key));
        _unlockTransitioning = false;
        return;
    }
    BuildingMgr* mgr = BuildingMgr::InsIfExists();
    // A copy of the reference, since DespawnAllModel sets the member to null while the calls below
    // still need the item.
    engine::Ref<BuildingItem> item = buildingItem;
    if (!mgr || !item) {
        _unlockTransitioning = false;
        return;
    }
    if (item->buildingSave) item->buildingSave->waitUnlockFromDemolish = false;
    // Construction removes this object (DespawnAllModel): nothing of `this` is touched after it.
    mgr->UnlockRoom(item.get(), roomId);
    if (auto* a = StateHooks::Get().analytics.get()) a->SendSmallLandUnlockEvent(key);
    mgr->OnAssartComplete(static_cast<RoomLayout>(key));
    mgr->AdvanceSmallPlotUnlockTurn(static_cast<RoomLayout>(key));
    // Every plot is refreshed after the turn has advanced, so that one whose state changed with it
    // shows or drops its marker. The loop uses the manager's slots and not this plot.
    for (auto& [k, slot] : mgr->buildingItemDic)
        if (slot && slot->roomState_Assart) slot->roomState_Assart->RefreshUnlockUI();
    if (LandUnllockMgr* land = LandUnllockMgr::Ins()) land->UnlockLand();
}

void RoomState_Assart::GuideUnlockSmallPlot() {
    // Takes the same path as a tap, so the guide also needs the materials and pays for them.
    if (Pending()) UnlockSmallPlot();
}

engine::Transform* RoomState_Assart::GetUnlockUiTransform() {
    // While no marker is up, the plot itself serves as the target, so the caller gets a transform
    // either way.
    return downTimeUi ? downTimeUi->transform() : transform();
}

void RoomState_Assart::DespawnAllModel() {
    // Lowered first, so that a sinking tween that ends now does not complete the unlock.
    _unlockTransitioning = false;
    // Marker and effect are cleared while buildingItem is still set, because the log lines read
    // the layout from it.
    ClearDownTimeUI();
    ClearAssartLandEff();
    UnbindBrightnessEvent();
    engine::tween::Kill(transform());
    if (roomTreeRoot) roomTreeRoot = FunctionMerge::Despawn(roomTreeRoot.get());
    treeMats.clear();
    // An empty buildingItem also makes a tree still on its way hand itself back when it arrives.
    buildingItem = nullptr;
    FunctionMerge::Despawn(transform());
}

void RoomState_Assart::OnDestroy() {
    // The listener was registered with this object's address, so it has to leave the day manager's
    // list before the object goes.
    UnbindBrightnessEvent();
    ++_downTimeUiSpawnGen;
}

}  // namespace game
