#include "game/screens/partic_eff_panel.h"

#include "engine/core/engine.h"
#include "game/framework/boot/game_entry_mgr.h"
#include "game/framework/ui/ui_mgr.h"

namespace game {

namespace {
bool LoadingSceneUp() {
    auto found = engine::FindObjectsOfType<GameEntryMgr>(false);
    return !found.empty() && found.front()->g_isLoadingScene;
}
}  // namespace

ParticEff_Panel::ParticEff_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::ParticEff;
    showMode = UIShowMode::Null;
}

ParticEff_Panel* ParticEff_Panel::Ins() { return UIMgr::Loaded<ParticEff_Panel>(); }

void ParticEff_Panel::PlayCliclScreenEff(glm::vec3) {
    if (LoadingSceneUp()) return;
    ++clickCount;
}

void ParticEff_Panel::PlayDragScreenEff(glm::vec3) {
    if (LoadingSceneUp()) return;
    ++dragCount;
    dragShowing = true;
}

void ParticEff_Panel::StopDragScreenEff() { dragShowing = false; }

}  // namespace game
