/*
 * Draws the list of buildable kinds over four tabs and leads a tap on an entry to the condition
 * box, the confirmation box, a tip or an immediate build. FlashItem sorts the kinds with
 * build_ui::Classify and binds the rows to reused entries; on an unforced refresh an entry redraws
 * only if its ShownKey changed. Drawing an unlocked entry leaves the outcome in unlcokDescState,
 * which OnBuildClick reads later, so drawing has to come before tapping. While the list is shown,
 * Update repeats the refresh about once a second. The last function registers this screen and the
 * related building screens.
 */
#include "game/framework/l10n/text_pairs.h"
#include "game/screens/build_select_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/framework/util/color_mgr.h"
#include "game/framework/widgets/image_extension.h"
#include "game/screens/build_confim_condition_panel.h"
#include "game/screens/build_confim_panel.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"
#include "game/screens/tips_panel.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

// ---------------------------------------------------------------- shared helpers

namespace build_ui {

const BuildBase_ExcleField* FindBuildBase(int id) {
    // A linear search by ID. An unknown ID is logged and gives null, so callers must test the
    // result, as SetRequestConditon does by falling back to the bare number.
    for (const auto& row : BuildBase_ExcleData::GetArray())
        if (row.ID == id) return &row;
    engine::Log::Error("表格：BuildBase 中找不到ID： " + std::to_string(id));
    return nullptr;
}

std::string Line(int sheet, int line, std::initializer_list<engine::FormatArg> params) {
    return TranstionMgr::GetTranstion(sheet, line, params);
}

std::string Line(engine::TextPair pair, std::initializer_list<engine::FormatArg> params) {
    return TranstionMgr::GetTranstion(pair.sheet, pair.line, params);
}

std::string PairText(const std::vector<std::int32_t>& pair, std::initializer_list<engine::FormatArg> params) {
    // A text reference is exactly two numbers, sheet and line. Any other size gives an empty
    // string instead of an access past the end.
    if (pair.size() != 2) return std::string();
    return TranstionMgr::GetTranstion(pair[0], pair[1], params);
}

void Sound(MusicType_UI m) { FunctionMerge::PlayMusicEff(m); }

void TipLine(engine::TextPair pair) {
    const std::string text = Line(pair);
    // The log line comes before the hook test, so the tip is recorded even when no hub screens are
    // installed to show it.
    engine::Log::Info("tip: " + text);
    if (auto* s = StateHooks::Get().hubScreens.get()) s->ShowTipText(text);
}

void MaterialTip() {
    engine::Log::Info("tip: not enough materials");
    if (auto* s = StateHooks::Get().hubScreens.get()) s->ShowNormalTip(NormalTipType::Mat);
}

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void LoadBuildIcon(engine::ui::Image* image, const BuildBase_ExcleField& row, bool gray) {
    // Gray selects a different sprite set under the same BuildIcon name. NextUnlock instead loads
    // the normal icon and grays the image afterwards.
    if (image) FunctionMergeSprites::LoadSprite(image, gray ? "BuildSelectGaryIcon" : "BuildSelectIcon", row.BuildIcon);
}

UnlockClass Classify(const BuildBase_ExcleField& row, const std::array<std::int16_t, 3>& order) {
    const int type = row.BuildType;
    // The order array holds one progress number for each of the types 1 to 3; any other type
    // counts as 0. With a progress of 2, kinds with BuildUnlock up to 3 are Unlocked, 4 is Next
    // and 5 or more is Locked. With a progress of 0, step 1 is already unlocked and step 2 is
    // next.
    const int t = type >= 1 && type <= 3 ? order[static_cast<std::size_t>(type - 1)] : 0;
    if (row.BuildUnlock <= t + 1) return UnlockClass::Unlocked;
    if (row.BuildUnlock == t + 2) return UnlockClass::Next;
    return UnlockClass::Locked;
}

int BuildCount(int buildID) { return GameDataMgr::Ins()->GetBuildCount(buildID); }

}  // namespace build_ui

namespace {

using build_ui::SetActive;

IGuideArrowHooks* FrameworkHooksGuide() { return FrameworkHooks::Get().guideArrows.get(); }

std::array<std::int16_t, 3> UnlockOrder() {
    SceneData* scene = GameDataMgr::Ins()->GetCurSceneData(-1);
    // Without a scene the progress is zero for all three types, so Classify still works and
    // unlocks only the steps up to 1.
    return scene ? scene->buildTypeRecordUnlockOrder : std::array<std::int16_t, 3>{};
}

Color NameNormal() { return ColorMgr::Ins()->Build_Select_Panel_Item_buildNameNormalColor; }
Color NameWait() { return ColorMgr::Ins()->Build_Select_Panel_Item_buildNameWaitUnlockColor; }
Color Red() { return ColorMgr::Ins()->BuildSelect_Panel_Red; }
Color White() { return ColorMgr::Ins()->BuildSelect_Panel_Normal; }

bool IsHaveBuild(int id) {
    auto* slots = GameDataMgr::Ins()->GetRoomTabSaveList(-1);
    if (!slots) return false;
    // A slot can exist without a room, hence the test of curRoom before its RoomId is read.
    for (const auto& [layout, save] : *slots)
        if (save.curRoom && save.curRoom->RoomId == id) return true;
    return false;
}

void SetTextColor(engine::ui::Text* t, Color c) {
    if (t) t->SetColor(c);
}

engine::GameObject* Group(const char* name, engine::Transform* parent) { return UIFactory::Fill(name, parent); }

engine::ui::Text* Label(const char* name, engine::Transform* parent, int size, glm::vec2 pos, glm::vec2 box,
                        TextAnchor anchor = TextAnchor::MiddleLeft, Color color = Color::white()) {
    auto* t = UIFactory::AddText(name, parent, "", size, pos, box, color);
    t->alignment = anchor;
    return t;
}

// Makes one complete entry with the widgets for every unlock class; the Flash methods later only
// switch groups on and off, so an entry can be reused for another kind. Anchors and pivot sit at
// the top centre, which lets FlashItem place entries by a negative y alone. The height is 8 less
// than kItemHeight, which is the gap between neighbours.
Build_Select_Panel_Item* MakeItem(engine::Transform* parent) {
    engine::GameObject* go = UIFactory::Node("Build_Select_Panel_Item", parent, {0, 0}, {660, Build_Select_Panel::kItemHeight - 8});
    engine::RectTransform* rt = go->rectTransform();
    rt->anchorMin = {0.5f, 1};
    rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->MarkDirty();
    auto* card = go->AddComponent<engine::ui::Image>();
    card->SetColor({0.17f, 0.2f, 0.26f, 0.96f});
    auto* it = go->AddComponent<Build_Select_Panel_Item>();
    engine::Transform* root = go->transform();

    // commonObj is shared by unlocked and next kinds and is combined with unlockObj or
    // waitUnlockObj. A locked kind shows lockObj alone, which is why that group has an icon of its
    // own.
    engine::GameObject* common = Group("commonObj", root);
    it->commonObj = common;
    it->buildIcon = UIFactory::AddImage("buildIcon", common->transform(), Color::white(), {-270, 4}, {96, 96});
    it->outputMatBG = UIFactory::AddImage("outputMatBG", common->transform(), {0.2f, 0.24f, 0.3f, 0.8f}, {-232, -38}, {40, 40});
    it->outPutMatIcon = UIFactory::AddImage("outPutMatIcon", it->outputMatBG->transform(), Color::white(), {0, 0}, {34, 34});
    it->buildNameText = Label("buildNameText", common->transform(), 30, {-70, 28}, {280, 44});
    it->NewBuildObj = UIFactory::AddImage("NewBuildObj", common->transform(), {0.9f, 0.2f, 0.2f, 1}, {-300, 46}, {64, 28})->gameObject();
    Label("Text", it->NewBuildObj->transform(), 18, {0, 0}, {64, 28}, TextAnchor::MiddleCenter)->SetText("NEW");

    engine::GameObject* unlock = Group("unlockObj", root);
    it->unlockObj = unlock;
    it->buildCountText = Label("buildCountText", unlock->transform(), 26, {120, 28}, {110, 40}, TextAnchor::MiddleCenter);
    it->requestMatIcon = UIFactory::AddImage("requestMatIcon", unlock->transform(), Color::white(), {-186, -26}, {38, 38});
    it->requestMatText = Label("requestMatText", unlock->transform(), 24, {-70, -26}, {190, 40});
    it->unlockDescText = Label("unlockDescText", unlock->transform(), 22, {-20, -26}, {340, 44});
    // A condition names a room and its level: shrink rather than cut it.
    it->unlockDescText->resizeTextForBestFit = true;
    it->unlockDescText->resizeTextMinSize = 14;
    it->unlockDescText->resizeTextMaxSize = 22;
    it->unlockDescTextOutline = it->unlockDescText->gameObject()->AddComponent<engine::ui::Outline>();
    it->NormalBtnBG = UIFactory::AddButton("NormalBtnBG", unlock->transform(), "Build", {240, 0}, {150, 72},
                                           {0.27f, 0.62f, 0.35f, 1});
    it->GuideFingerPoint = it->NormalBtnBG->transform();

    engine::GameObject* wait = Group("waitUnlockObj", root);
    it->waitUnlockObj = wait;
    it->waitUnlockDescText = Label("waitUnlockDescText", wait->transform(), 22, {-20, -26}, {340, 44});
    // The unlock hint names another room: long names shrink rather than lose the line's end.
    it->waitUnlockDescText->resizeTextForBestFit = true;
    it->waitUnlockDescText->resizeTextMinSize = 14;
    it->waitUnlockDescText->resizeTextMaxSize = 22;
    it->NextBtnBG = UIFactory::AddButton("NextBtnBG", wait->transform(), "?", {240, 0}, {150, 72}, {0.5f, 0.5f, 0.55f, 1});

    engine::GameObject* lock = Group("lockObj", root);
    it->lockObj = lock;
    it->buildGaryIcon = UIFactory::AddImage("buildGaryIcon", lock->transform(), Color::white(), {-270, 4}, {96, 96});
    Label("LockText", lock->transform(), 26, {40, 0}, {300, 44}, TextAnchor::MiddleCenter, {0.42f, 0.42f, 0.45f, 1})
        ->SetText("Locked");
    // Init skips a null button, so it must run after both buttons exist or their clicks would stay
    // unwired.
    it->Init();
    return it;
}

}  // namespace

// ---------------------------------------------------------------- entry

void Build_Select_Panel_Item::Write(engine::ui::Text* t, const std::string& s) {
    // An unchanged text is not set again, which spares the widget the work when an entry is
    // redrawn for another reason.
    if (t && t->text() != s) t->SetText(s);
}

void Build_Select_Panel_Item::Init() {
    engine::Ref<Build_Select_Panel_Item> self = this;
    if (NormalBtnBG)
        NormalBtnBG->onClick.AddListener([self] {
            if (self) self->OnBuildClick();
        });
    if (NextBtnBG)
        NextBtnBG->onClick.AddListener([self] {
            if (!self) return;
            build_ui::Sound(MusicType_UI::M_Click);
            // NextUnlock fills this string and Flash clears it before each redraw. It stays empty
            // when no preceding kind was found, and then the tap only makes its sound.
            if (!self->requestUnlcokStr.empty()) {
                engine::Log::Info("tip: " + self->requestUnlcokStr);
                if (auto* s = StateHooks::Get().hubScreens.get()) s->ShowTipText(self->requestUnlcokStr);
            }
        });
}

// Collects the values a drawing depends on, so that Flash can compare them with the last drawing.
// Anything new that the drawing comes to depend on needs a field here too, or the timed refresh
// will not notice its change.
Build_Select_Panel_Item::ShownKey Build_Select_Panel_Item::KeyFor(const BuildBase_ExcleField& row) const {
    ShownKey k;
    k.row = &row;
    k.unlockClass = static_cast<int>(build_ui::Classify(row, UnlockOrder()));
    k.count = build_ui::BuildCount(row.ID);
    k.cap = GlobalMethod::GetMaxBuildCount(row);
    k.meets = GlobalMethod::CheckMeetCondition(row, k.failIndex);
    // The stock is part of the key because the have/need text and its red colour follow it. A kind
    // without a cost keeps the default value.
    if (!row.PutUpCost.empty()) k.have = GameDataMgr::Ins()->GetResNum(row.PutUpCost[0]);
    if (!IsHaveBuild(row.ID))
        if (auto* list = GameDataMgr::Ins()->GetNewBuildSaveDataList()) {
            k.fresh = true;  // no record yet: this drawing makes one
            for (const auto& rec : *list)
                if (rec && rec->buildID == row.ID) k.fresh = rec->isNew;
        }
    return k;
}

void Build_Select_Panel_Item::Flash(const BuildBase_ExcleField& row, bool force) {
    const ShownKey key = KeyFor(row);
    // A match leaves every widget untouched; force skips the comparison. The key contains the row
    // pointer, so an entry handed another kind redraws even without force.
    if (!force && key == shown_) return;
    shown_ = key;
    // The entry may have shown another kind before, so the leftovers of that drawing are reset
    // first: the hint text would otherwise survive, and so would a false meetCondtion set by
    // SetRequestConditon.
    requestUnlcokStr.clear();
    meetCondtion = true;
    // Must be set before the switch, because Unlcok, NextUnlock and Locked dereference it without
    // a test.
    m_buildBaseExcleData = &row;
    m_roomID = row.ID;
    switch (build_ui::Classify(row, UnlockOrder())) {
        case build_ui::UnlockClass::Unlocked:
            SetActive(commonObj.get(), true);
            Unlcok();
            break;
        case build_ui::UnlockClass::Next:
            SetActive(commonObj.get(), true);
            NextUnlock();
            break;
        case build_ui::UnlockClass::Locked:
            SetActive(commonObj.get(), false);
            Locked();
            break;
    }
}

// Picks what an unlocked entry says. Below the cap, a kind with a cost shows its materials if the
// conditions are met and the first failed condition otherwise; a kind without a cost shows as
// free. At the cap, a kind with a full cost pair still shows a failed condition first and becomes
// Max only when all are met.
void Build_Select_Panel_Item::Unlcok() {
    const BuildBase_ExcleField& row = *m_buildBaseExcleData;
    SetActive(unlockObj.get(), true);
    SetActive(waitUnlockObj.get(), false);
    // The badge starts hidden, and CheckNewBuild further down is what turns it back on.
    SetActive(NewBuildObj.get(), false);
    // SetUnlockMatText prints this member, so it has to be current before any of the calls below.
    buildCount = build_ui::BuildCount(row.ID);
    Write(buildNameText.get(), build_ui::PairText(row.BuildName));
    SetTextColor(buildNameText.get(), NameNormal());
    build_ui::LoadBuildIcon(buildIcon.get(), row);
    SetActive(unlockDescText.get(), true);
    const int cap = GlobalMethod::GetMaxBuildCount(row);
    // Material 0 means no cost, just like an empty list.
    const bool hasCost = !row.PutUpCost.empty() && row.PutUpCost[0] != 0;
    short failIndex = 0;
    if (buildCount < cap) {
        if (hasCost) {
            if (GlobalMethod::CheckMeetCondition(row, failIndex)) SetUnlockMatText(UnlcokDescState::ShowMatRequest);
            else SetRequestConditon(failIndex);
            CheckNewBuild();
        } else {
            SetUnlockMatText(UnlcokDescState::Free);
        }
    } else if (row.PutUpCost.size() > 1 && hasCost) {
        if (GlobalMethod::CheckMeetCondition(row, failIndex)) SetUnlockMatText(UnlcokDescState::Max);
        else SetRequestConditon(failIndex);
    } else {
        // A free kind at its cap, for example 1 of 1. The call sets the state to Free and the
        // count to white, so both are overwritten after it. In the other order a tap would go on
        // to build instead of telling the player about the cap.
        SetUnlockMatText(UnlcokDescState::Free);
        unlcokDescState = UnlcokDescState::Max;
        SetTextColor(buildCountText.get(), Red());
    }
    SetActive(outputMatBG.get(), !row.BuildOutput.empty());
    if (outPutMatIcon && !row.BuildOutput.empty()) {
        FunctionMergeSprites::LoadSprite(outPutMatIcon.get(), "BuildMaterial_SmallIcon", row.BuildOutput);
        ImageExtension::SetSpriteNormal(outPutMatIcon.get());
    }
    // NextUnlock may have grayed this image while the entry showed another kind, so the normal
    // look is restored explicitly.
    if (buildIcon) ImageExtension::SetSpriteNormal(buildIcon.get());
    SetActive(lockObj.get(), false);
}

void Build_Select_Panel_Item::NextUnlock() {
    const BuildBase_ExcleField& row = *m_buildBaseExcleData;
    SetActive(unlockObj.get(), false);
    SetActive(waitUnlockObj.get(), true);
    SetActive(lockObj.get(), false);
    // A reused entry may carry the badge of the kind it showed before; a kind not yet buildable
    // is never new.
    SetActive(NewBuildObj.get(), false);
    Write(buildNameText.get(), build_ui::PairText(row.BuildName));
    SetTextColor(buildNameText.get(), NameWait());
    build_ui::LoadBuildIcon(buildIcon.get(), row);
    // Graying follows the load, so it applies to the sprite of this kind.
    if (buildIcon) ImageExtension::SetSpriteGray(buildIcon.get());
    SetActive(outputMatBG.get(), !row.BuildOutput.empty());
    if (outPutMatIcon && !row.BuildOutput.empty()) {
        FunctionMergeSprites::LoadSprite(outPutMatIcon.get(), "BuildMaterial_SmallIcon", row.BuildOutput);
        ImageExtension::SetSpriteGray(outPutMatIcon.get());
    }
    SetActive(waitUnlockDescText.get(), true);
    // The kind to build first is the one of the same type exactly one step earlier: for
    // BuildUnlock 4 that is the first row of the type with 3. If no row has that step, the string
    // stays empty and so does the hint.
    for (const auto& other : BuildBase_ExcleData::GetArray()) {
        if (other.BuildType == row.BuildType && other.BuildUnlock == row.BuildUnlock - 1) {
            requestUnlcokStr = build_ui::Line(text_pairs::BuildUnlockAfter, {build_ui::PairText(other.BuildName)});
            break;
        }
    }
    Write(waitUnlockDescText.get(), requestUnlcokStr);
}

// Flash has already hidden commonObj, so name, output and badge are gone with it. Only the gray
// icon depends on the row; the label beside it was written once in MakeItem.
void Build_Select_Panel_Item::Locked() {
    SetActive(unlockObj.get(), false);
    SetActive(waitUnlockObj.get(), false);
    SetActive(lockObj.get(), true);
    build_ui::LoadBuildIcon(buildGaryIcon.get(), *m_buildBaseExcleData, true);
}

// Switches between two layouts in the same place: the material icon with have/need for
// ShowMatRequest and Max, or a line of text for the rest. Each branch sets the visibility of all
// three widgets, because a reused entry may come from the other layout.
void Build_Select_Panel_Item::SetUnlockMatText(UnlcokDescState state) {
    const BuildBase_ExcleField& row = *m_buildBaseExcleData;
    SetTextColor(buildNameText.get(), NameNormal());
    const int cap = GlobalMethod::GetMaxBuildCount(row);
    SetActive(buildCountText.get(), true);
    Write(buildCountText.get(), fmt::format("{0}/{1}", buildCount, cap));
    if (state == UnlcokDescState::ShowMatRequest || state == UnlcokDescState::Max) {
        unlcokDescState = state;
        SetActive(unlockDescText.get(), false);
        SetActive(requestMatIcon.get(), true);
        // An incomplete cost list reads as 0, so a missing amount is covered by any stock from 0
        // up.
        const int mat = row.PutUpCost.empty() ? 0 : row.PutUpCost[0];
        const int need = row.PutUpCost.size() > 1 ? row.PutUpCost[1] : 0;
        ImageExtension::Load_Mat_Small_Icon(requestMatIcon.get(), mat);
        const int have = GameDataMgr::Ins()->GetResNum(mat);
        const std::string haveText = FunctionMerge::NumberExtension(have);
        const std::string needText = FunctionMerge::NumberExtension(need);
        // The comparison uses the raw numbers, not the formatted texts. With 150 of 200 only the
        // 150 turns red; at 200 of 200 the text stays plain.
        Write(requestMatText.get(), have < need ? "<color=#ff3f3f>" + haveText + "</color>/" + needText : haveText + "/" + needText);
        SetActive(requestMatText.get(), true);
        // Max differs from ShowMatRequest only in the red count here and in what a tap does.
        SetTextColor(buildCountText.get(), state == UnlcokDescState::Max ? Red() : White());
        return;
    }
    SetActive(unlockDescText.get(), true);
    SetActive(requestMatIcon.get(), false);
    SetActive(requestMatText.get(), false);
    if (state == UnlcokDescState::Free) {
        unlcokDescState = state;
        Write(unlockDescText.get(), GlobalMethod::languageFree());
    }
    SetTextColor(buildCountText.get(), White());
    // SetRequestConditon switches the outline off and the colour to red, so both are set back for
    // an entry that showed a failed condition before.
    if (unlockDescTextOutline) unlockDescTextOutline->SetEnabled(true);
    SetTextColor(unlockDescText.get(), White());
}

// Shows the failed condition in place of the count and the materials. failIndex counts from 1,
// while the table fields count from 0: index 1 reads BuildCond0, 2 reads BuildCond1 and 3 reads
// BuildCond2. Another index is logged and writes no new text.
void Build_Select_Panel_Item::SetRequestConditon(short failIndex) {
    const BuildBase_ExcleField& row = *m_buildBaseExcleData;
    unlcokDescState = UnlcokDescState::RequestConditon;
    SetActive(requestMatIcon.get(), false);
    SetActive(requestMatText.get(), false);
    SetActive(buildCountText.get(), false);
    SetActive(unlockDescText.get(), true);
    std::string text;
    switch (failIndex) {
        case 1: {
            // BuildCond0 holds the required room and its level. Missing elements read as 0, and a
            // room without a table row is named by its number.
            const int room = row.BuildCond0.empty() ? 0 : row.BuildCond0[0];
            const int level = row.BuildCond0.size() > 1 ? row.BuildCond0[1] : 0;
            const BuildBase_ExcleField* need = build_ui::FindBuildBase(room);
            text = build_ui::Line(text_pairs::BuildCondRoomLevel, {need ? build_ui::PairText(need->BuildName) : std::to_string(room), level});
            break;
        }
        case 2: text = build_ui::Line(text_pairs::BuildCondLands, {row.BuildCond1}); break;
        case 3: text = build_ui::Line(text_pairs::BuildCondDormPlaces, {row.BuildCond2}); break;
        default:
            engine::Log::Error("BUG:: build condition index " + std::to_string(failIndex) + " of BuildBase row " +
                               std::to_string(row.ID));
            return;
    }
    Write(unlockDescText.get(), text);
    if (unlockDescTextOutline) unlockDescTextOutline->SetEnabled(false);
    SetTextColor(unlockDescText.get(), Red());
    // OnBuildConfirm reads this flag to send the player to the condition box; Flash sets it back
    // to true before the next drawing.
    meetCondtion = false;
}

// Decides the badge and, for a kind seen for the first time, also creates its record, so a drawing
// can change the list of records. A kind that already stands in some slot gets neither. Unlcok
// calls this only for kinds with a cost that are below their cap.
void Build_Select_Panel_Item::CheckNewBuild() {
    if (IsHaveBuild(m_roomID)) return;
    auto* list = GameDataMgr::Ins()->GetNewBuildSaveDataList();
    if (!list) return;
    for (const auto& rec : *list) {
        if (rec && rec->buildID == m_roomID) {
            if (rec->isNew) SetActive(NewBuildObj.get(), true);
            // The first record of the kind decides. Returning here also keeps a second one from
            // being added when the badge has expired.
            return;
        }
    }
    list->push_back(std::make_unique<NewBuildSaveData>(m_roomID));
    SetActive(NewBuildObj.get(), true);
}

void Build_Select_Panel_Item::OnBuildClick() {
    // Construction needs a picked plot, so without one the tap is logged and dropped before any
    // box opens.
    if (!GlobalMethod::Picked(GlobalMethod::Ins()->waitUnlock)) {
        engine::Log::Error("BUG!!! build tapped with no empty plot selected");
        return;
    }
    if (!m_buildBaseExcleData) return;
    // The state dates from the last redraw, so a change since then may not be in it yet. The
    // material path therefore reads the stock again in OnBuildConfirm.
    switch (unlcokDescState) {
        case UnlcokDescState::RequestConditon: {
            auto data = std::make_shared<BuildConfim_Condition_PanelData>();
            data->baseExcleFieldData = m_buildBaseExcleData;
            FunctionMerge::ShowUI<BuildConfim_Condition_Panel>(data);
            break;
        }
        case UnlcokDescState::Max: build_ui::TipLine(text_pairs::BuildCapReached); break;
        case UnlcokDescState::ShowMatRequest: OnBuildConfirm(false); break;
        case UnlcokDescState::Free: OnBuildConfirm(true); break;
    }
}

void Build_Select_Panel_Item::OnBuildConfirm(bool free) {
    const BuildBase_ExcleField& row = *m_buildBaseExcleData;
    if (free) {
        // A free kind skips the confirmation box and starts at once. The list closes only if the
        // start succeeded.
        if (GlobalMethod::Ins()->ConfirmBuild(row, true, row.ID))
            if (auto* panel = Build_Select_Panel::Ins()) panel->HideQuietly();
        return;
    }
    if (!meetCondtion) {
        auto data = std::make_shared<BuildConfim_Condition_PanelData>();
        data->baseExcleFieldData = &row;
        FunctionMerge::ShowUI<BuildConfim_Condition_Panel>(data);
        return;
    }
    const int mat = row.PutUpCost.empty() ? 0 : row.PutUpCost[0];
    const int need = row.PutUpCost.size() > 1 ? row.PutUpCost[1] : 0;
    // With too little stock the box does not open at all. BuildConfim_Panel::OnConfirm checks once
    // more, since the stock can change while the box is open.
    if (GameDataMgr::Ins()->GetResNum(mat) < need) {
        build_ui::MaterialTip();
        return;
    }
    auto data = std::make_shared<BuildConfim_PanelData>();
    data->baseExcleFieldData = &row;
    // Tells the box to hide this list as well once the construction has started.
    data->isOpenBySelect = true;
    FunctionMerge::ShowUI<BuildConfim_Panel>(data);
    build_ui::Sound(MusicType_UI::M_OpenUIPanel);
}

// ---------------------------------------------------------------- panel

Build_Select_Panel::Build_Select_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void Build_Select_Panel::Build(Build_Select_Panel& p) {
    engine::Transform* root = p.transform();
    auto* shade = UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>();
    shade->SetColor({0, 0, 0, 0.35f});
    auto* bg = UIFactory::AddImage("BG", root, {0.78f, 0.8f, 0.84f, 1}, {0, -234}, {700, longBGLenth});
    p.BG_RectTrans = bg->rectTransform();
    engine::Transform* box = bg->transform();
    // The tab index doubles as the filter: 0 lists every type, and 1 to 3 are passed to SetList as
    // BuildType. The arrays here, in OnInit and in FlashButton must keep the same order.
    const char* names[4] = {"All", "Materials", "Goods", "Logistics"};
    engine::Ref<engine::ui::Button>* blue[4] = {&p.BlueAll_Btn, &p.BlueMat_Btn, &p.BlueGoods_Btn, &p.BlueLogistics_Btn};
    engine::Ref<engine::GameObject>* white[4] = {&p.WhiteAll_Obj, &p.WhiteMat_Obj, &p.WhiteGoods_Obj, &p.WhiteLogistics_Obj};
    const char* blueNames[4] = {"BlueAll_Btn", "BlueMat_Btn", "BlueGoods_Btn", "BlueLogistics_Btn"};
    const char* whiteNames[4] = {"WhiteAll_Obj", "WhiteMat_Obj", "WhiteGoods_Obj", "WhiteLogistics_Obj"};
    engine::GameObject* tabs = UIFactory::Node("Tabs", box, {0, 0}, {700, 70});
    engine::RectTransform* tabsRt = tabs->rectTransform();
    tabsRt->anchorMin = {0.5f, 1};
    tabsRt->anchorMax = {0.5f, 1};
    tabsRt->anchoredPosition = {0, -50};
    tabsRt->MarkDirty();
    for (int i = 0; i < 4; ++i) {
        // The four centres lie at -240, -80, 80 and 240. Button and white plate share the place,
        // and FlashButton shows one of the two.
        const glm::vec2 at{-240.f + 160.f * static_cast<float>(i), 0};
        *blue[i] = UIFactory::AddButton(blueNames[i], tabs->transform(), names[i], at, {150, 64}, {0.25f, 0.45f, 0.75f, 1});
        auto* w = UIFactory::AddImage(whiteNames[i], tabs->transform(), {0.97f, 0.97f, 0.97f, 1}, at, {150, 64});
        Label("Text", w->transform(), 24, {0, 0}, {150, 64}, TextAnchor::MiddleCenter, {0.2f, 0.25f, 0.35f, 1})->SetText(names[i]);
        *white[i] = w->gameObject();
    }
    p.Close_Btn = UIFactory::AddButton("Close_Btn", tabs->transform(), "X", {318, 60}, {60, 60}, {0.75f, 0.3f, 0.3f, 1});
    p.ResizeBG_btn = UIFactory::AddButton("ResizeBG_btn", tabs->transform(), "", {0, 62}, {90, 36}, {0.4f, 0.4f, 0.45f, 1});
    p.ResizeArow_Trans = Label("ResizeArow", p.ResizeBG_btn->transform(), 26, {0, 0}, {90, 36}, TextAnchor::MiddleCenter)->transform();
    static_cast<engine::ui::Text*>(p.ResizeArow_Trans->GetComponent<engine::ui::Text>())->SetText("v");
    p.NewBuild_Obj = UIFactory::Node("NewBuild_Obj", box, {0, 0}, {10, 10});
    auto* scroll = UIFactory::AddScrollView("Scroll", box, {0, 0}, {680, longBGLenth - 110}, 100);
    engine::RectTransform* srt = scroll->gameObject()->rectTransform();
    // Stretched anchors make the scroll area follow the background when SetBGLenth resizes it.
    // With a centred pivot, being 110 shorter and shifted by -45 leaves 100 units free at the top
    // for the tabs and 10 at the bottom.
    srt->anchorMin = {0, 0};
    srt->anchorMax = {1, 1};
    srt->sizeDelta = {-20, -110};
    srt->anchoredPosition = {0, -45};
    srt->MarkDirty();
    p.scrollRect = scroll;
    p.maskTrans = scroll->transform();
    p.itemTemplate = MakeItem(scroll->content.get());
    p.itemTemplate->gameObject()->SetActive(false);
}

void Build_Select_Panel::OnInit() {
    ins_ = this;
    engine::Ref<Build_Select_Panel> self = this;
    engine::Ref<engine::ui::Button>* tabs[4] = {&BlueAll_Btn, &BlueMat_Btn, &BlueGoods_Btn, &BlueLogistics_Btn};
    for (int i = 0; i < 4; ++i)
        if (*tabs[i])
            (*tabs[i])->onClick.AddListener([self, i] {
                if (!self) return;
                build_ui::Sound(MusicType_UI::M_Click);
                // The sound has just been played, so the page change is told not to play it a
                // second time.
                self->OnPageClick(i, false);
            });
    if (Close_Btn)
        Close_Btn->onClick.AddListener([self] {
            if (self) self->CloseSelf();
        });
    if (ResizeBG_btn)
        ResizeBG_btn->onClick.AddListener([self] {
            if (!self) return;
            build_ui::Sound(MusicType_UI::M_Click);
            self->buildSelect_LongBG = !self->buildSelect_LongBG;
            self->SetBGLenth();
            // Resizing moves the entries on the screen, so a finger pointing at one of them would
            // be left in the wrong place.
            if (auto* arrows = FrameworkHooksGuide()) arrows->HideGuidFinger();
        });
    SetBGLenth();
    if (itemTemplate) itemTemplate->gameObject()->SetActive(false);
}

void Build_Select_Panel::OnDestroy() {
    // Another instance may have replaced ins_ in its OnInit; only the current holder may clear it.
    if (ins_ == this) ins_ = nullptr;
    UIBase::OnDestroy();
}

void Build_Select_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    int arrowTarget = 0;
    // The tips layer knows whether the 3D arrow led the player here (tests may answer instead).
    Tips_Panel* tips = Tips_Panel::Ins();
    const bool byArrow = isShowGuideFingerByClickArror ? isShowGuideFingerByClickArror(arrowTarget)
                                                       : tips && tips->IsShowGuideFingerByClickArror(arrowTarget);
    if (byArrow) {
        // The arrow's target can be of any type, and tab 0 is the one that lists them all, so the
        // entry can be found there.
        initIndex = 0;
        guidePointTargetBuildID = arrowTarget;
    } else {
        auto data = std::dynamic_pointer_cast<Build_Select_PanelData>(uiData);
        // An index outside 0 to 3 opens the full list: 5 becomes 0 here, whereas OnPageClick would
        // clamp it to 3.
        initIndex = data && data->index >= 0 && data->index <= 3 ? data->index : 0;
    }
    ScrollToTop();
    // The show counter has to advance before FlashItem, so that a badge that runs out with this
    // opening is already gone in the first drawing.
    SetNewBuildData();
    FlashButton();
    FlashItem();
    // The search looks only at active entries bound to a row, so it has to follow FlashItem. It
    // also scrolls the entry into view before the finger is placed on it.
    if (byArrow)
        if (engine::Transform* entry = GetGuideFingerTrans(guidePointTargetBuildID, true)) {
            if (tips) tips->ShowGuideFingerByClickArror(entry, true, maskTrans.get());
            engine::Log::Info(fmt::format("guide finger: build list entry {0} (from the arrow)", guidePointTargetBuildID));
        }
    // Restarting the timer gives the first timed refresh a full second after the drawing above.
    curTime = 0.f;
    startUpdate = true;
}

void Build_Select_Panel::OnHide() {
    startUpdate = false;
    if (auto* arrows = FrameworkHooksGuide()) arrows->HideGuidFinger();
}

// Keeps stock, counts and conditions current while the list is open. The unforced refresh redraws
// only entries whose key changed. The timer is set to 0 instead of being reduced by 1, so a very
// long frame leads to one refresh and not to several.
void Build_Select_Panel::Update() {
    if (!startUpdate) return;
    curTime += engine::Time::deltaTime();
    if (curTime > 1.f) {
        curTime = 0.f;
        FlashItem(false);
    }
}

void Build_Select_Panel::OnPageClick(int index, bool playMusic) {
    if (playMusic) build_ui::Sound(MusicType_UI::M_Click);
    initIndex = std::clamp(index, 0, 3);
    ScrollToTop();
    FlashButton();
    FlashItem();
    if (auto* arrows = FrameworkHooksGuide()) arrows->HideGuidFinger();
}

void Build_Select_Panel::SwitchPage(int index) {
    // Asking for the current tab does nothing, which keeps the scroll position and the guide
    // finger.
    if (index != initIndex) OnPageClick(index);
}

void Build_Select_Panel::SetNewBuildData() {
    auto* list = GameDataMgr::Ins()->GetNewBuildSaveDataList();
    if (!list) return;
    for (auto& rec : *list) {
        if (!rec) continue;
        // Called once per opening. A record that starts at 0 keeps its badge through counts 1, 2
        // and 3 and loses it at 4. A kind met for the first time gets its record later in the same
        // opening, from CheckNewBuild, so that opening is not counted.
        rec->showCount += 1;
        if (rec->showCount > 3) rec->isNew = false;
    }
}

void Build_Select_Panel::SetList(int buildType) {
    // The progress is read once for the whole pass. Rows are appended in table order to lists that
    // FlashItem has emptied beforehand; calling this alone would add duplicates.
    const auto order = UnlockOrder();
    for (const auto& row : BuildBase_ExcleData::GetArray()) {
        if (row.BuildType != buildType) continue;
        switch (build_ui::Classify(row, order)) {
            case build_ui::UnlockClass::Unlocked: unlockBaseExcleFieldList.push_back(&row); break;
            case build_ui::UnlockClass::Next: waitUnlockBaseExcleFieldList.push_back(&row); break;
            case build_ui::UnlockClass::Locked: lockedBaseExcleFieldList.push_back(&row); break;
        }
    }
}

// Rebuilds the order of the current tab and binds it to the entries: unlocked kinds first, then
// the next ones, then the locked ones. It works from the live state each time, so a kind that was
// just unlocked moves up by itself.
void Build_Select_Panel::FlashItem(bool force) {
    ++refreshCount;
    allBuildBaseExcleFieldList.clear();
    unlockBaseExcleFieldList.clear();
    waitUnlockBaseExcleFieldList.clear();
    lockedBaseExcleFieldList.clear();
    if (initIndex == 0) {
        for (int t = 1; t <= 3; ++t) SetList(t);
    } else {
        SetList(initIndex);
    }
    // The test is true when the build conditions are met, so unlocked kinds that still fail one go
    // behind those that can be built. The index of the failed condition is not needed here.
    MoveNotMatchToEnd(unlockBaseExcleFieldList, [](const BuildBase_ExcleField* row) {
        short fail = 0;
        return GlobalMethod::CheckMeetCondition(*row, fail);
    });
    allBuildBaseExcleFieldList.insert(allBuildBaseExcleFieldList.end(), unlockBaseExcleFieldList.begin(),
                                      unlockBaseExcleFieldList.end());
    allBuildBaseExcleFieldList.insert(allBuildBaseExcleFieldList.end(), waitUnlockBaseExcleFieldList.begin(),
                                      waitUnlockBaseExcleFieldList.end());
    allBuildBaseExcleFieldList.insert(allBuildBaseExcleFieldList.end(), lockedBaseExcleFieldList.begin(),
                                      lockedBaseExcleFieldList.end());
    const std::size_t n = allBuildBaseExcleFieldList.size();
    engine::Transform* content = scrollRect && scrollRect->content ? scrollRect->content.get() : transform();
    // Entries are added when the tab needs more but not removed. After 12 rows on one tab, a tab
    // with 4 rows uses entries 0 to 3 and hides the other 8 further down until they are needed
    // again.
    while (itemList.size() < n) {
        Build_Select_Panel_Item* it = MakeItem(content);
        itemList.emplace_back(it);
    }
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        Build_Select_Panel_Item* it = itemList[i].get();
        if (!it) continue;
        if (i < n) {
            engine::RectTransform* rt = it->gameObject()->rectTransform();
            // Entry 0 sits at -4 and entry 2 at -2 * kItemHeight - 4. Position and layout flag are
            // touched only on a real change, so the timed refresh does not cause a new layout
            // every second.
            const glm::vec2 at{0, -static_cast<float>(i) * kItemHeight - 4};
            if (rt->anchoredPosition != at) {
                rt->anchoredPosition = at;
                rt->MarkDirty();
            }
            if (!it->gameObject()->activeSelf()) it->gameObject()->SetActive(true);
            it->Flash(*allBuildBaseExcleFieldList[i], force);
        } else if (it->gameObject()->activeSelf()) {
            it->gameObject()->SetActive(false);
        }
    }
    if (scrollRect && scrollRect->content) {
        // The content must be as tall as its rows, since SetScrollRectPos takes the scroll range
        // from it.
        const float h = static_cast<float>(n) * kItemHeight + 8;
        if (scrollRect->content->sizeDelta.y != h) {
            scrollRect->content->sizeDelta = {0, h};
            scrollRect->content->MarkDirty();
        }
    }
}

void Build_Select_Panel::FlashButton() {
    engine::Ref<engine::ui::Button>* blue[4] = {&BlueAll_Btn, &BlueMat_Btn, &BlueGoods_Btn, &BlueLogistics_Btn};
    engine::Ref<engine::GameObject>* white[4] = {&WhiteAll_Obj, &WhiteMat_Obj, &WhiteGoods_Obj, &WhiteLogistics_Obj};
    for (int i = 0; i < 4; ++i) {
        // The current tab shows its plate instead of its button, so it cannot be tapped again.
        SetActive(blue[i]->get(), i != initIndex);
        SetActive(white[i]->get(), i == initIndex);
    }
}

void Build_Select_Panel::SetBGLenth() {
    if (BG_RectTrans) {
        const float len = buildSelect_LongBG ? longBGLenth : shortBGLenth;
        BG_RectTrans->sizeDelta = {700, len};
        // The centre moves with the length so that the bottom edge stays at -640 and the panel
        // grows upwards: a length of 800 gives a centre of -240 and a top edge at 160.
        BG_RectTrans->anchoredPosition = {0, -640 + len / 2};
        BG_RectTrans->MarkDirty();
    }
    if (ResizeArow_Trans)
        if (auto* t = ResizeArow_Trans->GetComponent<engine::ui::Text>()) t->SetText(buildSelect_LongBG ? "v" : "^");
}

void Build_Select_Panel::ScrollToTop() {
    if (!scrollRect) return;
    // Movement is stopped first, or a list still gliding from a swipe would drift away from the
    // top again. Position 1 is the top.
    scrollRect->StopMovement();
    scrollRect->SetVerticalNormalizedPosition(1.f);
}

Build_Select_Panel_Item* Build_Select_Panel::GetGuideItemByRoomType(int roomType) const {
    // A hidden entry still holds the row it showed last, so without the activeSelf test a kind
    // from another tab could be returned.
    for (const auto& it : itemList)
        if (it && it->gameObject()->activeSelf() && it->GetBuildBaseExcleData() &&
            it->GetBuildBaseExcleData()->ID == roomType)
            return it.get();
    return nullptr;
}

engine::ui::Button* Build_Select_Panel::GetGuideButtonByRoomType(int roomType) const {
    Build_Select_Panel_Item* it = GetGuideItemByRoomType(roomType);
    return it ? it->guideButton() : nullptr;
}

engine::Transform* Build_Select_Panel::GetGuideFingerTrans(int buildID, bool setScrollPos) {
    Build_Select_Panel_Item* it = GetGuideItemByRoomType(buildID);
    if (!it) return nullptr;
    if (setScrollPos) SetScrollRectPos(it, true);
    return it->GetGuideFingerTrans();
}

// The index is not a room type: 3 leads to type 4. A type that the current tab does not list gives
// null, as does an index outside 0 to 3.
engine::ui::Button* Build_Select_Panel::GetGuideButton(int index) const {
    switch (index) {
        case 0: return BlueLogistics_Btn.get();
        case 1: return GetGuideButtonByRoomType(1);
        case 2: return GetGuideButtonByRoomType(2);
        case 3: return GetGuideButtonByRoomType(4);
        default: return nullptr;
    }
}

void Build_Select_Panel::ScrollItemToTop(Build_Select_Panel_Item* item) {
    if (!item) {
        engine::Log::Error("没有找到需要滚动到的建筑 Item");
        return;
    }
    SetScrollRectPos(item, false);
}

// A type that is not listed passes null on, and the overload logs it and returns.
void Build_Select_Panel::SetScrollRectPos(int roomID) { SetScrollRectPos(GetGuideItemByRoomType(roomID), true); }

void Build_Select_Panel::SetScrollRectPos(Build_Select_Panel_Item* item, bool alignCenter) {
    if (!item || !item->gameObject()->activeInHierarchy()) {
        engine::Log::Error("滚动目标为空或未激活");
        return;
    }
    if (!scrollRect || !scrollRect->content) return;
    engine::RectTransform* content = scrollRect->content.get();
    engine::RectTransform* viewport = scrollRect->viewport ? scrollRect->viewport.get() : scrollRect->gameObject()->rectTransform();
    // FlashItem may just have moved entries and resized the content, so the layout is brought up
    // to date before anything is measured.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    const engine::Rect contentRect = engine::ui::GetRect(content);
    const float viewH = engine::ui::GetRect(viewport).height;
    const float range = contentRect.height - viewH;
    scrollRect->StopMovement();
    // Content that fits into the view cannot scroll; this also keeps the division below from
    // dividing by zero.
    if (range <= 0) {
        scrollRect->SetVerticalNormalizedPosition(1.f);
        return;
    }
    const engine::Rect b = engine::ui::BoundsRelativeTo(item->gameObject()->rectTransform(), content);
    // Content height plus y is its top edge, and the offset is the distance from there to the
    // wanted top of the view. With content from -1000 to 0, a view of 400 and an item from -600 to
    // -500, centring gives 550 - 200 = 350 and top alignment gives 500. The range is 600, so the
    // positions are about 0.42 and 0.17.
    const float centre = b.y + b.height / 2;
    const float offset = alignCenter ? contentRect.height + contentRect.y - centre - viewH / 2
                                     : contentRect.height + contentRect.y - (centre + b.height / 2);
    // The clamp serves items near an end: a centre 50 below the top gives -150, which becomes 0
    // and thus position 1.
    scrollRect->SetVerticalNormalizedPosition(1.f - std::clamp(offset, 0.f, range) / range);
}

void Build_Select_Panel::HideQuietly() {
    // The previous setting is put back after closing, so only this one close is affected.
    const bool audio = OpenAudio;
    OpenAudio = false;
    CloseSelf();
    OpenAudio = audio;
}

}  // namespace game

// ---------------------------------------------------------------- registration

#include "game/screens/building_main_panel.h"
#include "game/screens/building_main_panel_delete.h"
#include "game/screens/dish_panel.h"
#include "game/screens/room_under_build_panel.h"

namespace game {

// A name that is already registered is left alone, so an earlier registration under that name
// stays in force and a repeated call adds nothing.
void RegisterBuildScreens() {
    if (!UIScreenRegistry::Contains("Build_Select_Panel")) UIScreenRegistry::Register<Build_Select_Panel>(Build_Select_Panel::Build);
    if (!UIScreenRegistry::Contains("BuildConfim_Panel")) UIScreenRegistry::Register<BuildConfim_Panel>(BuildConfim_Panel::Build);
    if (!UIScreenRegistry::Contains("BuildConfim_Condition_Panel"))
        UIScreenRegistry::Register<BuildConfim_Condition_Panel>(BuildConfim_Condition_Panel::Build);
    if (!UIScreenRegistry::Contains("RoomUnderBuild_Panel"))
        UIScreenRegistry::Register<RoomUnderBuild_Panel>(RoomUnderBuild_Panel::Build);
    if (!UIScreenRegistry::Contains("BuildingMain_Panel")) UIScreenRegistry::Register<BuildingMain_Panel>(BuildingMain_Panel::Build);
    if (!UIScreenRegistry::Contains("BuildingMain_Delete_Panel"))
        UIScreenRegistry::Register<BuildingMain_Delete_Panel>(BuildingMain_Delete_Panel::Build);
    if (!UIScreenRegistry::Contains("Dish_Panel")) UIScreenRegistry::Register<Dish_Panel>(Dish_Panel::Build);
    // A finished construction closes its construction screen.
    RoomState_Build::onSiteEnded = [](RoomState_Build* site) {
        // Without a loaded screen there is nothing to close. The site is passed on so that the
        // screen can compare it with the one it shows.
        if (auto* panel = UIMgr::Loaded<RoomUnderBuild_Panel>()) panel->HideIfShowingThis(site);
    };
}

}  // namespace game
