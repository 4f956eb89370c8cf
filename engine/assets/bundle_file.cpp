/*
 * Reads and writes the bundle container. Open and FromMemory wrap their bytes in a Source and hand
 * it to Parse, which checks header, table and dependency list in that order before a BundleFile
 * exists. Entry bytes are fetched later through Stream, and Read is a Stream whose buffer holds
 * the whole entry. BundleWriter goes the other way: Add keeps entries within the limits Parse
 * enforces, and Build lays them out. Parse and Build must agree byte for byte, so a layout change
 * has to touch both.
 */
#include "engine/assets/bundle_file.h"

#include "engine/serial/crc32.h"

#include <boost/crc.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::assets {

namespace {

// Shared by the whole process and atomic, so it can be set while other threads are reading
// entries.
std::atomic<std::uint32_t> g_budgetKB{kDefaultLoadBudgetKB};

void SetReason(std::string* reason, std::string text) {
    if (reason) {
        *reason = std::move(text);
    }
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    // Each byte is widened before the shift: as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Low byte first, so 300 (0x012C) is written as 2C 01.
void Put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
// Overwrites four bytes that must already be in `out`; Build uses it for a checksum known only
// once the bytes before it are written.
void Set32(Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// A cursor over a byte block that never reads past its end.
class Cursor {
public:
    // Keeps a reference, so the block must outlive the cursor and every pointer Take hands out.
    Cursor(const Bytes& b) : data_(b) {}
    bool Take(std::size_t n, const std::uint8_t*& p) {
        // Comparing with what is left avoids a sum that could wrap. pos_ never passes the size, so
        // the subtraction cannot wrap either, and a refused Take leaves the cursor where it was.
        if (n > data_.size() - pos_) {
            return false;
        }
        p = data_.data() + pos_;
        pos_ += n;
        return true;
    }
    bool U16(std::uint16_t& v) {
        const std::uint8_t* p = nullptr;
        if (!Take(2, p)) {
            return false;
        }
        // Qualified because the member of the same name hides the free function here.
        v = assets::U16(p);
        return true;
    }
    bool U32(std::uint32_t& v) {
        const std::uint8_t* p = nullptr;
        if (!Take(4, p)) {
            return false;
        }
        v = assets::U32(p);
        return true;
    }
    bool Name(std::uint16_t len, std::string& out) {
        const std::uint8_t* p = nullptr;
        // The length is judged before anything is consumed; an empty name counts as malformed.
        if (len == 0 || len > kMaxNameBytes || !Take(len, p)) {
            return false;
        }
        out.assign(reinterpret_cast<const char*>(p), len);
        return true;
    }
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    const Bytes& data_;
    std::size_t pos_ = 0;
};

}  // namespace

class BundleFile::Source {
public:
    virtual ~Source() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads exactly n bytes at off; false on a short read.
    virtual bool ReadAt(std::uint64_t off, std::uint8_t* dst, std::size_t n) const = 0;
};

namespace {

// Owns the descriptor from construction on, so dropping the source on any failed Parse also closes
// the file.
class FileSource final : public BundleFile::Source {
public:
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~FileSource() override { ::close(fd_); }
    std::uint64_t Size() const override { return size_; }
    bool ReadAt(std::uint64_t off, std::uint8_t* dst, std::size_t n) const override {
        while (n > 0) {
            // pread takes its own offset and leaves the file position alone, so reads do not
            // disturb one another. It may return fewer bytes than asked, hence the loop.
            const ssize_t got = ::pread(fd_, dst, n, static_cast<off_t>(off));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // Zero means end of file: the file became shorter than the size recorded at opening,
            // or the range lies past it.
            if (got <= 0) {
                return false;
            }
            dst += got;
            off += static_cast<std::uint64_t>(got);
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_;
    std::uint64_t size_;
};

class MemorySource final : public BundleFile::Source {
public:
    explicit MemorySource(Bytes b) : bytes_(std::move(b)) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(std::uint64_t off, std::uint8_t* dst, std::size_t n) const override {
        // The offset is tested first so that the subtraction cannot wrap.
        if (off > bytes_.size() || n > bytes_.size() - off) {
            return false;
        }
        // An empty block may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (n > 0) {
            std::memcpy(dst, bytes_.data() + off, n);
        }
        return true;
    }

private:
    Bytes bytes_;
};

}  // namespace

// Defined here, where Source is a complete type, because destroying the unique_ptr member needs
// its destructor.
BundleFile::~BundleFile() = default;

void BundleFile::SetLoadBudgetKB(std::uint32_t kb) {
    // Zero is raised to 1 KB, so the budget is never nothing.
    g_budgetKB = kb == 0 ? 1 : kb;
}

std::uint32_t BundleFile::LoadBudgetKB() {
    return g_budgetKB;
}

std::unique_ptr<BundleFile> BundleFile::Open(const std::filesystem::path& path, std::uint64_t baseOffset,
                                             std::string* reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetReason(reason, std::string("cannot open file: ") + std::strerror(errno));
        return nullptr;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetReason(reason, "not a regular file");
        return nullptr;
    }
    return Parse(std::make_unique<FileSource>(fd, static_cast<std::uint64_t>(st.st_size)), baseOffset, reason);
}

std::unique_ptr<BundleFile> BundleFile::FromMemory(Bytes data, std::uint64_t baseOffset, std::string* reason) {
    return Parse(std::make_unique<MemorySource>(std::move(data)), baseOffset, reason);
}

std::unique_ptr<BundleFile> BundleFile::Parse(std::unique_ptr<Source> src, std::uint64_t baseOffset,
                                              std::string* reason) {
    const std::uint64_t fileSize = src->Size();
    // With a base offset of 100, a file of 143 bytes leaves 43 and is refused, while 144 leaves
    // exactly one header.
    if (baseOffset > fileSize || fileSize - baseOffset < kBundleHeaderSize) {
        SetReason(reason, "file too short for a bundle header");
        return nullptr;
    }
    const std::uint64_t size = fileSize - baseOffset;  // bytes of the container itself
    if (size > kMaxBundleBytes) {
        SetReason(reason, "file larger than the bundle size cap");
        return nullptr;
    }
    std::uint8_t h[kBundleHeaderSize];
    if (!src->ReadAt(baseOffset, h, sizeof h)) {
        SetReason(reason, "cannot read the header");
        return nullptr;
    }
    // The magic comes before the checksum so that a wrong base offset or a foreign file is
    // reported as such, not as a damaged header.
    if (std::memcmp(h, kBundleMagic, 4) != 0) {
        SetReason(reason, "not a bundle (bad magic)");
        return nullptr;
    }
    // Nothing beyond the magic is believed until this holds, so the version and size complaints
    // below concern an intact header.
    if (Crc32({h, 40}) != U32(h + 40)) {
        SetReason(reason, "header checksum mismatch");
        return nullptr;
    }
    if (U16(h + 4) != kBundleVersion) {
        SetReason(reason, "unsupported bundle version " + std::to_string(U16(h + 4)));
        return nullptr;
    }
    if (U16(h + 6) != kBundleHeaderSize) {
        SetReason(reason, "bad header size");
        return nullptr;
    }
    const std::uint32_t count = U32(h + 8);
    const std::uint64_t tableOff = U32(h + 12), tableLen = U32(h + 16);
    const std::uint64_t depsOff = U32(h + 20), depsLen = U32(h + 24);
    const std::uint64_t dataOff = U32(h + 28), dataLen = U32(h + 32);
    // These caps come before the two allocations below, which therefore take at most 16 MB each.
    if (count > kMaxEntries || tableLen > kMaxTableBytes || depsLen > kMaxTableBytes) {
        SetReason(reason, "entry count or table length over the cap");
        return nullptr;
    }
    // All six are 32-bit, so their sums cannot overflow 64 bits.
    if (tableOff < kBundleHeaderSize || tableOff + tableLen > size || depsOff < kBundleHeaderSize ||
        depsOff + depsLen > size || dataOff < kBundleHeaderSize || dataOff + dataLen > size) {
        SetReason(reason, "table, dependency or data block past the end of the file");
        return nullptr;
    }
    Bytes table(static_cast<std::size_t>(tableLen));
    Bytes deps(static_cast<std::size_t>(depsLen));
    if (!src->ReadAt(baseOffset + tableOff, table.data(), table.size()) ||
        !src->ReadAt(baseOffset + depsOff, deps.data(), deps.size())) {
        SetReason(reason, "cannot read the entry table");
        return nullptr;
    }
    boost::crc_32_type crc;
    // One running checksum over both blocks, table first, exactly as Build computes it.
    crc.process_bytes(table.data(), table.size());
    crc.process_bytes(deps.data(), deps.size());
    if (crc.checksum() != U32(h + 36)) {
        SetReason(reason, "entry table checksum mismatch");
        return nullptr;
    }

    std::unique_ptr<BundleFile> file(new BundleFile());
    file->entries_.reserve(count);
    Cursor tc(table);
    std::set<std::string_view> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* p = nullptr;
        std::uint16_t nameLen = 0;
        BundleEntryInfo e;
        // Take hands out a pointer into the table, so p still points at the type byte after the
        // later reads. The second byte is skipped without being checked.
        if (!tc.Take(2, p) || !IsKnownEntryType(p[0]) || !tc.U16(nameLen) || !tc.Name(nameLen, e.name) ||
            !tc.U32(e.offset) || !tc.U32(e.length) || !tc.U32(e.crc)) {
            SetReason(reason, "entry " + std::to_string(i) + " malformed in the table");
            return nullptr;
        }
        e.type = static_cast<EntryType>(p[0]);
        // Widened to 64 bits: offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32 bits and
        // pass.
        if (static_cast<std::uint64_t>(e.offset) + e.length > dataLen) {
            SetReason(reason, "entry " + std::to_string(i) + " lies past the data block");
            return nullptr;
        }
        file->entries_.push_back(std::move(e));
    }
    // The entry count and the table length must describe the same bytes.
    if (!tc.AtEnd()) {
        SetReason(reason, "entry table has trailing bytes");
        return nullptr;
    }
    // Done after the table loop because the set holds views into the stored names, which no longer
    // move. Names must be unique across types too.
    for (const auto& e : file->entries_) {
        if (!seen.insert(e.name).second) {
            SetReason(reason, "duplicate entry name");
            return nullptr;
        }
    }
    Cursor dc(deps);
    std::uint32_t depCount = 0;
    // An empty block means no dependencies; otherwise even a list of zero needs its count.
    if (depsLen > 0) {
        if (!dc.U32(depCount) || depCount > kMaxDependencies) {
            SetReason(reason, "dependency list malformed");
            return nullptr;
        }
        for (std::uint32_t i = 0; i < depCount; ++i) {
            std::uint16_t len = 0;
            std::string name;
            if (!dc.U16(len) || !dc.Name(len, name) || !IsSafeBundleFileName(name)) {
                SetReason(reason, "dependency " + std::to_string(i) + " malformed");
                return nullptr;
            }
            file->dependencies_.push_back(std::move(name));
        }
        if (!dc.AtEnd()) {
            SetReason(reason, "dependency list has trailing bytes");
            return nullptr;
        }
    }
    // Handed over only after every check, so a caller gets either a complete file or nullptr.
    file->source_ = std::move(src);
    file->base_ = baseOffset;
    // With base 32 and data offset 100, data starts at 132 and an entry with offset 10 at 142.
    file->dataStart_ = baseOffset + dataOff;
    return file;
}

// The pointer is into entries_ and lives as long as this file. A name stored under another type
// than the one asked for gives nullptr.
const BundleEntryInfo* BundleFile::Find(std::string_view name, std::optional<EntryType> type) const {
    for (const auto& e : entries_) {
        if (e.name == name && (!type || e.type == *type)) {
            return &e;
        }
    }
    return nullptr;
}

namespace {
// The loading budget: an entry larger than it is not read at all.
bool WithinBudget(std::uint32_t length, std::string* reason) {
    // At 16384 KB, 16777216 bytes pass and one more is refused. The product is 64-bit since
    // 4194304 KB would wrap to 0 in 32 bits.
    if (static_cast<std::uint64_t>(length) <= static_cast<std::uint64_t>(BundleFile::LoadBudgetKB()) * 1024u) return true;
    SetReason(reason, "entry larger than the loading budget");
    return false;
}
}  // namespace

// The buffer is exactly the entry's length, so a single piece fills it and Finish leaves the bytes
// in place. A checksum mismatch discards them.
std::optional<Bytes> BundleFile::Read(const BundleEntryInfo& entry, std::string* reason) const {
    if (!WithinBudget(entry.length, reason)) return std::nullopt;  // before its bytes are taken
    Bytes out(entry.length);
    Stream whole(*this, entry, out, reason);  // in one piece
    if (!whole.Finish()) return std::nullopt;
    return out;
}

// Holds on to the buffer and the reason pointer, so both must outlive the stream.
BundleFile::Stream::Stream(const BundleFile& file, const BundleEntryInfo& entry, std::span<std::uint8_t> buffer,
                           std::string* reason)
    : file_(file), offset_(entry.offset), length_(entry.length), crc_(entry.crc), buffer_(buffer), reason_(reason),
      failed_(!WithinBudget(entry.length, reason)) {}

// The failure is final: once set, Next yields nothing and Finish stays false.
bool BundleFile::Stream::Fail(const char* why) {
    failed_ = true;
    SetReason(reason_, why);
    return false;
}

std::span<const std::uint8_t> BundleFile::Stream::Next() {
    // The end is tested before the empty buffer, so a zero-length entry needs no buffer.
    if (failed_ || at_ == length_) return {};
    if (buffer_.empty()) {
        Fail("entry cut short (file truncated)");
        return {};
    }
    // A 10000-byte entry through a 4096-byte buffer arrives as 4096, 4096 and 1808 bytes.
    const std::size_t n = std::min<std::size_t>(buffer_.size(), length_ - at_);
    if (!file_.source_->ReadAt(file_.dataStart_ + offset_ + at_, buffer_.data(), n)) {
        Fail("entry cut short (file truncated)");
        return {};
    }
    at_ += static_cast<std::uint32_t>(n);
    const std::span<const std::uint8_t> piece(buffer_.data(), n);
    // The previous sum is fed back in, so the result does not depend on the piece size. The next
    // call reuses the buffer, so a piece must be used before then.
    sum_ = serial::Crc32(piece, sum_);
    return piece;
}

bool BundleFile::Stream::Finish() {
    while (!Next().empty()) {
    }
    // Next is empty both at the end and after a failure; only this flag tells them apart.
    if (failed_) return false;
    if (sum_ != crc_) return Fail("entry checksum mismatch");
    return true;
}

// Every check precedes the first change, so a refused entry leaves the writer as it was.
bool BundleWriter::Add(std::string name, EntryType type, Bytes data, std::string* reason) {
    if (name.empty() || name.size() > kMaxNameBytes) {
        SetReason(reason, "entry name empty or too long");
        return false;
    }
    // Measured against the default budget, not the one currently set.
    if (data.size() > static_cast<std::size_t>(kDefaultLoadBudgetKB) * 1024u) {
        SetReason(reason, "entry '" + name + "' larger than the 16384 KB loading budget");
        return false;
    }
    for (const auto& e : entries_) {
        if (e.name == name) {
            SetReason(reason, "duplicate entry '" + name + "'");
            return false;
        }
    }
    // Stay inside what every reader accepts (and inside 32-bit offsets).
    if (entries_.size() >= kMaxEntries || tableBytes_ + 16 + name.size() > kMaxTableBytes ||
        dataBytes_ + data.size() > kMaxBundleBytes / 2) {
        SetReason(reason, "bundle full: too many entries or bytes for one bundle");
        return false;
    }
    // 16 is the fixed part of a table row: type, zero byte, two length bytes and three 32-bit
    // fields. The name "icon" makes it 20.
    tableBytes_ += 16 + name.size();
    dataBytes_ += data.size();
    entries_.push_back({std::move(name), type, std::move(data)});
    return true;
}

// A repeated name is dropped; the first one keeps its place.
void BundleWriter::AddDependency(std::string bundleFileName) {
    for (const auto& d : dependencies_) {
        if (d == bundleFileName) {
            return;
        }
    }
    dependencies_.push_back(std::move(bundleFileName));
}

Bytes BundleWriter::Build(std::uint32_t filler, std::uint32_t fillerSeed) const {
    Bytes table;
    std::uint32_t dataOffset = 0;
    // Entries of 10, 0 and 5 bytes get offsets 0, 10 and 10. The running offset ends at 15, which
    // the header later stores as the data length.
    for (const auto& e : entries_) {
        table.push_back(static_cast<std::uint8_t>(e.type));
        table.push_back(0);
        Put16(table, static_cast<std::uint16_t>(e.name.size()));
        table.insert(table.end(), e.name.begin(), e.name.end());
        Put32(table, dataOffset);
        Put32(table, static_cast<std::uint32_t>(e.data.size()));
        Put32(table, Crc32(e.data));
        dataOffset += static_cast<std::uint32_t>(e.data.size());
    }
    Bytes deps;
    if (!dependencies_.empty()) {
        Put32(deps, static_cast<std::uint32_t>(dependencies_.size()));
        for (const auto& d : dependencies_) {
            Put16(deps, static_cast<std::uint16_t>(d.size()));
            deps.insert(deps.end(), d.begin(), d.end());
        }
    }
    Bytes out;
    out.reserve(filler + kBundleHeaderSize + table.size() + deps.size() + dataOffset);
    // Filler: a fixed pseudo-random pattern, so the file does not open with our magic.
    std::uint32_t x = fillerSeed * 2654435761u + 0x9E3779B9u;
    for (std::uint32_t i = 0; i < filler; ++i) {
        x = x * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        out.push_back(static_cast<std::uint8_t>(x >> 24));
    }
    // Marks where the container starts; the offsets below are relative to it and leave the filler
    // out.
    const std::size_t h = out.size();
    out.insert(out.end(), kBundleMagic, kBundleMagic + 4);
    Put16(out, kBundleVersion);
    Put16(out, kBundleHeaderSize);
    Put32(out, static_cast<std::uint32_t>(entries_.size()));
    const std::uint32_t tableOff = kBundleHeaderSize;
    // A 40-byte table without dependencies gives offsets 44, 84 and 84.
    const std::uint32_t depsOff = tableOff + static_cast<std::uint32_t>(table.size());
    const std::uint32_t dataOff = depsOff + static_cast<std::uint32_t>(deps.size());
    Put32(out, tableOff);
    Put32(out, static_cast<std::uint32_t>(table.size()));
    Put32(out, depsOff);
    Put32(out, static_cast<std::uint32_t>(deps.size()));
    Put32(out, dataOff);
    Put32(out, dataOffset);
    boost::crc_32_type crc;
    crc.process_bytes(table.data(), table.size());
    crc.process_bytes(deps.data(), deps.size());
    Put32(out, crc.checksum());
    // Placeholder for the header checksum, which covers only the 40 bytes before it.
    Put32(out, 0);
    Set32(out, h + 40, Crc32({out.data() + h, 40}));
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), deps.begin(), deps.end());
    // Must follow the same order as the table loop, or the stored offsets point at the wrong
    // bytes.
    for (const auto& e : entries_) {
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    return out;
}

}  // namespace engine::assets
