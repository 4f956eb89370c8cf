// TowerWaitUnlock: the wait-unlock marker on the next tower plot to build ("WaitUnlock_Tower");
// clicking it opens the build screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/defence/tower_item.h"

namespace engine {
class Transform;
}

namespace game {

class TowerWaitUnlock : public engine::Behaviour {
public:
    engine::Ref<TowerItem> towerItem;
    engine::Ref<engine::Transform> waitOpenUi;

    void OnInit(TowerItem* item);
    void SpawnWaitOpenUI();
    void Release();
};

}  // namespace game
