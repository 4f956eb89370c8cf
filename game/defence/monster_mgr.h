// MonsterMgr: the night's wave spawner. It reads the wave rows of the night's level, releases
// pooled monsters on per-row timers under the stage's cap on living monsters, keeps the living
// list and the count still to be killed, and declares the win.
#pragma once

#include <string>
#include <vector>

#include "game/config/tables.h"
#include "game/framework/util/singleton.h"

namespace game {

class Monster_Base;

class MonsterMgr : public Singleton_Keep<MonsterMgr> {
public:
    std::vector<Monster_Base*> allMonster;  // living monsters of this battle, in spawn order
    std::vector<StageWave_ExcleField> StageWave_data;
    std::vector<float> curDownTime;
    std::vector<int> EnemyNum;
    std::vector<bool> waveSpawnStarted;
    bool createMonsterCoroutine = false;  // the spawn routine runs (stepped in Update)
    int remainingMonstersCount = 0;
    int enemySpawnMax = 0;
    int combatSessionId = 0;
    float combatTime = 0.f;
    bool testSpawnCoroutine = false;

    // Pool template of the monster body.
    static constexpr const char* kMonsterTemplate = "MonsterBase";

    void OnInit();
    void BeginCombat(int curLevel);
    void CombatOver();
    void MonsterDeath(Monster_Base* monster);
    int RemainingMonsterCount() const { return remainingMonstersCount; }
    void CreateMonster(const StageWave_ExcleField& data);
    void TrySpawnWaveBatch(int waveIndex);
    bool CanSpawnMore() const;

    // Developer spawns (Debug game model only).
    void SpawnTestMonsters(int count);
    void ClearAllMonsters();

    // One frame of the spawn routine (Update calls it with the scaled frame time).
    void StepSpawn(float dt);
    // A monster that can never reach the door (no route, no model): back to the pool, one kill
    // less to make, logged once per battle with its row and cause.
    void DropUnreachable(Monster_Base* monster, const std::string& cause);

    // Enemy-table ids of the living monsters (the camera's sighting reads these).
    static std::vector<int> MonsterIdsOnField();

    void Update() override;

private:
    float testSpawnWait_ = 0.f;
    int testSpawnLeft_ = 0;
    bool unreachableLogged_ = false;
};

}  // namespace game
