// CRC-32 (IEEE 802.3, the zlib/PNG polynomial) over byte ranges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::serial {

// Pass the previous result as `crc` to continue over several ranges; start from 0.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace engine::serial
