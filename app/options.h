// Command-line options of the `shelter` program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::uint32_t seed = 1;
    std::string dataDir;     // persistent folder (also SHELTER_DATA_DIR)
    std::string logPath;     // append every log line here, in any build
    std::string screenshot;  // write a PNG of the last frame here
    std::string inputScript; // replay scripted input from this file
    std::optional<int> days; // headless: run this many game days and print a checksum
    bool fullFrames = false; // --days: do the frames' pixel-only work too (a check that skipping it changes nothing)
    int navWalk = 0;         // Debug: walk markers over this many door-to-door legs of the chapter
};

// Parses argv. Returns the options, or an exit code when the program should stop
// right away (0 after --help/--version, 2 after a bad flag or value, with one line on stderr).
struct ParseResult {
    Options options;
    std::optional<int> exitCode;
};
ParseResult ParseOptions(int argc, char** argv);

}  // namespace app
