// A small synthesiser for the game's sounds: clip descriptions (voices with waveform,
// envelope, pitch sweep, noise, filter and repeats; or a looping music bar grid of
// chords, bass, arpeggio and drums) rendered to mono PCM and written as WAV.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools::synth {

// Bumped whenever clips render differently, so cached WAVs are redone.
inline constexpr const char* kSynthVersion = "synth 1";

class SynthError : public std::runtime_error {
public:
    SynthError(const std::string& file, const std::string& message) : std::runtime_error(file + ": " + message) {}
};

struct Clip {
    int sampleRate = 22050;
    bool loop = false;
    std::vector<float> samples;  // mono, -1..1
    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// Renders a clip description. `file` names the source in errors; the noise generator is
// seeded from it, so a clip renders the same every time.
Clip Render(const nlohmann::json& desc, const std::string& file);
Clip RenderFile(const std::filesystem::path& file);

// Frequency of a note name such as "A4", "C#3", "Bb2".
double NoteFrequency(const std::string& note, const std::string& file);

// 16-bit PCM mono WAV.
void WriteWav(const Clip& clip, const std::filesystem::path& path);

struct WavInfo {
    int channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    std::size_t frames = 0;
};
// Reads and checks a RIFF/WAVE header; throws SynthError when it is not PCM WAV.
WavInfo ReadWavInfo(const std::filesystem::path& path);

}  // namespace tools::synth
