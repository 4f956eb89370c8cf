// GlobalMethod: the game-rule hub. Its clock is the GlobalMethodClock base (day_night_clock.h);
// this part rebuilds the buff table from the saved game and keeps what the player last picked.
#pragma once

#include <span>

#include "engine/core/object.h"
#include "game/state/day_night_clock.h"

namespace game {

struct BuildBase_ExcleField;
class WaitUnlock;
class RoomBase;
class TowerWaitUnlock;
class Tower;
class Home_Panel;

// The hero detail screen's shared argument record, as the rule hub keeps it.
struct HeroDataPanelData_Record {
    int heroCfgId = 0;
    bool previewUnownedAsMaxed = false;
};

// The buff builders of the game-rule hub: the start-up rebuild from the saved game. The hub's
// clock is its GlobalMethodClock base.
class GlobalMethod : public GlobalMethodClock {
public:
    // The hub's start-up. Rebuilds the buff table once per run from the current chapter.
    static void Init();
    static void AddAllBuffToBuffDic();
    static void AddTechBuffToBuffDic(int techID, int lev);
    static void AddBaseBuff(int baseLevel);
    static bool IsArrayEmpey(std::span<const int> arr);
    static void ResetForTests();

    // What the player last picked in the world; the screen that opens reads it.
    engine::Ref<WaitUnlock> waitUnlock;
    engine::Ref<RoomBase> clickRoomBase;
    engine::Ref<TowerWaitUnlock> towerWaitUnlock;
    engine::Ref<Tower> clickTower;
    // Stand-ins until the rule hub grows them (global_method_picks.cpp).
    static bool CheckMeetCondition(const BuildBase_ExcleField& row, short& failIndex);
    // The HUD while it shows, else null (defined with the HUD, game/screens/home_panel.cpp).
    static Home_Panel* HomePanel();
    static void SetRecordHeroID(int heroID, bool previewUnownedAsMaxed);
    static void OnAddWorkerToTower();
    static inline HeroDataPanelData_Record m_HeroDataPanelData;
    static inline int addWorkerToTowerAsks = 0;
};

}  // namespace game
