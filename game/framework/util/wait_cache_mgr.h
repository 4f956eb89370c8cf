// WaitCacheMgr: one reusable timed wait per duration, so repeated waits allocate nothing.
#pragma once

#include <unordered_map>

#include "engine/core/coroutine.h"
#include "game/framework/util/singleton.h"

namespace game {

class WaitCacheMgr : public Singleton_Keep<WaitCacheMgr> {
public:
    // The cached wait of that many seconds (compared exactly), made on first request.
    static const engine::WaitForSeconds& GetWaitObject(float seconds);
    static std::size_t CachedCount();

private:
    static std::unordered_map<float, engine::WaitForSeconds>& Waits();
};

}  // namespace game
