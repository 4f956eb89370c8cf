// Developer keys answer only in the Debug game model; key Q puts the day clock at the night's
// start and leaves it when the day length is unusable.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/defence/combat_mgr.h"
#include "game/screens/debug_hotkeys.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/boot/game_entry_mgr.h"

using namespace engine;
using engine::input::Input;

namespace {

void PressE(Engine& engine) {
    input::InputEvent e;
    e.type = input::InputEvent::Type::KeyDown;
    e.key = input::Key::E;
    Input::Push(e);
    Input::BeginFrame(1.f / 60.f);
    engine.Step(1.0 / 60.0);
    e.type = input::InputEvent::Type::KeyUp;
    Input::Push(e);
    Input::BeginFrame(1.f / 60.f);
    engine.Step(1.0 / 60.0);
}

TEST(BootKeys, AnsweredOnlyInTheDebugModel) {
    Engine engine;
    Input::Reset();
    game::DebugHotkeys::Ins();
    const int before = game::CombatMgr::beginCount;
    game::GameConfSetting::Inst().gameModel = game::GameModel::Release;
    PressE(engine);
    EXPECT_EQ(game::CombatMgr::beginCount, before);
    game::GameConfSetting::Inst().gameModel = game::GameModel::Debug;
    PressE(engine);
    EXPECT_EQ(game::CombatMgr::beginCount, before + 1);
    game::GameConfSetting::ResetForTests();
    Input::Reset();
}

TEST(BootKeys, GameSpeedSetsTheWantedAndTheEngineScale) {
    Engine engine;
    game::GameSpeed::SetTimeScale(0.01f);
    EXPECT_FLOAT_EQ(game::GameSpeed::wantedTimeScale, 0.01f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    game::GameSpeed::SetTimeScale(1.f);
}

}  // namespace
