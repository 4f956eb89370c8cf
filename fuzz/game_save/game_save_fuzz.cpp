// libFuzzer target: the game's own load path for MainData.data / BackUpData.data — the container,
// the GameData mapping and the checks before play (shape, known values, floats, dates).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "engine/serial/save_container.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_clock.h"

// The first byte picks what the rest is: odd, a CBOR payload that gets a sound GameData header
// (so inputs reach the mapping and the checks past the checksums); even, a whole file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsoleEcho(false);
        engine::Log::SetEnabled(false);
        // A fixed trusted now: the date checks compare with it, and nothing reads the device.
        game::StateClock::source() = [] { return game::DateTime::FromFields(2026, 1, 5, 9); };
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::vector<std::uint8_t> bytes = (data[0] & 1) ? engine::serial::WrapSavePayload("GameData", rest)
                                                          : std::vector<std::uint8_t>(rest.begin(), rest.end());
    game::LoadedGameData loaded = game::ReadGameDataBytes(bytes);
    if (!loaded.data) {
        if (loaded.reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // What was accepted (and mended) saves, and reads back unchanged: the checks are settled.
    const auto again = engine::serial::SaveRecordToBytes(*loaded.data);
    game::LoadedGameData back = game::ReadGameDataBytes(again);
    if (!back.data) std::abort();
    if (engine::serial::SaveRecordToBytes(*back.data) != again) std::abort();
    return 0;
}
