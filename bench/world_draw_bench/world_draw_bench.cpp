// World draw cost of a late-game chapter at night on the 720 x 1280 software surface, default
// zoom: 25 rooms at their top level, 120 survivors, 200 zombies, 4 towers, the wall and door,
// lamps and ground, all from the generated world atlases and templates. Needs a build that ran
// gen_content (the atlases are read from <build>/generated/atlas).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/anim_components.h"
#include "engine/core/core.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_component.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_system.h"
#include "tools/art_showcase/late_chapter.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

fs::path GeneratedDir() {
    if (const char* env = std::getenv("SHELTER_GENERATED")) return env;
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "generated";  // <build>/bench/..
}

struct Chapter {
    std::unique_ptr<render::Renderer> renderer = render::Renderer::CreateHeadless(720, 1280);
    Engine engine;
    bool ok = false;
    Chapter() {
        render::Renderer::SetCurrent(renderer.get());
        anim::RegisterAnimComponents();
        Physics::RegisterComponents();
        ok = art_showcase::LoadWorldArt(*renderer, GeneratedDir(), fs::path(SHELTER_SOURCE_DIR) / "content") > 0;
        if (!ok) return;
        art_showcase::LateChapter(true);
        engine.Step(1.0 / 60.0);
    }
    ~Chapter() { render::Renderer::SetCurrent(nullptr); }
};

void BM_LateGameChapterAtNight(benchmark::State& state) {
    Chapter c;
    if (!c.ok) {
        state.SkipWithError("no generated world atlases (build gen_content first)");
        return;
    }
    for (auto _ : state) {
        ui::FrameRenderer::Render(*c.renderer);
        benchmark::ClobberMemory();
    }
    state.counters["world_sprites"] = static_cast<double>(render::SpriteRenderer::EnabledCount());
}
BENCHMARK(BM_LateGameChapterAtNight)->Unit(benchmark::kMillisecond);

}  // namespace
