// The night battle's cost in the real Chapter_1: a crewed wall (the wall fixture's three survivors
// on posts 0-2) against 200 monsters on the chapter's seven spawn routes. The monsters are kept
// alive and at 200 (the developer load-test switch heals them instead of killing them), and the
// door cannot fall, so every measured frame is a full battle frame:
//   - BM_MonstersMarch: the first 10 s after the 200 are released, while they walk their routes,
//     take stand slots and are promoted row by row;
//   - BM_NightBattleFrame: the crowd at the door, struck and shot at, once the march is over;
//   - BM_NightBattleFrameHeadless: the same frame with the 720 x 1280 software draw.
// Targets: the battle frame with 200 monsters <= 1 ms of simulation (the whole late-game night
// frame) and 0 allocations a frame in steady state.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/chapter_boot.h"
#include "bench/support/late_chapter.h"
#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "tools/make_fixture_save/fixture_save.h"

namespace {

using bench_support::kFrame;
constexpr int kMonsters = 200;

// A battle under way in the real chapter, set up once for each benchmark.
class Battle {
public:
    explicit Battle(bool draw) {
        bench_support::UsePackedContent();
        // A folder of its own: the save writer of the previous battle may still be finishing there.
        static int battles = 0;
        const auto data = std::filesystem::temp_directory_path() / ("defence_bench_data_" + std::to_string(++battles));
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::create_directories(data, ec);
        tools::fixture::UseTables(std::filesystem::path(SHELTER_SOURCE_DIR) / "content" / "tables");
        std::string error;
        if (!tools::fixture::WriteFixture(tools::fixture::FixtureKind::WallCrew, data / "MainData.data", &error)) {
            error_ = "wall fixture: " + error;
            return;
        }
        if (draw) renderer_ = engine::render::Renderer::CreateHeadless(720, 1280);
        error_ = bench_support::BootToChapter(engine_, renderer_.get(), data);
        if (!error_.empty()) return;
        error_ = bench_support::ReleaseMonsters(kMonsters);
        if (error_.empty()) KeepDoorStanding();
    }

    ~Battle() {
        bench_support::EndLoadTest();
        if (renderer_) {
            engine::ui::UIRuntime::Uninstall(engine_);
            engine::render::Renderer::SetCurrent(nullptr);
        }
    }

    const std::string& error() const { return error_; }
    engine::Engine& engine() { return engine_; }
    int living() const { return bench_support::MonstersAlive(); }
    bool fighting() const { return bench_support::Fighting(); }
    int shots() const { return bench_support::DoorShots(); }
    int KeepDoorStanding() { return bench_support::KeepDoorStanding(); }

private:
    engine::Engine engine_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::string error_;
};

// What a measured frame did, so a quiet battle cannot pass for a cheap one: monsters alive, shots
// from the posts and door hit points lost, each per frame.
struct Figures {
    double monsterFrames = 0;
    int shotsBefore = 0;
    int doorLost = 0;
};

void Report(benchmark::State& state, Battle& battle, bench_support::AllocationCounter& allocs, const Figures& f) {
    allocs.Report(state);
    const double frames = static_cast<double>(state.iterations());
    state.counters["monsters"] = f.monsterFrames / frames;
    state.counters["shots_per_s"] = (battle.shots() - f.shotsBefore) / frames * 60.0;
    state.counters["door_hp_lost_per_s"] = (f.doorLost + battle.KeepDoorStanding()) / frames * 60.0;
    if (!battle.fighting()) state.SkipWithError("the battle ended while measured");
}

// One measured frame: the step counted for allocations, the door kept standing every 30 frames.
void MeasuredFrame(Battle& battle, bench_support::AllocationCounter& allocs, Figures& f, std::int64_t& n) {
    {
        auto counted = allocs.Measure();
        battle.engine().Step(kFrame);
    }
    f.monsterFrames += battle.living();
    if (++n % 30 == 0) f.doorLost += battle.KeepDoorStanding();
}

// 600 frames from the release: the routes, the stand grid's first rows and promotions.
void BM_MonstersMarch(benchmark::State& state) {
    Battle battle(false);
    if (!battle.error().empty()) {
        state.SkipWithError(battle.error().c_str());
        return;
    }
    bench_support::AllocationCounter allocs;
    Figures f{0, battle.shots(), 0};
    std::int64_t n = 0;
    for (auto _ : state) MeasuredFrame(battle, allocs, f, n);
    Report(state, battle, allocs, f);
}
BENCHMARK(BM_MonstersMarch)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The crowd at the door after 30 s of battle.
void SteadyBattle(benchmark::State& state, bool draw) {
    Battle battle(draw);
    if (!battle.error().empty()) {
        state.SkipWithError(battle.error().c_str());
        return;
    }
    for (int i = 0; i < 1800; ++i) {
        battle.engine().Step(kFrame);
        if (i % 30 == 0) battle.KeepDoorStanding();
    }
    bench_support::AllocationCounter allocs;
    Figures f{0, battle.shots(), 0};
    std::int64_t n = 0;
    for (auto _ : state) MeasuredFrame(battle, allocs, f, n);
    Report(state, battle, allocs, f);
}

void BM_NightBattleFrame(benchmark::State& state) { SteadyBattle(state, false); }
BENCHMARK(BM_NightBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_NightBattleFrameHeadless(benchmark::State& state) { SteadyBattle(state, true); }
BENCHMARK(BM_NightBattleFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
