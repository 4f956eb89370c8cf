/*
 * Builds a throwaway content tree, packs it on demand and aims the game's loaders at the result.
 * The constructor copies the checked-in fixture and generates an atlas and two sounds beside it;
 * Options turns those paths into a pack request, Pack runs it, and UseOutput redirects the loaders
 * to the packed folder. That loader state is shared by the whole process, so call UseOutput after
 * packing, and again whenever the output changes. The destructor resets the same state before the
 * next test.
 */
#include "pack_fixture.h"

#include "engine/assets/asset_registry.h"
#include "engine/assets/builtin_resources.h"
#include "engine/assets/image_codec.h"
#include "engine/platform/paths.h"
#include "game/framework/assets/excle_setting.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/framework/assets/sdk_params_loader.h"
#include "shelter_build_config.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace pack_test {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Mono 16-bit WAV at 22050 Hz: a 44-byte header, then two bytes per sample, so Wav(100) is 244
// bytes long. The RIFF size is 36 + data because it leaves out its own first eight bytes.
std::string Wav(int samples) {
    // Shifting byte by byte gives the little-endian order WAV wants, whatever the host's own
    // order.
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    std::string w = "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) +
                    u32(44100) + u16(2) + u16(16) + "data" + u32(data);
    for (int i = 0; i < samples; ++i) {
        // A sawtooth from 0 to 19000 that restarts every 20 samples; the top value still fits a
        // signed 16-bit sample.
        w += u16(static_cast<std::uint16_t>((i % 20) * 1000));
    }
    return w;
}

PackFixture::PackFixture() {
    root = tmp.path();
    content = root / "content";
    generated = root / "generated";
    out = root / "streaming";
    // Tests write into this copy, so the checked-in fixture stays as it was.
    fs::copy(fs::path(SHELTER_TEST_FIXTURES) / "pack" / "content", content, fs::copy_options::recursive);
    fs::create_directories(generated / "atlas");
    fs::create_directories(generated / "sound");
    // A 64x32 atlas: left half red, right half blue.
    std::vector<std::uint8_t> rgba(64 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Four bytes per pixel, row by row: x = 32, y = 0 starts at byte 128 and is the first
            // blue pixel.
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 64 + x) * 4)];
            p[0] = x < 32 ? 255 : 0;
            p[2] = x < 32 ? 0 : 255;
            p[3] = 255;
        }
    }
    const auto png = engine::assets::EncodePng(64, 32, rgba);
    std::ofstream(generated / "atlas" / "Icons.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Sprite "b" leaves out pivot and border, so the packer also meets an entry without them.
    std::ofstream(generated / "atlas" / "Icons.json")
        << R"({"sprites": [{"name": "a", "rect": [0, 0, 32, 32], "pivot": [0.5, 0],)"
           R"( "border": [4, 4, 4, 4]}, {"name": "b", "rect": [32, 0, 32, 32]}]})";
    std::ofstream(generated / "sound" / "click1.wav", std::ios::binary) << Wav(100);
    std::ofstream(generated / "sound" / "BGM_Main.wav", std::ios::binary) << Wav(400);
}

// Runs before the members are destroyed, so the loaders let go of the files while the temporary
// folder still exists.
PackFixture::~PackFixture() {
    engine::assets::Resources::Reset();
    engine::platform::SetStreamingAssetsPath({});
    game::SdkParamsLoader::Reset();
    game::ExcleSetting::ResetForTests();
    game::GameConfSetting::ResetForTests();
    engine::assets::AssetRegistry::Clear();
}

tools::pack::PackOptions PackFixture::Options() const {
    tools::pack::PackOptions o;
    o.contentDir = content;
    o.generatedDir = generated;
    o.outDir = out;
    o.config.dataKey = kDataKey;
    o.config.passPhrase = shelter_build::kPassPhrase;  // what the game was built with
    o.config.passPhrase2 = "fixture-second-phrase-for-gamedata2!";
    o.config.sdkParamsJson = content / "framework" / "sdk_params.json";
    o.config.gameModel = "Release";
    return o;
}

tools::pack::PackResult PackFixture::Pack() const {
    return tools::pack::Pack(Options());
}

void PackFixture::UseOutput() const {
    engine::platform::SetStreamingAssetsPath(out);
    engine::assets::Resources::UseFile(out / engine::assets::kBuiltinResourcesFile);
    // Anything cached from an earlier output would hide the new files, so every cache is dropped
    // once the paths are switched.
    game::SdkParamsLoader::Reset();
    game::ExcleSetting::ResetForTests();
    game::GameConfSetting::ResetForTests();
    engine::assets::AssetRegistry::Clear();
}

void PackFixture::Write(const fs::path& rel, const std::string& text) const {
    // An ofstream does not create folders, so a new subfolder has to exist before the write.
    fs::create_directories((content / rel).parent_path());
    std::ofstream(content / rel, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace pack_test
