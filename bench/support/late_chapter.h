// The late-game shelter in the real Chapter_1 for the benchmarks that measure a full shelter: the
// committed late-game save (tests/fixtures/replay/late_game.data: 7 lands, 25 rooms, 120
// survivors, 4 towers, the wall at level 7, 8 heroes) started at a chosen time of day on the
// headless 720 x 1280 renderer. The simulation (everything the frame does before drawing: input,
// the game's updates, the UI layout) and the draw are stepped apart, so each is timed on its own:
//     bench_support::LateChapter c(12.f);        // noon
//     c.Step();                                  // simulation of one frame
//     c.Draw();                                  // the software draw of that frame
// The night's battle helpers below (ReleaseMonsters, KeepDoorStanding, ...) serve every bench that
// holds a battle under way in the real chapter.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/chapter_boot.h"
#include "bench/support/memory_counters.h"
#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/base/building_mgr.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/combat_mgr.h"
#include "game/defence/monster_mgr.h"
#include "game/framework/assets/world_sprites.h"
#include "game/framework/boot/debug_switches.h"
#include "game/state/game_data_mgr.h"
#include "game/survivors/ai_controller.h"
#include "tools/make_fixture_save/fixture_save.h"

namespace bench_support {

constexpr double kFrame = 1.0 / 60.0;

// ---- a battle under way in the real chapter

// Starts the night's battle with `count` monsters of the night's waves released at once and kept
// alive (the developer load-test switch heals them instead of killing them); the waves' own
// spawning is stopped. An empty string when the battle stands, else why not.
inline std::string ReleaseMonsters(int count) {
    game::DebugSwitches::performanceTest = true;
    game::CombatMgr::BeginCombatStatic();
    game::MonsterMgr* monsters = game::MonsterMgr::Ins();
    if (!monsters || monsters->StageWave_data.empty()) return "the night has no waves";
    monsters->createMonsterCoroutine = false;  // the bench releases its own
    for (int i = 0; i < count; ++i) {
        monsters->CreateMonster(monsters->StageWave_data[static_cast<std::size_t>(i) % monsters->StageWave_data.size()]);
        ++monsters->remainingMonstersCount;
    }
    return {};
}

inline void EndLoadTest() { game::DebugSwitches::performanceTest = false; }

inline int MonstersAlive() {
    game::MonsterMgr* m = game::MonsterMgr::Ins();
    return m ? static_cast<int>(m->allMonster.size()) : 0;
}

inline bool Fighting() {
    game::CombatMgr* c = game::CombatMgr::Ins();
    return c && c->combatBegin;
}

inline game::CityWall_Door* Door() {
    game::CityWallMgr* wall = game::CityWallMgr::Current();
    return wall ? wall->Door() : nullptr;
}

inline int DoorShots() { return Door() ? Door()->shotsThisNight : 0; }

// Blows land and are undone: the door's loss since the last call, then back to one short of
// full. One short keeps the door in its top tenth, so mending it does not make the next blow
// log the door's fall into that tenth again (a night logs each tenth once).
inline int KeepDoorStanding() {
    game::CityWall_Door* d = Door();
    if (!d) return 0;
    const int mended = d->maxHP > 1 ? d->maxHP - 1 : 1;
    const int lost = std::max(0, mended - d->curHP);
    d->curHP = mended;
    return lost;
}

// ---- what the scene holds

inline int SurvivorsInScene() {
    game::AIController* roster = game::AIController::Existing();
    return roster ? static_cast<int>(roster->AllRole().size()) : 0;
}

inline int RoomsInScene() {
    game::BuildingMgr* base = game::BuildingMgr::InsIfExists();
    return base ? static_cast<int>(base->allRoom.size()) : 0;
}

// Sets the counters that show what the measured scene held.
inline void ReportScene(benchmark::State& state) {
    state.counters["survivors"] = SurvivorsInScene();
    state.counters["rooms"] = RoomsInScene();
    state.counters["monsters"] = MonstersAlive();
    state.counters["world_sprites"] = static_cast<double>(engine::render::SpriteRenderer::EnabledCount());
    state.counters["world_pixels_MB"] = static_cast<double>(game::WorldSprites::HeldPixelBytes()) / (1024.0 * 1024.0);
    ReportMemory(state);
}

// ---- the late-game chapter

class LateChapter {
public:
    // The committed late-game save at `hour` (hours from midnight).
    explicit LateChapter(float hour) {
        // The game keeps state of its first chapter in a process (the clock among it), so a second
        // late chapter would not be the save it claims: one a process, each benchmark run alone.
        static int chapters = 0;
        if (++chapters > 1) {
            error_ = "one late-game chapter a process: run each benchmark alone (--benchmark_filter=<name>)";
            return;
        }
        UsePackedContent();
        const auto data = std::filesystem::temp_directory_path() / "late_chapter_data";
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::create_directories(data, ec);
        const auto source = std::filesystem::path(SHELTER_SOURCE_DIR);
        tools::fixture::UseTables(source / "content" / "tables");
        game::LoadedGameData save = game::ReadGameDataFile((source / "tests/fixtures/replay/late_game.data").string());
        if (!save.data) {
            error_ = "late-game save: " + save.reason;
            return;
        }
        tools::fixture::SetTimeOfDay(*save.data, hour);
        std::string error;
        if (!tools::fixture::WriteGame(*save.data, data / "MainData.data", &error)) {
            error_ = "late-game save: " + error;
            return;
        }
        renderer_ = engine::render::Renderer::CreateHeadless(720, 1280);
        // The draw is called apart from the step (Draw), so the step is the simulation alone.
        StartGame(engine_, renderer_.get(), data, false);
        if (StepToChapter(engine_, 4000) < 0) {
            error_ = "never reached Chapter_1";
            return;
        }
    }

    ~LateChapter() {
        EndLoadTest();
        engine::ui::UIRuntime::Uninstall(engine_);
        engine::render::Renderer::SetCurrent(nullptr);
    }
    LateChapter(const LateChapter&) = delete;
    LateChapter& operator=(const LateChapter&) = delete;

    const std::string& error() const { return error_; }
    engine::Engine& engine() { return engine_; }
    engine::render::Renderer* renderer() { return renderer_.get(); }

    void Step() { engine_.Step(kFrame); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // The headless software draw of the frame the last step left.
    void Draw() { engine::ui::FrameRenderer::Render(*renderer_); }

private:
    engine::Engine engine_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::string error_;
};

// The night: the dawn battle of the late-game chapter with `monsters` released and 30 s fought,
// the door kept standing. An empty string when it stands, else why not.
inline std::string StartNightBattle(LateChapter& c, int monsters) {
    c.Steps(60);
    const std::string error = ReleaseMonsters(monsters);
    if (!error.empty()) return error;
    for (int i = 0; i < 1800; ++i) {
        c.Step();
        if (i % 30 == 0) KeepDoorStanding();
    }
    return Fighting() ? std::string() : "the battle ended before it was measured";
}

// Frames of a measured draw after which every kind of label and cut has shown once: what the
// draw still allocates after them is steady work, not a first fill.
constexpr std::int64_t kSteadyFrom = 60;

// The draw of consecutive frames, one an iteration: each frame's simulation runs untimed, its
// draw is timed and counted for allocations; then the scene's counters and the frame's draw calls.
// Allocations: "allocations" a frame over the whole run, "allocations_steady" a frame and
// "allocating_frames_steady" over the frames from kSteadyFrom on (with FrameAllocations' split).
// `shot` names the PNG the last frame is written to when SHELTER_BENCH_SHOTS names a folder.
inline void MeasureDraw(benchmark::State& state, LateChapter& c, bool night, const char* shot) {
    AllocationCounter allocs;
    std::int64_t n = 0, frame = 0;
    std::uint64_t steadyAllocations = 0, steadyAllocating = 0;
    // Blended overdraw: the pixels blended draws cover, in screens (target <= 3 at the late night).
    engine::render::Renderer::CountBlendedPixels(true);
    double blended = 0;
    FrameAllocations perFrame(state.max_iterations);
    const std::uint64_t madeBefore = c.renderer()->ScaledDraws().Made();
    const std::uint64_t labelTexturesBefore = engine::ui::Text::TexturesMade();
    for (auto _ : state) {
        state.PauseTiming();
        c.Step();
        if (night && ++n % 30 == 0) KeepDoorStanding();
        state.ResumeTiming();
        const std::uint64_t before = allocs.total();
        {
            auto counted = allocs.Measure();
            c.Draw();
        }
        const std::uint64_t made = allocs.total() - before;
        perFrame.Add(made);
        if (frame++ >= kSteadyFrom) {
            steadyAllocations += made;
            steadyAllocating += made > 0;
        }
        blended += static_cast<double>(c.renderer()->BlendedPixels());
    }
    engine::render::Renderer::CountBlendedPixels(false);
    const glm::ivec2 screen = c.renderer()->OutputSize();
    state.counters["overdraw_blended_fills"] =
        blended / static_cast<double>(state.iterations()) / (static_cast<double>(screen.x) * static_cast<double>(screen.y));
    allocs.Report(state);
    perFrame.Report(state);
    const std::int64_t steadyFrames = std::max<std::int64_t>(1, frame - kSteadyFrom);
    state.counters["allocations_steady"] = static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
    state.counters["allocating_frames_steady"] = static_cast<double>(steadyAllocating);
    // Label textures made while measured (new pixel buffers; the rest drawn again in place).
    state.counters["label_textures_made"] = static_cast<double>(engine::ui::Text::TexturesMade() - labelTexturesBefore);
    ReportScene(state);
    state.counters["draw_calls"] = c.renderer()->DrawCalls();
    // Kept scaled draws: made per frame (0 when the camera holds still) and their storage in use.
    const engine::render::soft::ScaledCache& kept = c.renderer()->ScaledDraws();
    state.counters["scaled_made_per_frame"] = static_cast<double>(kept.Made() - madeBefore) / static_cast<double>(state.iterations());
    state.counters["scaled_kept_mb"] = static_cast<double>(kept.Bytes()) / (1 << 20);
    if (const char* dir = std::getenv("SHELTER_BENCH_SHOTS")) {
        c.renderer()->SavePng(std::filesystem::path(dir) / (std::string(shot) + ".png"));
    }
}

}  // namespace bench_support
