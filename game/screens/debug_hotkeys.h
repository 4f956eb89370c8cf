// DebugHotkeys: the developer switches read across the game and the developer key shortcuts
// (answered only in the Debug game model).
#pragma once

#include "game/framework/util/singleton.h"

namespace game {

class DebugHotkeys : public Singleton_Keep<DebugHotkeys> {
public:
    // Process-wide switches (one instance holds them; code reads them without one).
    static inline bool isHaveStore = true;
    static inline bool isCloseGuide = false;
    static inline bool isMenRole = false;
    static inline bool isWomenRole = false;
    static inline bool pathData = true;
    static inline bool autoRecoveryAttribute = false;
    static inline bool performanceTest = false;
    static void ResetSwitches();

    void Awake() override;
    void Update() override;
    // Key Q: the chapter's day clock to the start of the night. False (nothing changed) without a
    // chapter and its day-time manager, or when the day length is not positive.
    static bool JumpToNight();
};

}  // namespace game
