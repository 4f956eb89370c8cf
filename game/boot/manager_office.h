// ManagerOffice: the manager hero's office on the chapter map. Without the manager (hero 1111)
// the locked cabin "RoomLock4" stands at the office position; once the manager is owned the next
// refresh puts the office "room_22" there, its point group "room22_Path" and the manager
// ("model_hero_20" on a "HeroRoleBase" shell) strolling between the group's "idlePos" points.
// Each spawn step starts only once the previous object is ready, and a step whose object is no
// longer wanted returns it to the pool.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/config/seam.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace game {

class ManagerOffice {
public:
    static inline const glm::vec3 ManagerOfficePos{-17.32f, 0.09f, -14.5f};
    static inline const glm::vec3 ManagerOfficeHeroLocalPos{-0.37f, 1.65f, -0.12f};

    // Brings the office in line with the manager's ownership (the map's office refresh).
    static void RefreshManagerOfficeState();
    // The empty anchor at the office position the zoomed-out markers follow; made on first ask.
    static engine::Transform* GetManagerOfficeBuildingAnchor();
    static void DespawnManagerOfficeRoomAndHero();

    // What is shown now (tests read them).
    static engine::Transform* Lock();
    static engine::Transform* Room();
    static engine::Transform* Hero();

    // The parent of the office's objects (the chapter map's object); set at boot.
    static FnSeam<engine::Transform*()>& parent();
    // Whether the manager is owned; set at boot.
    static FnSeam<bool()>& owned();
    // Forgets everything shown (the chapter went).
    static void Reset();
    // Fills the zoomed-out markers' office lookups and the parent (register_all's heroes block).
    static void Register();

private:
    static void CreatHeroRole22(engine::Transform* pathObject);
};

}  // namespace game
