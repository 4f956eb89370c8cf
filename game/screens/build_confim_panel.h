// BuildConfim_Panel: the chosen kind (icon, name, description, output, count against the cap)
// and its material requirement; confirming starts the construction on the selected plot.
// Construction spends nothing: the first cost pair must be covered, and it stays as it is.
#pragma once

#include <memory>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"
#include "game/screens/list_items.h"

namespace game {

struct BuildBase_ExcleField;

struct BuildConfim_PanelData : UIData {
    BuildConfim_PanelData() = default;
    BuildConfim_PanelData(const BuildBase_ExcleField* row, bool bySelect)
        : baseExcleFieldData(row), isOpenBySelect(bySelect) {}
    const BuildBase_ExcleField* baseExcleFieldData = nullptr;
    bool isOpenBySelect = false;  // opened from the build list
};

class BuildConfim_Panel : public UIBase {
public:
    BuildConfim_Panel();
    static void Build(BuildConfim_Panel& p);

    engine::Ref<engine::ui::Image> BuildIcon_Img, OutputIcon_Img, CostIcon_Img;
    engine::Ref<engine::GameObject> OutputBG_Obj;
    engine::Ref<engine::ui::Text> BuildCount_Text, BuildName_Text, BuildDesc_Text, CostNumber_Text;
    engine::Ref<engine::ui::Button> Confirm_Btn, Close_Btn;
    engine::Ref<MatCostItem> matCostItem1;
    std::shared_ptr<BuildConfim_PanelData> data;

    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    engine::ui::Button* GetGuideButton() const { return Confirm_Btn.get(); }
    void FlashCostItem();
    // The confirm button: the material check at the tap, then the build.
    void OnConfirm();
};

}  // namespace game
