// The tutorial's entry at game start and the feature guides' checks. Stand-in: the guided first
// chapter and the guide overlay are not built yet.
#pragma once

#include "game/state/room_types.h"
#include "game/state/state_types.h"

namespace game {

class GameDataMgr;

// Stand-in for the guide manager until the guided steps exist.
//
// The opening: a save still inside the first chapter's guided steps (a new game starts there) is
// left exactly as the finished opening leaves it: the canteen on RL_3_3, the lumber room cleared
// on RL_3_4 and the dormitory cleared on RL_3_2, both upgraded four times; four survivors with
// beds in the dormitory (a cook, a lumber worker, one without a job and one on the wall); the
// costs the guide topped up and spent, the first night's reward and the first stage's task
// rewards; live day 2 just before morning; the guide step past the end.
//
// The feature guides (steps 100 to 109): when a guide's condition first holds, its lasting
// effect (what it unlocks or tops up) is applied without the overlay and the guide is marked
// done, so nothing a player needs stays locked behind a guide that cannot play yet.
class GuideMgr {
public:
    // Applies the opening's end state when the stored step is still inside the opening chain.
    // Returns true when the save was changed.
    static bool ResumeSavedStep();
    // Tests of the plots' road from an empty land 3 set it: a new game then only moves past the
    // opening's steps and keeps its empty plots.
    static inline bool keepNewGameEmpty = false;

    // The feature guides' condition checks; each applies its guide when due.
    static void TryCheckTriggerWater();
    static void TryCheckTriggerTower();
    static void TryCheckTriggerHero();
    static void TryCheckTriggerTech();
    static void TryCheckTriggerMedical();
    static void TryCheckTriggerExplore();
    static void TryCheckTriggerPower();
    static void TryCheckTriggerBrewery();
    static void TryCheckTriggerSwitchDish();
    // The checks the chapter start runs once the opening is over.
    static void CheckTriggersAtChapterStart();

    // Fills the tutorial's slots (StateHooks::guide, SurvivorHooks::tutorial) and the chapter
    // start's guide steps. Called once by the boot's registration.
    static void Register();

private:
    static void ApplyOpeningEndState(GameDataMgr& mgr);
    static void FinishTriggerGuide(GuideStep step);
    static void ApplyRoomGuide(GuideStep step, RoomType kind);
};

}  // namespace game
