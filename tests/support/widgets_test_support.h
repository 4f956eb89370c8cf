// Test fixture of the widgets: the shared UI test (support/ui_fixture.h) with a root canvas, a
// fake asset loader that records every request and hands out sprites by name, fixture tables.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_types.h"
#include "engine/render/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "game/config/config_tables.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/widgets/widget_services.h"
#include "support/slot_scope.h"
#include "support/ui_fixture.h"

namespace widgetstest {

// Requests seen, as "bundle/name"; sprites exist for the names in `sprites` (or for every name
// when `allSprites` is set). Bundles of frames and skeleton texts can be added.
class FakeLoader final : public game::IAssetsLoader {
public:
    // Filled in call order, repeats included; prefab, game object and audio loads leave no entry.
    std::vector<std::string> requests;
    bool allSprites = true;
    std::set<std::string> sprites;
    std::map<std::string, std::vector<std::string>> bundleSprites;  // bundle -> sprite names, in order
    std::map<std::string, std::string> rawAssets;                   // "bundle/name" -> bytes
    // An entry here wins over `allSprites` and `sprites`, and the same shared object is handed out
    // each time.
    std::map<std::string, std::shared_ptr<engine::assets::Sprite>> ownSprites;  // name -> its own pixels
    int loadAllCount = 0;

    // Builds an opaque white 8x8 sprite whose rect covers the whole texture (8 * 8 * 4 = 256 bytes
    // of 255). Each call makes new objects, so two loads of one name agree in name but not in
    // pointer.
    static std::shared_ptr<engine::assets::Sprite> MakeSprite(const std::string& name) {
        auto s = std::make_shared<engine::assets::Sprite>();
        s->name = name;
        auto t = std::make_shared<engine::assets::Texture>();
        t->name = name;
        t->width = t->height = 8;
        t->rgba.assign(8 * 8 * 4, 255);
        s->texture = t;
        s->rect = {0, 0, 8, 8};
        return s;
    }
    // Answers null at once, so a widget under test meets the case of a prefab that did not load.
    void LoadPfefab(const std::string&, std::function<void(engine::Transform*)> cb) override {
        if (cb) cb(nullptr);
    }
    void LoadGameobj(const std::string&, std::function<void(engine::Transform*)> cb) override {
        if (cb) cb(nullptr);
    }
    // Records the request before deciding, so a test can also see sprites that were asked for and
    // not found. The callback runs before this returns, so a test has nothing to wait for.
    void LoadTexture(const std::string& bundle, const std::string& sprite,
                     std::function<void(game::SpritePtr)> cb) override {
        requests.push_back(bundle + "/" + sprite);
        if (auto own = ownSprites.find(sprite); own != ownSprites.end()) {
            if (cb) cb(own->second);
            return;
        }
        // An empty bundle or name gets null even with `allSprites` set.
        const bool has = !bundle.empty() && !sprite.empty() && (allSprites || sprites.count(sprite));
        if (cb) cb(has ? MakeSprite(sprite) : nullptr);
    }
    void LoadAllTexture(const std::string& bundle,
                        std::function<void(std::map<std::string, game::SpritePtr>)> cb) override {
        ++loadAllCount;
        requests.push_back(bundle + "/*");
        std::map<std::string, game::SpritePtr> out;
        // Operator [] adds an empty entry for an unknown bundle, so the caller gets an empty map.
        // The map sorts by name and merges duplicates, while LoadAllAssetsOfKind keeps the listed
        // order and repeats.
        for (const std::string& n : bundleSprites[bundle]) out[n] = MakeSprite(n);
        if (cb) cb(out);
    }
    // The asset kind is ignored: whatever bytes `rawAssets` holds come back as skeleton data, and
    // an absent key gives null.
    void LoadAssetOfKind(engine::assets::AssetKind, const std::string& bundle, const std::string& name,
                         std::function<void(game::AssetPtr)> cb) override {
        requests.push_back(bundle + "/" + name);
        auto it = rawAssets.find(bundle + "/" + name);
        if (it == rawAssets.end()) {
            if (cb) cb(nullptr);
            return;
        }
        auto a = std::make_shared<engine::assets::SkeletonDataAsset>();
        a->name = name;
        a->bytes.assign(it->second.begin(), it->second.end());
        if (cb) cb(a);
    }
    void LoadAllAssetsOfKind(engine::assets::AssetKind, const std::string& bundle,
                             std::function<void(std::vector<game::AssetPtr>)> cb) override {
        ++loadAllCount;
        requests.push_back(bundle + "/*");
        std::vector<game::AssetPtr> out;
        for (const std::string& n : bundleSprites[bundle]) out.push_back(MakeSprite(n));
        if (cb) cb(out);
    }
    void LoadAudioOfKind(engine::assets::AssetKind, const std::string&, const std::string&,
                         std::function<void(game::AssetPtr)> cb) override {
        if (cb) cb(nullptr);
    }
    void UnloadAsset(const std::string&) override {}

    bool Asked(const std::string& what) const {
        return std::find(requests.begin(), requests.end(), what) != requests.end();
    }
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, on which the JSON parse in FixtureTables throws.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Resources 1..6 of qualities 1..6 (icons "Icon_<id>"), hero fragment 1001 of quality 4; the
// authored content for every other sheet, with BuildDeleteRate 0.5.
inline game::SheetTextSource FixtureTables() {
    nlohmann::json res = nlohmann::json::array();
    for (int id = 1; id <= 6; ++id)
        res.push_back({{"ID", id}, {"icon", "Icon_" + std::to_string(id)}, {"Quality", id}, {"Name", {63, 1}}, {"Desc", {64, 1}}});
    res.push_back({{"ID", 1001}, {"icon", "Icon_1001"}, {"Quality", 4}, {"Name", {63, 1}}, {"Desc", {64, 1}}});
    const std::filesystem::path tables = std::filesystem::path(SHELTER_SOURCE_DIR) / "content" / "tables";
    // Starts from the authored sheet and overrides one key, so the other constants stay as
    // authored.
    nlohmann::json app = nlohmann::json::parse(ReadFile(tables / "AppConst.json"));
    app["BuildDeleteRate"] = 0.5;
    std::map<std::string, std::string, std::less<>> replaced = {{"ResourceType", res.dump()}, {"AppConst", app.dump()}};
    // Holds its own copy of the map because the source is called after this function has returned.
    // "ResourceType" gives the fixture rows; a sheet that is not replaced gives nullopt, which
    // leaves the answer to the folder source listed after it.
    auto fixed = [replaced](std::string_view sheet) -> std::optional<std::string> {
        auto it = replaced.find(sheet);
        if (it == replaced.end()) return std::nullopt;
        return it->second;
    };
    return game::ConfigTables::LayeredSource({fixed, game::ConfigTables::DirectorySource(tables)});
}

class WidgetsFixture : public uitest::UITest {
protected:
    // The order matters: the base fixture comes first, the table source is swapped before a widget
    // can read a table, and the camera's scene is loaded before the canvas is made.
    void SetUp() override {
        UITest::SetUp();
        // A fixed seed makes random picks repeat from run to run.
        engine::Random::InitState(7);
        game::ConfigTables::ResetForTests();
        slots.Set(game::ConfigTables::textSource(), FixtureTables());
        game::WidgetServices::Reset();
        engine::SceneManager::RegisterScene("widgets_test_scene", [](engine::Scene) {
            engine::GameObject* cam = engine::GameObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<engine::Camera>();
        });
        engine::SceneManager::LoadScene("widgets_test_scene");
        engine::SceneManager::FlushPendingLoad();
        canvas = engine::ui::UIFactory::RootCanvas("TestCanvas");
        auto fake = std::make_unique<FakeLoader>();
        // Taken before the move, which leaves `fake` empty. The manager owns the loader from then
        // on, so this pointer is good only until `assetsLoader` is replaced.
        loader = fake.get();
        game::AssetsLoaderMgr::Ins()->assetsLoader = std::move(fake);
    }
    // Undoes SetUp in reverse: services and tables are reset and `slots` puts the former table
    // source back before the base fixture goes down.
    void TearDown() override {
        game::WidgetServices::Reset();
        game::ConfigTables::ResetForTests();
        slots.RestoreAll();
        UITest::TearDown();
    }
    engine::Transform* Root() { return canvas->transform(); }

    test_support::SlotScope slots;
    engine::ui::Canvas* canvas = nullptr;
    FakeLoader* loader = nullptr;
};

}  // namespace widgetstest
