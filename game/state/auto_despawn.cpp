#include "game/state/auto_despawn.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/state/function_merge.h"

namespace game {

void AutoDespawn::OnEnable() { Invoke("Despawn", [this] { Despawn(); }, destroyTime); }
void AutoDespawn::OnDisable() { CancelInvoke("Despawn"); }
void AutoDespawn::Despawn() { FunctionMerge::Despawn(transform()); }

void SetBgAlpha::Awake() {
    if (auto* img = gameObject()->GetComponent<engine::ui::Image>()) img->SetColor({0.0f, 0.0f, 0.0f, 0.85f});
}

}  // namespace game
