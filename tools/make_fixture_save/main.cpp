// make_fixture_save: writes the fixed saves of the replay tests from the authored tables.
//   make_fixture_save --tables content/tables --out-dir tests/fixtures/replay            (all three)
//   make_fixture_save --tables content/tables --kind late --out /tmp/MainData.data       (one)
//   make_fixture_save --tables content/tables --kind late --hour 12 --out /tmp/MainData.data  (at noon)
//   make_fixture_save --tables content/tables --kind late --hour 23.9 --live-day 45 --out ...  (a boss night)
// scripts/update_golden --fixtures runs it over the committed files and then renews the goldens.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "game/state/game_data.h"
#include "tools/make_fixture_save/fixture_save.h"

namespace fs = std::filesystem;
using tools::fixture::FixtureKind;

int main(int argc, char** argv) {
    CLI::App app{"Writes the shelter game's fixture saves (new, mid and late game) from the tables"};
    std::string tables, kindName, out, outDir;
    app.add_option("--tables", tables, "authored table folder (content/tables)")->required()->check(CLI::ExistingDirectory);
    app.add_option("--kind", kindName, "new, mid, late, survivors, produce, wall, towers, service, heroes or broadcast; without it the new, mid and late saves are written to --out-dir");
    app.add_option("--out", out, "file to write (with --kind)");
    app.add_option("--out-dir", outDir, "folder for all three, named new_game.data, mid_game.data, late_game.data");
    int chapter = 1;
    app.add_option("--chapter", chapter, "with --kind: the chapter the save is in (a copy of chapter 1's state)")
        ->check(CLI::Range(1, 99));
    float hour = -1;
    app.add_option("--hour", hour, "with --kind: the save's time of day, hours from midnight (12.5 is half past noon)")
        ->check(CLI::Range(0.0, 24.0));
    int liveDay = 0;
    app.add_option("--live-day", liveDay, "with --kind: the chapter's day, whose night the next battle fights (45: two brutes)")
        ->check(CLI::Range(1, 1000));
    int parched = -1;
    app.add_option("--parched", parched, "with --kind: this survivor (0-based) dies of thirst 3 s after the start (its grave shows)")
        ->check(CLI::Range(0, 10000));
    CLI11_PARSE(app, argc, argv);

    if ((hour >= 0 || liveDay > 0 || parched >= 0) && (kindName.empty() || chapter != 1)) {
        std::fprintf(stderr, "make_fixture_save: --hour, --live-day and --parched need --kind, and a chapter 1 save\n");
        return 2;
    }
    std::vector<std::pair<FixtureKind, fs::path>> jobs;
    if (!kindName.empty()) {
        const auto kind = tools::fixture::ParseFixtureKind(kindName);
        if (!kind || out.empty()) {
            std::fprintf(stderr, "make_fixture_save: --kind needs new, mid, late, survivors, produce, wall, towers, service, heroes or broadcast and --out\n");
            return 2;
        }
        jobs.emplace_back(*kind, out);
    } else if (!outDir.empty()) {
        for (auto kind : {FixtureKind::NewGame, FixtureKind::MidGame, FixtureKind::LateGame})
            jobs.emplace_back(kind, fs::path(outDir) / tools::fixture::FixtureFileName(kind));
    } else {
        std::fprintf(stderr, "make_fixture_save: give --kind and --out, or --out-dir\n");
        return 2;
    }

#ifdef SHELTER_VERSION
    game::AppVersion::Set(SHELTER_VERSION);
#endif
    tools::fixture::UseTables(tables);
    for (const auto& [kind, path] : jobs) {
        std::string error;
        bool written = false;
        if (hour >= 0 || liveDay > 0 || parched >= 0) {
            auto game = tools::fixture::MakeFixtureGame(kind);
            if (hour >= 0) tools::fixture::SetTimeOfDay(*game, hour);
            if (liveDay > 0) tools::fixture::SetLiveDay(*game, liveDay);
            if (parched >= 0 && !tools::fixture::SetParched(*game, parched, 3.f)) {
                std::fprintf(stderr, "make_fixture_save: the save has no survivor %d\n", parched);
                return 1;
            }
            written = tools::fixture::WriteGame(*game, path, &error);
        } else {
            written = tools::fixture::WriteFixture(kind, path, &error, chapter);
        }
        if (!written) {
            std::fprintf(stderr, "make_fixture_save: %s: %s\n", path.string().c_str(), error.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.string().c_str());
    }
    return 0;
}
