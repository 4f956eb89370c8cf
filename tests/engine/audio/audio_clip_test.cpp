// The SDL_mixer path, on SDL's dummy output so it runs on machines without sound hardware.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/voice.h"
#include "support/wav_bytes.h"

using namespace engine::audio;

TEST(AudioSdlDevice, PlaysPausesAndStopsOnMixerChannels) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice& dev = AudioDevice::Get();
    if (!dev.Open(false)) GTEST_SKIP() << "SDL could not open even the dummy output";
    EXPECT_FALSE(dev.IsNull());
    Voice music("DefaultBG_Audio");
    music.clip = AudioClip::FromBytes("BGM_Main", shelter_test::MakeWav(5.0, 22050));
    music.loop = true;
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    Voice fx("DefaultEffect_Audio");
    auto click = AudioClip::FromBytes("click1", shelter_test::MakeWav(0.5, 22050));
    for (int i = 0; i < dev.ChannelCount() + 4; ++i) fx.PlayOneShot(click);
    EXPECT_TRUE(music.isPlaying());  // one-shots never take the music's channel
    EXPECT_TRUE(fx.isPlaying());
    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    music.UnPause();
    EXPECT_TRUE(music.isPlaying());
    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
    // Bytes that pass the header check but the mixer cannot decode: silence, no crash.
    auto odd = shelter_test::MakeWav(0.1, 22050);
    odd[20] = 0x55;  // an unknown sample format
    if (auto clip = AudioClip::FromBytes("odd", odd)) {
        fx.PlayOneShot(clip);
    }
    dev.Close();
    EXPECT_TRUE(dev.IsNull());
    EXPECT_FALSE(music.isPlaying());
}

// A clip that can read its bytes again holds none: the mixer's first use reads them once and
// keeps only its decoded samples; a read that fails plays nothing and breaks nothing.
TEST(AudioSdlDevice, AClipThatReadsItsBytesAgainHoldsNoneAndReadsThemAtItsFirstPlayOnly) {
    int reads = 0;
    const auto wav = shelter_test::MakeWav(0.5, 22050);
    auto clip = AudioClip::FromBytes("click1", wav, nullptr, [&]() -> std::optional<std::vector<std::uint8_t>> {
        ++reads;
        return wav;
    });
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->bytes().empty());
    EXPECT_NEAR(clip->length(), 0.5, 1e-3);
    auto lost = AudioClip::FromBytes("lost", wav, nullptr, [] { return std::optional<std::vector<std::uint8_t>>(); });
    ASSERT_TRUE(lost);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice& dev = AudioDevice::Get();
    if (!dev.Open(false)) GTEST_SKIP() << "SDL could not open even the dummy output";
    Voice fx("DefaultEffect_Audio");
    fx.PlayOneShot(clip);
    fx.PlayOneShot(clip);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(clip->Chunk());
    EXPECT_TRUE(clip->bytes().empty());
    fx.PlayOneShot(lost);
    EXPECT_FALSE(lost->Chunk());
    dev.Close();
}
