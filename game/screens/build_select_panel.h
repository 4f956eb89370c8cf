// Build_Select_Panel: the list of room kinds a waiting plot can take, in four tabs (all,
// materials, goods, logistics), with their cost, count against the cap, unmet condition, the
// kind that unlocks the next one, and the NEW badge. Its build buttons lead to the confirmation
// screens (build_confim_panel.h, build_confim_condition_panel.h).
#pragma once

#include <algorithm>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/seam.h"
#include "game/config/tables.h"
#include "game/framework/audio/audio_types.h"
#include "game/framework/ui/ui_base.h"

namespace game {

// Small helpers the build and room screens share.
namespace build_ui {
// The kind's row, or null (logged with sheet and id) when BuildBase has none.
const BuildBase_ExcleField* FindBuildBase(int id);
std::string Line(int sheet, int line, std::initializer_list<engine::FormatArg> params = {});
std::string Line(engine::TextPair pair, std::initializer_list<engine::FormatArg> params = {});
std::string PairText(const std::vector<std::int32_t>& pair, std::initializer_list<engine::FormatArg> params = {});
void Sound(MusicType_UI m);
// A tip with a language line, through the tips layer (logged too, so headless runs show it).
void TipLine(engine::TextPair pair);
void MaterialTip();
void SetActive(engine::Component* c, bool on);
void SetActive(engine::GameObject* go, bool on);
// The kind's icon from the build icon set ("BuildSelectIcon", or the grey "BuildSelectGaryIcon").
void LoadBuildIcon(engine::ui::Image* image, const BuildBase_ExcleField& row, bool gray = false);
// Where the kind stands in its type's unlock order.
enum class UnlockClass { Unlocked, Next, Locked };
UnlockClass Classify(const BuildBase_ExcleField& row, const std::array<std::int16_t, 3>& order);
// Only finished rooms count.
int BuildCount(int buildID);
// The first level row of a kind (its output), or null.
const BuildLevel_ExcleField* FirstLevelRow(int id);
// The head of a confirmation box: icon, name, description and the first level's output.
void BuildKindHead(engine::Transform* box, engine::Ref<engine::ui::Image>& icon, engine::Ref<engine::ui::Text>& name,
                   engine::Ref<engine::ui::Text>& desc, engine::Ref<engine::GameObject>& outputBG,
                   engine::Ref<engine::ui::Image>& outputIcon);
void FlashKindHead(const BuildBase_ExcleField& row, engine::ui::Image* icon, engine::ui::Text* name,
                   engine::ui::Text* desc, engine::GameObject* outputBG, engine::ui::Image* outputIcon);
// Makes the room the clicked one, flies the camera to it and opens its detail screen with the
// guide finger on the upgrade button.
void ShowRoomDetailForUpgrade(class RoomBase* room);
}  // namespace build_ui

struct Build_Select_PanelData : UIData {
    Build_Select_PanelData() = default;
    explicit Build_Select_PanelData(int tab) : index(tab) {}
    int index = 0;  // 0 all, 1 materials, 2 goods, 3 logistics
};

class Build_Select_Panel_Item : public engine::Behaviour {
public:
    enum class UnlcokDescState { RequestConditon = 0, ShowMatRequest = 1, Free = 2, Max = 3 };

    engine::Ref<engine::GameObject> unlockObj, waitUnlockObj, lockObj, commonObj, NewBuildObj;
    engine::Ref<engine::ui::Text> buildNameText, buildCountText, requestMatText, unlockDescText, waitUnlockDescText;
    engine::Ref<engine::ui::Outline> unlockDescTextOutline;
    engine::Ref<engine::ui::Image> buildIcon, buildGaryIcon, requestMatIcon, outPutMatIcon, outputMatBG;
    engine::Ref<engine::ui::Button> NormalBtnBG, NextBtnBG;
    engine::Ref<engine::Transform> GuideFingerPoint;
    bool meetCondtion = true;
    int m_roomID = 0;
    const BuildBase_ExcleField* m_buildBaseExcleData = nullptr;
    int buildCount = 0;
    UnlcokDescState unlcokDescState = UnlcokDescState::Free;
    std::string requestUnlcokStr;

    void Init();
    // Draws the entry for `row`. Unless `force`, an entry whose row, class, count, cap, condition,
    // stock of its cost and NEW state are those it shows already is left as it is.
    void Flash(const BuildBase_ExcleField& row, bool force = true);
    void OnBuildConfirm(bool free);
    void OnBuildClick();
    const BuildBase_ExcleField* GetBuildBaseExcleData() const { return m_buildBaseExcleData; }
    engine::Transform* GetGuideFingerTrans() const { return GuideFingerPoint.get(); }
    engine::ui::Button* guideButton() const { return NormalBtnBG.get(); }

private:
    void Unlcok();
    void NextUnlock();
    void Locked();
    void SetUnlockMatText(UnlcokDescState state);
    void SetRequestConditon(short failIndex);
    void CheckNewBuild();
    // What an entry shows depends on; equal keys draw the same entry.
    struct ShownKey {
        const BuildBase_ExcleField* row = nullptr;
        int unlockClass = -1, count = 0, cap = 0, have = 0;
        short failIndex = 0;
        bool meets = false, fresh = false;
        bool operator==(const ShownKey&) const = default;
    };
    ShownKey KeyFor(const BuildBase_ExcleField& row) const;
    ShownKey shown_;
    // Text writes only when the text changed, so the once-a-second refresh costs little.
    static void Write(engine::ui::Text* t, const std::string& s);
};

class Build_Select_Panel : public UIBase {
public:
    Build_Select_Panel();
    static Build_Select_Panel* Ins() { return ins_; }
    static void Build(Build_Select_Panel& p);
    // Whether this opening came from a guide arrow, and the arrow's room (the tips layer's;
    // empty: never).
    static inline FnSeam<bool(int& targetBuildId)> isShowGuideFingerByClickArror{"Build_Select_Panel::isShowGuideFingerByClickArror"};

    engine::Ref<engine::ui::Button> BlueAll_Btn, BlueMat_Btn, BlueGoods_Btn, BlueLogistics_Btn, Close_Btn, ResizeBG_btn;
    engine::Ref<engine::GameObject> WhiteAll_Obj, WhiteMat_Obj, WhiteGoods_Obj, WhiteLogistics_Obj, NewBuild_Obj;
    engine::Ref<engine::Transform> ResizeArow_Trans, maskTrans;
    engine::Ref<engine::RectTransform> BG_RectTrans;
    engine::Ref<Build_Select_Panel_Item> itemTemplate;
    std::vector<engine::Ref<Build_Select_Panel_Item>> itemList;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    static constexpr float shortBGLenth = 523.f;
    static constexpr float longBGLenth = 812.f;
    static constexpr float kItemHeight = 132.f;
    bool buildSelect_LongBG = true;
    int initIndex = 0;
    int guidePointTargetBuildID = 0;
    float curTime = 0.f;
    bool startUpdate = false;
    std::vector<const BuildBase_ExcleField*> allBuildBaseExcleFieldList, unlockBaseExcleFieldList,
        waitUnlockBaseExcleFieldList, lockedBaseExcleFieldList;
    int refreshCount = 0;  // list refreshes so far (tests watch the one-second refresh)

    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void Update() override;
    void OnDestroy() override;

    void OnPageClick(int index, bool playMusic = true);
    void SwitchPage(int index);
    int GetInitIndex() const { return initIndex; }
    // Orders and draws the entries; the once-a-second refresh passes false, so entries whose
    // state did not change are not drawn again (see Build_Select_Panel_Item::Flash).
    void FlashItem(bool force = true);
    // Every record's opening count rises; past three openings a kind is no longer new.
    static void SetNewBuildData();
    // Keeps, in order, the elements that match, then the rest, in order (in place: the short
    // list is rotated, nothing allocated).
    template <class T, class P>
    static void MoveNotMatchToEnd(std::vector<T>& list, P match) {
        auto next = list.begin();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (match(*it)) {
                std::rotate(next, it, it + 1);
                ++next;
            }
    }

    engine::Transform* GetGuideFingerTrans(int buildID, bool setScrollPos);
    engine::Transform* GetGuideFingerParentTrans() const { return maskTrans.get(); }
    engine::ui::Button* GetGuideButtonByRoomType(int roomType) const;
    Build_Select_Panel_Item* GetGuideItemByRoomType(int roomType) const;
    engine::ui::Button* GetGuideButton(int index) const;
    void ScrollItemToTop(Build_Select_Panel_Item* item);
    void SetScrollRectPos(Build_Select_Panel_Item* item, bool alignCenter = true);
    void SetScrollRectPos(int roomID);
    // Hides the panel without its closing sound (a build started from it).
    void HideQuietly();

private:
    void SetList(int buildType);
    void FlashButton();
    void SetBGLenth();
    void ScrollToTop();
    static inline Build_Select_Panel* ins_ = nullptr;
};

// Registers the build, construction, room detail, demolition and dish screens (idempotent).
void RegisterBuildScreens();

}  // namespace game
