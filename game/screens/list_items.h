// The shared list cells of the screens: reward, material cost, resource or hero, monster,
// the plus/minus staff control with its worker slots, the VIP badge, the building-feature
// icon and the weapon information popup.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/framework/widgets/image_extension.h"
#include "game/framework/ui/ui_base.h"
#include "game/framework/widgets/widget_services.h"

namespace game {

// A forward declaration is enough here because MatCostItem holds it only through a Ref; a source
// file that calls into it must include the full type.
class TextBgAutoSize;

// Keeps the id and count as numbers beside the widgets, so a caller can ask for the pair instead
// of parsing matText.
class RewardItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> cellBG;
    engine::Ref<engine::ui::Image> matIcon;
    engine::Ref<engine::ui::Text> matText;
    int m_matID = 0;
    int m_matCount = 0;

    void Flash(int matID, int matCount, bool deleteReward = false);
    // Returns a copy, so a pair taken earlier does not follow later changes of the cell; before
    // anything is assigned it is {0, 0}.
    std::pair<int, int> GetMatIdAndCount() const { return {m_matID, m_matCount}; }
};

class MatCostItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> costMatImg;
    engine::Ref<engine::ui::Text> costMatNumberText;
    engine::Ref<TextBgAutoSize> textBgAutoSize;
    int m_matID = 0;
    int m_matCount = 0;

    bool FlashMat(int matID, int requestMatCount);
    std::pair<int, int> GetMatIdAndCount() const { return {m_matID, m_matCount}; }
};

class CommonConstItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> bg_img;
    engine::Ref<engine::ui::Image> icon_img;
    engine::Ref<engine::ui::Text> num_Text;

    void OnInit(int id, int num);
    // Takes an amount that is already text. A string literal selects this overload, while a plain
    // integer goes to the one above.
    void OnInit(int id, const std::string& num);
    void OnInit_hero(int id, int num);
    void RefreshNum(const std::string& num);

private:
    void ResourceLook(int id);
};

class MonsterItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> cellBG;
    engine::Ref<engine::ui::Image> monsterIcon;
    engine::Ref<engine::GameObject> markObj;
    engine::Ref<engine::ui::Button> clickBtn;
    // A plain pointer that starts null and keeps nothing alive: the row it points at must outlive
    // the cell, and readers must allow for null.
    const EnemyBase_ExcleField* ememyBaseExcle = nullptr;

    void Flash(int monsterID);
    void Awake() override;
};

// The monster detail card's argument record (the screen itself is the combat area's).
struct MonsterCard_Detail_PanelData : UIData {
    // Explicit, so a bare int is not silently turned into panel data. With no default constructor,
    // a new record needs an id, which replaces the 0 below.
    explicit MonsterCard_Detail_PanelData(int id) : monsterId(id) {}
    int monsterId = 0;
};

class AddWorkerStateItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> emptyWorkerObj;
    engine::Ref<engine::GameObject> workerImgObj;
    engine::Ref<engine::ui::Image> workerStageImg;

    void Flash(const IWorkerView* role);
};

// Only the two Blue members are held as Buttons and can take a click handler through these fields;
// the two Gary members are plain objects that can be shown or hidden in their place.
class AddOrReduceWorker : public engine::Behaviour {
public:
    engine::Ref<AddWorkerStateItem> addWorkerItem;  // the template entry
    // Builds an entry like the template (screens built in code); without one the template is cloned.
    std::function<AddWorkerStateItem*(engine::Transform* parent)> itemFactory;
    std::vector<engine::Ref<AddWorkerStateItem>> addWorkerItemList;
    engine::Ref<engine::ui::Button> ReduceWorkerBlueBtn;
    engine::Ref<engine::GameObject> ReduceWorkerGaryBtn;
    engine::Ref<engine::ui::Button> AddWorkerBlueBtn;
    engine::Ref<engine::GameObject> AddWorkerGaryBtn;
    engine::Ref<engine::ui::Text> WorkerNumberText;
    engine::Ref<engine::GameObject> redPointObj;
    // Empty until RegisterCallBackAction is called. Calling an empty std::function throws, so test
    // it first.
    std::function<void()> m_OnClickAction;
    bool isInit = false;
    // The room shown; it must outlive the control's next Flash (rooms live for the scene).
    IRoomWorkers* m_roomBase = nullptr;

    void Init();
    void Flash(IRoomWorkers* roomBase);
    // Holds one callback: a second registration replaces the first, and passing an empty function
    // clears it.
    void RegisterCallBackAction(std::function<void()> action) { m_OnClickAction = std::move(action); }
    engine::ui::Button* GetAddBlueBtn() const { return AddWorkerBlueBtn.get(); }
    // Returns null when no add button is assigned, so callers must test the result before using
    // it.
    engine::Transform* GetAddBlueBtnTrans() const { return AddWorkerBlueBtn ? AddWorkerBlueBtn->transform() : nullptr; }
};

class VipComon : public engine::Behaviour {
public:
    int type = 1;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> valueText;
    engine::Ref<engine::ui::Button> cliamBtn;
    void Start() override;
};

class LoadBuildSpeIcon : public engine::Behaviour {
public:
    BuildSpecIconTyle buildSpecIconTyle = BuildSpecIconTyle::CostTime;
    void Start() override;
};

struct A_WeaponInfo_PanelData : UIData {};

class A_WeaponInfo_Panel : public UIBase {
public:
    // Shared ownership keeps the record alive for as long as the panel holds it, even after the
    // opener drops its own pointer.
    std::shared_ptr<A_WeaponInfo_PanelData> m_panelData;
    engine::Ref<engine::ui::Image> WeaponIcon_Img;
    engine::Ref<engine::ui::Text> WeaponDesc_Text;
    engine::Ref<engine::ui::Button> Confirm_Btn;
    engine::Ref<engine::ui::Button> Close_Btn;
    void OnInit() override;
    // The record arrives as the base type, so reaching it as A_WeaponInfo_PanelData takes a
    // downcast.
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
};

}  // namespace game
