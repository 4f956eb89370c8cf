/*
 * Runs the start and end of a night battle and passes each on to the towers, the wall, the
 * monsters, the rule hub and the sound. The clock's calls come in through ClockCombat, which lets
 * them by only while chapterReady is set; OnInit sets it, ChapterGone and OnDestroy clear it.
 * combatBegin guards both ends, so a repeated start or end changes neither the counts nor the
 * music.
 */
#include "game/defence/combat_mgr.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/monster_mgr.h"
#include "game/defence/tower_mgr.h"
#include "game/framework/audio/game_sounds.h"
#include "game/state/clock_hooks.h"
#include "game/survivors/survivor_arrival_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"

namespace game {
namespace {

// The clock's way into the battle.
class ClockCombat final : public IClockCombatHooks {
public:
    void BeginCombat() override {
        if (CombatMgr* c = Ready()) c->BeginCombat();
    }
    bool IsInCombat() override {
        CombatMgr* c = Ready();
        return c && c->combatBegin;
    }
    void CombatOver(bool success) override {
        if (CombatMgr* c = Ready()) c->CombatOver(success);
    }
    void WorkOver() override {
        if (CombatMgr* c = Ready()) c->WorkOver();
    }

private:
    // Asks ChapterReady before Ins, because Ins would make the instance on first use; a clock call
    // without a chapter thus creates nothing.
    static CombatMgr* Ready() { return CombatMgr::ChapterReady() ? CombatMgr::Ins() : nullptr; }
};

// The hook stays a raw pointer in ClockHooks, so the object is a function static that outlives
// every chapter.
ClockCombat& ClockImpl() {
    static ClockCombat impl;
    return impl;
}

// The guide step at which the guided first chapter is over.
constexpr int kGuideOverStep = 8;

}  // namespace

int CombatMgr::curLevel() { return GameDataMgr::Ins()->GetPlayerLiveDay(); }

// Unlike the clock's way in, this does not ask ChapterReady; managers that are absent are skipped
// by the null checks in BeginCombat.
void CombatMgr::BeginCombatStatic() {
    if (CombatMgr* c = Ins()) c->BeginCombat();
}

void CombatMgr::RegisterClockHooks() { ClockHooks::Get().combat = &ClockImpl(); }

void CombatMgr::ChapterGone() {
    // The next chapter's OnInit and BeginCombat clear what this battle left.
    if (CombatMgr* c = chapterReady ? Ins() : nullptr) c->combatBegin = false;
    chapterReady = false;
}

void CombatMgr::OnInit() {
    if (TowerMgr* towers = engine::FindObjectOfType<TowerMgr>()) towers->OnInit();
    if (CityWallMgr* wall = CityWallMgr::Current()) wall->OnInit();
    if (MonsterMgr* m = MonsterMgr::Ins()) m->OnInit();
    combatBegin = false;
    chapterReady = true;
}

void CombatMgr::BeginCombat() {
    if (combatBegin) return;
    GlobalMethod::Ins()->OnBattleNightBegin();
    // Set before the fan-out, so a start that comes back from the towers, wall or monsters returns
    // at once.
    combatBegin = true;
    ++beginCount;
    if (TowerMgr* towers = TowerMgr::Ins()) towers->BeginCombat();
    if (CityWallMgr* wall = CityWallMgr::Current()) wall->BeginCombat();
    const int level = curLevel();
    engine::Log::Info("夜战开始 night=" + std::to_string(level));
    if (MonsterMgr* m = MonsterMgr::Ins()) m->BeginCombat(level);
    GameSounds::PlayMusicEff(MusicType_UI::M_Battle_SwitchBGM);
}

void CombatMgr::CombatOver(bool isWin) {
    if (!combatBegin) return;
    // Read before anything is told of the end, so a guide step that moves meanwhile cannot change
    // this night's result.
    const int guideStep = static_cast<int>(GameDataMgr::Ins()->GetGuideStep());
    // Cleared first: a CombatOver called again from the steps below finds no battle and is not
    // counted twice.
    combatBegin = false;
    if (TowerMgr* towers = TowerMgr::Ins()) towers->GameLevelCombatOver();
    if (MonsterMgr* m = MonsterMgr::Ins()) m->CombatOver();
    // At guide step 7 a lost door still counts as a win; from step 8 on isWin alone decides.
    const bool success = guideStep < kGuideOverStep || isWin;
    success ? ++winCount : ++loseCount;
    engine::Log::Info(std::string("夜战结束 ") + (success ? "胜利" : "失败") + (isWin ? " (all killed)" : ""));
    GlobalMethod::Ins()->OnZombieEndAttack_Scene(success);
    // Survivors whose arrival waited for the battle come now.
    SurvivorArrivalMgr::Ins()->FlushPendingBedUpgradeAfterCombat();
    if (CityWallMgr* wall = CityWallMgr::Current())
        if (CityWall_Door* door = wall->Door()) door->CombatOver();
    GameSounds::PlayMusicEff(success ? MusicType_UI::M_Battle_Victory : MusicType_UI::M_Battle_Failure);
    // Drops a call still waiting from an earlier battle, so at most one is pending.
    CancelInvoke("PlayMainBGM");
    Invoke("PlayMainBGM", [this] { PlayMainBGM(); }, 2.f);
}

void CombatMgr::WorkOver() {
    if (TowerMgr* towers = TowerMgr::Ins()) towers->WorkOver();
    if (CityWallMgr* wall = CityWallMgr::Current())
        if (CityWall_Door* door = wall->Door()) door->WorkOver();
}

void CombatMgr::PlayMainBGM() {}

void CombatMgr::OnDestroy() { chapterReady = false; }

}  // namespace game
