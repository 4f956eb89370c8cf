/*
 * Fills numbered items such as {0}, {1,8} or {2:F2} in a line of text from a list of arguments.
 * FormatComposite calls TryFormatComposite, which walks the line once, parses each item and hands
 * its argument to FormatValue; that chooses plain text, a standard letter format or a digit
 * pattern. Fixed-point formats and patterns go through Decimal, which holds a number as digit
 * strings, so rounding, padding and grouping work on text. A fault in one item makes the whole
 * line come out unformatted, and FormatComposite logs it.
 */
#include "engine/core/composite_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMaxPrecision = 99;
// Bounds the padding one item can add; tested after each digit, so the running value cannot
// overflow either.
constexpr int kMaxAlignment = 10'000;

// Sign, integer digits and fraction digits of a number written in positional form.
struct Decimal {
    bool negative = false;
    // May be empty or zero-padded after FormatPattern has adjusted it.
    std::string whole;  // no leading zeros except a lone "0"
    std::string frac;
};

void AppendInt(std::string& out, std::int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendUInt(std::string& out, std::uint64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Shortest round-trip text, switching to "d.ddE+XX" once the exponent reaches the larger of the
// digit count and 7 (single) or 15 (double) places, and below 1E-04.
template <class T>
void AppendShortest(std::string& out, T v, int sciFrom) {
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-Infinity" : "Infinity";
        return;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = s.find('e');
    std::string_view mant = s.substr(0, e);
    int exp = 0;
    // from_chars does not accept a leading '+', so it is stepped over: "e+03" is read from "03",
    // while "e-05" keeps its minus.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exp);
    bool neg = false;
    if (!mant.empty() && mant[0] == '-') {
        neg = true;
        mant.remove_prefix(1);
    }
    std::string digits;
    for (char c : mant) {
        if (c != '.') digits += c;
    }
    if (neg) out += '-';
    // Comes after the sign, so negative zero is written "-0".
    if (v == 0) {
        out += '0';
        return;
    }
    // A number with more digits than the threshold stays positional as long as no zeros would have
    // to be filled in: the float 12345678 has 8 digits and exponent 7, and 7 < 8 keeps it whole,
    // while 10000000 has one digit and becomes "1E+07".
    sciFrom = std::max(sciFrom, static_cast<int>(digits.size()));
    if (exp >= sciFrom || exp < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += exp < 0 ? '-' : '+';
        // The exponent has at least two digits: 5 is written "05", 12 and 123 stay as they are.
        if (std::abs(exp) < 10) out += '0';
        AppendInt(out, std::abs(exp));
        return;
    }
    if (exp < 0) {
        out += "0.";
        // For 0.00012 the digits are "12" and the exponent is -4, so 4 - 1 = 3 zeros go between
        // "0." and the digits.
        out.append(static_cast<std::size_t>(-exp - 1), '0');
        out += digits;
        return;
    }
    // An exponent of 3 means four integer digits: 1234.5 splits "12345" into "1234" and "5", and
    // 1200 fills "12" up with two zeros.
    const auto intDigits = static_cast<std::size_t>(exp) + 1;
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, intDigits);
        out += '.';
        out.append(digits, intDigits);
    }
}

// Exact positional form of v with `places` fraction digits, rounded half away from zero.
// shift moves the decimal point right (2 for percentages).
Decimal DecimalOfDouble(double v, int places, int shift) {
    Decimal d;
    char buf[512];
    // The 32 digits beyond the wanted ones show the stored binary value, so the rounding below
    // judges that and not its short form: 1.005 is held as 1.00499..., and two places give "1.00".
    const int extra = places + shift + 32;
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, extra);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t dot = s.find('.');
    std::string whole(s.substr(0, dot));
    std::string frac(dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1));
    // Moving digits from the fraction to the integer part multiplies by a power of ten without any
    // floating-point error: 0.125 with shift 2 turns "0" and "125..." into "012" and "5...".
    whole += frac.substr(0, static_cast<std::size_t>(shift));
    frac.erase(0, static_cast<std::size_t>(shift));
    // Must be read before the resize cuts the deciding digit off. The sign plays no part, so 2.5
    // and -2.5 at no places become 3 and -3.
    const bool roundUp = static_cast<int>(frac.size()) > places && frac[static_cast<std::size_t>(places)] >= '5';
    frac.resize(static_cast<std::size_t>(places));
    if (roundUp) {
        // The carry runs through both parts as one string. For 9.99 at one place, "99" turns into
        // "00", i ends at -1 and the inserted 1 gives "100"; taking the one fraction digit from
        // the end leaves "10" and "0".
        std::string all = whole + frac;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[static_cast<std::size_t>(i)] == '9') {
                all[static_cast<std::size_t>(i)] = '0';
            } else {
                ++all[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) all.insert(all.begin(), '1');
        whole = all.substr(0, all.size() - frac.size());
        frac = all.substr(all.size() - frac.size());
    }
    // The shift can leave zeros in front, such as "012" for 12.5 percent.
    const std::size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    const bool zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
    // The sign goes when nothing but zeros is left after rounding: -0.004 at two places is "0.00",
    // not "-0.00".
    d.negative = std::signbit(v) && !zero;
    d.whole = std::move(whole);
    d.frac = std::move(frac);
    return d;
}

// Integer digits with an optional sign ("-123") as a Decimal with `places` zero fraction digits.
Decimal DecimalOfDigits(std::string_view digits, int places, int shift) {
    Decimal d;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        d.negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    const std::size_t nz = digits.find_first_not_of('0');
    d.whole = nz == std::string_view::npos ? "0" : std::string(digits.substr(nz));
    // A percentage of an integer only needs zeros at the end: 5 becomes "500". Zero is left alone
    // so that it stays a lone "0".
    if (shift > 0 && d.whole != "0") d.whole.append(static_cast<std::size_t>(shift), '0');
    if (d.whole == "0") d.negative = false;
    d.frac.assign(static_cast<std::size_t>(places), '0');
    return d;
}

// One leading sign is allowed, but a sign with no digit after it is not a number.
bool IsDigits(std::string_view s) {
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The integer digits of an integer argument ("" when it is not one).
std::string IntegerDigits(const FormatArg::Value& v) {
    std::string out;
    if (auto* i = std::get_if<std::int64_t>(&v)) AppendInt(out, *i);
    if (auto* u = std::get_if<std::uint64_t>(&v)) AppendUInt(out, *u);
    if (auto* b = std::get_if<BigIntegerText>(&v)) {
        if (IsDigits(b->digits)) out = b->digits;
    }
    return out;
}

// False for NaN and the infinities, which have no digits: F, N, P and patterns then fail for them,
// while G without a precision still writes their names.
bool ToDecimal(const FormatArg::Value& v, int places, int shift, Decimal& d) {
    if (auto* f = std::get_if<float>(&v)) {
        if (!std::isfinite(*f)) return false;
        d = DecimalOfDouble(static_cast<double>(*f), places, shift);
        return true;
    }
    if (auto* f = std::get_if<double>(&v)) {
        if (!std::isfinite(*f)) return false;
        d = DecimalOfDouble(*f, places, shift);
        return true;
    }
    const std::string digits = IntegerDigits(v);
    if (digits.empty()) return false;
    d = DecimalOfDigits(digits, places, shift);
    return true;
}

void AppendGrouped(std::string& out, const std::string& whole) {
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Counts the digits still to come, so groups form from the right: in "1234567" commas go
        // before index 1 (6 left) and index 4 (3 left), giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += whole[i];
    }
}

void AppendDecimal(std::string& out, const Decimal& d, bool grouped) {
    if (d.negative) out += '-';
    if (grouped) {
        AppendGrouped(out, d.whole);
    } else {
        out += d.whole;
    }
    if (!d.frac.empty()) {
        out += '.';
        out += d.frac;
    }
}

// Custom patterns made of 0 # . , only ("0.00", "#,##0.#", "000").
bool FormatPattern(const FormatArg::Value& v, std::string_view pat, std::string& out) {
    if (pat.find_first_not_of("0#.,") != std::string_view::npos) return false;
    const std::size_t dot = pat.find('.');
    const std::string_view wholePat = pat.substr(0, dot);
    const std::string_view fracPat = dot == std::string_view::npos ? std::string_view() : pat.substr(dot + 1);
    if (fracPat.find_first_of(".,") != std::string_view::npos) return false;
    const auto minWhole = static_cast<std::size_t>(std::count(wholePat.begin(), wholePat.end(), '0'));
    // A comma anywhere before the point turns on grouping by threes; its position does not matter.
    const bool grouped = wholePat.find(',') != std::string_view::npos;
    const auto minFrac = static_cast<std::size_t>(fracPat.find_first_not_of('0') == std::string_view::npos
                                                      ? fracPat.size()
                                                      : fracPat.find_first_not_of('0'));
    const auto maxFrac = static_cast<int>(fracPat.size());
    Decimal d;
    // Rounds to the longest allowed fraction first; the loop below then drops trailing zeros down
    // to minFrac, so "0.0#" writes 2 as "2.0" and 1.25 in full.
    if (!ToDecimal(v, maxFrac, 0, d)) return false;
    while (d.frac.size() > minFrac && d.frac.back() == '0') d.frac.pop_back();
    // Without a '0' before the point the integer part of a fraction is left out: "#.##" writes 0.5
    // as ".5".
    if (d.whole == "0" && minWhole == 0) d.whole.clear();
    if (d.whole.size() < minWhole) d.whole.insert(0, minWhole - d.whole.size(), '0');
    // With both parts empty, as for 0 under "#", a single zero is written so that the item does
    // not vanish.
    if (d.whole.empty() && d.frac.empty()) d.whole = "0";
    if (d.whole.empty() || d.whole.find_first_not_of('0') == std::string::npos) {
        if (d.frac.find_first_not_of('0') == std::string::npos) d.negative = false;
    }
    AppendDecimal(out, d, grouped);
    return true;
}

// Expects kind in upper case and precision at -1 when none was given. Each kind returns false for
// argument types it cannot show, and does so before adding to out.
bool FormatStandard(const FormatArg& arg, char kind, int precision, std::string& out) {
    const FormatArg::Value& v = arg.value();
    switch (kind) {
        case 'D': {
            const std::string digits = IntegerDigits(v);
            if (digits.empty()) return false;
            Decimal d = DecimalOfDigits(digits, 0, 0);
            // The precision is a minimum digit count that leaves out the sign: -5 with D3 is
            // "-005".
            if (precision > 0 && d.whole.size() < static_cast<std::size_t>(precision)) {
                d.whole.insert(0, static_cast<std::size_t>(precision) - d.whole.size(), '0');
            }
            AppendDecimal(out, d, false);
            return true;
        }
        case 'X': {
            std::uint64_t u = 0;
            if (auto* i = std::get_if<std::int64_t>(&v)) {
                // A negative value is shown as its 64-bit two's complement, so -1 gives sixteen f
                // digits whatever the precision.
                u = static_cast<std::uint64_t>(*i);
            } else if (auto* p = std::get_if<std::uint64_t>(&v)) {
                u = *p;
            } else {
                return false;
            }
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, u, 16);
            std::string hex(buf, r.ptr);
            if (precision > 0 && hex.size() < static_cast<std::size_t>(precision)) {
                hex.insert(0, static_cast<std::size_t>(precision) - hex.size(), '0');
            }
            out += hex;
            return true;
        }
        case 'F':
        case 'N':
        case 'P': {
            Decimal d;
            // Two places unless the format names a count. P shifts the point by two as well, so
            // 0.125 with P1 becomes "12.5 %".
            if (!ToDecimal(v, precision < 0 ? 2 : precision, kind == 'P' ? 2 : 0, d)) return false;
            AppendDecimal(out, d, kind != 'F');
            if (kind == 'P') out += " %";
            return true;
        }
        case 'G': {
            if (!arg.IsNumber()) return false;
            if (precision <= 0) {
                out += arg.PlainText();
                return true;
            }
            double x = 0;
            if (auto* f = std::get_if<float>(&v)) x = *f;
            else if (auto* f2 = std::get_if<double>(&v)) x = *f2;
            else if (auto* i = std::get_if<std::int64_t>(&v)) x = static_cast<double>(*i);
            else if (auto* u = std::get_if<std::uint64_t>(&v)) x = static_cast<double>(*u);
            else {
                // Only BigIntegerText reaches this branch; its digits are written in full and the
                // precision is ignored.
                out += arg.PlainText();
                return true;
            }
            char buf[128];
            // One digit stands before the point, hence precision - 1 after it. The rounded text is
            // read back and written in shortest form: 1234.5 with G2 gives 1.2e+03, then 1200, and
            // exponent 3 is not below 2, so the result is "1.2E+03".
            auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, precision - 1);
            double rounded = 0;
            std::from_chars(buf, r.ptr, rounded);
            AppendShortest(out, rounded, precision);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool FormatArg::IsNumber() const {
    return std::holds_alternative<std::int64_t>(value_) || std::holds_alternative<std::uint64_t>(value_) ||
           std::holds_alternative<float>(value_) || std::holds_alternative<double>(value_) ||
           std::holds_alternative<BigIntegerText>(value_);
}

std::string FormatArg::PlainText() const {
    std::string out;
    // The float and double thresholds of 7 and 15 decide when AppendShortest changes to an
    // exponent. An alternative not named in the chain leaves the text empty.
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int64_t>) AppendInt(out, x);
            else if constexpr (std::is_same_v<T, std::uint64_t>) AppendUInt(out, x);
            else if constexpr (std::is_same_v<T, float>) AppendShortest(out, x, 7);
            else if constexpr (std::is_same_v<T, double>) AppendShortest(out, x, 15);
            else if constexpr (std::is_same_v<T, BigIntegerText>) out = x.digits;
            else if constexpr (std::is_same_v<T, std::string>) out = x;
            else if constexpr (std::is_same_v<T, bool>) out = x ? "True" : "False";
            else if constexpr (std::is_same_v<T, TextPair>) {
                out += '[';
                AppendInt(out, x.sheet);
                out += ',';
                AppendInt(out, x.line);
                out += ']';
            }
        },
        value_);
    return out;
}

bool FormatValue(const FormatArg& arg, std::string_view format, std::string& out) {
    // A format on a string, bool or text pair is ignored, not treated as a fault.
    if (format.empty() || !arg.IsNumber()) {
        out += arg.PlainText();
        return true;
    }
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    // A leading letter selects a standard format, in either case; anything else is tried as a
    // digit pattern.
    if (std::isalpha(static_cast<unsigned char>(format[0]))) {
        const std::string_view digits = format.substr(1);
        int precision = -1;
        if (!digits.empty()) {
            // At most two digits, which also keeps stoi within range.
            if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return false;
            precision = std::min(kMaxPrecision, std::stoi(std::string(digits)));
        }
        std::string tmp;
        if (!FormatStandard(arg, kind, precision, tmp)) return false;
        // FormatStandard writes hex in lower case, so only a capital X needs this. Working on tmp
        // leaves the text already in out as it was.
        if (format[0] == 'X') std::transform(tmp.begin(), tmp.end(), tmp.begin(), ::toupper);
        out += tmp;
        return true;
    }
    return FormatPattern(arg.value(), format, out);
}

// Appends to out and keeps what the caller had there. An item reads as an index, an optional
// ",width" and an optional ":format", with spaces allowed around the index and the width; doubled
// braces stand for single ones.
FormatOutcome TryFormatComposite(std::string_view line, std::span<const FormatArg> args, std::string& out,
                                 const TextPairResolver* resolver) {
    const std::size_t start = out.size();
    auto fail = [&](std::string why) {
        // Drops the items already written, so a faulty line appears once in its raw form and never
        // half filled.
        out.resize(start);
        out.append(line);
        return FormatOutcome{false, std::move(why)};
    };
    const std::size_t n = line.size();
    std::size_t i = 0;
    std::string piece;
    while (i < n) {
        const char c = line[i];
        if (c == '}') {
            if (i + 1 < n && line[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("unmatched '}' at " + std::to_string(i));
        }
        if (c != '{') {
            // Copies plain text up to the next brace in one go; c is not a brace, so this moves
            // forward by at least one character.
            const std::size_t next = line.find_first_of("{}", i);
            const std::size_t end = next == std::string_view::npos ? n : next;
            out.append(line.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < n && line[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t itemAt = i;
        ++i;
        auto skipSpaces = [&] {
            while (i < n && line[i] == ' ') ++i;
        };
        skipSpaces();
        std::size_t index = 0;
        const std::size_t digitsAt = i;
        while (i < n && line[i] >= '0' && line[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(line[i] - '0');
            // Tested after each digit, so a long run of digits cannot overflow index.
            if (index > 1'000'000) return fail("argument index too large at " + std::to_string(itemAt));
            ++i;
        }
        if (i == digitsAt) return fail("format item without an index at " + std::to_string(itemAt));
        skipSpaces();
        long align = 0;
        if (i < n && line[i] == ',') {
            ++i;
            skipSpaces();
            bool left = false;
            if (i < n && line[i] == '-') {
                left = true;
                ++i;
            }
            const std::size_t alignAt = i;
            while (i < n && line[i] >= '0' && line[i] <= '9') {
                align = align * 10 + (line[i] - '0');
                if (align > kMaxAlignment) return fail("alignment too large at " + std::to_string(itemAt));
                ++i;
            }
            if (i == alignAt) return fail("alignment without digits at " + std::to_string(itemAt));
            if (left) align = -align;
            skipSpaces();
        }
        std::string_view format;
        if (i < n && line[i] == ':') {
            const std::size_t fmtAt = ++i;
            while (i < n && line[i] != '}' && line[i] != '{') ++i;
            format = line.substr(fmtAt, i - fmtAt);
        }
        // The format scan stops at either brace, so a '{' inside a format ends up here as an
        // unclosed item.
        if (i >= n || line[i] != '}') return fail("unclosed format item at " + std::to_string(itemAt));
        ++i;
        if (index >= args.size()) {
            return fail("argument " + std::to_string(index) + " missing (" + std::to_string(args.size()) + " given)");
        }
        const FormatArg& arg = args[index];
        piece.clear();
        // The resolver may be a null pointer or an empty function; the pair is then written as
        // "[sheet,line]" by FormatValue. A resolved pair ignores its format but is still padded.
        if (const TextPair* pair = arg.AsPair(); pair && resolver && *resolver) {
            piece = (*resolver)(*pair);
        } else if (!FormatValue(arg, format, piece)) {
            return fail("format '" + std::string(format) + "' does not apply to argument " + std::to_string(index));
        }
        // The width is a minimum and never cuts text: 42 under {0,5} gets three spaces in front,
        // under {0,-5} three behind.
        const auto width = static_cast<std::size_t>(std::labs(align));
        if (piece.size() < width && align > 0) out.append(width - piece.size(), ' ');
        out += piece;
        if (piece.size() < width && align < 0) out.append(width - piece.size(), ' ');
    }
    return {};
}

std::string FormatComposite(std::string_view line, std::span<const FormatArg> args, const TextPairResolver* resolver) {
    std::string out;
    const FormatOutcome r = TryFormatComposite(line, args, out, resolver);
    if (!r.ok) {
        static std::mutex mutex;
        static std::unordered_set<std::string> reported;
        bool first = false;
        {
            std::lock_guard lock(mutex);
            // Keyed by the line, so a faulty text drawn every frame is logged once even if its
            // fault changes. At 10,000 entries the set stops growing and further lines are no
            // longer logged.
            if (reported.size() < 10'000) first = reported.emplace(line).second;
        }
        // Logging happens after the lock is released, so other threads do not wait for it.
        if (first) Log::Error("format: " + r.fault + " in \"" + std::string(line) + "\"");
    }
    return out;
}

}  // namespace engine
