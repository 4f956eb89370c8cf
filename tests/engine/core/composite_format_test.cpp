/*
 * Runs tables of format lines through FormatComposite and TryFormatComposite and compares the text
 * exactly. Good lines cover number formats, alignment, escapes and argument types; broken ones
 * must come back unchanged and be logged. The last test covers TextPair arguments, with and
 * without a resolver.
 */
#include "engine/core/composite_format.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

using engine::BigIntegerText;
using engine::FormatArg;
using engine::FormatComposite;
using engine::TextPair;

namespace {

struct Case {
    const char* line;
    std::vector<FormatArg> args;
    const char* expected;
};

}  // namespace

TEST(FormatComposite, FormatsItemsLikeTheGameExpects) {
    // D counts digits without the sign, so -7 with D3 is -007. A negative that rounds to zero
    // loses its minus: -0.04 with F1 is 0.0. Positive widths pad on the left, negative ones on the
    // right, after formatting: 2.25 becomes 2.3, then gets three spaces to fill six.
    const std::vector<Case> cases = {
        {"Day {0}", {3}, "Day 3"},
        {"{1}/{0}", {10, 25}, "25/10"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{{0}} {0}", {7}, "{0} 7"},
        {"{0:D2}:{1:D2}", {5, 7}, "05:07"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:F2}", {3.14159}, "3.14"},
        {"{0:F0}", {2.5}, "3"},             // ties go away from zero
        {"{0:F2}", {2.675}, "2.67"},        // 2.675 is stored just below the tie
        {"{0:F1}", {-0.04}, "0.0"},
        {"{0:F}", {7}, "7.00"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N2}", {-1234.5f}, "-1,234.50"},
        {"{0:P0}", {0.25}, "25 %"},
        {"{0:P1}", {0.1234}, "12.3 %"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:0.00}", {1.5}, "1.50"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:#,##0}", {12345}, "12,345"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,6:F1}]", {2.25}, "[   2.3]"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1e20}, "1E+20"},
        {"{0}", {12345678.0f}, "12345678"},
        {"{0}", {1.5e9f}, "1.5E+09"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {true}, "True"},
        {"{0}", {nullptr}, ""},
        {"{0:D30}", {BigIntegerText{"123456789012345678901234567890"}}, "123456789012345678901234567890"},
        {"{0:N0}", {BigIntegerText{"-1234567"}}, "-1,234,567"},
        {"{0:F2}", {"text ignores formats"}, "text ignores formats"},
        {"{ 0 , 3 }", {1}, "  1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatComposite(c.line, c.args), c.expected) << c.line;
    }
}

TEST(FormatComposite, BrokenLinesComeBackRawWithOneLogPerLine) {
    // One bad item spoils the whole line: in "{0} and {1}" the first item has its argument, yet it
    // is not filled in either.
    const std::vector<Case> cases = {
        {"{0", {1}, "{0"},
        {"oops }", {1}, "oops }"},
        {"{}", {1}, "{}"},
        {"{a}", {1}, "{a}"},
        {"{0} and {1}", {1}, "{0} and {1}"},   // missing argument
        {"{0:D2}", {1.5}, "{0:D2}"},           // D only takes integers
        {"{0:Q}", {1}, "{0:Q}"},
        {"{0,}", {1}, "{0,}"},
    };
    engine::Log::Capture cap;
    for (const auto& c : cases) {
        // The text already in `out` shows that TryFormatComposite appends: on failure the raw line
        // follows "keep:" and no half-formatted piece is left.
        std::string out = "keep:";
        const auto outcome = engine::TryFormatComposite(c.line, c.args, out);
        EXPECT_FALSE(outcome.ok) << c.line;
        EXPECT_EQ(out, std::string("keep:") + c.expected);
        EXPECT_EQ(FormatComposite(c.line, c.args), c.expected);
    }
    const std::vector<FormatArg> one = {1};
    // Index 9 is out of range with one argument. The second identical call must add no log, so the
    // count stays at 1.
    FormatComposite("{9} twice", one);
    FormatComposite("{9} twice", one);
    EXPECT_EQ(cap.Count("{9} twice"), 1u);
}

TEST(FormatComposite, TextPairsGoThroughTheResolver) {
    const engine::TextPairResolver resolve = [](const TextPair& p) {
        return "<" + std::to_string(p.sheet) + "-" + std::to_string(p.line) + ">";
    };
    // Only the pair goes through the resolver, giving <44-2>; the plain 5 is formatted as usual.
    // Without a resolver the pair prints its two numbers as [44,2].
    const std::vector<FormatArg> args = {TextPair{44, 2}, 5};
    EXPECT_EQ(FormatComposite("{0} x{1}", args, &resolve), "<44-2> x5");
    EXPECT_EQ(FormatComposite("{0}", args), "[44,2]");
}
