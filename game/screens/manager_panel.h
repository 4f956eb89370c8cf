// The people screens: Manager_Panel with its three tabs (rooms and staff, the residents'
// satisfaction and needs, resources per minute) and the explanation PeopleStateDetail_Panel.
// The tab rules (stages, room list, per-minute format) are in people_rules.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"
#include "game/state/room_types.h"
#include "game/state/state_types.h"

namespace game {

class IHubRoom;
class RoomBase;

namespace people_rules {
enum class Stage { Red = 0, Yellow = 1, Green = 2 };
// Satisfaction 0..100: up to 30 red, up to 70 yellow, above green.
Stage SatisfactionStage(int value);
// A need's coverage 0..1: up to 0.2 red, up to 0.5 yellow, above green.
Stage NeedStage(float share);
// Tab 0 leaves out the built dorms and the built garage.
bool ListedOnPeopleTab(int roomId, RoomTabState slotState);
// Rounded to two decimals; a whole number in the shared number format, else one decimal.
std::string FormatPerMin(float amount);
}  // namespace people_rules

struct Manager_PanelData : UIData {
    explicit Manager_PanelData(int tab = 0) : showIndex(tab) {}
    int showIndex = 0;
};

class Manager_Panel : public UIBase {
public:
    Manager_Panel();
    static void Build(Manager_Panel& p);
    static inline Manager_Panel* Ins = nullptr;
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnDestroy() override;
    void Update() override;
    void Flash();
    void FlashBtnState();
    void FlashController();
    void FlashPeople();
    void FlashPeopleState();
    void FlashResources();

    std::shared_ptr<Manager_PanelData> m_panelData;
    int showIndex = 0;
    engine::Ref<engine::ui::Button> PeopleBlue_Btn[3];
    engine::Ref<engine::GameObject> PeopleBlue_Obj[3], Write_Obj[3];
    engine::Ref<engine::GameObject> PeopleMgr_Obj, PeopleStateMgr_Obj, ResoureMgr_Obj;
    engine::Ref<engine::ui::Button> Close_Btn, infoBtn, setAllPeopleBtn;
    // tab 0
    engine::Ref<engine::ui::Text> peopleWorkingText, peopleSickText, peopleIdleText;
    engine::Ref<engine::Transform> peopleRows;
    std::vector<engine::Ref<engine::GameObject>> peopleItems;
    std::vector<engine::Ref<RoomBase>> peopleRooms;  // the room of each shown row
    float curTime = 0;
    // tab 1
    engine::Ref<engine::ui::Text> fillText, fillDescText, stageDescText, waterDescText, hungerDescText, sleepDescText,
        sickCountText;
    engine::Ref<engine::ui::Image> stageFill, waterFill, hungerFill, sleepFill;
    // The satisfaction face and the needs bars' backgrounds ("MangerPanel_PeopleState" art); the
    // stages last drawn, so sprites load only when a stage changes (-1: none yet).
    engine::Ref<engine::ui::Image> stageIcon, waterFillBG, hungerFillBG, sleepFillBG;
    int drawnStage = -1;
    int drawnNeedStage[3] = {-1, -1, -1};
    float nextRefreshTime = 0;
    static constexpr float RefreshInterval = 0.5f;
    // tab 2
    engine::Ref<engine::ui::Text> foodStateText, waterStateText, electricityStateText;
    engine::Ref<engine::ui::Image> foodStateImg, waterStateImg, electricityStateImg;  // "PeopleEmoji" faces
    engine::Ref<engine::Transform> resRows;
    std::vector<engine::Ref<engine::GameObject>> resItems;
};

struct PeopleStateDetail_PanelData : UIData {};

class PeopleStateDetail_Panel : public UIBase {
public:
    PeopleStateDetail_Panel();
    static void Build(PeopleStateDetail_Panel& p);
    void OnInit() override;
    engine::Ref<engine::ui::Button> Close_Btn;
};

void RegisterPeopleScreens();

}  // namespace game
