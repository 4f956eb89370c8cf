// Tips_Panel: every short-lived notice of the game: the survivor-state tabs (a small queue with
// priorities, merging and cooldowns), the two expedition-result tabs, the plain floating tip, the
// task-completed banner and the tutorial pointers (a hand on a screen element, an arrow in the
// scene). Shown once at boot on the Tips layer and never hidden; others reach it through Ins().
//
// Survivor-state and expedition tabs share MaxVisibleTips + 1 position slots stacked down from the
// tab template's place. A kind shows one tab; further requests merge into it (its count and its
// stay restart) until its total time runs out. At MaxVisibleTips showing kinds a request of a
// higher kind pushes the lowest showing one out, a lower one waits; each hide promotes the
// highest waiting kind, which shows its waiting count. Equal priorities keep the sheet's order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_types.h"

namespace game {

struct Tips_PanelData : UIData {};

// One survivor-state tip kind's counters.
struct TipsParm {
    float curTime = 0;
    float baseShowTime = 0;
    float curTotalShowTime = 0;
    float maxShowTimg = 0;
    int showingCount = 0;
    int priority = 0;
    int waitingCount = 0;
    short posIndex = -1;
    float cdTime = -1000;
    float ConstCDtime = 0;
    int tipId = 0;
    bool Init(int tipID);  // false when the sheet has no row for it
};

class Tips_Panel;

// One survivor-state tab.
class Tips_Panel_PeopleItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> bg, icon;
    engine::Ref<engine::ui::Text> desc;
    engine::Ref<engine::Transform> TweenTrans;
    glm::vec2 hidePos{-308.f, 0.f};
    glm::vec2 targetPos{0.f};
    TipsParm* m_tipsParm = nullptr;
    bool isShow = false;
    bool isInit = false;
    PeopleTipState m_peopleTipState{};
    engine::tween::Sequence sharkSeq;
    glm::vec2 recordOrignPos{0.f};
    engine::Ref<Tips_Panel> panel;

    void ShowTips(PeopleTipState state, TipsParm& parm);
    void HideTip(std::function<void()> done = {});
    void Update() override;
    void OnDestroy() override;
};

// One expedition-result tab.
class Tips_Panel_ExploreItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> bg, icon;
    engine::Ref<engine::ui::Text> desc;
    engine::Ref<engine::Transform> TweenTrans;
    int posIndex = -1;
    float baseTimer = 0, curTimer = 0;
    bool isShow = false;
    ExploreTipState state{};
    engine::tween::Sequence sharkSeq;
    glm::vec2 recordOrignPos{0.f};
    engine::Ref<Tips_Panel> panel;

    void Update() override;
    void HideTip();
    void OnDestroy() override;
};

class Tips_Panel : public UIBase {
public:
    static constexpr float kSlotStep = 74.24f;
    static constexpr float kHideX = -308.f;
    static constexpr float hideGuideFingerTimer = 3.f;

    Tips_Panel();
    static Tips_Panel* Ins();
    static void Build(Tips_Panel& panel);

    void OnInit() override;
    void Update() override;

    void ShowPeopleState(PeopleTipState state);
    void ShowExploreTips(ExploreTipState tipState);
    void ShowTaskCompleteTip();
    void ShowNormalTip(const std::string& tipStr);
    void ShowNormalTip(NormalTipType type);
    void ShowNormalTip(int index1, int index2);
    static int GetNormalTipIndex(NormalTipType type);
    void ShowGuideFinger(engine::Transform* uiTran, bool autoHide, engine::Transform* parentTransform = nullptr);
    void ShowGuideFinger(glm::vec3 uiPos, bool autoHide);
    void HideGuidFinger();
    void ShowSceneGuideArror(glm::vec3 worldPos, int targetBuildID);
    void HideGuidePoint_3D_Obj();
    bool IsShowGuideFingerByClickArror(int& tagerBuildID) const;
    void ShowGuideFingerByClickArror(engine::Transform* uiTran, bool autoHide, engine::Transform* parentTransform);

    // Frees the kind's slot and promotes the first waiting kind (after a tab has slid out).
    void HidePeopleTips(PeopleTipState state);
    // The tab's art: "PeopleNotice_" + colour and + icon name.
    static std::pair<std::string, std::string> TabArt(int kind, bool explore);
    int ShowingKinds() const;
    int MaxVisibleTips() const { return maxVisible_; }
    glm::vec2 SlotPos(int i) const;
    short TakeFreeSlot();
    void FreeSlot(int i);

    // State (read by tests and the tutorial).
    std::vector<std::pair<PeopleTipState, TipsParm>> peopleTipControllerDic;  // by priority, highest first
    std::map<PeopleTipState, engine::Ref<Tips_Panel_PeopleItem>> peopleMonoItemDic;
    std::map<ExploreTipState, engine::Ref<Tips_Panel_ExploreItem>> exploreMonoItemDic;
    std::vector<glm::vec2> peopleStatePosArray;
    std::vector<bool> posUsedArray;
    TipsParm* Parm(PeopleTipState state);

    engine::Ref<engine::GameObject> NormalTip_Obj;
    engine::Ref<engine::ui::Text> NormalTip_Text;
    float normalTipsOrgPosY = 0;
    float timer = 0;
    bool hideNormalTip = false;

    engine::Ref<engine::Transform> TaskComplete_Trans;
    glm::vec3 taskCompleteShowPos{0.f}, taskCompleteHidePos{0.f};
    engine::tween::Sequence taskCompleteSeq;

    engine::Ref<engine::Transform> GuidePoint_Sp;
    engine::Ref<engine::Transform> m_guideFingerTargetTrans;
    bool isGuideFingerShowing = false;
    float curHideGuideFingertTimer = 0;

    engine::Ref<engine::Transform> guidePoint_3D_Trans;
    bool isGuideClickArror = false;
    float clickTimer = -1000;
    int guideClickTargetBuildID = 0;

    engine::Ref<engine::Transform> peopleTemplate, exploreTemplate;
    int lastExploreTip = 0;

private:
    void BuildTaskCompleteSeq();
    void EnsureArrow();
    Tips_Panel_PeopleItem* MakePeopleItem(PeopleTipState state);
    void PlaceAndShow(PeopleTipState state, TipsParm& parm);
    int maxVisible_ = 3;
    bool initDone_ = false;
};

}  // namespace game
