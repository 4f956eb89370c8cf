// PathCalcMgr_VK: the one queue of path requests. Callers never search themselves: requests wait
// here first in, first out, and at most calcPerFrame are worked off a frame. Each role request
// carries the role's version; a newer request or an interruption voids the older ones. A result
// goes to the role's mover or to a callback; paths between named positions are kept in the cache
// it shares with PathColMgr. Failures fall back to the walkable area, widen the search twice,
// and are then given up (the role's flows are offered the failure, else the mover stops).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/nav_graph.h"
#include "game/config/seam.h"
#include "game/framework/util/singleton.h"
#include "game/state/path_role.h"

namespace game {

using PathCache = std::map<std::string, std::vector<glm::vec3>>;

class PathCalcMgr_VK : public Singleton_Keep<PathCalcMgr_VK> {
public:
    struct PathRequest {
        bool save = false;
        int retryCount = 0;
        bool triedWalkableFallback = false;
        std::string cacheKey;
        int areaMask = -1;
        int agentTypeId = 0;
        float radius = 10.f;
        engine::InstanceId roleInstanceId = 0;
        int roleRequestVersion = 0;
        glm::vec3 start{0.f};
        std::vector<glm::vec3> ends;
        IPathRole* role = nullptr;
        engine::Ref<engine::Behaviour> roleLife;  // reads null once the role's object is gone
        RoleAction arrivedAction;
        PathAction pathAction;
    };

    int calcPerFrame = 8;
    float sampleRadius = 10.f;

    const PathCache& pathCache() const { return *cache_; }
    PathCache& mutablePathCache() { return *cache_; }

    void EnqueuePath(const std::string& key, int areaMask, int agentTypeId, float radius, glm::vec3 start,
                     glm::vec3 end, IPathRole* role, RoleAction arrivedAction, bool save);
    void EnqueueMinPath(bool save, const std::string& key, int areaMask, int agentTypeId, float radius,
                        glm::vec3 start, IPathRole* role, RoleAction arrivedAction, const std::vector<glm::vec3>& ends);
    void EnqueuePath(const std::string& key, int areaMask, int agentTypeId, float radius, glm::vec3 start,
                     glm::vec3 end, PathAction pathAction, bool save);
    void EnqueueMinPath(const std::string& key, int areaMask, int agentTypeId, float radius, glm::vec3 start,
                        PathAction pathAction, const std::vector<glm::vec3>& ends);

    void InvalidatePendingPathsForRole(IPathRole* role);
    int GetRoleMoveGeneration(IPathRole* role) const;
    bool IsRoleMoveGenerationCurrent(IPathRole* role, int captured) const;
    // Adopts a cache shared with PathColMgr (entries only the old one has are carried over).
    void SetPathCache(std::shared_ptr<PathCache> cache);
    std::shared_ptr<PathCache> sharedCache() const { return cache_; }
    bool TrySample(glm::vec3 point, int areaMask, int agent, float radius, glm::vec3& out);
    static float GetPathLength(const std::vector<glm::vec3>& corners);

    // Works off up to calcPerFrame requests (Update calls it; tests and benches too).
    void ProcessFrame();
    void Update() override;
    std::size_t pendingCount() const { return queued_; }
    // Forgets the queue and the versions (chapter exit keeps the cache).
    void ClearQueue();

    // Told of every role request given up for good, after the role's flows and mover had it
    // (the chapter's walk bookkeeping; empty: nobody listens).
    static FnSeam<void(IPathRole*)>& givenUp();

    // Agent ids of the two meshes (the settings' indices 0 and 2).
    static int WalkableAgent();
    static int InRoomAgent();

    // Counters of the run (the nav walk and the benches read them).
    struct Stats {
        long long dispatched = 0, failed = 0, voided = 0, cacheHits = 0, retries = 0;
    };
    Stats stats;

private:
    bool IsCurrent(const PathRequest& r) const;
    void Process(PathRequest& r);
    void Dispatch(PathRequest& r, const std::vector<glm::vec3>& corners);
    void Fail(PathRequest& r, glm::vec3 start);
    int NewVersion(IPathRole* role);
    // A request with its search settings at the back of the queue; the caller adds the role or
    // the path callback.
    PathRequest& MakeRequest(bool save, const std::string& key, int areaMask, int agentTypeId, float radius,
                             glm::vec3 start, const glm::vec3* ends, std::size_t endCount);
    // The queue is a ring of requests that keeps each slot's key and end list storage for the
    // next request put there, so a steady stream of walks allocates nothing of the queue's own.
    PathRequest& PushBack();
    void ForRole(PathRequest& r, IPathRole* role, RoleAction arrivedAction);  // a role's request, versioned  // a slot at the back, everything but its storage reset
    void PopFront(PathRequest& into);  // the front request, swapped into `into`

    std::shared_ptr<PathCache> cache_ = std::make_shared<PathCache>();
    std::vector<PathRequest> ring_;
    std::size_t head_ = 0, queued_ = 0;
    PathRequest current_;  // the request being worked off (its storage goes back to the ring)
    int processing_ = 0;   // ProcessFrame running (a nested call works from copies)
    std::vector<glm::vec3> _dispatchCorners;  // the path handed out
    std::vector<glm::vec3> _trimmedCorners;   // ... and without its first corner
    std::unordered_map<engine::InstanceId, int> _roleRequestVersion;
    engine::nav::NavPath _tmpPath;
    std::vector<glm::vec3> _tmpCorners;
    int requestVersion = 0;
};

}  // namespace game
