// The save container: a checked header, then the root record as CBOR. See docs/SAVES.md.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/bounded_cbor.h"
#include "engine/serial/cbor_stream.h"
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

// Fills in the header of `bytes`, which holds room for it (kSaveFixedHeaderBytes + the type
// name's length) followed by the payload. Throws std::length_error like EncodeSave.
void SealSave(std::vector<std::uint8_t>& bytes, std::string_view root_type, const SaveLimits& limits = {});

// Wraps an already encoded CBOR payload, with the given version fields (tests and tools make
// files of other versions with it).
std::vector<std::uint8_t> WrapSavePayload(std::string_view root_type, std::span<const std::uint8_t> payload,
                                          std::uint16_t format_version = kSaveFormatVersion,
                                          std::uint16_t oldest_reader_version = kSaveOldestReaderVersion);

// Checks the header as far as `prefix` reaches, for a file of `total_bytes`. Needs the whole
// header in `prefix` (kSaveMaxHeaderBytes is always enough); does not look at the payload.
ReadResult ParseSaveHeader(std::span<const std::uint8_t> prefix, std::uint64_t total_bytes,
                           std::string_view expected_root, SaveHeader& out, const SaveLimits& limits = {});

// Checks magic, versions, header checksum, root type, length and payload checksum; on
// success `payload` is the verified CBOR inside `bytes`.
ReadResult VerifySave(std::span<const std::uint8_t> bytes, std::string_view expected_root,
                      std::span<const std::uint8_t>& payload, const SaveLimits& limits = {});

// The same for a file, read into `bytes`. The size and the header are checked before the
// payload is read, so a huge file of garbage is turned away without reading it.
ReadResult ReadVerifiedSaveFile(const std::filesystem::path& file, std::string_view expected_root,
                                std::vector<std::uint8_t>& bytes, std::span<const std::uint8_t>& payload,
                                const SaveLimits& limits = {});

// Verifies, then decodes the payload into a value tree (tools, tests).
ReadResult DecodeSave(std::span<const std::uint8_t> bytes, std::string_view expected_root, Json& out,
                      const SaveLimits& limits = {});

ReadResult ReadSaveFile(const std::filesystem::path& file, std::string_view expected_root, Json& out,
                        const SaveLimits& limits = {});

// Maps a decoded value tree onto a record; a mismatch becomes an Unreadable result naming the member.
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

// Reads a verified CBOR payload straight into a record, without a value tree in between.
template <Record T>
ReadResult ReadPayload(std::span<const std::uint8_t> payload, T& out, const CborLimits& limits = {}) {
    try {
        T fresh{};
        CborReader reader(payload, limits);
        try {
            Codec<T>::Read(reader, fresh);
        } catch (const MappingError& e) {
            throw e.Inside(std::string(T::RecordName()));
        }
        reader.ExpectEnd();
        out = std::move(fresh);
        return {};
    } catch (const MappingError& e) {
        return ReadResult::Fail(e.Describe());
    } catch (const std::exception& e) {
        return ReadResult::Fail(e.what());
    }
}

// The save of a record, streamed from its member mapping: the same bytes as
// EncodeSave(TypeName<T>(), ToJson(root)), without building the value tree.
// The same bytes written into `bytes` (its old content replaced, its storage kept): a save made
// again and again into one buffer allocates nothing once the buffer has grown to its size.
template <Record T>
void SaveRecordInto(std::vector<std::uint8_t>& bytes, const T& root, const SaveLimits& limits = {}) {
    static std::atomic<std::size_t> lastSize{4096};  // the next save of T is about as big
    const std::string type = TypeName<T>();
    bytes.assign(kSaveFixedHeaderBytes + type.size(), 0);
    bytes.reserve(lastSize.load(std::memory_order_relaxed) + 4096);
    {
        CborWriter writer(bytes);
        Codec<T>::Write(writer, root);
    }
    lastSize.store(bytes.size(), std::memory_order_relaxed);
    SealSave(bytes, type, limits);
}

template <Record T>
std::vector<std::uint8_t> SaveRecordToBytes(const T& root, const SaveLimits& limits = {}) {
    std::vector<std::uint8_t> bytes;
    SaveRecordInto(bytes, root, limits);
    return bytes;
}

template <Record T>
ReadResult LoadRecordFromBytes(std::span<const std::uint8_t> bytes, T& out, const SaveLimits& limits = {}) {
    std::span<const std::uint8_t> payload;
    if (auto r = VerifySave(bytes, TypeName<T>(), payload, limits); !r) return r;
    return ReadPayload(payload, out, limits.cbor);
}

template <Record T>
ReadResult LoadRecordFromFile(const std::filesystem::path& file, T& out, const SaveLimits& limits = {}) {
    std::vector<std::uint8_t> bytes;
    std::span<const std::uint8_t> payload;
    if (auto r = ReadVerifiedSaveFile(file, TypeName<T>(), bytes, payload, limits); !r) return r;
    return ReadPayload(payload, out, limits.cbor);
}

}  // namespace engine::serial
