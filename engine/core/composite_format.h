// Composite formatting of "{0}"-style lines: "{i[,align][:fmt]}", "{{" and "}}", the numeric formats
// F, N, D, P, G, X and simple "0.00" patterns, always culture-invariant. It never throws.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A localised text reference: [sheet key, line].
struct TextPair {
    int sheet = 0;
    int line = 0;
    bool operator==(const TextPair&) const = default;
};

// An arbitrary-precision integer, carried as its decimal digits ("-123456789012345678901234").
struct BigIntegerText {
    std::string digits;
};

// One argument of a composite format: null, integers, floats, a big integer, text, bool or a text pair.
class FormatArg {
public:
    using Value = std::variant<std::monostate, std::int64_t, std::uint64_t, float, double, BigIntegerText,
                               std::string, bool, TextPair>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(int v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(long long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned v) : value_(static_cast<std::uint64_t>(v)) {}
    FormatArg(unsigned long v) : value_(static_cast<std::uint64_t>(v)) {}
    FormatArg(unsigned long long v) : value_(static_cast<std::uint64_t>(v)) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(BigIntegerText v) : value_(std::move(v)) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const char* v) : value_(v ? Value(std::string(v)) : Value()) {}
    FormatArg(TextPair v) : value_(v) {}

    const Value& value() const { return value_; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsNumber() const;  // an integer, float or big integer
    const TextPair* AsPair() const { return std::get_if<TextPair>(&value_); }

    // The value's plain text form: shortest round-trip for floats ("0.1", "1E+20"), "True"/"False", "" for null.
    std::string PlainText() const;

private:
    Value value_;
};

// Turns a text pair argument into its text (the localisation layer plugs in here).
using TextPairResolver = std::function<std::string(const TextPair&)>;

struct FormatOutcome {
    bool ok = true;
    std::string fault;  // why the line could not be formatted
};

// Formats `line` with `args` into *out. On a broken line (unbalanced braces, a bad format item,
// an argument index past the list, a format the value cannot take) *out becomes the raw line
// and the outcome names the fault.
FormatOutcome TryFormatComposite(std::string_view line, std::span<const FormatArg> args, std::string& out,
                                 const TextPairResolver* resolver = nullptr);

// As above, but returns the text and logs each faulty line once per process.
std::string FormatComposite(std::string_view line, std::span<const FormatArg> args,
                            const TextPairResolver* resolver = nullptr);

// One value with one format string ("F2", "D3", "N0", "P1", "0.00", ""); false when it cannot be applied.
bool FormatValue(const FormatArg& arg, std::string_view format, std::string& out);

}  // namespace engine
