/*
 * Encodes doubles compactly and decodes CBOR one item at a time, moving a single cursor forward
 * through a byte span. A typed read peeks at the first byte to check the kind, takes the head,
 * counts the value against its cap, and checks the payload length before touching it. Callers
 * drive containers themselves: begin one, read one item (for a map, a key and a value) each time
 * Next returns true, then call End to give back the nesting level. Broken or over-limit bytes
 * raise CborError, while an item of another kind than the one asked for raises MappingError.
 */
#include "engine/serial/cbor_stream.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/serial/record.h"

namespace engine::serial {

// Finite values take five bytes if they survive a trip through float, else nine: 1.5 takes five,
// 0.1 takes nine.
void CborWriter::Double(double v) {
    // NaN fails the comparisons below, so it is caught first; its sign and payload bits are not
    // kept.
    if (std::isnan(v)) {
        std::uint8_t* p = Room(3);
        p[0] = 0xF9;
        p[1] = 0x7E;
        p[2] = 0x00;
    } else if (std::isinf(v)) {
        std::uint8_t* p = Room(3);
        p[0] = 0xF9;
        p[1] = v > 0 ? 0x7C : 0xFC;
        p[2] = 0x00;
    } else if (v >= static_cast<double>(std::numeric_limits<float>::lowest()) &&
               v <= static_cast<double>(std::numeric_limits<float>::max()) &&
               static_cast<double>(static_cast<float>(v)) == v) {
        // The range test has to precede this cast, since converting a double beyond float's range
        // is undefined.
        std::uint32_t bits = 0;
        const float f = static_cast<float>(v);
        std::memcpy(&bits, &f, 4);
        std::uint8_t* p = Room(5);
        *p++ = 0xFA;
        // CBOR is big-endian; shifting the value keeps the output independent of host byte order.
        // 1.5f is 0x3FC00000 and goes out as FA 3F C0 00 00.
        for (int i = 3; i >= 0; --i) *p++ = static_cast<std::uint8_t>(bits >> (8 * i));
    } else {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        std::uint8_t* p = Room(9);
        *p++ = 0xFB;
        for (int i = 7; i >= 0; --i) *p++ = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

void CborReader::Fail(const std::string& why) const { throw CborError("CBOR: " + why); }

void CborReader::Mismatch(const char* expected) const {
    throw MappingError({}, std::string("expected ") + expected + ", got " + KindOfNext());
}

std::uint8_t CborReader::Peek() const {
    if (p_ == end_) Fail("unexpected end of input");
    return *p_;
}

const char* CborReader::KindOfNext() const {
    const std::uint8_t b = Peek();
    switch (b >> 5) {
        case 0:
        case 1: return "number";
        case 2: return "binary";
        case 3: return "string";
        case 4: return "array";
        case 5: return "object";
        case 6: return "tagged value";
        default:
            if (b == 0xF4 || b == 0xF5) return "boolean";
            if (b == 0xF6) return "null";
            if (b >= 0xF9 && b <= 0xFB) return "number";
            return "invalid byte";
    }
}

// Compares n with the bytes left instead of forming p_ + n, which a huge declared length could
// overflow. The cursor stays put; callers advance it themselves.
std::uint64_t CborReader::Need(std::uint64_t n, const char* what) {
    if (n > static_cast<std::uint64_t>(end_ - p_)) Fail(std::string("unexpected end of input in ") + what);
    return n;
}

// Containers, map keys and skipped values count too, so a map of two number members counts as
// five.
void CborReader::Count() {
    if (++values_ > limits_.max_values) Fail("more than " + std::to_string(limits_.max_values) + " values");
}

// An info below 24 is the argument itself; 24 to 27 mean 1, 2, 4 or 8 big-endian bytes follow. 19
// 01 2C gives major 0 and argument 300. Info 31 (indefinite length) passes for majors 2 to 5 with
// argument 0, so callers must test info before trusting arg.
CborReader::Head CborReader::ReadHead() {
    const std::uint8_t b = Peek();
    ++p_;
    Head h{static_cast<std::uint8_t>(b >> 5), static_cast<std::uint8_t>(b & 0x1F), 0};
    if (h.info < 24) {
        h.arg = h.info;
    } else if (h.info <= 27) {
        const int bytes = 1 << (h.info - 24);
        Need(static_cast<std::uint64_t>(bytes), "a head");
        for (int i = 0; i < bytes; ++i) h.arg = (h.arg << 8) | *p_++;
    } else if (h.info != 31 || h.major == 0 || h.major == 1 || h.major == 6 || h.major == 7) {
        Fail("invalid byte " + std::to_string(b));
    }
    return h;
}

void CborReader::Enter() {
    if (++depth_ > limits_.max_depth) Fail("nesting deeper than " + std::to_string(limits_.max_depth));
}

// Anything but null is left unread, so the optional and pointer codecs can go on to read the same
// item.
bool CborReader::NextIsNull() {
    if (Peek() != 0xF6) return false;
    ++p_;
    Count();
    return true;
}

bool CborReader::ReadBool() {
    const std::uint8_t b = Peek();
    if (b != 0xF4 && b != 0xF5) Mismatch("bool");
    ++p_;
    Count();
    return b == 0xF5;
}

CborReader::Integer CborReader::ReadInteger() {
    const std::uint8_t major = Peek() >> 5;
    if (major > 1) Mismatch("integer");
    const Head h = ReadHead();
    Count();
    // The raw argument is kept because CBOR negatives reach below int64: byte 0x20 gives {true,
    // 0}, meaning -1.
    return {h.major == 1, h.arg};
}

double CborReader::ReadNumber() {
    const std::uint8_t b = Peek();
    if ((b >> 5) <= 1) {
        const Integer i = ReadInteger();
        if (!i.negative) return static_cast<double>(i.magnitude);
        // Below the 64-bit range: no writer of ours makes these, and the value-tree reader
        // would wrap them round, so they are refused rather than read two ways.
        if (i.magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw MappingError({}, "-1-" + std::to_string(i.magnitude) + " is below the 64-bit integer range");
        // Subtracting from -1 stays in range even for the largest magnitude let through, which
        // gives the int64 minimum.
        return static_cast<double>(-1 - static_cast<std::int64_t>(i.magnitude));
    }
    if (b < 0xF9 || b > 0xFB) Mismatch("number");
    ++p_;
    Count();
    if (b == 0xF9) {
        Need(2, "a number");
        const unsigned half = (static_cast<unsigned>(p_[0]) << 8) | p_[1];
        p_ += 2;
        const int exp = static_cast<int>((half >> 10) & 0x1F);
        const unsigned mant = half & 0x3FF;
        double v = 0;
        if (exp == 0) {
            // Subnormal half: no implied leading bit, so mantissa 1 is 2^-24.
            v = std::ldexp(mant, -24);
        } else if (exp == 31) {
            v = mant == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
        } else {
            // 1024 restores the implied leading bit; 25 is the exponent bias 15 plus ten mantissa
            // bits. 0x3E00 has exponent 15 and mantissa 512, giving 1536 / 1024 = 1.5.
            v = std::ldexp(mant + 1024, exp - 25);
        }
        return (half & 0x8000) ? -v : v;
    }
    const int bytes = b == 0xFA ? 4 : 8;
    Need(static_cast<std::uint64_t>(bytes), "a number");
    std::uint64_t bits = 0;
    for (int i = 0; i < bytes; ++i) bits = (bits << 8) | *p_++;
    if (bytes == 4) {
        const auto b32 = static_cast<std::uint32_t>(bits);
        float f = 0;
        std::memcpy(&f, &b32, 4);
        return static_cast<double>(f);
    }
    double d = 0;
    std::memcpy(&d, &bits, 8);
    return d;
}

std::string_view CborReader::ReadText() {
    if ((Peek() >> 5) != 3) Mismatch("string");
    const Head h = ReadHead();
    Count();
    if (h.info != 31) {
        if (h.arg > limits_.max_string_bytes)
            Fail("text of " + std::to_string(h.arg) + " bytes is over the limit of " +
                 std::to_string(limits_.max_string_bytes));
        const auto n = static_cast<std::size_t>(Need(h.arg, "a text"));
        // Text sent whole is returned as a view into the input, without a copy; chunked text is
        // returned as a view of scratch_, which the next chunked text overwrites.
        std::string_view s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return s;
    }
    scratch_.clear();  // a text sent in chunks
    while (Peek() != 0xFF) {
        if ((Peek() >> 5) != 3 || (Peek() & 0x1F) == 31) Fail("bad chunk in a text");
        const Head c = ReadHead();
        // The subtraction cannot wrap, as this same test keeps scratch_ within the limit.
        if (c.arg > limits_.max_string_bytes - scratch_.size()) Fail("text over the limit");
        const auto n = static_cast<std::size_t>(Need(c.arg, "a text"));
        scratch_.append(reinterpret_cast<const char*>(p_), n);
        p_ += n;
    }
    ++p_;
    return scratch_;
}

CborReader::Container CborReader::BeginArray(const char* expected) {
    if ((Peek() >> 5) != 4) Mismatch(expected);
    const Head h = ReadHead();
    Count();
    Enter();
    if (h.info == 31) return {0, true};
    if (h.arg > limits_.max_container_items)
        Fail("a list or map declares " + std::to_string(h.arg) + " items, over the limit of " +
             std::to_string(limits_.max_container_items));
    // This also bounds the reserve made by the sequence codec: a head claiming 1000 items with 10
    // bytes left fails before anything is allocated.
    Need(h.arg, "a list");  // every item takes at least a byte
    return {h.arg, false};
}

CborReader::Container CborReader::BeginMap(const char* expected) {
    if ((Peek() >> 5) != 5) Mismatch(expected);
    const Head h = ReadHead();
    Count();
    Enter();
    if (h.info == 31) return {0, true};
    if (h.arg > limits_.max_container_items)
        Fail("a list or map declares " + std::to_string(h.arg) + " items, over the limit of " +
             std::to_string(limits_.max_container_items));
    // A pair takes at least two bytes, so 3 pairs need 6. A count whose double would wrap is
    // passed undoubled, being larger than the input anyway.
    Need(h.arg > std::numeric_limits<std::uint64_t>::max() / 2 ? h.arg : h.arg * 2, "a map");
    return {h.arg, false};
}

// For an indefinite container the stop byte is consumed here, so do not call again after false: it
// would look at whatever follows the container.
bool CborReader::Next(Container& c) {
    if (c.indefinite) {
        if (Peek() == 0xFF) {
            ++p_;
            return false;
        }
        return true;
    }
    if (c.left == 0) return false;
    --c.left;
    return true;
}

// Goes through the same readers as wanted data, so unknown members still meet the value and
// nesting caps. Enter throws before the recursion can exceed max_depth.
void CborReader::Skip() {
    const std::uint8_t b = Peek();
    switch (b >> 5) {
        case 0:
        case 1: ReadInteger(); return;
        case 2: {
            const Head h = ReadHead();
            Count();
            if (h.info != 31) {
                if (h.arg > limits_.max_string_bytes)
                    Fail("byte string of " + std::to_string(h.arg) + " bytes is over the limit of " +
                         std::to_string(limits_.max_string_bytes));
                p_ += Need(h.arg, "a byte string");
                return;
            }
            while (Peek() != 0xFF) {
                if ((Peek() >> 5) != 2 || (Peek() & 0x1F) == 31) Fail("bad chunk in a byte string");
                const Head c = ReadHead();
                p_ += Need(c.arg, "a byte string");
            }
            ++p_;
            return;
        }
        case 3: ReadText(); return;
        case 4: {
            auto c = BeginArray();
            while (Next(c)) Skip();
            End();
            return;
        }
        case 5: {
            auto c = BeginMap();
            while (Next(c)) {
                // Keys must be text even in skipped maps; another kind raises MappingError.
                ReadText();
                Skip();
            }
            End();
            return;
        }
        case 6: Fail("tags are not allowed");
        default:
            if (b == 0xF4 || b == 0xF5) {
                ReadBool();
            } else if (b == 0xF6) {
                NextIsNull();
            } else if (b >= 0xF9 && b <= 0xFB) {
                ReadNumber();
            } else {
                Fail("invalid byte " + std::to_string(b));
            }
    }
}

// Call after the root value has been read; the other reads do not notice trailing bytes.
void CborReader::ExpectEnd() {
    if (p_ != end_) Fail(std::to_string(end_ - p_) + " bytes after the root value");
}

}  // namespace engine::serial
