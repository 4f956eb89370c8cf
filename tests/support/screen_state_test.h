// Fixture of the game-screen tests: a new game on the authored tables, a headless renderer, the
// registered screens and the panel manager.
#pragma once

#include <memory>

#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/register_screens.h"
#include "game/state/state_tables.h"
#include "support/config_test_support.h"
#include "support/state_test_support.h"

namespace state_test {

class ScreenStateTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The screens read the authored stage, wave and monster tables.
        game::StateTables::ReadSheetsFrom(game::ConfigTables::DirectorySource(game::testing::ContentTables()));
        NewGame();
        engine::render::Renderer::SetCurrent(renderer.get());
        game::RegisterScreens();
        game::UIMgrLoader::Init();
        mgr = game::UIMgr::Ins();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }

    std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::Engine engine;
    game::UIMgr* mgr = nullptr;
};

}  // namespace state_test
