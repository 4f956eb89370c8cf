// Monster_Base's skill effects: the healing fog round a caster, the glow on a body the fog covers
// and the shield bubble. They hang under the monster (the fog at its feet, the glow and the
// bubble on its hit point) and go back to the pool with the monster.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/framework/util/pool_mgr.h"

namespace game {

engine::Ref<engine::GameObject>& Monster_Base::FxSlot(SkillFx fx) {
    switch (fx) {
        case SkillFx::Fog: return fogEff;
        case SkillFx::FogGlow: return fogHealBodyEff;
        case SkillFx::Shield: break;
    }
    return shieldSkillEff;
}

void Monster_Base::SetSkillFx(SkillFx fx, bool on) {
    const int i = static_cast<int>(fx);
    if (on && _die()) on = false;
    if (fxWanted_[i] == on) return;
    fxWanted_[i] = on;
    engine::Ref<engine::GameObject>& slot = FxSlot(fx);
    // An effect once made stays with the monster and is only shown and hidden (the glow comes and
    // goes as the crowd jostles); it goes back to the pool with the monster.
    if (engine::GameObject* go = slot.get()) {
        go->SetActive(on);
        return;
    }
    const int gen = ++fxGen_[i];
    PoolMgr* pool = PoolMgr::Ins();
    if (!on || !pool) return;
    engine::Transform* parent = fx == SkillFx::Fog || !hit_pos ? transform() : hit_pos.get();
    engine::Ref<Monster_Base> keep(this);
    pool->Spawn(kSkillFxTemplates[i], parent, [keep, fx, i, gen](engine::Transform* t) {
        if (!t) return;
        Monster_Base* m = keep.get();
        if (!m || m->fxGen_[i] != gen || m->_die()) {
            if (PoolMgr* p = PoolMgr::Ins()) p->Despawn(t->gameObject());
            return;
        }
        // The pool hands objects out at the world's origin: the effect belongs on the monster.
        t->SetLocalPosition(glm::vec3(0.f));
        t->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        t->gameObject()->SetActive(m->fxWanted_[i]);
        m->FxSlot(fx) = t->gameObject();
    });
}

void Monster_Base::ClearSkillFx() {
    PoolMgr* pool = PoolMgr::Ins();
    for (SkillFx fx : {SkillFx::Fog, SkillFx::FogGlow, SkillFx::Shield}) {
        const int i = static_cast<int>(fx);
        fxWanted_[i] = false;
        ++fxGen_[i];  // a spawn still on its way goes straight back
        engine::Ref<engine::GameObject>& slot = FxSlot(fx);
        if (engine::GameObject* go = slot.get(); go && pool) pool->Despawn(go);
        slot = nullptr;
    }
}

}  // namespace game
