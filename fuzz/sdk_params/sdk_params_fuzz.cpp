// Fuzzes the SDK parameter chain: three blobs (u16 length of GameData0, u16 length of
// GameData1, then GameData0, GameData1, and the rest as GameData2) into GetParams.
#include "game/framework/assets/sdk_params_loader.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const std::size_t n0 = data[0] | (data[1] << 8);
    const std::size_t n1 = data[2] | (data[3] << 8);
    if (4 + n0 + n1 > size) {
        return 0;
    }
    const char* p = reinterpret_cast<const char*>(data) + 4;
    std::map<std::string, std::string> files{
        {"FrameworkAssets/GameData0", std::string(p, n0)},
        {"FrameworkAssets/GameData1", std::string(p + n0, n1)},
        {"FrameworkAssets/GameData2", std::string(p + n0 + n1, size - 4 - n0 - n1)},
    };
    game::SdkParamsLoader::textSource() = [&files](std::string_view path) -> std::optional<std::string> {
        auto it = files.find(std::string(path));
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    game::SdkParamsLoader::GetParams();
    game::SdkParamsLoader::Reset();
    return 0;
}
