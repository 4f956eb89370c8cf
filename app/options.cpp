/*
 * Turns argv into an Options struct, or into an exit code that tells main to stop. ParseOptions
 * works in three passes: a scan of the raw arguments for missing values, the CLI11 parse, then
 * range and combination checks on numbers that CLI11 left as text. A refusal prints one line on
 * stderr and sets code 2, while help and version set 0. If exitCode stays empty, the options are
 * complete and the run may go on.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <string_view>

namespace app {

namespace {

// These upper bounds are repeated as plain text in the help strings below, so a change here has to
// be made there too.
constexpr std::int64_t kMaxFrames = 1'000'000'000;
constexpr std::int64_t kMaxDays = 10'000;
constexpr std::int64_t kMaxNavLegs = 100'000;

// The options that take a value. A value is never a flag: `--log --headless` is a missing value.
constexpr std::string_view kValueOptions[] = {"--frames", "--seed",  "--data-dir", "--log",
                                              "--screenshot", "--input", "--days", "--nav-walk"};

// Matches the whole argument, so the joined form `--log=x` is not caught and its next argument is
// left alone. An option that takes a value needs an entry in kValueOptions to get the
// missing-value check.
bool TakesValue(std::string_view arg) {
    for (auto o : kValueOptions)
        if (arg == o) return true;
    return false;
}

// At most a few dozen characters of what the user typed, so one line stays one line.
std::string Shown(const std::string& text, std::size_t max = 24) {
    // With the default limit a 30-character text becomes its first 24 characters plus "...", 27 in
    // all; the dots come on top of max.
    return text.size() <= max ? text : text.substr(0, max) + "...";
}

// A whole number in [lo, hi] written in decimal digits, or an error line.
std::optional<std::string> ParseWhole(const char* flag, const std::string& text, std::int64_t lo, std::int64_t hi,
                                      std::int64_t& out) {
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of end and
    // is refused. It skips no spaces and takes no plus sign, and a number too big for 64 bits sets
    // ec. A minus sign does parse, but the callers' lower bounds of 0 or 1 then reject the value.
    // out is written only on success.
    if (text.empty() || ec != std::errc{} || ptr != end || v < lo || v > hi)
        return std::string(flag) + ": '" + Shown(text) + "' is not a whole number from " + std::to_string(lo) +
               " to " + std::to_string(hi);
    out = v;
    return std::nullopt;
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of r, so a caller can write `return fail(...)` and leave at once; r.exitCode
    // has to be set before that copy is made.
    auto fail = [&r](const std::string& line) {
        std::fprintf(stderr, "shelter: %s (see --help)\n", line.c_str());
        r.exitCode = 2;
        return r;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // What follows a bare "--" is not scanned for options here.
        if (arg == "--") break;
        if (TakesValue(arg)) {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--"))
                return fail(std::string(arg) + " needs a value");
            ++i;
        }
    }

    // Numbers are read as strings first, so that ParseWhole decides what counts as a number and
    // words the error with the allowed range.
    std::string frames, seed, days, navWalk;
    CLI::App cli{"shelter - run the shelter after the outbreak", "shelter"};
    cli.set_version_flag("--version", std::string("shelter ") + SHELTER_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window or sound device, at a fixed frame time");
    cli.add_option("--frames", frames, "Stop after N frames (0 to 1000000000)");
    cli.add_option("--seed", seed, "Seed of the engine's random generator (0 to 4294967295)");
    auto* dataDir = cli.add_option("--data-dir", o.dataDir,
                                   "Folder for saves and settings (default: $SHELTER_DATA_DIR, else ~/.local/share/shelter)");
    cli.add_option("--log", o.logPath, "Append every log line to this file");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG to this path");
    // The file's existence is checked while parsing, so a wrong path ends with code 2 before any
    // engine work; its contents are judged later, when the script is loaded.
    cli.add_option("--input", o.inputScript, "Replay scripted input from this file (text or JSON)")->check(CLI::ExistingFile);
    cli.add_option("--days", days,
                   "With --headless: run N game days (1 to 10000) of the chapter on a simulated clock, then print "
                   "days, liveDay, time and a checksum of the saved state (the idle hold screen is skipped)");
    cli.add_flag("--full-frames", o.fullFrames,
                 "With --days: do every frame's work whose only product is pixels too, although nothing is drawn "
                 "(the summary line is the same either way)");
    cli.add_option("--nav-walk", navWalk,
                   "Debug model: walk markers over N (0 to 100000) random door-to-door legs of the chapter, each "
                   "leg logged, with the navigation overlay shown");
    // CLI11 reports help and version as exceptions derived from ParseError, so their handlers must
    // stand before the general one or --help would end as an error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        r.exitCode = 0;
        return r;
    } catch (const CLI::CallForVersion&) {
        std::printf("shelter %s\n", SHELTER_VERSION);
        r.exitCode = 0;
        return r;
    } catch (const CLI::ParseError& e) {
        return fail(Shown(e.what(), 160));
    }
    std::int64_t v = 0;
    // count() catches an option given with an empty value: the string is empty as if it were
    // absent, but ParseWhole still sees it and refuses. Without the option o.frames stays unset,
    // which RunHeadless reads as 600 frames.
    if (!frames.empty() || cli.count("--frames")) {
        if (auto e = ParseWhole("--frames", frames, 0, kMaxFrames, v)) return fail(*e);
        o.frames = v;
    }
    if (!seed.empty() || cli.count("--seed")) {
        // The upper bound is the largest 32-bit value, so the cast below cannot lose bits.
        if (auto e = ParseWhole("--seed", seed, 0, UINT32_MAX, v)) return fail(*e);
        o.seed = static_cast<std::uint32_t>(v);
    }
    if (!days.empty() || cli.count("--days")) {
        if (auto e = ParseWhole("--days", days, 1, kMaxDays, v)) return fail(*e);
        o.days = static_cast<int>(v);
    }
    if (!navWalk.empty() || cli.count("--nav-walk")) {
        if (auto e = ParseWhole("--nav-walk", navWalk, 0, kMaxNavLegs, v)) return fail(*e);
        o.navWalk = static_cast<int>(v);
    }
    // An empty folder name would quietly mean the default folder: the player asked for another.
    if (dataDir->count() && o.dataDir.empty()) return fail("--data-dir needs a folder name, not an empty one");
    // Combinations are checked last, once o.days is known to hold a valid number.
    if (o.days && !o.headless) return fail("--days needs --headless");
    if (o.fullFrames && !o.days) return fail("--full-frames needs --days");
    return r;
}

}  // namespace app
