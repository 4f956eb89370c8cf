/*
 * Collects the engine's log messages for the console and switches its panels. LogMgr::Init decides
 * whether there is a console at all; LogPanelMgr::Init then subscribes to the log. Messages of the
 * main thread go straight to OnLogMessageReceived, those of other threads wait in pending_ until
 * Update drains them. The store folds repeats by digest, drops its oldest item when full and tells
 * the log page through callbacks. Ids in the store are consecutive, so an item's place is its id
 * minus the id of the first item, and both lookups depend on that.
 */
#include "game/framework/console/log_panel_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_layout.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/util/hash_helper.h"
#include "game/framework/console/log_console_panel.h"

namespace game {

using engine::Log;

// ---- LogBtnResgiter ----

std::vector<std::pair<std::string, std::function<void()>>>& LogBtnResgiter::debugBtnDic() {
    // Built on first use, so registrations made while other globals are still being constructed
    // find a ready list.
    static std::vector<std::pair<std::string, std::function<void()>>> dic;
    return dic;
}

void LogBtnResgiter::Register(const std::string& label, std::function<void()> action) {
    for (const auto& [l, a] : debugBtnDic()) {
        if (l == label) {
            Log::Error("重复的按钮名字:" + label);
            return;
        }
    }
    debugBtnDic().emplace_back(label, std::move(action));
}

// ---- LogMgr ----

void LogMgr::Init() {
    // Only a root object can be kept across scene loads by itself; a child shares the fate of its
    // parent.
    if (!transform()->parent()) engine::Object::DontDestroyOnLoad(gameObject());
    if (!GameConfSetting::Inst().IsDebug()) {
        // Outside debug runs the log is switched off altogether, and the panel is not created.
        Log::SetEnabled(false);
        return;
    }
    Log::SetEnabled(true);
    LoadDebugPanel();
}

void LogMgr::LoadDebugPanel() {
    if (!engine::Templates::Has(kPanelPath)) {
        Log::Error("找不到调试面板预制体");
        return;
    }
    engine::GameObject* panel = engine::Templates::Instantiate(kPanelPath, transform());
    if (!panel) {
        Log::Error("找不到调试面板预制体");
        return;
    }
    panel->transform()->SetLocalPosition(glm::vec3(0.f));
    panel->transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    panel->transform()->SetLocalScale(glm::vec3(1.f));
    if (auto* mgr = panel->GetComponent<LogPanelMgr>()) mgr->Init();
}

// ---- LogPanelMgr ----

void LogPanelMgr::Init() {
    mainThread_ = std::this_thread::get_id();
    m_reciveMessage = true;
    // 0 stands for no subscription. The test keeps a second Init from delivering every message
    // twice.
    if (!listener_) {
        engine::Ref<LogPanelMgr> self = this;
        listener_ = Log::AddListener([this, self](const engine::LogMessage& m) {
            if (!self) return;
            if (std::this_thread::get_id() == mainThread_) {
                OnLogMessageReceived(m.text, m.context, m.type);
            } else {
                // Messages of the save writer's thread wait for the next frame.
                std::lock_guard<std::mutex> lock(pendingMutex_);
                // The bound keeps a busy thread from growing the queue without end. Messages
                // beyond it are dropped until the next Drain empties it.
                if (pending_.size() < 4 * MaxLogCount) pending_.push_back(m);
            }
        });
    }
    // The console canvas follows the screen as the game's canvases do.
    if (autoMachCanvas) {
        // Screens wider than the 720 by 1280 layout are scaled by height, the others by width.
        // 1920 by 1080 gives 0.56, below 1.78, so 1; 1080 by 2400 gives 2.22, so 0.
        const float screenAspect = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
        autoMachCanvas->matchWidthOrHeight = screenAspect < 1280.f / 720.f ? 1.f : 0.f;
    }
    if (warningCountText) warningCountText->SetText("0");
    if (errorCountText) errorCountText->SetText("0");
    fpsCalculate = FpsCalculate{};
    if (SmallPanel)
        if (auto* drag = SmallPanel->GetComponent<LogSmallIconDrag>()) drag->onClick = [this] { ShowFullPanel(); };
    engine::ui::Button* btns[] = {ConsoleBtn.get(), DevelopBtn.get(), ProfilerBtn.get(), OherInfoBtn.get()};
    for (int i = 0; i < 4; ++i)
        if (btns[i]) btns[i]->onClick.AddListener([this, i] { ShowPanel(i); });
    // Selects the log page, so that opening the full panel for the first time shows it and not an
    // empty frame.
    ShowPanel(0);
    if (CloseBtn) CloseBtn->onClick.AddListener([this] { ShowSmallIcon(); });
    ShowSmallIcon();
}

void LogPanelMgr::OnDestroy() {
    if (listener_) Log::RemoveListener(listener_);
    listener_ = 0;
}

void LogPanelMgr::ShowPanel(int index) {
    for (std::size_t i = 0; i < topWindosList.size(); ++i)
        if (topWindosList[i]) topWindosList[i]->SetActive(static_cast<int>(i) == index);
}

void LogPanelMgr::ShowSmallIcon() {
    if (SmallPanel) SmallPanel->SetActive(true);
    if (FullPanel) FullPanel->SetActive(false);
}

void LogPanelMgr::ShowFullPanel() {
    if (SmallPanel) SmallPanel->SetActive(false);
    if (FullPanel) FullPanel->SetActive(true);
}

// Works as a switch on m_HideAll: one call hides the icon and the full panel, the next brings back
// the icon, even if the full panel was open before.
void LogPanelMgr::HideAllPanel() {
    if (m_HideAll) {
        ShowSmallIcon();
    } else {
        if (SmallPanel) SmallPanel->SetActive(false);
        if (FullPanel) FullPanel->SetActive(false);
    }
    m_HideAll = !m_HideAll;
}

ConsoleLogType LogPanelMgr::MapType(engine::LogType type) {
    switch (type) {
        case engine::LogType::Warning: return ConsoleLogType::Warning;
        case engine::LogType::Error:
        case engine::LogType::Exception:
        case engine::LogType::Assert: return ConsoleLogType::Error;
        default: return ConsoleLogType::Normal;
    }
}

namespace {
// Part of the digest. It keeps the engine's own types apart, so an Error and an Exception with the
// same text remain two items although MapType makes both an Error.
const char* LogTypeName(engine::LogType t) {
    switch (t) {
        case engine::LogType::Log: return "Log";
        case engine::LogType::Warning: return "Warning";
        case engine::LogType::Error: return "Error";
        case engine::LogType::Exception: return "Exception";
        case engine::LogType::Assert: return "Assert";
    }
    return "Log";
}
}  // namespace

std::string LogPanelMgr::GetColorStr(const std::string& text, ConsoleLogType type) {
    const char* open = type == ConsoleLogType::Warning ? "<color=yellow>" : type == ConsoleLogType::Error ? "<color=red>"
                                                                                                         : "<color=white>";
    return open + text + "</color>";
}

std::string LogPanelMgr::GetSpaceString(const std::string& label, const std::string& value) {
    std::string s = label;
    // Width counted in characters, not bytes (the labels are Chinese).
    std::size_t chars = 0;
    // In UTF-8 every byte of a character after the first has the form 10xxxxxx and is not counted.
    // "显卡" has 6 bytes but counts as 2.
    for (unsigned char c : label)
        if ((c & 0xC0) != 0x80) ++chars;
    // The test also guards the unsigned subtraction, which would wrap for a label longer than the
    // column. Such a label gets no padding.
    if (chars < static_cast<std::size_t>(MaxStringLenth)) s.append(static_cast<std::size_t>(MaxStringLenth) - chars, ' ');
    return s + ":      " + value;
}

void LogPanelMgr::OnLogMessageReceived(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    if (!m_reciveMessage) return;
    std::string key = HashHelper::Md5Hex(fmt::format("{0}{1}{2}", LogTypeName(type), message, stackTrace));
    if (auto it = byDigest_.find(key); it != byDigest_.end()) {
        const std::uint64_t first = ConsoleLogParmList.front().id;
        // Ids are given out one by one on insertion, and items leave only at the front, so the
        // difference is the index: with 40 in front, id 43 is item 3.
        LogItem& item = ConsoleLogParmList[static_cast<std::size_t>(it->second - first)];
        ++item.count;
        if (OnLogCollapse) OnLogCollapse(item);
        // A repeat raises its item's own count and leaves the error and warning totals alone;
        // those count new items.
        return;
    }
    LogItem item;
    item.logType = MapType(type);
    if (item.logType == ConsoleLogType::Error) {
        ErrorCount = std::min(kCountCap, ErrorCount + 1);
        if (errorCountText) errorCountText->SetText(std::to_string(ErrorCount));
    } else if (item.logType == ConsoleLogType::Warning) {
        WarningCount = std::min(kCountCap, WarningCount + 1);
        if (warningCountText) warningCountText->SetText(std::to_string(WarningCount));
    }
    item.message = GetColorStr(message, item.logType);
    item.stackTrace = GetColorStr(stackTrace, ConsoleLogType::Normal);
    item.md5 = std::move(key);
    item.id = increaseID++;
    // The digest entry is made before the item is moved into the store, because the move may empty
    // item.md5.
    byDigest_.emplace(item.md5, item.id);
    ConsoleLogParmList.push_back(std::move(item));
    const LogItem& added = ConsoleLogParmList.back();
    // The new item is already counted here. The insertion that reaches MaxLogCount drops the
    // oldest, so the store settles at MaxLogCount - 1 items.
    if (ConsoleLogParmList.size() < MaxLogCount) {
        if (OnLogReceive) OnLogReceive(added);
    } else {
        // The digest has to go with its item. If it stayed, a later repeat would find an id below
        // the first one and compute an index outside the store.
        byDigest_.erase(ConsoleLogParmList.front().md5);
        ConsoleLogParmList.pop_front();
        if (OnDiSpawn) OnDiSpawn(ConsoleLogParmList.back());
    }
}

const LogItem* LogPanelMgr::GetConsoleLogParm(std::uint64_t id) const {
    // The empty test comes first because front() and back() need an item. Inside the range every
    // id exists, so no search is needed.
    if (!ConsoleLogParmList.empty() && id >= ConsoleLogParmList.front().id && id <= ConsoleLogParmList.back().id)
        return &ConsoleLogParmList[static_cast<std::size_t>(id - ConsoleLogParmList.front().id)];
    Log::Error(fmt::format("找不到ID: {0}", id));
    return nullptr;
}

void LogPanelMgr::Drain() {
    std::vector<engine::LogMessage> batch;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        // The lock covers just the swap, so a logging thread does not wait while the console
        // updates its rows.
        batch.swap(pending_);
    }
    for (const auto& m : batch) OnLogMessageReceived(m.text, m.context, m.type);
}

void LogPanelMgr::Update() {
    Drain();
    fpsCalculate.Update(engine::Time::unscaledDeltaTime());
    if (fpsCountText) fpsCountText->SetText(fmt::format("{}", static_cast<int>(fpsCalculate.GetFps())));
    const float now = engine::Time::realtimeSinceStartup();
    // Four fingers switch the console's visibility. The two second gap keeps a touch that is held
    // down from switching it in every frame.
    if (engine::input::Input::TouchCount() >= 4 && now - inputTime > 2.f) {
        HideAllPanel();
        inputTime = now;
    }
}

// ---- LogItemID ----

engine::ui::Text* LogItemID::logText() {
    if (!text_) text_ = GetComponentInChildren<engine::ui::Text>(true);
    return text_.get();
}

namespace {
std::string RowText(const std::string& s) {
    if (s.size() <= LogItemID::kRowTextLimit) return s;
    std::size_t cut = LogItemID::kRowTextLimit;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
    // The cut removes the closing tag that GetColorStr added, so it is put back.
    return s.substr(0, cut) + "...</color>";
}
}  // namespace

// Also used to recycle a row: id, type and text change together, and rewriting the text drops a
// count shown for the old message.
void LogItemID::Set(const LogItem& item) {
    id = item.id;
    logType = item.logType;
    logStr = item.message;
    if (engine::ui::Text* t = logText()) t->SetText(RowText(logStr));
}

void LogItemID::CollapseText(std::uint64_t count) {
    // From 1000 on the text is left alone, so a row counted up step by step stays at "(999)".
    if (count >= 1000) return;
    if (engine::ui::Text* t = logText()) t->SetText(fmt::format("{0} ({1})", RowText(logStr), count));
}

void LogItemID::OnClick() {
    if (LogConsolePanel* p = LogConsolePanel::Ins()) p->OnLogClick(id);
}

// ---- LogSmallIconDrag ----

void LogSmallIconDrag::OnPointerDown(engine::ui::PointerEventData& e) {
    dragged_ = false;
    auto* rt = transform()->AsRect();
    glm::vec2 local;
    if (rt && transform()->parent() &&
        engine::ui::ScreenPointToLocalPointInRectangle(transform()->parent()->AsRect(), e.position, local))
        grab_ = local - rt->anchoredPosition;
}

void LogSmallIconDrag::OnBeginDrag(engine::ui::PointerEventData&) { dragged_ = true; }

void LogSmallIconDrag::OnDrag(engine::ui::PointerEventData& e) {
    dragged_ = true;
    auto* rt = transform()->AsRect();
    glm::vec2 local;
    if (rt && transform()->parent() &&
        engine::ui::ScreenPointToLocalPointInRectangle(transform()->parent()->AsRect(), e.position, local))
        rt->SetAnchoredPosition(precision ? local - grab_ : local);
}

void LogSmallIconDrag::OnPointerClick(engine::ui::PointerEventData&) {
    // A press that turned into a drag does not open the panel; the next OnPointerDown clears the
    // mark.
    if (!dragged_ && onClick) onClick();
}

}  // namespace game
