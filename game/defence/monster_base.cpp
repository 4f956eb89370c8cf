#include "game/defence/monster_base.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/config/defence_rules.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/door_monster_stand.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_mgr.h"
#include "game/defence/monster_move.h"
#include "game/defence/monster_normal_atk.h"
#include "game/defence/monster_spawn_route.h"
#include "game/defence/tower_mgr.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/game_data_mgr.h"

namespace game {
namespace {

int HalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

engine::Transform* ChildNamed(engine::Transform* t, const char* name) {
    if (!t) return nullptr;
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Transform* c = t->GetChild(i); c && c->gameObject()->name() == name) return c;
    return nullptr;
}

// The first object of that name below `t`, depth first (the shield hangs on the front hand).
engine::Transform* DescendantNamed(engine::Transform* t, const char* name) {
    if (!t) return nullptr;
    if (engine::Transform* c = ChildNamed(t, name)) return c;
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Transform* c = DescendantNamed(t->GetChild(i), name)) return c;
    return nullptr;
}

}  // namespace

bool Monster_Base::IsDoorAttackRow() const {
    return doorStandSlotIndex >= 0 && doorStandSlotIndex < 2 * DoorMonsterStand::IndexSlotsPerRow && monsterBattle &&
           monsterBattle->curTarger_door && monsterBattle->curTarger_door->doorMonsterStand;
}

std::string Monster_Base::ModelTemplate() const {
    return monste_Data.EnemyModel.empty() ? "Monster_" + std::to_string(monste_Data.id) : monste_Data.EnemyModel;
}

bool Monster_Base::OnInit(int /*id*/, const StageWave_ExcleField& data) {
    monsterBattle = gameObject()->GetComponent<MonsterBattle>();
    monster_move = gameObject()->GetComponent<Monster_move>();
    if (!monsterBattle) monsterBattle = gameObject()->AddComponent<MonsterBattle>();
    if (!monster_move) monster_move = gameObject()->AddComponent<Monster_move>();
    monsterBattle->m_die = false;
    monsterBattle->curTarger_door = nullptr;
    monsterBattle->curTarger_tower = nullptr;
    waveRow = data;
    monste_Data = EnemyBase_ExcleData::GetDataByID(data.EnemyID);
    const float k = enemy_rules::WaveFactor(data);
    runtimeAtk = enemy_rules::Scaled(k, monste_Data.Atk);
    runtimeHpMax = _hp_cur = enemy_rules::Scaled(k, monste_Data.Hp);
    isBoss = data.IsBoss;
    dropResourceId = dropResourceNum = 0;
    if (auto drop = enemy_rules::KillDrop(data)) std::tie(dropResourceId, dropResourceNum) = *drop;
    // Skill set-up.
    enemySkillId = 0;
    hasSkillData = false;
    dodgeRate = 0.f;
    shieldCur = shieldMax = 0;
    shieldGranted = shieldSkillTriggered = useShieldWalkAnim = shieldDefendStance = false;
    skillHealActive = false;
    stunDownTime = dotDownTime = dotTickDownTime = slowDownTime = slowRatio = 0.f;
    dotDamagePerTick = 0;
    dotSourceTower = nullptr;
    doorStandSlotIndex = -1;
    fogRangeMonsters.clear();
    fogHealCasters.clear();
    ClearSkillFx();
    if (!monste_Data.EnemySkill.empty() && monste_Data.EnemySkill[0] > 0) {
        enemySkillId = monste_Data.EnemySkill[0];
        if (const EnemySkill_ExcleField* s = enemy_rules::MonsterSkill(monste_Data)) {
            enemySkillData = *s;
            hasSkillData = true;
            if (enemySkillId == 2) dodgeRate = enemySkillData.Param1 / 100.f;
        }
    }
    head_pos = ChildNamed(transform(), "head");
    hit_pos = ChildNamed(transform(), "hit");
    // The spawn route.
    if (!MonsterSpawnRoute::PickForMonster(curPath, refreshPath)) {
        if (MonsterMgr* mgr = MonsterMgr::Ins()) mgr->DropUnreachable(this, "no spawn route");
        return false;
    }
    curPath_pos.assign(curPath.begin() + 1, curPath.end());
    if (curPath_pos.empty()) curPath_pos.push_back(curPath.front());
    glm::vec3 start = curPath.front();
    start.x += engine::Random::Range(-2.f, 2.f);
    start.z += engine::Random::Range(-2.f, 2.f);
    transform()->SetPosition(start);
    _AtkRange = enemy_rules::AttackRange(monste_Data.AtkRange, engine::Random::Range(-2.f, 0.5f));
    const float s = monste_Data.ModelSize > 0.f ? monste_Data.ModelSize : 1.f;
    transform()->SetLocalScale(glm::vec3(s));
    // The model.
    const std::string modelName = ModelTemplate();
    const int session = sessionId;
    Monster_Base* self = this;
    engine::Ref<Monster_Base> keep(this);
    PoolMgr::Ins()->Spawn(modelName, transform(), [keep, self, session, modelName](engine::Transform* t) {
        PoolMgr* pool = PoolMgr::Ins();
        MonsterMgr* mgr = MonsterMgr::Ins();
        if (!keep) {  // the body went first
            if (t) pool->Despawn(t->gameObject());
            return;
        }
        if (!t) {
            if (mgr) mgr->DropUnreachable(self, "model " + modelName + " cannot load");
            return;
        }
        if (self->_die()) {  // removed while the model was on its way: the body is back already
            pool->Despawn(t->gameObject());
            return;
        }
        if (!mgr || session != mgr->combatSessionId) {
            pool->Despawn(t->gameObject());
            self->DestoryModel();
            return;
        }
        self->OnModelArrived(t->gameObject());
    });
    return true;
}

void Monster_Base::OnInitGuide(int enemyId, glm::vec3 spawnPos, const std::vector<glm::vec3>& path) {
    StageWave_ExcleField row = StageWave_ExcleData::GetDataByIndex(0);
    row.EnemyID = enemyId;
    row.id = 1;
    row.IsBoss = false;
    waveRow = row;
    monste_Data = EnemyBase_ExcleData::GetDataByID(enemyId);
    runtimeAtk = 0;
    runtimeHpMax = _hp_cur = enemy_rules::Scaled(enemy_rules::GuidedNightFactor(), monste_Data.Hp);
    isBoss = false;
    refreshPath = 1;
    curPath_pos = path;
    transform()->SetPosition(spawnPos);
}

void Monster_Base::OnModelArrived(engine::GameObject* modelObj) {
    model = modelObj;
    // The pool hands the model out at the world's origin: it belongs on the body.
    modelObj->transform()->SetLocalPosition(glm::vec3(0.f));
    modelObj->transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    animator = modelObj->GetComponent<engine::anim::Animator>();
    engine::Transform* sh = DescendantNamed(modelObj->transform(), "shield");
    if (!sh) sh = DescendantNamed(modelObj->transform(), "Shield");
    shieldModel = sh ? sh->gameObject() : nullptr;
    if (shieldModel) shieldModel->SetActive(false);
    monster_move->OnInit(this);
    monsterBattle->OnInit(this);
    BeginCombat();
}

void Monster_Base::BeginCombat() {
    std::vector<glm::vec3> path = curPath_pos;
    CityWallMgr* wall = CityWallMgr::Current();
    CityWall_Door* door = wall ? wall->Door() : nullptr;
    if (door && door->doorMonsterStand && !path.empty()) {
        path.back() = door->doorMonsterStand->GetWallAttackDest();
        glm::vec3 stand;
        if (door->doorMonsterStand->TryAssign(this, stand)) {
            path.back() = stand;
            monsterBattle->curTarger_door = door;
        }
    }
    Monster_Base* self = this;
    monster_move->SetMoveTarget(path, [self](Monster_Base*) { self->monsterBattle->AttckDoor(); });
    if (enemySkillId == 1 && hasSkillData && !skillHealActive) {
        skillHealActive = true;
        skillHealTickDown = enemySkillData.Param2;
        SetSkillFx(SkillFx::Fog, true);
        WakeConditions();
    }
}

void Monster_Base::Update() {
    StepConditions(engine::Time::deltaTime());
    if (ConditionsIdle()) SetUpdateWanted(false);
}

bool Monster_Base::ConditionsIdle() const {
    // The negations of StepConditions' own tests, so a step it would skip whole is never missed.
    if (_die()) return true;
    return !(stunDownTime > 0.f) && !(slowDownTime > 0.f) && !(skillHealActive && hasSkillData) &&
           fogHealCasters.empty() && !SkillFxWanted(SkillFx::FogGlow) && !(dotDownTime > 0.f && dotDamagePerTick > 0);
}

void Monster_Base::StepConditions(float dt) {
    if (_die()) return;
    if (stunDownTime > 0.f) {
        stunDownTime -= dt;
        if (stunDownTime <= 0.f) {
            stunDownTime = 0.f;
            monsterBattle->OnStunOver();
        }
    }
    if (slowDownTime > 0.f) {
        slowDownTime -= dt;
        if (slowDownTime <= 0.f) slowDownTime = slowRatio = 0.f;
    }
    if (skillHealActive && hasSkillData) {
        RefreshFogReach();
        if (enemySkillData.Param2 > 0.f) {
            skillHealTickDown -= dt;
            if (skillHealTickDown <= 0.f) {
                skillHealTickDown = enemySkillData.Param2;
                FogHeal();
            }
        }
    }
    // The fog's glow shows while some living caster covers this body.
    if (!fogHealCasters.empty())
        fogHealCasters.erase(std::remove_if(fogHealCasters.begin(), fogHealCasters.end(),
                                            [](const Monster_Base* c) { return !c || c->_die(); }),
                             fogHealCasters.end());
    const bool glow = !fogHealCasters.empty();
    if (SkillFxWanted(SkillFx::FogGlow) != (glow && !_die())) SetSkillFx(SkillFx::FogGlow, glow);
    if (dotDownTime > 0.f && dotDamagePerTick > 0) {
        dotDownTime -= dt;
        dotTickDownTime -= dt;
        if (dotTickDownTime <= 0.f) {
            dotTickDownTime = 1.f;
            monsterBattle->BeInjuriedInternal(dotDamagePerTick, 0.f, dotSourceTower, false, false);
            if (_die()) return;
        }
        if (dotDownTime <= 0.f) {
            dotDownTime = dotTickDownTime = 0.f;
            dotDamagePerTick = 0;
            dotSourceTower = nullptr;
        }
    }
}

namespace {
// Where every monster of the battle stands, remembered for the fog casters and sorted into a
// grid of square cells on the ground, so a caster's reach test measures only the monsters of the
// cells its reach touches instead of the whole crowd of 200. Each test first takes again every
// entry whose monster is another one (instance ids are never reused) or whose transform has
// changed since (a step, a moved holder), so every caster judges each monster where it stands at
// the moment of its test, exactly as a walk over the whole crowd would.
struct CrowdEntry {
    Monster_Base* who = nullptr;
    const engine::Transform* tr = nullptr;
    engine::InstanceId id = 0;
    std::uint64_t version = 0;
    glm::vec3 where{0.f};
    int cell = -1;                  // -1: in no cell (no monster); kOddCell: not on the grid
    int prev = -1, next = -1;       // the other entries of its cell
};

constexpr int kGridSide = 64;              // cells a side
constexpr float kCellSize = 4.f;           // world units
constexpr float kGridOrigin = -128.f;      // the grid's low corner on x and z; beyond, the edge cells
constexpr int kOddCell = kGridSide * kGridSide;  // positions that are not finite

struct Crowd {
    std::vector<CrowdEntry> entries;
    std::vector<int> heads = std::vector<int>(kOddCell + 1, -1);
    std::vector<int> found;
};

Crowd& TheCrowd() {
    static Crowd crowd;
    return crowd;
}

// A cell index on one axis: monotonic in `v`, clamped to the grid.
int CellOf(float v) {
    const float c = std::floor((v - kGridOrigin) * (1.f / kCellSize));
    return c < 0.f ? 0 : c >= static_cast<float>(kGridSide - 1) ? kGridSide - 1 : static_cast<int>(c);
}

int CellAt(glm::vec3 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) return kOddCell;
    return CellOf(p.z) * kGridSide + CellOf(p.x);
}

void Unlink(Crowd& c, int i) {
    CrowdEntry& e = c.entries[static_cast<std::size_t>(i)];
    if (e.cell < 0) return;
    if (e.prev >= 0) c.entries[static_cast<std::size_t>(e.prev)].next = e.next;
    else c.heads[static_cast<std::size_t>(e.cell)] = e.next;
    if (e.next >= 0) c.entries[static_cast<std::size_t>(e.next)].prev = e.prev;
    e.cell = e.prev = e.next = -1;
}

void Link(Crowd& c, int i, int cell) {
    CrowdEntry& e = c.entries[static_cast<std::size_t>(i)];
    e.cell = cell;
    e.prev = -1;
    e.next = c.heads[static_cast<std::size_t>(cell)];
    if (e.next >= 0) c.entries[static_cast<std::size_t>(e.next)].prev = i;
    c.heads[static_cast<std::size_t>(cell)] = i;
}

// Marks the monsters of one reach test (see RefreshFogReach), so leaving the reach is a look at
// a field instead of a search of the new list.
std::uint64_t g_fogReachStamp = 0;
}  // namespace

void Monster_Base::FogReachOf(const std::vector<Monster_Base*>& all, const Monster_Base* self, glm::vec3 me, float r,
                              std::vector<Monster_Base*>& out) {
    out.clear();
    Crowd& c = TheCrowd();
    const int n = static_cast<int>(all.size());
    for (int i = n; i < static_cast<int>(c.entries.size()); ++i) Unlink(c, i);
    c.entries.resize(all.size());
    for (int i = 0; i < n; ++i) {
        Monster_Base* o = all[static_cast<std::size_t>(i)];
        CrowdEntry& e = c.entries[static_cast<std::size_t>(i)];
        if (!o) {
            Unlink(c, i);
            e = CrowdEntry{};
            continue;
        }
        const engine::Transform* tr = o->transform();  // its object's, kept beside it
        const std::uint64_t version = tr->version();
        const engine::InstanceId id = o->GetInstanceID();
        if ((e.who != o) | (e.tr != tr) | (e.version != version) | (e.id != id)) {
            e.who = o;
            e.tr = tr;
            e.id = id;
            e.version = version;
            e.where = tr->position();
            const int cell = CellAt(e.where);
            if (cell != e.cell) {
                Unlink(c, i);
                Link(c, i, cell);
            }
        }
    }
    // Every monster within r lies within r of `me` on each axis too (the distance is the root of
    // a sum of squares); the cells searched reach a little further, so rounding loses none.
    c.found.clear();
    const auto test = [&](int i) {
        const CrowdEntry& e = c.entries[static_cast<std::size_t>(i)];
        Monster_Base* o = e.who;
        if (o == self || !(glm::distance(e.where, me) <= r)) return;
        const MonsterBattle* b = o->monsterBattle.get();  // !_die()
        if (b && !b->m_die) c.found.push_back(i);
    };
    if (std::isfinite(me.x) && std::isfinite(me.z) && std::isfinite(r)) {
        const float reach = r + r * 1e-3f + 1e-2f;
        const int x0 = CellOf(me.x - reach), x1 = CellOf(me.x + reach);
        const int z0 = CellOf(me.z - reach), z1 = CellOf(me.z + reach);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                for (int i = c.heads[static_cast<std::size_t>(z * kGridSide + x)]; i >= 0; i = c.entries[static_cast<std::size_t>(i)].next)
                    test(i);
        for (int i = c.heads[kOddCell]; i >= 0; i = c.entries[static_cast<std::size_t>(i)].next) test(i);
    } else {
        for (int i = 0; i < n; ++i)
            if (c.entries[static_cast<std::size_t>(i)].who) test(i);
    }
    std::sort(c.found.begin(), c.found.end());  // in the order of `all`
    for (int i : c.found) out.push_back(c.entries[static_cast<std::size_t>(i)].who);
}

void Monster_Base::RefreshFogReach() {
    const float r = enemySkillData.Param3;
    if (r <= 0.f) return;
    MonsterMgr* mgr = MonsterMgr::Ins();
    if (!mgr) return;
    FogReachOf(mgr->allMonster, this, transform()->position(), r, fogRangeScratch);
    const std::uint64_t stamp = ++g_fogReachStamp;
    for (Monster_Base* o : fogRangeScratch) o->fogReachStamp_ = stamp;
    for (Monster_Base* o : fogRangeMonsters)
        if (o->fogReachStamp_ != stamp) {
            auto& c = o->fogHealCasters;
            c.erase(std::remove(c.begin(), c.end(), this), c.end());
        }
    for (Monster_Base* o : fogRangeScratch)
        if (std::find(o->fogHealCasters.begin(), o->fogHealCasters.end(), this) == o->fogHealCasters.end()) {
            o->fogHealCasters.push_back(this);
            o->WakeConditions();
        }
    fogRangeMonsters.swap(fogRangeScratch);
}

void Monster_Base::FogHeal() {
    MonsterMgr* mgr = MonsterMgr::Ins();
    if (!mgr) return;
    const float r = enemySkillData.Param3;
    const int amount = std::max(1, HalfEven(enemySkillData.Param1 * static_cast<float>(runtimeHpMax) / 100.f));
    const int frame = static_cast<int>(engine::Time::frameCount());
    const glm::vec3 me = transform()->position();
    auto heal = [&](Monster_Base* o) {
        if (!o || o->_die() || o->fogHealFrame == frame) return;
        o->fogHealFrame = frame;  // once per frame, whoever else covers it
        const int before = o->_hp_cur;
        o->_hp_cur = std::min(o->runtimeHpMax, o->_hp_cur + amount);
        if (o->_hp_cur > before) o->ShowHealUI(o->_hp_cur - before);  // an unhurt monster gets no bar
    };
    heal(this);
    if (r <= 0.f) return;
    for (Monster_Base* o : mgr->allMonster)
        if (o && o != this && glm::distance(o->transform()->position(), me) <= r) heal(o);
}

void Monster_Base::ApplyDoTAndSlow(int damagePerTick, float duration, float slowPercent, Tower* sourceTower) {
    if (duration <= 0.f || _die()) return;
    dotDamagePerTick = std::max(dotDamagePerTick, damagePerTick);
    dotDownTime = std::max(dotDownTime, duration);
    dotTickDownTime = std::min(dotTickDownTime > 0.f ? dotTickDownTime : 1.f, 1.f);
    if (sourceTower) dotSourceTower = sourceTower;
    slowDownTime = std::max(slowDownTime, duration);
    slowRatio = std::max(slowRatio, std::clamp(slowPercent, 0.f, 1.f));
    WakeConditions();
}

void Monster_Base::AddStun(float duration) {
    if (duration <= 0.f || _die()) return;
    const bool was = stun();
    stunDownTime = std::max(stunDownTime, duration);
    WakeConditions();
    if (!was) {
        if (monster_move) monster_move->PauseMove();
        if (monsterBattle && monsterBattle->monster_NormalAtk) monsterBattle->monster_NormalAtk->OnStunBegin();
        SetAnimat(AiState::idle);
    }
}

void Monster_Base::SetAnimat(AiState state) {
    if (monster_move && model) monster_move->SetAiAnimator(state);
}

void Monster_Base::OnSkillHit() {
    if (_die() || enemySkillId != 3 || shieldGranted || !hasSkillData) return;
    const int amount = std::max(1, HalfEven(enemySkillData.Param1 * static_cast<float>(runtimeHpMax) / 100.f));
    shieldCur = shieldMax = amount;
    shieldGranted = true;
    useShieldWalkAnim = monste_Data.id == 1006;
    if (shieldModel) shieldModel->SetActive(true);
    if (ShieldBlocksAttack() && monsterBattle->monster_NormalAtk) {
        monsterBattle->monster_NormalAtk->beginAtk = false;
        monsterBattle->monster_NormalAtk->battleState = BattleState::idle;
    }
    SetSkillFx(SkillFx::Shield, true);
    RefreshShieldBar();
}

void Monster_Base::OnShieldBroken() {
    useShieldWalkAnim = false;
    if (shieldModel) shieldModel->SetActive(false);
    SetSkillFx(SkillFx::Shield, false);
    monsterBattle->TryResumeAfterShieldBroken();
}

void Monster_Base::GrantKillResource() {
    if (dropResourceId != 0 && dropResourceNum > 0)
        GameDataMgr::Ins()->SetResNum(dropResourceId, dropResourceNum, false);
}

void Monster_Base::DestoryModel() {
    // Going back to the pool is no trigger exit: the body leaves the door's and the towers' range
    // lists here, or it would lie listed all day and, handed out again the next night, count as in
    // range (and be aimed at) before it ever reached the door.
    if (CityWallMgr* wall = CityWallMgr::Current())
        if (CityWall_Door* door = wall->Door(); door && door->door_chekRang) door->door_chekRang->MonsterDeaath(this);
    if (TowerMgr* towers = TowerMgr::Ins()) towers->MonsterDeath(this);
    ClearSkillFx();
    for (Monster_Base* o : fogRangeMonsters) {
        auto& c = o->fogHealCasters;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    fogRangeMonsters.clear();
    fogHealCasters.clear();
    skillHealActive = false;
    if (monsterBattle) monsterBattle->m_die = true;
    DespawnHitUI();
    if (monster_move) monster_move->StopPath();
    PoolMgr* pool = PoolMgr::Ins();
    if (model) {
        engine::GameObject* m = model.get();
        model = nullptr;
        animator = nullptr;
        if (pool) pool->Despawn(m);
    }
    // The body goes back too; a body whose model is still on its way is handed back on arrival.
    if (pool) pool->Despawn(gameObject());
}

}  // namespace game
