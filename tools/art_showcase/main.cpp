// art_showcase: every piece of world art on one board under the chapter camera, by day and
// by night, for review. Not part of the game: it reads the generated atlases and the world
// templates straight from the build and content folders.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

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
using engine::GameObject;
using engine::Templates;

namespace {

// Screen-aligned placement on the ground: a unit of `right` moves one unit right on the
// screen, a unit of `down` one unit down (the chapter camera: pitch 45, yaw 135).
glm::vec3 Board(float right, float down) {
    const glm::vec3 r{-0.70710678f, 0.f, -0.70710678f};
    const glm::vec3 d{-0.70710678f, 0.f, 0.70710678f};
    return r * right + d * (down / 0.70710678f);
}

GameObject* Place(const std::string& name, float right, float down, int level = -1) {
    GameObject* go = Templates::Instantiate(name, nullptr, Board(right, down));
    if (!go) return nullptr;
    if (level >= 0) {  // a room: level models 1..5 show from big level 1..5
        for (int k = 1; k <= 5; ++k)
            if (engine::Transform* t = go->transform()->Find("lv_" + std::to_string(k)))
                t->gameObject()->SetActive(k <= level);
    }
    return go;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"World art showcase"};
    std::string generated, content, out;
    app.add_option("--generated", generated, "the build's generated folder (atlas/)")->required();
    app.add_option("--content", content, "the content folder (world/templates/)")->required();
    app.add_option("--out", out, "folder for showcase_day.png and showcase_night.png")->required();
    CLI11_PARSE(app, argc, argv);

    engine::Engine eng;
    constexpr int W = 3000, H = 3200;
    auto renderer = engine::render::Renderer::CreateHeadless(W, H);
    engine::render::Renderer::SetCurrent(renderer.get());
    engine::anim::RegisterAnimComponents();
    engine::Physics::RegisterComponents();

    const int sprites = art_showcase::LoadWorldArt(*renderer, generated, content, false);
    std::printf("art_showcase: %d sprites\n", sprites);


    const char* kinds[] = {"canteen", "dorm", "medical_room", "lumber_plant", "dianzi_plant", "bar", "human_power_plant",
                           "power_plant", "boil_water", "farm", "water_treatment_plant", "livestock", "guangBo", "shuPei",
                           "sawmill", "brewery", "recycling_center", "mechanics", "forge", "weapon", "explore"};
    // Rooms: every kind at its top level, seven a row, then the canteen at each level 0..5 and
    // the manager office. Rooms span 7 screen units across and about 7 down.
    constexpr float kLeft = -24.f, kRoomW = 8.f, kRoomH = 6.6f;
    float y = -23.f;
    for (int i = 0; i < 21; ++i) Place(std::string("Room_") + kinds[i], kLeft + (i % 7) * kRoomW, y + (i / 7) * kRoomH, 5);
    y += 3 * kRoomH;
    for (int lv = 0; lv <= 5; ++lv) Place("Room_canteen", kLeft + lv * kRoomW, y, lv);
    Place("room_22", kLeft + 6 * kRoomW, y, 5);
    // Plots by state, the door by band, lamps and towers.
    y += kRoomH;
    const char* plots[] = {"WaitUnlock1", "WaitUnlock2", "WaitUnlock3", "RoomUnderConst1", "RoomUnderConst2", "RoomUnderConst3", "RoomTree_3_2",
                           "RoomLock1", "RoomLock2", "RoomLock3", "RoomLock4", "RoomTree_5_4", "RoomTree_7_1", "LandWaitUnlock0"};
    for (int i = 0; i < 14; ++i) Place(plots[i], kLeft + (i % 7) * kRoomW, y + (i / 7) * 5.8f);
    y += 2 * 5.8f;
    for (int b = 1; b <= 4; ++b) {
        GameObject* door = Place("ShelterDoor", kLeft + (b - 1) * 5.5f, y);
        if (!door) continue;
        for (int k = 1; k <= 4; ++k)
            if (engine::Transform* t = door->transform()->Find("band_" + std::to_string(k))) t->gameObject()->SetActive(k == b);
    }
    Place("DoorDeng", kLeft + 21.f, y - 1.f);
    for (int i = 1; i <= 6; ++i) {
        auto* t = GameObject::Create("TowerModel" + std::to_string(i));
        auto* sr = t->AddComponent<engine::render::SpriteRenderer>();
        sr->SetSprite(engine::render::SpriteLibrary::Instance().Find("TowerModel" + std::to_string(i)));
        sr->sortingOrder = 300;
        t->transform()->SetPosition(Board(kLeft + 25.f + (i - 1) * 4.6f, y));
    }
    // People, heroes and zombies in rows.
    y += 4.f;
    int col = 0;
    for (const char* h : {"HeroModel_1001", "HeroModel_1003", "HeroModel_1004", "HeroModel_1005", "HeroModel_1006", "HeroModel_1007",
                          "HeroModel_1008", "HeroModel_1009", "HeroModel_1010", "HeroModel_1011", "HeroModel_1012", "HeroModel_1013",
                          "HeroModel_1014", "HeroModel_1015", "HeroModel_1016", "HeroModel_1017", "HeroModel_1018", "HeroModel_1019",
                          "HeroModel_1020", "HeroModel_1021", "HeroModel_1099", "HeroModel_1111", "GuideRole1", "GuideRole2"})
        Place(h, kLeft + (col++) * 2.1f, y);
    // Zombies: a cut-out body built from the kind's parts, scaled by its model size.
    y += 3.2f;
    const float zombieRow = y;
    struct Z { int id; float size; } zs[] = {{1001, 1.0f}, {1002, 0.9f}, {1003, 1.3f}, {1004, 1.1f}, {1005, 1.0f}, {1006, 1.2f},
                                            {1007, 1.0f}, {1008, 0.9f}, {1101, 1.8f}, {1102, 1.9f}, {1103, 2.0f}, {1104, 2.3f}};
    col = 0;
    for (const Z& z : zs) art_showcase::Body("GuideRole1", Board(kLeft + (col++) * 3.6f, y), std::to_string(z.id), z.size);
    // Effects in a row.
    y += 3.2f;
    const float fxRow = y;
    col = 0;
    for (const char* fx : {"MonsterSkill_1002", "MonsterSkill_1002_2", "MonsterSkill_1006", "MonsterHit1", "MonsterHit2", "mubei",
                           "jiaoshui", "RoleClothesSwapEff", "UnlockRoomLvEff", "ConstructionComplete", "AssartLandEff", "TowerBullet_4",
                           "TowerBullet_hit_Com2", "TowerBullet_Light_1", "luzhang", "Scene_Fireworks", "Scene_Ad_Fireworks"})
        Place(fx, kLeft + (col++) * 3.4f, y);

    auto* cam = GameObject::Create("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->settings.orthographicSize = 30.5f;
    camera->settings.farClip = 400.f;
    camera->settings.background = {0.42f, 0.47f, 0.36f, 1.f};
    const glm::vec3 target = Board(0.f, -0.5f);
    cam->transform()->SetPosition(target + glm::vec3(-60.f, 84.85f, 60.f));
    cam->transform()->SetEulerAngles({45.f, 135.f, 0.f});

    for (int i = 0; i < 30; ++i) eng.Step(1.0 / 60.0);
    fs::create_directories(out);
    engine::ui::FrameRenderer::Render(*renderer);
    renderer->SavePng(fs::path(out) / "showcase_day.png");
    // Close-ups of what the whole sheet shows too small to judge: the bosses and the effects.
    auto closeUp = [&](float right, float down, const std::string& file) {
        camera->settings.orthographicSize = 8.f;
        cam->transform()->SetPosition(Board(right, down) + glm::vec3(-60.f, 84.85f, 60.f));
        engine::ui::FrameRenderer::Render(*renderer);
        renderer->SavePng(fs::path(out) / file);
    };
    closeUp(kLeft + 9.5f * 3.6f, zombieRow - 1.5f, "showcase_bosses.png");
    for (int shot = 0; shot < 4; ++shot)
        closeUp(kLeft + (2.f + 4.f * static_cast<float>(shot)) * 3.4f, fxRow - 2.f,
                "showcase_effects_" + std::to_string(shot + 1) + ".png");
    camera->settings.orthographicSize = 30.5f;
    cam->transform()->SetPosition(target + glm::vec3(-60.f, 84.85f, 60.f));
    // Night: world sprites darkened toward the night tint; lamps, glows and effects keep their light.
    camera->settings.background = {0.10f, 0.12f, 0.20f, 1.f};
    for (auto* sr : engine::FindObjectsOfType<engine::render::SpriteRenderer>())
        if (sr->sortingOrder < 500) sr->color = engine::Color{0.42f, 0.48f, 0.72f, 1.f};
    engine::ui::FrameRenderer::Render(*renderer);
    renderer->SavePng(fs::path(out) / "showcase_night.png");
    // The late-game chapter at the default zoom on the phone's 720 x 1280, by night.
    for (GameObject* go : engine::SceneManager::GetActiveScene().GetRootGameObjects()) GameObject::DestroyImmediate(go);
    eng.Step(1.0 / 60.0);
    auto phone = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::render::Renderer::SetCurrent(phone.get());
    engine::render::SpriteLibrary::Instance().Clear();
    art_showcase::LoadWorldArt(*phone, generated, content);
    art_showcase::LateChapter(true);
    for (int i = 0; i < 30; ++i) eng.Step(1.0 / 60.0);
    engine::ui::FrameRenderer::Render(*phone);
    phone->SavePng(fs::path(out) / "chapter_night.png");
    std::printf("art_showcase: wrote %s/showcase_day.png (and its close-ups showcase_bosses.png, showcase_effects_1..4.png), showcase_night.png and chapter_night.png\n", out.c_str());
    return 0;
}
