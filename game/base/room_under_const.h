// RoomUnderConst: a float countdown with a speed-up marker, used by the tower slots of the night
// defence (a room slot can be bound too; rooms use RoomState_Build). UnderConstTimeUI: the
// countdown marker over a construction site.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class BuildingItem;
class RoomState_Build;
struct TowerSave;

// What the timer asks of a tower slot (the defence area's TowerItem implements it).
class ITowerBuildSlot {
public:
    virtual ~ITowerBuildSlot() = default;
    virtual TowerSave* GetTowerSave() = 0;
    virtual void OnTowerUnlock() = 0;
    virtual engine::Behaviour* SlotBehaviour() = 0;
};

class RoomUnderConst : public engine::Behaviour {
public:
    float buildingTime = 0;
    float buildingTimeTotal = 0;
    bool constructionEnded = false;
    engine::Ref<BuildingItem> buildItem;
    ITowerBuildSlot* towerItem = nullptr;
    engine::Ref<engine::Behaviour> towerLife;
    std::function<void()> callback;
    engine::Ref<engine::Transform> advUi;

    float timeLeft() const { return buildingTime; }
    float timeTotal() const { return buildingTimeTotal; }
    void OnInit(ITowerBuildSlot* tower, float total);
    void OnInit(ITowerBuildSlot* tower, float total, std::function<void()> onDone);
    void OnInit(BuildingItem* item, float total);
    void GuideSetBuildTime(int seconds);
    void Release();
    void Tick(float dt);
    void Update() override;

private:
    ITowerBuildSlot* Tower() const;
    void RestoreOrInitTowerSaveTime(float total);
    void SpawnTowerAdvUI();
    void DoUnlockAndClear();
};

class UnderConstTimeUI : public engine::Behaviour {
public:
    std::string Downtime_text;  // what the marker's text shows
    float prob_fill = 0;        // the progress image's fill
    engine::Ref<RoomState_Build> underConst;
    // The template's parts ("Downtime_text", "prob_img"); absent in tests without the template.
    engine::Ref<engine::ui::Text> downtimeText;
    engine::Ref<engine::ui::Image> probImg;
    // Height of the marker above the site, in units of the world UI layer.
    static constexpr float kLift = 150.f;

    void OnInit(RoomState_Build* site);
    void RefreshUI();
    void DespawnNow();
    void OnCancelClicked();
    void Update() override;
};

}  // namespace game
