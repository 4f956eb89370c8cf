// The developer console: the store (collapse, overflow, counters), the page's rows, toggles
// and filter, the buttons and information pages, and Debug against Release.
#include "support/widgets_test_support.h"

#include "engine/platform/settings_store.h"
#include "engine/ui/ui_automation.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/console/log_console_panel.h"
#include "game/framework/console/log_panel_layout.h"
#include "game/framework/console/log_panel_mgr.h"
#include "game/framework/save/settings_store_tools.h"
#include "support/temp_dir.h"

using namespace game;
using engine::Log;
using engine::LogType;
using widgetstest::WidgetsFixture;

namespace {
// Shared by three suites through the aliases below. It gives each test a settings file in a
// temporary directory, an empty button registry and a registered panel layout, and restores the
// logger's switch afterwards.
class ConsoleFixture : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        tmp = std::make_unique<shelter_test::TempDir>("shelter-console");
        dir = tmp->path();
        // Points the shared store at the temporary directory, so toggles saved by a test stay out
        // of other settings.
        engine::platform::SettingsStore::ResetShared(dir / "settings.json");
        LogBtnResgiter::ClearForTests();
        // The console is built from this layout, so it must be registered before Boot.
        RegisterLogPanelLayout();
        // A Release boot turns the logger off for the whole process; TearDown needs this value to
        // undo that.
        wasEnabled = Log::Enabled();
    }
    void TearDown() override {
        Log::SetEnabled(wasEnabled);
        GameConfSetting::ResetForTests();
        LogBtnResgiter::ClearForTests();
        // Moves the store to another path before the directory is deleted, so it no longer refers
        // to the old settings file.
        engine::platform::SettingsStore::ResetShared(dir / "gone.json");
        tmp.reset();
        WidgetsFixture::TearDown();
    }
    // Boots the console in the given model; the panel manager, or null.
    LogPanelMgr* Boot(GameModel model) {
        // The model must be set before Init, which decides from it whether to build a console at
        // all.
        GameConfSetting::Inst().gameModel = model;
        LogMgr::Ins()->Init();
        return engine::FindObjectOfType<LogPanelMgr>(true);
    }
    // Opens the full panel, then page 0, the console page. The returned pointer is valid only
    // while that panel exists.
    LogConsolePanel* OpenConsole(LogPanelMgr* mgr) {
        mgr->ShowFullPanel();
        mgr->ShowPanel(0);
        return LogConsolePanel::Ins();
    }
    // Rows that are filtered out or cleared stay in the list but inactive, so visible rows have to
    // be picked by their active flag.
    static std::vector<LogItemID*> ActiveRows(LogConsolePanel* p) {
        std::vector<LogItemID*> out;
        for (auto& r : p->m_momoItemIDList)
            if (r && r->gameObject()->activeSelf()) out.push_back(r.get());
        return out;
    }
    std::filesystem::path dir;
    std::unique_ptr<shelter_test::TempDir> tmp;
    bool wasEnabled = true;
};
}  // namespace

using LogPanelStore = ConsoleFixture;

TEST_F(LogPanelStore, RepeatsCollapseAndTheStoreKeeps199AfterOverflow) {
    LogPanelMgr* mgr = Boot(GameModel::Debug);
    ASSERT_TRUE(mgr);
    LogConsolePanel* page = OpenConsole(mgr);
    ASSERT_TRUE(page);
    // Booting may already have logged something, so sizes are compared with this base and not with
    // zero.
    const std::size_t base = mgr->GetConsoleLogList().size();
    for (int i = 0; i < 3; ++i) mgr->OnLogMessageReceived("door jammed", "wall.cpp:10", LogType::Warning);
    const LogItem& w = mgr->GetConsoleLogList().back();
    // The count holds repeats, not arrivals: the first message leaves 0, the next two raise it to
    // 2. The warning counter stays at 1 for the same reason.
    EXPECT_EQ(w.count, 2u);
    EXPECT_EQ(w.message, "<color=yellow>door jammed</color>");
    EXPECT_EQ(w.stackTrace, "<color=white>wall.cpp:10</color>");
    EXPECT_EQ(mgr->WarningCount, 1u);
    EXPECT_EQ(mgr->warningCountText->text(), "1");
    EXPECT_EQ(mgr->GetConsoleLogList().size(), base + 1);
    LogItemID* row = page->m_momoItemIDList.back().get();
    EXPECT_EQ(row->logText()->text(), "<color=yellow>door jammed</color> (2)");
    // The same text at another type is another message.
    mgr->OnLogMessageReceived("door jammed", "wall.cpp:10", LogType::Error);
    EXPECT_EQ(mgr->GetConsoleLogList().size(), base + 2);

    // Remembered before the store fills up, to show later that this oldest entry was the one
    // dropped.
    const std::uint64_t firstId = mgr->GetConsoleLogList().front().id;
    // The number makes each text different; equal texts would collapse and the size would not
    // grow.
    for (int i = 0; mgr->GetConsoleLogList().size() < 199; ++i)
        mgr->OnLogMessageReceived("fill " + std::to_string(i), "", LogType::Log);
    // The store is at 199 here. One more message pushes out the oldest, so the size stays the same
    // and the row is reused.
    const std::size_t rowsBefore = page->m_momoItemIDList.size();
    mgr->OnLogMessageReceived("the 200th", "", LogType::Log);
    EXPECT_EQ(mgr->GetConsoleLogList().size(), 199u);
    EXPECT_GT(mgr->GetConsoleLogList().front().id, firstId);
    EXPECT_EQ(mgr->GetConsoleLogList().back().message, "<color=white>the 200th</color>");
    // The oldest row now shows the new message, at the end; no row was made.
    EXPECT_EQ(page->m_momoItemIDList.size(), rowsBefore);
    EXPECT_EQ(page->m_momoItemIDList.back()->id, mgr->GetConsoleLogList().back().id);
    Log::Capture cap;
    // Looking up a dropped id gives an empty result and a log line, so callers must check what
    // they get.
    EXPECT_FALSE(mgr->GetConsoleLogParm(firstId));
    EXPECT_TRUE(cap.Contains("找不到ID: " + std::to_string(firstId)));
}

TEST_F(LogPanelStore, CountersStopAt999AndLabelsPadToTwelve) {
    LogPanelMgr* mgr = Boot(GameModel::Debug);
    ASSERT_TRUE(mgr);
    // 1500 different texts, so none collapse. The counter stops at 999, although the store holds
    // far fewer entries than that.
    for (int i = 0; i < 1500; ++i) mgr->OnLogMessageReceived("boom " + std::to_string(i), "", LogType::Exception);
    EXPECT_EQ(mgr->ErrorCount, 999u);
    EXPECT_EQ(mgr->errorCountText->text(), "999");
    // Fourteen characters are already past twelve, so the label is neither padded nor cut. The
    // five of "abcde" get seven spaces.
    EXPECT_EQ(LogPanelMgr::GetSpaceString("abcdefghijklmn", "v"), "abcdefghijklmn:      v");
    EXPECT_EQ(LogPanelMgr::GetSpaceString("abcde", "v"), "abcde       :      v");
    // Padding counts characters, not UTF-8 bytes: three characters get nine spaces, although they
    // take nine bytes.
    EXPECT_EQ(LogPanelMgr::GetSpaceString("游戏名", "x"), "游戏名         :      x");
    // Collecting stops when the game quits.
    mgr->OnApplicationQuit();
    // Taken after quitting, so an unchanged size means the late message was refused.
    const std::size_t n = mgr->GetConsoleLogList().size();
    mgr->OnLogMessageReceived("late", "", LogType::Log);
    EXPECT_EQ(mgr->GetConsoleLogList().size(), n);
}

using LogPanelPage = ConsoleFixture;

TEST_F(LogPanelPage, TogglesArePersistedAndFilterRows) {
    LogPanelMgr* mgr = Boot(GameModel::Debug);
    LogConsolePanel* page = OpenConsole(mgr);
    ASSERT_TRUE(page);
    page->warningToggle->SetIsOn(false);
    // The fallback passed is true, so false can only come from the stored value. The lock check
    // below works the other way round.
    EXPECT_FALSE(SettingsStoreTools::GetBool(LogConsolePanel::warningLog, true));
    mgr->OnLogMessageReceived("Low Water", "", LogType::Warning);
    for (LogItemID* r : ActiveRows(page)) EXPECT_NE(r->logType, ConsoleLogType::Warning);
    page->lockToggle->SetIsOn(true);
    EXPECT_TRUE(SettingsStoreTools::GetBool(LogConsolePanel::lockKey, false));

    // The filter is case-sensitive and applies when its edit ends.
    page->warningToggle->SetIsOn(true);
    mgr->OnLogMessageReceived("low water", "", LogType::Log);
    // The test raises the end-of-edit event itself after setting the text, since that event is
    // what applies the filter.
    page->filterInput->SetText("Water");
    page->filterInput->onEndEdit.Invoke("Water");
    auto rows = ActiveRows(page);
    // "low water" fails on its lower-case w, which leaves the warning with the capital.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->logStr, "<color=yellow>Low Water</color>");

    // Clear hides the rows; hiding and showing the page brings back what passes.
    page->filterInput->onEndEdit.Invoke("");
    page->clearBtn->Click();
    EXPECT_TRUE(ActiveRows(page).empty());
    mgr->ShowPanel(1);
    mgr->ShowPanel(0);
    // Clear empties only the view, not the store. With no filter text and the warning toggle back
    // on, showing the page again brings up as many rows as there are entries.
    EXPECT_EQ(ActiveRows(page).size(), mgr->GetConsoleLogList().size());

    // A new page reads the stored toggles.
    engine::Object::DestroyImmediate(mgr->gameObject());
    // The old manager must be gone, so that the values read below come from the new page and not
    // from memory.
    LogPanelMgr* again = engine::FindObjectOfType<LogPanelMgr>(true);
    EXPECT_FALSE(again);
    // Built directly from the layout, without LogMgr, so Init has to be called by hand.
    engine::GameObject* fresh = BuildLogPanel(nullptr);
    fresh->GetComponent<LogPanelMgr>()->Init();
    EXPECT_TRUE(LogConsolePanel::Ins()->m_lock);
    EXPECT_TRUE(LogConsolePanel::Ins()->m_warningLog);

    // A row's click shows where its message came from.
    LogPanelMgr* m2 = fresh->GetComponent<LogPanelMgr>();
    OpenConsole(m2);
    // 20000 characters are too long for one row. The stored message is even longer than that
    // because of the colour tags around it.
    m2->OnLogMessageReceived(std::string(20000, 'x'), "tower.cpp:77 Fire", LogType::Error);
    LogItemID* big = LogConsolePanel::Ins()->m_momoItemIDList.back().get();
    EXPECT_LT(big->logText()->text().size(), 17000u);          // the row shows it cut
    EXPECT_GT(m2->GetConsoleLogList().back().message.size(), 20000u);  // the store keeps it whole
    big->OnClick();
    EXPECT_EQ(LogConsolePanel::Ins()->detailText->text(), "<color=white>tower.cpp:77 Fire</color>");
}

using LogPanelBoot = ConsoleFixture;

TEST_F(LogPanelBoot, DebugShowsTheIconOpensOnTheBootLogAndListsTheButtons) {
    int cheats = 0;
    // Registered before the boot; the button page lists them when it is opened.
    LogBtnResgiter::Register("Add Gems", [&] { ++cheats; });
    LogBtnResgiter::Register("Skip Night", [] {});
    Log::Capture cap;
    // The second registration of a name is refused with a log line and the first callback stays,
    // which the click further down confirms by raising cheats to 1.
    LogBtnResgiter::Register("Add Gems", [] {});
    EXPECT_TRUE(cap.Contains("重复的按钮名字:Add Gems"));

    LogPanelMgr* mgr = Boot(GameModel::Debug);
    ASSERT_TRUE(mgr);
    EXPECT_TRUE(Log::Enabled());
    // Logged while the full panel is still closed, so the page has to fill itself from the store
    // when it opens.
    Log::Info("boot: tables loaded");
    Frames(2);
    EXPECT_TRUE(mgr->SmallPanel->activeInHierarchy());
    EXPECT_FALSE(mgr->FullPanel->activeSelf());
    // A tap on the icon through the event system opens the console page on the boot log.
    engine::ui::UISystem::Prepare(true);
    ASSERT_TRUE(engine::ui::UIAutomation::Click(engine::ui::UIAutomation::PathOf(mgr->SmallPanel.get())));
    EXPECT_TRUE(mgr->FullPanel->activeSelf());
    bool sawBoot = false;
    // Searches inside the text because the stored string is wrapped in colour tags.
    for (auto& r : LogConsolePanel::Ins()->m_momoItemIDList)
        sawBoot |= r && r->gameObject()->activeSelf() && r->logStr.find("boot: tables loaded") != std::string::npos;
    EXPECT_TRUE(sawBoot);

    mgr->DevelopBtn->Click();
    auto* btns = engine::FindObjectOfType<LogBtnPanel>();
    ASSERT_TRUE(btns);
    EXPECT_EQ(btns->buttonCount, 2);
    auto labels = btns->btnParent->gameObject()->GetComponentsInChildren<engine::ui::Text>();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text(), "Add Gems");
    // The label sits below its button, so the button is found by going up from the text.
    labels[0]->GetComponentInParent<engine::ui::Button>()->Click();
    EXPECT_EQ(cheats, 1);

    mgr->OherInfoBtn->Click();
    auto* info = engine::FindObjectOfType<LogOtherPanel>();
    ASSERT_TRUE(info);
    // The size is asserted first because operator[] would create an empty list for an unknown
    // title, and the next line reads index 4.
    ASSERT_EQ(info->panelBtnDic["游戏信息"].size(), 13u);
    EXPECT_EQ(info->panelBtnDic["游戏信息"][4], LogPanelMgr::GetSpaceString("分辨率", "720 X 1280"));
    mgr->ProfilerBtn->Click();
    auto* prof = engine::FindObjectOfType<LogProfilerPanel>();
    ASSERT_TRUE(prof);
    EXPECT_EQ(prof->panelBtnDic["内存概况"].size(), 10u);
    Frames(70);  // the one-second refresh keeps the lines
    // A refresh has to replace the lines; if it appended them, the count would go past 10.
    EXPECT_EQ(prof->panelBtnDic["内存概况"].size(), 10u);

    // Four fingers hide everything; the next four-finger touch after 2 s brings the icon back.
    mgr->CloseBtn->Click();
    // Called directly in place of the touch gesture. It works as a toggle: the first call hides
    // the icon, the second brings back the icon alone.
    mgr->HideAllPanel();
    EXPECT_FALSE(mgr->SmallPanel->activeSelf());
    mgr->HideAllPanel();
    EXPECT_TRUE(mgr->SmallPanel->activeSelf());
}

// A registered button alone must not bring up any console object in Release, and the logger is
// switched off as well.
TEST_F(LogPanelBoot, ReleaseHasNoConsoleAndNoLogger) {
    LogBtnResgiter::Register("Add Gems", [] {});
    LogPanelMgr* mgr = Boot(GameModel::Release);
    EXPECT_FALSE(mgr);
    EXPECT_FALSE(Log::Enabled());
    EXPECT_FALSE(engine::FindObjectOfType<LogBtnPanel>(true));
    EXPECT_FALSE(engine::GameObject::Find("LogPanel"));
}
