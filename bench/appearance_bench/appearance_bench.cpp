// Dressed survivors in the real chapter (a new game's Chapter_1 from the packed content): 120
// survivors of both sexes in uniforms and own outfits, standing in the camera's view with their
// bodies animating (their behaviour stopped, so nobody walks off). Measured:
//   - BM_ChapterFrameDrawn/0 and /120: the whole frame drawn 720 x 1280 headless without and with
//     the 120; the difference is the dressed survivors' draw and animation;
//   - BM_ChapterFrame/120: the same frame undrawn (animators, part following);
//   - BM_OutfitChangeFromWarmPools: one survivor changing between two outfits, every piece taken
//     from a warm pool.
// Allocations are counted inside the measured frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/chapter_boot.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_component.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "game/state/role_save.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/role_base.h"
#include "game/survivors/role_bone_col.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Chapter {
public:
    Chapter(bool draw, int survivors) {
        bench_support::UsePackedContent();
        static int runs = 0;
        const auto data = std::filesystem::temp_directory_path() / ("appearance_bench_data_" + std::to_string(++runs));
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::create_directories(data, ec);
        if (draw) renderer_ = engine::render::Renderer::CreateHeadless(720, 1280);
        error_ = bench_support::BootToChapter(engine_, renderer_.get(), data);
        if (!error_.empty()) return;
        game::AIController* roster = game::AIController::Existing();
        if (!roster) {
            error_ = "no roster";
            return;
        }
        // Where the camera looks on the ground.
        glm::vec3 at(0.f);
        if (engine::Camera* cam = engine::Camera::main()) {
            const auto ray = engine::Physics::ScreenPointToRay(*cam, glm::vec2(360.f, 640.f));
            if (std::abs(ray.direction.y) > 1e-4f) at = ray.GetPoint(-ray.origin.y / ray.direction.y);
        }
        const int outfits[] = {1, 2, 3, 4, 5, 6, 7, 101, 102, 103, 104, 105};
        for (int i = 0; i < survivors; ++i) {
            auto save = std::make_unique<game::RoleSave>("roleName1", outfits[i % 12], game::RoomLayout::RL_DOOR);
            save->men = i % 2 == 0;
            saves_.push_back(std::move(save));
            game::Role_Base* r = roster->CreateRoleModel(saves_.back().get(), nullptr);
            r->SetEnabled(false);  // stands where it is put; the body keeps animating
            r->transform()->SetPosition(at + glm::vec3(0.9f * static_cast<float>(i % 12 - 6), 0.f,
                                                       0.9f * static_cast<float>(i / 12 - 5)));
            roles_.push_back(r);
        }
        for (int i = 0; i < 30; ++i) engine_.Step(kFrame);
    }
    ~Chapter() {
        if (renderer_) {
            engine::ui::UIRuntime::Uninstall(engine_);
            engine::render::Renderer::SetCurrent(nullptr);
        }
    }
    const std::string& error() const { return error_; }
    engine::Engine& engine() { return engine_; }
    std::vector<game::Role_Base*>& roles() { return roles_; }

private:
    engine::Engine engine_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::vector<std::unique_ptr<game::RoleSave>> saves_;
    std::vector<game::Role_Base*> roles_;
    std::string error_;
};

void Frames(benchmark::State& state, bool draw) {
    Chapter c(draw, static_cast<int>(state.range(0)));
    if (!c.error().empty()) {
        state.SkipWithError(c.error().c_str());
        return;
    }
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        c.engine().Step(kFrame);
    }
    allocs.Report(state);
    int dressed = 0;
    for (game::Role_Base* r : c.roles())
        if (r->roleBoneCol && r->roleBoneCol->clothing) ++dressed;
    state.counters["dressed"] = dressed;
}

void BM_ChapterFrameDrawn(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_ChapterFrameDrawn)->Arg(0)->Arg(120)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ChapterFrame(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_ChapterFrame)->Arg(0)->Arg(120)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_OutfitChangeFromWarmPools(benchmark::State& state) {
    Chapter c(false, 1);
    if (!c.error().empty() || c.roles().empty() || !c.roles().front()->roleBoneCol) {
        state.SkipWithError("no dressed survivor");
        return;
    }
    game::RoleBoneCol* col = c.roles().front()->roleBoneCol;
    col->SetBodyItem(3);
    col->SetBodyItem(104);  // both outfits' pieces are in the pools from now on
    bool flip = false;
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        col->SetBodyItem(flip ? 3 : 104);
        flip = !flip;
    }
    allocs.Report(state);
}
BENCHMARK(BM_OutfitChangeFromWarmPools)->Unit(benchmark::kMicrosecond);

}  // namespace
