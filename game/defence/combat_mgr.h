// CombatMgr: the night battle's switch. Dawn starts it (ClockHooks::combat), the last kill, the
// door's fall or morning ends it; start and end fan out to the towers, the wall and the wave
// spawner, the result goes to the rule hub, and the music follows.
#pragma once

#include "game/framework/util/singleton.h"

namespace game {

class CombatMgr : public Singleton_Keep<CombatMgr> {
public:
    bool combatBegin = false;  // a battle is running

    // The night's level: the chapter's liveDay.
    static int curLevel();

    // Chapter start: towers, wall manager, wave spawner, in that order; no battle.
    void OnInit();
    // Starts the night; nothing while one runs.
    void BeginCombat();
    // Ends the night; nothing when none runs. Before the guided chapter is over every end wins.
    void CombatOver(bool isWin);
    // Sends the tower and wall crews back to their day work.
    void WorkOver();
    void PlayMainBGM();

    // The developer key and the clock reach the battle through this (the instance is made on
    // first use).
    static void BeginCombatStatic();

    // Fills ClockHooks::combat (RegisterAll). The clock's calls reach the battle only while a
    // chapter's battle ground is up (between OnInit and ChapterGone); otherwise a dawn or a
    // morning finds no battle and changes nothing.
    static void RegisterClockHooks();
    // The chapter's battle ground went: the clock's calls are skipped until the next OnInit.
    static void ChapterGone();
    static bool ChapterReady() { return chapterReady; }

    // Results seen, for tests and the headless log: battles started, won, lost.
    static inline int beginCount = 0;
    static inline int winCount = 0;
    static inline int loseCount = 0;

    void OnDestroy() override;

private:
    static inline bool chapterReady = false;
};

}  // namespace game
