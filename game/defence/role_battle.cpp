#include "game/defence/role_battle.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/anim/anim_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_spawn_route.h"
#include "game/defence/role_battle_tower_link.h"
#include "game/defence/tower_bullet.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/auto_despawn.h"
#include "game/state/combat_role.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"

namespace game {

namespace {
ITowerBattleLink* Link() { return ITowerBattleLink::current; }
float Now() { return engine::Time::time(); }
float Rand(float a, float b) { return engine::Random::Range(a, b); }
float FlatDist2(glm::vec3 a, glm::vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
bool Alive(const Monster_Base* m) { return m && !m->_die(); }
const std::string& ButtleBase() {
    static const std::string name = "ButtleBase";
    return name;
}
// Launch effects and hit effects go back to the pool on their own.
void SpawnEffect(const std::string& name, glm::vec3 at, glm::quat rot) {
    if (name.empty()) return;
    if (PoolMgr* pool = PoolMgr::Ins())
        pool->Spawn(name, nullptr, at, rot, [](engine::Transform* t) { DespawnAfter(t, 0.5f); });
}
}  // namespace

const std::array<Role_Battle::GunRow, 9>& Role_Battle::GunTable() {
    using T = WeaponAttackType;
    static const std::array<GunRow, 9> rows{{
        {4, T::AutoFire, "TowerBullet_Light_1", "TowerBullet_Com", "TowerBullet_Light_1_skill", "TowerBullet_Com", 11.f,
         {"Bone001", {-1.65f, -0.01f, -0.04f}, {0, -90, 0}}},
        {1, T::SingleShot, "", "TowerBullet_2", "TowerBullet_Light_1_skill", "TowerBullet_2", 0.f,
         {"Bone002", {-1.98f, 0.04f, -0.04f}, {0, -90, 0}}},
        {1, T::SingleShot, "TowerBullet_Light_3", "TowerBullet_3", "TowerBullet_Light_3_skill", "TowerBullet_3_skill", 0.f,
         {"Bone004", {-2.46f, 0.14f, -0.01f}, {0, -90, 0}}},
        {0, T::Flamethrower, "", "TowerBullet_4", "TowerBullet_Light_1_skill", "TowerBullet_4_skill", -2.14f,
         {"Bone006", {-1.41f, 0.06f, -0.03f}, {15.45f, -90.9f, -1.38f}}},
        {1, T::SingleShot, "", "TowerBullet_5", "TowerBullet_Light_1_skill", "TowerBullet_5", 6.f,
         {"Bone007", {-2.4f, 0, 0.06f}, {0, -90, 0}}},
        {1, T::SingleShot, "TowerBullet_Light_6", "TowerBullet_Com", "TowerBullet_Light_1_skill", "TowerBullet_Com", 6.f,
         {"Bone009", {-2.0f, 0, 0}, {0, -90, 0}}},
        {5, T::AutoFire, "TowerBullet_Light_7", "TowerBullet_Com", "TowerBullet_Light_7_skill", "TowerBullet_Com", 6.f,
         {"Bone010", {-1.69f, 0, 0}, {0, -90, 0}}},
        {1, T::SingleShot, "", "TowerBullet_8", "TowerBullet_Light_1_skill", "TowerBullet_8", 6.f,
         {"Bone012", {-2.37f, 0, 0}, {0, -90, 0}}},
        {4, T::AutoFire, "TowerBullet_Light_9", "TowerBullet_Com", "TowerBullet_Light_1_skill", "TowerBullet_Com", 4.f,
         {"Bone014", {-1.62f, 0, 0.05f}, {0, -90, 0}}},
    }};
    return rows;
}

engine::anim::Animator* Role_Battle::animator() const { return _animator.get(); }

ICombatRole* Role_Battle::Role() const { return roleLife ? roleBase : nullptr; }

void Role_Battle::BindRole(ICombatRole* role) {
    roleBase = role;
    roleLife = role ? role->PostBehaviour() : nullptr;
}

int Role_Battle::wallPosIndex() const {
    if (ICombatRole* r = Role())
        if (const RoleSave* s = r->PostSave()) return s->wallIndex;
    return -1;
}

bool Role_Battle::IsHero() const {
    ICombatRole* r = Role();
    return r && r->PostHeroId() > 0;
}

Role_Battle::WeaponAttackType Role_Battle::CurWeaponAttackType() const {
    if (curGunIndex == 3) return WeaponAttackType::Flamethrower;
    const int i = std::clamp(curGunIndex, 0, static_cast<int>(GunHitEventCounts.size()) - 1);
    return GunHitEventCounts[static_cast<std::size_t>(i)] > 1 ? WeaponAttackType::AutoFire : WeaponAttackType::SingleShot;
}

// ---- set-up ----

void Role_Battle::Awake() {}

void Role_Battle::RegisterEvents() {
    if (eventsRegistered_) return;
    eventsRegistered_ = true;
    // The clips' events come in on the object of the body's animator (the body's root).
    if (!_animator) _animator = gameObject()->GetComponentInParent<engine::anim::Animator>(true);
    auto& ev = engine::anim::AnimationEvents::Of(_animator ? _animator->gameObject() : gameObject());
    ev.Add("AnimatorEvent_AtkHit", this, [this](const engine::anim::AnimationEvent&) { AnimatorEvent_AtkHit(); });
    ev.Add("AnimatorEvent_AtkEnd", this, [this](const engine::anim::AnimationEvent&) { AnimatorEvent_AtkEnd(); });
    ev.Add("AnimatorEvent_AtkEff", this, [this](const engine::anim::AnimationEvent&) { AnimatorEvent_AtkEff(); });
    ev.Add("AnimatorEvent_AtkGuide", this, [this](const engine::anim::AnimationEvent&) { AnimatorEvent_AtkGuide(); });
}

void Role_Battle::OnInit() {
    RegisterEvents();
    if (!atkAudioSource) atkAudioSource = gameObject()->GetComponentInParent<engine::audio::AudioSource>(true);
    if (!atkAudioSource) {
        auto* src = gameObject()->AddComponent<engine::audio::AudioSource>();
        src->playOnAwake = false;
        atkAudioSource = src;
    }
    if (!Role())
        if (ICombatRole* r = gameObject()->GetComponentInParent<ICombatRole>(true)) BindRole(r);
    if (!_animator) _animator = gameObject()->GetComponentInParent<engine::anim::Animator>(true);
    if (battleFirePoints.empty())
        if (engine::Transform* fp = transform()->Find("FirePoints"))
            for (engine::Transform* c : fp->children()) battleFirePoints.push_back(c);
    RefreshBulletPos();
    if (!bulletPos && IsHero())
        if (engine::Transform* bone = transform()->Find("Bone001")) {
            auto* go = engine::GameObject::Create("BulletPos");
            go->transform()->SetParent(bone, false);
            go->transform()->SetLocalPosition(glm::vec3(-2.313f, 0.f, 0.f));
            bulletPos = go->transform();
        }
}

void Role_Battle::SetGunIndex(int gunIndex) {
    curGunIndex = gunIndex;
    RefreshBulletPos();
    ApplySoldierBattleController(gunIndex);
}

void Role_Battle::RefreshBulletPos() {
    if (battleFirePoints.size() < 9) return;
    bulletPos = battleFirePoints[static_cast<std::size_t>(std::clamp(curGunIndex, 0, 8))];
}

void Role_Battle::ApplySoldierBattleController(int gunIndex) {
    if (IsHero() || !_animator) return;
    ICombatRole* r = Role();
    CityWallMgr* mgr = CityWallMgr::Current();
    if (!mgr || !r) return;
    const std::string name = mgr->GetSoldierController(r->PostMen(), gunIndex);
    if (name.empty() || _animator->controllerName == name) return;
    if (auto ctrl = engine::anim::AnimLibrary::Instance().FindController(name)) {
        _animator->controllerName = name;
        _animator->SetController(ctrl);
    }
}

void Role_Battle::StandToBattle_tower(Tower* t) {
    tower = t;
    beginAtk = false;
    beginCombat = true;
    battleState = BattleState::atk_CD;
    if (ITowerBattleLink* link = Link(); link && t) {
        if (TowerSkillModule* skill = link->SkillModule(t)) link->ResetBattleState(skill);
        if (!_suppliedBulletsOnceOnDeploy && link->MagazineRounds(t) < link->ShotCost(t)) {
            _suppliedBulletsOnceOnDeploy = true;
            if (auto* gd = GameDataMgr::InsIfAlive(); gd && gd->data)
                gd->SetResNum(ResType::Bullet, std::max(1, link->BulletCount(t)), false);
        }
    }
    PlayBattleIdle();
}

void Role_Battle::StandToBattle_tower(CityWall_Door* door) {
    Door = door;
    beginAtk = false;
    beginCombat = true;
    battleState = BattleState::atk_CD;
    PlayBattleIdle();
    const int slot = wallPosIndex();
    if (door && !door->CheckBulletConst(slot)) door->BeginReload(slot);
}

void Role_Battle::CombatOver() {
    Tower* former = tower;
    firstShotLogged_ = false;
    beginCombat = false;
    tower = nullptr;
    Door = nullptr;
    target_monster = nullptr;
    beginAtk = false;
    battleState = BattleState::idle;
    _idleVariantFirstJitter = 0.f;
    _nextIdleVariantSwitchTime = 0.f;
    _noTargetSinceTime = -1.f;
    _noTargetIdleReloadDone = false;
    _hadCombatTargetForFacing = false;
    _restoreDefaultFacingAt = -1.f;
    StopFlameEffect();
    if (_animator) _animator->speed = 1.f;
    if (ITowerBattleLink* link = Link(); link && former)
        if (TowerSkillModule* skill = link->SkillModule(former)) link->ResetBattleState(skill);
}

void Role_Battle::ReassignTarget() {
    target_monster = nullptr;
    if (beginCombat) CheckTarget();
}

void Role_Battle::MonsterDeath(Monster_Base* monster) {
    if (monster && target_monster.get() == monster) target_monster = nullptr;
}

bool Role_Battle::TryBeginTowerSkill() {
    ITowerBattleLink* link = Link();
    if (!link || !tower) return false;
    TowerSkillModule* skill = link->SkillModule(tower);
    return skill && link->TryBeginSkill(skill);
}

// ---- numbers ----

int Role_Battle::hit() const {
    if (tower) return Link() ? Link()->Hit(tower) : 0;
    if (Door) return Door->hit();
    return 0;
}

float Role_Battle::atkCD() const {
    float cd = 1.f;
    if (tower) {
        if (Link()) cd = Link()->AtkCd(tower);
    } else if (Door && Door->WallBase_excleData) {
        cd = GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttackSpeed_17, DoorBuffTarget{}, Door->BaseAtkCd());
    }
    return std::max(MinAtkCd, cd);
}

const std::vector<Monster_Base*>& Role_Battle::RangeList() const {
    if (tower) return Link() ? Link()->RangeMonsters(tower) : EmptyMonsterList;
    if (Door) return Door->monsterOnRange();
    return EmptyMonsterList;
}

// ---- target choice ----

void Role_Battle::CheckTarget() {
    const bool hadTarget = static_cast<bool>(target_monster);
    // Wall shooters keep the shared list clean: gone entries and monsters past the reach.
    // The purge also tells when nobody on the door's list lives (only the dying, waiting for
    // their death clips): then no body is looked at for a target. An empty list (all day long
    // after a battle) has nothing to purge: no read of the door's place then.
    bool noneLiving = false;
    if (CityWall_Door* door = Door.get())
        if (CheckAttackRange_Door* range = door->door_chekRang.get())
            noneLiving = (range->monsterOnRange.empty() ||
                          range->PurgeFarther(door->GetMonsterRangeOrigin(0), range->GetPurgeMaxRange())) &&
                         !tower;
    const auto& list = RangeList();
    if (Monster_Base* cur = target_monster.get()) {
        if (!Alive(cur) || std::find(list.begin(), list.end(), cur) == list.end()) target_monster = nullptr;
    } else if (target_monster.IsDestroyed()) {
        target_monster = nullptr;  // an empty handle stays as it is
    }
    // Nothing alive in range (all day long at the wall): no read of where the soldier stands,
    // which would pose its figure every frame for nothing. The place is read at the first living
    // monster, and only the living are measured.
    if (!target_monster && !list.empty() && !noneLiving) {
        glm::vec3 origin{0.f};
        bool haveOrigin = false;
        Monster_Base* best = nullptr;
        Monster_Base* bestAny = nullptr;
        float bestD = std::numeric_limits<float>::max(), bestAnyD = std::numeric_limits<float>::max();
        for (Monster_Base* m : list) {
            if (!Alive(m)) continue;
            if (!haveOrigin) {
                haveOrigin = true;
                origin = tower && Link() ? Link()->RangeOrigin(tower) : transform()->position();
                origin.y = 0.f;
            }
            const float d = FlatDist2(m->transform()->position(), origin);
            if (d < bestAnyD) {
                bestAnyD = d;
                bestAny = m;
            }
            if (Door) {
                bool taken = false;
                for (const auto& other : Door->battleRolesList)
                    if (other && other.get() != this && other->target_monster.get() == m && Alive(m)) {
                        taken = true;
                        break;
                    }
                if (!taken && d < bestD) {
                    bestD = d;
                    best = m;
                }
            }
        }
        Monster_Base* pick = Door ? (best ? best : bestAny) : bestAny;
        if (pick) {
            target_monster = pick;
            if (!beginAtk) battleState = BattleState::atk_CD;
        }
    }
    if (target_monster) {
        _noTargetIdleReloadDone = false;
        _noTargetSinceTime = -1.f;
    } else {
        if (hadTarget || _noTargetSinceTime < 0.f) {
            _noTargetSinceTime = Now();
            _idleVariantFirstJitter = Rand(3.f, 10.f);
            _noTargetIdleReloadDone = false;
            if (beginCombat && _animator && !beginAtk) PlayBattleIdle();
        }
        if (beginAtk) StopContinuousAttack(true);
    }
}

// ---- the combat step ----

void Role_Battle::Update() { CombatStep(engine::Time::deltaTime()); }

void Role_Battle::LateUpdate() { ApplyWallAimAfterAnimation(); }

void Role_Battle::CombatStep(float dt) {
    if (ICombatRole* r = Role(); r && (r->PostDead())) return;
    if (battleState == BattleState::death || !beginCombat) return;
    CheckTarget();
    SetDir();
    if (HandleOutOfAmmo()) return;
    if (beginAtk) {
        if (CurWeaponAttackType() == WeaponAttackType::Flamethrower) FlamethrowerStep(dt);
        return;
    }
    if (battleState == BattleState::atk_CD || battleState == BattleState::skill) {
        atkCD_DownTime -= dt;
        if (atkCD_DownTime <= 0.f && target_monster) {
            atkCD_DownTime = atkCD();
            NormalAtk();
            return;
        }
        if (atkCD_DownTime < 0.f) atkCD_DownTime = 0.f;
    }
    if (target_monster || beginAtk) return;
    const float now = Now();
    // Idle variants.
    if (_animator && _noTargetSinceTime >= 0.f && now - _noTargetSinceTime >= NoTargetIdleVariantDelay + _idleVariantFirstJitter &&
        now >= _nextIdleVariantSwitchTime)
        PlayIdleVariant();
    // One top-up reload per quiet phase.
    if (!_noTargetIdleReloadDone && _noTargetSinceTime >= 0.f && now - _noTargetSinceTime >= NoTargetIdleReloadDelay) {
        _noTargetIdleReloadDone = true;
        if (Door) {
            const int slot = wallPosIndex();
            const int rounds = Door->GetSlotBullets(slot), size = Door->bulletCount_max();
            if (rounds < size && rounds <= size / 2 && !Door->IsSlotReloading(slot)) Door->BeginReload(slot);
        } else if (tower && Link()) {
            const int rounds = Link()->MagazineRounds(tower), size = Link()->BulletCount(tower);
            if (rounds < size && rounds <= size / 2 && !Link()->IsReloading(tower)) Link()->AskReload(tower);
        }
    }
}

// ---- firing ----

void Role_Battle::NormalAtk() {
    if (!target_monster) return;
    if (CurWeaponAttackType() == WeaponAttackType::Flamethrower) {
        beginAtk = true;
        battleState = BattleState::atk;
        flamethrowerTickTimer = 0.f;
        const GunRow& g = GunTable()[3];
        StartFlameEffect(g.bullet);
        return;
    }
    beginAtk = true;
    battleState = BattleState::atk;
    if (_animator && CurWeaponAttackType() == WeaponAttackType::SingleShot) _animator->speed = 1.f;
    const std::string fire = FireState();
    Play(fire.c_str(), 0.1f);
    // A body without a fire clip still fights: the shot lands at once and the shot ends. So does a
    // hero, whose own clips (it fires on its "work" clip) raise no gun events.
    if (!_animator || IsHero() || !_animator->HasState(0, fire)) {
        AnimatorEvent_AtkHit();
        AnimatorEvent_AtkEnd();
    }
}

bool Role_Battle::IsOnScreen() const { return MonsterSpawnRoute::IsWorldPosOnMainCameraScreen(transform()->position()); }

void Role_Battle::AnimatorEvent_AtkHit() {
    if (CurWeaponAttackType() == WeaponAttackType::Flamethrower) return;
    if (IsOnScreen()) FunctionMerge::PlayMusicEff(BattleAudioType::B_Wall_AK_Shoot, nullptr, false);
    if (HandleOutOfAmmo()) return;
    if (Alive(target_monster.get())) {
        const GunRow& g = GunTable()[static_cast<std::size_t>(std::clamp(curGunIndex, 0, 8))];
        bool skill = false;
        if (tower && Link())
            if (TowerSkillModule* m = Link()->SkillModule(tower)) skill = Link()->HasPendingSpecialShot(m);
        if (!firstShotLogged_) {
            firstShotLogged_ = true;
            engine::Log::Info((tower ? std::string("Role_Battle: tower gun ") + std::to_string(Link() ? Link()->WeaponModel(tower) : 0)
                                     : "Role_Battle: post " + std::to_string(wallPosIndex())) +
                              " fires at " + target_monster->gameObject()->name() + " (hit " + std::to_string(hit()) + ")");
        }
        FireBullet(skill ? g.skillBullet : g.bullet, skill ? g.skillLaunchEffect : g.launchEffect);
        SpendShot();
    }
    if (CurWeaponAttackType() == WeaponAttackType::SingleShot) battleState = BattleState::atk_CD;
}

void Role_Battle::FireBullet(const std::string& bulletName, const std::string& launchEffect) {
    engine::Transform* muzzle = bulletPos ? bulletPos.get() : transform();
    const glm::vec3 at = muzzle->position();
    SpawnEffect(launchEffect, at, muzzle->rotation());
    PoolMgr* pool = PoolMgr::Ins();
    if (!pool || bulletName.empty()) return;
    // The pool hands its object out before Spawn returns, so the shooter, its target and the name
    // are all still there; the callback holds two pointers, small enough to need no heap block.
    const std::string* name = &bulletName;
    pool->Spawn(ButtleBase(), nullptr, at, [this, name](engine::Transform* b) {
        if (!b) return;
        TowerBullet* bullet = b->gameObject()->GetComponent<TowerBullet>();
        if (!bullet) bullet = b->gameObject()->AddComponent<TowerBullet>();
        Monster_Base* target = target_monster.get();
        if (!Alive(target)) {
            bullet->DestroyBullet();
            return;
        }
        if (tower) {
            bullet->OnInit(tower, *name, target, false);
            if (ITowerBattleLink* link = Link())
                if (TowerSkillModule* m = link->SkillModule(tower)) link->ConfigureBullet(m, bullet);
        } else {
            bullet->OnInit(this, *name, target, false);
        }
    });
}

void Role_Battle::SpendShot() {
    if (tower) {
        if (Link()) Link()->SpendShot(tower);
    } else if (Door) {
        Door->BulletConsumption(wallPosIndex());
    }
    if (auto* gd = GameDataMgr::InsIfAlive(); gd && gd->data) GlobalMethod::Ins()->OnBulletChange(gd->GetResNum(ResType::Bullet));
}

void Role_Battle::AnimatorEvent_AtkEnd() {
    if (CurWeaponAttackType() == WeaponAttackType::AutoFire && beginAtk) return;
    beginAtk = false;
    if (_animator) _animator->speed = 1.f;
    battleState = BattleState::atk_CD;
    if (_animator && !target_monster) PlayBattleIdle();
}

void Role_Battle::StopContinuousAttack(bool backToIdle) {
    beginAtk = false;
    battleState = backToIdle ? BattleState::idle : BattleState::atk_CD;
    StopFlameEffect();
    if (_animator) _animator->speed = 1.f;
    if (backToIdle) PlayBattleIdle();
}

void Role_Battle::HandleTowerOutOfAmmo() {
    ITowerBattleLink* link = Link();
    if (battleState == BattleState::idle && !beginAtk) {
        if (link && tower && !link->IsReloading(tower)) link->AskReload(tower);
        return;
    }
    StopContinuousAttack(false);
    if (!link || !tower || link->IsReloading(tower)) return;
    link->AskReload(tower);
    if (!link->IsReloading(tower)) {
        beginAtk = false;
        battleState = BattleState::idle;
        if (_animator) _animator->speed = 1.f;
        PlayBattleIdle();
    }
}

bool Role_Battle::HandleOutOfAmmo() {
    if (Door) {
        const int slot = wallPosIndex();
        if (Door->CheckBulletConst(slot)) return false;
        StopContinuousAttack(false);
        Door->BeginReload(slot);
        return true;
    }
    if (tower && (!Link() || !Link()->HasShot(tower))) {
        HandleTowerOutOfAmmo();
        return true;
    }
    return false;
}

void Role_Battle::AskPostReload() {
    if (tower && Link()) Link()->AskReload(tower);
    else if (Door) Door->BeginReload(wallPosIndex());
}

// ---- reloads ----

void Role_Battle::BeginReload() {
    StopContinuousAttack(false);
    if (_animator) _animator->speed = 1.f;
    if (IsOnScreen()) FunctionMerge::PlayMusicEff(BattleAudioType::B_Wall_AK_Reload, nullptr, false);
    Play(ReloadState().c_str(), 0.f);
}

void Role_Battle::OnReloadOver() {
    beginAtk = false;
    if (_animator) _animator->speed = 1.f;
    CheckTarget();
    battleState = target_monster ? BattleState::atk_CD : BattleState::idle;
    PlayBattleIdle();
}

// ---- idles and clips ----

void Role_Battle::Play(const char* state, float normalizedTime) {
    // A hero's own body lacks some of the soldier's states (its reload): it keeps its pose.
    if (_animator && state && _animator->HasState(0, state)) _animator->Play(state, 0, normalizedTime);
}

std::string Role_Battle::FireState() const {
    if (IsHero()) return "work";
    if (tower || Door) return SoldierAnimAtk;
    return "Q" + std::to_string(curGunIndex + 1) + "Act";
}
std::string Role_Battle::ReloadState() const {
    if (IsHero()) return "relod";
    if (tower || Door) return SoldierAnimRelod;
    return "Q" + std::to_string(curGunIndex + 1) + "relod";
}
std::string Role_Battle::IdleState() const {
    if (IsHero()) return "Idle";
    if (tower || Door) return SoldierAnimIdle;
    return "Q" + std::to_string(curGunIndex + 1) + "Idle";
}
std::string Role_Battle::IdleVariantState() const {
    if (IsHero() || !Role()) return IdleState();
    if (tower || Door) return Rand(0.f, 1.f) < 0.5f ? SoldierAnimIdleX1 : SoldierAnimIdleX2;
    return IdleState() + (Rand(0.f, 1.f) < 0.5f ? "2" : "");
}

float Role_Battle::ClipLength(const std::string&) const {
    if (_animator) {
        const float l = _animator->GetCurrentClipLength(0);
        if (l > 0.f) return l;
    }
    return 3.f;
}

void Role_Battle::PlayBattleIdle() {
    if (!_animator) return;
    if (target_monster) {
        _noTargetSinceTime = -1.f;
    } else if (_noTargetSinceTime < 0.f) {
        _noTargetSinceTime = Now();
        _idleVariantFirstJitter = Rand(3.f, 10.f);
    }
    Play(IdleState().c_str(), 0.f);
    if (target_monster) {
        _nextIdleVariantSwitchTime = std::numeric_limits<float>::max();
    } else {
        const float next = _noTargetSinceTime + 5.f + _idleVariantFirstJitter;
        if (next >= Now()) _nextIdleVariantSwitchTime = next;
    }
}

void Role_Battle::PlayIdleVariant() {
    const std::string v = IdleVariantState();
    Play(v.c_str(), 0.f);
    _nextIdleVariantSwitchTime = Now() + ClipLength(v) + Rand(3.f, 10.f);
}

// ---- facing and the wall aim ----

void Role_Battle::SetDir() {
    if (Monster_Base* m = target_monster.get()) {
        _restoreDefaultFacingAt = -1.f;
        _hadCombatTargetForFacing = true;
        FaceTarget(m);
        return;
    }
    if (!_hadCombatTargetForFacing) return;
    if (_restoreDefaultFacingAt < 0.f) {
        _restoreDefaultFacingAt = Now() + NoTargetRestoreFacingDelay;
        return;
    }
    if (Now() < _restoreDefaultFacingAt) return;
    _hadCombatTargetForFacing = false;
    _restoreDefaultFacingAt = -1.f;
    if (IsHero()) transform()->SetLocalEulerAngles(glm::vec3(0.f));
    else if (tower && Link()) transform()->SetLocalEulerAngles(Link()->InitialEuler(tower));
    else transform()->SetLocalEulerAngles(glm::vec3(0.f, -90.f, 0.f));
}

void Role_Battle::FaceTarget(Monster_Base* m) {
    engine::Transform* self = transform();
    const engine::Transform* targetAt = m->transform();
    const glm::vec3 at = targetAt->position();
    const int slot = wallPosIndex();
    // The turn after the look: a wall slot's aim search (kind = slot), else a fixed yaw.
    int kind = -1;
    float yaw = 0.f;
    if (IsHero()) {
        yaw = 50.f;
    } else if (Door && slot >= 0 && slot <= 3) {
        kind = slot;
    } else {
        if (tower) HeroYRotationOffset = GunTable()[static_cast<std::size_t>(std::clamp(curGunIndex, 0, 8))].towerYawOffset;
        else if (Door) HeroYRotationOffset = slot == 4 ? 6.f : 0.f;
        yaw = HeroYRotationOffset;
    }
    std::array<float, FacingMemo::kKey> key{};
    key[0] = at.x;
    key[1] = at.y;
    key[2] = at.z;
    key[3] = yaw;
    engine::Camera* cam = nullptr;
    engine::Transform* muzzle = nullptr;
    if (kind >= 0) {
        // What the search reads besides the body and the muzzle.
        muzzle = bulletPos.get();
        cam = engine::Camera::main();
        if (cam) {
            const auto& view = cam->View();
            const float k[] = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()),
                               view.position.x, view.position.y, view.position.z, view.pitch, view.yaw,
                               view.orthographic ? 1.f : 0.f, view.orthographicSize, view.fieldOfView,
                               view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w};
            static_assert(std::size(k) + 4 == FacingMemo::kKey);
            std::copy(std::begin(k), std::end(k), key.begin() + 4);
        }
    }
    // A target or a camera carried by the body itself would move with the turn.
    const bool keepable = !targetAt->IsChildOf(self) && (!cam || !cam->transform()->IsChildOf(self));
    const FacingMemo& f = facing_;
    if (keepable && f.valid && f.body == self && f.kind == kind && f.camera == cam && f.muzzle == muzzle &&
        self->version() == f.bodyVersion && (!muzzle || muzzle->version() == f.muzzleVersion) &&
        std::memcmp(key.data(), f.key.data(), sizeof key) == 0) {
#ifndef NDEBUG
        // Debug builds turn anyway and check that the same rotation comes out; every sixteenth
        // time they search again too, to check that the search would still find the same yaw.
        const glm::quat kept = self->localRotation();
        self->LookAt(f.aim);
        static unsigned searchCheck = 0;
        if (kind >= 0 && searchCheck++ % 16 == 0) {
            const float searched = WallAimYaw(kind);
            assert(std::memcmp(&searched, &f.yaw, sizeof searched) == 0);
        }
        self->Rotate(glm::vec3(0.f, f.yaw, 0.f));
        const glm::quat again = self->localRotation();
        assert(std::memcmp(&kept, &again, sizeof kept) == 0);
        facing_.bodyVersion = self->version();
        if (muzzle) facing_.muzzleVersion = muzzle->version();
#endif
        targetRota = f.aim;
        return;
    }
    const glm::vec3 me = self->position();
    glm::vec3 aim = at;
    aim.y = me.y;
    targetRota = aim;
    // Without the look the yaw would add to the rotation the body holds: nothing to keep then.
    const bool looked = glm::length(aim - me) > 1e-4f;
    if (looked) self->LookAt(aim);
    if (kind >= 0) yaw = WallAimYaw(slot);
    self->Rotate(glm::vec3(0.f, yaw, 0.f));
    facing_.valid = keepable && looked;
    facing_.key = key;
    facing_.body = self;
    facing_.muzzle = muzzle;
    facing_.camera = cam;
    facing_.kind = kind;
    facing_.aim = aim;
    facing_.yaw = yaw;
    facing_.bodyVersion = self->version();
    facing_.muzzleVersion = muzzle ? muzzle->version() : 0;
}

namespace {
// True when no transform above `t` scales unevenly: turning `t` then turns everything under it
// rigidly about its own position.
bool EvenlyScaledAbove(const engine::Transform* t) {
    for (const engine::Transform* p = t->parent(); p; p = p->parent()) {
        const glm::vec3 s = p->localScale();
        if (std::abs(std::abs(s.x) - std::abs(s.y)) > 1e-5f || std::abs(std::abs(s.x) - std::abs(s.z)) > 1e-5f) return false;
    }
    return true;
}
}  // namespace

namespace {
// The yaws the wall aim tries lie on a half-degree grid within the search range and two degrees
// beyond it (the refinement round the coarse best): a try is named by its place on the grid, and
// its yaw, -92 + i / 2, is exact in a float, the very value a sweep adding 2 or 0.5 a step reaches.
// Their turns are made once, by the same expression a try would use, so a try reads its turn
// instead of taking a sine and a cosine.
constexpr float kAimGridMin = -92.f, kAimGridStep = 0.5f;
constexpr int kAimGridCount = 369;  // -92 ... 92
constexpr int kAimCoarseFirst = 4, kAimCoarseLast = 364, kAimCoarseStride = 4;  // -90 ... 90 by 2
constexpr int kAimRefineReach = 4;                                              // 2 degrees each side
static_assert(kAimGridMin + kAimGridStep * kAimCoarseFirst == Role_Battle::WallAimSearchMinY &&
              kAimGridMin + kAimGridStep * kAimCoarseLast == Role_Battle::WallAimSearchMaxY &&
              kAimGridStep * kAimCoarseStride == Role_Battle::WallAimSearchStep &&
              kAimGridStep == Role_Battle::WallAimRefineStep && kAimCoarseFirst - kAimRefineReach == 0 &&
              kAimCoarseLast + kAimRefineReach == kAimGridCount - 1);
float AimYaw(int i) { return kAimGridMin + kAimGridStep * static_cast<float>(i); }
const glm::quat& AimTurn(int i) {
    static const auto table = [] {
        std::array<glm::quat, kAimGridCount> t{};
        for (int k = 0; k < kAimGridCount; ++k)
            t[static_cast<std::size_t>(k)] = glm::angleAxis(glm::radians(AimYaw(k)), glm::vec3(0, 1, 0));
        return t;
    }();
    return table[static_cast<std::size_t>(i)];
}
}  // namespace

namespace {
// Four tries of the aim at once: the same float operations lane by lane as one try alone.
typedef float AimLanes __attribute__((vector_size(16)));
constexpr int kAimLanes = 4;
constexpr int kAimCoarseCount = (kAimCoarseLast - kAimCoarseFirst) / kAimCoarseStride + 1;  // 91
constexpr int kAimCoarseBlocks = (kAimCoarseCount + kAimLanes - 1) / kAimLanes;            // 23
// The turns of the sweep's yaws, four to a block, component by component (the last block is
// padded with the sweep's last turn; its extra lanes are not looked at).
struct AimCoarseTurns {
    std::array<AimLanes, kAimCoarseBlocks> x, y, z, w;
};
const AimCoarseTurns& CoarseTurns() {
    static const AimCoarseTurns table = [] {
        AimCoarseTurns t{};
        for (int k = 0; k < kAimCoarseBlocks * kAimLanes; ++k) {
            const glm::quat& q = AimTurn(kAimCoarseFirst + kAimCoarseStride * std::min(k, kAimCoarseCount - 1));
            const auto b = static_cast<std::size_t>(k / kAimLanes);
            const int l = k % kAimLanes;
            t.x[b][l] = q.x;
            t.y[b][l] = q.y;
            t.z[b][l] = q.z;
            t.w[b][l] = q.w;
        }
        return t;
    }();
    return table;
}

// A try of the aim for a muzzle carried by the body: the body turned by `q` after `base`, where
// the muzzle's line then meets the screen. `aa` and `bb` are the squared screen lengths of the
// muzzle-to-target line and of the muzzle's own line, `ab` their dot product. Each step is
// glm's, in glm's order (the turn is base * q, a point turned by a quaternion, the dot products),
// so that `V` = float and every lane of a vector give the values glm's forms give.
template <class V>
struct AimTry {
    V aa, bb, ab;
};
template <class V, class ProjectXY>
AimTry<V> TryCarriedAim(const glm::quat& p, const V& qx, const V& qy, const V& qz, const V& qw, glm::vec3 origin,
                        glm::vec3 offset, glm::vec3 along, glm::vec2 T, const ProjectXY& project) {
    const V w = p.w * qw - p.x * qx - p.y * qy - p.z * qz;
    const V x = p.w * qx + p.x * qw + p.y * qz - p.z * qy;
    const V y = p.w * qy + p.y * qw + p.z * qx - p.x * qz;
    const V z = p.w * qz + p.z * qw + p.x * qy - p.y * qx;
    // glm's quaternion * vec3: v + ((uv * w) + uuv) * 2, uv = cross(q.xyz, v), uuv = cross(q.xyz, uv).
    auto turn = [&](glm::vec3 v, V& ox, V& oy, V& oz) {
        const V ux = y * v.z - v.y * z, uy = z * v.x - v.z * x, uz = x * v.y - v.x * y;
        const V uux = y * uz - uy * z, uuy = z * ux - uz * x, uuz = x * uy - ux * y;
        ox = v.x + ((ux * w) + uux) * 2.f;
        oy = v.y + ((uy * w) + uuy) * 2.f;
        oz = v.z + ((uz * w) + uuz) * 2.f;
    };
    V ox, oy, oz, dx, dy, dz;
    turn(offset, ox, oy, oz);
    turn(along, dx, dy, dz);
    const V atx = origin.x + ox, aty = origin.y + oy, atz = origin.z + oz;
    V mx, my, fx, fy;
    project(atx, aty, atz, mx, my);
    project(atx + dx, aty + dy, atz + dz, fx, fy);
    const V ax = T.x - mx, ay = T.y - my, bx = fx - mx, by = fy - my;
    return {ax * ax + ay * ay, bx * bx + by * by, ax * bx + ay * by};
}
}  // namespace

float Role_Battle::WallAimYaw(int slot) const {
    const float fixed = slot >= 0 && slot < 4 ? WallSlotFixedYaw[static_cast<std::size_t>(slot)] : 0.f;
    engine::Camera* cam = engine::Camera::main();
    engine::Transform* muzzle = bulletPos.get();
    Monster_Base* m = target_monster.get();
    if (!muzzle || !cam || !m) return fixed;
    const glm::ivec2 screen(std::max(1, engine::Screen::width()), std::max(1, engine::Screen::height()));
    const auto& view = cam->View();
    // The projection is worked out once for the two hundred points of a search.
    const auto project = view.ProjectorFor(screen, view.ViewAxes());
    const glm::vec3 T3 = project.Project(m->transform()->position());
    const glm::vec2 T(T3.x, T3.y);
    engine::Transform* self = const_cast<engine::Transform*>(transform());
    const glm::quat base = self->rotation();
    // The muzzle is carried by the soldier's body: its offset and direction in the soldier's frame
    // are taken once, and each yaw tried turns those two instead of the whole body (a hundred tries
    // a frame for every wall post). A muzzle outside the body, or a body under an uneven scale, is
    // tried by turning the body itself.
    const bool carried = muzzle->IsChildOf(self) && EvenlyScaledAbove(self);
    const glm::vec3 origin = self->position();
    const glm::quat unturn = glm::inverse(base);
    const glm::vec3 offset = carried ? unturn * (muzzle->position() - origin) : glm::vec3(0.f);
    const glm::vec3 along = carried ? unturn * muzzle->forward() : glm::vec3(0.f);
    auto projectOne = [&](float x, float y, float z, float& sx, float& sy) {
        const glm::vec3 s = project.Project(glm::vec3(x, y, z));
        sx = s.x;
        sy = s.y;
    };
    // One try of yaw i, the carried way or by turning the body.
    auto tryYaw = [&](int i) -> AimTry<float> {
        const glm::quat& q = AimTurn(i);
        if (carried) {
            const AimTry<float> t = TryCarriedAim<float>(base, q.x, q.y, q.z, q.w, origin, offset, along, T, projectOne);
#ifndef NDEBUG
            // The same values as glm's own forms.
            const glm::quat turned = base * q;
            const glm::vec3 at = origin + turned * offset, dir = turned * along;
            const glm::vec3 M = project.Project(at), F = project.Project(at + dir);
            const glm::vec2 a(T.x - M.x, T.y - M.y), b(F.x - M.x, F.y - M.y);
            const float want[] = {glm::dot(a, a), glm::dot(b, b), glm::dot(a, b)}, got[] = {t.aa, t.bb, t.ab};
            assert(std::memcmp(want, got, sizeof want) == 0);
#endif
            return t;
        }
        self->SetRotation(base * q);
        const glm::vec3 at = muzzle->position();
        const glm::vec3 M = project.Project(at);
        const glm::vec3 F = project.Project(at + muzzle->forward());
        const glm::vec2 a(T.x - M.x, T.y - M.y), b(F.x - M.x, F.y - M.y);
        return {glm::dot(a, a), glm::dot(b, b), glm::dot(a, b)};
    };
    // A try's screen error is the angle between the muzzle's line and the line to the target, and
    // the first try of the least error wins. The arc cosine falls as the cosine grows, so only a
    // try whose cosine beats every one before it can win (a record), and along the records the
    // error never grows: the winner is the first record of the last records' error. The records
    // keep their cosines; the arc cosines are taken at the end, from the last record back while
    // the error stays the same (mostly one or two).
    struct Record {
        int i;
        float c;  // 2: a vanishing product, which counts as no error
    };
    std::array<Record, kAimCoarseCount + 2 * kAimRefineReach> records;
    std::size_t recordCount = 0;
    float recordCos = -2.f;
#ifndef NDEBUG
    // Debug builds also judge every try the plain way, with its arc cosine, and check the winners.
    int plainBest = kAimCoarseFirst;
    float plainErr = std::numeric_limits<float>::max();
    auto judgePlain = [&](int i, float aa, float bb, float ab) {
        if (aa < 1e-4f || bb < 1e-4f) return;
        float e = 0.f;
        if (aa * bb >= 1e-30f) e = std::acos(std::clamp(ab / std::sqrt(aa * bb), -1.f, 1.f)) * 57.29578f;
        if (e < plainErr) {
            plainErr = e;
            plainBest = i;
        }
    };
#endif
    auto judge = [&](int i, float aa, float bb, float ab) {
#ifndef NDEBUG
        judgePlain(i, aa, bb, ab);
#endif
        if (aa < 1e-4f || bb < 1e-4f) return;  // the largest error: never better
        float c = 2.f;
        if (aa * bb >= 1e-30f) c = std::clamp(ab / std::sqrt(aa * bb), -1.f, 1.f);
        if (!(c > recordCos)) return;
        recordCos = c;
        records[recordCount++] = {i, c};
    };
    auto winner = [&] {
        if (recordCount == 0) return kAimCoarseFirst;
        auto error = [](float c) { return c == 2.f ? 0.f : std::acos(c) * 57.29578f; };
        std::size_t k = recordCount - 1;
        const float least = error(records[k].c);
        while (k > 0 && error(records[k - 1].c) == least) --k;
        return records[k].i;
    };
    auto consider = [&](int i) {
        const AimTry<float> t = tryYaw(i);
        judge(i, t.aa, t.bb, t.ab);
    };
    if (carried && project.orthographic()) {
        // The sweep four yaws at a time, then judged one by one in the sweep's order.
        const AimCoarseTurns& turns = CoarseTurns();
        auto projectLanes = [&](const AimLanes& x, const AimLanes& y, const AimLanes& z, AimLanes& sx, AimLanes& sy) {
            project.ProjectOrthoXY(x, y, z, sx, sy);
        };
        for (int b = 0; b < kAimCoarseBlocks; ++b) {
            const auto k = static_cast<std::size_t>(b);
            const AimTry<AimLanes> t =
                TryCarriedAim<AimLanes>(base, turns.x[k], turns.y[k], turns.z[k], turns.w[k], origin, offset, along, T, projectLanes);
            for (int l = 0; l < kAimLanes && b * kAimLanes + l < kAimCoarseCount; ++l) {
                const int i = kAimCoarseFirst + kAimCoarseStride * (b * kAimLanes + l);
#ifndef NDEBUG
                const AimTry<float> one = tryYaw(i);
                const float want[] = {one.aa, one.bb, one.ab}, got[] = {t.aa[l], t.bb[l], t.ab[l]};
                assert(std::memcmp(want, got, sizeof want) == 0);
#endif
                judge(i, t.aa[l], t.bb[l], t.ab[l]);
            }
        }
    } else {
        for (int i = kAimCoarseFirst; i <= kAimCoarseLast; i += kAimCoarseStride) consider(i);
    }
    // The refinement skips the yaws the sweep tried: a try gives the same answer again, and an
    // answer that did not beat the best then cannot beat it now (the best only gets better).
    const int coarse = winner();
    assert(coarse == plainBest);
    for (int i = coarse - kAimRefineReach; i <= coarse + kAimRefineReach; ++i) {
        if (i < kAimCoarseFirst || i > kAimCoarseLast || (i - kAimCoarseFirst) % kAimCoarseStride != 0) {
            consider(i);
            continue;
        }
#ifndef NDEBUG
        // Debug builds try it again and check that no record comes of it.
        const std::size_t kept = recordCount;
        consider(i);
        assert(recordCount == kept);
#endif
    }
    if (!carried) self->SetRotation(base);
    const int best = winner();
    assert(best == plainBest);
    return AimYaw(best);
}

void Role_Battle::ApplyWallAimAfterAnimation() {
    if (!beginCombat || !Door || !target_monster) return;
    const int slot = wallPosIndex();
    if (slot < 0 || slot > 3) return;
    SetDir();
}

// ---- the flamethrower ----

void Role_Battle::FlamethrowerStep(float dt) {
    if (HandleOutOfAmmo()) return;
    if (!Alive(target_monster.get())) {
        StopContinuousAttack(true);
        return;
    }
    const GunRow& g = GunTable()[3];
    bool boosted = false;
    if (tower && Link())
        if (TowerSkillModule* m = Link()->SkillModule(tower)) boosted = Link()->FlameBoosted(m);
    const std::string& want = boosted ? g.skillBullet : g.bullet;
    if (currentFlamethrowerEffectName != want) {
        StopFlameEffect();
        StartFlameEffect(want);
    }
    if (flamethrowerEffect && bulletPos) {
        flamethrowerEffect->transform()->SetPosition(bulletPos->position());
        flamethrowerEffect->transform()->SetRotation(bulletPos->rotation());
    }
    flamethrowerTickTimer += dt;
    if (flamethrowerTickTimer < FlamethrowerTickInterval) return;
    flamethrowerTickTimer = 0.f;
    FlamethrowerTick();
}

void Role_Battle::FlamethrowerTick() {
    glm::vec3 origin = transform()->position();
    if (tower && Link()) origin = Link()->RangeOrigin(tower);
    else if (Door) origin = Door->GetMonsterRangeOrigin(wallPosIndex());
    Monster_Base* target = target_monster.get();
    if (target) {
        const glm::vec3 tp = target->transform()->position();
        glm::vec2 dir(tp.x - origin.x, tp.z - origin.z);
        const float len = glm::length(dir);
        if (len >= 0.001f) {
            dir /= len;
            // The range list may shrink while monsters die: walk a copy's indices.
            const auto& list = RangeList();
            for (std::size_t i = 0; i < list.size(); ++i) {
                Monster_Base* m = list[i];
                if (!Alive(m) || !m->monsterBattle) continue;
                const glm::vec3 p = m->transform()->position();
                const glm::vec2 v(p.x - origin.x, p.z - origin.z);
                const float along = glm::dot(v, dir);
                if (along <= 0.f) continue;
                const glm::vec2 off = v - dir * along;
                if (glm::dot(off, off) > 1.5f) continue;
                ITowerBattleLink* link = Link();
                TowerSkillModule* skill = tower && link ? link->SkillModule(tower) : nullptr;
                if (skill) {
                    auto [dmg, crit] = link->CalculateHitDamage(skill, m, hit());
                    m->monsterBattle->BeInjuried(dmg, tower, crit);
                    link->OnFlameHit(skill, m, dmg);
                } else if (Door) {
                    const auto* row = Door->WallBase_excleData;
                    const bool crit = row && Rand(0.f, 1.f) < static_cast<float>(row->CriticalRate) / 100.f;
                    const int dmg = crit ? std::max(1, CityWall_Door::RoundHalfEven(static_cast<float>(hit()) * row->CriticalDamage)) : hit();
                    m->monsterBattle->BeInjuried(dmg, static_cast<Tower*>(nullptr), crit);
                } else {
                    m->monsterBattle->BeInjuried(hit());
                }
            }
        }
    }
    SpendShot();
}

void Role_Battle::StartFlameEffect(const std::string& name) {
    if (name.empty() || !bulletPos) return;
    if (atkAudioSource) FunctionMerge::PlayMusicEff(BattleAudioType::B_Sprayer_Shoot, atkAudioSource.get(), true);
    currentFlamethrowerEffectName = name;
    if (PoolMgr* pool = PoolMgr::Ins()) {
        engine::Ref<Role_Battle> self(this);
        pool->Spawn(name, nullptr, bulletPos->position(), [self, name](engine::Transform* t) {
            if (!t) return;
            if (!self || self->currentFlamethrowerEffectName != name || self->flamethrowerEffect) {
                if (PoolMgr::Ins()) PoolMgr::Ins()->Despawn(t->gameObject());
                return;
            }
            self->flamethrowerEffect = t->gameObject();
        });
    }
}

void Role_Battle::StopFlameEffect() {
    flamethrowerTickTimer = 0.f;
    if (flamethrowerEffect)
        if (PoolMgr* pool = PoolMgr::Ins()) pool->Despawn(flamethrowerEffect.get());
    flamethrowerEffect = nullptr;
    if (atkAudioSource) FunctionMerge::SpotMusicEff(atkAudioSource);
    currentFlamethrowerEffectName.clear();
}

// ---- tutorial shots ----

void Role_Battle::AnimatorEvent_AtkGuide() {
    if (IsOnScreen()) FunctionMerge::PlayMusicEff(BattleAudioType::B_Wall_AK_Shoot, nullptr, false);
    if (!bulletPos) {
        OnInit();
        if (!bulletPos) {
            auto* go = engine::GameObject::Create("BulletPos");
            go->transform()->SetParent(transform(), false);
            go->transform()->SetLocalEulerAngles(glm::vec3(0.f, -90.f, 0.f));
            bulletPos = go->transform();
        }
    }
    static const std::string guideShot = "TowerBullet_Light_1_skill";
    FireBullet(guideShot, guideShot);
    if (Door) Door->BulletConsumption(wallPosIndex());
    if (auto* gd = GameDataMgr::InsIfAlive(); gd && gd->data) GlobalMethod::Ins()->OnBulletChange(gd->GetResNum(ResType::Bullet));
}

}  // namespace game
