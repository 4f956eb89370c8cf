/*
 * Turns WAV or OGG bytes into a clip whose length, rate and channel count are known before
 * anything is decoded for playback. FromBytes picks a probe by the leading bytes and hands out a
 * clip only if that probe succeeds. Chunk later gives the mixer its samples, from the stored bytes
 * or from the reader, and caches the result or the failure.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/optional_libs.h"

namespace engine::audio {
namespace {

// Widening before the shift keeps the top byte out of a signed int's sign bit. Bytes 44 AC 00 00
// (hex) give 0xAC44, which is 44100.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t Le64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(Le32(p)) | static_cast<std::uint64_t>(Le32(p + 4)) << 32;
}

bool ProbeWav(const std::vector<std::uint8_t>& b, double& length, int& freq, int& channels, std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
    SDL_AudioSpec wav{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
        why = std::string("bad WAV: ") + SDL_GetError();
        return false;
    }
    SDL_FreeWAV(buf);
    // SDL reports len in bytes, so it is divided by the frame size and then the rate: 176400 bytes
    // of 16-bit stereo at 44100 Hz are 4-byte frames, hence 1.0 second.
    const int frameBytes = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    freq = wav.freq;
    channels = wav.channels;
    length = frameBytes > 0 && freq > 0 ? static_cast<double>(len) / frameBytes / freq : 0.0;
    return true;
}

// Ogg pages: "OggS", version, flags, granule (8), serial, sequence, crc, segment count, segment table.
bool ProbeOgg(const std::vector<std::uint8_t>& b, double& length, int& freq, int& channels, std::string& why) {
    // The 58-byte minimum also keeps b.size() - 27 below from wrapping around.
    if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) {
        why = "bad OGG: no Ogg page";
        return false;
    }
    const std::size_t segs = b[26];
    // The first packet follows the 27-byte header and the segment table. With one segment it
    // starts at byte 28, its channel count is at 39 and its rate at 40 to 43.
    const std::size_t packet = 27 + segs;
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) {
        why = "bad OGG: not Vorbis";
        return false;
    }
    channels = b[packet + 11];
    freq = static_cast<int>(Le32(&b[packet + 12]));
    if (channels <= 0 || freq <= 0) {
        why = "bad OGG: no channels or rate";
        return false;
    }
    std::uint64_t granule = 0;
    // Searches backwards for the last page header, whose granule position counts samples per
    // channel up to there; 88200 at 44100 Hz gives 2 seconds. The index is unsigned, so the break
    // at zero ends the loop.
    for (std::size_t i = b.size() - 27; i + 1 > 0; --i) {
        if (std::memcmp(&b[i], "OggS", 4) == 0) {
            granule = Le64(&b[i + 6]);
            break;
        }
        if (i == 0) break;
    }
    length = static_cast<double>(granule) / freq;
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string* error,
                                                Reader readAgain) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    std::string why;
    bool ok = false;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WAVE", 4) == 0) {
        clip->format_ = Format::Wav;
        ok = ProbeWav(bytes, clip->length_, clip->frequency_, clip->channels_, why);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        clip->format_ = Format::Ogg;
        ok = ProbeOgg(bytes, clip->length_, clip->frequency_, clip->channels_, why);
    } else {
        why = "neither WAV nor OGG";
    }
    if (!ok) {
        if (error) *error = why;
        return nullptr;
    }
    clip->name_ = std::move(name);
    // With a reader the bytes served only the probe and go away on return.
    if (readAgain) clip->readAgain_ = std::move(readAgain);
    else clip->bytes_ = std::move(bytes);
    return clip;
}

AudioClip::~AudioClip() = default;

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* c) const {
    if (c) platform::MixerLibrary()->FreeChunk(c);  // a chunk exists only once the mixer was loaded
}

Mix_Chunk* AudioClip::Chunk() {
    // A failure is remembered too, so later calls neither read nor log again.
    if (chunk_ || chunkFailed_) return chunk_.get();
    std::optional<std::vector<std::uint8_t>> again;
    if (bytes_.empty() && readAgain_) again = readAgain_();
    // SDL_RWFromConstMem does not copy, so b must outlive the load below.
    const std::vector<std::uint8_t>& b = again ? *again : bytes_;
    if (bytes_.empty() && !again) {
        chunkFailed_ = true;
        Log::Error("audio: cannot read clip " + name_ + " again");
        return nullptr;
    }
    const platform::MixerLib* mix = platform::MixerLibrary();
    SDL_RWops* rw = mix ? SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())) : nullptr;
    chunk_.reset(rw ? mix->LoadWAV_RW(rw, 1) : nullptr);
    if (!chunk_) {
        chunkFailed_ = true;
        Log::Error("audio: cannot decode clip " + name_ + ": " + Mix_GetError());
    }
    return chunk_.get();
}

}  // namespace engine::audio
