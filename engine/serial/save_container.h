// The save container: a checked header, then the root record as CBOR. See docs/SAVES.md.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/bounded_cbor.h"
#include "engine/serial/record.h"

namespace engine::serial {

// The format this build writes. Bump it when the bytes change; bump kSaveOldestReaderVersion
// too when an older build could no longer read the new bytes correctly (docs/SAVES.md).
inline constexpr std::uint16_t kSaveFormatVersion = 1;
inline constexpr std::uint16_t kSaveOldestReaderVersion = 1;

inline constexpr std::size_t kSaveFixedHeaderBytes = 32;
inline constexpr std::size_t kSaveMaxRootTypeBytes = 128;
inline constexpr std::size_t kSaveMaxHeaderBytes = 4096;  // room for fields later formats add

struct SaveLimits {
    std::uint64_t max_payload_bytes = 64u << 20;
    CborLimits cbor;
};

enum class ReadStatus {
    Ok,
    OtherType,   // a sound save whose root is another record type
    Unreadable,  // missing, damaged, too new, too big, or not fitting the record
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string reason;  // for maintainers: "checksum mismatch", "format 7 is newer than ..."
    explicit operator bool() const { return status == ReadStatus::Ok; }
    static ReadResult Fail(std::string why) { return {ReadStatus::Unreadable, std::move(why)}; }
};

struct SaveHeader {
    std::uint16_t format_version = 0;
    std::uint16_t oldest_reader_version = 0;
    std::uint16_t header_bytes = 0;
    std::uint64_t payload_bytes = 0;
    std::uint32_t payload_crc = 0;
    std::string root_type;
};

// Wraps a root value. Throws std::length_error when the payload is over the limit or the
// type name too long: a save that could not be read back is never written.
std::vector<std::uint8_t> EncodeSave(std::string_view root_type, const Json& root, const SaveLimits& limits = {});

// Checks the header as far as `prefix` reaches, for a file of `total_bytes`. Needs the whole
// header in `prefix` (kSaveMaxHeaderBytes is always enough); does not look at the payload.
ReadResult ParseSaveHeader(std::span<const std::uint8_t> prefix, std::uint64_t total_bytes,
                           std::string_view expected_root, SaveHeader& out, const SaveLimits& limits = {});

// Checks magic, versions, header checksum, root type, length and payload checksum, then decodes.
ReadResult DecodeSave(std::span<const std::uint8_t> bytes, std::string_view expected_root, Json& out,
                      const SaveLimits& limits = {});

// The same from a file. The size and the header are checked before the payload is read, so a
// huge file of garbage is turned away without reading it.
ReadResult ReadSaveFile(const std::filesystem::path& file, std::string_view expected_root, Json& out,
                        const SaveLimits& limits = {});

// Maps a decoded root onto a record; a mismatch becomes an Unreadable result naming the member.
template <Record T>
ReadResult MapRoot(const Json& root, T& out) {
    try {
        T fresh{};
        FromJson(root, fresh);
        out = std::move(fresh);
        return {};
    } catch (const MappingError& e) {
        return ReadResult::Fail(e.Describe());
    } catch (const std::exception& e) {
        return ReadResult::Fail(e.what());
    }
}

template <Record T>
std::vector<std::uint8_t> SaveRecordToBytes(const T& root, const SaveLimits& limits = {}) {
    return EncodeSave(TypeName<T>(), ToJson(root), limits);
}

template <Record T>
ReadResult LoadRecordFromBytes(std::span<const std::uint8_t> bytes, T& out, const SaveLimits& limits = {}) {
    Json j;
    if (auto r = DecodeSave(bytes, TypeName<T>(), j, limits); !r) return r;
    return MapRoot(j, out);
}

template <Record T>
ReadResult LoadRecordFromFile(const std::filesystem::path& file, T& out, const SaveLimits& limits = {}) {
    Json j;
    if (auto r = ReadSaveFile(file, TypeName<T>(), j, limits); !r) return r;
    return MapRoot(j, out);
}

}  // namespace engine::serial
