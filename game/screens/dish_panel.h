// Dish_Panel: the chapter's dish choice. Three entries (what a meal restores, what one cooking
// costs at the clicked canteen's big level) in one of three states: current, selectable, or
// locked until the canteen's level.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/framework/ui/ui_base.h"

namespace game {

struct CanteenDishSaveData;

struct Dish_PanelData : UIData {};

class BuildingMain_CanteenItem : public engine::Behaviour {
public:
    enum class State { Current, Selectable, Locked };
    int m_index = 0;
    engine::Ref<engine::ui::Image> dishIcon, requestMat1Img, requestMat2Img, foodIcon;
    engine::Ref<engine::ui::Text> recoverText, requestMat1Text, requestMat2Text;
    engine::Ref<engine::GameObject> curObj, selectObj, lockedObj;
    engine::Ref<engine::ui::Text> curTitelText, curDescText, curBtnText, selectTitelText, selectDescText, selectBtnText,
        lockedTitelText, lockedDescText, lockedBtnText;
    engine::Ref<engine::ui::Button> selectBtn;
    const CanteenDish_ExcleField* canteenDishExcle = nullptr;
    State state = State::Locked;

    void OnInit(int index);
    void Flash();
    engine::ui::Button* GetSelectBtn() const { return selectBtn.get(); }
    void OnSelect();
    // The shown dish of the chapter: its saved id, or dish 1 when the id names no dish.
    static int CurrentDish();

private:
    void FlashCost(int big);
};

class Dish_Panel : public UIBase {
public:
    Dish_Panel();
    static Dish_Panel* Ins() { return ins_; }
    static void Build(Dish_Panel& p);

    engine::Ref<engine::ui::Button> CanteenClose_Btn;
    std::vector<engine::Ref<BuildingMain_CanteenItem>> canteenItemList;

    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnDestroy() override;
    void FlashCanteenItem();
    engine::ui::Button* GetGuideCanteenSelectBtn(int index) const;

private:
    static inline Dish_Panel* ins_ = nullptr;
};

}  // namespace game
