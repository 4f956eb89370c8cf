#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

ParseResult ParseOptions(int argc, char** argv) {
    ParseResult r;
    Options& o = r.options;
    CLI::App cli{"shelter - run the shelter after the outbreak", "shelter"};
    cli.set_version_flag("--version", std::string("shelter ") + SHELTER_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window or sound device, at a fixed frame time");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the engine's random generator");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and settings (default: $SHELTER_DATA_DIR, else ~/.local/share/shelter)");
    cli.add_option("--log", o.logPath, "Append every log line to this file");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG to this path");
    cli.add_option("--input", o.inputScript, "Replay scripted input from this file (text or JSON)")->check(CLI::ExistingFile);
    cli.add_option("--days", o.days,
                   "With --headless: run N game days of the chapter on a simulated clock, then print days, "
                   "liveDay, time and a checksum of the saved state (the idle hold screen is skipped)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--nav-walk", o.navWalk,
                   "Debug model: walk markers over N random door-to-door legs of the chapter, each leg logged, "
                   "with the navigation overlay shown")
        ->check(CLI::NonNegativeNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        r.exitCode = 0;
    } catch (const CLI::CallForVersion&) {
        std::printf("shelter %s\n", SHELTER_VERSION);
        r.exitCode = 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "shelter: %s (see --help)\n", e.what());
        r.exitCode = 2;
    }
    if (!r.exitCode && o.days && !o.headless) {
        std::fprintf(stderr, "shelter: --days needs --headless (see --help)\n");
        r.exitCode = 2;
    }
    return r;
}

}  // namespace app
