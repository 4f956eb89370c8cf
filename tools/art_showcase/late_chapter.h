// A late-game chapter laid out from the world templates for review and measurement: ground
// over the 36 x 36 map, 25 rooms at their top level on a 6-unit grid, 120 survivors, 200
// zombies at the wall, 4 towers, the wall, the door and its lamps, under the chapter camera
// at the default zoom. Used by art_showcase (the chapter shot) and bench/world_draw_bench.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/core/scene_loader.h"
#include "engine/render/camera_component.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace art_showcase {

// Loads every World* atlas of <generated>/atlas and every template of <content>/world/templates;
// answers the number of sprites loaded.
inline int LoadWorldArt(engine::render::Renderer& renderer, const std::filesystem::path& generated,
                        const std::filesystem::path& content, bool worldOnly = true) {
    namespace fs = std::filesystem;
    int sprites = 0;
    if (!fs::is_directory(generated / "atlas")) return 0;
    for (const auto& e : fs::directory_iterator(generated / "atlas"))
        if (e.path().extension() == ".json" && (!worldOnly || e.path().stem().string().rfind("World", 0) == 0))
            sprites += engine::render::SpriteLibrary::Instance().LoadAtlas(renderer, e.path());
    for (const auto& e : fs::directory_iterator(content / "world" / "templates"))
        if (e.path().extension() == ".json") engine::Templates::RegisterFile(e.path().stem().string(), e.path());
    return sprites;
}

// A cut-out body from a template; with a monster id its parts take that zombie's sprites.
inline engine::GameObject* Body(const std::string& tpl, glm::vec3 at, const std::string& monster = {}, float size = 1.f) {
    engine::GameObject* b = engine::Templates::Instantiate(tpl, nullptr, at);
    if (!b || monster.empty()) return b;
    const float s = 1.25f * size;
    b->transform()->SetLocalScale({s, s, s});
    auto& lib = engine::render::SpriteLibrary::Instance();
    for (engine::Transform* t : b->transform()->GetComponentsInChildren<engine::Transform>(true)) {
        auto* sr = t->gameObject()->GetComponent<engine::render::SpriteRenderer>();
        if (!sr) continue;
        const std::string& n = t->gameObject()->name();
        // A zombie's torso and head are one part, hung from the head bone.
        const char* part = n == "Bip001 Head" ? "_Body" : n == "Bip001 L Hand" ? "_ArmB"
                         : n == "Bip001 R Hand" ? "_ArmF" : n == "Bip001 L Foot" ? "_LegB" : n == "Bip001 R Foot" ? "_LegF" : nullptr;
        if (part) sr->SetSprite(lib.Find("Monster_" + monster + part));
        else if (n == "Bip001 Pelvis") sr->SetEnabled(false);
        else t->gameObject()->SetActive(false);
    }
    return b;
}

inline void Sprite(const std::string& sprite, glm::vec3 at, int order = 300) {
    auto* g = engine::GameObject::Create(sprite);
    auto* sr = g->AddComponent<engine::render::SpriteRenderer>();
    sr->SetSprite(engine::render::SpriteLibrary::Instance().Find(sprite));
    sr->sortingOrder = order;
    g->transform()->SetPosition(at);
}

inline engine::Camera* LateChapter(bool night) {
    const char* kinds[] = {"canteen", "dorm", "medical_room", "lumber_plant", "dianzi_plant", "bar", "human_power_plant",
                           "power_plant", "boil_water", "farm", "water_treatment_plant", "livestock", "guangBo", "shuPei",
                           "sawmill", "brewery", "recycling_center", "mechanics", "forge", "weapon", "explore"};
    for (int x = -3; x < 3; ++x)
        for (int z = -3; z < 3; ++z)
            Sprite("Land_" + std::to_string(1 + (x + z + 6) % 7) + "_Ground_" + std::to_string(1 + (x * 7 + z + 21) % 3),
                   {x * 6.f + 3.f, 0.f, z * 6.f + 3.f}, 0);
    for (int i = 0; i < 25; ++i)
        engine::Templates::Instantiate(std::string("Room_") + kinds[i % 21], nullptr, {(i % 5) * 6.f - 12.f, 0.f, (i / 5) * 6.f - 12.f});
    const char* heroes[] = {"HeroModel_1001", "HeroModel_1005", "HeroModel_1008", "HeroModel_1012"};
    for (int i = 0; i < 120; ++i) Body(heroes[i % 4], {(i % 12) * 2.5f - 14.f, 0.f, (i / 12) * 2.5f - 12.f});
    const char* zombies[] = {"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008", "1101"};
    for (int i = 0; i < 200; ++i)
        Body("GuideRole1", {-17.f - (i % 10) * 0.9f, 0.f, 14.f - (i / 10) * 1.4f}, zombies[i % 9], i % 9 == 8 ? 1.8f : 1.f);
    for (int i = 0; i < 4; ++i) Sprite("TowerModel" + std::to_string(1 + i) + "_Base", {-14.f, 0.f, -10.f + i * 6.f});
    for (int i = 0; i < 6; ++i) Sprite("Wall_T2", {-16.f, 0.f, -12.f + i * 4.f});
    engine::Templates::Instantiate("ShelterDoor", nullptr, {-16.f, 0.f, 12.f});
    engine::Templates::Instantiate("DoorDeng", nullptr, {-16.f, 0.f, 12.f});
    auto* cam = engine::GameObject::Create("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->settings.orthographicSize = 14.f;
    camera->settings.farClip = 300.f;
    camera->settings.background = night ? engine::Color{0.10f, 0.12f, 0.20f, 1.f} : engine::Color{0.42f, 0.47f, 0.36f, 1.f};
    cam->transform()->SetPosition({-29.7f - 4.f, 42.f, 29.7f - 4.f});
    cam->transform()->SetEulerAngles({45.f, 135.f, 0.f});
    if (night)  // world sprites darkened toward the night tint; lamps, glows and effects keep their light
        for (auto* sr : engine::FindObjectsOfType<engine::render::SpriteRenderer>())
            if (sr->sortingOrder < 500) sr->color = engine::Color{0.42f, 0.48f, 0.72f, 1.f};
    return camera;
}

}  // namespace art_showcase
