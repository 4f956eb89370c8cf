/*
 * Checks clip decoding from bytes, playback timing and the record of audio operations. The tests
 * share one device, reached through AudioDevice::Get(), so the fixture opens it and starts the
 * records before each test body. Clips are built in memory or read from disk, handed to a Voice,
 * and followed by moving the device's time forward with Update(seconds) rather than by waiting.
 * What a voice did is then read back from isPlaying() and from the device's records.
 */
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice.h"
#include "support/wav_bytes.h"

using namespace engine::audio;

namespace {

class AudioNullDevice : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::Get().Open(true);
        AudioDevice::Get().StartRecords();
    }
    // The check here is EXPECT because gtest's ASSERT macros need a function returning void. A
    // clip that fails to decode is reported, but the null pointer still goes back to the caller.
    static std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
        auto c = AudioClip::FromBytes(name, shelter_test::MakeWav(seconds));
        EXPECT_TRUE(c);
        return c;
    }
};

}  // namespace

TEST_F(AudioNullDevice, ClipsDecodeWavAndRejectOtherBytes) {
    auto c = Clip("click1", 0.5);
    EXPECT_NEAR(c->length(), 0.5, 1e-3);
    EXPECT_EQ(c->frequency(), 8000);
    std::string why;
    EXPECT_FALSE(AudioClip::FromBytes("x", {'n', 'o', 'p', 'e'}, &why));
    EXPECT_FALSE(why.empty());
    // Twenty bytes cannot hold the 44 that a plain RIFF header with its format and data chunk
    // headers takes, so this input starts like a WAV and then breaks off.
    auto truncated = shelter_test::MakeWav(0.5);
    truncated.resize(20);
    EXPECT_FALSE(AudioClip::FromBytes("x", truncated, &why));
}

TEST_F(AudioNullDevice, EveryGeneratedClipDecodes) {
    const std::filesystem::path dir = std::filesystem::path(SHELTER_BINARY_DIR) / "generated/sound";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no generated sounds in " << dir;
    int clips = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string why;
        auto clip = AudioClip::FromBytes(e.path().stem().string(), std::move(bytes), &why);
        ASSERT_TRUE(clip) << e.path() << ": " << why;
        EXPECT_GT(clip->length(), 0.05) << e.path();
        ++clips;
    }
    // Guards against an empty or half-filled folder, where the loop above would pass without
    // checking much.
    EXPECT_GT(clips, 50);
}

TEST_F(AudioNullDevice, OggClipsTakeTheirLengthFromTheLastPage) {
    std::vector<std::uint8_t> b;
    // Appends one Ogg page: 27 header bytes, one segment size if there is a packet, then the
    // packet. The granule position is written low byte first. A packet must stay under 255 bytes,
    // because a segment size of 255 would mean that it continues.
    auto page = [&](std::uint8_t type, std::uint64_t granule, std::vector<std::uint8_t> packet) {
        const char* magic = "OggS";
        b.insert(b.end(), magic, magic + 4);
        b.push_back(0);
        b.push_back(type);
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
        b.insert(b.end(), 12, 0);  // serial, sequence, checksum
        b.push_back(packet.empty() ? 0 : 1);
        if (!packet.empty()) b.push_back(static_cast<std::uint8_t>(packet.size()));
        b.insert(b.end(), packet.begin(), packet.end());
    };
    // Vorbis identification fields: 2 channels, then the rate low byte first, 0x44 0xAC = 0xAC44 =
    // 44100 Hz. The last page's granule of 88200 samples therefore gives 88200 / 44100 = 2.0
    // seconds.
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x44, 0xAC, 0, 0};
    id.resize(30, 0);
    page(2, 0, id);
    page(4, 88200, {});
    auto clip = AudioClip::FromBytes("ZombieComing", b);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format(), AudioClip::Format::Ogg);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 2.0, 1e-9);
    b[28] = 5;  // not a Vorbis identification packet
    std::string why;
    EXPECT_FALSE(AudioClip::FromBytes("ZombieComing", b, &why));
    EXPECT_EQ(why, "bad OGG: not Vorbis");
}

TEST_F(AudioNullDevice, PlaybackRunsForTheClipLengthUnlessLooping) {
    Voice v("DefaultEffect_Audio");
    v.clip = Clip("a", 1.0);
    v.Play();
    EXPECT_TRUE(v.isPlaying());
    AudioDevice::Get().Update(0.6);
    EXPECT_TRUE(v.isPlaying());
    // Paused time must not count: 0.6 s of the 1.0 s clip is used, the 5 s pass while paused, and
    // the 0.5 s after UnPause covers the remaining 0.4 s.
    v.Pause();
    AudioDevice::Get().Update(5);
    EXPECT_FALSE(v.isPlaying());
    v.UnPause();
    EXPECT_TRUE(v.isPlaying());
    AudioDevice::Get().Update(0.5);
    EXPECT_FALSE(v.isPlaying());
    // Played again once the device has gone quiet: it still ends on time.
    v.Play();
    AudioDevice::Get().Update(0.5);
    EXPECT_TRUE(v.isPlaying());
    AudioDevice::Get().Update(0.6);
    EXPECT_FALSE(v.isPlaying());
    v.loop = true;
    v.Play();
    AudioDevice::Get().Update(10);
    EXPECT_TRUE(v.isPlaying());
    v.Stop();
    EXPECT_FALSE(v.isPlaying());
}

TEST_F(AudioNullDevice, OneShotsOverlapAndNeverTakeTheMusicChannel) {
    Voice music("DefaultBG_Audio");
    music.clip = Clip("BGM_Main", 100);
    music.loop = true;
    music.Play();
    Voice fx("DefaultEffect_Audio");
    auto click = Clip("click1", 1);
    const int shots = AudioDevice::Get().ChannelCount() + 20;  // more than every free channel
    // Update is not called in this test, so no shot ends by running out of time and the later ones
    // find the channels used up. Each call must still leave a record, including those beyond the
    // channel count.
    for (int i = 0; i < shots; ++i) fx.PlayOneShot(click, 0.5f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(fx.isPlaying());
    const auto plays = AudioDevice::Get().RecordsOf(AudioOpKind::PlayOneShot);
    ASSERT_EQ(plays.size(), static_cast<std::size_t>(shots));
    EXPECT_EQ(plays[0].source, "DefaultEffect_Audio");
    EXPECT_EQ(plays[0].clip, "click1");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    fx.Pause();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioNullDevice, RecordsCarryFrameSourceClipVolumeAndLoop) {
    std::int64_t frame = 41;
    // The counter reads the local by reference. It is 41 here and 42 at Play, so a record showing
    // 42 proves that the frame is read when the operation happens.
    AudioDevice::Get().SetFrameCounter([&] { return frame; });
    Voice v("Weapon");
    v.clip = Clip("Battle_Fire_AK", 0.2);
    v.loop = true;
    v.SetVolume(0.3f);
    frame = 42;
    v.Play();
    v.Stop();
    // The device outlives this test, so the counter must go before `frame` leaves scope. It is
    // cleared ahead of the ASSERT below, which may return early.
    AudioDevice::Get().SetFrameCounter(nullptr);
    const auto r = AudioDevice::Get().Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].frame, 42);
    EXPECT_EQ(r[0].kind, AudioOpKind::Play);
    EXPECT_EQ(r[0].source, "Weapon");
    EXPECT_EQ(r[0].clip, "Battle_Fire_AK");
    EXPECT_FLOAT_EQ(r[0].volume, 0.3f);
    EXPECT_TRUE(r[0].loop);
    EXPECT_EQ(r[1].kind, AudioOpKind::Stop);

    // A game never asks for the record: once it is stopped, sounds leave nothing behind.
    AudioDevice::Get().StopRecords();
    v.Play();
    v.Stop();
    EXPECT_TRUE(AudioDevice::Get().Records().empty());
    AudioDevice::Get().StartRecords();
    v.Play();
    EXPECT_EQ(AudioDevice::Get().Records().size(), 1u);
}
