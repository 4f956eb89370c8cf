// Typed loads from an opened bundle: textures, sprites, shared assets and the sweep.
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/image_codec.h"
#include "engine/assets/sprite_sheet.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <SDL_image.h>
#include <gtest/gtest.h>

using namespace engine::assets;

namespace {

// Copies the characters alone, with no terminating zero, so an entry's length equals the string's
// length.
Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Byte i of the rows is i * 7 modulo 256, so a test can work out an expected value by hand: byte 5
// is 35, byte 37 is 259 - 256 = 3. The pattern depends on nothing else, so two calls with the same
// size describe the same picture and their decodes can be compared.
Bytes Png(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = static_cast<std::uint8_t>(i * 7);
    }
    return EncodePng(w, h, rgba);
}

// Builds a bundle in memory from one sheet and one image, next to a valid template, a template
// that is not JSON and a skeleton. The image and its sheet are tied by name, "Icons" and
// "Icons.sprites". The checks are EXPECT because gtest's ASSERT macros return without a value and
// cannot be used in a function that returns one.
std::shared_ptr<AssetBundle> Atlas(const std::string& sheetJson, Bytes png = Png(16, 8)) {
    BundleWriter w;
    EXPECT_TRUE(w.Add("Icons", EntryType::Texture, std::move(png)));
    EXPECT_TRUE(w.Add("Icons.sprites", EntryType::SpriteList, B(sheetJson)));
    EXPECT_TRUE(w.Add("panel", EntryType::Template, B(R"({"name": "panel"})")));
    EXPECT_TRUE(w.Add("broken", EntryType::Template, B("{nope")));
    EXPECT_TRUE(w.Add("hero_SkeletonData.asset", EntryType::SkeletonData, B("bones")));
    std::string why;
    // The number passed here matches the one given to Build; the two must be changed together.
    auto b = AssetBundle::FromMemory("icons.u3d", w.Build(3), 3, &why);
    EXPECT_NE(b, nullptr) << why;
    return b;
}

// Two 8x8 sprites side by side that fill the 16x8 atlas exactly. Border values run left, bottom,
// right, top, which is why the fourth one, 4, is read back as borderTop.
constexpr const char* kSheet =
    R"({"texture": "Icons", "sprites": [{"name": "a", "rect": [0, 0, 8, 8], "pivot": [0.5, 0], "border": [1, 2, 3, 4]},
        {"name": "b", "rect": [8, 0, 8, 8]}]})";

class AssetsBundle : public ::testing::Test {
protected:
    // The registry is static and outlives each test. Without this an asset left by one test would
    // be counted in the exact totals that the sweep test expects.
    void TearDown() override { AssetRegistry::Clear(); }
};

}  // namespace

TEST_F(AssetsBundle, SpritesShareTheirDecodedTextureAndOutliveTheBundle) {
    auto bundle = Atlas(kSheet);
    std::string why;
    auto a = bundle->Load<Sprite>("a", AssetKind::Sprite, &why);
    ASSERT_NE(a, nullptr) << why;
    auto b = bundle->Load<Sprite>("b", AssetKind::Sprite);
    ASSERT_NE(b, nullptr);
    // Compares pointers, not pixels: both sprites must hold the one texture object.
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(a->texture->width, 16);
    // Loading reads the header only; the rows are decoded when first asked for.
    EXPECT_TRUE(a->texture->rgba.empty());
    ASSERT_TRUE(DecodeRows(*a->texture, &why)) << why;
    EXPECT_EQ(a->texture->rgba.size(), 16u * 8u * 4u);
    // Byte 5 is the green of the second pixel, 5 * 7 = 35 in the pattern made by Png.
    EXPECT_EQ(a->texture->rgba[5], static_cast<std::uint8_t>(35));
    EXPECT_EQ(b->rect.x, 8);
    EXPECT_FLOAT_EQ(a->pivotY, 0.0f);
    EXPECT_FLOAT_EQ(a->borderTop, 4.0f);
    EXPECT_EQ(bundle->Load<Sprite>("a", AssetKind::Sprite), a);  // same object while alive
    EXPECT_EQ(bundle->LoadAllAssets(AssetKind::Sprite).size(), 2u);

    bundle->Unload();
    EXPECT_FALSE(bundle->IsLoaded());
    // Sprite "a" is still alive here, yet the unloaded bundle must not hand it out again.
    EXPECT_EQ(bundle->Load<Sprite>("a", AssetKind::Sprite, &why), nullptr);
    EXPECT_EQ(a->texture->width, 16);  // still ours
}

// A bundle image holds neither its file's bytes nor its rows: each decode reads its entry again
// (after the bundle was unloaded too), and an entry changed on disk since is refused, not drawn.
TEST_F(AssetsBundle, AnImageKeepsNoFileBytesAndReadsItsEntryAgainForEachDecode) {
    BundleWriter w;
    ASSERT_TRUE(w.Add("Icons", EntryType::Texture, Png(16, 8)));
    ASSERT_TRUE(w.Add("Icons.sprites", EntryType::SpriteList, B(kSheet)));
    ASSERT_TRUE(w.Add("click", EntryType::AudioClip, B("RIFF....WAVE")));
    const Bytes file = w.Build(5);
    const auto path = std::filesystem::temp_directory_path() / "shelter_reread.u3d";
    // Opening with "r+b" first overwrites the existing file in place, so a handle or path held by
    // the bundle sees the new bytes. "wb" serves when there is no file yet. "r+b" does not
    // truncate, which does no harm to the second write because the changed bytes have the same
    // length as the first.
    auto write = [&](const Bytes& b) {
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        if (!f) f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        ASSERT_EQ(std::fwrite(b.data(), 1, b.size(), f), b.size());
        std::fclose(f);
    };
    write(file);
    std::string why;
    auto bundle = AssetBundle::Open(path, 5, &why);
    ASSERT_TRUE(bundle) << why;
    auto a = bundle->Load<Sprite>("a", AssetKind::Sprite, &why);
    ASSERT_TRUE(a) << why;
    Texture& t = *a->texture;
    EXPECT_TRUE(t.encoded.empty());
    EXPECT_TRUE(t.rgba.empty());
    ASSERT_TRUE(t.CanDecodeAgain());
    ASSERT_TRUE(DecodeRows(t, &why)) << why;
    // A copy, since the texture's own rows are dropped and decoded again further down.
    const auto rows = t.rgba;
    Texture fresh;
    ASSERT_TRUE(DecodePng(Png(16, 8), fresh, &why));
    EXPECT_EQ(rows, fresh.rgba);
    // An audio clip is not decoded; it carries a reference to its entry, which is read after the
    // unload to show that this way of reading is not special to images.
    auto clip = bundle->Load<RawAsset>("click", AssetKind::AudioClip);
    ASSERT_TRUE(clip && clip->stored);
    bundle->Unload();
    // Swapping with an empty temporary clears the rows and lets go of their storage, so the match
    // below can only come from a new decode.
    std::vector<std::uint8_t>().swap(t.rgba);
    ASSERT_TRUE(DecodeRows(t, &why)) << why;
    EXPECT_EQ(t.rgba, rows);
    EXPECT_EQ(clip->stored->Read(&why), B("RIFF....WAVE"));
    // The file changed under the game: the entry's checksum no longer holds.
    Bytes changed = file;
    const Bytes signature{0x89, 'P', 'N', 'G'};
    // The image lies in the bundle byte for byte, so its PNG signature finds where it starts.
    const auto png = std::search(changed.begin(), changed.end(), signature.begin(), signature.end());
    ASSERT_NE(png, changed.end());
    // The signature and the IHDR chunk take 8 + 25 = 33 bytes, so offset 40 leaves the image size
    // untouched and falls in the next chunk. XOR with 0xff changes the byte whatever its value
    // was.
    png[40] ^= 0xff;
    write(changed);
    std::vector<std::uint8_t>().swap(t.rgba);
    EXPECT_FALSE(DecodeRows(t, &why));
    EXPECT_NE(why.find("checksum"), std::string::npos) << why;
    EXPECT_TRUE(t.rgba.empty());
    std::filesystem::remove(path);
}

TEST_F(AssetsBundle, SweepFreesOnlyWhatNothingHolds) {
    auto bundle = Atlas(kSheet);
    auto kept = bundle->Load<Sprite>("a", AssetKind::Sprite);
    // Only weak pointers are kept to the template and the skeleton. That they have not expired
    // below shows that the registry itself keeps a loaded asset alive until a sweep.
    std::weak_ptr<TemplateAsset> tmpl = bundle->Load<TemplateAsset>("panel", AssetKind::Template);
    std::weak_ptr<SkeletonDataAsset> skel = bundle->Load<SkeletonDataAsset>("hero_SkeletonData.asset", AssetKind::SkeletonData);
    ASSERT_FALSE(tmpl.expired());
    ASSERT_FALSE(skel.expired());
    EXPECT_EQ(AssetRegistry::Count(), 4u);  // texture, sprite, template, skeleton
    // The template and the skeleton go. The sprite is held by `kept`, and the texture stays
    // because the sprite holds it.
    EXPECT_EQ(AssetRegistry::UnloadUnusedAssets(), 2u);
    EXPECT_TRUE(tmpl.expired());
    EXPECT_EQ(kept->texture->height, 8);
    // Taken before the reset, as the sprite is the only way to reach the texture here.
    std::weak_ptr<Texture> tex = kept->texture;
    kept.reset();
    // The texture becomes free only once the sprite is gone, so a single call has to follow such
    // chains to their end to answer 2.
    EXPECT_EQ(AssetRegistry::UnloadUnusedAssets(), 2u);  // the sprite, then its texture
    EXPECT_TRUE(tex.expired());
    // Loading again after a sweep decodes afresh.
    EXPECT_NE(bundle->Load<TemplateAsset>("panel", AssetKind::Template), nullptr);
}

TEST_F(AssetsBundle, BadEntriesAnswerNothingWithAReason) {
    struct Case {
        const char* sheet;
        const char* sprite;
        const char* reason;
    };
    // Traced through: x 10 plus width 8 is 18, past the atlas width of 16; borders 5 + 5 make 10,
    // wider than the rect's 8. The fourth sheet names no texture either, and the missing rect is
    // what gets reported.
    const Case cases[] = {
        {R"({"sprites": [{"name": "a", "rect": [10, 0, 8, 8]}], "texture": "Icons"})", "a",
         "sprite 'a' rect lies outside the 16x8 atlas"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 8, 8], "border": [5, 0, 5, 0]}], "texture": "Icons"})", "a",
         "sprite 'a' nine-slice border does not fit its rect"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 8, 8]}], "texture": "Nope"})", "a",
         "sprite sheet names a missing texture"},
        {R"({"sprites": [{"name": "a"}]})", "a", "sprite 'a' has no rect [x, y, w, h]"},
        {kSheet, "zzz", "no such sprite"},
    };
    // A new bundle for each case, so that no sheet or texture from the case before can answer.
    for (const auto& c : cases) {
        auto bundle = Atlas(c.sheet);
        std::string why;
        EXPECT_EQ(bundle->LoadAsset(c.sprite, AssetKind::Sprite, &why), nullptr) << c.sheet;
        EXPECT_EQ(why, c.reason);
    }
    auto bundle = Atlas(kSheet, B("\x89PNG not really"));
    std::string why;
    EXPECT_EQ(bundle->LoadAsset("a", AssetKind::Sprite, &why), nullptr);
    EXPECT_EQ(why, "not a PNG image");
    // A good header over a broken body loads; its rows fail, with the decoder's reason.
    Bytes torn = Png(16, 8);
    // Keeps the 33 bytes of signature and IHDR and 7 bytes of the chunk after it: enough to know
    // the size, not enough for a row.
    torn.resize(40);
    auto tornBundle = Atlas(kSheet, torn);
    auto tornSprite = tornBundle->Load<Sprite>("a", AssetKind::Sprite, &why);
    ASSERT_NE(tornSprite, nullptr) << why;
    EXPECT_FALSE(DecodeRows(*tornSprite->texture, &why));
    EXPECT_NE(why.find("PNG does not decode"), std::string::npos) << why;
    // This is the bundle whose atlas is not a PNG; its other entries are still looked up and
    // judged on their own.
    EXPECT_EQ(bundle->LoadAsset("broken", AssetKind::Template, &why), nullptr);
    EXPECT_EQ(why, "entry is not valid JSON");
    EXPECT_EQ(bundle->LoadAsset("panel", AssetKind::AudioClip, &why), nullptr);  // wrong type
    EXPECT_EQ(why, "no such asset of that type");
}

TEST(AssetsImage, HugeImagesAreRefusedBeforeDecoding) {
    Bytes png = Png(4, 4);
    // IHDR width -> 100000
    png[16] = 0;
    // The width is big-endian at offsets 16 to 19, and 0x000186A0 is 100000. The chunk's CRC is
    // left as it was, so the reason expected below also requires the size to be judged before any
    // complaint about that CRC.
    png[17] = 0x01;
    png[18] = 0x86;
    png[19] = 0xA0;
    Texture t;
    std::string why;
    EXPECT_FALSE(DecodePng(png, t, &why));
    EXPECT_EQ(why, "image larger than 8192 pixels a side");
}

TEST(AssetsSpriteSheet, ReadsTheGeneratorFormToo) {
    const char* generated =
        R"({"set": "Icons", "image": "Icons.png", "width": 16, "height": 8, "sprites": [
             {"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "pivot": [0.5, 0],
              "border": {"left": 1, "top": 4, "right": 3, "bottom": 2}, "pixelsPerUnit": 200}]})";
    std::string why;
    auto g = ParseSpriteSheet(generated, &why);
    ASSERT_TRUE(g) << why;
    // Writes the parsed sheet in our own form and parses it again, so the checks below cover both
    // the reading of the generator's keys and the round trip.
    auto ours = ParseSpriteSheet(SpriteSheetToJson(*g).dump(), &why);
    ASSERT_TRUE(ours);
    const auto& s = ours->sprites.at(0);
    EXPECT_EQ(s.rect.w, 8);
    // The named sides land in the order left, bottom, right, top, whatever their order in the
    // JSON, where top comes second.
    EXPECT_EQ((std::vector<float>(s.border, s.border + 4)), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(s.pixelsPerUnit, 200.0f);
    EXPECT_FALSE(ParseSpriteSheet(R"({"sprites": [{"name": "a", "rect": [0,0,1,1]}, {"name": "a", "rect": [0,0,1,1]}]})", &why));
    EXPECT_EQ(why, "duplicate sprite 'a'");
    // A border side that is text must be answered with a refusal, not with an exception or a zero.
    EXPECT_FALSE(ParseSpriteSheet(R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "border": {"left": "x"}}]})", &why));
}

TEST(AssetsManifest, DropsUnsafeNamesAndFindsCycles) {
    const auto j = nlohmann::json::parse(R"({"bundles": [
        {"name": "a.u3d", "dependencies": ["b.u3d", "../etc/passwd", "C.u3d"]},
        {"name": "b.u3d", "dependencies": ["a.u3d"]},
        {"name": "/abs.u3d"}, {"name": ".."}]})");
    std::vector<std::string> problems;
    std::string why;
    auto m = BundleManifest::FromJson(j, &problems, &why);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetAllAssetBundles(), (std::vector<std::string>{"a.u3d", "b.u3d"}));
    EXPECT_EQ(m->GetDirectDependencies("a.u3d"), (std::vector<std::string>{"b.u3d"}));
    // Two refused dependencies of a.u3d and two refused bundle names. Each is reported and left
    // out while the rest of the manifest is still used.
    EXPECT_EQ(problems.size(), 4u);
    // The path repeats its first bundle at the end to show where it closes.
    EXPECT_EQ(m->FindCycle(), "a.u3d -> b.u3d -> a.u3d");
    EXPECT_TRUE(m->GetDirectDependencies("ghost.u3d").empty());
    // Adding a known name replaces its dependency list, so the edge from b back to a disappears
    // and the cycle with it.
    m->Add("b.u3d", {});
    EXPECT_EQ(m->FindCycle(), "");
    EXPECT_FALSE(BundleManifest::FromJson(nlohmann::json::array(), &problems, &why));
}

namespace {
// What SDL_image reads from `png`, as RGBA bytes.
std::vector<std::uint8_t> SdlImageRows(const Bytes& png) {
    // SDL_RWFromConstMem does not copy, so `png` has to stay alive through the load. The argument
    // 1 makes SDL_image close the stream itself, on failure too.
    SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1, "PNG");
    if (!loaded) return {};
    // RGBA32 names the byte order R, G, B, A in memory on either endianness, which is what Texture
    // rows are compared against.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint8_t> out;
    for (int y = 0; rgba && y < rgba->h; ++y) {
        // Rows are copied one by one because a surface's pitch may be larger than its width times
        // 4.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.insert(out.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}
}  // namespace

TEST(AssetsImage, RgbaAndPalettePngsDecodeToTheRowsSdlImageReads) {
    // RGBA (every atlas the packer writes) is read straight into the rows.
    const Bytes rgba = Png(37, 11);
    Texture t;
    std::string why;
    ASSERT_TRUE(DecodePng(rgba, t, &why)) << why;
    EXPECT_EQ(t.width, 37);
    EXPECT_EQ(t.height, 11);
    EXPECT_EQ(t.rgba, SdlImageRows(rgba));
    // A palette image takes SDL_image's way and gives the same pixels as before.
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(indexed);
    const SDL_Color colours[3] = {{255, 0, 0, 255}, {0, 128, 255, 255}, {10, 20, 30, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) static_cast<std::uint8_t*>(indexed->pixels)[y * indexed->pitch + x] = static_cast<std::uint8_t>((x + y) % 3);
    Bytes palette(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(palette.data(), static_cast<int>(palette.size()));
    // The 0 leaves the stream open after saving, since its position is still needed to learn how
    // many bytes were written.
    ASSERT_EQ(IMG_SavePNG_RW(indexed, out, 0), 0) << IMG_GetError();
    palette.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(indexed);
    // Byte 25 of a PNG is its colour type, and 6 is RGBA. If the image had been saved as RGBA, the
    // palette path would go untested while the comparisons still passed.
    ASSERT_NE(palette[25], 6);  // not RGBA
    Texture p;
    ASSERT_TRUE(DecodePng(palette, p, &why)) << why;
    EXPECT_EQ(p.rgba, SdlImageRows(palette));
    EXPECT_EQ(p.rgba[4 * 1 + 2], 255);  // pixel 1 is the second colour: blue 255

    // Read a row at a time from the file alone, either kind gives the same rows, and only as
    // many as asked for.
    for (const auto& [png, whole] : {std::pair{rgba, t.rgba}, std::pair{palette, p.rgba}}) {
        Texture kept;
        ASSERT_TRUE(KeepPng(png, kept, &why)) << why;
        std::vector<std::uint8_t> streamed;
        int calls = 0;
        // The last row is inclusive: height - 1 asks for the whole image, and 1 further down gives
        // two rows.
        ASSERT_TRUE(ReadRgbaRows(kept, kept.height - 1, [&](int y, const std::uint8_t* row) {
            EXPECT_EQ(y, calls++);
            streamed.insert(streamed.end(), row, row + kept.width * 4);
        }, &why)) << why;
        EXPECT_EQ(streamed, whole);
        EXPECT_TRUE(kept.rgba.empty());  // nothing decoded was kept
        calls = 0;
        ASSERT_TRUE(ReadRgbaRows(kept, 1, [&](int, const std::uint8_t*) { ++calls; }, &why));
        EXPECT_EQ(calls, 2);
    }
    // A size alone, with neither bytes nor a stored entry to read from, is refused.
    Texture none;
    none.width = none.height = 4;
    EXPECT_FALSE(ReadRgbaRows(none, 3, [](int, const std::uint8_t*) {}, &why));
}

namespace {
// An image kept as its bundle entry alone (no bytes in memory), as the loader keeps an atlas.
struct StoredImage {
    std::string name;
    std::shared_ptr<const BundleFile> file;
    BundleEntryInfo entry;
    Texture tex;
};
// Reads the entry once so that KeepPng can take the size from it, and passes an EntryRef for later
// reads; the bytes themselves are released on return. Gives null when the entry cannot be read, so
// callers check the result.
std::unique_ptr<StoredImage> Stored(std::shared_ptr<const BundleFile> file, const BundleEntryInfo& entry) {
    auto s = std::make_unique<StoredImage>();
    s->name = entry.name;
    s->file = std::move(file);
    s->entry = entry;
    std::string why;
    auto bytes = s->file->Read(entry, &why);
    EXPECT_TRUE(bytes) << why;
    if (!bytes) return nullptr;
    EXPECT_TRUE(KeepPng(*bytes, s->tex, &why, std::make_shared<EntryRef>(s->file, entry))) << why;
    return s;
}
// Noise, so the file is far larger than the reading buffer.
Bytes NoisePng(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    // A fixed start value gives the same noise on each run. The top byte of the state is used
    // because the low bits of a generator modulo 2^32 repeat after short periods, which would let
    // the PNG compress.
    std::uint32_t x = 12345;
    for (auto& b : rgba) b = static_cast<std::uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
    return EncodePng(w, h, rgba);
}
// Collects rows 0 to lastRow and checks that they come in order without gaps. Rows handed out
// before a failure are in the result too, so `ok` decides whether they count.
std::vector<std::uint8_t> Streamed(const Texture& t, int lastRow, bool& ok, std::string& why) {
    std::vector<std::uint8_t> out;
    int next = 0;
    ok = ReadRgbaRows(t, lastRow, [&](int y, const std::uint8_t* row) {
        EXPECT_EQ(y, next++);
        out.insert(out.end(), row, row + static_cast<std::size_t>(t.width) * 4);
    }, &why);
    return out;
}
// The largest and the widest 8-bit RGBA atlases of the packed content.
std::vector<std::unique_ptr<StoredImage>> PackedAtlases() {
    std::vector<std::unique_ptr<StoredImage>> found;
    const auto dir = std::filesystem::path(SHELTER_BINARY_DIR) / "app" / "streaming" / "AssetBundleRes" / "Android";
    struct Candidate {
        std::shared_ptr<const BundleFile> file;
        BundleEntryInfo entry;
        int width;
    };
    std::vector<Candidate> all;
    std::error_code ec;
    // With the error code a missing directory gives an empty loop instead of an exception; the
    // result is then empty and the test's check for at least two atlases fails.
    for (const auto& f : std::filesystem::directory_iterator(dir, ec)) {
        if (f.path().extension() != ".u3d") continue;
        Bytes head(4096);
        std::FILE* in = std::fopen(f.path().c_str(), "rb");
        if (!in) continue;
        // Cut to what was read, so a file shorter than the buffer is not searched past its end.
        head.resize(std::fread(head.data(), 1, head.size(), in));
        std::fclose(in);
        const auto magic = std::search(head.begin(), head.end(), std::begin(kBundleMagic), std::end(kBundleMagic));
        if (magic == head.end()) continue;
        // The bundle need not start at the file's first byte: the offset where the magic was found
        // is passed on as its beginning.
        std::shared_ptr<const BundleFile> file = BundleFile::Open(f.path(), static_cast<std::uint64_t>(magic - head.begin()), nullptr);
        if (!file) continue;
        for (const BundleEntryInfo& e : file->Entries()) {
            if (e.type != EntryType::Texture) continue;
            // Room for exactly the PNG signature (8) and the IHDR chunk (4 length, 4 type, 13
            // data, 4 CRC), so the pixel data is not read for each candidate.
            std::uint8_t ihdr[33];
            BundleFile::Stream header(*file, e, ihdr, nullptr);
            const auto got = header.Next();
            const auto size = PngSize(got);
            // The size check stands before the indexing, as a short read would leave part of
            // `ihdr` unset. Then depth 8, colour type 6 (RGBA) and no interlacing are required,
            // the kind that the test reads a row at a time.
            if (size && got.size() == sizeof ihdr && ihdr[24] == 8 && ihdr[25] == 6 && ihdr[28] == 0)
                all.push_back({file, e, size->first});
        }
    }
    // Takes the greatest candidate by the given order and erases it, so the next pick finds a
    // different image. An empty list adds nothing, and so does an entry that fails to read.
    auto pick = [&](auto less) {
        const auto it = std::max_element(all.begin(), all.end(), less);
        if (it == all.end()) return;
        if (auto s = Stored(it->file, it->entry)) found.push_back(std::move(s));
        all.erase(it);
    };
    // Compares the stored length in the bundle, not the number of pixels.
    const auto larger = [](const Candidate& a, const Candidate& b) { return a.entry.length < b.entry.length; };
    pick(larger);
    pick(larger);
    pick([](const Candidate& a, const Candidate& b) { return a.width < b.width; });
    return found;
}
}  // namespace

// A bundle image read again a row at a time gives the rows a whole decode gives, its bytes in
// memory read where they lie; an entry changed since loading is refused however late the change,
// after the rows handed out; and reading again once an image as wide was read allocates nothing
// (the late night draw's bench counts it).
TEST(AssetsImage, AnAtlasReadAgainARowAtATimeGivesTheWholeDecodesRowsAndChecksItsEntry) {
    BundleWriter w;
    // Different shapes for the row reader: a tiny image, rows of 12000 bytes with only three of
    // them, and 132612 bytes of noise over 129 rows.
    const std::vector<std::pair<std::string, Bytes>> made = {
        {"small", Png(16, 8)}, {"wide", NoisePng(3000, 3)}, {"many chunks", NoisePng(257, 129)}};
    for (const auto& [name, png] : made) ASSERT_TRUE(w.Add(name, EntryType::Texture, png));
    std::string why;
    std::shared_ptr<const BundleFile> file = BundleFile::FromMemory(w.Build(), 0, &why);
    ASSERT_TRUE(file) << why;
    std::vector<std::unique_ptr<StoredImage>> images;
    for (const BundleEntryInfo& e : file->Entries()) images.push_back(Stored(file, e));
    const auto packed = PackedAtlases();
    ASSERT_GE(packed.size(), 2u);
    for (const auto& p : packed) images.push_back(Stored(p->file, p->entry));
    for (const auto& image : images) {
        ASSERT_TRUE(image);
        SCOPED_TRACE(image->name + " " + std::to_string(image->tex.width) + "x" + std::to_string(image->tex.height));
        const Texture& t = image->tex;
        ASSERT_TRUE(t.encoded.empty() && t.stored);
        const auto bytes = image->file->Read(image->entry, &why);
        ASSERT_TRUE(bytes) << why;
        ASSERT_EQ(bytes->at(24), 8);
        ASSERT_EQ(bytes->at(25), 6);  // RGBA: the row-at-a-time read
        Texture whole;
        ASSERT_TRUE(DecodePng(*bytes, whole, &why)) << why;
        bool ok = false;
        EXPECT_EQ(Streamed(t, t.height - 1, ok, why), whole.rgba);
        EXPECT_TRUE(ok) << why;
        // Again, and only the first rows: the same bytes.
        const int half = t.height / 2;
        // Up to and including row `half`: for the 16x8 image that is row 4, so 5 rows of 64 bytes,
        // 320 in all.
        const auto first = Streamed(t, half, ok, why);
        EXPECT_TRUE(ok) << why;
        EXPECT_TRUE(std::equal(first.begin(), first.end(), whole.rgba.begin(), whole.rgba.begin() + static_cast<long>(first.size())));
        EXPECT_EQ(first.size(), static_cast<std::size_t>(t.width) * 4 * static_cast<std::size_t>(half + 1));
        // Its bytes kept in memory instead: read where they lie, the same rows.
        Texture kept;
        ASSERT_TRUE(KeepPng(*bytes, kept, &why));
        EXPECT_EQ(Streamed(kept, kept.height - 1, ok, why), whole.rgba);
        EXPECT_TRUE(ok) << why;
    }

    // The file changes under the game: its last byte (past every row), or a byte of the last row
    // when only the first is asked for. The rows may come first; the read still says no.
    const Bytes original = w.Build();
    const Bytes& wide = made[1].second;
    // The second change lies before the closing IEND chunk (12 bytes) and the 4-byte CRC ahead of
    // it. A read of row 0 alone could stop long before that point, so the refusal shows that the
    // rest of the entry is still run through the checksum.
    for (const auto& [change, lastRow] : {std::pair{wide.size() - 1, 2}, std::pair{wide.size() - 20, 0}}) {
        Bytes changed = original;
        const auto at = std::search(changed.begin(), changed.end(), wide.begin(), wide.end());
        ASSERT_NE(at, changed.end());
        at[static_cast<long>(change)] ^= 0x01;
        // Opening succeeds although an entry is damaged; the mismatch shows when the entry is
        // read.
        std::shared_ptr<const BundleFile> later = BundleFile::FromMemory(changed, 0, &why);
        ASSERT_TRUE(later);
        // Loaded from the unchanged bundle and then pointed at the changed one, which stands for a
        // file that changed after loading.
        auto image = Stored(file, *file->Find("wide"));
        image->tex.stored = std::make_shared<EntryRef>(later, *later->Find("wide"));
        bool ok = true;
        // Both rounds expect the same text, so a message left from the first would otherwise hide
        // a missing one in the second.
        why.clear();
        Streamed(image->tex, lastRow, ok, why);
        EXPECT_FALSE(ok);
        EXPECT_EQ(why, "entry checksum mismatch");
    }
}
