// shelter_lang_check: checks content/languages against its rules and the code's named text pairs.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/framework/l10n/language_validator.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    CLI::App app{"Checks the authored language texts"};
    std::string content = "content";
    std::string stamp;
    app.add_option("--content", content, "the content folder");
    app.add_option("--stamp", stamp, "file to touch when everything passes");
    // Returns from main by itself on bad arguments or --help, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    const fs::path languages = fs::path(content) / "languages";
    const auto problems = game::ValidateLanguages(languages, {"English", "ChineseSimplified"}, game::NamedTextPairs());
    // Every problem is printed before the exit code 1, so one run shows the whole list.
    for (const auto& p : problems) std::fprintf(stderr, "language check: %s\n", p.ToString().c_str());
    if (!problems.empty()) return 1;
    // Reached only when no problem was found; a failed check leaves an existing stamp untouched.
    if (!stamp.empty()) std::ofstream(stamp) << "ok\n";
    return 0;
}
