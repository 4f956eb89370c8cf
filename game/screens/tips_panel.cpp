/*
 * Runs the game's short notices from one panel: Show methods take the requests, and Update methods
 * on the panel and its tabs time them out. A survivor request changes the counters in
 * peopleTipControllerDic and then its tab, which slides in, counts down, slides out and calls
 * HidePeopleTips to free its slot. Expedition tabs draw on the same posUsedArray but keep their
 * own timers. Build must create the objects before OnInit records their rest positions and hides
 * them, and OnInit must run before a tab is requested, since it sizes the slots and fills the
 * counters.
 */
#include "game/screens/tips_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_factory.h"
#include "game/config/game_const.h"
#include "game/config/tables.h"
#include "game/config/text_rules.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_animation.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;
namespace tw = engine::tween;

namespace {
// Searches by TipsId instead of indexing, so gaps or reordering in the sheet do no harm. The first
// row with the id wins; null means there is none.
const TipsShow_ExcleField* TipsShowRow(int id) {
    for (const auto& r : TipsShow_ExcleData::GetArray())
        if (r.TipsId == id) return &r;
    return nullptr;
}

std::string Text(const std::vector<std::int32_t>& pair, std::initializer_list<FormatArg> params = {}) {
    // The pair holds the two indices of a translated text. A shorter one gives an empty string,
    // which keeps pair[1] within bounds.
    if (pair.size() < 2) return {};
    return TranstionMgr::GetTranstion(pair[0], pair[1], params);
}

// A tab: body (moving), its background, icon and text.
engine::Transform* MakeTab(const std::string& name, engine::Transform* parent, glm::vec2 pos) {
    engine::GameObject* body = UIFactory::Node(name, parent, pos, {300, 64});
    // The child names bg, icon and desc must stay as they are: OnInit and MakePeopleItem find the
    // parts of a tab by them.
    auto* bg = UIFactory::AddImage("bg", body->transform(), engine::Color::white(), {0, 0}, {300, 64});
    // A notice must not catch clicks meant for the screen below it, so raycasts are off on every
    // part.
    bg->raycastTarget = false;
    auto* icon = UIFactory::AddImage("icon", body->transform(), engine::Color::white(), {-118, 0}, {48, 48});
    icon->raycastTarget = false;
    auto* desc = UIFactory::AddText("desc", body->transform(), "", 22, {30, 0}, {220, 60});
    desc->alignment = TextAnchor::MiddleLeft;
    desc->raycastTarget = false;
    return body->transform();
}

// Three rounds of the icon shaking by 6 units (0.48 s), kept and paused between uses.
tw::Sequence ShakeOf(engine::ui::Image* icon, glm::vec2 rest) {
    tw::Sequence s = tw::NewSequence();
    engine::RectTransform* rt = icon->transform()->AsRect();
    if (!rt) return s;
    engine::Ref<engine::RectTransform> r = rt;
    for (int i = 0; i < 3; ++i) {
        s.Append(tw::DOAnchorPos(rt, rest + glm::vec2(6, 0), 0.04f));
        // This leg covers 12 units against 6 for the outer two, so it gets 0.08 s instead of 0.04
        // s and the average speed stays at 150 units per second.
        s.Append(tw::DOAnchorPos(rt, rest - glm::vec2(6, 0), 0.08f));
        s.Append(tw::DOAnchorPos(rt, rest, 0.04f));
    }
    // Without this the sequence would be gone after its first run, and the tabs could not Restart
    // it for later requests. The Pause keeps it from shaking as soon as it is built.
    s.SetAutoKill(false);
    s.Pause();
    return s;
}

}  // namespace

// ---- the counters ----

bool TipsParm::Init(int tipID) {
    const TipsShow_ExcleField* row = TipsShowRow(tipID);
    *this = TipsParm{};
    // The id is kept even when the row is missing; the other fields then hold their defaults. The
    // reset above also clears the live counters, so Init is for setup, not for a kind that is on
    // screen.
    tipId = tipID;
    if (!row) return false;
    baseShowTime = row->BaseShowTime;
    maxShowTimg = row->MaxShowTime;
    priority = row->Priority;
    ConstCDtime = static_cast<float>(row->ShowCd);
    return true;
}

// ---- the panel ----

Tips_Panel::Tips_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Tips;
    showMode = UIShowMode::Null;
    isTopUI = true;
}

Tips_Panel* Tips_Panel::Ins() { return UIMgr::Loaded<Tips_Panel>(); }

void Tips_Panel::Build(Tips_Panel& p) {
    engine::Transform* root = p.transform();
    // Neither template is ever shown. OnInit hides both, and afterwards they only supply the
    // anchored position and, for survivor tabs, the parent; MakeTab builds each real tab afresh.
    p.peopleTemplate = MakeTab("PeopleItem", root, {-210, 440});
    p.exploreTemplate = MakeTab("ExploreItem", root, {-210, 440});
    auto* normal = UIFactory::AddImage("NormalTip", root, {0.05f, 0.05f, 0.06f, 0.85f}, {0, 0}, {560, 64});
    normal->raycastTarget = false;
    p.NormalTip_Obj = normal->gameObject();
    p.NormalTip_Text = UIFactory::AddText("Text", normal->transform(), "", 26, {0, 0}, {540, 60});
    p.NormalTip_Text->alignment = TextAnchor::MiddleCenter;
    p.NormalTip_Text->raycastTarget = false;
    auto* banner = UIFactory::AddImage("TaskComplete", root, {0.2f, 0.55f, 0.25f, 0.95f}, {-130, 300}, {420, 70});
    banner->raycastTarget = false;
    auto* bt = UIFactory::AddText("Text", banner->transform(), "Task complete", 28, {0, 0}, {400, 60});
    bt->alignment = TextAnchor::MiddleCenter;
    bt->raycastTarget = false;
    p.TaskComplete_Trans = banner->transform();
    auto* hand = UIFactory::AddImage("GuidePoint_Sp", root, engine::Color::white(), {0, 0}, {80, 80});
    hand->raycastTarget = false;
    FunctionMergeSprites::LoadSprite(hand, "UICommon", "Finger");
    p.GuidePoint_Sp = hand->transform();
}

void Tips_Panel::OnInit() {
    // A second pass would read the banner's hidden place as its show place, and would refill the
    // counters that live tabs point into.
    if (initDone_) return;
    initDone_ = true;
    if (TaskComplete_Trans) {
        taskCompleteShowPos = TaskComplete_Trans->localPosition();
        // Only x differs from the show position, so the banner moves in a straight horizontal
        // line.
        taskCompleteHidePos = {-503.f, taskCompleteShowPos.y, taskCompleteShowPos.z};
        TaskComplete_Trans->SetLocalPosition(taskCompleteHidePos);
        TaskComplete_Trans->gameObject()->SetActive(false);
        // Comes after both positions are set, because the sequence copies them when it is built.
        BuildTaskCompleteSeq();
    }
    if (NormalTip_Obj) {
        // ShowNormalTip starts each rise from this height.
        normalTipsOrgPosY = NormalTip_Obj->transform()->localPosition().y;
        NormalTip_Obj->SetActive(false);
    }
    if (peopleTemplate) peopleTemplate->gameObject()->SetActive(false);
    if (exploreTemplate) exploreTemplate->gameObject()->SetActive(false);
    if (GuidePoint_Sp) GuidePoint_Sp->gameObject()->SetActive(false);
    // The kinds by priority, highest first; equal priorities keep the sheet's order.
    std::vector<const TipsShow_ExcleField*> rows;
    for (const auto& r : TipsShow_ExcleData::GetArray()) rows.push_back(&r);
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Priority > b->Priority; });
    // The order of this list decides which waiting kind HidePeopleTips promotes. It must not grow
    // or be re-sorted once tabs exist: m_tipsParm in each tab points at an element of this vector.
    peopleTipControllerDic.clear();
    for (const auto* r : rows) {
        TipsParm parm;
        parm.Init(r->TipsId);
        peopleTipControllerDic.emplace_back(static_cast<PeopleTipState>(r->TipsId), parm);
    }
    // At least one kind may show. With 0, ShowPeopleState would never find room and every request
    // would wait for ever.
    maxVisible_ = std::max<int>(1, GameConst::Ins()->MaxVisibleTips);
    const glm::vec2 base = peopleTemplate && peopleTemplate->AsRect() ? peopleTemplate->AsRect()->anchoredPosition : glm::vec2(-210, 440);
    peopleStatePosArray.clear();
    // The <= makes one slot more than maxVisible_, which leaves room for an expedition tab, as
    // ShowingKinds does not count those. With maxVisible_ 3 and a base y of 440 the slots lie at
    // 440, 365.76, 291.52 and 217.28.
    for (int i = 0; i <= maxVisible_; ++i) peopleStatePosArray.push_back({base.x, base.y - kSlotStep * static_cast<float>(i)});
    posUsedArray.assign(peopleStatePosArray.size(), false);
    // The two expedition tabs.
    const auto& explor = TipExplor_ExcleData::GetArray();
    // Both tabs are built up front and stay hidden, unlike the survivor tabs, which are made on
    // the first request for their kind.
    for (ExploreTipState s : {ExploreTipState::ExploreSuccess, ExploreTipState::ExploreFail}) {
        if (!exploreTemplate) break;
        const glm::vec2 at = exploreTemplate->AsRect() ? exploreTemplate->AsRect()->anchoredPosition : glm::vec2(-210, 440);
        engine::GameObject* copy = MakeTab(fmt::format("ExploreItem_{0}", static_cast<int>(s)), transform(), at)->gameObject();
        auto* item = copy->AddComponent<Tips_Panel_ExploreItem>();
        item->panel = this;
        item->state = s;
        item->TweenTrans = copy->transform();
        item->bg = copy->transform()->Find("bg")->gameObject()->GetComponent<engine::ui::Image>();
        item->icon = copy->transform()->Find("icon")->gameObject()->GetComponent<engine::ui::Image>();
        item->desc = copy->transform()->Find("desc")->gameObject()->GetComponent<engine::ui::Text>();
        const auto [colour, iconName] = TabArt(static_cast<int>(s), true);
        FunctionMergeSprites::LoadSprite(item->bg.get(), "PeopleNotice", colour);
        FunctionMergeSprites::LoadSprite(item->icon.get(), "PeopleNotice", iconName);
        // States count from 1 and rows from 0: state 1 reads row 0, state 2 reads row 1.
        const std::size_t idx = static_cast<std::size_t>(s) - 1;
        if (idx < explor.size()) {
            item->baseTimer = explor[idx].BaseShowTime;
            item->desc->SetText(Text(explor[idx].SingleText));
        } else {
            // No row: the tab shows no text and leaves at once.
            engine::Log::Error(fmt::format("TipExplor: no row {0}", idx));
        }
        // The rest position has to be read before the shake is built, since ShakeOf bakes it into
        // its tweens.
        item->recordOrignPos = item->icon->transform()->AsRect() ? item->icon->transform()->AsRect()->anchoredPosition : glm::vec2(0);
        item->sharkSeq = ShakeOf(item->icon.get(), item->recordOrignPos);
        copy->SetActive(false);
        exploreMonoItemDic[s] = item;
    }
}

std::pair<std::string, std::string> Tips_Panel::TabArt(int kind, bool explore) {
    auto art = [](const char* c, const char* i) { return std::pair<std::string, std::string>{std::string("PeopleNotice_") + c, std::string("PeopleNotice_") + i}; };
    // The flag says which enum kind belongs to: 1 with explore set is the success tab, while
    // without it the number is cast to PeopleTipState. Unknown kinds give two empty names.
    if (explore) {
        if (kind == 1) return art("Green", "ExploreSuccess");
        if (kind == 2) return art("Yellow", "ExploreFail");
        return {};
    }
    switch (static_cast<PeopleTipState>(kind)) {
        case PeopleTipState::Coming: return art("Green", "NewComing");
        // The six death kinds share one look, yet each keeps its own tab and counters, because
        // those are keyed by state.
        case PeopleTipState::Death:
        case PeopleTipState::DeathByWater:
        case PeopleTipState::DeathByFood:
        case PeopleTipState::DeathBySick:
        case PeopleTipState::DeathBySleep:
        case PeopleTipState::DeathByHomeless: return art("Red", "Death");
        case PeopleTipState::Water: return art("Yellow", "Water");
        case PeopleTipState::Food: return art("Yellow", "Food");
        case PeopleTipState::Sick: return art("Yellow", "Sick");
        case PeopleTipState::Sleep: return art("Yellow", "Sleep");
    }
    return {};
}

TipsParm* Tips_Panel::Parm(PeopleTipState state) {
    // The result points into the list itself, so changes made through it are the kind's real
    // state. Null means the sheet has no row for the kind.
    for (auto& [k, p] : peopleTipControllerDic)
        if (k == state) return &p;
    return nullptr;
}

// Counts kinds, not requests: a kind with showingCount 5 adds one. A tab that is sliding out still
// counts, as its showingCount is cleared only in HidePeopleTips.
int Tips_Panel::ShowingKinds() const {
    int n = 0;
    for (const auto& [k, p] : peopleTipControllerDic)
        if (p.showingCount != 0) ++n;
    return n;
}

glm::vec2 Tips_Panel::SlotPos(int i) const {
    // An index outside the list, such as the -1 of a kind without a slot, gives the origin.
    return i >= 0 && i < static_cast<int>(peopleStatePosArray.size()) ? peopleStatePosArray[static_cast<std::size_t>(i)] : glm::vec2(0);
}

short Tips_Panel::TakeFreeSlot() {
    // The lowest free index is the highest place on screen, so gaps fill from the top. The slot is
    // marked here and stays taken until FreeSlot; -1 means none is left.
    for (std::size_t i = 0; i < posUsedArray.size(); ++i)
        if (!posUsedArray[i]) {
            posUsedArray[i] = true;
            return static_cast<short>(i);
        }
    return -1;
}

void Tips_Panel::FreeSlot(int i) {
    // Ignoring bad indices lets the hide paths pass a posIndex of -1 without checking it first.
    if (i >= 0 && i < static_cast<int>(posUsedArray.size())) posUsedArray[static_cast<std::size_t>(i)] = false;
}

Tips_Panel_PeopleItem* Tips_Panel::MakePeopleItem(PeopleTipState state) {
    // One tab serves a kind for good: hiding only deactivates it, and the next request gets the
    // same object back. An entry whose reference has gone null is built again.
    if (auto it = peopleMonoItemDic.find(state); it != peopleMonoItemDic.end() && it->second) return it->second.get();
    if (!peopleTemplate) return nullptr;
    const glm::vec2 at = peopleTemplate->AsRect() ? peopleTemplate->AsRect()->anchoredPosition : glm::vec2(-210, 440);
    engine::GameObject* copy = MakeTab(fmt::format("PeopleItem_{0}", static_cast<int>(state)), peopleTemplate->parent(), at)->gameObject();
    auto* item = copy->AddComponent<Tips_Panel_PeopleItem>();
    item->panel = this;
    item->TweenTrans = copy->transform();
    item->bg = copy->transform()->Find("bg")->gameObject()->GetComponent<engine::ui::Image>();
    item->icon = copy->transform()->Find("icon")->gameObject()->GetComponent<engine::ui::Image>();
    item->desc = copy->transform()->Find("desc")->gameObject()->GetComponent<engine::ui::Text>();
    copy->SetActive(false);
    peopleMonoItemDic[state] = item;
    return item;
}

// The caller must set posIndex and the counts first, since ShowTips takes the target place, the
// animation and the text from them.
void Tips_Panel::PlaceAndShow(PeopleTipState state, TipsParm& parm) {
    Tips_Panel_PeopleItem* item = MakePeopleItem(state);
    if (!item) return;
    item->gameObject()->SetActive(true);
    item->ShowTips(state, parm);
}

void Tips_Panel::ShowPeopleState(PeopleTipState state) {
    TipsParm* parm = Parm(state);
    if (!parm) {
        // A kind without its row never shows.
        engine::Log::Error(fmt::format("TipsShow: no row {0}; the tip is dropped", static_cast<int>(state)));
        return;
    }
    MakePeopleItem(state);
    const float now = engine::Time::time();
    auto merge = [&] {
        // curTotalShowTime is left running here, so repeated requests lengthen the stay only up to
        // maxShowTimg.
        parm->curTime = 0;
        ++parm->showingCount;
        PlaceAndShow(state, *parm);
    };
    if (ShowingKinds() < maxVisible_) {
        if (parm->showingCount != 0) {
            merge();
            return;
        }
        // Applies when a kind is about to open a new tab; merges skip it. With ConstCDtime 10 and
        // a last showing at 50 s, a request at 55 s is dropped and one at 60 s passes.
        if (now - parm->cdTime < parm->ConstCDtime) return;
        parm->curTotalShowTime = 0;
        const short slot = TakeFreeSlot();
        if (slot < 0) {
            engine::Log::Error("BUG,可以显示，但是没有空位");
            return;
        }
        parm->posIndex = slot;
        merge();
        return;
    }
    if (parm->showingCount != 0) {
        merge();
        return;
    }
    // Full: push out the lowest showing kind below this one, or wait.
    TipsParm* lowest = nullptr;
    PeopleTipState lowestKind{};
    // The comparison is strict, so a kind never pushes out an equal one. With priorities 5, 3 and
    // 2 showing, a request of priority 4 removes the 2, while another of priority 2 finds nothing
    // lower and waits.
    for (auto& [k, p] : peopleTipControllerDic)
        if (p.showingCount != 0 && p.priority < parm->priority && (!lowest || p.priority < lowest->priority)) {
            lowest = &p;
            lowestKind = k;
        }
    if (!lowest) {
        ++parm->waitingCount;
        return;
    }
    auto it = peopleMonoItemDic.find(lowestKind);
    if (it == peopleMonoItemDic.end() || !it->second) {
        ++parm->waitingCount;
        return;
    }
    // The callback runs after the slide-out, when the panel may be gone, so it holds a checked
    // reference. It also looks the counters up again instead of keeping parm.
    engine::Ref<Tips_Panel> self = this;
    it->second->isShow = false;
    it->second->HideTip([self, state] {
        if (!self) return;
        TipsParm* p = self->Parm(state);
        // The kind may have come on screen by another way during the slide. Going on would take a
        // second slot for it.
        if (!p || p->showingCount != 0) return;
        p->curTime = 0;
        p->curTotalShowTime = 0;
        // HidePeopleTips has already run and may have given the freed slot to a waiting kind, so a
        // free one is looked for afresh.
        const short slot = self->TakeFreeSlot();
        if (slot < 0) return;
        p->posIndex = slot;
        // Raising the count from 0 to 1 is what makes ShowTips slide the tab in instead of shaking
        // it.
        ++p->showingCount;
        self->PlaceAndShow(state, *p);
    });
}

void Tips_Panel::HidePeopleTips(PeopleTipState state) {
    TipsParm* parm = Parm(state);
    auto it = peopleMonoItemDic.find(state);
    if (!parm) engine::Log::Error("BUG");
    if (it == peopleMonoItemDic.end() || !it->second) engine::Log::Error("BUG");
    if (parm) {
        // Clearing the counts before the loop below keeps this kind from being promoted again.
        // HideTip deactivates its tab right after this call, which would blank a tab that had just
        // been reopened.
        parm->showingCount = 0;
        parm->curTotalShowTime = 0;
        parm->waitingCount = 0;
        // Must precede the promotion, so that the incoming kind can use this slot.
        FreeSlot(parm->posIndex);
        parm->posIndex = -1;
    }
    if (it != peopleMonoItemDic.end() && it->second) it->second->gameObject()->SetActive(false);
    // One waiting kind, the highest, comes in.
    for (auto& [k, p] : peopleTipControllerDic) {
        if (p.waitingCount <= 0) continue;
        p.curTime = 0;
        p.curTotalShowTime = 0;
        const short slot = TakeFreeSlot();
        // The kind keeps its waitingCount and gets another chance at the next hide.
        if (slot < 0) return;
        p.posIndex = slot;
        // waitingCount is still set on purpose: ShowTips reads it to choose the slide-in and then
        // moves it into showingCount.
        PlaceAndShow(k, p);
        return;
    }
}

void Tips_Panel_PeopleItem::ShowTips(PeopleTipState state, TipsParm& parm) {
    m_peopleTipState = state;
    m_tipsParm = &parm;
    // Stamped on merges too, so the cooldown runs from the latest request shown and not from the
    // moment the tab leaves.
    parm.cdTime = engine::Time::time();
    // A tab belongs to one kind, so its art and shake are set up once, while the icon is still at
    // rest.
    if (!isInit) {
        isInit = true;
        const auto [colour, iconName] = Tips_Panel::TabArt(static_cast<int>(state), false);
        FunctionMergeSprites::LoadSprite(bg.get(), "PeopleNotice", colour);
        FunctionMergeSprites::LoadSprite(icon.get(), "PeopleNotice", iconName);
        recordOrignPos = icon->transform()->AsRect() ? icon->transform()->AsRect()->anchoredPosition : glm::vec2(0);
        sharkSeq = ShakeOf(icon.get(), recordOrignPos);
    }
    targetPos = panel ? panel->SlotPos(parm.posIndex) : glm::vec2(0);
    hidePos = {Tips_Panel::kHideX, targetPos.y};
    engine::RectTransform* rt = TweenTrans->AsRect();
    // A count of 1 is a new tab and a waiting count is a promoted one; both start off to the side
    // at the slot's height. Otherwise the tab is already in place and only shakes, and a shake in
    // progress is left to finish.
    if (parm.showingCount == 1 || parm.waitingCount > 0) {
        if (rt) rt->SetAnchoredPosition(hidePos);
        TweenTrans->gameObject()->SetActive(true);
        if (rt) tw::DOAnchorPos(rt, targetPos, 0.3f).SetEase(tw::Ease::OutBack).SetTarget(TweenTrans.get());
    } else if (!sharkSeq.IsPlaying()) {
        sharkSeq.Restart();
    }
    // Has to stand between the slide test, which needs waitingCount, and the text, which needs
    // showingCount. A kind that waited through 3 requests comes in with showingCount 3 and the
    // plural text.
    if (parm.waitingCount > 0) {
        parm.showingCount = parm.waitingCount;
        parm.waitingCount = 0;
    }
    const TipsShow_ExcleField* row = TipsShowRow(static_cast<int>(state));
    if (row && desc) desc->SetText(parm.showingCount == 1 ? Text(row->SingleText) : Text(row->MultiText, {parm.showingCount}));
    isShow = true;
    engine::Log::Info(fmt::format("Tips: tab {0} x{1} in slot {2}", static_cast<int>(state), parm.showingCount, parm.posIndex));
}

void Tips_Panel_PeopleItem::HideTip(std::function<void()> done) {
    // Stops Update from calling HideTip again on each frame of the slide-out.
    isShow = false;
    sharkSeq.Pause();
    // A shake paused midway leaves the icon up to 6 units off its place, so it is put back for the
    // next showing.
    if (icon && icon->transform()->AsRect()) icon->transform()->AsRect()->SetAnchoredPosition(recordOrignPos);
    engine::Ref<Tips_Panel_PeopleItem> self = this;
    auto finish = [self, done] {
        if (!self) return;
        // Runs before done, because the callback from ShowPeopleState needs the slot that this
        // frees.
        if (self->panel) self->panel->HidePeopleTips(self->m_peopleTipState);
        self->TweenTrans->gameObject()->SetActive(false);
        if (done) done();
    };
    if (engine::RectTransform* rt = TweenTrans->AsRect())
        tw::DOAnchorPos(rt, {Tips_Panel::kHideX, targetPos.y}, 0.3f).SetEase(tw::Ease::OutBack).SetTarget(TweenTrans.get()).OnComplete(finish);
    else
        finish();
}

void Tips_Panel_PeopleItem::Update() {
    if (!isShow || !m_tipsParm) return;
    const float dt = engine::Time::deltaTime();
    m_tipsParm->curTime += dt;
    m_tipsParm->curTotalShowTime += dt;
    // With baseShowTime 3 and maxShowTimg 8, requests at 2, 4 and 6 s each restart curTime, which
    // would last until 9 s; the total ends the stay at 8 s.
    if (m_tipsParm->curTime >= m_tipsParm->baseShowTime || m_tipsParm->curTotalShowTime >= m_tipsParm->maxShowTimg) HideTip();
}

// Auto-kill is off for this sequence, so it does not end by itself and has to be killed with the
// tab.
void Tips_Panel_PeopleItem::OnDestroy() { sharkSeq.Kill(); }

// ---- expedition tabs ----

void Tips_Panel::ShowExploreTips(ExploreTipState tipState) {
    // Recorded before the filter, so states that have no tab are remembered too.
    lastExploreTip = static_cast<int>(tipState);
    if (tipState != ExploreTipState::ExploreSuccess && tipState != ExploreTipState::ExploreFail) return;
    const ExploreTipState other = tipState == ExploreTipState::ExploreSuccess ? ExploreTipState::ExploreFail : ExploreTipState::ExploreSuccess;
    auto mine = exploreMonoItemDic[tipState];
    auto theirs = exploreMonoItemDic[other];
    if (!mine) return;
    // A repeat request restarts the stay and shakes the icon; it needs no new slot.
    if (mine->gameObject()->activeSelf()) {
        mine->curTimer = 0;
        mine->sharkSeq.Restart();
        return;
    }
    if (theirs && theirs->gameObject()->activeSelf()) {
        // Replaced in place: the slot stays held.
        theirs->gameObject()->SetActive(false);
        theirs->isShow = false;
        mine->posIndex = theirs->posIndex;
        // With -1 here, a slide-out of the replaced tab that finishes late frees nothing, and the
        // slot stays with the new owner.
        theirs->posIndex = -1;
        mine->gameObject()->SetActive(true);
        // Taking over the other tab's position makes the swap appear on the spot, with no
        // slide-in.
        if (auto* rt = mine->TweenTrans->AsRect(); rt && theirs->TweenTrans->AsRect()) rt->SetAnchoredPosition(theirs->TweenTrans->AsRect()->anchoredPosition);
        mine->curTimer = 0;
        mine->isShow = true;
        mine->sharkSeq.Restart();
        return;
    }
    // Expedition tabs ignore priorities and maxVisible_; a free slot is all they need. They never
    // wait, so without one the request ends here.
    const short slot = TakeFreeSlot();
    if (slot < 0) {
        engine::Log::Error("BUG:下标错误");
        return;
    }
    mine->posIndex = slot;
    mine->gameObject()->SetActive(true);
    const glm::vec2 target = SlotPos(slot);
    if (auto* rt = mine->TweenTrans->AsRect()) {
        rt->SetAnchoredPosition({kHideX, target.y});
        tw::DOAnchorPos(rt, target, 0.3f).SetEase(tw::Ease::OutBack).SetTarget(mine->TweenTrans.get());
    }
    mine->curTimer = 0;
    mine->isShow = true;
    engine::Log::Info(fmt::format("Tips: expedition tab {0} in slot {1}", static_cast<int>(tipState), slot));
}

void Tips_Panel_ExploreItem::Update() {
    if (!isShow) return;
    curTimer += engine::Time::deltaTime();
    // There is no cap on the total stay as for survivor tabs: each repeat sets curTimer back to 0.
    if (curTimer >= baseTimer) HideTip();
}

void Tips_Panel_ExploreItem::HideTip() {
    isShow = false;
    engine::Ref<Tips_Panel_ExploreItem> self = this;
    auto finish = [self] {
        if (!self) return;
        self->sharkSeq.Pause();
        if (self->icon && self->icon->transform()->AsRect()) self->icon->transform()->AsRect()->SetAnchoredPosition(self->recordOrignPos);
        // Frees the index held when the slide ends, not when it began, because ShowExploreTips may
        // have handed the slot over in between.
        if (self->panel) self->panel->FreeSlot(self->posIndex);
        self->posIndex = -1;
        self->gameObject()->SetActive(false);
    };
    engine::RectTransform* rt = TweenTrans->AsRect();
    if (rt) {
        // The tab stores no target place, so it leaves at the height it has now.
        const glm::vec2 at = rt->anchoredPosition;
        tw::DOAnchorPos(rt, {Tips_Panel::kHideX, at.y}, 0.3f).SetEase(tw::Ease::OutBack).SetTarget(TweenTrans.get()).OnComplete(finish);
    } else {
        finish();
    }
}

void Tips_Panel_ExploreItem::OnDestroy() { sharkSeq.Kill(); }

// ---- plain tip and banner ----

void Tips_Panel::ShowNormalTip(const std::string& tipStr) {
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Tips);
    if (!NormalTip_Obj) return;
    engine::Transform* t = NormalTip_Obj->transform();
    glm::vec3 p = t->localPosition();
    // Going back to the rest height first makes a repeated tip rise from the same place instead of
    // climbing 100 units further each time.
    p.y = normalTipsOrgPosY;
    t->SetLocalPosition(p);
    NormalTip_Obj->SetActive(true);
    tw::DOLocalMoveY(t, normalTipsOrgPosY + 100.f, 0.3f).SetEase(tw::Ease::Linear).SetTarget(t);
    if (NormalTip_Text) NormalTip_Text->SetText(tipStr);
    // A new tip restarts the 3 s that Update counts, so the text on screen gets its full time.
    timer = 0;
    hideNormalTip = true;
}

int Tips_Panel::GetNormalTipIndex(NormalTipType type) { return text_rules::FloatingTipRow(static_cast<int>(type)); }

void Tips_Panel::ShowNormalTip(NormalTipType type) {
    const int row = GetNormalTipIndex(type);
    const auto& rows = TipsShowFloating_ExcleData::GetArray();
    // Tested as a signed number before the cast, which would turn -1 into a huge index.
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        engine::Log::Error(fmt::format("TipsShowFloating: no row {0}", row));
        return;
    }
    ShowNormalTip(Text(rows[static_cast<std::size_t>(row)].FloatingText));
}

void Tips_Panel::ShowNormalTip(int index1, int index2) { ShowNormalTip(TranstionMgr::GetTranstion(index1, index2, {})); }

// One run lasts 0.3 + 3 + 0.3 = 3.6 s and ends by deactivating the banner. The sequence is kept
// and replayed, so the positions it copied stay fixed until it is rebuilt.
void Tips_Panel::BuildTaskCompleteSeq() {
    engine::Transform* t = TaskComplete_Trans.get();
    taskCompleteSeq = tw::NewSequence();
    glm::vec3 show = taskCompleteShowPos, hide = taskCompleteHidePos;
    taskCompleteSeq.Append(tw::DOLocalMove(t, show, 0.3f).SetEase(tw::Ease::OutBack));
    taskCompleteSeq.AppendInterval(3.f);
    taskCompleteSeq.Append(tw::DOLocalMove(t, hide, 0.3f).SetEase(tw::Ease::OutBack));
    engine::Ref<engine::Transform> ref = t;
    taskCompleteSeq.AppendCallback([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
    taskCompleteSeq.SetAutoKill(false);
    taskCompleteSeq.Pause();
}

void Tips_Panel::ShowTaskCompleteTip() {
    if (!TaskComplete_Trans) return;
    // The last step of the previous run switched the banner off, so it must be active again before
    // the replay. A call during a run starts the 3.6 s over.
    TaskComplete_Trans->gameObject()->SetActive(true);
    if (!taskCompleteSeq.IsActive()) BuildTaskCompleteSeq();
    taskCompleteSeq.Restart();
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Tips);
}

// ---- guide pointers ----

void Tips_Panel::ShowGuideFinger(engine::Transform* uiTran, bool autoHide, engine::Transform* parentTransform) {
    if (!uiTran || !GuidePoint_Sp) return;
    GuidePoint_Sp->SetParent(parentTransform ? parentTransform : transform(), true);
    // Remembered so that Update can keep the hand on an element that moves.
    m_guideFingerTargetTrans = uiTran;
    ShowGuideFinger(uiTran->position(), autoHide);
}

void Tips_Panel::ShowGuideFinger(glm::vec3 uiPos, bool autoHide) {
    if (!GuidePoint_Sp) return;
    GuidePoint_Sp->gameObject()->SetActive(true);
    GuidePoint_Sp->SetPosition(uiPos);
    glm::vec3 l = GuidePoint_Sp->localPosition();
    // The given position may carry any depth; a local z of 0 brings the hand into its parent's
    // plane.
    l.z = 0;
    GuidePoint_Sp->SetLocalPosition(l);
    // Without autoHide this call starts neither the timeout nor the following in Update.
    if (autoHide) {
        curHideGuideFingertTimer = 0;
        isGuideFingerShowing = true;
    }
}

void Tips_Panel::HideGuidFinger() {
    isGuideFingerShowing = false;
    if (GuidePoint_Sp && GuidePoint_Sp->gameObject()->activeSelf()) {
        GuidePoint_Sp->gameObject()->SetActive(false);
        m_guideFingerTargetTrans = nullptr;
    }
}

void Tips_Panel::EnsureArrow() {
    // The arrow is made on first use and then reused. If the template is absent the reference
    // stays null and the next call tries again, so callers check it.
    if (guidePoint_3D_Trans) return;
    if (!engine::Templates::Has("GuidePointFinger_3D")) return;
    engine::GameObject* go = engine::Templates::Instantiate("GuidePointFinger_3D");
    if (!go) return;
    guidePoint_3D_Trans = go->transform();
    if (!go->GetComponent<ManualHideObj>()) go->AddComponent<ManualHideObj>();
}

void Tips_Panel::ShowSceneGuideArror(glm::vec3 worldPos, int targetBuildID) {
    EnsureArrow();
    if (guidePoint_3D_Trans) {
        guidePoint_3D_Trans->SetPosition(worldPos);
        guidePoint_3D_Trans->gameObject()->SetActive(true);
        if (auto* h = guidePoint_3D_Trans->gameObject()->GetComponent<ManualHideObj>()) h->HideObjByDelay();
    }
    // Set even when no arrow object could be made, so the click window below works without it.
    isGuideClickArror = true;
    guideClickTargetBuildID = targetBuildID;
    clickTimer = engine::Time::time();
}

void Tips_Panel::HideGuidePoint_3D_Obj() {
    EnsureArrow();
    if (guidePoint_3D_Trans) guidePoint_3D_Trans->gameObject()->SetActive(false);
}

// The id is written even when the answer is false, and an id of 0 or less counts as no target. An
// arrow shown at 10 s still answers true at 13.9 s but no longer at 14 s.
bool Tips_Panel::IsShowGuideFingerByClickArror(int& tagerBuildID) const {
    tagerBuildID = guideClickTargetBuildID;
    return isGuideClickArror && guideClickTargetBuildID > 0 && engine::Time::time() - clickTimer < 4.f;
}

void Tips_Panel::ShowGuideFingerByClickArror(engine::Transform* uiTran, bool autoHide, engine::Transform* parentTransform) {
    // Uses up the arrow's request, so the query above answers false until another arrow is shown.
    isGuideClickArror = false;
    guideClickTargetBuildID = 0;
    ShowGuideFinger(uiTran, autoHide, parentTransform);
}

void Tips_Panel::Update() {
    const float dt = engine::Time::deltaTime();
    if (hideNormalTip) {
        timer += dt;
        if (timer >= 3.f) {
            hideNormalTip = false;
            if (NormalTip_Obj) NormalTip_Obj->SetActive(false);
        }
    }
    if (isGuideFingerShowing) {
        curHideGuideFingertTimer += dt;
        // Copied each frame, because the element may move while the hand is up.
        if (m_guideFingerTargetTrans && GuidePoint_Sp) GuidePoint_Sp->SetPosition(m_guideFingerTargetTrans->position());
        if (curHideGuideFingertTimer > hideGuideFingerTimer) {
            isGuideFingerShowing = false;
            curHideGuideFingertTimer = 0;
            if (GuidePoint_Sp) GuidePoint_Sp->gameObject()->SetActive(false);
        }
    }
}

}  // namespace game
