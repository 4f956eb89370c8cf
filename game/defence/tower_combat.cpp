/*
 * Keeps track of the monsters in a tower's reach, whether combat is on, and what the skill button
 * over the tower shows. Trigger events fill the range list and tell the tower about each new
 * monster, while TowerCombat passes the start and end of combat and monster deaths on to the range
 * trigger. The button polls the tower on a timer, works out its flags and fills, and pushes them
 * to its child objects last. The init calls come first, since they set the tower that the rest
 * works on.
 */
#include "game/defence/tower_combat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/defence/monster_base.h"
#include "game/defence/tower.h"
#include "game/state/tower_save.h"

namespace game {

// ---- range trigger ----

void CheckAttackRange_Tower::OnInit(Tower* owner) {
    tower = owner;
    // The reach is no click target: taps go through it to the towers and plots inside.
    gameObject()->SetLayer(kRangeLayer);
    // The trigger is scaled to the unbuffed range on every axis.
    const float range = owner && owner->towerLevel_Excle ? owner->towerLevel_Excle->AtkRange : 0.f;
    transform()->SetLocalScale(glm::vec3(2.f * range));
}

void CheckAttackRange_Tower::WorkOver() {
    monsterOnRange.clear();
    beginCombat = false;
}

// Serves leaving reach as well as dying. A monster that is not on the list changes nothing, so a
// death after an exit is harmless.
void CheckAttackRange_Tower::MonsterDeaath(Monster_Base* monster) {
    monsterOnRange.erase(std::remove(monsterOnRange.begin(), monsterOnRange.end(), monster), monsterOnRange.end());
}

bool CheckAttackRange_Tower::IsMonster(engine::GameObject* go) { return go && go->layer() == 8 && go->CompareTag("monster"); }

void CheckAttackRange_Tower::Enter(Monster_Base* monster) {
    // A monster is listed once: a repeated enter neither adds it again nor tells the tower twice.
    // Null arrives here when the object has no Monster_Base.
    if (!monster || std::find(monsterOnRange.begin(), monsterOnRange.end(), monster) != monsterOnRange.end()) return;
    monsterOnRange.push_back(monster);
    if (tower) tower->OnMonsterEnteredRange(monster);
}

void CheckAttackRange_Tower::Leave(Monster_Base* monster) { MonsterDeaath(monster); }

void CheckAttackRange_Tower::OnTriggerEnter(engine::Collider* other) {
    if (!other || !IsMonster(other->gameObject())) return;
    Enter(other->gameObject()->GetComponent<Monster_Base>());
}

void CheckAttackRange_Tower::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    // Layer and tag are not checked on the way out, so a monster that changed either while in
    // reach still comes off the list.
    if (auto* m = other->gameObject()->GetComponent<Monster_Base>()) Leave(m);
}

// ---- combat part ----

void TowerCombat::OnInit(Tower* owner) {
    tower = owner;
    // GetChild(1) needs two children; with fewer, the trigger stays null and the calls below skip
    // it. A trigger that is already set is kept.
    if (!tower_chekRang && owner && owner->transform()->childCount() > 1)
        tower_chekRang = owner->transform()->GetChild(1)->gameObject()->GetComponent<CheckAttackRange_Tower>();
    if (tower_chekRang) tower_chekRang->OnInit(owner);
    towerSkill_ExcleList = owner ? owner->unlockedSkills : std::vector<const TowerSkill_ExcleField*>{};
}

void TowerCombat::BeginCombat() {
    beginCombat = true;
    if (tower_chekRang) tower_chekRang->BeginCombat();
}

void TowerCombat::WorkOver() {
    beginCombat = false;
    if (tower_chekRang) tower_chekRang->WorkOver();
}

void TowerCombat::MonsterDeaath(Monster_Base* monster) {
    if (tower_chekRang) tower_chekRang->MonsterDeaath(monster);
}

// ---- skill button ----

void TowerSkillTrigger::Init(Tower* owner) {
    _tower = owner;
    refreshDownTime = 0.f;
    RefreshUI();
}

void TowerSkillTrigger::Update() {
    refreshDownTime += engine::Time::deltaTime();
    // Time adds up to 0.1 s and then restarts from 0, so one frame of 0.25 s gives one refresh,
    // not two.
    if (refreshDownTime < refreshInterval) return;
    refreshDownTime = 0.f;
    RefreshUI();
}

void TowerSkillTrigger::RefreshUI() {
    Tower* t = _tower.get();
    shown = t && t->HasShooter() && t->towerCombat && t->towerCombat->beginCombat;
    if (shown) {
        RefreshBulletState();
        RefreshSkillState();
    } else {
        clickShown = chargeShown = false;
    }
    Apply();
}

void TowerSkillTrigger::RefreshBulletState() {
    Tower* t = _tower.get();
    if (!t) return;
    if (t->IsReloading()) {
        const float now = engine::Time::time();
        // The fraction of the game time sweeps the fill from 0 to 1 once a second: at 12.75 s it
        // is 0.75. It shows that a reload is running, not how far it has come.
        bulletFill = now - std::floor(now);
    } else {
        // 6 bullets of 24 give 0.25. The max avoids a division by zero for a magazine size of 0,
        // and the clamp holds an overfull magazine at 1.
        bulletFill = std::clamp(static_cast<float>(t->bulletCount()) / static_cast<float>(std::max(1, t->maxBulletCount())), 0.f, 1.f);
    }
}

void TowerSkillTrigger::RefreshSkillState() {
    Tower* t = _tower.get();
    TowerSkillModule* m = t ? t->towerSkillModule.get() : nullptr;
    if (!m || !m->HasActiveSkill()) {
        clickShown = chargeShown = false;
        return;
    }
    clickShown = m->IsSkillReady();
    chargeShown = m->IsSkillCooldownFinished() && m->IsSkillCharging();
    chargeFill = m->SkillChargeNormalized();
}

void TowerSkillTrigger::OnClick() {
    if (Tower* t = _tower.get())
        if (t->towerSkillModule) t->towerSkillModule->TryCastSkill();
    RefreshUI();
}

void TowerSkillTrigger::Apply() {
    // The template's parts: "Frame" (the whole button), "Ready" (the click target), "Charge" and
    // "AmmoFill" (scaled along x by their fill).
    engine::Transform* me = transform();
    for (int i = 0; i < me->childCount(); ++i) {
        engine::Transform* c = me->GetChild(i);
        const std::string& n = c->gameObject()->name();
        if (n == "Frame" || n == "AmmoBg") c->gameObject()->SetActive(shown);
        else if (n == "Ready") c->gameObject()->SetActive(shown && clickShown);
        else if (n == "Charge") {
            c->gameObject()->SetActive(shown && chargeShown);
            // An empty fill keeps a scale of 0.01, so the x axis never collapses to zero.
            c->SetLocalScale({std::max(0.01f, chargeFill), 1.f, 1.f});
        } else if (n == "AmmoFill") {
            c->gameObject()->SetActive(shown);
            c->SetLocalScale({std::max(0.01f, bulletFill), 1.f, 1.f});
        }
    }
}

}  // namespace game
