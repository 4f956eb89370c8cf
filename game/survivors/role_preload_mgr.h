// The survivors' pool warm-up the loading page waits for before the chapter scene opens: the
// body and outfit templates of every saved survivor (heroes and the dead left out) are taken
// from the pool once each and handed back, so the chapter's restore finds them idle.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/config/seam.h"

namespace game {

struct RoleSave;

// The loading page's tests answer with these instead of warming (RegisterTestSeam).
struct RolePreloadTestHooks {
    bool succeed = true;
    int delayFrames = 1;
};

class RolePreloadMgr {
public:
    // A body that never comes out of the pool fails the warm-up after this long (real time).
    static constexpr float SpawnTimeoutSeconds = 10.0f;
    static inline float spawnTimeout = SpawnTimeoutSeconds;  // tests shorten it

    // Warms the pools for the current chapter's saves; `done` runs once, on a later frame.
    static void PreloadSavedRoles(std::function<void(bool)> done);
    // Drops a warm-up still running (a new loading start stops the old one).
    static void Cancel();

    // What one warm-up asks of the pool, by template name, in the map's order.
    struct Plan {
        int survivors = 0, men = 0, women = 0;
        std::map<std::string, int> outfits;  // outfit, hand and foot templates with their counts
    };
    static Plan PlanFor(const std::vector<const RoleSave*>& saves);
    // The outfit, hand and foot template names of an outfit id (the looks' names by default;
    // empty: bodies only).
    static FnSeam<void(int outfitId, bool men, std::vector<std::string>& names)>& outfitTemplates();
    static void OutfitTemplateNames(int outfitId, bool men, std::vector<std::string>& names);

    static inline RolePreloadTestHooks testHooks;
    // Puts the warm-up behind the loading page's slot (FrameworkHooks::rolePreload).
    static void Register();
    // The loading page's tests: the slot answers from testHooks instead.
    static void RegisterTestSeam();
};

}  // namespace game
