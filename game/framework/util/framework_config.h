// Framework-wide constants: the shared UTF-8 text encoding (no byte-order mark).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Text in the game is UTF-8 throughout; this names the one encoding every text file is
// written in, and that it never writes a byte-order mark.
struct Utf8Encoding {
    static constexpr bool emitsByteOrderMark = false;
    std::vector<std::uint8_t> GetBytes(std::string_view text) const { return {text.begin(), text.end()}; }
    // Reads a file's bytes as text; a leading byte-order mark is dropped.
    std::string GetString(std::span<const std::uint8_t> bytes) const {
        std::string_view s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
        return std::string(s);
    }
};

struct FrameworkConfig {
    static constexpr Utf8Encoding g_utf_8_Encodeing{};
};

}  // namespace game
