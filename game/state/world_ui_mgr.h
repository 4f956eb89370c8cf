// WorldUiMgr: the parents of every world-space UI object of a chapter (bubbles, HP bars, hit
// numbers, plot and garage buttons, zoomed-out markers) and their switching by the main camera's
// zoom. It sits on the chapter's "WorldUiCanvas" object; other areas spawn their pooled objects
// under its layers:
//   roleCdParent_alpha     "RoleCD_Parent"      survivor countdown bubbles          near band
//   roleStateParent_alpha  "RoleState_Parent"   need bubbles, canteen and bullet    size < 25
//   workCdParent_alpha     "WorkCD_Parent"      room work bubbles, output gains     near band
//   monsterHpParent_alpha  "MonsterHp_Parent"   tower skill buttons, door bullets   near band
//   monsterHitParent_alpha "MonsterHit_Parent"  hit numbers                          near band
//   otherUIParent          (scene object)       tower construction countdowns      near band
//   LongDisUI_alpha        "LongDisUI_parent"   zoomed-out markers                  far band
//   constantShowUI_Parent  "constantShowUI_Parent"  plot UI, clearing and construction timers,
//                          garage buttons, door and monster HP bars, kill gains     always
//   the manager's own object: tower wait-open markers, guide speech bubbles         always
// The near band is an orthographic size below 20; 20 and above is the far band. Alphas change
// only when a band is crossed; a fade group at 0 hides its children while they keep running.
//
// The zoomed-out marker controller lives one floor up (it reads rooms, towers and the wall);
// the manager reaches it through `ILongDisMarkers`, and areas below the screens mark it dirty
// through the static `WorldUiMgr::MarkLongDisDirty`.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/config/seam.h"
#include "game/framework/util/singleton.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace game {

// A scene component looked up by type for a per-frame reader: kept while it lives; when it is
// missing the scene is searched again at most once a second of frames, so a frame never pays for
// a search of every object.
template <class T>
class SceneLookup {
public:
    T* Get() {
        if (ref_) return ref_.get();
        const std::int64_t frame = engine::Time::frameCount();
        if (searched_ && frame - lastSearch_ < 60 && frame >= lastSearch_) return nullptr;
        searched_ = true;
        lastSearch_ = frame;
        auto found = engine::FindObjectsOfType<T>(false);
        if (!found.empty()) ref_ = found.front();
        return ref_.get();
    }
    void Reset() {
        ref_ = nullptr;
        searched_ = false;
    }

private:
    engine::Ref<T> ref_;
    std::int64_t lastSearch_ = 0;
    bool searched_ = false;
};

// One tower slot as the zoomed-out markers see it (filled by the towers' registry).
struct WorldUiTowerView {
    bool hasTower = false;
    bool unlocked = false;  // the slot's state is RS_unlock
    int workers = 0;
    int maxWorkers = 0;
    int level = 1;
    int lvMax = 1;
    int towerId = 0;
    engine::Transform* anchor = nullptr;  // the tower's marker anchor
};

// The tower slots for the zoomed-out markers (the towers' registry implements it).
class IWorldUiTowers {
public:
    virtual ~IWorldUiTowers() = default;
    virtual int TowerSlotCount() = 0;
    // False for an index without a slot.
    virtual bool TowerSlotAt(int index, WorldUiTowerView& out) = 0;
};

// What the world-UI manager asks of the zoomed-out marker controller (LongDisUiCtrl).
class ILongDisMarkers {
public:
    virtual ~ILongDisMarkers() = default;
    virtual void OnInit(engine::Transform* longDisParent, engine::Transform* roomLvParent,
                        engine::Transform* constantShowParent) = 0;
    virtual void SetLayerVisible(bool visible) = 0;
    virtual void SetHero22DistanceScale(bool longDis) = 0;
    virtual void SetRoomLvLayerVisible(bool visible, bool forceHide) = 0;
    virtual void RefreshManagerOfficeLongDisUi(engine::Transform* anchor) = 0;
    virtual void MarkDirty() = 0;
};

class WorldUiMgr : public Singleton_Keep<WorldUiMgr> {
public:
    static constexpr float showSizeThreshold = 20.f;
    static constexpr float roleStateShowSizeThreshold = 25.f;

    engine::Ref<engine::ui::CanvasGroup> roleCdParent_alpha;
    engine::Ref<engine::ui::CanvasGroup> roleStateParent_alpha;
    engine::Ref<engine::ui::CanvasGroup> workCdParent_alpha;
    engine::Ref<engine::ui::CanvasGroup> monsterHpParent_alpha;
    engine::Ref<engine::ui::CanvasGroup> monsterHitParent_alpha;
    engine::Ref<engine::ui::CanvasGroup> LongDisUI_alpha;
    engine::Ref<engine::GameObject> LongDisUI_RoomLvObj;
    // Set up in the scene (a child named "otherUIParent" is taken when the field is empty).
    engine::Ref<engine::ui::CanvasGroup> otherUIParent;
    engine::Ref<engine::Transform> constantShowUI_Parent;
    ILongDisMarkers* longDisUi = nullptr;

    bool lastNearShow = true;
    bool lastRoleStateShow = true;
    bool lastLongDisShow = false;

    // The live manager of the chapter, or null (never creates one).
    static WorldUiMgr* Current();

    // Once per chapter, after the chapter map is up: the layers, the marker controller, and the
    // zoomed-out markers when the opening guide is over.
    void OnInit();
    // Starts the zoomed-out markers (end of OnInit past the opening guide; the guide's end).
    void OnInitLongDisUI();
    void SetRoomLvLayerVisible(bool show);
    void SetParentsActive(bool nearShow);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Any area: something a zoomed-out marker shows has changed. No-op without a manager.
    static void MarkLongDisDirty();

    // Layer nodes for spawning (null before OnInit).
    engine::Transform* RoleCdParent() const;
    engine::Transform* RoleStateParent() const;
    engine::Transform* WorkCdParent() const;
    engine::Transform* MonsterHpParent() const;
    engine::Transform* MonsterHitParent() const;
    engine::Transform* LongDisParent() const;
    engine::Transform* OtherUiParent() const;
    engine::Transform* ConstantShowParent() const { return constantShowUI_Parent.get(); }

    // How the controller is made on the manager's object when it has none (set at boot by the
    // screens; empty: the manager runs without zoomed-out markers).
    using ControllerFactory = std::function<ILongDisMarkers*(engine::GameObject& host)>;
    static FnSeam<ILongDisMarkers*(engine::GameObject& host)>& controllerFactory();
    // Whether the manager hero is owned (the hero marker shows while not); set at boot.
    static FnSeam<bool()>& managerOwned();
    // The tower slots the markers read; set by the towers' registry while a chapter runs
    // (null: no tower markers).
    static Seam<IWorldUiTowers>& towers();
    // Free defender posts at the wall door (the wall's owner sets it; empty: none free).
    static FnSeam<int()>& wallFreePosts();
    // The camera's orthographic size; 0 without a camera. Tests replace it.
    static FnSeam<float()>& orthoSize();

private:
    engine::Ref<engine::ui::CanvasGroup> MakeLayer(const char* name);
    void ApplyRoleState(bool show);
    engine::Ref<engine::Behaviour> controllerLife_;
};

// The placement of one zoomed-out marker: at an anchor's world position plus an offset, or at a
// fixed local position in its layer. Set only by these calls, never per frame.
class LongDisWorldFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> buildingItemAnchor;
    glm::vec3 worldOffset{0.f};
    bool useFixedLocalPosition = false;
    glm::vec3 fixedLocalPosition{0.f};

    void OnInit(engine::Transform* anchor, glm::vec3 offset);
    void OnInitFixedLocal(glm::vec3 localPosition);
    void SyncPosition();
};

// The marker over a tower slot that waits to be opened: moved once to its slot.
class TowerUI_WaitOpen : public engine::Behaviour {
public:
    void OnInit(engine::Transform* followTarget);
};

}  // namespace game
