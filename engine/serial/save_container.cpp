/*
 * Builds and checks a save: a little-endian header, the root type's name, then a CBOR payload,
 * with one checksum over the header and another over the payload. On the way out, the callers
 * leave room at the front of the buffer, the payload goes in behind it, and Seal fills the header
 * last because its fields depend on the finished payload. On the way in, ParseSaveHeader judges
 * the header, VerifySave adds the payload checksum, and DecodeSave or ReadSaveFile decodes only
 * after both pass. Writing reports bad sizes by throwing std::length_error, while the checks on
 * reading return a ReadResult.
 */
#include "engine/serial/save_container.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/serial/crc32.h"

namespace engine::serial {
namespace {

// "\x89SHSV\r\n\x1A": the high first byte and the line-ending pair catch a file that went
// through a text-mode copy; the rest says what it is.
constexpr std::array<std::uint8_t, 8> kMagic = {0x89, 'S', 'H', 'S', 'V', '\r', '\n', 0x1A};

// The header checksum sits in bytes 28 to 31, the last four of the fixed header, straight before
// the type name at 32.
constexpr std::size_t kCrcOffset = 28;

// Writes the low `bytes` bytes of v, lowest first, whatever the host's byte order: 0x1234 in 2
// bytes becomes 34 12. Higher bits are dropped silently, so callers must pass values that fit.
void PutLe(std::uint8_t* p, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Walks from the last byte down, so the lowest byte is shifted in last: 34 12 gives 0x12, then
// 0x1234.
std::uint64_t GetLe(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Covers the whole header except its own four bytes, by passing the checksum of bytes 0 to 27 on
// as the start for byte 32 onwards. Sealing and parsing must both use this, or the stored value
// won't match. The span has to hold at least the fixed header.
std::uint32_t HeaderCrc(std::span<const std::uint8_t> header) {
    const std::uint32_t head = Crc32(header.first(kCrcOffset));
    return Crc32(header.subspan(kSaveFixedHeaderBytes), head);
}

std::string Errno(int e) { return std::strerror(e); }

// Owns one descriptor, so every early return in the file reader closes it. Copying is off because
// two owners would close the same number twice. A negative value from a failed open is held but
// not closed.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads exactly n bytes at offset; false with errno text on failure or early end.
bool ReadAt(int fd, std::uint8_t* dst, std::size_t n, std::uint64_t offset, std::string& why) {
    // pread may return fewer bytes than asked, so the loop moves on by what arrived. With n at 0
    // it succeeds at once, which the reader relies on when the first read already took the whole
    // file.
    while (n > 0) {
        const ssize_t got = ::pread(fd, dst, n, static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR) continue;
            why = "read failed: " + Errno(errno);
            return false;
        }
        if (got == 0) {
            why = "file shrank while being read";
            return false;
        }
        dst += got;
        n -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// The parser applies the same bounds, so a name accepted here is accepted on reading. They also
// keep the header at 160 bytes or less, well within its 2-byte size field.
void CheckRootType(std::string_view root_type) {
    if (root_type.empty() || root_type.size() > kSaveMaxRootTypeBytes)
        throw std::length_error("root type name must be 1 to " + std::to_string(kSaveMaxRootTypeBytes) + " bytes");
}

// Fills in the header in front of a payload already in place after it.
void Seal(std::vector<std::uint8_t>& out, std::string_view root_type, std::uint16_t format, std::uint16_t oldest) {
    // `out` must already be at least this long, or the payload size below would wrap; the callers
    // see to that. For the type name "World" it is 32 + 5 = 37, and in a buffer of 137 bytes the
    // payload size becomes 100.
    const std::size_t header_bytes = kSaveFixedHeaderBytes + root_type.size();
    std::uint8_t* h = out.data();
    std::memcpy(h, kMagic.data(), kMagic.size());
    PutLe(h + 8, format, 2);
    PutLe(h + 10, oldest, 2);
    PutLe(h + 12, header_bytes, 2);
    PutLe(h + 14, root_type.size(), 2);
    PutLe(h + 16, out.size() - header_bytes, 8);
    PutLe(h + 24, Crc32(std::span(out).subspan(header_bytes)), 4);
    std::memcpy(h + kSaveFixedHeaderBytes, root_type.data(), root_type.size());
    // Has to come last: this checksum covers the other fields, the payload checksum and the type
    // name, so a later change to any of them would make the header fail its check.
    PutLe(h + kCrcOffset, HeaderCrc(std::span(out).first(header_bytes)), 4);
}

}  // namespace

void SealSave(std::vector<std::uint8_t>& bytes, std::string_view root_type, const SaveLimits& limits) {
    CheckRootType(root_type);
    const std::size_t header_bytes = kSaveFixedHeaderBytes + root_type.size();
    // Guards the unsigned subtraction below, which would wrap to a huge payload size for a shorter
    // buffer. A buffer of exactly the header's size passes, as an empty payload.
    if (bytes.size() < header_bytes) throw std::length_error("no room for the save header");
    const std::uint64_t payload = bytes.size() - header_bytes;
    if (payload > limits.max_payload_bytes)
        throw std::length_error("snapshot of " + std::to_string(payload) + " bytes is over the limit of " +
                                std::to_string(limits.max_payload_bytes));
    Seal(bytes, root_type, kSaveFormatVersion, kSaveOldestReaderVersion);
}

std::vector<std::uint8_t> EncodeSave(std::string_view root_type, const Json& root, const SaveLimits& limits) {
    CheckRootType(root_type);
    std::vector<std::uint8_t> out(kSaveFixedHeaderBytes + root_type.size());
    Json::to_cbor(root, out);  // appends after the room left for the header
    SealSave(out, root_type, limits);
    return out;
}

// Goes to Seal directly, so neither the payload limit nor the version pair is checked here. It can
// therefore build files that ParseSaveHeader turns down.
std::vector<std::uint8_t> WrapSavePayload(std::string_view root_type, std::span<const std::uint8_t> payload,
                                          std::uint16_t format_version, std::uint16_t oldest_reader_version) {
    CheckRootType(root_type);
    std::vector<std::uint8_t> out(kSaveFixedHeaderBytes + root_type.size());
    out.insert(out.end(), payload.begin(), payload.end());
    Seal(out, root_type, format_version, oldest_reader_version);
    return out;
}

// The order of the checks decides which reason is reported. `out` is filled along the way, so
// after a failure it may hold only some of the fields, or values that were refused.
ReadResult ParseSaveHeader(std::span<const std::uint8_t> prefix, std::uint64_t total_bytes,
                           std::string_view expected_root, SaveHeader& out, const SaveLimits& limits) {
    if (total_bytes == 0) return ReadResult::Fail("file is empty");
    const std::size_t have = prefix.size();
    // Compares only as many bytes as are there, so a file cut off inside the magic is reported as
    // truncated rather than as a foreign file.
    const bool magic_ok = std::memcmp(prefix.data(), kMagic.data(), std::min(have, kMagic.size())) == 0;
    if (!magic_ok) return ReadResult::Fail("not a save file (bad magic)");
    if (have < kSaveFixedHeaderBytes)
        return ReadResult::Fail("truncated header (" + std::to_string(total_bytes) + " of " +
                                std::to_string(kSaveFixedHeaderBytes) + " bytes)");
    const std::uint8_t* h = prefix.data();
    out.format_version = static_cast<std::uint16_t>(GetLe(h + 8, 2));
    out.oldest_reader_version = static_cast<std::uint16_t>(GetLe(h + 10, 2));
    // Bytes 0 to 11 keep this meaning in every format, so a too-new file is always told apart.
    // Fields that contradict each other are damage, not a newer build's file.
    if (out.format_version == 0 || out.oldest_reader_version == 0 || out.oldest_reader_version > out.format_version)
        return ReadResult::Fail("damaged version fields (format " + std::to_string(out.format_version) +
                                ", oldest reader " + std::to_string(out.oldest_reader_version) + ")");
    // Only the oldest reader version decides. With this build at 1, format 3 with oldest reader 1
    // is read, while format 3 with oldest reader 2 is refused.
    if (out.oldest_reader_version > kSaveFormatVersion)
        return ReadResult::Fail("format " + std::to_string(out.format_version) + " needs version " +
                                std::to_string(out.oldest_reader_version) + ", this build reads " +
                                std::to_string(kSaveFormatVersion));
    out.header_bytes = static_cast<std::uint16_t>(GetLe(h + 12, 2));
    const std::size_t type_bytes = static_cast<std::size_t>(GetLe(h + 14, 2));
    // The header may be longer than the fixed part plus the name. The extra bytes are skipped but
    // still count in the header checksum, which lets a later format add fields there.
    if (type_bytes == 0 || type_bytes > kSaveMaxRootTypeBytes || out.header_bytes < kSaveFixedHeaderBytes + type_bytes ||
        out.header_bytes > kSaveMaxHeaderBytes)
        return ReadResult::Fail("bad header size fields");
    if (total_bytes < out.header_bytes || have < out.header_bytes)
        return ReadResult::Fail("truncated header (" + std::to_string(std::min<std::uint64_t>(total_bytes, have)) +
                                " of " + std::to_string(out.header_bytes) + " bytes)");
    const auto header = prefix.first(out.header_bytes);
    // Everything used after this point is covered by the checksum. The two sizes above had to be
    // read before it, because they say how far it reaches, and so were bounded first.
    if (static_cast<std::uint32_t>(GetLe(h + kCrcOffset, 4)) != HeaderCrc(header))
        return ReadResult::Fail("header checksum mismatch");
    out.payload_bytes = GetLe(h + 16, 8);
    out.payload_crc = static_cast<std::uint32_t>(GetLe(h + 24, 4));
    out.root_type.assign(reinterpret_cast<const char*>(h + kSaveFixedHeaderBytes), type_bytes);
    // Comes after the checksum, so a damaged name is reported as damage and not as another type.
    // The payload has not been looked at yet.
    if (out.root_type != expected_root)
        return {ReadStatus::OtherType, "root is '" + out.root_type + "', expected '" + std::string(expected_root) + "'"};
    if (out.payload_bytes > limits.max_payload_bytes)
        return ReadResult::Fail("payload of " + std::to_string(out.payload_bytes) + " bytes is over the limit of " +
                                std::to_string(limits.max_payload_bytes));
    // Cannot wrap, since the total was found to be at least the header size. The payload must fill
    // the rest exactly: with 137 bytes in total and a header of 37, only a payload size of 100
    // passes.
    const std::uint64_t held = total_bytes - out.header_bytes;
    if (held < out.payload_bytes)
        return ReadResult::Fail("truncated: header says " + std::to_string(out.payload_bytes) +
                                " payload bytes, file holds " + std::to_string(held));
    if (held > out.payload_bytes)
        return ReadResult::Fail(std::to_string(held - out.payload_bytes) + " unexpected bytes after the payload");
    return {};
}

ReadResult VerifySave(std::span<const std::uint8_t> bytes, std::string_view expected_root,
                      std::span<const std::uint8_t>& payload, const SaveLimits& limits) {
    SaveHeader header;
    // first() needs a count within the span, hence the minimum for saves shorter than the largest
    // header.
    const auto prefix = bytes.first(std::min(bytes.size(), kSaveMaxHeaderBytes));
    if (auto r = ParseSaveHeader(prefix, bytes.size(), expected_root, header, limits); !r) return r;
    // Runs to the end of `bytes`, which is exactly the payload because the parser refused missing
    // and extra bytes. It is set before the checksum test, so callers may use it only when the
    // result is Ok. It points into the caller's buffer and copies nothing.
    payload = bytes.subspan(header.header_bytes);
    if (Crc32(payload) != header.payload_crc) return ReadResult::Fail("checksum mismatch");
    return {};
}

ReadResult DecodeSave(std::span<const std::uint8_t> bytes, std::string_view expected_root, Json& out,
                      const SaveLimits& limits) {
    std::span<const std::uint8_t> payload;
    if (auto r = VerifySave(bytes, expected_root, payload, limits); !r) return r;
    std::string why;
    if (!DecodeCborBounded(payload, out, why, limits.cbor)) return ReadResult::Fail(why);
    return {};
}

ReadResult ReadVerifiedSaveFile(const std::filesystem::path& file, std::string_view expected_root,
                                std::vector<std::uint8_t>& bytes, std::span<const std::uint8_t>& payload,
                                const SaveLimits& limits) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return ReadResult::Fail("cannot open " + file.string() + ": " + Errno(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return ReadResult::Fail("cannot stat " + file.string() + ": " + Errno(errno));
    // The size checks below lean on st_size, which gives a content length for regular files but
    // not for pipes or devices.
    if (!S_ISREG(st.st_mode)) return ReadResult::Fail(file.string() + " is not a regular file");
    const auto size = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t cap = limits.max_payload_bytes + kSaveMaxHeaderBytes;
    if (size > cap)
        return ReadResult::Fail("file is " + std::to_string(size) + " bytes, over the limit of " + std::to_string(cap));

    // First reads just enough for the largest header. A file of 10000 bytes gives 4096 here, and
    // the other 5904 only once the header has passed.
    bytes.assign(static_cast<std::size_t>(std::min<std::uint64_t>(size, kSaveMaxHeaderBytes)), 0);
    std::string why;
    if (!ReadAt(fd.get(), bytes.data(), bytes.size(), 0, why)) return ReadResult::Fail(why);
    SaveHeader header;
    if (auto r = ParseSaveHeader(bytes, size, expected_root, header, limits); !r) return r;

    const std::size_t have = bytes.size();
    // May move the buffer, so `payload` is set only afterwards, by VerifySave. The caller must
    // keep `bytes` alive and unresized while using that span.
    bytes.resize(static_cast<std::size_t>(size));
    if (!ReadAt(fd.get(), bytes.data() + have, bytes.size() - have, have, why)) return ReadResult::Fail(why);
    // Repeats the header checks, now over the complete buffer, and adds the payload checksum.
    return VerifySave(bytes, expected_root, payload, limits);
}

ReadResult ReadSaveFile(const std::filesystem::path& file, std::string_view expected_root, Json& out,
                        const SaveLimits& limits) {
    // `payload` points into this local buffer, so decoding has to finish before the function
    // returns.
    std::vector<std::uint8_t> bytes;
    std::span<const std::uint8_t> payload;
    if (auto r = ReadVerifiedSaveFile(file, expected_root, bytes, payload, limits); !r) return r;
    std::string why;
    if (!DecodeCborBounded(payload, out, why, limits.cbor)) return ReadResult::Fail(why);
    return {};
}

}  // namespace engine::serial
