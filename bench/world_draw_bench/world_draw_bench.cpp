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
    int sprites = 0;
    bool ok = false;

    void Body(const std::string& tpl, glm::vec3 at, const char* who) {
        GameObject* b = Templates::Instantiate(tpl, nullptr, at);
        if (!b || !who) return;
        const std::string id = who;
        for (Transform* t : b->transform()->GetComponentsInChildren<Transform>(true)) {
            auto* sr = t->gameObject()->GetComponent<render::SpriteRenderer>();
            if (!sr) continue;
            const std::string& n = t->gameObject()->name();
            auto& lib = render::SpriteLibrary::Instance();
            if (n == "Bip001 Pelvis") sr->SetSprite(lib.Find("Monster_" + id + "_Torso"));
            else if (n == "Bip001 Head") sr->SetSprite(lib.Find("Monster_" + id + "_Head"));
            else if (n == "Bip001 L Hand") sr->SetSprite(lib.Find("Monster_" + id + "_ArmB"));
            else if (n == "Bip001 R Hand") sr->SetSprite(lib.Find("Monster_" + id + "_ArmF"));
            else if (n == "Bip001 L Foot") sr->SetSprite(lib.Find("Monster_" + id + "_LegB"));
            else if (n == "Bip001 R Foot") sr->SetSprite(lib.Find("Monster_" + id + "_LegF"));
            else t->gameObject()->SetActive(false);
        }
    }

    Chapter() {
        render::Renderer::SetCurrent(renderer.get());
        anim::RegisterAnimComponents();
        Physics::RegisterComponents();
        const fs::path gen = GeneratedDir() / "atlas";
        if (!fs::is_directory(gen)) return;
        for (const auto& e : fs::directory_iterator(gen))
            if (e.path().extension() == ".json" && e.path().stem().string().rfind("World", 0) == 0)
                sprites += render::SpriteLibrary::Instance().LoadAtlas(*renderer, e.path());
        for (const auto& e : fs::directory_iterator(fs::path(SHELTER_SOURCE_DIR) / "content/world/templates"))
            if (e.path().extension() == ".json") Templates::RegisterFile(e.path().stem().string(), e.path());
        const char* kinds[] = {"canteen", "dorm", "medical_room", "lumber_plant", "dianzi_plant", "bar", "human_power_plant",
                               "power_plant", "boil_water", "farm", "water_treatment_plant", "livestock", "guangBo", "shuPei",
                               "sawmill", "brewery", "recycling_center", "mechanics", "forge", "weapon", "explore"};
        // Ground: 6x6 tiles over the 36 x 36 chapter; rooms on a 6-unit grid.
        for (int x = -3; x < 3; ++x)
            for (int z = -3; z < 3; ++z) {
                auto* g = GameObject::Create("tile");
                auto* sr = g->AddComponent<render::SpriteRenderer>();
                sr->SetSprite(render::SpriteLibrary::Instance().Find("Land_" + std::to_string(1 + (x + z + 6) % 7) + "_Ground_1"));
                g->transform()->SetPosition({x * 6.f + 3.f, 0.f, z * 6.f + 3.f});
            }
        for (int i = 0; i < 25; ++i) {
            GameObject* room = Templates::Instantiate(std::string("Room_") + kinds[i % 21], nullptr,
                                                      {(i % 5) * 6.f - 12.f, 0.f, (i / 5) * 6.f - 12.f});
            (void)room;
        }
        for (int i = 0; i < 120; ++i)
            Body("HeroModel_" + std::string(i % 2 ? "1001" : "1005"), {(i % 12) * 2.5f - 14.f, 0.f, (i / 12) * 2.5f - 12.f}, nullptr);
        const char* zombies[] = {"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008", "1101"};
        for (int i = 0; i < 200; ++i) Body("GuideRole1", {-14.f - (i % 10) * 0.9f, 0.f, 14.f - (i / 10) * 1.4f}, zombies[i % 9]);
        for (int i = 0; i < 4; ++i) {
            auto* t = GameObject::Create("tower");
            auto* sr = t->AddComponent<render::SpriteRenderer>();
            sr->SetSprite(render::SpriteLibrary::Instance().Find("TowerModel" + std::to_string(1 + i) + "_Base"));
            t->transform()->SetPosition({-8.f + i * 4.f, 0.f, 8.f});
        }
        for (int i = 0; i < 6; ++i) {
            auto* w = GameObject::Create("wall");
            auto* sr = w->AddComponent<render::SpriteRenderer>();
            sr->SetSprite(render::SpriteLibrary::Instance().Find("Wall_T2"));
            w->transform()->SetPosition({-10.f, 0.f, -12.f + i * 4.f});
        }
        Templates::Instantiate("ShelterDoor", nullptr, {-10.f, 0.f, 12.f});
        Templates::Instantiate("DoorDeng", nullptr, {-10.f, 0.f, 12.f});
        auto* cam = GameObject::Create("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->settings.orthographicSize = 14.f;
        camera->settings.farClip = 300.f;
        cam->transform()->SetPosition({-29.7f, 42.f, 29.7f});
        cam->transform()->SetEulerAngles({45.f, 135.f, 0.f});
        for (auto* sr : FindObjectsOfType<render::SpriteRenderer>())  // night
            if (sr->sortingOrder < 500) sr->color = Color{0.42f, 0.48f, 0.72f, 1.f};
        engine.Step(1.0 / 60.0);
        ok = sprites > 0;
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
