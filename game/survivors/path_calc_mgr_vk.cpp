/*
 * Queues path requests in a ring and works off at most `calcPerFrame` of them per ProcessFrame
 * call. Process answers a request from the cache or calculates the shortest path to one of its
 * ends, then Dispatch hands it to the role's mover or to the request's action, while Fail queues a
 * role's request again with looser settings before giving up. Each role has a version number that
 * every new request raises, so only its newest request is carried out. Callbacks may re-enter
 * ProcessFrame; `processing_` counts the depth, and nested calls use local buffers instead of the
 * shared ones.
 */
#include "game/survivors/path_calc_mgr_vk.h"

#include <cfloat>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/state/ai_move.h"
#include "game/state/state_hooks.h"
#include "game/survivors/nav_path_calc_vk.h"
#include "game/survivors/path_col_mgr.h"

namespace game {

namespace nav = engine::nav;

int PathCalcMgr_VK::WalkableAgent() {
    return nav::NavSettings::GetSettingsCount() > 0 ? nav::NavSettings::GetSettingsByIndex(0).agentTypeID : 0;
}

int PathCalcMgr_VK::InRoomAgent() {
    // The in-room agent is the third settings entry; with two entries or fewer this gives 0.
    return nav::NavSettings::GetSettingsCount() > 2 ? nav::NavSettings::GetSettingsByIndex(2).agentTypeID : 0;
}

int PathCalcMgr_VK::NewVersion(IPathRole* role) {
    // One counter serves all roles, and ClearQueue leaves it running, so a version captured before
    // a clear does not match one given out after it. The caller must have checked the role and its
    // behaviour for null.
    const int v = ++requestVersion;
    _roleRequestVersion[role->WorkerBehaviour()->GetInstanceID()] = v;
    return v;
}

void PathCalcMgr_VK::EnqueuePath(const std::string& key, int areaMask, int agentTypeId, float radius, glm::vec3 start,
                                 glm::vec3 end, IPathRole* role, RoleAction arrivedAction, bool save) {
    PathRequest& r = MakeRequest(save, key, areaMask, agentTypeId, radius, start, &end, 1);
    ForRole(r, role, std::move(arrivedAction));
}

void PathCalcMgr_VK::ForRole(PathRequest& r, IPathRole* role, RoleAction arrivedAction) {
    r.arrivedAction = std::move(arrivedAction);
    // Taking the version here, at queueing, voids the role's earlier requests: if 7 is still
    // waiting when 8 is queued, IsCurrent rejects 7. Without a behaviour the request stays
    // role-less, and its arrived action is not run.
    if (role && role->WorkerBehaviour()) {
        r.role = role;
        r.roleLife = role->WorkerBehaviour();
        r.roleInstanceId = role->WorkerBehaviour()->GetInstanceID();
        r.roleRequestVersion = NewVersion(role);
    }
}

PathCalcMgr_VK::PathRequest& PathCalcMgr_VK::PushBack() {
    if (queued_ == ring_.size()) {
        // Full: the ring grows, its requests moved in queue order to the front of the new one.
        std::vector<PathRequest> grown(std::max<std::size_t>(16, ring_.size() * 2));
        // With 16 slots and head_ at 5, request 12 comes from old slot (5 + 12) % 16 = 1. On the
        // first growth queued_ is 0, so the loop never divides by the empty ring's size.
        for (std::size_t i = 0; i < queued_; ++i) std::swap(grown[i], ring_[(head_ + i) % ring_.size()]);
        ring_.swap(grown);
        head_ = 0;
    }
    PathRequest& r = ring_[(head_ + queued_++) % ring_.size()];
    // The key and end list are lifted out before the slot is reset and put back empty, so their
    // storage survives the reset. The returned reference holds only until a later push grows the
    // ring.
    std::string key = std::move(r.cacheKey);
    std::vector<glm::vec3> ends = std::move(r.ends);
    r = PathRequest{};
    key.clear();
    ends.clear();
    r.cacheKey = std::move(key);
    r.ends = std::move(ends);
    return r;
}

void PathCalcMgr_VK::PopFront(PathRequest& into) {
    // The swap leaves the caller's old request in the slot, so its storage is reused by a later
    // PushBack. The queue must not be empty: the modulo below needs a ring with slots.
    std::swap(into, ring_[head_]);
    head_ = (head_ + 1) % ring_.size();
    --queued_;
}

PathCalcMgr_VK::PathRequest& PathCalcMgr_VK::MakeRequest(bool save, const std::string& key, int areaMask,
                                                         int agentTypeId, float radius, glm::vec3 start,
                                                         const glm::vec3* ends, std::size_t endCount) {
    PathRequest& r = PushBack();
    r.save = save;
    r.cacheKey.assign(key);
    r.areaMask = areaMask;
    r.agentTypeId = agentTypeId;
    r.radius = radius;
    r.start = start;
    r.ends.assign(ends, ends + endCount);
    return r;
}

void PathCalcMgr_VK::EnqueueMinPath(bool save, const std::string& key, int areaMask, int agentTypeId, float radius,
                                    glm::vec3 start, IPathRole* role, RoleAction arrivedAction,
                                    const std::vector<glm::vec3>& ends) {
    PathRequest& r = MakeRequest(save, key, areaMask, agentTypeId, radius, start, ends.data(), ends.size());
    ForRole(r, role, std::move(arrivedAction));
}

void PathCalcMgr_VK::EnqueuePath(const std::string& key, int areaMask, int agentTypeId, float radius, glm::vec3 start,
                                 glm::vec3 end, PathAction pathAction, bool save) {
    PathRequest& r = MakeRequest(save, key, areaMask, agentTypeId, radius, start, &end, 1);
    // Without ForRole the request has no version, so no later request voids it; ClearQueue can
    // still drop it.
    r.pathAction = std::move(pathAction);
}

void PathCalcMgr_VK::EnqueueMinPath(const std::string& key, int areaMask, int agentTypeId, float radius,
                                    glm::vec3 start, PathAction pathAction, const std::vector<glm::vec3>& ends) {
    PathRequest& r = MakeRequest(false, key, areaMask, agentTypeId, radius, start, ends.data(), ends.size());
    r.pathAction = std::move(pathAction);
}

void PathCalcMgr_VK::InvalidatePendingPathsForRole(IPathRole* role) {
    if (!role || !role->WorkerBehaviour()) return;
    // Nothing is removed from the ring: the role's waiting requests now carry an older version and
    // are voided when their turn comes.
    NewVersion(role);
}

int PathCalcMgr_VK::GetRoleMoveGeneration(IPathRole* role) const {
    if (!role || !role->WorkerBehaviour()) return 0;
    auto it = _roleRequestVersion.find(role->WorkerBehaviour()->GetInstanceID());
    return it == _roleRequestVersion.end() ? 0 : it->second;
}

bool PathCalcMgr_VK::IsRoleMoveGenerationCurrent(IPathRole* role, int captured) const {
    // 0 means that no version is recorded, so a captured 0 never counts as current, not even for a
    // role that has none.
    return captured != 0 && role && GetRoleMoveGeneration(role) == captured;
}

void PathCalcMgr_VK::SetPathCache(std::shared_ptr<PathCache> cache) {
    if (!cache || cache == cache_) return;
    // Paths already known are carried over, but where both caches have a key the new cache's path
    // stays.
    for (const auto& [k, v] : *cache_)
        if (!cache->count(k)) (*cache)[k] = v;
    cache_ = std::move(cache);
}

bool PathCalcMgr_VK::TrySample(glm::vec3 point, int areaMask, int agent, float radius, glm::vec3& out) {
    nav::NavHit hit;
    if (nav::NavMesh::SamplePosition(point, hit, radius, areaMask, agent)) {
        out = hit.position;
        return true;
    }
    // A miss still fills `out`, with the unsampled point; only the return value tells the two
    // cases apart.
    out = point;
    return false;
}

float PathCalcMgr_VK::GetPathLength(const std::vector<glm::vec3>& corners) {
    float len = 0.f;
    // Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; fewer than two corners give 0.
    for (std::size_t i = 1; i < corners.size(); ++i) len += glm::length(corners[i] - corners[i - 1]);
    return len;
}

bool PathCalcMgr_VK::IsCurrent(const PathRequest& r) const {
    if (r.roleInstanceId == 0 && !r.role) return true;
    if (r.roleInstanceId == 0) return false;
    // The lookup goes by the stored id and never touches the role, whose object may be gone. After
    // ClearQueue there is no entry, which also counts as outdated.
    auto it = _roleRequestVersion.find(r.roleInstanceId);
    return it != _roleRequestVersion.end() && it->second == r.roleRequestVersion;
}

void PathCalcMgr_VK::ProcessFrame() {
    ++processing_;
    // Voided requests and cache hits use up the allowance too. A request that Fail puts back can
    // be taken again in the same call.
    for (int taken = 0; taken < calcPerFrame && queued_ > 0; ++taken) {
        // A callback of the outer call led here while `current_` is still in use, so the nested
        // call needs a request of its own.
        if (processing_ > 1) {
            PathRequest r;
            PopFront(r);
            Process(r);
            continue;
        }
        PopFront(current_);
        Process(current_);
        // What the request held goes now, as it did when each request was a value of its own;
        // its key and end list storage waits for the next request.
        current_.role = nullptr;
        current_.roleLife = nullptr;
        current_.arrivedAction = nullptr;
        current_.pathAction = nullptr;
    }
    --processing_;
}

void PathCalcMgr_VK::Update() {
    if (queued_ > 0) ProcessFrame();  // most frames nobody asked for a path
}

void PathCalcMgr_VK::ClearQueue() {
    for (PathRequest& r : ring_) {
        r.role = nullptr;
        r.roleLife = nullptr;
        r.arrivedAction = nullptr;
        r.pathAction = nullptr;
    }
    head_ = queued_ = 0;
    // This also sets every role's generation back to 0, so one that a mover captured earlier is no
    // longer current.
    _roleRequestVersion.clear();
}

void PathCalcMgr_VK::Process(PathRequest& r) {
    if (!IsCurrent(r)) {
        ++stats.voided;
        return;
    }
    if (r.save && !r.cacheKey.empty()) {
        auto it = cache_->find(r.cacheKey);
        if (it != cache_->end() && it->second.size() >= 2) {
            ++stats.cacheHits;
            if (processing_ > 1) {
                const std::vector<glm::vec3> copy = it->second;
                Dispatch(r, copy);
                return;
            }
            _dispatchCorners = it->second;  // the cache may change while the path is handed out
            Dispatch(r, _dispatchCorners);
            return;
        }
    }
    const int walkMask = NavPathCalc_VK::GetAreaMask(kAreaWalkable);
    int mask = r.areaMask, agent = r.agentTypeId;
    float radius = r.radius;
    glm::vec3 start;
    if (!TrySample(r.start, mask, agent, radius, start)) {
        // A start that is off the in-room area but on walkable ground switches the whole
        // calculation to the walkable agent. Only the locals change: `r` keeps its in-room agent,
        // which Dispatch reads for `inRoom` and Fail for its own fallback.
        if (r.agentTypeId == InRoomAgent() && TrySample(r.start, walkMask, WalkableAgent(), sampleRadius, start)) {
            mask = walkMask;
            agent = WalkableAgent();
            radius = sampleRadius;
        } else {
            Fail(r, r.start);
            return;
        }
    }
    float best = FLT_MAX;
    bool found = false;
    for (const glm::vec3& e : r.ends) {
        glm::vec3 end;
        bool placed = TrySample(e, mask, agent, radius, end);
        if (!placed && r.agentTypeId == InRoomAgent()) placed = TrySample(e, walkMask, WalkableAgent(), sampleRadius, end);
        // An end that cannot be placed or reached is skipped; the request fails only when none is
        // left.
        if (!placed) continue;
        if (!nav::NavMesh::CalculatePath(start, end, agent, mask, _tmpPath)) continue;
        if (_tmpPath.status != nav::NavPathStatus::PathComplete || _tmpPath.corners.size() < 2) continue;
        const float len = GetPathLength(_tmpPath.corners);
        // The strict comparison keeps the earlier end on a tie: lengths 12, 9, 9 choose the
        // second.
        if (len < best) {
            best = len;
            found = true;
            // The whole corner list, however long (the list grows; no path is cut short).
            _tmpCorners.assign(_tmpPath.corners.begin(), _tmpPath.corners.end());
        }
    }
    if (!found) {
        Fail(r, start);
        return;
    }
    if (r.save && !r.cacheKey.empty()) (*cache_)[r.cacheKey] = _tmpCorners;
    if (processing_ > 1) {
        const std::vector<glm::vec3> copy = _tmpCorners;
        Dispatch(r, copy);
        return;
    }
    // A nested call may overwrite `_tmpCorners` while the receiver still reads its path, so the
    // path is handed out from a separate buffer that nested calls leave alone.
    _dispatchCorners = _tmpCorners;
    Dispatch(r, _dispatchCorners);
}

void PathCalcMgr_VK::Dispatch(PathRequest& r, const std::vector<glm::vec3>& corners) {
    if (!IsCurrent(r)) {
        ++stats.voided;
        return;
    }
    ++stats.dispatched;
    if (!r.role) {
        if (r.pathAction) r.pathAction(corners);
        return;
    }
    // `role` is a plain pointer, so this test has to come before its first use.
    if (!r.roleLife) return;  // the role's object is gone
    IPathRole* role = r.role;
    Ai_Move* mover = role->mover();
    if (!mover) return;
    mover->inRoom = r.agentTypeId == InRoomAgent() && role->GetWorkState() != WorkState::worke_OnPath;
    // A path between named positions is walked without its first corner.
    std::vector<glm::vec3> nestedPts;
    std::vector<glm::vec3>& trimmed = processing_ > 1 ? nestedPts : _trimmedCorners;
    // Only a saved request has a key. Corners A, B, C become B, C; two corners leave one, so the
    // trimmed list is never empty.
    const bool trim = !r.cacheKey.empty() && corners.size() > 1;
    if (trim) trimmed.assign(corners.begin() + 1, corners.end());
    const std::vector<glm::vec3>& pts = trim ? trimmed : corners;
    RoleAction cb = std::move(r.arrivedAction);
    MoveAction wrapped;
    if (cb) {
        // The action runs on arrival, well after this call, so it carries its own reference to
        // check that the role's object still exists.
        engine::Ref<engine::Behaviour> life = r.roleLife;
        wrapped = [life, role, cb = std::move(cb)]() {
            if (life) cb(role);
        };
    }
    // Role movers record the generation of the path they walk (Role_Move's override).
    mover->SetMoveTarget(pts, std::move(wrapped));
}

void PathCalcMgr_VK::Fail(PathRequest& r, glm::vec3 start) {
    if (!IsCurrent(r)) {
        ++stats.voided;
        return;
    }
    // Without a role there are no retries: the action gets the start point alone at once.
    if (!r.role) {
        ++stats.failed;
        if (r.pathAction) r.pathAction(std::vector<glm::vec3>{start});
        return;
    }
    if (r.agentTypeId == InRoomAgent() && InRoomAgent() != WalkableAgent() && !r.triedWalkableFallback) {
        r.triedWalkableFallback = true;
        r.areaMask = NavPathCalc_VK::GetAreaMask(kAreaWalkable);
        r.agentTypeId = WalkableAgent();
        r.radius = sampleRadius;
        ++stats.retries;
        // The swap moves the request to the back of the queue and leaves the slot's spare storage
        // in `r`. The version goes along unchanged, so a newer request of the role still voids the
        // retry.
        std::swap(PushBack(), r);
        return;
    }
    if (r.retryCount <= 1) {
        const int old = r.retryCount;
        r.retryCount += 1;
        // With sampleRadius 1.5, retry counts 0 and 1 give radii of 3.0 and 4.5; a count of 2
        // gives up. The max keeps a radius that is already wider.
        r.radius = std::max(r.radius, sampleRadius * static_cast<float>(old + 2));
        ++stats.retries;
        std::swap(PushBack(), r);
        return;
    }
    ++stats.failed;
    if (!r.roleLife) return;
    IPathRole* role = r.role;
    // The three are tried in turn and the first to return true ends the search; the mover is
    // stopped only when none does.
    if (!role->AbortDrinkWaterPath() && !role->AbortMealPath() && !role->AbortTherapyPath())
        if (Ai_Move* m = role->mover()) m->StopAllState();
    const glm::vec3 s = r.start;
    // Mask, agent and radius are those of the last attempt, so after the fallback they show the
    // walkable values; the start is the requested point, not the sampled one.
    engine::Log::Warning(fmt::format("{0}_路径计算失败_{1}_mask:{2}_agent:{3}_r:{4}_start:({5:.2f}, {6:.2f}, {7:.2f})",
                                     role->WorkerName(), r.cacheKey, r.areaMask, r.agentTypeId, r.radius, s.x, s.y,
                                     s.z));
    if (auto* h = StateHooks::Get().heroNavFail.get()) h->OnSceneHeroNavFailed(role);
    // The life is tested again because the calls above may have destroyed the role's object.
    if (givenUp() && r.roleLife) givenUp()(role);
}

FnSeam<void(IPathRole*)>& PathCalcMgr_VK::givenUp() {
    // Being local to the function, the slot is built on the first call, whichever start-up code
    // makes it.
    static FnSeam<void(IPathRole*)> f{"PathCalcMgr_VK::givenUp"};
    return f;
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)PathCalcMgr_VK::givenUp(), true);

}  // namespace game
