/*
 * Holds one shared map from a duration to its wait object, built on first use. Nothing is erased
 * from it, and unordered_map keeps its elements in place when it rehashes, so a returned reference
 * stays valid.
 */
#include "game/framework/util/wait_cache_mgr.h"

namespace game {

std::unordered_map<float, engine::WaitForSeconds>& WaitCacheMgr::Waits() {
    static std::unordered_map<float, engine::WaitForSeconds> waitObjectDic = [] {
        std::unordered_map<float, engine::WaitForSeconds> m;
        m.reserve(5);
        return m;
    }();
    return waitObjectDic;
}

const engine::WaitForSeconds& WaitCacheMgr::GetWaitObject(float seconds) {
    auto& waits = Waits();
    auto it = waits.find(seconds);
    if (it == waits.end()) it = waits.emplace(seconds, engine::WaitForSeconds{seconds}).first;
    return it->second;
}

std::size_t WaitCacheMgr::CachedCount() { return Waits().size(); }

}  // namespace game
