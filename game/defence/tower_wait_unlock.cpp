/*
 * Ties a marker to its plot and spawns its UI through a callback, which drops the new UI if the
 * marker has been released by then.
 */
#include "game/defence/tower_wait_unlock.h"

#include "engine/core/transform.h"
#include "game/defence/tower.h"
#include "game/state/function_merge.h"

namespace game {

void TowerWaitUnlock::OnInit(TowerItem* item) {
    // Must be set before the spawn, because the callback takes a marker without a plot as
    // released.
    towerItem = item;
    FunctionMerge::SetlocalScale(transform(), 1.f);
    FunctionMerge::SetlocalRotation(transform(), 0, 90, 0);
    SpawnWaitOpenUI();
}

void TowerWaitUnlock::SpawnWaitOpenUI() {
    if (waitOpenUi) return;
    // The callback holds a Ref instead of a bare this, so it can test whether the marker still
    // exists.
    engine::Ref<TowerWaitUnlock> self = this;
    FunctionMerge::Spawn("TowerUI_WaitOpen", [self](engine::Transform* t) {
        if (!t) return;
        if (!self || !self->towerItem) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->waitOpenUi = t;
        t->SetPosition(self->transform()->position());
    });
}

void TowerWaitUnlock::Release() {
    if (waitOpenUi) FunctionMerge::Despawn(waitOpenUi.get());
    waitOpenUi = nullptr;
    towerItem = nullptr;
}

}  // namespace game
