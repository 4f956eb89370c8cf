/*
 * Releases a night's monsters wave by wave, tracks the living ones and declares the win when the
 * count still to be killed reaches zero. BeginCombat loads the rows, StepSpawn times them each
 * frame, and due rows pass through TrySpawnWaveBatch to CreateMonster. A pooled body joins
 * allMonster in the spawn callback; MonsterDeath and DropUnreachable take it out and lower the
 * count. The four per-wave vectors share one index, so they must grow and clear together.
 */
#include "game/defence/monster_mgr.h"

#include "game/defence/tower_mgr.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/combat_mgr.h"
#include "game/defence/door_monster_stand.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/global_method.h"

namespace game {
namespace {

// The Stage row of a level; a level beyond the sheet takes its last row.
const Stage_ExcleField& StageRowOf(int level) {
    const auto& rows = Stage_ExcleData::GetArray();
    for (const auto& r : rows)
        if (r.ID == level) return r;
    // Relies on the last row having the highest ID: if that is 30, level 35 takes row 30, while a
    // gap below 30 falls through to the logged lookup.
    if (!rows.empty() && level > rows.back().ID) return rows.back();
    return Stage_ExcleData::GetDataByID(level);  // logs the miss, answers the first row
}

CombatMgr* Combat() { return CombatMgr::Ins(); }

}  // namespace

void MonsterMgr::OnInit() {
    allMonster.clear();
    StageWave_data.clear();
    curDownTime.clear();
    EnemyNum.clear();
    waveSpawnStarted.clear();
}

void MonsterMgr::BeginCombat(int curLevel) {
    // Makes spawn callbacks still pending from the last battle stale: CreateMonster compares the
    // number it captured with this one and hands late bodies back to the pool.
    ++combatSessionId;
    combatTime = 0.f;
    createMonsterCoroutine = false;
    unreachableLogged_ = false;
    // Walks a copy, so DestoryModel may change allMonster without upsetting the loop.
    for (Monster_Base* m : std::vector<Monster_Base*>(allMonster))
        if (m) m->DestoryModel();
    OnInit();
    const auto& stage = StageRowOf(curLevel);
    // Zero or a negative cap means no limit.
    enemySpawnMax = stage.EnemySpawnMax > 0 ? stage.EnemySpawnMax : std::numeric_limits<int>::max();
    for (const auto& row : StageWave_ExcleData::GetArray()) {
        if (row.id != curLevel) continue;
        StageWave_data.push_back(row);
        curDownTime.push_back(0.f);
        EnemyNum.push_back(0);
        waveSpawnStarted.push_back(false);
        GlobalMethod::Ins()->CheckMonsterUnlock(row.EnemyID);
    }
    createMonsterCoroutine = true;
    SetUpdateWanted(true);
    GlobalMethod::Ins()->OnZombieStartAttack_Scene();
    remainingMonstersCount = 0;
    // Counts the whole night up front, not just the living: rows of 10 and 5 give 15, so killing
    // the first 10 before the second row starts does not win.
    for (const auto& row : StageWave_data) remainingMonstersCount += row.EnemyNum;
    engine::Log::Info("MonsterMgr: night " + std::to_string(curLevel) + " waves=" + std::to_string(StageWave_data.size()) +
                      " monsters=" + std::to_string(remainingMonstersCount) +
                      " cap=" + std::to_string(stage.EnemySpawnMax));
}

void MonsterMgr::Update() {
    // Between battles the step leaves the walk; starting a battle or a test spawn wants it again.
    if (!createMonsterCoroutine && !testSpawnCoroutine) {
        SetUpdateWanted(false);
        return;
    }
    const float dt = engine::Time::deltaTime();
    StepSpawn(dt);
    if (testSpawnCoroutine) {
        testSpawnWait_ -= dt;
        if (testSpawnWait_ <= 0.f && testSpawnLeft_ > 0 && !StageWave_ExcleData::GetArray().empty()) {
            // Test bodies use the first row of the wave table, about 0.1 seconds apart. Each
            // raises the count because its death will lower it.
            CreateMonster(StageWave_ExcleData::GetDataByIndex(0));
            ++remainingMonstersCount;
            --testSpawnLeft_;
            testSpawnWait_ = 0.1f;
        }
        if (testSpawnLeft_ <= 0) testSpawnCoroutine = false;
    }
}

void MonsterMgr::StepSpawn(float dt) {
    if (!createMonsterCoroutine) return;
    CombatMgr* combat = Combat();
    if (!combat || !combat->combatBegin) {
        createMonsterCoroutine = false;
        return;
    }
    combatTime += dt;
    for (int i = 0; i < static_cast<int>(StageWave_data.size()); ++i) {
        const auto& row = StageWave_data[static_cast<std::size_t>(i)];
        if (combatTime < static_cast<float>(row.StartTime)) continue;
        const auto k = static_cast<std::size_t>(i);
        // The first batch goes out on reaching StartTime, later ones after each SpawnInterval: a
        // start of 10 and an interval of 5 give batches at about 10, 15 and 20 seconds.
        if (!waveSpawnStarted[k]) {
            waveSpawnStarted[k] = true;
            curDownTime[k] = row.SpawnInterval;
            TrySpawnWaveBatch(i);
        } else {
            curDownTime[k] -= dt;
            if (curDownTime[k] <= 0.f) {
                curDownTime[k] = row.SpawnInterval;  // overshoot dropped
                TrySpawnWaveBatch(i);
            }
        }
        if (!createMonsterCoroutine) return;  // the batch ended the battle
    }
}

bool MonsterMgr::CanSpawnMore() const { return static_cast<int>(allMonster.size()) < enemySpawnMax; }

void MonsterMgr::TrySpawnWaveBatch(int waveIndex) {
    const auto k = static_cast<std::size_t>(waveIndex);
    if (k >= StageWave_data.size()) return;
    // A copy, since the battle can end inside CreateMonster and the table may be cleared while
    // this row is still in use.
    const StageWave_ExcleField row = StageWave_data[k];
    if (EnemyNum[k] >= row.EnemyNum) return;
    int released = 0;
    for (int n = 0; n < row.SpawnCount; ++n) {
        // A row of 10 with a SpawnCount of 4 goes out as 4, 4 and 2. Monsters held back by the cap
        // are not counted as released, so a later interval tries them again.
        if (EnemyNum[k] >= row.EnemyNum || !CanSpawnMore()) break;
        ++EnemyNum[k];
        ++released;
        CreateMonster(row);
        if (k >= EnemyNum.size()) return;  // the battle ended under the spawn
    }
    if (released > 0)
        engine::Log::Info("MonsterMgr: wave " + std::to_string(waveIndex) + " enemy " + std::to_string(row.EnemyID) +
                          " batch " + std::to_string(released) + " (" + std::to_string(EnemyNum[k]) + "/" +
                          std::to_string(row.EnemyNum) + ") living " + std::to_string(allMonster.size()));
}

void MonsterMgr::CreateMonster(const StageWave_ExcleField& data) {
    const int session = combatSessionId;
    PoolMgr* pool = PoolMgr::Ins();
    if (!pool) return;
    pool->Spawn(kMonsterTemplate, transform(), [this, data, session, pool](engine::Transform* t) {
        if (!t) return;
        CombatMgr* combat = Combat();
        if (session != combatSessionId || !combat || !combat->combatBegin) {
            pool->Despawn(t->gameObject());
            return;
        }
        t->gameObject()->SetName("MonsterBase_" + std::to_string(engine::Random::Range(1000, 10000)));
        Monster_Base* m = t->gameObject()->GetComponent<Monster_Base>();
        if (!m) {
            pool->Despawn(t->gameObject());
            DropUnreachable(nullptr, "template without Monster_Base");
            return;
        }
        m->sessionId = session;
        // Listed before OnInit, so that DropUnreachable finds the body in allMonster if OnInit
        // fails.
        allMonster.push_back(m);
        if (!m->OnInit(0, data)) return;  // handed back by DropUnreachable
        if (data.IsBoss) GlobalMethod::Ins()->OnZombieBossStartAttack_Scene();
    });
}

// Tells neither towers, door nor the kill event, but still lowers the count, or the night could
// not be won. A null monster is allowed: it logs row 0 and enemy 0.
void MonsterMgr::DropUnreachable(Monster_Base* monster, const std::string& cause) {
    if (!unreachableLogged_) {
        unreachableLogged_ = true;
        const int rowId = monster ? monster->waveRow.id : 0;
        const int enemy = monster ? monster->waveRow.EnemyID : 0;
        engine::Log::Error("MonsterMgr: a monster cannot reach the door (night " + std::to_string(rowId) + " enemy " +
                           std::to_string(enemy) + "): " + cause);
    }
    if (monster) {
        auto it = std::find(allMonster.begin(), allMonster.end(), monster);
        if (it != allMonster.end()) allMonster.erase(it);
        // Marks the body dead before the pool takes it, so Monster_NormalAtk stops acting for it.
        if (monster->monsterBattle) monster->monsterBattle->m_die = true;
        if (PoolMgr* pool = PoolMgr::Ins()) pool->Despawn(monster->gameObject());
    }
    --remainingMonstersCount;
    if (remainingMonstersCount <= 0)
        if (CombatMgr* c = Combat()) c->CombatOver(true);
}

// Leaves the body on the field; Monster_NormalAtk removes it when the death clip ends. The count
// falls on each call, even for a monster no longer listed, so a death must be reported once.
void MonsterMgr::MonsterDeath(Monster_Base* monster) {
    auto it = std::find(allMonster.begin(), allMonster.end(), monster);
    if (it != allMonster.end()) allMonster.erase(it);
    if (TowerMgr* towers = TowerMgr::Ins()) towers->MonsterDeath(monster);
    if (CityWallMgr* wall = CityWallMgr::Current())
        if (CityWall_Door* door = wall->Door()) door->MonsterDeath(monster);
    --remainingMonstersCount;
    engine::Log::Info("MonsterMgr: kill, remaining " + std::to_string(remainingMonstersCount));
    GlobalMethod::Ins()->OnZombieDie(monster && monster->isBoss);
    if (remainingMonstersCount <= 0)
        if (CombatMgr* c = Combat()) c->CombatOver(true);
}

// Sets the count to zero directly instead of counting kills, so no win is declared from here.
void MonsterMgr::CombatOver() {
    createMonsterCoroutine = false;
    testSpawnCoroutine = false;
    if (CityWallMgr* wall = CityWallMgr::Current())
        if (CityWall_Door* door = wall->Door())
            if (door->doorMonsterStand) door->doorMonsterStand->CombatOverClear();
    for (Monster_Base* m : std::vector<Monster_Base*>(allMonster))
        if (m) m->DestoryModel();
    allMonster.clear();
    remainingMonstersCount = 0;
}

void MonsterMgr::SpawnTestMonsters(int count) {
    if (!GameConfSetting::Inst().IsDebug()) return;  // developer builds only
    testSpawnCoroutine = false;
    for (Monster_Base* m : std::vector<Monster_Base*>(allMonster))
        if (m) m->DestoryModel();
    allMonster.clear();
    // The old bodies are already gone, so a count of zero or less just clears the field.
    testSpawnLeft_ = count;
    testSpawnWait_ = 0.f;
    testSpawnCoroutine = count > 0;
    SetUpdateWanted(true);
}

// Each one counts as a kill, so this can win the night, but only if no unreleased monsters are
// left in the count.
void MonsterMgr::ClearAllMonsters() {
    // A copy: a death that leaves its monster in the list cannot hang the clear.
    for (Monster_Base* m : std::vector<Monster_Base*>(allMonster)) MonsterDeath(m);
}

// Gives one id per body, so three of a kind give three equal ids; with no manager the list is
// empty.
std::vector<int> MonsterMgr::MonsterIdsOnField() {
    std::vector<int> ids;
    if (MonsterMgr* mgr = Ins())
        for (Monster_Base* m : mgr->allMonster)
            if (m) ids.push_back(m->monste_Data.id);
    return ids;
}

}  // namespace game
