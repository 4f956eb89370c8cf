// The middle of the room detail screen: what the room makes and how long a cycle takes, in one
// of five views picked by the kind's UIType (normal, two-line, beds, medical beds, garage).
// Each view keeps the last numbers it drew: the same room shows new numbers counting from the
// old ones, another room shows its own at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"

namespace game {

class RoomBase;

// The number rule of the views: at once (with `digits` decimals and `suffix`) when the value is
// the last drawn one or the room changed, else counting from the last one.
void WriteRoomNumber(engine::ui::Text* text, float& last, float value, bool roomChanged, int digits,
                     const std::string& suffix);

class BuildingMain_Panel_ViewBase : public engine::Behaviour {
public:
    bool isInit = false;
    engine::InstanceId clickRoomHashCode = 0;  // the room the numbers were drawn for (0: none)
    virtual void Init() { isInit = true; }
    virtual void Flash() = 0;
    virtual void FlashOutputAndCostTime() = 0;

protected:
    // The clicked room, and whether it differs from the one last drawn (recorded now).
    RoomBase* Room(bool& changed);
};

class BuildingMain_Panel_NormalCostItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> costMatIcon;
    engine::Ref<engine::ui::Text> costMatNumber;
    void Flash(int id, float amount);
};

class BuildingMain_Panel_NormalController : public BuildingMain_Panel_ViewBase {
public:
    engine::Ref<engine::ui::Text> costNameText, timeNameText, outPutNameText, timeNumberText, outPutNumberText;
    engine::Ref<engine::ui::Image> outPutIconImg, outputFoodIcon;
    engine::Ref<engine::ui::Button> canteenBtn;
    std::vector<engine::Ref<BuildingMain_Panel_NormalCostItem>> NormalCostItems;  // two
    engine::Ref<engine::GameObject> outputKuoHao1, outputKuoHao2, costGroup;
    const BuildLevel_ExcleField* buildLevelData = nullptr;
    const CanteenDish_ExcleField* canteenDishExcleData = nullptr;
    float recordOutPutNumber = -1, recordTimeNumber = -1;
    std::vector<float> costList;

    void Init() override;
    void Flash() override;
    void FlashOutputAndCostTime() override;
    void FlashCanteen(RoomBase& room, bool changed);
    void FlashOthers(RoomBase& room, bool changed);
    void SetCostTimeText(float costTime, bool changed);
};

class BuildingMain_Panel_TwoLineController : public BuildingMain_Panel_ViewBase {
public:
    engine::Ref<engine::ui::Text> timeNumberText, outPutNumberText;
    engine::Ref<engine::ui::Image> outPutImg;
    float recordOutPutNumber = -1, recordTimeNumber = -1;
    void Flash() override { FlashOutputAndCostTime(); }
    void FlashOutputAndCostTime() override;
};

class BuildingMain_Panel_BedOnlyBedItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> EmptyObj, OnePersionObj, TwoPersionObj;
    engine::Ref<engine::ui::Image> TwoPersionBedImg;
    int shown = 0;  // the last state drawn (tests)
    void Flash(int state);  // 1 one sleeper, 2 two, 3 empty
};

class BuildingMain_Panel_BedOnlyController : public BuildingMain_Panel_ViewBase {
public:
    engine::Ref<engine::ui::Text> timeCostText, fatigueCostText, bedCountText;
    engine::Ref<engine::Transform> bedParent;
    std::vector<engine::Ref<BuildingMain_Panel_BedOnlyBedItem>> BedItemList;
    float recordTimeNumber = -1, recordSleepEffectNumber = -1;
    int recordSetNumber = -1;
    void Init() override;
    void Flash() override;
    void FlashOutputAndCostTime() override;
    void FlashBedInfo(int max, int cur, bool changed);
    // The state of bunk `i` of `bunks` with `cur` sleepers: 2, 1 or 3 (empty).
    static int BunkState(int i, int cur);
};

class BuildingMain_Panel_MedicalItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> emptyObj, usedObj;
};

class BuildingMain_Panel_MedicalController : public BuildingMain_Panel_ViewBase {
public:
    engine::Ref<engine::ui::Text> timeText, costText, bedCountText;
    engine::Ref<engine::Transform> bedParent;
    std::vector<engine::Ref<BuildingMain_Panel_MedicalItem>> ItemList;
    float recordHealthyCount = -1, recordTimeNumber = -1;
    int recordBedCount = -1, recordTreadCount = 0;
    float waitLeft = -1;  // the one-second wait after the view is enabled
    void Init() override;
    void Flash() override;
    void FlashOutputAndCostTime() override;
    // `beds`: true = free. Occupied beds are drawn first.
    void FlashBedInfo(const std::vector<bool>& beds, bool changed);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The room's beds (true = free) and patients; until the medical room has its own list, its
    // places and workers stand for them.
    static std::vector<bool> Beds(RoomBase& room);
};

class BuildingMain_Panel_ExploreOnlyItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> emptyIcon, carIcon;
};

class BuildingMain_Panel_ExploreOnlyController : public BuildingMain_Panel_ViewBase {
public:
    engine::Ref<engine::ui::Text> timeNumberText, powerNumberText;
    std::vector<engine::Ref<BuildingMain_Panel_ExploreOnlyItem>> itemArray;  // three
    float recordPowerNumber = -1, recordTimeNumber = -1;
    void Flash() override;
    void FlashOutputAndCostTime() override;
    void FlashCarInfo();
};

// Builds the five views under `parent` (screens made in code).
struct BuildingMainViews {
    BuildingMain_Panel_NormalController* normal = nullptr;
    BuildingMain_Panel_TwoLineController* twoLine = nullptr;
    BuildingMain_Panel_BedOnlyController* bed = nullptr;
    BuildingMain_Panel_MedicalController* medical = nullptr;
    BuildingMain_Panel_ExploreOnlyController* explore = nullptr;
    static BuildingMainViews Make(engine::Transform* parent);
};

}  // namespace game
