/*
 * Follows the synthesiser from JSON description to sound file. Render is checked for clip length,
 * silence, pitch, looping and the wording of its errors, WriteWav and ReadWavInfo for agreeing on
 * the file layout, and the last test renders every description in content/sound. The name passed
 * to Render only labels its errors; no file is opened for it. The tests share no state and can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/tools/scratch_dir.h"
#include "tools/synth/synth.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace tools::synth;

namespace {

// Largest absolute sample, so negative swings count as well; an empty clip gives 0.
double Peak(const Clip& c) {
    double m = 0;
    for (float s : c.samples) m = std::max(m, static_cast<double>(std::abs(s)));
    return m;
}

}  // namespace

TEST(SynthClip, EffectLengthCoversStartsRepeatsAndTail) {
    const json desc = json::parse(R"({
      "sampleRate": 8000, "tail": 0.1,
      "voices": [
        {"wave": "square", "freq": 440, "duration": 0.1, "repeat": {"count": 3, "interval": 0.2}},
        {"wave": "noise", "duration": 0.05, "start": 0.3, "filter": {"type": "highpass", "cutoff": 2000}}
      ]})");
    const Clip c = Render(desc, "fx.json");
    EXPECT_EQ(c.sampleRate, 8000);
    EXPECT_FALSE(c.loop);
    // last repeat starts at 0.4 s and lasts 0.1 s, then 0.1 s of tail
    EXPECT_NEAR(c.Seconds(), 0.6, 1.5 / 8000);
    EXPECT_NEAR(Peak(c), 0.85, 1e-6) << "clips are normalised to the same peak";
    // silent gap between the first and second repeat (0.1 .. 0.2 s)
    for (int i = 810; i < 1590; ++i) ASSERT_EQ(c.samples[i], 0.f) << i;
}

TEST(SynthClip, NotesAndSweepsChangePitch) {
    // Estimates pitch by counting sign changes between two times: a sine changes sign twice per
    // cycle, so 440 Hz over 0.3 s gives about 264.
    auto zeroCrossings = [](const Clip& c, double from, double to) {
        int n = 0;
        const auto a = static_cast<std::size_t>(from * c.sampleRate), b = static_cast<std::size_t>(to * c.sampleRate);
        for (std::size_t i = a + 1; i < b; ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
        return n;
    };
    const Clip notes = Render(json::parse(R"({"voices": [{"wave": "sine", "freq": 440, "duration": 0.5,
        "attack": 0, "decay": 0, "sustain": 1, "release": 0, "notes": ["A4", "A5"], "step": 0.5}]})"),
                              "notes.json");
    // Each note lasts 0.5 s, so 0.1 to 0.4 s lies inside A4 and 0.6 to 0.9 s inside A5, clear of
    // the change between them.
    const int low = zeroCrossings(notes, 0.1, 0.4), high = zeroCrossings(notes, 0.6, 0.9);
    EXPECT_NEAR(low, 2 * 440 * 0.3, 3);
    EXPECT_NEAR(high, 2 * 880 * 0.3, 3);
    EXPECT_NEAR(NoteFrequency("A4", "x"), 440.0, 1e-9);
    // Covers a sharp, a flat and other octaves, which the A4 reference alone would not.
    EXPECT_NEAR(NoteFrequency("C#3", "x"), 138.591, 1e-3);
    EXPECT_NEAR(NoteFrequency("Bb2", "x"), 116.541, 1e-3);
}

TEST(SynthClip, MusicLoopsAreExactBarsAndSeamless) {
    const json desc = json::parse(R"({"music": {"bpm": 120, "beatsPerBar": 4, "bars": 4, "chords": ["Am", "F"],
      "parts": [{"role": "pad", "release": 1.5}, {"role": "bass", "steps": "x.x.x.x."}, {"role": "kick"},
                {"role": "hat", "steps": "xxxxxxxx"}]}})");
    const Clip c = Render(desc, "loop.json");
    EXPECT_TRUE(c.loop);
    // Four beats at 120 bpm take 2 s, so four bars are 8 s, or 176400 samples at the default rate,
    // as the description sets none.
    EXPECT_EQ(c.samples.size(), 4u * 2 * 22050) << "4 bars of 2 s";
    // The pad's release rings past the last bar and is folded onto the start, so the
    // loop's first samples already sound: no gap at the seam.
    double head = 0;
    for (int i = 0; i < 200; ++i) head += std::abs(c.samples[i]);
    EXPECT_GT(head, 0.0);
    // Compares every sample exactly, so anything random in the rendering must start from the same
    // seed each time.
    EXPECT_EQ(Render(desc, "loop.json").samples, c.samples) << "the same file renders the same";
}

TEST(SynthClip, BadDescriptionsNameFileAndFault) {
    // Each message is a fragment that may appear anywhere in the error text, which leaves the rest
    // of the wording free to change.
    struct Case {
        const char* desc;
        const char* message;
    } cases[] = {
        {R"({"voices": []})", "non-empty \"voices\""},
        {R"({"voices": [{"wave": "organ"}]})", "voice 0: unknown wave \"organ\""},
        {R"({"voices": [{"duration": -1}]})", "voice 0: \"duration\" = -1 is outside"},
        {R"({"voices": [{"notes": ["H4"]}]})", "bad note \"H4\""},
        {R"({"voices": [{"filter": {"type": "comb"}}]})", "unknown filter \"comb\""},
        {R"({"music": {"chords": ["Xm"], "parts": []}})", "bad chord \"Xm\""},
        {R"({"music": {"chords": ["Am"], "parts": [{"role": "choir"}]}})", "part 0: role must be"},
        {R"({"music": {"chords": ["Am"], "parts": [{"role": "lead"}]}})", "a lead needs a \"melody\""},
        {R"({"sampleRate": 100, "voices": [{}]})", "\"sampleRate\" = 100 is outside"},
        {R"([1, 2])", "must be a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desc);
        try {
            Render(json::parse(c.desc), "content/sound/Bad.json");
            // Reached only if Render accepted the bad description.
            ADD_FAILURE() << "no error";
        } catch (const SynthError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // "begins with" test for the file name.
            EXPECT_EQ(std::string(e.what()).rfind("content/sound/Bad.json: ", 0), 0u) << e.what();
        }
    }
    tools_test::ScratchDir dir;
    tools_test::WriteText(dir.path() / "Broken.json", "{\"voices\": [");
    // Malformed JSON must also arrive as SynthError, not as the JSON library's own exception.
    EXPECT_THROW(RenderFile(dir.path() / "Broken.json"), SynthError);
}

TEST(SynthWav, HeaderAndLengthMatchTheClip) {
    tools_test::ScratchDir dir;
    Clip c;
    c.sampleRate = 16000;
    c.samples.assign(12345, 0.25f);
    c.samples[0] = 2.f;  // clipped, not wrapped
    WriteWav(c, dir.path() / "a.wav");
    const WavInfo w = ReadWavInfo(dir.path() / "a.wav");
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.sampleRate, 16000);
    EXPECT_EQ(w.bitsPerSample, 16);
    EXPECT_EQ(w.frames, 12345u);
    // A 44-byte header plus 24690 bytes of samples makes 24734.
    EXPECT_EQ(fs::file_size(dir.path() / "a.wav"), 44u + 2 * 12345);
    const std::string bytes = tools_test::ReadText(dir.path() / "a.wav");
    // The first sample sits right after the header, low byte first. The unsigned casts stop a byte
    // of 0x80 or more from being sign-extended and spoiling the OR. An input of 2.0 must give the
    // maximum, 32767.
    EXPECT_EQ(static_cast<unsigned char>(bytes[44]) | static_cast<unsigned char>(bytes[45]) << 8, 32767);
    // Sixty bytes keep the whole header but only 8 of the 12345 samples it announces.
    tools_test::WriteText(dir.path() / "b.wav", bytes.substr(0, 60));
    EXPECT_THROW(ReadWavInfo(dir.path() / "b.wav"), SynthError) << "sizes disagree with the file";
}

// Every shipped clip renders: effects are short, music loops last 30 to 60 s.
TEST(SynthContent, EveryClipRendersWithSensibleLength) {
    const fs::path dir = fs::path(SHELTER_SOURCE_DIR) / "content" / "sound";
    int count = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        SCOPED_TRACE(e.path().filename().string());
        const Clip c = RenderFile(e.path());
        ++count;
        // Catches a clip that renders without an error but is silent or nearly so.
        EXPECT_GT(Peak(c), 0.5);
        if (c.loop) {
            EXPECT_GE(c.Seconds(), 30.0);
            EXPECT_LE(c.Seconds(), 60.0);
        } else {
            EXPECT_LE(c.Seconds(), 3.0);
        }
    }
    // Adding or removing a description means changing this number; it also keeps an empty folder
    // from passing.
    EXPECT_EQ(count, 79);
}
