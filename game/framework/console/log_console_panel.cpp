/*
 * Runs the console's pages once they are built. The log page mirrors the message store of
 * LogPanelMgr: OnEnable replays the stored messages into rows and then takes the manager's
 * callbacks for new, repeated and recycled messages, and OnDisable gives them back. A row is found
 * by message id through rowIndex_, which has to agree with the order of m_momoItemIDList after
 * every change to that list. The text pages share LogPanelBase: Awake names the tabs, Init makes
 * the buttons and fills the lines, and ShowTopBtnItem copies one tab's lines into pooled text
 * objects.
 */
#include "game/framework/console/log_console_panel.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/quality.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/layout.h"
#include "game/framework/util/math_extension.h"
#include "game/framework/save/settings_store_tools.h"
#include "game/game_info.h"

namespace game {

namespace {
engine::Ref<LogConsolePanel> currentPanel;
}

LogConsolePanel* LogConsolePanel::Ins() { return currentPanel.get(); }

void LogConsolePanel::Awake() {
    currentPanel = this;
    m_lock = SettingsStoreTools::GetBool(lockKey, false);
    m_normalLog = SettingsStoreTools::GetBool(normalLogKey, true);
    m_warningLog = SettingsStoreTools::GetBool(warningLog, true);
    m_errorLog = SettingsStoreTools::GetBool(errorLog, true);
    if (detailText) detailText->SetText("");
    if (clearBtn) clearBtn->onClick.AddListener([this] { HideAllLog(); });
    if (lockToggle) {
        // The saved value goes onto the toggle without a notification and before the listener
        // exists, so loading does not write the setting back.
        lockToggle->SetIsOnWithoutNotify(m_lock);
        lockToggle->onValueChanged.AddListener([this](bool on) {
            m_lock = on;
            SettingsStoreTools::SaveBool(lockKey, on);
        });
    }
    struct TypeToggle {
        engine::ui::Toggle* toggle;
        bool* state;
        const char* key;
    };
    // One loop serves the three type toggles. The listener outlives the loop, so it captures t by
    // value; t.state points at a flag inside this panel and stays valid as long as the panel does.
    for (TypeToggle t : {TypeToggle{normalToggle.get(), &m_normalLog, normalLogKey},
                         TypeToggle{warningToggle.get(), &m_warningLog, warningLog},
                         TypeToggle{errorToggle.get(), &m_errorLog, errorLog}}) {
        if (!t.toggle) continue;
        t.toggle->SetIsOnWithoutNotify(*t.state);
        t.toggle->onValueChanged.AddListener([this, t](bool on) {
            if (*t.state != on) {
                *t.state = on;
                SettingsStoreTools::SaveBool(t.key, on);
            }
            HideLog();
        });
    }
    if (filterInput)
        filterInput->onEndEdit.AddListener([this](std::string text) {
            m_filterStr = std::move(text);
            // InstantiateLog shows rows and makes missing ones but hides none. So every row is
            // hidden first, and DrwaLog then brings back those that pass the new filter.
            HideAllLog();
            DrwaLog();
        });
}

void LogConsolePanel::OnEnable() {
    // The callbacks are empty while the page is disabled, so messages that came in meanwhile are
    // picked up from the store here. Rows that already exist are found by id and not made twice.
    DrwaLog();
    if (LogPanelMgr* mgr = GetComponentInParent<LogPanelMgr>(true)) {
        // Each slot holds a single function, so enabling again replaces it and does not stack a
        // second one. The lambdas carry a plain this, which is why OnDisable has to empty the
        // slots.
        mgr->OnLogReceive = [this](const LogItem& i) { OnLogReceived(i); };
        mgr->OnLogCollapse = [this](const LogItem& i) { OnLogCollapse(i); };
        mgr->OnDiSpawn = [this](const LogItem& i) { OnDiSpawn(i); };
    }
}

void LogConsolePanel::OnDisable() {
    if (LogPanelMgr* mgr = GetComponentInParent<LogPanelMgr>(true)) {
        mgr->OnLogReceive = nullptr;
        mgr->OnLogCollapse = nullptr;
        mgr->OnDiSpawn = nullptr;
    }
}

void LogConsolePanel::OnDestroy() {
    for (auto& r : m_momoItemIDList)
        if (r) engine::Object::Destroy(r->gameObject());
    m_momoItemIDList.clear();
    rowIndex_.clear();
    // A newer panel may have put itself here in its own Awake; its entry must survive the end of
    // this one.
    if (currentPanel.get() == this) currentPanel.reset();
}

bool LogConsolePanel::TypeOn(ConsoleLogType t) const {
    return t == ConsoleLogType::Normal ? m_normalLog : t == ConsoleLogType::Warning ? m_warningLog : m_errorLog;
}

// The type switch is tested first, then the text. The filter is a case-sensitive substring search,
// and an empty filter lets every text through.
bool LogConsolePanel::Passes(const LogItem& item) const {
    if (!TypeOn(item.logType)) return false;
    return m_filterStr.empty() || item.message.find(m_filterStr) != std::string::npos;
}

// Gives null for an id without a row, which is normal for a message the filter held back, and also
// when the list entry itself is empty. Callers have to test the result.
LogItemID* LogConsolePanel::RowOf(std::uint64_t id) const {
    auto it = rowIndex_.find(id);
    return it == rowIndex_.end() ? nullptr : m_momoItemIDList[it->second].get();
}

// Rebuilds the whole index from the list. It is needed when an entry leaves the list and its id
// can no longer be read from the row, so that a targeted erase is impossible.
void LogConsolePanel::Reindex() {
    rowIndex_.clear();
    for (std::size_t i = 0; i < m_momoItemIDList.size(); ++i)
        if (m_momoItemIDList[i]) rowIndex_[m_momoItemIDList[i]->id] = i;
}

void LogConsolePanel::DrwaLog() {
    if (LogPanelMgr* mgr = GetComponentInParent<LogPanelMgr>(true))
        for (const LogItem& item : mgr->GetConsoleLogList()) InstantiateLog(item);
}

// Makes a message visible if it passes the filter, reusing its row when there is one. Replaying
// the whole store is therefore repeatable: a second pass switches rows on and adds none.
void LogConsolePanel::InstantiateLog(const LogItem& item) {
    if (!Passes(item)) return;
    if (LogItemID* row = RowOf(item.id)) {
        row->gameObject()->SetActive(true);
        return;
    }
    if (!rowFactory || !rowParent) return;
    LogItemID* row = rowFactory(rowParent.get());
    if (!row) return;
    engine::GameObject* go = row->gameObject();
    go->transform()->SetAsLastSibling();
    go->transform()->SetLocalPosition(glm::vec3(0.f));
    go->SetActive(true);
    row->Set(item);
    // A message may have repeated before its row was made, so the row takes over the count the
    // store has gathered. This comes after Set, which stores the text the count is appended to.
    if (item.count > 0) row->CollapseText(item.count);
    if (auto* btn = go->GetComponent<engine::ui::Button>()) {
        // The listener holds a Ref and tests it at the click, so it does not rely on a raw row
        // pointer.
        engine::Ref<LogItemID> r = row;
        btn->onClick.AddListener([r] {
            if (r) r->OnClick();
        });
    }
    // The index is taken before the push: with 3 rows in the list the new one gets index 3, which
    // is where emplace_back puts it.
    rowIndex_[item.id] = m_momoItemIDList.size();
    m_momoItemIDList.emplace_back(row);
}

void LogConsolePanel::HideAllLog() {
    for (auto& r : m_momoItemIDList)
        if (r) r->gameObject()->SetActive(false);
}

void LogConsolePanel::HideLog() {
    for (auto& r : m_momoItemIDList)
        if (r) r->gameObject()->SetActive(TypeOn(r->logType));
}

void LogConsolePanel::OnLogClick(std::uint64_t id) {
    LogPanelMgr* mgr = GetComponentInParent<LogPanelMgr>(true);
    if (!mgr || !detailText) return;
    // An id that has left the store gives null, and the detail text then keeps what it showed
    // before.
    if (const LogItem* item = mgr->GetConsoleLogParm(id)) detailText->SetText(item->stackTrace);
}

void LogConsolePanel::SetScrollRectPos() {
    if (m_lock || !scrollRect) return;
    // Many messages can arrive in one frame: the layout is brought up to date and the view
    // scrolled to the bottom once, at the end of the frame.
    scrollPending_ = true;
}

void LogConsolePanel::LateUpdate() {
    if (!scrollPending_) return;
    scrollPending_ = false;
    // The lock may have been switched on between the request and the end of the frame, so it is
    // tested again.
    if (m_lock || !scrollRect) return;
    // New rows change the height of the content. The layout has to be current before the position
    // is set, or the bottom would be that of the old height.
    if (scrollRect->content) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(scrollRect->content.get());
    scrollRect->SetVerticalNormalizedPosition(0.f);
}

void LogConsolePanel::OnLogReceived(const LogItem& item) {
    SetScrollRectPos();
    InstantiateLog(item);
    SetScrollRectPos();
}

void LogConsolePanel::OnLogCollapse(const LogItem& item) {
    LogItemID* row = RowOf(item.id);
    // No row means the message was filtered out so far. Nothing is lost, since the store keeps the
    // count and InstantiateLog reads it when the row is made.
    if (!row) return;
    if (!row->gameObject()->activeSelf()) row->gameObject()->SetActive(true);
    row->CollapseText(item.count);
}

void LogConsolePanel::OnDiSpawn(const LogItem& item) {
    // The store is full: the oldest row shows the new message. With no row to recycle (all
    // filtered out so far) a row is made.
    if (m_momoItemIDList.empty()) {
        InstantiateLog(item);
        return;
    }
    engine::Ref<LogItemID> row = m_momoItemIDList.front();
    m_momoItemIDList.erase(m_momoItemIDList.begin());
    if (!row) {
        // The empty entry leaves no id to erase, and the remaining rows have all moved, so the
        // index is built anew before InstantiateLog looks an id up in it.
        Reindex();
        InstantiateLog(item);
        return;
    }
    // The old id has to go before Set overwrites it, and before the shift below: its index is 0,
    // and lowering that would wrap the unsigned value. With ids 5, 6, 7 at 0, 1, 2 and new id 8,
    // the index ends as 6 at 0, 7 at 1 and 8 at 2.
    rowIndex_.erase(row->id);
    row->Set(item);
    m_momoItemIDList.push_back(row);
    // Every row moved one place towards the front.
    for (auto& [id, index] : rowIndex_) --index;
    rowIndex_[row->id] = m_momoItemIDList.size() - 1;
    row->transform()->SetAsLastSibling();
    // The recycled row may have been hidden or shown for its old message, so its visibility is
    // decided again for the new one.
    row->gameObject()->SetActive(Passes(item));
}

// ---- LogBtnPanel ----

void LogBtnPanel::Awake() {
    // The registry is read once, when the page first wakes. An action registered after that gets
    // no button on this page.
    if (!btnFactory || !btnParent) return;
    for (const auto& [label, action] : LogBtnResgiter::debugBtnDic()) {
        engine::ui::Button* made = btnFactory(btnParent.get());
        if (!made) return;
        engine::GameObject* go = made->gameObject();
        go->transform()->SetLocalPosition(glm::vec3(0.f));
        if (go->transform()->childCount() > 0)
            if (auto* t = go->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()) t->SetText(label);
        if (auto* b = go->GetComponent<engine::ui::Button>()) b->onClick.AddListener(action);
        go->SetActive(true);
        ++buttonCount;
    }
}

// ---- LogPanelBase ----

void LogPanelBase::ResgitTopBtn(const std::string& tabName) { tempRecotdList = &panelBtnDic[tabName]; }

// Appends to the tab last chosen with ResgitTopBtn; with no tab chosen the line is dropped. The
// target pointer stays valid while other tabs are added, because std::map does not move its
// entries.
void LogPanelBase::ResgisterItem(const std::string& label, const std::string& value) {
    if (tempRecotdList) tempRecotdList->push_back(LogPanelMgr::GetSpaceString(label, value));
}

// Needs topBtnsArray filled beforehand. The tabs are entered in the map first, then the buttons
// are made from it, and FillTabs writes the lines last, so ShowTopBtnItem is to be called after
// this.
void LogPanelBase::Init() {
    for (const std::string& tab : topBtnsArray) panelBtnDic[tab];
    if (topBtnFactory && topBtnParent) {
        for (const auto& [tab, lines] : panelBtnDic) {
            engine::ui::Button* made = topBtnFactory(topBtnParent.get());
            if (!made) break;
            engine::GameObject* go = made->gameObject();
            if (go->transform()->childCount() > 0)
                if (auto* t = go->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()) t->SetText(tab);
            if (auto* b = go->GetComponent<engine::ui::Button>()) {
                const std::string name = tab;
                // The map is walked in sorted key order, which need not be the order of
                // topBtnsArray. The click therefore looks its tab up by name to get the array
                // index that ShowTopBtnItem expects.
                b->onClick.AddListener([this, name] {
                    int idx = 0;
                    for (std::size_t i = 0; i < topBtnsArray.size(); ++i)
                        if (topBtnsArray[i] == name) idx = static_cast<int>(i);
                    m_selectIndex = idx;
                    ShowTopBtnItem(idx);
                });
            }
            go->SetActive(true);
        }
    }
    FillTabs();
}

engine::ui::Text* LogPanelBase::InstantiateObj() {
    if (!itemFactory || !itemParent) return nullptr;
    engine::ui::Text* t = itemFactory(itemParent.get());
    if (!t) return nullptr;
    t->transform()->SetLocalPosition(glm::vec3(0.f));
    itemObjList.emplace_back(t);
    return t;
}

// Shows one tab with a pool of text objects that grows to the longest tab shown and does not
// shrink. An index out of range leaves the display as it is.
void LogPanelBase::ShowTopBtnItem(int index) {
    if (index < 0 || index >= static_cast<int>(topBtnsArray.size())) return;
    auto it = panelBtnDic.find(topBtnsArray[static_cast<std::size_t>(index)]);
    if (it == panelBtnDic.end()) return;
    const std::vector<std::string>& lines = it->second;
    while (itemObjList.size() < lines.size())
        if (!InstantiateObj()) return;
    // Hides the surplus from the back. With 5 objects and 3 lines the loop visits 4 and 3 and then
    // stops; testing before the decrement keeps the unsigned index in range.
    for (std::size_t i = itemObjList.size(); i-- > lines.size();)
        if (itemObjList[i]) itemObjList[i]->gameObject()->SetActive(false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!itemObjList[i]) continue;
        itemObjList[i]->SetText(lines[i]);
        itemObjList[i]->gameObject()->SetActive(true);
    }
}

// ---- LogOtherPanel ----

void LogOtherPanel::Awake() {
    // The name has to be the one FillTabs passes on. Lines filed under another name would land in
    // a map entry that ShowTopBtnItem cannot reach.
    topBtnsArray = {"游戏信息"};
    m_selectIndex = 0;
    Init();
    ShowTopBtnItem(0);
}

// Called through Init from Awake, so resolution, quality and vertical sync are the values of that
// moment.
void LogOtherPanel::ResgiterSystemInfo(const std::string& tabName) {
    ResgitTopBtn(tabName);
    // Desktop builds have no store identity, installer or graphics-driver facts: shown as such.
    ResgisterItem("游戏名", kGameName);
    ResgisterItem("BundleID", "shelter.desktop");
    ResgisterItem("当前版本", "0.1");
    ResgisterItem("安装名称", "");
    ResgisterItem("分辨率", fmt::format("{0} X {1}", engine::Screen::width(), engine::Screen::height()));
    engine::render::Renderer* r = engine::render::Renderer::Current();
    ResgisterItem("显卡", r ? (r->Headless() ? "Software" : "SDL_Renderer") : "Null");
    ResgisterItem("显卡版本", "SDL2");
    ResgisterItem("显存大小", fmt::format("{0} MB", 0));
    ResgisterItem("多线程渲染", "False");
    ResgisterItem("渲染模式", "Direct");
    ResgisterItem("游戏质量", std::string(engine::platform::QualitySettings::LevelName(engine::platform::QualitySettings::GetQualityLevel())));
    const int v = engine::Time::vSyncCount();
    ResgisterItem("垂直同步", v == 0 ? "Don't Sync" : v == 1 ? "Every V Blank" : v == 2 ? "Every Second V Blank" : "UnKnow");
    ResgisterItem("抗锯齿级别", "0");
}

// ---- LogProfilerPanel ----

void LogProfilerPanel::Awake() {
    topBtnsArray = {"内存概况"};
    m_selectIndex = 0;
    Init();
    ShowTopBtnItem(0);
}

void LogProfilerPanel::ResgiterMemorySummary(const std::string& tabName) {
    ResgitTopBtn(tabName);
    // Linux gives no engine profiler figures: each reads 0.
    ResgisterItem("是否支持", "False");
    ResgisterItem("是否开启", "False");
    for (const char* label : {"Max Used Memory", "Mono Used Size", "Used Heap Size", "Total Allocated Memory",
                              "Total Reserved Memory", "Total Unused Reserved Memory",
                              "Allocated Memory For Graphics Driver", "Temp Allocator Size"})
        ResgisterItem(label, MathExtension::CoverByteToUnit(0));
}

// The first refresh comes after one second, as Init has already filled the page. ReFlashItem ends
// the repetition once the page is hidden, and showing the page starts it again.
void LogProfilerPanel::OnEnable() {
    InvokeRepeating("refresh", [this] { ReFlashItem(); }, 1.f, 1.f);
}

void LogProfilerPanel::ReFlashItem() {
    if (!gameObject()->activeInHierarchy()) {
        CancelInvoke("refresh");
        return;
    }
    if (m_selectIndex == 0 || m_selectIndex == 1) {
        auto& first = panelBtnDic[topBtnsArray[0]];
        // ResgiterMemorySummary appends, so without this each refresh would add its 10 lines
        // again.
        first.clear();
        if (m_selectIndex == 0) ResgiterMemorySummary(topBtnsArray[0]);
        ShowTopBtnItem(m_selectIndex);
    }
}

}  // namespace game
