/*
 * Runs SerializHelp_Binary on real files in a scratch folder and checks what it returns, what it
 * logs and what stays on disk. A save takes its snapshot at the call, passes a task to the
 * starter, writes a temp and puts it in the target's place; the outcome comes back through a
 * future or a bool. Tests hook the starter or the file operations to hold, refuse or fail one
 * stage. The hooks and the untold failure are static and outlive a test, so they have to be put
 * back. The last test kills a real child process instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <numeric>
#include <random>
#include <thread>

#include "engine/core/background_tasks.h"
#include "engine/core/log.h"
#include "game/framework/save/serializ_help_binary.h"
#include "support/fault_file_ops.h"
#include "support/sample_save.h"

using game::SerializHelp_Binary;
using sample::Everything;

namespace {

class SaveWriter : public ::testing::Test {
protected:
    // Both hooks are static and may point at locals of the test body, which are gone by now. Left
    // set, the next test's save would call through a dead object.
    void TearDown() override {
        SerializHelp_Binary::taskStarter() = nullptr;
        SerializHelp_Binary::SetFileOps(nullptr);
    }

    Everything WithValue(std::int32_t v) {
        Everything e;
        e.i32 = v;
        e.text = "第" + std::to_string(v) + "天";
        return e;
    }

    // -1 stands for a file that cannot be loaded, so tests must not save -1 as a value; they use 1
    // to 21.
    std::int32_t ValueInFile() {
        auto e = SerializHelp_Binary::DeserializeObj<Everything>(target);
        return e ? e->i32 : -1;
    }

    void WriteRaw(const std::vector<std::uint8_t>& bytes) {
        std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // Must stay declared above target: members are initialised in declaration order, and target is
    // built from dir.path.
    sample::ScratchDir dir{"save_writer"};
    std::string target = (dir.path / "MainData.data").string();
};

// Collects the write tasks instead of running them, so a test picks the order they finish in.
struct HeldTasks {
    // Tasks stay in the list after they have run, so an index keeps meaning the same save:
    // tasks[2] is the third one started.
    std::vector<std::function<void()>> tasks;
    // The hook keeps a pointer to this object, which must therefore outlive every save made
    // through it. Returning true reports the task as started, though nothing is written until the
    // test calls it; asking a future for its result before that would wait forever.
    void Install() {
        SerializHelp_Binary::taskStarter() = [this](std::function<void()> t, std::string*) {
            tasks.push_back(std::move(t));
            return true;
        };
    }
};

}  // namespace

TEST_F(SaveWriter, SavesAndLoadsTheWholeRootCreatingTheFolder) {
    const std::string nested = (dir.path / "new" / "folder" / "MainData.data").string();
    const auto original = sample::MakeEverything();
    ASSERT_TRUE(SerializHelp_Binary::SerializeObj(nested, &original));
    auto back = SerializHelp_Binary::DeserializeObj<Everything>(nested);
    ASSERT_TRUE(back);
    EXPECT_TRUE(sample::SameTree(*back, original));

    const auto bytes = SerializHelp_Binary::SerializeObjToBytes(original);
    auto fromBytes = SerializHelp_Binary::DeserializeBytesToObj<Everything>(bytes);
    ASSERT_TRUE(fromBytes);
    EXPECT_TRUE(sample::SameTree(*fromBytes, original));
}

TEST_F(SaveWriter, UnusableFilesLogTheReasonAndYieldEmpty) {
    const auto good = SerializHelp_Binary::SerializeObjToBytes(sample::MakeEverything());
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* message;
    };
    // Each damage is caught by a different check. The flipped bit leaves the length right, so only
    // the checksum can tell; the halved file is reported by its length and the changed first byte
    // by the magic, not as checksum errors. The two bytes set to 7 come back as the two sevens in
    // the message. The truncated text is only a prefix, as the sizes follow it.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "读取Everything数据失败:file is empty"},
        {"bit flip", [](auto& b) { b[b.size() - 3] ^= 0x40; }, "读取Everything数据失败:checksum mismatch"},
        {"truncated", [](auto& b) { b.resize(b.size() / 2); }, "读取Everything数据失败:truncated: header says"},
        {"wrong magic", [](auto& b) { b[0] = 'P'; }, "读取Everything数据失败:not a save file (bad magic)"},
        {"too new", [](auto& b) { b[8] = 7; b[10] = 7; },
         "读取Everything数据失败:format 7 needs version 7, this build reads 1"},
    };
    for (const auto& c : cases) {
        // Damage goes into a fresh copy, so the cases do not add up.
        auto bytes = good;
        c.damage(bytes);
        WriteRaw(bytes);
        engine::Log::Capture cap;
        EXPECT_FALSE(SerializHelp_Binary::DeserializeObj<Everything>(target)) << c.name;
        EXPECT_FALSE(SerializHelp_Binary::DeserializeBytesToObj<Everything>(bytes)) << c.name;
        // Two messages: one from the load by path and one from the load by bytes, which must give
        // the same reason.
        EXPECT_EQ(cap.Count(c.message), 2u) << c.name;
    }
    engine::Log::Capture cap;
    EXPECT_FALSE(SerializHelp_Binary::DeserializeObj<Everything>((dir.path / "none.data").string()));
    EXPECT_TRUE(cap.Contains("读取Everything数据失败:cannot open "));
}

// The file is sound and only its root type differs, so the caller gets an empty result with
// nothing in the log to explain it. Loading it as a Room afterwards shows that the file was not at
// fault.
TEST_F(SaveWriter, ARootOfAnotherTypeYieldsEmptyWithoutAMessage) {
    const sample::Room room;
    ASSERT_TRUE(SerializHelp_Binary::SerializeObj(target, &room));
    engine::Log::Capture cap;
    EXPECT_FALSE(SerializHelp_Binary::DeserializeObj<Everything>(target));
    EXPECT_TRUE(SerializHelp_Binary::DeserializeObj<sample::Room>(target));
    EXPECT_TRUE(cap.Messages().empty());
}

TEST_F(SaveWriter, AnEmptyObjectOrPathIsASnapshotFailure) {
    const Everything e;
    engine::Log::Capture cap;
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_FALSE(SerializHelp_Binary::SerializeObj<Everything>(target, nullptr));
    EXPECT_FALSE(SerializHelp_Binary::SerializeDurablyAsync(std::string(), &e).get());
    EXPECT_EQ(cap.Count("保存快照失败:保存数据失败,参数为空"), 2u);
    // Both calls fail before any file is made, so not even a temp is left.
    EXPECT_TRUE(dir.Files().empty());
}

TEST_F(SaveWriter, PublishIsTriedThreeTimesFiftyMillisecondsApart) {
    sample::FaultFileOps ops;
    SerializHelp_Binary::SetFileOps(&ops);
    const auto first = WithValue(1);
    ASSERT_TRUE(SerializHelp_Binary::SerializeObj(target, &first));

    // Locked twice, then free: written.
    ops.failReplaces = 2;
    // The first save already went through a replace, so the counter starts again from zero here.
    ops.replaceCalls = 0;
    const auto second = WithValue(2);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(SerializHelp_Binary::SerializeObj(target, &second));
    // Three tries have two pauses between them, 2 x 50 = 100 ms; the bound of 95 leaves 5 ms for
    // clock rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(95));
    EXPECT_EQ(ops.replaceCalls, 3);
    EXPECT_EQ(ValueInFile(), 2);

    // Locked three times: given up, logged, old save kept, temp removed.
    ops.failReplaces = 3;
    // Three failures use up all three tries. They also use up the fault itself, which is why the
    // fourth snapshot below gets through without a reset.
    ops.replaceCalls = 0;
    const auto third = WithValue(3);
    engine::Log::Capture cap;
    EXPECT_FALSE(SerializHelp_Binary::SerializeDurablyAsync(target, &third).get());
    EXPECT_EQ(ops.replaceCalls, 3);
    EXPECT_EQ(cap.Count("保存数据失败:cannot replace "), 1u);
    EXPECT_EQ(ValueInFile(), 2);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"MainData.data"});

    // The failed request did not count as committed: a later snapshot still goes in.
    const auto fourth = WithValue(4);
    EXPECT_TRUE(SerializHelp_Binary::SerializeObj(target, &fourth));
    EXPECT_EQ(ValueInFile(), 4);
}

TEST_F(SaveWriter, AFullDiskOrReadOnlyFolderKeepsTheOldSave) {
    sample::FaultFileOps ops;
    SerializHelp_Binary::SetFileOps(&ops);
    const auto old = WithValue(1);
    ASSERT_TRUE(SerializHelp_Binary::SerializeObj(target, &old));
    const auto next = WithValue(2);

    // One failed write is enough to fail the save: unlike a locked replace, it is not tried again.
    ops.failWrites = 1;
    engine::Log::Capture cap;
    EXPECT_FALSE(SerializHelp_Binary::SerializeObj(target, &next));
    EXPECT_TRUE(cap.Contains("No space left on device"));

    ops.failReplaces = 1;
    // Only one replace is set to fail, so a second try would have succeeded. The false result
    // shows that this error ends the save at once, where the default one is retried.
    ops.replaceError = EROFS;
    EXPECT_FALSE(SerializHelp_Binary::SerializeObj(target, &next));
    EXPECT_TRUE(cap.Contains("Read-only file system"));

    EXPECT_EQ(cap.Count("保存数据失败:"), 2u);
    EXPECT_EQ(ValueInFile(), 1);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"MainData.data"});
}

TEST_F(SaveWriter, TheFirstFailedWriteIsHandedOutOnceAndWritesKeepBeingTried) {
    // Earlier tests in the same process make saves fail too, and the first such failure may still
    // be waiting to be handed out. Without this reset the first check below could receive it.
    SerializHelp_Binary::ResetUntoldFailure();
    // A data folder that is a file: the folder cannot be made, every write fails.
    const std::string blocked = (dir.path / "not_a_folder").string();
    std::ofstream(blocked) << "x";
    const std::string inside = blocked + "/MainData.data";
    const auto e = WithValue(3);
    EXPECT_FALSE(SerializHelp_Binary::TakeUntoldFailure());
    EXPECT_FALSE(SerializHelp_Binary::SerializeObj(inside, &e));
    const auto told = SerializHelp_Binary::TakeUntoldFailure();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->path, inside);
    EXPECT_NE(told->reason.find("Not a directory"), std::string::npos) << told->reason;
    // Later failures are written to the log only; a later write that can succeed does.
    engine::Log::Capture cap;
    EXPECT_FALSE(SerializHelp_Binary::SerializeObj(inside, &e));
    // The failure was taken once already, and a second one does not refill the slot until a reset.
    EXPECT_FALSE(SerializHelp_Binary::TakeUntoldFailure());
    EXPECT_TRUE(cap.Contains("保存数据失败:"));
    std::filesystem::remove(blocked);
    EXPECT_TRUE(SerializHelp_Binary::SerializeObj(inside, &e));
    // Clears the slot for later tests, since it is shared by the whole process.
    SerializHelp_Binary::ResetUntoldFailure();
}

TEST_F(SaveWriter, TheNewerSnapshotWinsWhicheverWriteFinishesFirst) {
    HeldTasks held;
    held.Install();
    auto a = WithValue(1);
    auto older = SerializHelp_Binary::SerializeDurablyAsync(target, &a);
    a.i32 = 99;  // the snapshot was taken at the call: later changes are not in it
    const auto b = WithValue(2);
    auto newer = SerializHelp_Binary::SerializeDurablyAsync(target, &b);
    ASSERT_EQ(held.tasks.size(), 2u);

    engine::Log::Capture cap;
    // The second save commits first. When the first one's task then runs, it finds a newer id
    // committed and leaves the file alone, so its false means overtaken, not broken.
    held.tasks[1]();
    held.tasks[0]();
    EXPECT_TRUE(newer.get());
    EXPECT_FALSE(older.get());  // stale: dropped without a word
    EXPECT_TRUE(cap.Messages().empty());
    EXPECT_EQ(ValueInFile(), 2);

    // In order, each write simply follows the one before.
    const auto c = WithValue(3);
    const auto d = WithValue(4);
    auto third = SerializHelp_Binary::SerializeDurablyAsync(target, &c);
    auto fourth = SerializHelp_Binary::SerializeDurablyAsync(target, &d);
    held.tasks[2]();
    EXPECT_TRUE(third.get());
    EXPECT_EQ(ValueInFile(), 3);
    held.tasks[3]();
    EXPECT_TRUE(fourth.get());
    EXPECT_EQ(ValueInFile(), 4);
    // The state is looked up by absolute path. The four saves took ids 1 to 4, the dropped one
    // included, so the last committed id is 4 although only three writes landed.
    EXPECT_EQ(SerializHelp_Binary::StateFor(std::filesystem::absolute(target).string())->LastCommittedId, 4);
}

TEST_F(SaveWriter, AWriteThatCannotBeStartedIsLoggedAndFalse) {
    // A starter that refuses must still leave the future with a result, or get() below would never
    // return.
    SerializHelp_Binary::taskStarter() = [](std::function<void()>, std::string* error) {
        *error = "no threads left";
        return false;
    };
    const auto e = WithValue(1);
    engine::Log::Capture cap;
    EXPECT_FALSE(SerializHelp_Binary::SerializeDurablyAsync(target, &e).get());
    EXPECT_TRUE(cap.Contains("保存任务创建失败:no threads left"));
    EXPECT_TRUE(dir.Files().empty());
}

TEST_F(SaveWriter, BackgroundSavesInQuickSuccessionEndWithTheLast) {
    for (int i = 1; i <= 20; ++i) {
        // This object dies at the end of each pass while its write may still be waiting, which
        // works only because the snapshot is taken during the call.
        const auto e = WithValue(i);
        SerializHelp_Binary::SerializeByThread(target, &e);
    }
    const auto last = WithValue(21);
    EXPECT_TRUE(SerializHelp_Binary::SerializeDurablyAsync(target, &last).get());
    // The last save's future says nothing about the older tasks. One still running could have a
    // temp in the folder and upset the file list below.
    engine::BackgroundTasks::Shared().WaitIdle();
    EXPECT_EQ(ValueInFile(), 21);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"MainData.data"});
}

// Timed saves write into snapshots kept from earlier saves: one that served another file, or
// held a longer save, must still give each file exactly its own latest bytes.
TEST_F(SaveWriter, KeptSnapshotsGiveEachFileExactlyItsOwnLatestBytes) {
    HeldTasks held;
    held.Install();
    const std::string backup = (dir.path / "BackUpData.data").string();
    auto big = WithValue(1);
    // Makes the first snapshot far longer than the later ones, so bytes left over from it would
    // show up as a tail in a smaller save.
    big.text.assign(5000, 'x');
    SerializHelp_Binary::SerializeByThread(target, &big);
    // The task has to run before the next save, since a snapshot can be reused only when its write
    // is done.
    held.tasks.back()();
    const auto b2 = WithValue(2);
    SerializHelp_Binary::SerializeByThread(backup, &b2);  // takes the snapshot the main save left
    held.tasks.back()();
    const auto a3 = WithValue(3);
    const auto b4 = WithValue(4);
    SerializHelp_Binary::SerializeByThread(target, &a3);
    SerializHelp_Binary::SerializeByThread(backup, &b4);  // both in flight at once
    ASSERT_EQ(held.tasks.size(), 4u);
    // Run in reverse order with both snapshots filled: had the two saves shared one, the main file
    // would now hold the backup's bytes.
    held.tasks[3]();
    held.tasks[2]();

    const auto bytesOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // The empty braces become a default iterator, which marks the end of the stream.
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytesOf(target), SerializHelp_Binary::SerializeObjToBytes(a3));
    EXPECT_EQ(bytesOf(backup), SerializHelp_Binary::SerializeObjToBytes(b4));
}

TEST_F(SaveWriter, TheFirstSnapshotOfAFileSweepsItsStaleTemps) {
    const std::string stale = target + "." + engine::serial::NewGuidHex() + ".tmp";
    const std::string other = (dir.path / "Other.data").string() + "." + engine::serial::NewGuidHex() + ".tmp";
    std::ofstream(stale) << "half a save";
    std::ofstream(other) << "not ours to judge";
    const auto e = WithValue(1);
    // Both temps must exist before this call, because the sweep is part of it. Only names that
    // begin with the target's own file name are removed.
    ASSERT_TRUE(SerializHelp_Binary::SerializeObj(target, &e));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(other));
}

namespace {

// A snapshot that can tell whether it is whole: its count and sum must match its values.
struct KillSnapshot {
    std::int64_t generation = 0;
    std::int64_t count = 0;
    std::int64_t sum = 0;
    std::vector<std::int64_t> values;
    SHELTER_RECORD(KillSnapshot, generation, count, sum, values)
};

[[noreturn]] void SaveForever(const std::string& target, std::int64_t start) {
    engine::Log::SetConsoleEcho(false);
    KillSnapshot s;
    // Bounds the child's life: if the parent dies before its kill, the child still ends by itself.
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (std::int64_t g = start; std::chrono::steady_clock::now() < stop; ++g) {
        s.generation = g;
        // Generation 7 adds 7000 to 7499 and generation 8 adds 8000 to 8499, so values from
        // different saves differ and a mixed file is very unlikely to match its sum.
        for (int i = 0; i < 500; ++i) s.values.push_back(g * 1000 + i);  // grows with every save
        if (s.values.size() > 60000) s.values.erase(s.values.begin(), s.values.begin() + 30000);
        s.count = static_cast<std::int64_t>(s.values.size());
        s.sum = std::accumulate(s.values.begin(), s.values.end(), std::int64_t{0});
        game::SerializHelp_Binary::SerializeObj(target, &s);
    }
    _exit(0);
}

}  // namespace

// A child saves ever larger snapshots; the parent kills it at random moments. After every
// kill the save must be a whole snapshot (old or new), and the next start-up sweep must
// leave no temp behind.
TEST(SaveKill, AKillMidSaveLeavesAWholeSnapshotAndNoTemp) {
    sample::ScratchDir dir("save_kill");
    const std::string target = (dir.path / "MainData.data").string();
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 12000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    std::int64_t lastGeneration = -1;
    int kills = 0;
    int checked = 0;
    int tempsSwept = 0;
    while (kills < 300 && std::chrono::steady_clock::now() < deadline) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // With kills at 3 the child starts at generation 300000, so a last generation of 300012 is
        // that child's thirteenth save. The call does not return, which keeps the child out of the
        // parent's loop.
        if (child == 0) SaveForever(target, static_cast<std::int64_t>(kills) * 100000);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ++kills;

        // The first kills may land before any save was put in place; a missing file is then no
        // failure, just a round without a check.
        if (std::filesystem::exists(target)) {
            engine::Log::Capture cap;
            auto s = game::SerializHelp_Binary::DeserializeObj<KillSnapshot>(target);
            ASSERT_TRUE(s) << "kill " << kills << " (seed " << seed << "): " << (cap.Messages().empty() ? "" : cap.Messages()[0].text);
            ASSERT_EQ(s->count, static_cast<std::int64_t>(s->values.size()));
            ASSERT_EQ(s->sum, std::accumulate(s->values.begin(), s->values.end(), std::int64_t{0}));
            lastGeneration = s->generation;
            ++checked;
        }
        tempsSwept += static_cast<int>(game::SerializHelp_Binary::SweepStaleTemps(target));
        const auto files = dir.Files();
        ASSERT_LE(files.size(), 1u) << files.back();
    }
    EXPECT_GE(kills, 50);
    // Keeps the test from passing on skipped rounds: 300 kills need at least 150 loaded files.
    EXPECT_GE(checked, kills / 2) << "too few kills landed after a first save (seed " << seed << ")";
    RecordProperty("kills", kills);
    RecordProperty("temps_swept", tempsSwept);
    std::printf("kills %d, files checked %d, temps swept %d, last generation %lld\n", kills, checked, tempsSwept,
                static_cast<long long>(lastGeneration));
}
