// UI costs on the 720 x 1280 software surface: layout + draw of a busy screen, many labels, hit tests.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct World {
    std::unique_ptr<render::Renderer> renderer = render::Renderer::CreateHeadless(720, 1280);
    Engine engine;
    Canvas* canvas;
    World() {
        render::Renderer::SetCurrent(renderer.get());
        canvas = UIFactory::RootCanvas("UIRoot");
    }
    ~World() { render::Renderer::SetCurrent(nullptr); }
};

// A screen of 500 widgets: 25 rows in a vertical group, each a row image with 9 cells
// (images with a label every other cell) laid out by a horizontal group.
void BM_Layout500WidgetsAndDraw(benchmark::State& state) {
    World w;
    GameObject* list = UIFactory::Node("List", w.canvas->transform(), {0, 0}, {700, 1260});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = v->childControlHeight = true;
    v->spacing = 2;
    int widgets = 1;
    for (int r = 0; widgets < 500; ++r) {
        Image* row = UIFactory::AddImage("Row" + std::to_string(r), list->transform(), {0.1f, 0.1f, 0.12f, 1}, {0, 0}, {700, 48});
        ++widgets;
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->childControlWidth = h->childControlHeight = true;
        h->padding = {4, 4, 4, 4};
        h->spacing = 4;
        for (int c = 0; c < 9 && widgets < 500; ++c) {
            Image* cell = UIFactory::AddImage("C" + std::to_string(c), row->transform(), {0.3f, 0.4f, 0.5f, 0.9f}, {0, 0}, {70, 40});
            ++widgets;
            if (c % 2 == 0 && widgets < 500) {
                Text* t = UIFactory::AddText("T", cell->transform(), "x" + std::to_string(r * 10 + c), 18, {0, 0}, {70, 40});
                Stretch(t->rectTransform());
                t->alignment = TextAnchor::MiddleCenter;
                ++widgets;
            }
        }
    }
    FrameRenderer::Render(*w.renderer);
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        UISystem::Prepare(true);  // full layout pass
        FrameRenderer::Render(*w.renderer);
    }
    allocs.Report(state);
    state.counters["widgets"] = widgets;
}
// Target: <= 2 ms for the full layout pass and the draw, 0 allocations once laid out.
BENCHMARK(BM_Layout500WidgetsAndDraw)->Unit(benchmark::kMillisecond);

void BM_Draw1000Labels(benchmark::State& state) {
    World w;
    for (int i = 0; i < 1000; ++i) {
        const float x = -320.f + static_cast<float>(i % 10) * 70.f, y = 620.f - static_cast<float>(i / 10) * 12.5f;
        UIFactory::AddText("L" + std::to_string(i), w.canvas->transform(), "Lbl " + std::to_string(i), 11, {x, y}, {68, 14});
    }
    FrameRenderer::Render(*w.renderer);
    const auto shapes = GlyphRunCache::Instance().shapes();
    for (auto _ : state) FrameRenderer::Render(*w.renderer);
    state.counters["new_shapes"] = static_cast<double>(GlyphRunCache::Instance().shapes() - shapes);
}
// Target: <= 1 ms per frame of 1,000 unchanged labels (SDL itself draws them in 0.79 ms).
BENCHMARK(BM_Draw1000Labels)->Unit(benchmark::kMillisecond);

void BM_HitTest2000Graphics(benchmark::State& state) {
    World w;
    for (int i = 0; i < 2000; ++i) {
        const float x = -340.f + static_cast<float>(i % 40) * 17.f, y = 600.f - static_cast<float>(i / 40) * 24.f;
        UIFactory::AddImage("G" + std::to_string(i), w.canvas->transform(), Color::white(), {x, y}, {16, 22});
    }
    EventSystem* es = EventSystem::current();
    UISystem::Prepare(true);
    int i = 0;
    for (auto _ : state) {
        // Points all over the screen; most miss the topmost graphics and walk far.
        const glm::vec2 p{static_cast<float>((i * 37) % 720), static_cast<float>((i * 91) % 1280)};
        benchmark::DoNotOptimize(es->Raycast(p));
        ++i;
    }
}
// Target: <= 10 us per hit test.
BENCHMARK(BM_HitTest2000Graphics)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- battle markers (night battle): 200 hurt monsters' HP bars following their heads and about
// 30 hit numbers a second, on the battle's own overlay layer over a 720 x 1280 surface.
//   - BM_MonsterBars200Update: one game frame (bars follow, fills animate, numbers rise and go
//     back to the layer), 0 allocations in steady state; target <= 0.3 ms;
//   - BM_MonsterBars200Draw: drawing that frame's markers; target <= 1 ms.

#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/render/camera_component.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_world_ui.h"

namespace {

class MonsterBars {
public:
    static constexpr int kBars = 200;
    MonsterBars() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera_ = cam->AddComponent<Camera>();
        camera_->settings.orthographic = true;
        camera_->settings.orthographicSize = 12.f;
        for (int i = 0; i < kBars; ++i) {
            GameObject* go = GameObject::Create("Monster");
            auto* m = go->AddComponent<game::Monster_Base>();
            m->monsterBattle = go->AddComponent<game::MonsterBattle>();
            m->runtimeHpMax = 1000;
            m->_hp_cur = 1000 - i;
            m->isBoss = i % 50 == 0;
            go->transform()->SetPosition({-6.f + 0.6f * static_cast<float>(i % 20), -8.f + static_cast<float>(i / 20) * 1.6f, 0});
            monsters_.push_back(m);
            m->EnsureHpUI();
        }
    }
    // One frame: the monsters shuffle, one in four bars is hit, a number every other frame.
    void Frame() {
        ++frame_;
        for (std::size_t i = 0; i < monsters_.size(); ++i) {
            game::Monster_Base* m = monsters_[i];
            const float wobble = 0.02f * static_cast<float>(((frame_ + static_cast<int>(i)) % 7) - 3);
            glm::vec3 p = m->transform()->position();
            p.x += wobble;
            m->transform()->SetPosition(p);
            if ((frame_ + static_cast<int>(i)) % 4 == 0 && m->monsterHpUI) {
                m->_hp_cur = m->_hp_cur > 10 ? m->_hp_cur - 1 : m->runtimeHpMax;  // hurt, then back to full
                m->monsterHpUI->RefreshUI();
            }
        }
        if (frame_ % 2 == 0) monsters_[static_cast<std::size_t>(frame_ / 2) % monsters_.size()]->ShowHitUI(17, frame_ % 6 == 0);
        w_.engine.Step(1.0 / 60.0);
    }
    render::Renderer& renderer() { return *w_.renderer; }

private:
    World w_;
    Camera* camera_ = nullptr;
    std::vector<game::Monster_Base*> monsters_;
    int frame_ = 0;
};

void BM_MonsterBars200Update(benchmark::State& state) {
    MonsterBars bars;
    for (int i = 0; i < 120; ++i) bars.Frame();  // every spare number made, every bar snapped
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        bars.Frame();
    }
    allocs.Report(state);
    if (auto* layer = game::MonsterWorldUiLayer::Existing()) {
        state.counters["bars"] = static_cast<double>(layer->LiveBars());
        state.counters["numbers"] = static_cast<double>(layer->LiveNumbers());
    }
}
BENCHMARK(BM_MonsterBars200Update)->Unit(benchmark::kMillisecond);

void BM_MonsterBars200Draw(benchmark::State& state) {
    MonsterBars bars;
    // A whole cycle of the bars' numbers, drawn (each falls by one every fourth frame from 1,000
    // to 10 and is healed: 3,960 frames): the labels have met every width their numbers take and
    // the textures those widths need are made. The measured frames then draw a steady battle.
    for (int i = 0; i < 4000; ++i) {
        bars.Frame();
        FrameRenderer::Render(bars.renderer());
    }
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        state.PauseTiming();
        bars.Frame();
        state.ResumeTiming();
        auto counted = allocs.Measure();
        FrameRenderer::Render(bars.renderer());
    }
    allocs.Report(state);
}
// 6,000 frames measured, one and a half cycles of the numbers.
BENCHMARK(BM_MonsterBars200Draw)->Unit(benchmark::kMillisecond)->Iterations(6000);

}  // namespace

// ---- screens: the HUD, the world UI and the build and room screens on the late-game shelter ----
// (the late-game fixture: 25 rooms on 7 lands, 120 survivors, 4 towers), with allocations counted
// inside the measured calls.
#include <chrono>

#include "bench/support/alloc_counter.h"
#include "bench/support/fixture_chapter.h"
#include "engine/core/object.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/base/wait_unlock.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/build_select_panel.h"
#include "game/screens/building_main_panel.h"
#include "game/screens/home_panel.h"
#include "game/screens/long_dis_ui_ctrl.h"
#include "game/screens/tips_panel.h"
#include "game/screens/top_panel.h"
#include "game/state/global_method.h"
#include "game/state/world_ui_mgr.h"

namespace {

using bench_support::FixtureChapter;
using tools::fixture::FixtureKind;

FixtureChapter& LateShelter() {
    static FixtureChapter chapter(FixtureKind::LateGame, "ui_bench", false);
    return chapter;
}

bool Ready(benchmark::State& state) {
    if (!LateShelter().error().empty()) {
        state.SkipWithError(LateShelter().error().c_str());
        return false;
    }
    return true;
}

// The always-open layers' own steps in a steady frame. Target: <= 0.05 ms, 0 allocations.
void BM_HudTopBarAndTipsFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    auto* top = game::UIMgr::Loaded<game::Top_Panel>();
    auto* home = game::UIMgr::Loaded<game::Home_Panel>();
    game::Tips_Panel* tips = game::Tips_Panel::Ins();
    if (!top || !home || !tips) return state.SkipWithError("HUD not loaded");
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        top->Update();
        home->Update();
        tips->Update();
    }
    allocs.Report(state);
}
BENCHMARK(BM_HudTopBarAndTipsFrame)->Unit(benchmark::kMicrosecond);

game::LongDisUiCtrl* Markers() {
    game::WorldUiMgr* ui = game::WorldUiMgr::Current();
    return ui ? dynamic_cast<game::LongDisUiCtrl*>(ui->longDisUi) : nullptr;
}

// The world UI's zoom check and the markers' frame with nothing dirty. Target: <= 0.1 ms, 0 allocations.
void BM_WorldUiSteadyFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    game::WorldUiMgr* ui = game::WorldUiMgr::Current();
    game::LongDisUiCtrl* markers = Markers();
    if (!ui || !markers) return state.SkipWithError("no world UI");
    markers->LateUpdate();  // whatever start-up left dirty
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        ui->Update();
        markers->Update();
        markers->LateUpdate();
    }
    allocs.Report(state);
}
BENCHMARK(BM_WorldUiSteadyFrame)->Unit(benchmark::kMicrosecond);

// One re-derivation of every room, tower, wall and office marker. Target: <= 0.15 ms.
void BM_LongDisMarkerRefresh(benchmark::State& state) {
    if (!Ready(state)) return;
    game::LongDisUiCtrl* markers = Markers();
    if (!markers) return state.SkipWithError("no markers");
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        markers->MarkDirty();
        markers->LateUpdate();
    }
    allocs.Report(state);
}
BENCHMARK(BM_LongDisMarkerRefresh)->Unit(benchmark::kMicrosecond);

game::WaitUnlock* AWaitingPlot() {
    for (game::WaitUnlock* w : engine::FindObjectsOfType<game::WaitUnlock>())
        if (w && w->GetRoomLayout() != game::RoomLayout::RL_1_1 && w->GetRoomLayout() != game::RoomLayout::RL_1_2) return w;
    return nullptr;
}

// Opening and closing the build list on a waiting plot; the very first opening (the entries made)
// is timed once and reported as "first_ms". Targets: first <= 20 ms, later <= 2 ms.
void BM_BuildSelectOpen(benchmark::State& state) {
    if (!Ready(state)) return;
    game::WaitUnlock* plot = AWaitingPlot();
    game::UIMgr* mgr = game::UIMgr::Ins();
    if (!plot || !mgr) return state.SkipWithError("no waiting plot");
    game::GlobalMethod::Ins()->waitUnlock = plot;
    static double firstMs = -1;
    if (firstMs < 0) {
        const auto t0 = std::chrono::steady_clock::now();
        mgr->ShowUIByName("Build_Select_Panel");
        firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        mgr->HideUI("Build_Select_Panel");
    }
    for (auto _ : state) {
        mgr->ShowUIByName("Build_Select_Panel");
        mgr->HideUI("Build_Select_Panel");
    }
    state.counters["first_ms"] = firstMs;
}
BENCHMARK(BM_BuildSelectOpen)->Unit(benchmark::kMillisecond);

// The list's once-a-second refresh when nothing changed. Target: <= 0.2 ms, 0 allocations.
void BM_BuildSelectRefresh(benchmark::State& state) {
    if (!Ready(state)) return;
    game::WaitUnlock* plot = AWaitingPlot();
    game::UIMgr* mgr = game::UIMgr::Ins();
    if (!plot || !mgr) return state.SkipWithError("no waiting plot");
    game::GlobalMethod::Ins()->waitUnlock = plot;
    mgr->ShowUIByName("Build_Select_Panel");
    game::Build_Select_Panel* panel = game::Build_Select_Panel::Ins();
    if (!panel) return state.SkipWithError("no build list");
    panel->FlashItem(false);
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        panel->FlashItem(false);
    }
    allocs.Report(state);
    mgr->HideUI("Build_Select_Panel");
}
BENCHMARK(BM_BuildSelectRefresh)->Unit(benchmark::kMicrosecond);

// The first room with its save record, made the clicked room (null: none).
game::RoomBase* ClickFirstRoom() {
    game::BuildingMgr* rooms = game::BuildingMgr::InsIfExists();
    if (!rooms) return nullptr;
    for (const auto& r : rooms->allRoom)
        if (r && r->curRoomSave()) {
            game::GlobalMethod::Ins()->clickRoomBase = r.get();
            return r.get();
        }
    return nullptr;
}

// Opening and closing the room detail of the first room. Target: <= 5 ms.
void BM_BuildingMainOpen(benchmark::State& state) {
    if (!Ready(state)) return;
    game::UIMgr* mgr = game::UIMgr::Ins();
    if (!ClickFirstRoom() || !mgr) return state.SkipWithError("no room");
    for (auto _ : state) {
        mgr->ShowUIByName("BuildingMain_Panel");
        mgr->HideUI("BuildingMain_Panel");
    }
}
BENCHMARK(BM_BuildingMainOpen)->Unit(benchmark::kMillisecond);

// ---- screens (issue block of the world UI and the room detail): the zoomed-out world UI's draw
// and the open room detail's frame.

// Drawing the world canvas zoomed out: the near layers (bubbles, work timers, HP bars, hits)
// hidden by their fade groups, the markers and labels shown. Target: <= 0.5 ms.
void BM_WorldUiDrawNearLayersHidden(benchmark::State& state) {
    if (!Ready(state)) return;
    game::WorldUiMgr* ui = game::WorldUiMgr::Current();
    const engine::ui::Canvas* canvas = ui ? ui->gameObject()->GetComponent<engine::ui::Canvas>() : nullptr;
    if (!canvas) return state.SkipWithError("no world canvas");
    auto renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::render::Renderer::SetCurrent(renderer.get());
    // Zoomed out past both bands: the markers show, the near layers fade out.
    auto& size = game::WorldUiMgr::orthoSize();
    const auto kept = size;
    size = [] { return 30.f; };
    ui->Update();
    if (game::LongDisUiCtrl* markers = Markers()) {
        markers->MarkDirty();
        markers->LateUpdate();
    }
    engine::ui::UISystem::Prepare(true);
    for (auto _ : state) engine::ui::UISystem::DrawCanvas(*renderer, canvas);
    size = kept;
    ui->Update();
    engine::render::Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_WorldUiDrawNearLayersHidden)->Unit(benchmark::kMicrosecond);

// The open room detail's own frame (its parts' timers; the once-a-second refresh falls on one
// frame in sixty). Target: <= 0.02 ms a frame.
void BM_BuildingMainFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    game::UIMgr* mgr = game::UIMgr::Ins();
    if (!ClickFirstRoom() || !mgr) return state.SkipWithError("no room");
    mgr->ShowUIByName("BuildingMain_Panel");
    game::BuildingMain_Panel* panel = game::BuildingMain_Panel::Ins();
    if (!panel) return state.SkipWithError("no room detail");
    game::BuildingMain_Panel_MidCommon* mid = panel->midCommonController.get();
    game::BuildingMain_Panel_DownCommon* down = panel->downCommonController.get();
    bench_support::AllocationCounter allocs;
    for (auto _ : state) {
        auto counted = allocs.Measure();
        if (mid && mid->isActiveAndEnabled()) mid->Update();
        if (down && down->isActiveAndEnabled()) down->Update();
    }
    allocs.Report(state);
    mgr->HideUI("BuildingMain_Panel");
}
BENCHMARK(BM_BuildingMainFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
