// synth: renders content/sound/<Clip>.json descriptions into WAV files.
#include <cstdio>
#include <fstream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "tools/synth/synth.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    CLI::App app{"Renders the shelter game's sound descriptions into WAV"};
    std::vector<std::string> inputs;
    std::string out, cache;
    app.add_option("inputs", inputs, "clip descriptions (.json)")->required();
    app.add_option("--out", out, "output folder")->required();
    app.add_option("--cache", cache, "folder of content hashes: an unchanged description is not rendered again");
    CLI11_PARSE(app, argc, argv);
    // The first clip that throws ends the whole run with status 1; clips finished before it stay
    // on disk.
    try {
        fs::create_directories(out);
        if (!cache.empty()) fs::create_directories(cache);
        for (const auto& in : inputs) {
            const std::string stem = fs::path(in).stem().string();
            const fs::path wav = fs::path(out) / (stem + ".wav");
            std::string hash;
            if (!cache.empty()) {
                std::ifstream src(in, std::ios::binary);
                std::ostringstream text;
                // The version goes into the hashed text ahead of the description, so bumping it
                // changes the hashes and forces a new render.
                text << tools::synth::kSynthVersion << '\n' << src.rdbuf();
                std::uint64_t h = 1469598103934665603ull;
                for (unsigned char c : text.str()) h = (h ^ c) * 1099511628211ull;
                hash = std::to_string(h);
                std::ifstream old(fs::path(cache) / (stem + ".hash"));
                std::string oldHash;
                // A skip needs a matching hash and an existing WAV, so a deleted WAV is rendered
                // again even when its description is unchanged.
                if (old >> oldHash && oldHash == hash && fs::exists(wav)) {
                    // The new time stamp lets a build that compares times see this output as newer
                    // than its input.
                    fs::last_write_time(wav, fs::file_time_type::clock::now());
                    continue;
                }
            }
            const auto clip = tools::synth::RenderFile(in);
            tools::synth::WriteWav(clip, wav);
            // Stored only after the WAV is written; if rendering throws, the old hash remains and
            // the next run tries again.
            if (!hash.empty()) std::ofstream(fs::path(cache) / (stem + ".hash")) << hash << '\n';
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
