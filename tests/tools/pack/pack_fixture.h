// A temporary copy of the pack fixture tree with generated art and sound, packed on demand.
#pragma once

#include "tools/pack/content_packer.h"

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace pack_test {

struct PackFixture {
    shelter_test::TempDir tmp{"shelter-pack"};
    std::filesystem::path root;       // temporary folder, removed at the end
    std::filesystem::path content;    // copy of tests/fixtures/pack/content
    std::filesystem::path generated;  // atlas/Icons.png + .json, sound/*.wav
    std::filesystem::path out;        // streaming folder

    PackFixture();
    ~PackFixture();
    PackFixture(const PackFixture&) = delete;
    PackFixture& operator=(const PackFixture&) = delete;

    tools::pack::PackOptions Options() const;
    tools::pack::PackResult Pack() const;
    // Points the game's streaming folder and built-in resources at `out` and forgets
    // every cached setting, record and asset.
    void UseOutput() const;

    void Write(const std::filesystem::path& rel, const std::string& text) const;  // under content/
    static constexpr int kDataKey = 37;
};

std::string ReadAll(const std::filesystem::path& p);
std::string Wav(int samples);

}  // namespace pack_test
