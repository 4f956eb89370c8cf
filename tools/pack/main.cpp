// shelter_pack: packs content/ into the streaming folder (run by the build).
#include "tools/pack/content_packer.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <exception>

// The exit status is what the build sees: 0 for a fresh pack and for an up-to-date one, 1 for a
// configuration that can't be loaded or a result that is not ok. CLI11_PARSE returns from here by
// itself on bad options or --help.
int main(int argc, char** argv) {
    CLI::App app{"Packs content/ into the game's streaming folder"};
    tools::pack::PackOptions opt;
    std::string configFile;
    app.add_option("--content", opt.contentDir, "content folder")->required();
    app.add_option("--generated", opt.generatedDir, "generated art and sound folder");
    app.add_option("--out", opt.outDir, "streaming folder to write")->required();
    app.add_option("--config", configFile, "pack configuration JSON written by CMake")->required();
    app.add_flag("--force", opt.force, "pack even when nothing changed");
    CLI11_PARSE(app, argc, argv);

    std::string reason;
    auto config = tools::pack::LoadPackConfig(configFile, &reason);
    if (!config) {
        std::fprintf(stderr, "pack: %s\n", reason.c_str());
        return 1;
    }
    opt.config = *config;
    // The clock starts after the options and configuration are read, so the reported time covers
    // the packing alone.
    const auto start = std::chrono::steady_clock::now();
    tools::pack::PackResult res;
    try {
        res = tools::pack::Pack(opt);
    } catch (const std::exception& e) {
        // Not expected: every check reports as an error line. Still fail the build cleanly.
        res.ok = false;
        // Pack threw before its result could be assigned, so the failure is added to the same list
        // as ordinary errors. The loop below then prints it and the ok test returns 1.
        res.errors.push_back(std::string("unexpected failure: ") + e.what());
    }
    for (const auto& n : res.notices) {
        std::printf("pack: note: %s\n", n.c_str());
    }
    for (const auto& e : res.errors) {
        std::fprintf(stderr, "pack: error: %s\n", e.c_str());
    }
    // Notices and errors are printed before this test, so the reasons come ahead of the closing
    // line.
    if (!res.ok) {
        std::fprintf(stderr, "pack: failed; the previous output in %s is kept\n", opt.outDir.c_str());
        return 1;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (res.upToDate) {
        std::printf("pack: %s is up to date (%lld ms)\n", opt.outDir.c_str(), static_cast<long long>(ms.count()));
    } else {
        std::printf("pack: wrote %zu files to %s (%lld ms)\n", res.filesWritten, opt.outDir.c_str(),
                    static_cast<long long>(ms.count()));
    }
    return 0;
}
