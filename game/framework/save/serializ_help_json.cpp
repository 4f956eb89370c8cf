#include "game/framework/save/serializ_help_json.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/background_tasks.h"
#include "engine/core/log.h"
#include "game/framework/util/framework_config.h"
#include "game/framework/assets/data_scrambler.h"

namespace game {
namespace {

// A JSON save is a tool's file, never the game's state; anything this large is not ours.
constexpr std::uintmax_t kMaxJsonBytes = 64u << 20;

std::mutex g_keyMutex;

}  // namespace

std::mutex SerializHelp_Json::lockObj;

std::vector<std::uint8_t> SerializHelp_Json::XorBytes(std::string_view text, int key) {
    const auto k = static_cast<std::uint8_t>(key & 0xFF);
    std::vector<std::uint8_t> out = FrameworkConfig::g_utf_8_Encodeing.GetBytes(text);
    for (auto& b : out) b ^= k;
    return out;
}

int SerializHelp_Json::DataKey() {
    std::lock_guard lock(g_keyMutex);
    return dataKeyProvider()();
}

FnSeam<int()>& SerializHelp_Json::dataKeyProvider() {
    static FnSeam<int()> provider{"SerializHelp_Json::dataKeyProvider", &DataScrambler::GetDataKey};
    return provider;
}

void SerializHelp_Json::WriteText(const std::string& filePath, const std::string& json) {
    const int key = DataKey();
    const auto bytes = key != 0 ? XorBytes(json, key) : FrameworkConfig::g_utf_8_Encodeing.GetBytes(json);
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + filePath);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + filePath);
}

// The key scrambles raw bytes, so it is taken off the raw bytes, before any decoding: text
// outside ASCII (Chinese names) comes back exactly, whatever the key.
std::string SerializHelp_Json::ReadText(const std::string& filePath) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(filePath, ec);
    if (ec) throw std::runtime_error("cannot read " + filePath + ": " + ec.message());
    if (size > kMaxJsonBytes)
        throw std::runtime_error("file is " + std::to_string(size) + " bytes, over the limit of " +
                                 std::to_string(kMaxJsonBytes));
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + filePath);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int key = DataKey();
    if (key != 0) {
        const auto k = static_cast<std::uint8_t>(key & 0xFF);
        for (auto& b : bytes) b ^= k;
    }
    return FrameworkConfig::g_utf_8_Encodeing.GetString(bytes);
}

void SerializHelp_Json::PostWrite(std::function<void()> task) {
    std::string error;
    if (!engine::BackgroundTasks::Shared().Post(task, &error)) task();
}

void SerializHelp_Json::LogReadFailure(const std::string& typeName, const std::string& reason) {
    engine::Log::Error(fmt::format("读取{0}数据失败:{1}", typeName, reason));
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)SerializHelp_Json::dataKeyProvider(), true);

}  // namespace game
