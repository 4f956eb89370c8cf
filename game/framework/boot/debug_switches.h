// The developer switches read across the game. DebugHotkeys (game/screens) holds them with the
// developer key shortcuts; the layers below the screens read them here. The day clock's pause
// switch is RunSettings::timePause.
#pragma once

namespace game {

struct DebugSwitches {
    static inline bool isHaveStore = true;
    static inline bool isCloseGuide = false;  // the first-chapter tutorial is skipped
    static inline bool isMenRole = false;
    static inline bool isWomenRole = false;
    static inline bool pathData = true;
    static inline bool autoRecoveryAttribute = false;
    static inline bool performanceTest = false;

    // Every switch back to its start value.
    static void ResetSwitches() {
        isHaveStore = true;
        isCloseGuide = false;
        isMenRole = false;
        isWomenRole = false;
        pathData = true;
        autoRecoveryAttribute = false;
        performanceTest = false;
    }
};

}  // namespace game
