// BuildConfim_Condition_Panel: the three build conditions of a kind (a room at a level, open
// lands, dormitory places), a tick for each met one and a go-to button for each unmet one.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"

namespace game {

struct BuildBase_ExcleField;

struct BuildConfim_Condition_PanelData : UIData {
    BuildConfim_Condition_PanelData() = default;
    explicit BuildConfim_Condition_PanelData(const BuildBase_ExcleField* row) : baseExcleFieldData(row) {}
    const BuildBase_ExcleField* baseExcleFieldData = nullptr;
};

class BuildConfim_Condition_Item : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> descText;
    engine::Ref<engine::GameObject> completeObj;
    engine::Ref<engine::ui::Button> gotoBtn;
    int m_index = 0;
    const BuildBase_ExcleField* m_buildBase_ExcleField = nullptr;
    static constexpr float PeopleImgWidth = 55.78f;
    static constexpr float otherImgWidth = 80.f;

    void Init();
    void Flash(int index, bool meetCondtion, const BuildBase_ExcleField& row);
    // Leaves tab 0 alone (it lists every kind); else goes to the kind's tab.
    static void SwitchBuildSelectPanelPage(int targetBuildType);
    void OnGoto();
};

class BuildConfim_Condition_Panel : public UIBase {
public:
    BuildConfim_Condition_Panel();
    static void Build(BuildConfim_Condition_Panel& p);

    engine::Ref<engine::ui::Image> BuildIcon_Img, OutputIcon_Img;
    engine::Ref<engine::GameObject> OutputBG_Obj;
    engine::Ref<engine::ui::Text> BuildName_Text, BuildDesc_Text;
    engine::Ref<engine::ui::Button> Close_Btn, Close2_Btn;
    std::vector<engine::Ref<BuildConfim_Condition_Item>> itemList;  // exactly three
    const BuildBase_ExcleField* row = nullptr;

    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void SetConditonInfo(int index);
    // Whether condition `index` is met, and whether the kind has it at all.
    bool CheckMeetCondition(int index, bool& haveCondition) const;
    static bool CheckMeetCondition(const BuildBase_ExcleField& row, int index, bool& haveCondition);
};

}  // namespace game
