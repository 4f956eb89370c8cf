// LongDisUiCtrl: the zoomed-out summary of the shelter. While the camera is far out (the far band
// of WorldUiMgr) each built room, each built tower and the wall door carry one status marker
// (worker slot free, upgrade affordable, material lacking, worker ill), each fresh grave a tomb
// marker, the manager office its bonus; while the camera is dragged every room shows its level.
// Other areas only mark it dirty (LongDisUiCtrl::MarkDirty here, WorldUiMgr::MarkLongDisDirty
// below the screens); the markers are re-derived from the game state in a late-frame step when
// dirty and at least once a second. The hero marker, shown while the manager hero is not owned,
// sits on the always-shown layer and only changes scale with the zoom.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/state/room_types.h"
#include "game/state/world_ui_mgr.h"

namespace engine {
class GameObject;
class Transform;
namespace input {
class TouchCameraController;
}
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class RoomBase;
class IHubRoom;

enum class LongDisRoomStatusKind { None = 0, RoleNull = 1, RoomUp = 2, LackOfRes = 3, RoleIll = 4 };

class LongDisUiCtrl : public engine::Behaviour, public ILongDisMarkers {
public:
    struct StatusSlot {
        LongDisRoomStatusKind kind = LongDisRoomStatusKind::None;
        engine::Ref<engine::Transform> ui;
        engine::Ref<engine::Behaviour> room;  // the room (or, for tower slots, null)
        engine::Ref<LongDisWorldFollow> follow;  // the marker's follower, found at its first placing
    };
    struct TombSlot {
        engine::Ref<engine::Transform> tomb;
        engine::Ref<engine::Transform> ui;
    };

    static inline const glm::vec3 RoomUiOffset{0.f, 0.f, 0.f};
    static inline const glm::vec3 RL_1_1_LongDisUiLocalPos{462.f, -933.f, -933.f};
    static inline const glm::vec3 WallLongDisUiLocalPos{961.f, -775.f, -1120.f};
    static inline const glm::vec3 Hero22ConstantLocalPos{1112.f, -51.f, -60.f};
    static constexpr float Hero22ScaleLong = 2.0f;
    static constexpr float Hero22ScaleNear = 1.5f;
    static constexpr float statusPollInterval = 1.0f;
    static constexpr float roomLvMinShowDuration = 1.0f;

    engine::Ref<engine::Transform> longDisParent;
    engine::Ref<engine::Transform> roomLvParent;
    engine::Ref<engine::Transform> constantShowParent;
    std::map<RoomLayout, StatusSlot> statusByLayout;
    std::map<RoomLayout, engine::Ref<engine::Transform>> roomLvByLayout;
    std::map<int, StatusSlot> towerStatusByIndex;
    LongDisRoomStatusKind wallStatusKind = LongDisRoomStatusKind::None;
    engine::Ref<engine::Transform> wallStatusUi;
    engine::Ref<LongDisWorldFollow> wallStatusFollow;
    std::vector<TombSlot> tombList;
    engine::Ref<engine::Transform> hero22Ui;
    bool hero22LongDisScale = false;
    engine::Ref<engine::Transform> revemeUpUi;
    bool dirty = false;
    bool layerVisible = false;
    bool roomLvLayerVisible = false;
    bool lastDragging = false;
    engine::Ref<engine::input::TouchCameraController> touchCam;
    float nextStatusPollTime = 0.f;
    float roomLvShowStartTime = 0.f;
    float roomLvHideAtTime = 0.f;
    bool roomLvHidePending = false;
    bool lastTowerWallCombatSuppress = false;

    // The controller of the live world UI, or null.
    static LongDisUiCtrl* Current();
    // Something a marker shows has changed (the room is not used). No-op without a world UI.
    static void MarkDirty(RoomBase* room);
    // Adds the controller to the world UI's object (the manager's factory, set at boot).
    static void InstallFactory();

    // ILongDisMarkers
    void OnInit(engine::Transform* longDis, engine::Transform* roomLv, engine::Transform* constantShow) override;
    void SetLayerVisible(bool visible) override;
    void SetHero22DistanceScale(bool longDis) override;
    void SetRoomLvLayerVisible(bool visible, bool forceHide) override;
    void RefreshManagerOfficeLongDisUi(engine::Transform* anchor) override;
    void MarkDirty() override { dirty = true; }

    void OnTombSpawn(engine::Transform* tomb);
    void ReleaseTomb(engine::Transform* tomb);

    // The rules, readable on their own.
    static LongDisRoomStatusKind RoomStatusOf(IHubRoom& room);
    // The same for a room whose RoomBase is known (null: the room is no RoomBase).
    static LongDisRoomStatusKind RoomStatusOf(IHubRoom& room, RoomBase* base);
    static LongDisRoomStatusKind TowerStatusOf(const WorldUiTowerView& tower, bool battleSuppress);
    static bool IsRoomUpgradeAffordable(IHubRoom& room);
    // Every non-zero material covered by the current chapter's stock, at least one tested.
    static bool StockCovers(const std::vector<int>* materials, const std::vector<int>* counts);
    static std::string RoomStatusTemplate(LongDisRoomStatusKind kind);
    static std::string TowerStatusTemplate(LongDisRoomStatusKind kind);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // How the markers are spawned and returned (the pool; tests may hold a spawn back).
    using SpawnFn = std::function<void(const std::string& name, engine::Transform* parent,
                                       std::function<void(engine::Transform*)> done)>;
    static FnSeam<void(const std::string& name, engine::Transform* parent, std::function<void(engine::Transform*)> done)>& spawner();
    // Whether the combat is running (the battle's switch; tests replace it).
    static FnSeam<bool()>& combatRunning();
    // The manager office's anchor (the chapter map's office plot; null when absent).
    static FnSeam<engine::Transform*()>& managerOfficeAnchor();

private:
    void RefreshAll();
    void RefreshAllRooms();
    void RefreshRoom(RoomBase& room, engine::Transform* slotNode);
    void RefreshAllTowers(bool suppress);
    void RefreshWall(bool suppress);
    void Remove(engine::Ref<engine::Transform>& ui);
    void RemoveAllRoomLv();
    void SpawnAllRoomLv();
    void RequestRoomLvHide();
    void EnsureHero22();
    void ApplyHero22Scale();
    void SpawnTombUi(engine::Transform* tomb);
    // `kept` (when given) keeps the marker's follower between placings, so a poll finds it once.
    void PlaceAtRoom(engine::Transform* ui, RoomLayout layout, engine::Transform* slotNode,
                     engine::Ref<LongDisWorldFollow>* kept = nullptr);
    static void PlaceFollow(engine::Transform* ui, engine::Transform* anchor, glm::vec3 offset,
                            engine::Ref<LongDisWorldFollow>* kept = nullptr);
    static void PlaceFixed(engine::Transform* ui, glm::vec3 localPos, engine::Ref<LongDisWorldFollow>* kept = nullptr);
    bool registered_ = false;
};

// The level label of one room (shown while the camera is dragged in the far band).
class LongDisUI_RoomLv : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> icon_img;
    engine::Ref<engine::ui::Text> lv_text;
    engine::Ref<LongDisWorldFollow> follow;
    engine::Ref<engine::Behaviour> room;

    void OnInit(IHubRoom& hubRoom, engine::Behaviour* roomLife, engine::Transform* anchor, glm::vec3 offset);
    // "LV.{n}" with level_big + 1 below 5, else "Lv.Max".
    static std::string LevelText(int levelBig);
};

// The manager office's production bonus marker: "+N%".
class LongDisUI_RevemeUp : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> bonus_text;
    engine::Ref<LongDisWorldFollow> follow;

    void OnInit(engine::Transform* anchor, glm::vec3 offset);
};

}  // namespace game
