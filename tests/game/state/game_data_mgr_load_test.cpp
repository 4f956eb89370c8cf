// Saving and loading the whole game state: round trip, golden file, load cases, bad input, versions.
#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/serial/save_container.h"
#include "game/state/diff_game_version_handle.h"
#include "support/state_fakes.h"
#include "support/state_late_game.h"
#include "support/state_test_support.h"

namespace {

using namespace game;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Adds byte-level helpers to the shared fixture, so a test can put exact contents on disk, run a
// load and then compare what is left in the folder byte for byte.
class StateSave : public state_test::StateTest {
protected:
    static Bytes Encode(const GameData& g) { return engine::serial::SaveRecordToBytes(g); }
    static void WriteBytes(const fs::path& p, const Bytes& b) {
        // Opening without append replaces what the file held, and binary mode keeps newline bytes
        // as they are. The stream closes when the helper returns, so the bytes are in the file
        // before a load reads it. An empty vector leaves an empty file, which the "empty"
        // corruption case uses.
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    static Bytes ReadBytes(const fs::path& p) {
        // A file that gives no text comes back as empty bytes, the same as a file of length zero.
        // The load cases count on this when they expect Bytes{} for a main file that was moved
        // aside.
        auto t = state_test::ReadText(p);
        return t ? Bytes(t->begin(), t->end()) : Bytes{};
    }
    // Finds the files that a load has moved aside by the marker in their names, not by the
    // notices, so a test can check the folder and the notices against each other.
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path());
        // Directory iteration has no fixed order. Sorting by path puts BackUpData.data names
        // before MainData.data names, and the chapter test below lists its expected files in that
        // order and compares them by index.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(StateSave, LateGameRoundTripGivesTheSameGraphAndTheSameBytes) {
    auto g = state_sample::MakeLateGame();
    const Bytes first = Encode(*g);
    auto back = SerializHelp_Binary::DeserializeBytesToObj<GameData>(first);
    ASSERT_TRUE(back);
    // Comparing the JSON covers the whole graph without naming its fields. The byte comparison
    // after it also requires that encoding the loaded copy gives the same order and number forms
    // as the first time.
    EXPECT_EQ(engine::serial::ToJson(*back), engine::serial::ToJson(*g));
    EXPECT_EQ(Encode(*back), first);
    // Null stays apart from empty, floats stay bit-exact, 64-bit counts keep their width.
    const SceneData& s = *back->sceneDataDic.at(1);
    ASSERT_TRUE(s.newBuildIDList);
    EXPECT_TRUE(s.newBuildIDList->empty());
    // Scene 1 holds an empty list and scene 2 holds none. If either form were turned into the
    // other on the way through, one of these two checks would fail.
    EXPECT_FALSE(back->sceneDataDic.at(2)->newBuildIDList);
    // The comparison is exact on purpose: 1234.56 has no exact binary form, so a save that rounded
    // it to a few decimals could come back as a neighbouring float.
    EXPECT_EQ(s.resType.at(ResType::Wood), 1234.56f);
    // 5,000,000,000 is above the unsigned 32-bit limit of 4,294,967,295. Cut to 32 bits it would
    // come back as 705,032,704.
    EXPECT_EQ(s.taskSaveData.taskItemList[0]->completetAmount[1], 5'000'000'000LL);
    const RoomSave* explore = nullptr;
    // Slots without a room have a null curRoom, so the pointer is tested before RoomId is read.
    // The raw pointer stays valid because back owns the room until the test ends.
    for (auto& [k, b] : s.roomTabSave)
        if (b.curRoom && b.curRoom->RoomId == 21) explore = b.curRoom.get();
    ASSERT_NE(explore, nullptr);
    // The same difference between empty and null is checked one level deeper, for the entries of
    // an array: entry 1 is present but empty, entry 2 is null.
    EXPECT_TRUE(explore->exploreAwardIdArr[1] && explore->exploreAwardIdArr[1]->empty());
    EXPECT_FALSE(explore->exploreAwardIdArr[2]);
    EXPECT_EQ(back->analyticsSaveData.lastLoginDate, "20260105");
}

// The committed golden save must load in every later build. Regenerate it (only when its
// content is meant to change) with SHELTER_WRITE_STATE_GOLDEN=1.
TEST_F(StateSave, GoldenFileStillLoads) {
    const fs::path golden = state_test::FixtureDir() / "MainData.data";
    // Only the presence of the variable counts, so even an empty value rewrites the file. The
    // fresh file then goes through the same checks as a committed one.
    if (std::getenv("SHELTER_WRITE_STATE_GOLDEN")) WriteBytes(golden, Encode(*state_sample::MakeLateGame()));
    LoadedGameData loaded = ReadGameDataFile(golden.string());
    ASSERT_TRUE(loaded.data) << loaded.reason;
    const GameData& g = *loaded.data;
    // The expected values are written out and not taken from a new MakeLateGame(), so a change to
    // the sample alone cannot shift them; they describe what is in the stored file.
    EXPECT_EQ(g.shelterName, "Kestrel Deep");
    EXPECT_EQ(g.frameWorkRequest.gameVersion, "1.2.0");
    EXPECT_EQ(g.resType.at(ResType::Diamond), 12345);
    EXPECT_EQ(g.heroSaveDic.size(), 4u);
    const SceneData& s = *g.sceneDataDic.at(1);
    EXPECT_EQ(s.AllRoleSavce.size(), 120u);
    EXPECT_EQ(s.AllRoleSavce[7]->name, "Survivor 7");
    // 87.25 and 733.125 are sums of powers of two, so both have an exact float form and can be
    // compared with plain equality.
    EXPECT_EQ(s.resType.at(ResType::Bullet), 87.25f);
    EXPECT_EQ(s.dayOrNightTime, 733.125f);
    EXPECT_EQ(s.liveDay, 42);
    EXPECT_EQ(s.technologySaveData.unlockDic.at(1), 3);
    EXPECT_EQ(s.exploreSaveData.carFleetSaveList.size(), 3u);
    int rooms = 0;
    // The comparison adds 1 for a slot with a room and 0 for one without, so this counts 25 built
    // rooms among the 31 slots that a scene must have.
    for (auto& [k, b] : s.roomTabSave) rooms += b.curRoom != nullptr;
    EXPECT_EQ(rooms, 25);
}

TEST_F(StateSave, EveryCorruptionOfTheFileIsUnreadableNotACrash) {
    const Bytes good = Encode(*state_sample::MakeLateGame());
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // Half the bytes are kept, so the start of the file is still that of a real save and the fault
    // shows only when the rest is missing.
    cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))});
    Bytes flipped = good;
    // One bit is flipped ten bytes before the end. The length and the start stay right, so only a
    // check on the contents can notice the change.
    flipped[flipped.size() - 10] ^= 0x40;
    cases.push_back({"flipped payload byte", flipped});
    cases.push_back({"text", Bytes{'h', 'e', 'l', 'l', 'o'}});
    for (auto& c : cases) {
        // Each case replaces the whole main file, so no case depends on what the one before it
        // left there.
        WriteBytes(MainPath(), c.bytes);
        LoadedGameData loaded = ReadGameDataFile(MainPath().string());
        // A refused file must give both signs: no data, and a reason that is not empty. The reason
        // matters because the load cases below expect it in the notice shown to the player.
        EXPECT_FALSE(loaded.data) << c.what;
        EXPECT_FALSE(loaded.reason.empty()) << c.what;
    }
}

TEST_F(StateSave, AGraphOfTheWrongShapeIsUnreadableNamingTheField) {
    struct Case {
        // Text looked for anywhere in the reason. It may be just the end of a path:
        // "roomTabSave[25].tabState" matches whatever stands before it, and 25 is the number of
        // slot RL_2_5.
        const char* expect;
        // Breaks one thing in a good game before it is encoded. The file is therefore a
        // well-formed save, and the refusal has to come from checking its content.
        std::function<void(GameData&)> damage;
    } cases[] = {
        {"GameData.curSceneID", [](GameData& g) { g.curSceneID = 9; }},
        {"GameData.sceneDataDic[1].roomTabSave: expected 31 slots",
         [](GameData& g) { g.sceneDataDic.at(1)->roomTabSave.erase(RoomLayout::RL_7_4); }},
        {"roomTabSave[25].tabState",
         [](GameData& g) { g.sceneDataDic.at(1)->roomTabSave.at(RoomLayout::RL_2_5).tabState = RoomTabState(9); }},
        {"AllRoleSavce[0].curState",
         [](GameData& g) { g.sceneDataDic.at(1)->AllRoleSavce[0]->curState = WorkState(44); }},
        {"AllRoleSavce[1]: missing entry", [](GameData& g) { g.sceneDataDic.at(1)->AllRoleSavce[1].reset(); }},
        {"GameData.guideStep", [](GameData& g) { g.guideStep = GuideStep(55); }},
        {"resType: 1002 is not a resource id",
         [](GameData& g) { g.sceneDataDic.at(1)->resType[ResType(1002)] = 1.0f; }},
    };
    for (auto& c : cases) {
        // A new game for each case, since damage is not undone and an earlier fault could
        // otherwise be the one reported.
        auto g = state_sample::MakeLateGame();
        c.damage(*g);
        WriteBytes(MainPath(), Encode(*g));
        LoadedGameData loaded = ReadGameDataFile(MainPath().string());
        EXPECT_FALSE(loaded.data) << c.expect;
        EXPECT_NE(loaded.reason.find(c.expect), std::string::npos) << loaded.reason;
    }
    // A fixed-length array of the wrong length is refused by the mapping itself.
    auto j = engine::serial::ToJson(*state_sample::MakeLateGame());
    // A single entry replaces the array. The edit is made on the JSON and wrapped again by
    // EncodeSave, because a fixed-length member of GameData could not hold the wrong length.
    j["systemUnlock"] = engine::serial::Json::array({true});
    WriteBytes(MainPath(), engine::serial::EncodeSave("GameData", j));
    LoadedGameData loaded = ReadGameDataFile(MainPath().string());
    EXPECT_FALSE(loaded.data);
    EXPECT_NE(loaded.reason.find("systemUnlock"), std::string::npos) << loaded.reason;
}

TEST_F(StateSave, NonFiniteFloatsResetToTheirNewValue) {
    auto g = state_sample::MakeLateGame();
    auto& s = *g->sceneDataDic.at(1);
    // The bad values are NaN and both infinities, placed in a scene, in a role inside it, in the
    // top-level settings and in a map, so the repair has to reach nested records as well as plain
    // fields.
    s.dayOrNightTime = std::nanf("");
    s.AllRoleSavce[0]->AttrLossGlobalFactor = INFINITY;
    g->settingSaveData.musicVol = -INFINITY;
    s.resType[ResType::Wood] = std::nanf("");
    WriteBytes(MainPath(), Encode(*g));
    engine::Log::Capture cap;
    LoadedGameData loaded = ReadGameDataFile(MainPath().string());
    // Unlike a graph of the wrong shape, a number that is not finite does not cost the player the
    // save: the file loads and just that value is replaced.
    ASSERT_TRUE(loaded.data) << loaded.reason;
    const auto& ls = *loaded.data->sceneDataDic.at(1);
    // A field goes back to its own starting value and not to a common zero: 510 here and 1 for the
    // two fields below. The entry in the resource map has no such value and becomes 0.
    EXPECT_FLOAT_EQ(ls.dayOrNightTime, 510.0f);
    EXPECT_EQ(ls.AllRoleSavce[0]->AttrLossGlobalFactor, 1.0f);
    EXPECT_EQ(loaded.data->settingSaveData.musicVol, 1.0f);
    EXPECT_EQ(ls.resType.at(ResType::Wood), 0.0f);
    // The log names the record type and the field, without the path through the graph that the
    // shape errors give.
    EXPECT_TRUE(cap.Contains("RoleSave.AttrLossGlobalFactor is not a finite number"));
}

TEST_F(StateSave, SavedDatesOutsideAPlausibleRangeBecomeNow) {
    auto g = state_sample::MakeLateGame();
    // The checks below compare repaired dates with this value for equality, so they need the clock
    // to give the same time here and during the load.
    const DateTime now = StateClock::Now();
    // 30 * 24 is 720 hours, so this date lies thirty days back. It is the control value: it must
    // come through the load unchanged.
    const DateTime inRange = AddHours(now, -30 * 24);
    // The smallest and, further down, the largest 64-bit values are used, so a range check that
    // did arithmetic on the stored number first could overflow.
    g->offlineDateTime = DateTime::FromMicros(INT64_MIN);
    g->storeSave.lastDailyGiftTime = DateTime::FromFields(1999, 12, 31, 23, 59, 59);
    g->storeSave.lastEpicGiftTime = AddHours(now, 25);  // beyond now plus a day
    g->storeSave.lastGem1Time = inRange;
    g->storeSave.lastSeniorGiftTime = DateTime{};  // never set: stays as it is
    auto& slot = g->sceneDataDic.at(1)->roomTabSave.begin()->second;
    slot.assartStartTime = DateTime::FromMicros(INT64_MAX);
    WriteBytes(MainPath(), Encode(*g));
    engine::Log::Capture cap;
    LoadedGameData loaded = ReadGameDataFile(MainPath().string());
    ASSERT_TRUE(loaded.data) << loaded.reason;
    const auto& d = *loaded.data;
    EXPECT_EQ(d.offlineDateTime, now);
    EXPECT_EQ(d.storeSave.lastDailyGiftTime, now);
    EXPECT_EQ(d.storeSave.lastEpicGiftTime, now);
    EXPECT_EQ(d.storeSave.lastGem1Time, inRange);
    EXPECT_EQ(d.storeSave.lastSeniorGiftTime, DateTime{});
    EXPECT_EQ(d.sceneDataDic.at(1)->roomTabSave.begin()->second.assartStartTime, now);
    // The repair is logged with type and field, once for a field of GameData itself and once for a
    // slot nested inside a scene.
    EXPECT_TRUE(cap.Contains("Save date GameData.offlineDateTime"));
    EXPECT_TRUE(cap.Contains("Save date BuildingSave.assartStartTime"));
}

// ---- the load cases of GameDataMgr::Init ----

enum class File { None, Good, Bad };

// One row of the load table: what lies on disk before Init, and what the log, the folder and the
// notices must show afterwards.
struct LoadCase {
    const char* name;
    File main, backup;
    // Each text must appear somewhere in the captured log. Their order is not checked, and further
    // lines do not fail the case.
    std::vector<const char*> logs;
    // Decides two expectations in the test body: the shelter name of the running game and the
    // source named in the notices.
    const char* source;         // "main", "backup" or "new"
    int keptFiles;              // unreadable files moved aside
    bool mainWrittenAtLoad;     // the main file holds new bytes right after loading
};

class StateLoadCases : public StateSave, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(StateLoadCases, FallsBackKeepsWhatItCannotReadAndOverwritesNothing) {
    const LoadCase& c = GetParam();
    auto mainGame = state_sample::MakeLateGame();
    // The two games are the same sample except for this name, so the shelter name after loading
    // tells which file was used.
    mainGame->shelterName = std::string("from main");
    auto backupGame = state_sample::MakeLateGame();
    backupGame->shelterName = std::string("from backup");
    const Bytes garbage{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    // File::None writes nothing, so the path stays absent and the load meets a missing file, which
    // it must treat differently from an unreadable one.
    auto place = [&](File f, const fs::path& p, const GameData& g) {
        if (f == File::Good) WriteBytes(p, Encode(g));
        if (f == File::Bad) WriteBytes(p, garbage);
    };
    place(c.main, MainPath(), *mainGame);
    place(c.backup, BackUpPath(), *backupGame);
    // Taken before Init, as the checks below compare the folder with its state before the load.
    // For a missing file this is empty.
    const Bytes mainBefore = ReadBytes(MainPath());
    const Bytes backupBefore = ReadBytes(BackUpPath());

    state_test::FakeSaveNotice notices;
    slots.Set(StateHooks::Get().saveNotice, &notices);
    // The capture has to exist before Init runs, because the expected lines are written during the
    // load.
    engine::Log::Capture cap;
    auto& mgr = *GameDataMgr::Ins();
    mgr.Init();
    ASSERT_TRUE(mgr.data);
    for (const char* line : c.logs) EXPECT_TRUE(cap.Contains(line)) << line;
    // Brindlehold is the shelter name that a new game has in this setup, so it marks the cases
    // where neither file could be used.
    const std::string expectName = std::string(c.source) == "main"     ? "from main"
                                   : std::string(c.source) == "backup" ? "from backup"
                                                                       : "Brindlehold";
    EXPECT_EQ(mgr.GetShelterName(), expectName);

    const auto kept = KeptFiles();
    ASSERT_EQ(static_cast<int>(kept.size()), c.keptFiles);
    for (const auto& k : kept) {
        EXPECT_EQ(ReadBytes(k), garbage) << "a kept file holds what was there";
        // The stamp is the load's date and time down to the second. Searching for it, instead of
        // matching the full name, leaves room for a number added when the name is taken.
        EXPECT_NE(k.filename().string().find(".unreadable-20260105-090000"), std::string::npos) << k;
    }
    if (c.backup == File::Good) {
        // A readable backup must survive the load unchanged, also when the game is started from
        // it.
        EXPECT_EQ(ReadBytes(BackUpPath()), backupBefore);
    }
    if (c.mainWrittenAtLoad) {
        // With no usable file, the new game is written at once. For BothBad the main file held the
        // garbage before and holds a real save now.
        EXPECT_NE(ReadBytes(MainPath()), mainBefore);
    } else {
        // A readable main file is left as it was. In BadMainGoodBackup the garbage was moved aside
        // and nothing is written in its place during the load, so the read gives empty bytes.
        EXPECT_EQ(ReadBytes(MainPath()), c.main == File::Bad ? Bytes{} : mainBefore);
    }

    // The notice appears when a chapter scene starts, once, naming file, reason, source and place.
    ASSERT_EQ(static_cast<int>(mgr.PendingSaveNotices().size()), c.keptFiles);
    // Init only queues the notices; the start of a chapter scene is what shows them, one for each
    // kept file.
    SaveGameMgr::Ins()->OnSceneLoaded("Chapter_1");
    ASSERT_EQ(static_cast<int>(notices.shown.size()), c.keptFiles);
    for (const auto& n : notices.shown) {
        EXPECT_FALSE(n.reason.empty());
        EXPECT_FALSE(n.keptPath.empty());
        // The source is what the game goes on from, not the file that failed. In GoodMainBadBackup
        // the backup is the bad file, yet the notice says "MainData.data".
        EXPECT_EQ(n.source, std::string(c.source) == "main"     ? "MainData.data"
                            : std::string(c.source) == "backup" ? "BackUpData.data"
                                                                : "new game");
    }
    // A second scene start must add nothing, so the count stays at c.keptFiles.
    SaveGameMgr::Ins()->OnSceneLoaded("Chapter_1");
    EXPECT_EQ(static_cast<int>(notices.shown.size()), c.keptFiles);
}

// The nine rows are all pairs of None, Good and Bad. GoodMainBadBackup shows that the backup is
// examined even when the main file is fine, and NoMainBadBackup shows that a new game begins with
// the "no save" line while the bad backup is still kept. The row names become part of the test
// names, so they must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, StateLoadCases,
    ::testing::Values(
        LoadCase{"NoFiles", File::None, File::None, {"没有存档，创建新的玩家数据！"}, "new", 0, true},
        LoadCase{"GoodMain", File::Good, File::None, {"读取玩家存档成功！"}, "main", 0, false},
        LoadCase{"GoodMainGoodBackup", File::Good, File::Good, {"读取玩家存档成功！"}, "main", 0, false},
        LoadCase{"OnlyBackup", File::None, File::Good, {"没找到存档，但是找到了备份存档！"}, "backup", 0, false},
        LoadCase{"BadMainGoodBackup", File::Bad, File::Good,
                 {"读取GameData数据失败:", "错误:读取备份基础存档成功"}, "backup", 1, false},
        LoadCase{"BadMainNoBackup", File::Bad, File::None,
                 {"读取GameData数据失败:", "错误:读取玩家备份基础数据失败,创建新的存档！！"}, "new", 1, true},
        LoadCase{"BothBad", File::Bad, File::Bad, {"错误:读取玩家备份基础数据失败,创建新的存档！！"}, "new", 2,
                 true},
        LoadCase{"GoodMainBadBackup", File::Good, File::Bad, {"读取玩家存档成功！", "读取GameData数据失败:"}, "main",
                 1, false},
        LoadCase{"NoMainBadBackup", File::None, File::Bad, {"没有存档，创建新的玩家数据！"}, "new", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateSave, AFileThatCannotBeMovedAsideIsNeverWrittenThisRun) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can rename in a read-only folder";
    WriteBytes(MainPath(), Bytes{'b', 'a', 'd'});
    // Without write permission on the folder a rename fails, while read and execute still let the
    // load find and open the file.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    auto& mgr = *GameDataMgr::Ins();
    mgr.Init();
    // Restored before the save calls, so that the folder no longer stands in their way: if the
    // bytes stay the same below, the manager itself has held back the write.
    fs::permissions(dir_, fs::perms::owner_all);
    ASSERT_EQ(mgr.PendingSaveNotices().size(), 1u);
    EXPECT_TRUE(mgr.PendingSaveNotices()[0].moveFailed);
    mgr.SaveMainData();
    EXPECT_EQ(ReadBytes(MainPath()), (Bytes{'b', 'a', 'd'}));
    // The durable save must refuse as well and say so through its result. get() waits for the
    // answer, so no write is still under way when the test ends.
    EXPECT_FALSE(mgr.SaveMainDataDurablyAsync().get());
}

TEST_F(StateSave, KeepingAsideNeverOverwritesAnEarlierKeptFile) {
    // The same second's names up to -120 are taken by earlier kept files.
    const std::string base = MainPath().string() + ".unreadable-20260105-090000";
    // The first file has no number and the next one starts at -2, so together with the loop this
    // fills 120 names.
    WriteBytes(base, Bytes{'0'});
    // Each file holds its own number as its one byte, which works because 120 fits in a byte. A
    // file that was overwritten would show the wrong content in the last loop.
    for (int n = 2; n <= 120; ++n) WriteBytes(base + "-" + std::to_string(n), Bytes{static_cast<std::uint8_t>(n)});
    WriteBytes(MainPath(), Bytes{'b', 'a', 'd'});
    GameDataMgr::Ins()->Init();
    ASSERT_EQ(GameDataMgr::Ins()->PendingSaveNotices().size(), 1u);
    // The search for a free name must go past all 120 taken ones and must not stop at a fixed
    // number of tries below that.
    EXPECT_EQ(GameDataMgr::Ins()->PendingSaveNotices()[0].keptPath, base + "-121");
    EXPECT_EQ(ReadBytes(base + "-121"), (Bytes{'b', 'a', 'd'}));
    EXPECT_EQ(ReadBytes(base), Bytes{'0'});
    for (int n = 2; n <= 120; ++n)
        EXPECT_EQ(ReadBytes(base + "-" + std::to_string(n)), Bytes{static_cast<std::uint8_t>(n)}) << n;
}

// ---- a save in a chapter this build has no scene for (written by a later version) ----

TEST_F(StateSave, ASaveInAChapterThisBuildLacksIsKeptAsideAndTheGameGoesOnFromWhatItHas) {
    // Plays a build that has a scene for chapter 1 alone, so a save standing in chapter 2 is
    // readable but cannot be shown.
    struct OnlyChapterOne final : IStateChapterSceneHooks {
        bool HasChapterScene(int chapterId) override { return chapterId == 1; }
    } chapters;
    struct Case {
        const char* name;
        bool mainInChapter2, backupInChapter2;
        const char* shelter;  // whose state the game goes on with
        // In the order that KeptFiles sorts them, backup before main, because the two lists are
        // compared by index.
        std::vector<const char*> kept;
    };
    const Case cases[] = {
        {"main later, backup here", true, false, "from backup", {"MainData.data"}},
        {"both later", true, true, "Brindlehold", {"BackUpData.data", "MainData.data"}},
        {"main here, backup later", false, true, "from main", {"BackUpData.data"}},
    };
    auto make = [](const char* name, bool chapter2) {
        auto g = state_sample::MakeLateGame();
        g->shelterName = std::string(name);
        if (chapter2) {
            // Scene 2 is replaced by a full scene 1 from another sample game, so the save passes
            // the shape checks and the chapter is the only thing this build cannot handle.
            // curSceneID then names a scene that is in the map, which the load requires.
            g->sceneDataDic[2] = std::move(state_sample::MakeLateGame()->sceneDataDic.at(1));
            g->curSceneID = 2;
        }
        return Encode(*g);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        // The manager of the previous case still holds its game and its pending notices, so it is
        // dropped before the next Init.
        ResetManagers();
        slots.Set(StateHooks::Get().chapterScenes, &chapters);
        const Bytes mainBytes = make("from main", c.mainInChapter2);
        const Bytes backupBytes = make("from backup", c.backupInChapter2);
        WriteBytes(MainPath(), mainBytes);
        WriteBytes(BackUpPath(), backupBytes);

        auto& mgr = *GameDataMgr::Ins();
        mgr.Init();
        // Cleared right after the load and before the first ASSERT, which leaves the test on
        // failure while chapters is only a local object.
        slots.Set(StateHooks::Get().chapterScenes, nullptr);
        ASSERT_TRUE(mgr.data);
        EXPECT_EQ(mgr.GetShelterName(), c.shelter);
        EXPECT_EQ(mgr.curSceneID(), 1) << "the game is in a chapter it can show";
        const auto kept = KeptFiles();
        ASSERT_EQ(kept.size(), c.kept.size());
        const auto& notices = mgr.PendingSaveNotices();
        ASSERT_EQ(notices.size(), c.kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const bool isMain = std::string(c.kept[i]) == "MainData.data";
            // rfind with start position 0 can match only at the beginning, so this tests that the
            // kept name starts with the original file name.
            EXPECT_EQ(kept[i].filename().string().rfind(c.kept[i], 0), 0u) << kept[i];
            EXPECT_EQ(ReadBytes(kept[i]), isMain ? mainBytes : backupBytes) << "kept whole for the later version";
        }
        for (const auto& n : notices) {
            EXPECT_EQ(n.reason, "its chapter 2 is not in this version of the game");
            EXPECT_FALSE(n.keptPath.empty());
        }
    }
}

TEST_F(StateSave, OtherVersionIsStampedAndSavedEqualVersionIsLeftAlone) {
    auto g = state_sample::MakeLateGame();
    g->frameWorkRequest.gameVersion = std::string("1.1.8");
    WriteBytes(MainPath(), Encode(*g));
    engine::Log::Capture cap;
    GameDataMgr::Ins()->Init();
    EXPECT_TRUE(cap.Contains("处理版本号不一致：存档版本号1.1.8，当前版本号1.2.0"));
    EXPECT_EQ(GameDataMgr::Ins()->data->frameWorkRequest.gameVersion, "1.2.0");
    // Reads the file back with no save call in between, which proves that the new version number
    // was written during Init itself.
    auto reread = ReadGameDataFile(MainPath().string());
    ASSERT_TRUE(reread.data);
    EXPECT_EQ(reread.data->frameWorkRequest.gameVersion, "1.2.0");

    // The second load reads the file that the first one stamped, so its version now equals that of
    // the build.
    ResetManagers();
    const Bytes before = ReadBytes(MainPath());
    // A capture of its own is needed, since the first one already holds the mismatch line.
    engine::Log::Capture cap2;
    GameDataMgr::Ins()->Init();
    EXPECT_FALSE(cap2.Contains("处理版本号不一致"));
    EXPECT_EQ(ReadBytes(MainPath()), before);
}

TEST_F(StateSave, TimedSavesGoToTheFilesTheLoadRead) {
    auto g = state_sample::MakeLateGame();
    WriteBytes(MainPath(), Encode(*g));
    auto& mgr = *GameDataMgr::Ins();
    mgr.Init();
    const Bytes loaded = ReadBytes(MainPath());
    // Changes one value so that a save must produce other bytes than the loaded ones. Otherwise an
    // unwritten file and a rewritten one would look the same.
    mgr.data->gameLanguageID += 1;
    const auto language = mgr.data->gameLanguageID;

    // A folder changed under a running game does not split its saves between two places.
    shelter_test::TempDir elsewhere("state_test_elsewhere");
    engine::platform::SetPersistentDataPath(elsewhere.path());
    mgr.SaveMainData();
    mgr.SaveBackUpData();
    EXPECT_FALSE(fs::exists(elsewhere.path() / "MainData.data"));
    EXPECT_FALSE(fs::exists(elsewhere.path() / "BackUpData.data"));
    EXPECT_NE(ReadBytes(MainPath()), loaded);
    // No backup was placed before the load, so a readable one here can only come from
    // SaveBackUpData, and the changed language shows that it holds the running game.
    auto reread = ReadGameDataFile(BackUpPath().string());
    ASSERT_TRUE(reread.data) << reread.reason;
    EXPECT_EQ(reread.data->gameLanguageID, language);

    // The next load reads, and then writes, the folder as it is now.
    engine::platform::SetPersistentDataPath(dir_);
    // The manager keeps the paths of its load, so it has to be replaced before Init can take up
    // the current folder.
    ResetManagers();
    GameDataMgr::Ins()->Init();
    EXPECT_EQ(GameDataMgr::Ins()->MainFile(), MainPath().string());
}

TEST_F(StateSave, VersionNumbersAreForLogsOnly) {
    engine::Log::Capture cap;
    // The dots drop out and the digits are read as one number, so 1.10 gives 110 and 2.0 gives 20.
    // The later version has the smaller number, and the values cannot be used for ordering.
    EXPECT_EQ(DiffGameVersionHandle::CoverGameVersionToInt("1.2.3"), 123);
    EXPECT_EQ(DiffGameVersionHandle::CoverGameVersionToInt("1.10"), 110);
    EXPECT_EQ(DiffGameVersionHandle::CoverGameVersionToInt("2.0"), 20);  // why upgrades key on the format
    // Checked before the malformed input, because the capture keeps its lines and the same text is
    // expected after the next call.
    EXPECT_FALSE(cap.Contains("错误的版本号！请检查！！！"));
    // Text that is not a number between the dots gives the fixed result 100 together with an error
    // line, not an exception.
    EXPECT_EQ(DiffGameVersionHandle::CoverGameVersionToInt("1.2-beta"), 100);
    EXPECT_TRUE(cap.Contains("错误的版本号！请检查！！！"));
}

}  // namespace
