/*
 * Keeps one shared record of the office's objects and brings it in line with the manager's
 * ownership on each refresh. With the manager owned, the lock goes and a chain of spawns brings
 * the room, its path and then the hero's model; without, that chain's objects are taken down and
 * the lock is requested. Spawns finish through callbacks, which compare the generation they were
 * given with the current one and return an object that arrives too late. A change of parent starts
 * the record anew.
 */
#include "game/boot/manager_office.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/unlock_room_game_manager.h"
#include "game/screens/long_dis_ui_ctrl.h"
#include "game/state/function_merge.h"
#include "game/state/world_ui_mgr.h"
#include "game/survivors/hero_deploy_mgr.h"
#include "game/survivors/role_move.h"

namespace game {

namespace {
struct Shown {
    engine::Ref<engine::Transform> lock, room, path, hero, anchor;
    engine::Ref<engine::Transform> map;  // the parent all of these were made under
    // Spawns asked for and not back yet, so a second refresh asks for nothing more.
    bool lockPending = false, roomPending = false;
    // Bumped by every despawn: a spawn that comes back after one returns its object.
    int generation = 0;
};
Shown& S() {
    static Shown s;
    return s;
}

engine::Transform* Parent() {
    auto& f = ManagerOffice::parent();
    return f ? f() : nullptr;
}

// An empty slot counts as not owned, which leads to the locked cabin.
bool Owned() {
    auto& f = ManagerOffice::owned();
    return f && f();
}

void Drop(engine::Ref<engine::Transform>& t) {
    if (t) FunctionMerge::Despawn(t.get());
    t = nullptr;
}

void RefreshMarker() {
    WorldUiMgr* ui = WorldUiMgr::Current();
    if (!ui || !ui->longDisUi) return;
    ui->longDisUi->RefreshManagerOfficeLongDisUi(ManagerOffice::GetManagerOfficeBuildingAnchor());
}

// Every transform below `t`, `t` first.
void CollectPoints(engine::Transform* t, std::vector<engine::Ref<engine::Transform>>& out) {
    if (!t) return;
    // The root counts as a point as well: an idlePos with three childless children gives four
    // points.
    out.emplace_back(t);
    for (int i = 0; i < t->childCount(); ++i) CollectPoints(t->GetChild(i), out);
}
}  // namespace

FnSeam<engine::Transform*()>& ManagerOffice::parent() {
    static FnSeam<engine::Transform*()> f{"ManagerOffice::parent", []() -> engine::Transform* {
        ChapterMapController* map = ChapterMapController::Ins();
        return map ? map->transform() : nullptr;
    }};
    return f;
}

FnSeam<bool()>& ManagerOffice::owned() {
    static FnSeam<bool()> f{"ManagerOffice::owned", [] { return HeroDeployMgr::HasManagerOwned(); }};
    return f;
}

engine::Transform* ManagerOffice::Lock() { return S().lock.get(); }
engine::Transform* ManagerOffice::Room() { return S().room.get(); }
engine::Transform* ManagerOffice::Hero() { return S().hero.get(); }

void ManagerOffice::Reset() {
    Shown& s = S();
    // The number is carried over the wipe because a fresh record starts at 0, which a spawn still
    // on its way might match. From generation 2 the next is 3, so a callback holding 2 gives its
    // object back. The objects themselves are not despawned here, just forgotten.
    const int next = s.generation + 1;
    s = Shown{};
    s.generation = next;
}

void ManagerOffice::RefreshManagerOfficeState() {
    engine::Transform* parentT = Parent();
    if (!parentT) return;
    // A new chapter map: whatever was shown or asked for went with the old one.
    if (S().map.get() != parentT) {
        Reset();
        // Stored after Reset, which clears it; otherwise the next refresh would take the same map
        // for a new one.
        S().map = parentT;
    }
    Shown& s = S();
    const int gen = s.generation;
    if (Owned()) {
        // This leaves the generation alone, so a lock still being spawned is turned away by the
        // ownership test in its own callback.
        Drop(s.lock);
        if (!s.room && !s.roomPending) {
            // Set before the call, so that a callback running before Spawn returns can still clear
            // it for good.
            s.roomPending = true;
            FunctionMerge::Spawn("room_22", parentT, [gen](engine::Transform* room) {
                Shown& st = S();
                // Cleared ahead of the exits below, so that after a failed or unwanted spawn a
                // later refresh can ask again.
                st.roomPending = false;
                if (!room) return;
                if (gen != st.generation || !Owned()) {
                    FunctionMerge::Despawn(room);
                    return;
                }
                room->SetPosition(ManagerOfficePos);
                // A tap on the office opens the manager's detail (the world picks' "Room" tag).
                room->gameObject()->SetTag("Room");
                st.room = room;
                engine::Log::Info("ManagerOffice: the manager's office room_22 placed");
                FunctionMerge::Spawn("room22_Path", Parent(), [gen](engine::Transform* path) {
                    Shown& st2 = S();
                    if (!path) return;
                    if (gen != st2.generation || !st2.room) {
                        FunctionMerge::Despawn(path);
                        return;
                    }
                    path->SetPosition(ManagerOfficePos);
                    st2.path = path;
                    CreatHeroRole22(path);
                });
            });
            // The marker is left for the end of the chain, where the model's callback refreshes
            // it.
            return;
        }
        if (!s.room) return;
    } else {
        DespawnManagerOfficeRoomAndHero();
        if (!s.lock && !s.lockPending) {
            s.lockPending = true;
            // Read again because the despawn above may have raised it. If a room was shown at
            // generation 4, it is now 5, and a lock request carrying the earlier 4 would be sent
            // back on arrival.
            const int g = S().generation;
            FunctionMerge::Spawn("RoomLock4", parentT, [g](engine::Transform* lock) {
                Shown& st = S();
                st.lockPending = false;
                if (!lock) return;
                if (g != st.generation || Owned() || st.lock) {
                    FunctionMerge::Despawn(lock);
                    return;
                }
                lock->SetPosition(ManagerOfficePos);
                lock->gameObject()->SetTag("WaitUnlock");
                // A pooled cabin may still have the component from an earlier use, and a second
                // one must not be added.
                if (!lock->gameObject()->GetComponent<UnlockRoom_GameManager>())
                    lock->gameObject()->AddComponent<UnlockRoom_GameManager>();
                st.lock = lock;
                engine::Log::Info("ManagerOffice: the office stands locked (RoomLock4)");
                RefreshMarker();
            });
        }
    }
    RefreshMarker();
}

void ManagerOffice::CreatHeroRole22(engine::Transform* pathObject) {
    Shown& s = S();
    std::vector<engine::Ref<engine::Transform>> points;
    CollectPoints(pathObject ? pathObject->Find("idlePos") : nullptr, points);
    if (points.empty()) engine::Log::Warning("ManagerOffice: room22_Path has no idlePos; the manager stands still");
    // The hero shell (its mover walks it as a hero: no survivor behind it, speed 2).
    engine::GameObject* shell = engine::Templates::Has("HeroRoleBase")
                                    ? engine::Templates::Instantiate("HeroRoleBase", s.room.get())
                                    : nullptr;
    if (!shell) shell = engine::GameObject::Create("HeroRoleBase", s.room.get());
    shell->transform()->SetLocalPosition({-0.37f, 0.f, -0.12f});
    // The record holds the shell, not the model, which arrives later as its child.
    s.hero = shell->transform();
    auto* move = shell->AddComponent<Role_Move>();
    const int gen = s.generation;
    engine::Ref<Role_Move> mover = move;
    // The points are copied into the callback, since the local list is gone once this function
    // returns.
    FunctionMerge::Spawn("model_hero_20", shell->transform(), [gen, mover, points](engine::Transform* model) {
        if (!model) return;
        if (gen != S().generation || !mover) {
            FunctionMerge::Despawn(model);
            return;
        }
        model->SetLocalPosition({0.f, 0.f, 0.f});
        mover->OnInit_HeroRole22(model->gameObject(), points);
        engine::Log::Info("ManagerOffice: the manager strolls in the office (" + std::to_string(points.size()) +
                          " points)");
        RefreshMarker();
    });
}

engine::Transform* ManagerOffice::GetManagerOfficeBuildingAnchor() {
    Shown& s = S();
    // The anchor is kept when ownership changes; Reset alone forgets it, and the next request then
    // makes one under the current parent.
    if (s.anchor) return s.anchor.get();
    engine::Transform* parentT = Parent();
    if (!parentT) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("ManagerOffice_BuildingItemAnchor", parentT);
    go->transform()->SetPosition(ManagerOfficePos);
    s.anchor = go->transform();
    return s.anchor.get();
}

void ManagerOffice::DespawnManagerOfficeRoomAndHero() {
    Shown& s = S();
    const bool had = s.room || s.hero || s.path;
    if (s.hero) {
        // The shell was instantiated or created directly, not taken from the pool, so it is
        // destroyed. It is a child of the room and goes first, so that the room does not return to
        // the pool with a hero inside.
        engine::Object::Destroy(s.hero->gameObject());
        s.hero = nullptr;
    }
    Drop(s.path);
    Drop(s.room);
    // Raised just when something was shown. A refresh without the manager comes through here each
    // time, and raising it regardless would void a lock spawn still on its way. A room still on
    // its way is caught by the ownership test in its callback.
    if (had) ++s.generation;
}

void ManagerOffice::Register() {
    LongDisUiCtrl::managerOfficeAnchor() = [] { return GetManagerOfficeBuildingAnchor(); };
    WorldUiMgr::managerOwned() = [] { return Owned(); };
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)ManagerOffice::parent(), (void)ManagerOffice::owned(), true);

}  // namespace game
