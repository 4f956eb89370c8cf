// BuildingMain_Delete_Panel: confirms the demolition of the clicked room (type 1) or tower (any
// other type) and lists the materials that come back. The target is taken when the panel shows
// and checked again by the room or tower manager at the confirmation.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "game/config/seam.h"
#include "game/framework/ui/ui_base.h"
#include "game/screens/list_items.h"

namespace game {

class RoomBase;
struct RoomSave;
class Tower;
struct TowerSave;

struct BuildingMain_Delete_PanelData : UIData {
    BuildingMain_Delete_PanelData() = default;
    explicit BuildingMain_Delete_PanelData(int type) : deleteType(type) {}
    int deleteType = 1;  // 1 a room, otherwise a tower
};

class BuildingMain_Delete_Panel : public UIBase {
public:
    BuildingMain_Delete_Panel();
    static void Build(BuildingMain_Delete_Panel& p);
    // The tower manager's check and demolition (towers; empty: a tower is never demolished here).
    static inline FnSeam<bool(Tower*, const TowerSave*)> canDeleteTower{"BuildingMain_Delete_Panel::canDeleteTower"};
    static inline FnSeam<bool(Tower*, const TowerSave*)> tryDeleteTower{"BuildingMain_Delete_Panel::tryDeleteTower"};
    static inline FnSeam<TowerSave*(Tower*)> towerSaveOf{"BuildingMain_Delete_Panel::towerSaveOf"};

    engine::Ref<engine::ui::Button> Close_Btn, Cancle_Btn, Confirm_Btn;
    engine::Ref<RewardItem> itemTemplate;
    std::vector<engine::Ref<RewardItem>> itemList;
    int deleteType = 1;
    engine::Ref<RoomBase> roomBase;
    const RoomSave* roomSaveOnShow = nullptr;
    engine::Ref<Tower> tower;
    const TowerSave* towerSaveOnShow = nullptr;
    bool confirming = false;

    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void FlashItem();
    void FlashBuild();
    void FlashTower();
    void OnConfirm();

private:
    void ClearTarget();
    // The refund list of a spent record: what comes back, in full.
    void FlashRecord(const std::map<std::int32_t, std::int32_t>* record);
};

}  // namespace game
