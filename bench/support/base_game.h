// What the base's benchmark programs stand their rooms on: the authored tables, a new game past
// the guide with every land open, the base's pick components and a template loader of the small
// stand-in objects of tests/support/room_doubles.h (kept in `templates`).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "game/base/base_components.h"
#include "game/base/building_item.h"
#include "game/config/config_tables.h"
#include "game/config/tables.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_tables.h"
#include "tests/support/room_doubles.h"

namespace bench_support {

inline void StartBaseGame(std::map<std::string, engine::GameObject*>& templates) {
    using namespace game;
    StateTables::ReadSheetsFrom(ConfigTables::DirectorySource(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables"));
    auto& data = *GameDataMgr::Ins();
    data.data = std::make_unique<GameData>();
    data.data->Init();
    data.SetGuideStep(GuideStep::guideOver);
    RegisterBasePickComponents();
    PoolMgr::templateLoader() = [&templates](const std::string& name) -> engine::GameObject* {
        auto it = templates.find(name);
        return it != templates.end() ? it->second : templates[name] = rooms_test::MakeTemplate(name);
    };
    BuildBaseTrim::TrimUnlockArrays();
    for (auto& s : *data.GetBuildLayoutState()) s = RoomTabState::RS_unlock;
}

}  // namespace bench_support
