// The sound device: SDL_mixer channels, or a null device (headless, or no device opened) that
// plays silently on a simulated clock. Either keeps a record of every operation while a test
// asks for one.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip;

enum class AudioOpKind : std::uint8_t { Play, PlayOneShot, Pause, UnPause, Stop };
const char* AudioOpName(AudioOpKind kind);

struct AudioOp {
    std::int64_t frame = 0;
    AudioOpKind kind = AudioOpKind::Play;
    std::string source;  // the source's name (its object's name)
    std::string clip;    // "" when the operation has no clip
    float volume = 0;    // the volume the sound plays at (source volume × one-shot scale)
    bool loop = false;
    float pitch = 1;
};

class AudioDevice {
public:
    static AudioDevice& Get();

    // Opens the SDL_mixer device unless headless; falls back to the null device (logged) when none
    // opens. Returns true for a real device.
    bool Open(bool headless);
    void Close();  // back to the null device
    bool IsNull() const { return !real_; }

    // Per frame: the null device advances its playback clock. Records carry Time::frameCount
    // unless a counter is set.
    void Update(double deltaSeconds);
    void SetFrameCounter(std::function<std::int64_t()> counter);

    // Operation record, kept only between StartRecords and StopRecords (capped; the oldest half
    // is dropped when full). A game never asks for it, so its sounds cost no copies of names.
    void StartRecords();  // clears the record and keeps every later operation
    void StopRecords();
    bool recording() const { return recording_.load(std::memory_order_relaxed); }
    std::vector<AudioOp> Records() const;
    std::vector<AudioOp> RecordsOf(AudioOpKind kind) const;
    void Record(AudioOp op);
    std::int64_t Frame() const;

    // Channels, for the sources. A token is a channel plus the start it belongs to; a later start
    // on the channel invalidates older tokens.
    struct Token {
        int channel = -1;
        std::uint64_t generation = 0;
        bool valid() const { return channel >= 0; }
    };
    int AcquireDedicatedChannel();  // a channel no one-shot will ever take
    void ReleaseDedicatedChannel(int channel);
    Token Start(int channel, AudioClip& clip, bool loop, float volume);  // channel -1: a free one-shot channel
    bool Owns(Token t) const;
    bool Playing(Token t) const;  // sounding and not paused
    bool Paused(Token t) const;
    void Pause(Token t);
    void Resume(Token t);
    void Stop(Token t);
    void SetVolume(Token t, float volume);
    int ChannelCount() const;

private:
    struct Channel {
        bool dedicated = false;
        bool active = false;  // playing or paused (null device)
        bool paused = false;
        bool loop = false;
        double length = 0;
        double elapsed = 0;
        std::uint64_t generation = 0;
        std::uint64_t startOrder = 0;
    };
    bool ActiveLocked(int ch) const;
    void GrowLocked(int by);

    mutable std::recursive_mutex mutex_;
    bool real_ = false;
    // Up whenever some channel may be sounding (active and not paused): raised by Start and
    // Resume, put down by the frame's Update when it finds none. A frame with nothing playing
    // then neither locks nor walks the channels.
    std::atomic<bool> maySound_ = false;
    std::vector<Channel> channels_;
    std::uint64_t starts_ = 0;
    std::function<std::int64_t()> frameCounter_;
    std::atomic<bool> recording_ = false;
    std::vector<AudioOp> records_;
};

}  // namespace engine::audio
