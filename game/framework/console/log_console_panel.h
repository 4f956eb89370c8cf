// The developer console's pages: the log page (rows recycled from the store, toggles kept in
// the settings store, a filter), the developer buttons page and the two information pages.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/framework/console/log_panel_mgr.h"

namespace game {

// The log page. It owns the rows and their index, while the messages themselves stay in
// LogPanelMgr, which reaches this class through the three On... callbacks set in OnEnable.
class LogConsolePanel : public engine::Behaviour {
public:
    // Keys in the settings store. warningLog and errorLog are key names as well; the switches are
    // m_warningLog and m_errorLog. Renaming a key's text loses the saved choice.
    static constexpr const char* lockKey = "LogConsole_m_lock";
    static constexpr const char* normalLogKey = "LogConsole_m_normalLog";
    static constexpr const char* warningLog = "LogConsole_m_warningLog";
    static constexpr const char* errorLog = "LogConsole_m_errorLog";

    // Start values until Awake replaces them with the saved ones.
    bool m_lock = false, m_normalLog = true, m_warningLog = true, m_errorLog = true;
    std::string m_filterStr;
    // Rows in display order, oldest first. Any insertion or removal has to be matched in
    // rowIndex_.
    std::vector<engine::Ref<LogItemID>> m_momoItemIDList;

    engine::Ref<engine::ui::Button> clearBtn;
    engine::Ref<engine::ui::Toggle> lockToggle, normalToggle, warningToggle, errorToggle;
    engine::Ref<engine::ui::InputField> filterInput;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    // The row template: rows are made by the layout's row builder under this parent.
    engine::Ref<engine::Transform> rowParent;
    // May return null, and then no row is added. The row has to carry its Button on the same
    // object for clicks to work.
    std::function<LogItemID*(engine::Transform* parent)> rowFactory;
    engine::Ref<engine::ui::Text> detailText;

    // The page of the console now created (none before).
    static LogConsolePanel* Ins();

    void DrwaLog();
    void InstantiateLog(const LogItem& item);
    void HideAllLog();
    void HideLog();
    void OnLogClick(std::uint64_t id);
    void OnLogReceived(const LogItem& item);
    void OnLogCollapse(const LogItem& item);
    void OnDiSpawn(const LogItem& item);
    void SetScrollRectPos();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // Set by SetScrollRectPos and cleared in LateUpdate, so many requests in a frame cost one
    // layout pass.
    bool scrollPending_ = false;
    bool Passes(const LogItem& item) const;
    bool TypeOn(ConsoleLogType t) const;
    LogItemID* RowOf(std::uint64_t id) const;
    std::map<std::uint64_t, std::size_t> rowIndex_;  // id -> index in m_momoItemIDList
    void Reindex();
};

class LogBtnPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> btnParent;
    // Builds one button with its label as first child text.
    std::function<engine::ui::Button*(engine::Transform* parent)> btnFactory;
    void Awake() override;
    int buttonCount = 0;
};

// Base of the pages that show tabs of text lines. A subclass sets topBtnsArray in Awake, calls
// Init and then ShowTopBtnItem.
class LogPanelBase : public engine::Behaviour {
public:
    std::vector<std::string> topBtnsArray;
    std::map<std::string, std::vector<std::string>> panelBtnDic;
    // Points into panelBtnDic at the tab being filled; removing that tab from the map would leave
    // it dangling.
    std::vector<std::string>* tempRecotdList = nullptr;
    // Pool of line objects shared by the tabs; surplus ones are hidden, not destroyed.
    std::vector<engine::Ref<engine::ui::Text>> itemObjList;
    int m_selectIndex = 0;
    engine::Ref<engine::Transform> topBtnParent, itemParent;
    std::function<engine::ui::Button*(engine::Transform* parent)> topBtnFactory;
    std::function<engine::ui::Text*(engine::Transform* parent)> itemFactory;

    void Init();
    void ResgitTopBtn(const std::string& tabName);
    void ResgisterItem(const std::string& label, const std::string& value);
    void ShowTopBtnItem(int index);
    engine::ui::Text* InstantiateObj();

protected:
    // Called at the end of Init. It has to choose a tab with ResgitTopBtn before it adds lines.
    virtual void FillTabs() = 0;
};

class LogOtherPanel : public LogPanelBase {
public:
    void Awake() override;
    void ResgiterSystemInfo(const std::string& tabName);

protected:
    void FillTabs() override { ResgiterSystemInfo("游戏信息"); }
};

// The memory page; unlike LogOtherPanel it rewrites its lines every second while it is visible.
class LogProfilerPanel : public LogPanelBase {
public:
    void Awake() override;
    void OnEnable() override;
    void ResgiterMemorySummary(const std::string& tabName);
    void ReFlashItem();

protected:
    void FillTabs() override { ResgiterMemorySummary("内存概况"); }
};

}  // namespace game
