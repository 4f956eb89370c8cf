// CombatMgr: the night battle. Stand-in until the battle lands: it counts the starts asked.
#pragma once

namespace game {

class CombatMgr {
public:
    static void BeginCombat() { ++beginCount; }
    static inline int beginCount = 0;
};

}  // namespace game
