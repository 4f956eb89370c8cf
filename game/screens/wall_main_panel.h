// Wall_Main_Panel: the city wall's screen: its level, the door's attack, fire rate and reload,
// the next level's attack with its costs and the upgrade, the crew on the wall, the day and the
// enemies expected tonight.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/seam.h"
#include "game/config/tables.h"
#include "game/framework/ui/ui_base.h"
#include "game/screens/list_items.h"
#include "game/screens/tower_screen_parts.h"

namespace game {

struct CityWallSave;

struct Wall_Main_PanelData : UIData {};

class Wall_Main_Panel : public UIBase {
public:
    static constexpr int kMaxLevel = 10;
    // The wall's crew as the crew control shows it (posted, places) and its add and remove.
    // Defaults: the wall door's crew (no door: none posted of the level's `places`) and the
    // base's staffing of the door; tests set their own.
    static std::pair<int, int> WallDoorCrew(int places);
    static void ChangeWallDoorCrew(bool add);
    static inline FnSeam<std::pair<int, int>(int places)> doorCrew{"Wall_Main_Panel::doorCrew", &Wall_Main_Panel::WallDoorCrew};
    static inline FnSeam<void(bool add)> changeDoorCrew{"Wall_Main_Panel::changeDoorCrew",
                                                        &Wall_Main_Panel::ChangeWallDoorCrew};

    Wall_Main_Panel();
    static void Build(Wall_Main_Panel& p);
    void OnShow(const std::shared_ptr<UIData>& data) override;
    void OnHide() override;
    void Update() override;

    engine::Ref<engine::ui::Button> Close_Btn, Upgrade_Btn, UpgradeGray_Btn, AddWorker_Btn, ReduceWorker_Btn;
    engine::Ref<engine::ui::Text> WallCurLevel_Text, LiveDayNumber_Text, AttackNumber_Text, SpeedNumber_Text,
        ChangeAmounNumber_Text, AttackIconPropertyCurNumber_Text, AttackIconPropertyNextNumber_Text, Upgrade_Text,
        WorkerNumber_Text;
    engine::Ref<engine::GameObject> AttackIconPropertyArror_Obj, CostItem_Obj, monsterParent;
    std::vector<engine::Ref<MatCostItem>> matCostItemList;
    std::vector<engine::Ref<engine::ui::Image>> monsterItemList;
    engine::Ref<engine::Transform> lastRecordPary;
    const WallBase_ExcleField* wallBaseExcleField = nullptr;
    CityWallSave* cityWallSave = nullptr;
    int liveDay = 0;
    float recordDamage = -1.f, recordSpeed = -1.f;
    float curTime = 0.f;
    bool startUpdate = false;
    std::vector<int> tempList;

    void FlashLevel();
    void FlashProperty();
    void FlashDemage();
    void SetBtnState();
    void FlashWorker();
    void FlashEnemy();
    float GetBuffAttck(float base) const;
    bool IsMaxLev() const;
    int GetCostTypeCount() const;
    tower_ui::Costs UpgradeCosts() const;
    static std::vector<int> GetMonsterIDList(int day);
    void OnUpgradeClick();
    engine::Transform* GetUpGradeBtnTrans() const { return Upgrade_Btn ? Upgrade_Btn->transform() : nullptr; }
    engine::Transform* GetAndBlueBtnTrans() const { return AddWorker_Btn ? AddWorker_Btn->transform() : nullptr; }
};

}  // namespace game
