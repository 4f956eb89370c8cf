// Test helper: a tiny mono 16-bit PCM WAV file of a given length, in memory.
#pragma once

#include <cstdint>
#include <vector>

namespace shelter_test {

// The result is a 44-byte header followed by the samples: 0.5 seconds at 8000 gives 4000 samples,
// 8000 data bytes and 8044 bytes in total.
inline std::vector<std::uint8_t> MakeWav(double seconds, int rate = 8000) {
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t data = samples * 2;
    std::vector<std::uint8_t> b;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own eight leading bytes, hence 36 of header plus the data.
    put32(36 + data);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(data);
    // The mask keeps values in 0..16383, so none turns negative; sample 33 wraps from 16500 to
    // 116.
    for (std::uint32_t i = 0; i < samples; ++i) put16(static_cast<std::uint16_t>((i * 500) & 0x3fff));
    return b;
}

}  // namespace shelter_test
