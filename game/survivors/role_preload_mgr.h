// Stand-in of the survivor-model preloading the loading page waits for: reports success on the
// next frame until the survivor models exist. Tests can make it fail or take longer.
#pragma once

#include <functional>

namespace game {

// Tests set these: the outcome and how many frames the preload takes.
struct RolePreloadTestHooks {
    bool succeed = true;
    int delayFrames = 1;
};

class RolePreloadMgr {
public:
    // Calls `done` once, `delayFrames` frames from now (at least one), with `succeed`.
    static void PreloadSavedRoles(std::function<void(bool)> done);
    // Drops a preload still waiting (a new loading start stops the old one).
    static void Cancel();

    static inline RolePreloadTestHooks testHooks;
    // Puts the preloading behind the loading page's slot (FrameworkHooks::rolePreload).
    static void Register();
};

}  // namespace game
