/*
 * Records the requests made to an effects panel and a tips panel in plain counters and fields; no
 * effect or text is drawn here. Both Ins() lookups go through Loaded, and the registration passes
 * empty build callbacks, which add no child objects to either screen.
 */
#include "game/screens/screen_stand_ins.h"

#include "engine/core/log.h"
#include "game/framework/boot/game_entry_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"

namespace game {

namespace {
bool LoadingSceneUp() {
    // With no GameEntryMgr found this is false, so effects are counted.
    auto found = engine::FindObjectsOfType<GameEntryMgr>(false);
    return !found.empty() && found.front()->g_isLoadingScene;
}
template <class T>
T* Loaded() {
    // Null before the UI manager exists.
    UIMgr* mgr = UIMgr::Ins();
    return mgr ? mgr->GetUIByAllLoadedDic<T>() : nullptr;
}
}  // namespace

ParticEff_Panel::ParticEff_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::ParticEff;
    showMode = UIShowMode::Null;
}

ParticEff_Panel* ParticEff_Panel::Ins() { return Loaded<ParticEff_Panel>(); }

void ParticEff_Panel::PlayCliclScreenEff(glm::vec3) {
    if (LoadingSceneUp()) return;
    ++clickCount;
}

void ParticEff_Panel::PlayDragScreenEff(glm::vec3) {
    if (LoadingSceneUp()) return;
    ++dragCount;
    dragShowing = true;
}

// Has no loading check, so a drag begun before a loading scene can still end.
void ParticEff_Panel::StopDragScreenEff() { dragShowing = false; }

Tips_Panel::Tips_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Tips;
    showMode = UIShowMode::Null;
}

Tips_Panel* Tips_Panel::Ins() { return Loaded<Tips_Panel>(); }

void Tips_Panel::ShowExploreTips(ExploreTipState state) { lastExploreTip = static_cast<int>(state); }

void Tips_Panel::ShowSceneGuideArror(glm::vec3 worldPos, int buildingId) {
    guideArrowPos = worldPos;
    guideArrowBuilding = buildingId;
}

void RegisterScreenStandIns() {
    UIScreenRegistry::Register<ParticEff_Panel>([](ParticEff_Panel&) {});
    UIScreenRegistry::Register<Tips_Panel>([](Tips_Panel&) {});
}

}  // namespace game
