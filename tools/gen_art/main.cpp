// gen_art: builds sprite atlases from the SVG sources, checks table references,
// writes contact sheets and the bundle list of generated content.
#include <cstdio>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/gen_art/art_error.h"
#include "tools/gen_art/atlas_builder.h"
#include "tools/gen_art/bundle_list.h"
#include "tools/gen_art/contact_sheet.h"
#include "tools/gen_art/reference_check.h"
#include "tools/gen_art/sprite_set.h"

namespace fs = std::filesystem;
using namespace tools::art;

// Runs exactly one subcommand and returns 0 on success or 1 on a failed check or an error. The
// options are bound to local variables that several subcommands share, such as art and out, so the
// defaults set here hold for whichever one is chosen.
int main(int argc, char** argv) {
    CLI::App app{"Sprite atlases and checks for the shelter game's art"};
    app.require_subcommand(1);
    std::string art = "content/art", sound = "content/sound", tables = "content/tables", out, fonts = "content/fonts/fonts.json";
    std::vector<std::string> sets;
    bool force = false;

    auto* atlas = app.add_subcommand("atlas", "Build the atlas PNG and sprite sheet of sprite sets");
    atlas->add_option("--art", art, "art source folder");
    atlas->add_option("--set", sets, "sprite set name (repeatable); default every set")->expected(0, -1);
    atlas->add_option("--out", out, "output folder")->required();
    atlas->add_flag("--force", force, "redraw even when the content hash matches");

    auto* check = app.add_subcommand("check", "Check that every sprite and clip the tables name exists");
    std::string rules;
    check->add_option("--art", art, "art source folder");
    check->add_option("--sound", sound, "sound source folder");
    check->add_option("--tables", tables, "table folder");
    check->add_option("--rules", rules, "reference rules (default <art>/references.json)");
    std::string stamp;
    check->add_option("--stamp", stamp, "file to touch when the check passes");

    auto* contact = app.add_subcommand("contact", "Write one contact-sheet PNG per atlas");
    std::string atlasDir;
    contact->add_option("--atlas", atlasDir, "folder of built atlases")->required();
    contact->add_option("--out", out, "output folder")->required();

    auto* bundles = app.add_subcommand("bundles", "Print the bundle entries of generated content");
    bundles->add_option("--art", art, "art source folder");
    bundles->add_option("--sound", sound, "sound source folder");
    bundles->add_option("--fonts", fonts, "font list");
    bundles->add_option("--out", out, "write here instead of standard output");
    std::string world;
    bundles->add_option("--world", world, "list the world's templates and skeletons of this folder instead");

    // Returns from main on a bad command line and also after --help, so the code below sees only
    // complete options.
    CLI11_PARSE(app, argc, argv);
    try {
        if (*atlas) {
            const Style style = Style::Load(fs::path(art) / "style.json");
            // No --set means all the sets found in the art folder.
            if (sets.empty()) sets = ListSetNames(art);
            for (const auto& name : sets) {
                const SpriteSet set = LoadSpriteSet(fs::path(art) / name, style, fs::path(art) / "_lib");
                // Without --force an atlas may be left as it is; the outcome tells which of the
                // two messages to print.
                const auto outcome = BuildAtlas(set, out, force);
                std::printf("gen_art: %s %s (%zu sprites)\n", name.c_str(),
                            outcome == BuildOutcome::Written ? "written" : "up to date", set.sprites.size());
            }
        } else if (*check) {
            // The default depends on --art, so it can be worked out only after parsing.
            if (rules.empty()) rules = (fs::path(art) / "references.json").string();
            std::ifstream in(rules);
            const auto r = nlohmann::json::parse(in, nullptr, false);
            if (r.is_discarded()) throw ArtError(rules, "not valid JSON");
            const auto problems = CheckReferences(r, TablesFolder(tables), Catalogue::Load(art, sound));
            // Prints all the problems before failing, so one run shows everything there is to
            // mend.
            for (const auto& p : problems) std::fprintf(stderr, "gen_art check: %s\n", p.message.c_str());
            if (!problems.empty()) return 1;
            // Reached only when there are no problems. A build step that waits for the stamp
            // therefore does not take a failed check for a finished one.
            if (!stamp.empty()) std::ofstream(stamp) << "ok\n";
        } else if (*contact) {
            // The PNG files in the folder are passed over. Any other .json there must be a sprite
            // sheet, since WriteContactSheet throws on one without "sprites" and that ends the
            // run.
            for (const auto& e : fs::directory_iterator(atlasDir))
                if (e.path().extension() == ".json") std::printf("%s\n", WriteContactSheet(e.path(), out).c_str());
        } else if (*bundles) {
            // With --world the sound and font options are not read. The text is complete before
            // the output file is opened, so an error while building the list leaves an earlier
            // file as it was.
            const std::string text =
                BundleListText(world.empty() ? BundleList(art, sound, fonts) : WorldBundleList(art, world));
            if (out.empty())
                std::cout << text;
            else
                std::ofstream(out, std::ios::binary) << text;
        }
    } catch (const ArtError& e) {
        std::fprintf(stderr, "gen_art: error: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        // Filesystem errors and JSON type errors arrive here; they too end in a message and exit
        // code 1 instead of terminating the process.
        std::fprintf(stderr, "gen_art: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
