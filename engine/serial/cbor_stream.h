// Streaming CBOR writer and bounded reader, used to save and load records without a value tree.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/bounded_cbor.h"

namespace engine::serial {

// Malformed or over-limit CBOR (as opposed to a well-formed value that does not fit a record).
class CborError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the bytes nlohmann-json's to_cbor writes for the same values: shortest heads,
// floats in four bytes when that loses nothing, NaN and infinities in two.
class CborWriter {
public:
    // Appends to `out`; the bytes are in `out` once Finish() has run (or the writer is gone).
    explicit CborWriter(std::vector<std::uint8_t>& out) : out_(out), pos_(out.size()) {}
    ~CborWriter() { Finish(); }
    CborWriter(const CborWriter&) = delete;
    CborWriter& operator=(const CborWriter&) = delete;

    void Null() { *Room(1) = 0xF6; }
    void Bool(bool v) { *Room(1) = v ? 0xF5 : 0xF4; }
    void Int(std::int64_t v) {
        if (v >= 0) {
            Head(0, static_cast<std::uint64_t>(v));
        } else {
            Head(1, static_cast<std::uint64_t>(-1 - v));
        }
    }
    void UInt(std::uint64_t v) { Head(0, v); }
    void Double(double v);
    void Text(std::string_view s) {
        Head(3, s.size());
        if (!s.empty()) std::memcpy(Room(s.size()), s.data(), s.size());
    }
    void ArrayHead(std::uint64_t n) { Head(4, n); }
    void MapHead(std::uint64_t n) { Head(5, n); }
    void Finish() { out_.resize(pos_); }

private:
    // n writable bytes at the cursor, which moves past them.
    std::uint8_t* Room(std::size_t n) {
        if (pos_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, pos_ + n + 256));
        std::uint8_t* at = out_.data() + pos_;
        pos_ += n;
        return at;
    }
    void Head(std::uint8_t major, std::uint64_t n) {
        const auto m = static_cast<std::uint8_t>(major << 5);
        if (n <= 0x17) {
            *Room(1) = static_cast<std::uint8_t>(m | n);
            return;
        }
        const int bytes = n <= 0xFF ? 1 : n <= 0xFFFF ? 2 : n <= 0xFFFFFFFFu ? 4 : 8;
        std::uint8_t* p = Room(1 + static_cast<std::size_t>(bytes));
        *p++ = static_cast<std::uint8_t>(m | (bytes == 1 ? 24 : bytes == 2 ? 25 : bytes == 4 ? 26 : 27));
        for (int i = bytes - 1; i >= 0; --i) *p++ = static_cast<std::uint8_t>(n >> (8 * i));
    }
    std::vector<std::uint8_t>& out_;
    std::size_t pos_;
};

// Reads one CBOR item tree from a byte span, checking every head against the data left and
// the caps. Malformed input throws CborError; a kind other than the one asked for throws
// MappingError ("expected integer, got string"), named as nlohmann-json names its kinds.
class CborReader {
public:
    CborReader(std::span<const std::uint8_t> bytes, const CborLimits& limits) : p_(bytes.data()), end_(p_ + bytes.size()), limits_(limits) {}

    struct Integer {
        bool negative;        // value is -1 - magnitude
        std::uint64_t magnitude;
    };
    struct Container {
        std::uint64_t left;
        bool indefinite;
    };

    bool NextIsNull();  // consumes the null when it is one
    bool ReadBool();
    Integer ReadInteger();
    double ReadNumber();  // any integer or float
    std::string_view ReadText();  // valid until the next read
    Container BeginArray(const char* expected = "array");
    Container BeginMap(const char* expected = "object");
    bool Next(Container& c);  // true while the container has another item (map: another pair)
    void End() { --depth_; }
    void Skip();
    void ExpectEnd();

private:
    struct Head {
        std::uint8_t major;
        std::uint8_t info;
        std::uint64_t arg;
    };
    [[noreturn]] void Fail(const std::string& why) const;
    [[noreturn]] void Mismatch(const char* expected) const;
    const char* KindOfNext() const;
    std::uint8_t Peek() const;
    Head ReadHead();
    void Enter();
    void Count();
    std::uint64_t Need(std::uint64_t n, const char* what);

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    const CborLimits& limits_;
    std::size_t depth_ = 0;
    std::size_t values_ = 0;
    std::string scratch_;
};

}  // namespace engine::serial
