/*
 * A forked child overwrites one save file in a loop while the parent kills it after a random delay
 * of up to 12 ms, then loads the file and checks it. SIGKILL cannot be caught, so the child gets
 * no chance to tidy up and the disk stays as that instant left it. The snapshot's own count and
 * sum let the parent judge the file without any word from the child. Each round ends with a sweep,
 * so the next child starts with at most the save itself.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <numeric>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "game/framework/save/serializ_help_binary.h"
#include "support/fault_file_ops.h"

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
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (std::int64_t g = start; std::chrono::steady_clock::now() < stop; ++g) {
        s.generation = g;
        for (int i = 0; i < 500; ++i) s.values.push_back(g * 1000 + i);  // grows with every save
        // At 500 values a save, the 120th save holds 60000 and is kept whole; the 121st reaches
        // 60500 and is cut to 30500, so the size stays bounded.
        if (s.values.size() > 60000) s.values.erase(s.values.begin(), s.values.begin() + 30000);
        s.count = static_cast<std::int64_t>(s.values.size());
        s.sum = std::accumulate(s.values.begin(), s.values.end(), std::int64_t{0});
        game::SerializHelp_Binary::SerializeObj(target, &s);
    }
    // _exit skips exit handlers and destructors, so a child that reaches the time limit does not
    // run the test's clean-up on its copy of the parent's objects.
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
        if (child == 0) SaveForever(target, static_cast<std::int64_t>(kills) * 100000);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child's end before reading means no writer is left while the file is
        // loaded.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ++kills;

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
        // The message is built only on failure, when there are at least two files, so back() is
        // not called on an empty list.
        ASSERT_LE(files.size(), 1u) << files.back();
    }
    EXPECT_GE(kills, 50);
    EXPECT_GE(checked, kills / 2) << "too few kills landed after a first save (seed " << seed << ")";
    RecordProperty("kills", kills);
    RecordProperty("temps_swept", tempsSwept);
    std::printf("kills %d, files checked %d, temps swept %d, last generation %lld\n", kills, checked, tempsSwept,
                static_cast<long long>(lastGeneration));
}
