// Monster_Base's HP bar and hit numbers: the bar comes with the first hit, heal or shield change
// and goes with the monster; no number is thrown up while the monster is dying.
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_world_ui.h"

namespace game {

namespace {
bool DyingNow(const Monster_Base& m) { return m._die() || (m.monsterBattle && m.monsterBattle->m_die); }
}  // namespace

void Monster_Base::EnsureHpUI() {
    if (monsterHpUI) {
        monsterHpUI->RefreshUI();
        return;
    }
    if (DyingNow(*this)) return;
    MonsterHpUI* bar = MonsterWorldUiLayer::Ins()->TakeBar();
    monsterHpUI = bar;
    bar->OnInit(this);
    bar->RefreshUI();
}

void Monster_Base::ShowHitUI(int hit, bool isCrit) {
    EnsureHpUI();
    if (DyingNow(*this)) return;
    MonsterWorldUiLayer::Ins()->TakeNumber()->OnInit(this, hit, isCrit);
}

void Monster_Base::ShowMissUI() {
    if (DyingNow(*this)) return;
    MonsterWorldUiLayer::Ins()->TakeNumber()->OnInitMiss(this);
}

void Monster_Base::ShowHealUI(int heal) {
    EnsureHpUI();
    if (DyingNow(*this)) return;
    MonsterWorldUiLayer::Ins()->TakeNumber()->OnInitHeal(this, heal);
}

void Monster_Base::RefreshShieldBar() {
    EnsureHpUI();
    if (monsterHpUI) monsterHpUI->RefreshShieldUI();
}

void Monster_Base::DespawnHitUI() {
    if (MonsterHpUI* bar = monsterHpUI.get()) bar->DespawnNow();
    monsterHpUI = nullptr;
}

void Monster_Base::ClearHpUIRef(const MonsterHpUI* bar) {
    if (monsterHpUI.get() == bar) monsterHpUI = nullptr;
}

}  // namespace game
