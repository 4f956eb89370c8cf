/*
 * Runs one defence tower on a plot: its level rows, its model and skill button, its single crew
 * member with the battle body, and its share of the bullet stock. OnInit resolves the rows and
 * requests the model, and OnModelArrived then connects TowerCombat, which BeginWork needs before
 * anyone can be posted. BeginWork leads through EnsureBattleModelForTower to TryStartTowerBattle,
 * while LeavePost and WorkOver undo the battle side. Spawn callbacks check IsCurrentTower first,
 * because the plot may hold another tower by the time an object arrives. Bullets in the magazine
 * or reserved for a reload stay occupied in GameDataMgr, so paths that drop them have to release
 * them.
 */
#include "game/defence/tower.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/defence/monster_base.h"
#include "game/defence/role_battle.h"
#include "game/defence/tower_combat.h"
#include "game/defence/tower_item.h"
#include "game/defence/tower_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/state_hooks.h"
#include "game/state/combat_role.h"
#include "game/state/tower_save.h"

namespace game {

namespace {
constexpr ResType kBullet = static_cast<ResType>(15);
}

// ---- rows ----

const TowerLevel_ExcleField* Tower::LevelRowOf(int kindId, int level) {
    // The level is the position among the rows of this kind, in table order: level 3 is the third
    // row whose ID matches, whatever lies between them. Reordering the table therefore changes
    // levels. A level of 0 or less, or one past the last row, matches nothing and returns null
    // after the log.
    int seen = 0;
    for (const auto& row : TowerLevel_ExcleData::GetArray()) {
        if (row.ID != kindId) continue;
        if (++seen == level) return &row;
    }
    engine::Log::Error(fmt::format("表格：TowerLevel 中找不到ID： {}_lev:{}", kindId, level));
    return nullptr;
}

// Pairs UnlockSkill[k] with skill[k] and cuts both to the shorter list. With unlock levels {1, 5,
// 10}, a tower at level 5 gets the first two skills. The returned pointers refer into the skill
// table, so they own nothing.
std::vector<const TowerSkill_ExcleField*> Tower::SkillsAtLevel(const TowerBase_ExcleField& kind, int level) {
    std::vector<const TowerSkill_ExcleField*> out;
    const std::size_t n = std::min(kind.UnlockSkill.size(), kind.skill.size());
    for (std::size_t k = 0; k < n; ++k) {
        const int id = kind.skill[k];
        // An id of 0 or less marks an empty skill slot and is skipped without a log.
        if (id <= 0 || level < kind.UnlockSkill[k]) continue;
        for (const auto& row : TowerSkill_ExcleData::GetArray())
            if (row.ID == id) {
                out.push_back(&row);
                // The first row with the id wins, so a skill is added at most once per slot.
                break;
            }
    }
    return out;
}

int Tower::KindId() const { return towerSave ? towerSave->id : 0; }

// The save and item must be set first, since the steps below read them. The rows are resolved
// before the skill module starts and before SpawnModel, which takes the model name from the kind
// row.
void Tower::OnInit(TowerSave* save, TowerItem* item) {
    removing = false;
    reload = false;
    reloadReserveBullets = 0;
    towerSave = save;
    towerItem = item;
    roomType = RoomType::_lock;
    towerPath = GetComponent<TowerPath>();
    if (!towerPath) towerPath = gameObject()->AddComponent<TowerPath>();
    towerPath->OnInit(this);
    for (const auto& row : EmployeeModel_ExcleData::GetArray())
        if (row.ID == kEmployeeModelRow) employeeModel_Excle = &row;
    TowerUpdate();
    // The seat may belong to the model, which is requested further down. In that case this call
    // finds nothing and OnModelArrived places the seat instead.
    ApplySitPosByTowerModel();
    towerSkillModule = GetComponent<TowerSkillModule>();
    if (!towerSkillModule) towerSkillModule = gameObject()->AddComponent<TowerSkillModule>();
    towerSkillModule->Init(this);
    hit_pos = transform()->Find("hitPos");
    SpawnModel();
}

// Re-reads every row that depends on kind and level. It is called at set-up and again by
// TowerAdvance, which expects the save to hold the new level already.
void Tower::TowerUpdate() {
    if (!towerSave) return;
    const auto& kinds = TowerBase_ExcleData::GetArray();
    const bool known = std::any_of(kinds.begin(), kinds.end(), [&](const auto& r) { return r.ID == towerSave->id; });
    if (!known) engine::Log::Error(fmt::format("Tower: unknown kind {} on plot {}, read as the first kind",
                                               towerSave->id, towerSave->posIndex));
    towerBase_Excle = &TowerBase_ExcleData::GetDataByID(towerSave->id);
    if (towerSave->level < 1 || towerSave->level > std::max(1, towerBase_Excle->LvMax)) {
        engine::Log::Error(fmt::format("Tower: level {} of kind {} is outside 1..{}; kept within", towerSave->level,
                                       towerSave->id, towerBase_Excle->LvMax));
        // The corrected level is written back to the save. With LvMax 5, a level of 7 becomes 5
        // and a level of 0 becomes 1; the max with 1 keeps the range valid when LvMax is 0.
        towerSave->level = std::clamp(towerSave->level, 1, std::max(1, towerBase_Excle->LvMax));
    }
    // Uses the ID of the row just fetched rather than the saved id, so the level row matches the
    // kind actually in use.
    towerLevel_Excle = LevelRowOf(towerBase_Excle->ID, towerSave->level);
    // Sets the saved hit points to the level's full value on each refresh, so damage taken earlier
    // is wiped. Without a level row the old value stays.
    if (towerLevel_Excle) towerSave->curHP = towerLevel_Excle->Hp;
    unlockedSkills = SkillsAtLevel(*towerBase_Excle, towerSave->level);
    // Before the model has arrived there is no combat component, and OnModelArrived does this same
    // work later.
    if (towerCombat) {
        towerCombat->OnInit(this);
        RefreshSkillTrigger();
    }
    MarkDirty();
}

void Tower::SpawnModel() {
    if (!towerBase_Excle) return;
    // The callback holds a Ref and the save pointer instead of a bare this, so it can notice that
    // the tower has died or been replaced and hand the model back with Despawn.
    engine::Ref<Tower> self = this;
    const TowerSave* expected = towerSave;
    FunctionMerge::Spawn(towerBase_Excle->TowerModel, transform(), [self, expected](engine::Transform* t) {
        if (!t) return;
        if (!self || !self->IsCurrentTower(expected)) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->OnModelArrived(t, expected);
    });
}

// Finishes what SpawnModel started: the combat component, the seat and the skill button all wait
// for this. A prefab without TowerCombat keeps its model on show but stops here, and BeginWork
// will then refuse to post anyone.
void Tower::OnModelArrived(engine::Transform* t, const TowerSave*) {
    model = t;
    FunctionMerge::SetlocalPosition(t, 0, -0.1f, 0);
    FunctionMerge::Reset_LRota(t);
    towerCombat = t->gameObject()->GetComponentInChildren<TowerCombat>(true);
    if (!towerCombat) {
        engine::Log::Error(fmt::format("Tower 预制体缺少 TowerCombat：{0}，塔ID {1}", t->gameObject()->name(), KindId()));
        return;
    }
    towerCombat->OnInit(this);
    ApplySitPosByTowerModel();
    RefreshSkillTrigger();
}

// Swaps the model after a level change. The rows are refreshed first because the new level can
// name a different model, and the old combat component is shut down before its object is
// despawned.
void Tower::TowerAdvance() {
    TowerUpdate();
    if (towerCombat) towerCombat->WorkOver();
    towerCombat = nullptr;
    if (model) FunctionMerge::Despawn(model.get());
    model = nullptr;
    // Forgets the old seat so that ApplySitPosByTowerModel looks it up again for the new model.
    sitPos = nullptr;
    SpawnModel();
    // towerCombat was cleared above, so this runs only if the spawn callback has already delivered
    // the new one.
    if (shooterPosted && towerCombat) {
        TryFillMagazineFromUnoccupied();
        towerCombat->BeginCombat();
    }
}

// Tests the link from both sides: the tower still holds the expected save, and the plot's item
// holds both that save and this tower. A null save or a tower being removed fails at once.
bool Tower::IsCurrentTower(const TowerSave* expectedSave) const {
    return expectedSave && !removing && towerSave == expectedSave && towerItem &&
           towerItem->towerSave() == expectedSave && towerItem->tower.get() == this;
}

// Looks for "Sit" on the tower first and then on its model, and takes the first child as the seat.
// Finding none is no error, since callers try again once the model is there. The offset is then
// applied on each call, as the model name may have changed.
void Tower::ApplySitPosByTowerModel() {
    if (!sitPos) {
        engine::Transform* sit = transform()->Find("Sit");
        if (!sit && model) sit = model->Find("Sit");
        if (!sit || sit->childCount() == 0) return;
        sitPos = sit->GetChild(0);
        GetLongDisUiAnchor();
    }
    const std::string name = towerBase_Excle ? towerBase_Excle->TowerModel : std::string();
    glm::vec3 p{0.f, 1.82f, 0.16f};
    if (name == "TowerModel2") p = {-0.32f, 1.94f, -0.24f};
    else if (name == "TowerModel3") p = {-0.17f, 1.81f, 0.29f};
    else if (name == "TowerModel4") p = {-0.41f, 2.24f, -0.25f};
    else if (name == "TowerModel5") p = {-0.25f, 2.3f, -0.25f};
    else if (name == "TowerModel6") p = {-0.79f, 2.79f, -0.63f};
    sitPos->SetLocalPosition(p);
}

// Creates the anchor on first use, once a seat exists. Before that it falls back to the tower's
// own transform, so callers always get a usable point.
engine::Transform* Tower::GetLongDisUiAnchor() {
    if (!longDisUiAnchor && sitPos) {
        engine::GameObject* a = engine::GameObject::Create("LongDisUiAnchor", sitPos.get());
        a->transform()->SetLocalPosition(LongDisUiAnchorOffset);
        longDisUiAnchor = a->transform();
    }
    if (longDisUiAnchor) return longDisUiAnchor.get();
    if (sitPos) return sitPos.get();
    return transform();
}

// Re-initialises an existing button, or requests one. Several requests can be pending together, as
// both TowerUpdate and OnModelArrived come here, so the callback tests skillTrigger again and
// returns any extra button.
void Tower::RefreshSkillTrigger() {
    if (skillTrigger) {
        skillTrigger->Init(this);
        return;
    }
    engine::Ref<Tower> self = this;
    const TowerSave* expected = towerSave;
    FunctionMerge::Spawn("TowerSkillButton", [self, expected](engine::Transform* t) {
        if (!t) return;
        if (!self || !self->IsCurrentTower(expected) || self->skillTrigger) {
            FunctionMerge::Despawn(t);
            return;
        }
        t->SetPosition(self->transform()->position());
        // Named by its plot (as "TowerPlot_<n>"), so the four buttons can be told apart.
        if (expected) t->gameObject()->SetName("TowerSkillButton_" + std::to_string(expected->posIndex + 1));
        TowerSkillTrigger* trig = t->gameObject()->GetComponent<TowerSkillTrigger>();
        if (!trig) trig = t->gameObject()->AddComponent<TowerSkillTrigger>();
        self->skillTrigger = trig;
        trig->Init(self.get());
    });
}

// Shuts each part down before giving its object back: combat before the model, the shooter before
// its battle body. Bullets are not touched here; ReleaseAllBulletOccupancyBeforeDestroy returns
// those.
void Tower::ReleaseModelsBeforeRemoval() {
    if (towerCombat) towerCombat->WorkOver();
    towerCombat = nullptr;
    if (model) FunctionMerge::Despawn(model.get());
    model = nullptr;
    if (skillTrigger) FunctionMerge::Despawn(skillTrigger->transform());
    skillTrigger = nullptr;
    if (battleRole) battleRole->CombatOver();
    if (battleModelCache) FunctionMerge::Despawn(battleModelCache->transform());
    battleModelCache = nullptr;
    combatRole = nullptr;
    allRole.clear();
    Role = WorkerRef();
    battleRole = nullptr;
    shooterPosted = false;
}

void Tower::MarkDirty() {
    if (auto* screens = StateHooks::Get().hubScreens.get()) screens->MarkLongDisDirty(*this);
}

// ---- combat numbers ----

int Tower::hit() const {
    if (!towerLevel_Excle) return 0;
    // The buff is looked up by kind id, so it applies to towers of one kind. nearbyint follows the
    // current rounding mode, by default half to even: 10.5 gives 10 and 11.5 gives 12.
    const float v = GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttack_16, TowerBuffTarget{KindId()},
                                             static_cast<float>(towerLevel_Excle->Atk));
    return static_cast<int>(std::nearbyint(v));
}
float Tower::atkRange() const {
    return towerLevel_Excle ? GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttackRange_18, TowerBuffTarget{KindId()},
                                                       towerLevel_Excle->AtkRange)
                            : 0.f;
}
float Tower::atkCd() const {
    return towerLevel_Excle ? GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttackSpeed_17, TowerBuffTarget{KindId()},
                                                       towerLevel_Excle->AtkCd)
                            : 0.f;
}
int Tower::maxBulletCount() const { return towerLevel_Excle ? towerLevel_Excle->BulletCount : 0; }
int Tower::eachAtkCons() const { return towerLevel_Excle ? towerLevel_Excle->Cost : 0; }
float Tower::AtkRelo() const { return towerLevel_Excle ? towerLevel_Excle->AtkRelo : 0.f; }
int Tower::MaxHp() const { return towerLevel_Excle ? towerLevel_Excle->Hp : 0; }
// The save stores unbuffed hit points and the buff is applied on reading, with the fraction cut
// off. BeInjuried subtracts from the unbuffed number, so the two figures can differ.
int Tower::curHp() const {
    if (!towerSave) return 0;
    return static_cast<int>(GlobalBuffMgr::GetBuffed(BuffEffectType::TowerHp_15, TowerBuffTarget{KindId()},
                                                     static_cast<float>(towerSave->curHP)));
}
int Tower::bulletCount() const { return towerSave ? towerSave->curBulletCount : 0; }

void Tower::BeInjuried(int hitValue) {
    if (!towerSave) return;
    towerSave->curHP -= hitValue;
    // m_die lets the death be reported once, even if more hits land after the hit points reach
    // zero.
    if (towerSave->curHP <= 0 && !m_die) {
        m_die = true;
        if (TowerMgr* mgr = TowerMgr::Ins()) mgr->TowerDeath(this);
    }
}

// ---- magazine ----

bool Tower::CheckBulletConst() const { return towerSave && towerSave->curBulletCount >= eachAtkCons(); }

// Takes one shot's cost from the magazine and from the overall stock together, keeping the two in
// step. CheckBulletConst should have passed first: the magazine stops at 0, but the stock and the
// night's count take the full cost.
void Tower::BulletConsumption() {
    if (!towerSave) return;
    const int cost = eachAtkCons();
    towerSave->curBulletCount = std::max(0, towerSave->curBulletCount - cost);
    GameDataMgr::Ins()->ConsumeCombatBullets(cost);
    ++shotsThisNight;
    bulletsThisNight += cost;
}

// Reserves the bullets now and loads them later, so another post cannot claim them during the
// wait. With a capacity of 30, 12 loaded and 10 free, the need is 18 but 10 are reserved, and
// ReloadOver brings the magazine to 22. It does nothing when a reload is running, the magazine is
// full or no bullets are free.
void Tower::BeginReload() {
    if (reload || !towerSave) return;
    const int need = maxBulletCount() - towerSave->curBulletCount;
    if (need <= 0) return;
    const int freeBullets = GameDataMgr::Ins()->GetBulletUnoccupiedCount();
    if (freeBullets <= 0) return;
    const int amount = std::min(need, freeBullets);
    if (!GameDataMgr::Ins()->TryOccupyBulletsForReload(amount)) return;
    reloadReserveBullets = amount;
    reload = true;
    reloadDue = engine::Time::time() + AtkRelo();
}

// Adds the amount reserved at the start and does not recount the need, so shots fired during the
// reload leave the magazine short of full. The bullets were occupied already, so the stock is not
// asked again.
void Tower::ReloadOver() {
    if (!reload) return;
    reload = false;
    if (towerSave) towerSave->curBulletCount += reloadReserveBullets;
    reloadReserveBullets = 0;
}

// Gives the reserve back to the stock. Simply clearing the flag would leave those bullets occupied
// with no magazine holding them.
void Tower::CancelReloadAndReleaseReserve() {
    if (!reload) return;
    reload = false;
    GameDataMgr::Ins()->ReleaseOccupyBullets(reloadReserveBullets);
    reloadReserveBullets = 0;
}

// Loads at once, without the reload time, and takes what is free if that is less than the need. It
// is used when a shooter takes the post or the tower has advanced.
void Tower::TryFillMagazineFromUnoccupied() {
    if (!towerSave) return;
    const int need = maxBulletCount() - towerSave->curBulletCount;
    const int freeBullets = GameDataMgr::Ins()->GetBulletUnoccupiedCount();
    if (need <= 0 || freeBullets <= 0) return;
    const int amount = std::min(need, freeBullets);
    if (GameDataMgr::Ins()->TryOccupyBulletsForReload(amount)) towerSave->curBulletCount += amount;
}

// The reserve and the magazine are occupied separately, so both must be returned: 10 reserved and
// 12 loaded free 22 bullets.
void Tower::ReleaseAllBulletOccupancyBeforeDestroy() {
    CancelReloadAndReleaseReserve();
    if (!towerSave) return;
    if (towerSave->curBulletCount > 0) GameDataMgr::Ins()->ReleaseOccupyBullets(towerSave->curBulletCount);
    towerSave->curBulletCount = 0;
}

void Tower::Update() {
    const float dt = engine::Time::deltaTime();
    // A due reload completes even with nobody posted; leaving the post cancels it explicitly
    // instead.
    if (reload && engine::Time::time() >= reloadDue) ReloadOver();
    // Skill time builds up only while a shooter is posted and combat has begun. BeginWork and
    // LeavePost set it back to 0.
    if (shooterPosted && towerCombat && towerCombat->beginCombat) skillCdTime += dt;
}

// ---- crew ----

bool Tower::AddRole(IRoomWorker* role) {
    if (!role) return false;
    if (std::find(allRole.begin(), allRole.end(), WorkerRef(role)) != allRole.end() || !allRole.empty()) {
        engine::Log::Error("员工已满");
        return false;
    }
    if (battleRole) {
        engine::Log::Error("塔已有战斗员");
        return false;
    }
    allRole.emplace_back(role);
    Role = WorkerRef(role);
    role->SetWorkRoom(this);
    role->OnJobChanged(true);
    MarkDirty();
    return true;
}

// Expects AddRole to have made this worker the tower's Role, and a model that has arrived;
// otherwise nothing is changed to a posted state. The magazine is filled before the battle body is
// requested, so the shooter starts with whatever stock was free.
void Tower::BeginWork(IRoomWorker* role) {
    if (!role || Role.get() != role) return;
    ApplySitPosByTowerModel();
    if (!towerCombat) {
        engine::Log::Error("Tower 模型未生成完毕，无法上塔");
        return;
    }
    shooterPosted = true;
    skillCdTime = 0.f;
    if (towerSkillModule) towerSkillModule->ResetRuntimeState();
    if (towerCombat->tower_chekRang) towerCombat->tower_chekRang->BeginCombat();
    towerCombat->BeginCombat();
    RefreshSkillTrigger();
    TryFillMagazineFromUnoccupied();
    // Gives null for a worker whose behaviour is not an ICombatRole.
    combatRole = dynamic_cast<ICombatRole*>(role->WorkerBehaviour());
    EnsureBattleModelForTower();
}

glm::vec3 Tower::ShooterEuler() const {
    const int id = KindId();
    if (id == 1101 || id == 1201 || id == 1301) return {0.f, 180.f, 0.f};
    if (id == 1402) return {-90.f, 100.f, 70.f};
    return glm::vec3(0.f);
}

// The shooter's own target decides while a battle body exists; the stored flag serves a post that
// has none.
bool Tower::ShooterHasTarget() const { return battleRole ? static_cast<bool>(battleRole->target_monster) : shooterHasTarget; }
Monster_Base* Tower::ShooterTarget() const { return battleRole ? battleRole->target_monster.get() : nullptr; }

// Works in two passes. The first requests the body and returns; the spawn callback stores it and
// calls this method again, which seats it and starts the battle. A body kept from an earlier
// posting skips straight to the second part.
void Tower::EnsureBattleModelForTower() {
    ICombatRole* role = combatRole;
    if (!role) return;  // a crew member without a battle body (tests' workers) fights as a post only
    if (battleModelCache) {
        const std::string& name = battleModelCache->name();
        // The cached body's type is read from its object name, so the prefab names requested below
        // must keep "Men" in one and out of the other. The match is case-sensitive, which is why
        // "Woman" does not count.
        const bool men = name.find("Men") != std::string::npos;
        if (men != role->PostMen()) {
            FunctionMerge::Despawn(battleModelCache->transform());
            battleModelCache = nullptr;
            battleRole = nullptr;
        }
    }
    if (!battleModelCache) {
        if (battleModelRequested) return;
        // Set before the spawn so that a second call during the wait does not request another
        // body.
        battleModelRequested = true;
        engine::Ref<Tower> self = this;
        const TowerSave* expected = towerSave;
        engine::Ref<engine::Behaviour> life(role->PostBehaviour());
        FunctionMerge::Spawn(role->PostMen() ? "BattleMenSoldier_Base" : "BattleWomanSoldier_Base", transform(),
                             [self, expected, life](engine::Transform* t) {
                                 if (!t) return;
                                 // Besides the tower check, the role that prompted the request
                                 // must still be alive, or the body goes back.
                                 if (!self || !self->IsCurrentTower(expected) || !life) {
                                     if (self) self->battleModelRequested = false;
                                     FunctionMerge::Despawn(t);
                                     return;
                                 }
                                 self->battleModelRequested = false;
                                 // Stays hidden until it has been bound and seated. If the crew
                                 // left in the meantime, the repeat call below finds no role and
                                 // the body remains cached and inactive.
                                 t->gameObject()->SetActive(false);
                                 self->battleModelCache = t->gameObject();
                                 Role_Battle* shooter = t->gameObject()->GetComponentInChildren<Role_Battle>(true);
                                 if (!shooter) shooter = t->gameObject()->AddComponent<Role_Battle>();
                                 shooter->BindRole(self->combatRole);
                                 shooter->OnInit();
                                 self->battleRole = shooter;
                                 self->EnsureBattleModelForTower();
                             });
        return;
    }
    engine::Transform* m = battleModelCache->transform();
    m->SetParent(sitPos ? sitPos.get() : transform(), false);
    m->SetLocalPosition(glm::vec3(0.f));
    m->SetLocalEulerAngles(glm::vec3(0.f));
    m->SetLocalScale(glm::vec3(1.f));
    battleModelCache->SetActive(true);
    TryStartTowerBattle();
}

// Needs role, shooter and combat component together. The role is bound and the gun and facing are
// set before StandToBattle_tower, so the shooter enters battle already equipped.
void Tower::TryStartTowerBattle() {
    ICombatRole* role = combatRole;
    if (!role || !battleRole || !towerCombat) return;
    battleRole->BindRole(role);
    role->PostLinkShooter(battleRole);
    // WeaponModel counts from 1 and the gun table from 0, with nine entries: 3 becomes index 2, 0
    // is raised to index 0 and 12 is held at 8.
    battleRole->SetGunIndex(std::clamp((towerBase_Excle ? towerBase_Excle->WeaponModel : 1) - 1, 0, 8));
    battleRole->transform()->SetLocalEulerAngles(ShooterEuler());
    role->PostSetBattling(true);
    role->PostHideLife();
    battleRole->StandToBattle_tower(this);
    // Monsters that came into range before the shooter was fighting were ignored by
    // OnMonsterEnteredRange, so a target is chosen here.
    battleRole->ReassignTarget();
    engine::Log::Info(fmt::format("Tower: plot {} gun {} manned, {} monsters in reach", towerItem ? towerItem->index : -1, KindId(),
                                  towerCombat->tower_chekRang ? towerCombat->tower_chekRang->monsterOnRange.size() : 0));
}

// Ends the fight but leaves the crew list alone, and hides the body instead of despawning it so
// the next posting can reuse it.
void Tower::ClearBattleVisualOnly() {
    CancelReloadAndReleaseReserve();
    if (battleRole) battleRole->CombatOver();
    if (battleModelCache) battleModelCache->SetActive(false);
    if (combatRole) {
        combatRole->PostSetBattling(false);
        combatRole->PostLinkShooter(nullptr);
        combatRole->PostShowLife();
    }
}

// The visual clean-up comes first because it needs combatRole to unlink the shooter and show the
// worker's normal body again. A null role resets only the post.
void Tower::LeavePost(IRoomWorker* role) {
    ClearBattleVisualOnly();
    shooterPosted = false;
    shooterHasTarget = false;
    skillCdTime = 0.f;
    if (towerSkillModule) towerSkillModule->ResetRuntimeState();
    combatRole = nullptr;
    if (!role) return;
    allRole.erase(std::remove(allRole.begin(), allRole.end(), WorkerRef(role)), allRole.end());
    role->OnJobChanged(false);
    // The room and the battle state are cleared only if they still belong to this posting, so an
    // assignment made elsewhere in the meantime is kept.
    if (role->GetWorkRoom() == this) role->SetWorkRoom(nullptr);
    if (role->GetWorkState() == WorkState::battle) role->SetWorkState(WorkState::NONE);
    role->SetCurInRoom(RoomLayout::RL_Tower);
    role->DressOwnClothes();
}

void Tower::DismissEmployee(IRoomWorker* role) {
    if (role && Role.get() != role) engine::Log::Error("Tower 遣散角色与当前驻塔员工不一致");
    // With no role given, no crew and no shooter, there is nothing to undo.
    if (!role && !Role.get() && !battleRole) return;
    LeavePost(role);
    Role = WorkerRef();
    MarkDirty();
}

void Tower::CombatOver() {
    CancelReloadAndReleaseReserve();
    shooterHasTarget = false;
}

void Tower::WorkOver() {
    IRoomWorker* role = Role.get();
    // A worker still in the battle state is left at the post. Otherwise combat stops, but the
    // worker stays enrolled, unlike in LeavePost.
    if (!role || role->GetWorkState() == WorkState::battle) return;
    ClearBattleVisualOnly();
    shooterPosted = false;
    if (towerCombat) towerCombat->WorkOver();
}

void Tower::MonsterDeaath(Monster_Base* monster) {
    if (towerCombat) towerCombat->MonsterDeaath(monster);
    if (battleRole) battleRole->MonsterDeath(monster);
}

void Tower::OnMonsterKilled(Monster_Base* monster) {
    if (towerSkillModule) towerSkillModule->OnMonsterKilled(monster);
}

void Tower::OnMonsterEnteredRange(Monster_Base*) {
    // A shooter that has not begun combat is skipped; TryStartTowerBattle makes its first choice.
    if (battleRole && battleRole->_beginCombat()) battleRole->ReassignTarget();
}

// ---- sit points ----

void TowerPath::OnInit(RoomBase* r) {
    room = r;
    Tower_ = dynamic_cast<Tower*>(r);
    // Cleared first so that a repeated OnInit does not add the points twice.
    sitPos.clear();
    sitPos_vet3.clear();
    if (engine::Transform* sit = transform()->Find("Sit")) {
        for (int i = 0; i < sit->childCount(); ++i) {
            engine::Transform* c = sit->GetChild(i);
            sitPos.emplace_back(c);
            // Stores the world position as it is now; the copy does not follow the seat if it
            // moves later, while the reference in sitPos does.
            sitPos_vet3.push_back(c->position());
        }
    }
}

}  // namespace game

