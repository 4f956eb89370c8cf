// validate_tables <tables folder> [--languages <languages folder>]
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/config/config_tables.h"
#include "game/config/table_validator.h"

// Checks a tables folder from the command line and reports through the exit status: 0 when no
// problems come back, 1 when some do, 2 for bad arguments.
int main(int argc, char** argv) {
    std::string tables;
    game::TableValidationOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // A trailing --languages with no value fails the bounds test, then the dash test below,
        // and ends in the usage error.
        if (a == "--languages" && i + 1 < argc) {
            options.languagesDir = argv[++i];
        } else if (tables.empty() && !a.starts_with("-")) {
            tables = a;
        } else {
            std::fprintf(stderr, "usage: validate_tables <tables folder> [--languages <folder>]\n");
            return 2;
        }
    }
    // Reached with no folder when, for example, only --languages and its value were given.
    if (tables.empty()) {
        std::fprintf(stderr, "usage: validate_tables <tables folder> [--languages <folder>]\n");
        return 2;
    }
    // The problems are printed once below; the loader's own log lines would repeat them.
    engine::Log::SetConsoleEcho(false);
    // Must precede ValidateTables: options does not carry the tables folder, so it is passed
    // through this shared source.
    game::ConfigTables::textSource() = game::ConfigTables::DirectorySource(tables);
    auto problems = game::ValidateTables(options);
    for (const auto& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "validate_tables: %zu problem line(s) in %s\n", problems.size(), tables.c_str());
        return 1;
    }
    std::printf("validate_tables: %s is valid\n", tables.c_str());
    return 0;
}
