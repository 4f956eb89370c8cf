// Reading and writing one bundle container: header and table up front, entries on demand.
#pragma once

#include "engine/assets/bundle_format.h"
#include "engine/assets/crypto.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

struct BundleEntryInfo {
    std::string name;
    EntryType type = EntryType::Binary;
    std::uint32_t offset = 0;  // from the data offset
    std::uint32_t length = 0;
    std::uint32_t crc = 0;
};

// An opened container. Opening reads and checks only the header, the entry table and
// the dependency list; each entry is read and CRC-checked when asked for.
class BundleFile {
public:
    class Source;  // where the bytes come from (a file or memory)

    ~BundleFile();
    BundleFile(const BundleFile&) = delete;
    BundleFile& operator=(const BundleFile&) = delete;

    // nullptr on failure, with a one-line reason (never the file's content).
    static std::unique_ptr<BundleFile> Open(const std::filesystem::path& path, std::uint64_t baseOffset,
                                            std::string* reason);
    static std::unique_ptr<BundleFile> FromMemory(Bytes data, std::uint64_t baseOffset, std::string* reason);

    const std::vector<BundleEntryInfo>& Entries() const { return entries_; }
    const std::vector<std::string>& Dependencies() const { return dependencies_; }
    // First entry with this exact name (and type, when given).
    const BundleEntryInfo* Find(std::string_view name, std::optional<EntryType> type = std::nullopt) const;
    // The entry's bytes after a length, budget and CRC check.
    std::optional<Bytes> Read(const BundleEntryInfo& entry, std::string* reason) const;

    // An entry read a piece at a time into the caller's buffer, with Read's checks: a large
    // image decoded again passes through a small buffer instead of being held whole. The file
    // must outlive the stream.
    class Stream {
    public:
        // An entry over the loading budget is refused here (Next gives nothing, Finish is false).
        Stream(const BundleFile& file, const BundleEntryInfo& entry, std::span<std::uint8_t> buffer, std::string* reason);
        // The next bytes (at most the buffer's size, in the buffer); empty at the entry's end or
        // once a read failed.
        std::span<const std::uint8_t> Next();
        // Reads what is left, then checks that every byte came and the checksum holds; false with
        // the reason (the same ones Read gives) otherwise.
        bool Finish();

    private:
        bool Fail(const char* why);

        const BundleFile& file_;
        std::uint32_t offset_, length_, crc_;
        std::span<std::uint8_t> buffer_;
        std::string* reason_;
        std::uint32_t at_ = 0;
        std::uint32_t sum_ = 0;
        bool failed_ = false;
    };

    // The most bytes a single entry read may take (KB); the loader sets 16384.
    static void SetLoadBudgetKB(std::uint32_t kb);
    static std::uint32_t LoadBudgetKB();

private:
    BundleFile() = default;
    static std::unique_ptr<BundleFile> Parse(std::unique_ptr<Source> src, std::uint64_t baseOffset,
                                             std::string* reason);

    std::unique_ptr<Source> source_;
    std::uint64_t base_ = 0;
    std::uint64_t dataStart_ = 0;  // absolute, in the source
    std::vector<BundleEntryInfo> entries_;
    std::vector<std::string> dependencies_;
};

// One entry of an opened container, readable again later (after its bundle was unloaded too):
// an image or a sound need not keep its stored bytes to decode them again, it reads them anew.
class EntryRef {
public:
    EntryRef(std::shared_ptr<const BundleFile> file, BundleEntryInfo entry)
        : file_(std::move(file)), entry_(std::move(entry)) {}
    // The entry's bytes, length-, budget- and CRC-checked as the first read was.
    std::optional<Bytes> Read(std::string* reason) const {
        return file_->Read(entry_, reason);
    }
    // The entry's bytes a piece at a time through `buffer`, checked as Read checks them.
    BundleFile::Stream Stream(std::span<std::uint8_t> buffer, std::string* reason) const {
        return BundleFile::Stream(*file_, entry_, buffer, reason);
    }
    const BundleEntryInfo& Entry() const { return entry_; }

private:
    std::shared_ptr<const BundleFile> file_;
    BundleEntryInfo entry_;
};

// Builds a container. Entries keep the order they were added in; the same input gives
// the same bytes.
class BundleWriter {
public:
    // False (with reason) on a duplicate or oversized name or an oversized entry.
    bool Add(std::string name, EntryType type, Bytes data, std::string* reason = nullptr);
    void AddDependency(std::string bundleFileName);
    // The whole file: `filler` leading bytes (a pattern seeded by `fillerSeed`), then the container.
    Bytes Build(std::uint32_t filler = 0, std::uint32_t fillerSeed = 0) const;
    std::size_t EntryCount() const { return entries_.size(); }

private:
    struct Pending {
        std::string name;
        EntryType type;
        Bytes data;
    };
    std::vector<Pending> entries_;
    std::vector<std::string> dependencies_;
    std::uint64_t tableBytes_ = 0;
    std::uint64_t dataBytes_ = 0;
};

}  // namespace engine::assets
