#include "game/screens/mubei_life.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/framework/util/pool_mgr.h"

namespace game {

void Mubei_Life::OnEnable() {
    left = lifeTime;
    // The zoomed-out map's tomb marker joins here when the world-UI markers land.
}

void Mubei_Life::Update() {
    left -= engine::Time::deltaTime();
    if (left > 0.f) return;
    left = lifeTime;
    engine::GameObject* go = gameObject();
    if (PoolMgr* pool = PoolMgr::Ins()) pool->Despawn(go);
    if (go->activeSelf()) engine::Object::Destroy(go);  // a grave the pool does not know goes for good
}

void Mubei_Life::Register() { engine::ComponentRegistry::Register<Mubei_Life>("Mubei_Life"); }

}  // namespace game
