// RoomState_Assart: a locked or pending plot of an unlocked land. It shows the plot's overgrowth
// (darkened with the day/night brightness); on the pending plot also the highlight and the
// material marker (AssartDownTimeUI). Paying the materials sinks the overgrowth for half a
// second and hands the plot over to construction of the land's default room.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/config/tables.h"

namespace engine {
class Transform;
class BoxCollider;
}  // namespace engine
namespace engine::render {
class Material;
}
namespace engine::ui {
class Image;
class Text;
class Button;
}  // namespace engine::ui

namespace game {

class BuildingItem;
class RoomState_Assart;

// Placement of a plot's overgrowth under its clearing object, by slot key (zero when not listed).
struct AssartFixedPosition {
    static glm::vec3 GetPosition(int roomLayout);
};

// The material marker over the pending plot: the default room, one or two materials with their
// owned / needed counts, a fill and the clearing button.
class AssartDownTimeUI : public engine::Behaviour {
public:
    static constexpr float BgExtraWidth = 50.f;
    engine::Ref<RoomState_Assart> assart;
    int shownMatId = 0;
    int shownMat2Id = 0;
    // What the marker shows (the screen layer draws these).
    std::string Downtime_text;
    std::string mate2Text;
    float fill = 0.f;
    bool twoMaterials = false;
    // The template's parts (absent in tests that spawn a bare marker).
    engine::Ref<engine::ui::Text> downtimeText, mate2TextUi;
    engine::Ref<engine::ui::Image> downtimeImg, roomIcon, mateIcon, mate2Icon;
    engine::Ref<engine::GameObject> mate2Obj;
    engine::Ref<engine::ui::Button> cancelTest_btn;
    int shownRoomIconId = 0;
    // Height of the marker above the plot, in units of the world UI layer.
    static constexpr float kLift = 160.f;

    void OnInit(RoomState_Assart* plot);
    void RefreshUI(bool unused = false);
    bool IsBoundTo(const RoomState_Assart* plot) const { return plot && assart.get() == plot; }
    void DespawnNow();
    void OnUnlockBtnClick();
    void Update() override;

    // "<color=#FF2727>{owned}</color>/{needed}" when short, #43FF01 otherwise.
    static std::string MatCountText(int owned, int needed);

private:
    void BindParts();
    void ShowParts();
    // Whether the plot still waits for its clearing; else the marker goes.
    bool StillPending();
    void ShowCounts();
    bool clickWired_ = false;
    int loadedMatId_ = 0, loadedMat2Id_ = 0;
    // The counts last shown: a frame whose counts did not change rebuilds no text.
    std::array<int, 8> lastCounts_{};
    bool countsShown_ = false;
    // The balances the counts were read from (GameDataMgr::resVersion, the game data, the
    // chapter): a frame in which none moved reads no count.
    std::uint64_t countsResVersion_ = 0;
    const void* countsData_ = nullptr;
    int countsScene_ = 0;
    std::array<int, 8> ReadCounts() const;
};

class RoomState_Assart : public engine::Behaviour {
public:
    struct LandAssartRow {
        short ID = 0;
        short index = 0;
        const LandAssart_ExcleField* landAssart_ExcleField = nullptr;
    };

    engine::Ref<BuildingItem> buildingItem;
    engine::Ref<engine::Transform> roomTreeRoot;
    std::vector<std::shared_ptr<engine::render::Material>> treeMats;
    bool _brightnessBound = false;
    bool _unlockTransitioning = false;
    int _downTimeUiSpawnGen = 0;
    bool _downTimeUiSpawning = false;
    engine::Ref<AssartDownTimeUI> downTimeUi;
    engine::Ref<engine::Transform> assartLandEff;
    LandAssartRow landAssartCache;

    RoomState_Assart() { treeMats.reserve(8); }

    void OnInit(BuildingItem* item);
    void RefreshUnlockUI();
    void UnlockSmallPlot();
    bool CanUnlockSmallPlot() const;
    bool TryGetUnlockMaterial(int slot, int& id, int& need, int& owned) const;
    int GetPrimaryMaterialId() const;
    int GetPrimaryMaterialNeedCount() const;
    int GetPrimaryMaterialCurrentCount() const;
    int GetDefaultRoomId() const;
    static bool HasValidUnlockMaterialConfig(const std::vector<int>* ids, const std::vector<int>* counts);
    void SetBrightnessByTimeState(float b);
    void ApplyBrightnessToRenderers(float b);
    void GuideUnlockSmallPlot();
    engine::Transform* GetUnlockUiTransform();
    void DespawnAllModel();
    void OnDownTimeUiDespawned(AssartDownTimeUI* ui);
    void OnDestroy() override;

    // The world UI's constant layer the marker hangs under; set by the world UI, empty or null:
    // the marker cannot be shown (logged).
    static inline FnSeam<engine::Transform*()> markerParent{"RoomState_Assart::markerParent"};
    // The marker's spawn; default: from the pool (tests replace it to hold a spawn back).
    static void SpawnMarkerFromPool(engine::Transform* parent, std::function<void(engine::Transform*)> done);
    static inline FnSeam<void(engine::Transform* parent, std::function<void(engine::Transform*)>)> spawnMarker{
        "RoomState_Assart::spawnMarker", &RoomState_Assart::SpawnMarkerFromPool};

    // Completes the sinking at once (tests and the tools).
    void CompleteUnlockSmallPlotTransition();

private:
    static constexpr int kMarkerLayerRetries = 40;
    int markerLayerRetries_ = 0;
    int Layout() const;
    bool Pending() const;
    void EnsureRoomTreeSpawned();
    void BindBrightnessEvent();
    void UnbindBrightnessEvent();
    void CollectTreeMats();
    void SpawnAssartLandEff();
    void ClearAssartLandEff();
    void SpawnDownTimeUI();
    void ClearDownTimeUI();
    void BeginUnlockSmallPlotTransition();
};

}  // namespace game
