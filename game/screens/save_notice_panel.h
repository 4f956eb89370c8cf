// SaveNotice_Panel: the dialog that tells the player a save file could not be read, which file
// the game runs on now and where the unreadable file was kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"
#include "game/state/save_notice.h"
#include "game/state/state_hooks.h"

namespace game {

// Sheet key of the save-notice lines (content/languages/<LoadName>/90_savenotice.json).
inline constexpr int kSaveNoticeSheet = 90;

struct SaveNotice_PanelData : UIData {
    std::vector<SaveNotice> notices;
};

class SaveNotice_Panel : public UIBase {
public:
    SaveNotice_Panel();
    void OnShow(const std::shared_ptr<UIData>& uiData) override;

    // The dialog's body for these notices, from the language lines.
    static std::string BodyText(const std::vector<SaveNotice>& notices);
    // Registers the panel with the screen registry (idempotent).
    static void Register();

    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> body;
    std::vector<SaveNotice> shown;
};

// Shows save notices through the UI panel manager.
class SaveNoticePanelPresenter final : public IStateSaveNoticeHooks {
public:
    void ShowSaveNotices(const std::vector<SaveNotice>& notices) override;
    static SaveNoticePanelPresenter& Shared();
};

}  // namespace game
