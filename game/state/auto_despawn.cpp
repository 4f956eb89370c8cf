/*
 * Holds a pooled object's wait as a due time in game time: enabling sets it, disabling clears it,
 * and the first frame at or past it hands the object's transform to FunctionMerge.
 */
#include "game/state/auto_despawn.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/state/function_merge.h"

namespace game {

void AutoDespawn::OnEnable() { dueAt_ = engine::Time::timeAsDouble() + std::max(0.0f, destroyTime); }
void AutoDespawn::OnDisable() { dueAt_ = -1.0; }
void AutoDespawn::Update() {
    if (dueAt_ < 0.0 || engine::Time::timeAsDouble() < dueAt_) return;
    dueAt_ = -1.0;
    Despawn();
}
void AutoDespawn::Despawn() { FunctionMerge::Despawn(transform()); }

void DespawnAfter(engine::Transform* obj, float seconds) {
    if (!obj || obj->gameObject()->GetComponent<AutoDespawn>()) return;
    auto* d = obj->gameObject()->AddComponent<AutoDespawn>();
    d->destroyTime = seconds;
    // Takes the due time again from `seconds`; one taken before the assignment would use the
    // default 5.
    d->OnEnable();
}

void SetBgAlpha::Awake() {
    if (auto* img = gameObject()->GetComponent<engine::ui::Image>()) img->SetColor({0.0f, 0.0f, 0.0f, 0.85f});
}

}  // namespace game
