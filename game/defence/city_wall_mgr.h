// CityWallMgr: the city wall of the chapter: its door and the battle's start and end on it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/framework/util/singleton.h"

namespace game {

class CityWall_Door;

class CityWallMgr : public Singleton<CityWallMgr> {
public:
    engine::Ref<CityWall_Door> door;

    void OnInit();
    void BeginCombat();
    // The door fell: the night is lost.
    void WallDeath();
    CityWall_Door* Door() const { return door.get(); }
    // The manager of the loaded chapter, or null when it has none (no Ins: no door is made).
    static CityWallMgr* Current();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline CityWallMgr* current_ = nullptr;
};

}  // namespace game
