// AudioClip: one decoded-on-demand sound (WAV or OGG Vorbis), kept with its bytes or with a way
// to read them again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine::audio {

class AudioClip {
public:
    enum class Format : std::uint8_t { Wav, Ogg };

    // Checks the bytes (RIFF/WAVE or Ogg Vorbis) and reads the length. Nothing on failure, with
    // the reason in *error.
    // With `readAgain` (the bundle entry the bytes came from) the clip keeps no bytes: the mixer's
    // first use reads them again, and its decoded samples are then the one copy held. Headless
    // (the null device never decodes) a clip holds nothing but its length.
    using Reader = std::function<std::optional<std::vector<std::uint8_t>>()>;
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                std::string* error = nullptr, Reader readAgain = {});
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    Format format() const { return format_; }
    double length() const { return length_; }  // seconds
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // The bytes held now: empty for a clip that reads them again (or once the mixer decoded them).
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    // The mixer's decoded sample data, made on first use while a real device is open
    // (null when the mixer cannot decode it; that is logged once).
    Mix_Chunk* Chunk();

private:
    AudioClip() = default;
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    std::string name_;
    Format format_ = Format::Wav;
    double length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    std::vector<std::uint8_t> bytes_;
    Reader readAgain_;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk_;
    bool chunkFailed_ = false;
};

}  // namespace engine::audio
