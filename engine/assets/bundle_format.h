// Layout of our bundle container: header, entry table, dependency list and data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::assets {

// Every integer is little-endian. Offsets are from the start of the container, which
// sits `base offset` bytes into the file (the filler before it is not ours).
//
//   header   44 bytes
//     0  magic "SHBN"
//     4  u16 format version (kBundleVersion)
//     6  u16 header size (44)
//     8  u32 entry count
//    12  u32 table offset      16 u32 table length
//    20  u32 deps offset       24 u32 deps length
//    28  u32 data offset       32 u32 data length
//    36  u32 CRC-32 of table bytes followed by deps bytes
//    40  u32 CRC-32 of header bytes 0..39
//   table    per entry: u8 type, u8 0, u16 name length, name (UTF-8),
//            u32 offset (from data offset), u32 length, u32 CRC-32 of the entry bytes
//   deps     u32 count, per dependency: u16 length, bundle file name
//   data     entry bytes, each entry contiguous
inline constexpr char kBundleMagic[4] = {'S', 'H', 'B', 'N'};
inline constexpr std::uint16_t kBundleVersion = 1;
inline constexpr std::uint32_t kBundleHeaderSize = 44;

// Caps that every reader applies before trusting a count or a length.
inline constexpr std::uint32_t kMaxEntries = 65536;
inline constexpr std::uint32_t kMaxTableBytes = 16u << 20;
inline constexpr std::uint32_t kMaxDependencies = 1024;
inline constexpr std::uint32_t kMaxNameBytes = 1024;
inline constexpr std::uint64_t kMaxBundleBytes = 1ull << 31;
// The engine's bundle-loading budget: no single entry read may exceed it.
inline constexpr std::uint32_t kDefaultLoadBudgetKB = 16384;

enum class EntryType : std::uint8_t {
    Text = 1,          // UTF-8 text (tables, languages, settings assets)
    Texture = 2,       // PNG, decoded to RGBA on load
    SpriteList = 3,    // JSON sprite sheet naming a Texture entry of the same bundle
    AudioClip = 4,     // WAV or OGG bytes, decoded by the audio layer
    Font = 5,          // TTF/OTF bytes
    Template = 6,      // object template JSON
    Scene = 7,         // scene JSON
    SkeletonData = 8,  // skeletal animation data ("<name>_SkeletonData.asset")
    Manifest = 9,      // the bundle manifest JSON
    Binary = 10,       // opaque bytes
};

bool IsKnownEntryType(std::uint8_t t);
std::string_view EntryTypeName(EntryType t);
// "texture" -> Texture, ...; false for an unknown word.
bool ParseEntryType(std::string_view word, EntryType& out);

// Manifest and bundle file names become paths: only [a-z0-9_.-], not "." or "..", 1..255 bytes.
bool IsSafeBundleFileName(std::string_view name);

}  // namespace engine::assets
