/*
 * Keeps the unlock signs in step with the saved land states. UnlockLand is the hub: OnInit, the
 * day refresh and a successful StartUnlock all call it, and it compares the saved states with the
 * sign cells to add signs or take them down. A sign that goes is taken to mean that its land has
 * opened and sets off the follow-ups, so the new state must be written before that call. Signs
 * arrive through a spawn callback, which checks the state again before keeping one.
 */
#include "game/base/land_unllock_mgr.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/base/chapter_map_controller.h"
#include "game/framework/audio/audio_types.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"
#include "game/state/state_tables.h"

namespace game {

namespace {
engine::Ref<LandUnllockMgr>& Alive() {
    static engine::Ref<LandUnllockMgr> alive;
    return alive;
}
// The task counter of opened lands (Unlock_X_Plant).
constexpr int kTaskUnlockXPlant = 5;
}  // namespace

LandUnllockMgr* LandUnllockMgr::Ins() { return Alive().get(); }

void LandUnllockMgr::Awake() { Alive() = this; }

void LandUnllockMgr::OnDestroy() {
    if (Alive().get() == this) Alive() = nullptr;
    // Withdrawn only while the hook still points here, so a successor's registration survives.
    if (ClockHooks::Get().landMarkers == this) ClockHooks::Get().landMarkers = nullptr;
}

std::array<RoomTabState, LandUnllockMgr::kLands> LandUnllockMgr::ReadLandStates() {
    std::array<RoomTabState, kLands> out{};
    out.fill(RoomTabState::RS_lock);
    // Entries the save lacks keep RS_lock: a list of 5 leaves lands 6 and 7 locked, and entries
    // past the seventh are ignored.
    if (SceneData* s = GameDataMgr::Ins()->GetCurSceneData())
        for (std::size_t i = 0; i < out.size() && i < s->buildLayoutUnlock.size(); ++i) out[i] = s->buildLayoutUnlock[i];
    return out;
}

glm::vec3 LandUnllockMgr::GetSceneFireworksPos(int landId) {
    switch (landId) {
        case 2: return {-30.7f, 0.f, 39.2f};
        case 4: return {-16.3f, 0.f, -31.8f};
        case 5: return {4.9f, 0.f, 41.1f};
        case 6: return {29.9f, 0.f, 5.0f};
        case 7: return {23.0f, 0.f, -33.8f};
        default: return {0.f, 0.f, 0.f};
    }
}

void LandUnllockMgr::OnInit() {
    Alive() = this;
    ClockHooks::Get().landMarkers = this;
    UnlockLand();
}

void LandUnllockMgr::ShowMarker(int i) {
    if (buildPlotConstUIArr[static_cast<std::size_t>(i)]) return;
    // The sign stands on the land's camera anchor and opens the land when tapped.
    engine::Transform* anchor = nullptr;
    if (auto* map = ChapterMapController::Ins(); map && i < static_cast<int>(map->landLayoutObject.size()))
        anchor = map->landLayoutObject[static_cast<std::size_t>(i)].get();
    engine::Ref<LandUnllockMgr> self = this;
    FunctionMerge::Spawn("BuildPlotConst", transform(), [self, i, anchor = engine::Ref<engine::Transform>(anchor)](engine::Transform* t) {
        if (!t) return;
        // The spawn may finish later, so the state is read afresh: if the land has opened, the
        // cell has been filled or the manager is gone in the meantime, the object is handed back.
        const auto states = ReadLandStates();
        if (!self || self->buildPlotConstUIArr[static_cast<std::size_t>(i)] ||
            states[static_cast<std::size_t>(i)] != RoomTabState::RS_waitUnlock) {
            FunctionMerge::Despawn(t);
            return;
        }
        if (anchor) t->SetPosition(anchor->position());
        t->gameObject()->SetTag("UnlockLand");
        t->gameObject()->SetLayer(7);
        if (!t->GetComponent<engine::BoxCollider>()) {
            auto* box = t->gameObject()->AddComponent<engine::BoxCollider>();
            // The box is 4 high and centred at 2, so it reaches from the sign's origin up to 4.
            box->size = {6.f, 4.f, 6.f};
            box->center = {0.f, 2.f, 0.f};
        }
        self->buildPlotConstUIArr[static_cast<std::size_t>(i)] = t;
    });
}

void LandUnllockMgr::RemoveMarker(int i) {
    auto& cell = buildPlotConstUIArr[static_cast<std::size_t>(i)];
    if (cell) cell = FunctionMerge::Despawn(cell.get());
}

void LandUnllockMgr::UnlockLand() {
    const auto states = ReadLandStates();
    if (auto* t = StateHooks::Get().tasks.get()) t->SetTaskData(kTaskUnlockXPlant, 0);
    for (int i = 0; i < kLands; ++i) {
        if (states[static_cast<std::size_t>(i)] == RoomTabState::RS_waitUnlock) {
            ShowMarker(i);
            continue;
        }
        // No sign means no opening was awaited here, so lands already open when the chapter loads
        // do not set off the follow-ups.
        if (!buildPlotConstUIArr[static_cast<std::size_t>(i)]) continue;
        RemoveMarker(i);
        // The land has just opened.
        if (i >= 1) GlobalMethod::Ins()->CheckSystemUnlock(GlobalMethod::ActualLandId[static_cast<std::size_t>(i - 1)],
                                                          SystemUnlockType::Hero);
        // Index 3 is land 4: opening it or a later land unlocks the health bars.
        if (i >= 3 && GameDataMgr::Ins()->data) GameDataMgr::Ins()->data->healthBarUnlocked = true;
        if (auto* guide = StateHooks::Get().guide.get()) guide->OnLandOpened(i);
    }
}

bool LandUnllockMgr::TryStartUnlockLand(int requestedLandId) {
    LandUnllockMgr* mgr = Ins();
    if (!mgr) {
        engine::Log::Warning("LandUnllockMgr: no land manager in this chapter");
        return false;
    }
    return mgr->StartUnlock(requestedLandId);
}

bool LandUnllockMgr::StartUnlock(int requestedLandId) {
    const auto states = ReadLandStates();
    int index = -1;
    // With a request of 0 the lowest waiting land wins. With lands 3 and 5 waiting, 0 picks index
    // 2 and 5 picks index 4, while asking for land 4 finds nothing and returns false.
    for (int i = 0; i < kLands; ++i)
        if (states[static_cast<std::size_t>(i)] == RoomTabState::RS_waitUnlock && (requestedLandId == 0 || requestedLandId == i + 1)) {
            index = i;
            break;
        }
    if (index < 0) return false;
    const int land = index + 1;
    GameDataMgr& gd = *GameDataMgr::Ins();
    // Checked before anything is spawned or written, so a refusal leaves the land waiting and its
    // sign in place; the tip shows the required day count, or 0 without a table row.
    if (!gd.IsLandLiveDayUnlockMet(land)) {
        const StateLandLayoutRow* row = StateTables::LandLayout(land);
        GlobalMethod::Ins()->ShowTips(TranstionMgr::GetTranstion(2, 57, {row ? row->unlockLiveDay : 0}));
        return false;
    }
    // The sign stays until the markers are rebuilt below: its going is what runs the land's
    // follow-ups (the hero screens' check, the health bars, the guides' triggers).
    // Neither is kept: the building effect and the fireworks end by themselves.
    FunctionMerge::Spawn(fmt::format("LandUnderConst{0}", index), transform(), [](engine::Transform* t) {
        if (t) engine::Object::Destroy(t->gameObject(), 3.f);
    });
    FunctionMerge::Spawn("Scene_Fireworks", transform(), [land](engine::Transform* t) {
        if (!t) return;
        // Stands as the fallback place when the map has no anchor for the land.
        t->SetLocalPosition(GetSceneFireworksPos(land));
        // Those places lie off this chapter's map, whose lands are rows one behind the other: the
        // fireworks go up over the land that opens (its camera anchor, where its sign stood).
        if (auto* map = ChapterMapController::Ins(); map && land - 1 < static_cast<int>(map->landLayoutObject.size()))
            if (const auto& anchor = map->landLayoutObject[static_cast<std::size_t>(land - 1)]) t->SetPosition(anchor->position());
        engine::Object::Destroy(t->gameObject(), 3.f);
    });
    engine::Log::Info(fmt::format("LandUnllockMgr: land {0} opened", land));
    // The state must change before the map and the signs are refreshed: UnlockLand would otherwise
    // still find RS_waitUnlock and keep the sign.
    gd.UnlockLandLayout(land);
    if (auto* a = StateHooks::Get().analytics.get()) a->SendBigLandUnlockEvent(land);
    if (auto* map = ChapterMapController::Ins()) map->RefreshBuildLayoutState();
    FunctionMerge::PlayMusicEff(MusicType_UI::M_UnlockLand);
    UnlockLand();
    return true;
}

void LandUnllockMgr::RefreshLiveDayUnlockUI() {
    // The signs carry no day text of their own yet; showing them again is enough.
    UnlockLand();
}

engine::Transform* LandUnllockMgr::GetCurShowBuildPlotTrans() const {
    // Takes the lowest land whose sign is active in the hierarchy; PendingUnlockCoordinates
    // accepts a hidden sign as well.
    for (const auto& t : buildPlotConstUIArr)
        if (t && t->gameObject()->activeInHierarchy()) return t.get();
    return nullptr;
}

engine::Transform* LandUnllockMgr::PendingUnlockCoordinates() const {
    for (const auto& t : buildPlotConstUIArr)
        if (t) return t.get();
    return nullptr;
}

glm::vec3 LandUnllockMgr::GetCurShowBuildPlotWorldPostion() {
    engine::Transform* t = Ins() ? Ins()->GetCurShowBuildPlotTrans() : nullptr;
    if (!t) {
        engine::Log::Error("找不到对应的大地块图标");
        // Both a missing manager and the lack of a visible sign end here, so a caller that gets
        // the origin may have no sign to point at.
        return glm::vec3(0.f);
    }
    return t->position();
}

}  // namespace game
