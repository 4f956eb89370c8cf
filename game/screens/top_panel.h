// Top_Panel: the shelter's status bar along the top of the screen, shown with the HUD for the whole
// chapter: the day/night icon and the clock, the shelter level with its stars, the workers and the
// food and water stocks, each a button into its screen. Food and water are refreshed by the rule
// hub's resource-change handler (StateHooks::hubScreens), so a change refreshes them once.
//
// TopResPanel: the smaller bar of account currencies (hero experience, gold and silver keys,
// diamonds, technology points) that feature screens lay over their content; TopResPanelStackMgr
// keeps the owners in a stack and shows the bar as the newest owner wants it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"
#include "game/state/res_refresh_event_mgr.h"
#include "game/state/state_types.h"

namespace game {

struct Top_PanelData : UIData {};

class Top_Panel : public UIBase {
public:
    static constexpr float timeInter = 0.5f;

    Top_Panel();
    static void Build(Top_Panel& panel);

    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void Update() override;

    // Moon while the hub's half of the day is Night, sun while it is Day.
    void SetNightOrDayIcon();
    void FlashWorkerNumber();
    void FlashFoodNumber();
    void FlashWaterNumber();
    void FlashBaseLevel();
    engine::Transform* GetBaseBtnTrans() const;
    // Tutorial mode: the clock and worker texts as given, the level group hidden.
    void OnGuide(const std::string& time, const std::string& workerNumber);
    void OnGuideEnd();

    engine::Ref<engine::ui::Button> TimeBG_Btn;
    engine::Ref<engine::GameObject> Sum_obj;
    engine::Ref<engine::GameObject> Moon_obj;
    engine::Ref<engine::ui::Text> Time_Text;
    engine::Ref<engine::ui::Button> BaseLevel_Btn;
    engine::Ref<engine::ui::Image> BaseLevel_Img;
    engine::Ref<engine::Transform> EmptyStart_Trans;
    engine::Ref<engine::ui::Text> WorkerNumber_Text;
    engine::Ref<engine::ui::Button> Worker_Btn;
    engine::Ref<engine::ui::Text> FoodNumber_Text;
    engine::Ref<engine::ui::Button> Food_Btn;
    engine::Ref<engine::ui::Text> WaterNumber_Text;
    engine::Ref<engine::ui::Button> Water_Btn;
    std::vector<engine::Ref<engine::GameObject>> baseLevelStartObjArray;
    float curTimer = 0.6f;
    bool isGuide = false;
    // The sprite name the level icon was last given ("Lev_{n}").
    std::string baseLevelSprite;
};

// Which currencies the resource bar shows.
struct TopResPanelData : UIData {
    bool ShowHeroExp = true;
    bool ShowGoldKey = true;
    bool ShowSilverKey = true;
    bool ShowDiamond = true;
    bool ShowTechPoint = true;

    static std::shared_ptr<TopResPanelData> Make(bool heroExp, bool gold, bool silver, bool diamond, bool tech);
    static std::shared_ptr<TopResPanelData> ForHeroCodex() { return Make(true, false, false, true, false); }
    static std::shared_ptr<TopResPanelData> ForHeroDraw() { return Make(false, true, true, true, false); }
    static std::shared_ptr<TopResPanelData> ForStoreShop() { return Make(true, false, false, true, true); }
};

class TopResPanel : public UIBase {
public:
    TopResPanel();
    static void Build(TopResPanel& panel);
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void OnDestroy() override;

    void SetPanelData(std::shared_ptr<TopResPanelData> data);
    // The slot of that currency (10001, 10003, 10004, 11005, 11006), else null.
    engine::Transform* GetTopPos(ResType resType) const;
    void RefreshAll();

    struct Slot {
        ResType id;
        engine::Ref<engine::GameObject> obj;
        engine::Ref<engine::ui::Text> text;
    };
    // In the record's order: hero experience, gold key, silver key, diamonds, technology points.
    std::vector<Slot> slots;
    engine::Ref<engine::ui::Button> Diamond_Btn;
    engine::Ref<engine::ui::Button> TechPos_Btn;
    engine::Ref<engine::ui::Button> HeroExp_Btn;
    std::shared_ptr<TopResPanelData> m_panelData;

private:
    void ApplyVisibility();
    void RefreshSlot(std::size_t i);
    void StopListening();
    bool listening_ = false;
};

// The owners of the resource bar, newest last. Each owner keeps its own copy of its record.
class TopResPanelStackMgr {
public:
    struct Entry {
        const void* owner = nullptr;
        std::shared_ptr<TopResPanelData> data;  // null: every slot shows
    };
    static void Push(const void* owner, const std::shared_ptr<TopResPanelData>& data);
    static void Pop(const void* owner);
    static void SuppressForResTips();
    static void ResumeAfterResTips();
    static const std::vector<Entry>& Stack() { return stack(); }
    static bool Suppressed() { return suppressed(); }
    static void ResetForTests();

private:
    static void ApplyTop();
    static std::vector<Entry>& stack();
    static bool& suppressed();
};

}  // namespace game
