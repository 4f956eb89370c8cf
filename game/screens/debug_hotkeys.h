// DebugHotkeys: the developer switches read across the game and the developer key shortcuts
// (answered only in the Debug game model).
#pragma once

#include "game/framework/boot/debug_switches.h"
#include "game/framework/util/singleton.h"

namespace game {

// The switches themselves are DebugSwitches' (read as DebugHotkeys::isCloseGuide and so on).
class DebugHotkeys : public Singleton_Keep<DebugHotkeys>, public DebugSwitches {
public:
    void Awake() override;
    void Update() override;
    // Key Q: the chapter's day clock to the start of the night. False (nothing changed) without a
    // chapter and its day-time manager, or when the day length is not positive.
    static bool JumpToNight();
};

}  // namespace game
