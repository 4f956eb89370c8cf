// Fuzzes what authored and downloaded language text goes through: the language-data reader and
// composite formatting of a line with mixed arguments. Neither may crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "game/framework/l10n/transtion_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEcho(false);
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        std::vector<std::string> skipped;
        std::string reason;
        auto parsed = game::TranstionData::Parse(text, &reason, &skipped);
        (void)parsed;
    } else {
        const std::vector<engine::FormatArg> args = {
            7, -3.25, 0.1f, "wood", true, nullptr, engine::BigIntegerText{"-123456789012345678901"},
            engine::TextPair{1, 2}, static_cast<unsigned long long>(1) << 63};
        const engine::TextPairResolver resolve = [](const engine::TextPair&) { return std::string("pair"); };
        std::string out;
        engine::TryFormatComposite(text, args, out, &resolve);
    }
    return 0;
}
