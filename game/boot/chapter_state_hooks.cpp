#include "game/boot/chapter_state_hooks.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/building_mgr.h"
#include "game/base/chapter_map_controller.h"
#include "game/base/chapter_scene_col.h"
#include "game/base/land_unllock_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/build_select_panel.h"
#include "game/screens/building_main_panel.h"
#include "game/screens/hero_screens.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {

// The chapter as the rule hub sees it: begun once its start-up is over, its land objects, the
// small plot waiting to be cleared and the land marker shown now.
class ChapterMap final : public IStateChapterMapHooks {
public:
    bool GameBegin() override { return ChapterSceneCol::GameBegin; }
    engine::GameObject* LandLayoutObject(int index) override {
        ChapterMapController* map = ChapterMapController::Ins();
        if (!map || index < 0 || index >= static_cast<int>(map->landLayoutObject.size())) return nullptr;
        engine::Transform* land = map->landLayoutObject[static_cast<std::size_t>(index)].get();
        return land ? land->gameObject() : nullptr;
    }
    RoomLayout GetPendingSmallPlotLayout(int landId) override {
        BuildingMgr* mgr = BuildingMgr::InsIfExists();
        return mgr ? mgr->GetPendingSmallPlotLayout(landId) : RoomLayout::RL_None;
    }
    glm::vec3 GetCurShowBuildPlotWorldPostion() override { return LandUnllockMgr::GetCurShowBuildPlotWorldPostion(); }
};

// The screens the hub refreshes after its rules change something they show.
class FeatureScreens final : public IStateFeatureScreenHooks {
public:
    void RoomScreenHeroChanged() override {
        BuildingMain_Panel* room = BuildingMain_Panel::Ins();
        UIMgr* ui = UIMgr::Ins();
        if (!room || !ui || !ui->IsShowing<BuildingMain_Panel>()) return;
        room->FlashHeroInfo();
        room->FlashOutputAndCostTime();
    }
    void HideBuildListQuietly() override {
        if (Build_Select_Panel* list = Build_Select_Panel::Ins()) list->HideQuietly();
    }
    // The daily ad offer's screen comes with the advertising features; until then there is
    // nothing on screen to refresh.
    void AdConstIncreaseFlashMiddle() override {}
    void BuyHeroExpFlash() override {
        UIMgr* ui = UIMgr::Ins();
        auto* shop = UIMgr::Loaded<Hero_Exp_Purchase_Panel>();
        if (!shop || !ui || !ui->IsShowing<Hero_Exp_Purchase_Panel>()) return;
        shop->FlashWatchAD();
        shop->FlashOffset();
    }
    // The feature-unlock announcement has no screen of its own yet: the unlock is noted in the
    // log and what its closing would start (the task guide) starts at once.
    void ShowSystemUnlock(SystemUnlockType type, std::function<void()> done) override {
        engine::Log::Info(fmt::format("SystemUnlock: feature {} unlocked (its announcement screen is not built yet)",
                                      static_cast<int>(type)));
        if (done) done();
    }
};

}  // namespace

void ChapterStateHooks::Register() {
    static ChapterMap chapterMap;
    static FeatureScreens featureScreens;
    StateHooks::Get().chapterMap = &chapterMap;
    StateHooks::Get().featureScreens = &featureScreens;
}

}  // namespace game
