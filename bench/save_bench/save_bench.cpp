// Save costs: snapshot of a 1 MB tree on the caller's thread, read and verify, durable write.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/serial/atomic_file.h"
#include "engine/serial/save_container.h"
#include "game/framework/save/serializ_help_binary.h"
#include "tests/support/sample_save.h"

namespace {

namespace fs = std::filesystem;

// One record covers three container shapes: a vector of nested structs, a map keyed by room id and
// a vector of plain strings.
struct BenchRoot {
    std::vector<sample::Room> rooms;
    std::map<std::int32_t, double> stats;
    std::vector<std::string> journal;
    SHELTER_RECORD(BenchRoot, rooms, stats, journal)
};

// A shelter-shaped tree (rooms of workers, a stats table, a journal) of about 1 MB as saved.
const BenchRoot& Tree() {
    // Built once, on the first call, and const afterwards, so the benchmarks share one tree. Each
    // fetches it before its timed loop, which keeps the building out of the measured time.
    static const BenchRoot root = [] {
        BenchRoot r;
        std::int32_t next = 1;
        // The size is that of the serialized bytes, taken again before each batch of 100 rooms.
        // Growth stops at the first batch that reaches 1,048,576 bytes, so the tree can exceed
        // that by up to one batch.
        while (engine::serial::SaveRecordToBytes(r).size() < (1u << 20)) {
            for (int k = 0; k < 100; ++k) {
                sample::Room room;
                room.id = next;
                room.kind = sample::Kind::Farm;
                // Values follow from the id, so each run builds the same tree: room 6 gets level
                // 6, produced 7.5, open true and a note, while room 7 gets level 7, 8.75, closed
                // and no note.
                room.level = static_cast<std::int16_t>(next % 10);
                room.produced = next * 1.25;
                room.open = next % 2 == 0;
                // Six workers per room keep the ids unique: room 12 has 120 to 125 and room 13
                // starts at 130.
                for (int w = 0; w < 6; ++w)
                    room.workers.push_back({next * 10 + w, "幸存者 " + std::to_string(next * 10 + w), 0.25f * w, {1, 2, w}});
                if (next % 3 == 0) room.note = "夜里有僵尸";
                r.rooms.push_back(std::move(room));
                r.stats[next] = next / 7.0;
                r.journal.push_back("Day " + std::to_string(next) + ": all quiet");
                ++next;
            }
        }
        return r;
    }();
    return root;
}

// The process id in the name keeps benchmark programs running at the same time out of each other's
// files.
fs::path BenchDir() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("save_bench_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void BM_Snapshot1MB(benchmark::State& state) {
    const auto& tree = Tree();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = engine::serial::SaveRecordToBytes(tree);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
    // One size can stand for every iteration because the tree never changes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_Snapshot1MB)->Unit(benchmark::kMillisecond);

void BM_ReadAndVerify1MB(benchmark::State& state) {
    const auto bytes = engine::serial::SaveRecordToBytes(Tree());
    for (auto _ : state) {
        // A fresh root each pass keeps the load from reusing earlier containers; building and
        // destroying it is part of the time.
        BenchRoot out;
        if (!engine::serial::LoadRecordFromBytes(bytes, out)) state.SkipWithError("unreadable");
        benchmark::DoNotOptimize(out.rooms.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadAndVerify1MB)->Unit(benchmark::kMillisecond);

void BM_ReadFile1MB(benchmark::State& state) {
    const auto file = BenchDir() / "MainData.data";
    const auto bytes = engine::serial::SaveRecordToBytes(Tree());
    // Written once before timing. Every pass reads the same unchanged file, which the system may
    // serve from its cache, so this is not a cold disk read.
    engine::serial::WriteFileAtomically(file, bytes);
    for (auto _ : state) {
        BenchRoot out;
        if (!engine::serial::LoadRecordFromFile(file, out)) state.SkipWithError("unreadable");
        benchmark::DoNotOptimize(out.rooms.data());
    }
}
BENCHMARK(BM_ReadFile1MB)->Unit(benchmark::kMillisecond);

// Temp file, write, fsync, rename, folder fsync: what the background task spends.
void BM_DurableWrite1MB(benchmark::State& state) {
    const auto file = BenchDir() / "BackUpData.data";
    const auto bytes = engine::serial::SaveRecordToBytes(Tree());
    for (auto _ : state) {
        // From the second pass on, the target already exists and is replaced.
        if (!engine::serial::WriteFileAtomically(file, bytes)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_DurableWrite1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole save as the game calls it: snapshot here, write on the background task, awaited.
void BM_SerializeDurablyAsync1MB(benchmark::State& state) {
    const auto file = (BenchDir() / "AsyncData.data").string();
    const auto& tree = Tree();
    for (auto _ : state) {
        // Waiting on the result keeps one save in flight at a time and puts the background write
        // inside the measured time.
        if (!game::SerializHelp_Binary::SerializeDurablyAsync(file, &tree).get()) state.SkipWithError("save failed");
    }
}
// Wall time is used because the calling thread's CPU time would leave out the background write.
BENCHMARK(BM_SerializeDurablyAsync1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// Garbage files: one over the size cap (100 MB), one under it (32 MB) with no header.
void BM_RejectGarbage(benchmark::State& state) {
    const auto mb = static_cast<std::size_t>(state.range(0));
    const auto file = BenchDir() / ("garbage_" + std::to_string(mb) + ".data");
    {
        std::vector<char> junk(mb << 20);
        // The fixed seed gives the same junk bytes in each run.
        std::mt19937 rng(7);
        for (auto& c : junk) c = static_cast<char>(rng());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the loop reads it.
        std::ofstream(file, std::ios::binary).write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    for (auto _ : state) {
        engine::serial::Json j;
        auto r = engine::serial::ReadSaveFile(file, "BenchRoot", j);
        // Here a successful read is the failure.
        if (r) state.SkipWithError("garbage accepted");
        benchmark::DoNotOptimize(r.reason.data());
    }
    fs::remove(file);
}
BENCHMARK(BM_RejectGarbage)->Arg(100)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
