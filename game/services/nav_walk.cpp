/*
 * Sends marker walkers on random routes between the chapter's rooms and counts arrivals and
 * failures. BeginIfRequested creates the object, its first Update builds the room list and the
 * walkers, and later updates check each walker for arrival, timeout or the end of its rest.
 * StartLeg hands the route to BuildingMgr; OnLegDone or OnLegFailed closes the leg and raises
 * legsDone. A walker's index selects its entries in legs_ and restUntil_, so both must stay in the
 * order of walkers_.
 */
#include "game/services/nav_walk.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_debug.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_path_base.h"
#include "game/base/room_path_kinds.h"
#include "game/config/tables.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/scene/scene_components.h"
#include "game/state/function_merge.h"
#include "game/survivors/path_calc_mgr_vk.h"
#include "game/survivors/path_col_mgr.h"
#include "game/survivors/role_move.h"

namespace game {

namespace {
int& Requested() {
    static int n = 0;
    return n;
}
std::string Name(RoomLayout l) {
    // The tens and units digits become the two parts: 32 gives "RL_3_2", while 7 gives "layout 7".
    const int v = static_cast<int>(l);
    return v >= 10 ? fmt::format("RL_{0}_{1}", v / 10, v % 10) : fmt::format("layout {0}", v);
}
}  // namespace

// ---------------- the walker ----------------

bool NavWalker::AtStation() const {
    auto* room = dynamic_cast<RoomBase*>(target);
    auto* rp = room ? dynamic_cast<RoomPath_Base*>(room->roomPath) : nullptr;
    // Being close is not enough: the walker must also have been recorded as inside the target
    // room.
    if (!rp || curInRoom != room->roomLayout()) return false;
    auto near = [this](const PointList& group) {
        // An index outside this group or an empty slot means not there, so the same workIndex can
        // be tried on lists of different lengths.
        if (workIndex < 0 || workIndex >= static_cast<int>(group.size()) || !group[static_cast<std::size_t>(workIndex)])
            return false;
        const glm::vec3 d = transform()->position() - group[static_cast<std::size_t>(workIndex)]->position();
        // Squared lengths avoid a root. The 0.25 limit is a little above Ai_Move's 0.2 arrival
        // distance, so a marker that its mover stops just short of the point still counts.
        return d.x * d.x + d.y * d.y + d.z * d.z < 0.25f * 0.25f;
    };
    // A lumber worker's place is its tree when its workstation already has somebody at work.
    return near(rp->workerPos) || (dynamic_cast<RoomPath_lumberPlant*>(rp) && near(rp->idlePos));
}

Ai_Move* NavWalker::mover() { return move.get(); }

glm::vec3 NavWalker::WorldPosition() const { return transform()->position(); }

bool NavWalker::AbortDrinkWaterPath() {
    // A give-up closes the leg at once as a failure instead of leaving it to run into the time
    // limit.
    if (walk) walk->OnLegFailed(this, "the path queue gave up");
    return false;
}

// ---------------- the walk ----------------

void NavWalk::Request(int legs) { Requested() = legs; }
int NavWalk::requested() { return Requested(); }

void NavWalk::BeginIfRequested() {
    if (Requested() <= 0) return;
    // The request has no effect outside the Debug game model beyond this warning.
    if (!GameConfSetting::Inst().IsDebug()) {
        engine::Log::Warning("nav-walk: a developer run of the Debug game model; ignored");
        return;
    }
    // The walk sets up on its first frame, once the base has built its slots.
    engine::GameObject* go = engine::GameObject::Create("NavWalk");
    go->AddComponent<NavWalk>()->legsWanted = Requested();
}

void NavWalk::SetUp() {
    // Set before anything can return, so a stage with too few rooms is not built again on the next
    // frame.
    setUp_ = true;
    BuildStage();
    // Two rooms are the minimum because StartLeg picks a room other than the one the walker is in.
    if (rooms_.size() < 2) {
        engine::Log::Error("nav-walk: fewer than two rooms with path points; nothing to walk");
        Finish();
        return;
    }
    engine::nav::NavDebugOverlay::Show(true);
    // Stays at the origin when there is no PathColMgr.
    glm::vec3 birth{0.f};
    if (PathColMgr* pc = PathColMgr::Ins()) pc->NewRoleToDoorFirst(birth);
    // One walker per leg up to eight: 3 legs make 3 walkers, 20 legs make 8 that share the rest.
    const int count = std::min(legsWanted, 8);
    for (int k = 0; k < count; ++k) {
        engine::GameObject* wgo = engine::GameObject::Create(fmt::format("NavWalker_{0}", k));
        wgo->transform()->SetPosition(birth + glm::vec3(0.3f * static_cast<float>(k), 0.f, 0.f));
        auto* box = wgo->AddComponent<PlaceholderBox>();
        // Large and bright: the markers must stand out from the overlay at the chapter's zoom.
        box->size = {1.2f, 2.4f, 1.2f};
        // Half the height of 2.4, so the box stands on the walker's position instead of being
        // centred on it.
        box->center = {0.f, 1.2f, 0.f};
        box->color = engine::Color{1.f, 0.2f + 0.08f * static_cast<float>(k), 0.85f, 1.f};
        NavWalker* w = wgo->AddComponent<NavWalker>();
        w->index = k;
        w->walk = this;
        w->move = wgo->AddComponent<Role_Move>();
        w->move->OnInit(w, wgo);
        walkers_.emplace_back(w);
    }
    legs_.resize(walkers_.size());
    // Zero means no rest is pending, so the first legs can start in this same Update.
    restUntil_.assign(walkers_.size(), 0.f);
    engine::Log::Info(fmt::format("nav-walk: {0} legs over {1} rooms with {2} walkers", legsWanted, rooms_.size(),
                                  walkers_.size()));
}

void NavWalk::BuildStage() {
    // The chapter's own rooms with their in-room points.
    if (BuildingMgr* mgr = BuildingMgr::InsIfExists())
        for (const auto& r : mgr->allRoom)
            if (r && dynamic_cast<RoomPath_Base*>(r->roomPath) && !dynamic_cast<RoomPath_Base*>(r->roomPath)->workerPos.empty())
                rooms_.push_back(r);
}

void NavWalk::StartLeg(NavWalker* w) {
    // Checks legs started, not finished, so walkers still under way cannot push the total past
    // legsWanted.
    if (legsStarted >= legsWanted) return;
    BuildingMgr* mgr = BuildingMgr::InsIfExists();
    if (!mgr) return;
    RoomBase* target = nullptr;
    // Draws again when the pick is gone or is the walker's current room. After 16 misses the leg
    // stays inactive and Update tries again next frame.
    for (int tries = 0; tries < 16 && !target; ++tries) {
        RoomBase* r = rooms_[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rooms_.size())))].get();
        if (r && r->roomLayout() != w->curInRoom) target = r;
    }
    if (!target) return;
    auto* rp = dynamic_cast<RoomPath_Base*>(target->roomPath);
    Leg& leg = legs_[static_cast<std::size_t>(w->index)];
    // Recorded as active before the route is requested, because OnLegFailed ignores inactive legs
    // and would drop a failure reported during that request.
    leg = {w->curInRoom, target->roomLayout(), engine::Time::time(), true};
    ++legsStarted;
    w->target = target;
    // AtStation compares against this same index, so it must be chosen before the walker sets off.
    w->workIndex = rp && !rp->workerPos.empty() ? engine::Random::Range(0, static_cast<int>(rp->workerPos.size())) : 0;
    engine::Log::Info(fmt::format("nav-walk: leg {0} walker {1} {2} -> {3}", legsStarted, w->index,
                                  leg.from == RoomLayout::RL_Path ? std::string("outdoors") : Name(leg.from),
                                  Name(leg.to)));
    mgr->SetRoleMovePath(w->curInRoom, target, w);
}

void NavWalk::OnLegDone(NavWalker* w) {
    Leg& leg = legs_[static_cast<std::size_t>(w->index)];
    // A leg is closed once; a second report would otherwise count twice in legsDone.
    if (!leg.active) return;
    leg.active = false;
    ++legsDone;
    engine::Log::Info(fmt::format("nav-walk: walker {0} arrived {1} -> {2} (out {3}, in door {4}) in {5:.1f} s",
                                  w->index, leg.from == RoomLayout::RL_Path ? std::string("outdoors") : Name(leg.from),
                                  Name(leg.to), w->routeState.curPos_Name.empty() ? "-" : w->routeState.curPos_Name,
                                  w->routeState.curChooseDoorId, engine::Time::time() - leg.started));
    w->move->SetRoleState(AiState::idle);
    // A leg that ends at 10.0 s lets the next one start at 10.5 s at the earliest.
    restUntil_[static_cast<std::size_t>(w->index)] = engine::Time::time() + 0.5f;
}

void NavWalk::OnLegFailed(NavWalker* w, const std::string& why) {
    Leg& leg = legs_[static_cast<std::size_t>(w->index)];
    if (!leg.active) return;
    leg.active = false;
    // Failed legs count as done too, or the walk would never reach its total: 20 legs with 3
    // failures means 17 arrivals.
    ++legsDone;
    ++failures;
    engine::Log::Error(fmt::format("nav-walk: walker {0} failed {1} -> {2}: {3}", w->index, Name(leg.from),
                                   Name(leg.to), why));
    // Start again from the birth point.
    glm::vec3 birth{0.f};
    if (PathColMgr* pc = PathColMgr::Ins()) pc->NewRoleToDoorFirst(birth);
    // The old path is dropped before the move to the birth point; otherwise the mover would go on
    // stepping towards its old points from there.
    w->move->StopAllState();
    w->transform()->SetPosition(birth);
    // The walker is outdoors again, so its next route must not begin by leaving the room it failed
    // in.
    w->curInRoom = RoomLayout::RL_Path;
    restUntil_[static_cast<std::size_t>(w->index)] = engine::Time::time() + 0.5f;
}

void NavWalk::Finish() {
    if (finished_) return;
    finished_ = true;
    engine::Log::Info(fmt::format("nav-walk: {0} legs, {1} failures", legsDone, failures));
}

void NavWalk::Update() {
    if (!setUp_) SetUp();
    if (finished_) return;
    const float now = engine::Time::time();
    std::vector<std::vector<glm::vec3>> shown;
    for (std::size_t k = 0; k < walkers_.size(); ++k) {
        NavWalker* w = walkers_[k].get();
        if (!w) continue;
        Leg& leg = legs_[k];
        // Arrival is tested before the time limit, so a walker that gets there on the last frame
        // succeeds. The mover must also have ended its path, so merely passing the point does not
        // count.
        if (leg.active && w->move && !w->move->beginMove && w->AtStation()) OnLegDone(w);
        if (leg.active && now - leg.started > legTimeout) OnLegFailed(w, "no arrival within the time limit");
        // A leg closed just above does not restart here, because its rest ends half a second
        // later.
        if (!leg.active && now >= restUntil_[k]) StartLeg(w);
        // The walker itself: a closed diamond on the overlay (drawn above the world art).
        const glm::vec3 at = w->transform()->position();
        shown.push_back({at + glm::vec3(-0.6f, 0, 0), at + glm::vec3(0, 0, 0.6f), at + glm::vec3(0.6f, 0, 0),
                         at + glm::vec3(0, 0, -0.6f), at + glm::vec3(-0.6f, 0, 0), at + glm::vec3(0.6f, 0, 0)});
        if (w->move && !w->move->targetLineList_vect3.empty()) {
            std::vector<glm::vec3> p{w->transform()->position()};
            // Starts at the point now being walked to, so the drawn path shrinks as the walker
            // advances.
            for (std::size_t i = static_cast<std::size_t>(w->move->m_curIndex); i < w->move->targetLineList_vect3.size(); ++i)
                p.push_back(w->move->targetLineList_vect3[i]);
            shown.push_back(std::move(p));
        }
    }
    engine::nav::NavDebugOverlay::SetPaths(std::move(shown));
    if (legsDone >= legsWanted) Finish();
}

}  // namespace game
