#include "game/defence/combat_mgr.h"

namespace game {

void CombatMgr::BeginCombatStatic() {
    if (CombatMgr* c = Ins()) c->BeginCombat();
}

}  // namespace game

namespace game {
int CombatMgr::curLevel() { return 1; }
void CombatMgr::OnInit() { combatBegin = false; }
void CombatMgr::BeginCombat() {
    if (combatBegin) return;
    combatBegin = true;
    ++beginCount;
}
void CombatMgr::CombatOver(bool) { combatBegin = false; }
void CombatMgr::WorkOver() {}
void CombatMgr::PlayMainBGM() {}
void CombatMgr::RegisterClockHooks() {}
void CombatMgr::ClearClockHooks() {}
void CombatMgr::OnDestroy() {}
}  // namespace game
