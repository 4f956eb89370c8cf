// The developer console (Debug game model only): LogMgr decides at boot, LogPanelMgr collects
// every engine log message (collapsing repeats by digest, bounded store) and drives the icon,
// the full panel and its four pages; LogBtnResgiter holds the developer buttons.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/framework/util/fps_calculate.h"
#include "game/framework/util/singleton.h"

namespace game {

enum class ConsoleLogType { Normal = 0, Warning = 1, Error = 2 };

struct LogItem {
    std::uint64_t id = 0;
    ConsoleLogType logType = ConsoleLogType::Normal;
    std::string message;     // wrapped in its type's colour tag
    std::string stackTrace;  // the source location, wrapped in white
    std::string md5;
    std::uint64_t count = 0;  // repeats after the first
};

// The developer buttons (label -> action), filled by the developer tools; only the console
// reads it.
class LogBtnResgiter {
public:
    static std::vector<std::pair<std::string, std::function<void()>>>& debugBtnDic();
    // A label registered twice logs "重复的按钮名字:" with the label and keeps the first.
    static void Register(const std::string& label, std::function<void()> action);
    static void ClearForTests() { debugBtnDic().clear(); }
};

class LogMgr : public Singleton_Keep<LogMgr> {
public:
    // Boot step one: in Release the logger is switched off and nothing else happens; in Debug
    // it is switched on and the console is loaded.
    void Init();
    void LoadDebugPanel();
    static constexpr const char* kPanelPath = "FrameworkAssets/LogPanel";
};

class LogPanelMgr : public Singleton_Keep<LogPanelMgr> {
public:
    static constexpr std::size_t MaxLogCount = 200;
    static constexpr std::uint64_t kCountCap = 999;
    static constexpr int MaxStringLenth = 12;

    std::deque<LogItem> ConsoleLogParmList;
    std::uint64_t increaseID = 0;
    std::uint64_t WarningCount = 0;
    std::uint64_t ErrorCount = 0;
    bool m_reciveMessage = false;
    bool m_HideAll = false;
    float inputTime = -1000.f;
    FpsCalculate fpsCalculate;
    std::function<void(const LogItem&)> OnLogReceive, OnLogCollapse, OnDiSpawn;

    // The layout's parts (the template names them).
    engine::Ref<engine::GameObject> SmallPanel, FullPanel;
    std::vector<engine::Ref<engine::GameObject>> topWindosList;
    engine::Ref<engine::ui::Button> ConsoleBtn, DevelopBtn, ProfilerBtn, OherInfoBtn, CloseBtn;
    engine::Ref<engine::ui::Text> fpsCountText, warningCountText, errorCountText;
    engine::Ref<engine::ui::CanvasScaler> autoMachCanvas;

    void Init();
    void ShowPanel(int index);
    void ShowSmallIcon();
    void ShowFullPanel();
    void HideAllPanel();
    void OnLogMessageReceived(const std::string& message, const std::string& stackTrace, engine::LogType type);
    const std::deque<LogItem>& GetConsoleLogList() const { return ConsoleLogParmList; }
    const LogItem* GetConsoleLogParm(std::uint64_t id) const;
    static std::string GetColorStr(const std::string& text, ConsoleLogType type);
    static std::string GetSpaceString(const std::string& label, const std::string& value);
    static ConsoleLogType MapType(engine::LogType type);

    void Update() override;
    void OnApplicationQuit() override { m_reciveMessage = false; }
    void OnDestroy() override;

private:
    void Drain();
    engine::Log::ListenerId listener_ = 0;
    std::thread::id mainThread_;
    std::mutex pendingMutex_;
    std::vector<engine::LogMessage> pending_;
    std::unordered_map<std::string, std::uint64_t> byDigest_;  // digest -> id
};

// One message row of the console page.
class LogItemID : public engine::Behaviour {
public:
    std::uint64_t id = 0;
    ConsoleLogType logType = ConsoleLogType::Normal;
    std::string logStr;
    engine::ui::Text* logText();
    void Set(const LogItem& item);
    void CollapseText(std::uint64_t count);
    void OnClick();
    // Rows show at most this much of a message; the store and the detail keep it whole.
    static constexpr std::size_t kRowTextLimit = 16 * 1024;

private:
    engine::Ref<engine::ui::Text> text_;
};

// The console icon: follows a drag, a click that ended no drag calls the action.
class LogSmallIconDrag : public engine::Behaviour,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IPointerClickHandler {
public:
    bool precision = true;
    std::function<void()> onClick;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

private:
    bool dragged_ = false;
    glm::vec2 grab_{0.f};
};

}  // namespace game
