// Feeds arbitrary bytes as the text of several sheets (every column type, runs, the constants)
// and runs their lookups: nothing may throw, crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "game/config/config_tables.h"
#include "game/config/game_const.h"
#include "game/config/tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::Log::SetConsoleEcho(false);
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    game::ConfigTables::ResetForTests();
    game::ConfigTables::textSource() = [&](std::string_view) -> std::optional<std::string> { return text; };
    (void)game::BuildLevel_ExcleData::GetDataBySameID(1, 2);
    (void)game::EmployeeDebuff_ExcleData::GetDataByIndex(5);
    (void)game::Task_ExcleData::GetDataBySameID(1, 0).objNum.size();
    (void)game::LandAssart_ExcleData::GetbzFieldList();
    (void)game::ADTriggerEvent_ExcleData::GetDataByID(1);
    (void)game::GameConst::Ins()->OfflineRewards.size();
    return 0;
}
