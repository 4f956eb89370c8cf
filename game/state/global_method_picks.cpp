// The rule hub's entries that world picking reads: the HUD while it is shown, and the hero
// detail screen's argument record.
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/home_panel.h"
#include "game/state/global_method.h"

namespace game {

Home_Panel* GlobalMethod::HomePanel() {
    UIMgr* ui = UIMgr::Ins();
    return ui && ui->IsShowing<Home_Panel>() ? ui->GetUIByAllLoadedDic<Home_Panel>() : nullptr;
}

void GlobalMethod::SetRecordHeroID(int heroID, bool previewUnownedAsMaxed) {
    m_HeroDataPanelData.heroCfgId = heroID;
    m_HeroDataPanelData.previewUnownedAsMaxed = previewUnownedAsMaxed;
}

}  // namespace game
