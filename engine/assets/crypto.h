// Byte helpers over Nettle: Base64, AES-192-ECB with PKCS#7, MD5, and CRC-32 (zlib's).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

using Bytes = std::vector<std::uint8_t>;

std::span<const std::uint8_t> AsBytes(std::string_view text);
std::string AsText(std::span<const std::uint8_t> bytes);

// Standard Base64 with padding, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> data);
// Tolerates surrounding whitespace and line breaks; nullopt on any other bad input.
std::optional<Bytes> Base64Decode(std::string_view text);

// AES with a 192-bit key, ECB, PKCS#7. `key` must be exactly 24 bytes.
// Decrypt answers nullopt on a wrong length or bad padding.
std::optional<Bytes> Aes192EcbEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key);
std::optional<Bytes> Aes192EcbDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key);

// MD5 digest (16 bytes).
std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data);

// CRC-32 (IEEE 802.3, the zip/PNG polynomial).
std::uint32_t Crc32(std::span<const std::uint8_t> data);

}  // namespace engine::assets
