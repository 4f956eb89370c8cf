// Test helper: the packed game booted as `shelter --headless` starts it, in a fresh data folder,
// from the loading scene; the chapter comes up as the engine steps. The game state goes with it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/builtin_resources.h"
#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "game/boot/register_all.h"
#include "game/config/config_tables.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "support/temp_dir.h"

namespace shelter_test {

class RealChapter {
public:
    explicit RealChapter(const std::string& folder) : dir_(folder) {
        engine::platform::SetStreamingAssetsPath(std::filesystem::path(SHELTER_BINARY_DIR) / "app" / "streaming");
        engine::platform::SetPersistentDataPath(dir_ / "data");
        game::GameDataMgr::DestroyInstance();
        game::GlobalMethod::ResetForTests();
        engine_.emplace();
        game::ConfigTables::textSource() = &game::AssetsLoaderMgr::LoadExcleText;
        engine::assets::RegisterBuiltinScenes();
        game::RegisterAll();
        engine::SceneManager::LoadScene("loading");
        engine::SceneManager::FlushPendingLoad();
    }
    ~RealChapter() {
        engine_.reset();
        game::GameDataMgr::DestroyInstance();
        game::GlobalMethod::ResetForTests();
    }
    RealChapter(const RealChapter&) = delete;
    RealChapter& operator=(const RealChapter&) = delete;

    // Steps whole frames of 1/60 s for about `seconds`.
    void Frames(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i) engine_->Step(1.f / 60.f);
    }
    // Steps `n` frames of 1/60 s.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(1.f / 60.f);
    }
    // Steps until the chapter scene is the active one (at most `maxFrames` frames); whether it is.
    bool StepIntoChapter(int maxFrames = 3000) {
        return StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "Chapter_1"; }, maxFrames);
    }
    // Reads the committed save `fixture` (a path below the source tree, e.g. the late-game save
    // "tests/fixtures/replay/late_game.data") in place of the empty folder the boot found, then
    // steps into the chapter; whether it came up.
    bool StepIntoChapterFromSave(const std::string& fixture, int maxFrames = 3000) {
        std::filesystem::create_directories(engine::platform::PersistentDataPath());
        std::filesystem::copy_file(std::filesystem::path(SHELTER_SOURCE_DIR) / fixture,
                                   engine::platform::PersistentDataPath() / "MainData.data",
                                   std::filesystem::copy_options::overwrite_existing);
        game::GameDataMgr::Ins()->LoadPlayerData();
        return StepIntoChapter(maxFrames);
    }
    // Steps until `done` holds, at most `maxFrames` frames; whether it came.
    template <class Done>
    bool StepUntil(Done done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine_->Step(1.f / 60.f);
        return done();
    }

private:
    TempDir dir_;
    std::optional<engine::Engine> engine_;
};

}  // namespace shelter_test
