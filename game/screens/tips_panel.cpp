#include "game/screens/tips_panel.h"

#include "game/framework/ui/ui_mgr.h"

namespace game {

Tips_Panel::Tips_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Tips;
    showMode = UIShowMode::Null;
}

Tips_Panel* Tips_Panel::Ins() { return UIMgr::Loaded<Tips_Panel>(); }

void Tips_Panel::ShowExploreTips(ExploreTipState state) { lastExploreTip = static_cast<int>(state); }

void Tips_Panel::ShowSceneGuideArror(glm::vec3 worldPos, int buildingId) {
    guideArrowPos = worldPos;
    guideArrowBuilding = buildingId;
}

}  // namespace game
