/*
 * Plays clips on numbered channels, through SDL_mixer when Open succeeds and otherwise on a clock
 * that Update advances. Start claims a channel, raises its generation and returns both as a token;
 * the token calls do nothing, or answer false, once that generation has moved on. Channel state is
 * guarded by one recursive mutex, so locked methods can call each other. The channel table is
 * filled on first use, so playback works even if Open was not called.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/optional_libs.h"

namespace engine::audio {
namespace {

constexpr int kInitialChannels = 48;
constexpr int kGrowBy = 16;
constexpr int kMaxChannels = 256;
// Record drops the oldest 100,000 entries when this is reached, so the erase cost is spread over
// many calls.
constexpr std::size_t kMaxRecords = 200'000;

// The mixer's functions: only reached once Open found the library (`real_`).
const platform::MixerLib& Mix() { return *platform::MixerLibrary(); }

// Adding 0.5 rounds to nearest: with the mixer's maximum of 128, 0.7 gives 89.6 and so 90.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

const char* AudioOpName(AudioOpKind kind) {
    switch (kind) {
        case AudioOpKind::Play: return "Play";
        case AudioOpKind::PlayOneShot: return "PlayOneShot";
        case AudioOpKind::Pause: return "Pause";
        case AudioOpKind::UnPause: return "UnPause";
        case AudioOpKind::Stop: return "Stop";
    }
    return "?";
}

AudioDevice& AudioDevice::Get() {
    static AudioDevice device;
    return device;
}

bool AudioDevice::Open(bool headless) {
    std::lock_guard lock(mutex_);
    // An open real device stays open and reports true, even if this call asks for headless.
    if (real_) return true;
    // Done before the early returns so the null device has channels too. real_ is still false, so
    // the mixer is not touched.
    if (channels_.empty()) GrowLocked(kInitialChannels);
    if (headless) return false;
    if (!platform::MixerLibrary()) {
        Log::Warning("audio: no sound mixer library; playing silently");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    Mix().Init(MIX_INIT_OGG);
    if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("audio: cannot open the sound device (") + Mix_GetError() + "); playing silently");
        // Undoes the two steps above in reverse order, leaving the null device in charge.
        Mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Mixer channel numbers are indices into channels_, so the two counts must match.
    Mix().AllocateChannels(static_cast<int>(channels_.size()));
    for (auto& c : channels_) c.active = false;
    real_ = true;
    return true;
}

void AudioDevice::Close() {
    std::lock_guard lock(mutex_);
    if (!real_) return;
    Mix().HaltChannel(-1);
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    real_ = false;
    for (auto& c : channels_) {
        c.active = false;
        // Tokens from before the close stop matching. The dedicated flags stay, so voices keep
        // their channel numbers.
        ++c.generation;
    }
}

// Ends silent sounds on time: a 1.5 second clip that does not loop, stepped by 0.5, goes inactive
// on the third call. Looping channels stay active until stopped or reused, and paused ones do not
// age.
void AudioDevice::Update(double deltaSeconds) {
    if (!maySound_.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(mutex_);
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (real_ || !(deltaSeconds > 0)) return;
    bool sounding = false;
    for (auto& c : channels_) {
        if (!c.active || c.paused) continue;
        c.elapsed += deltaSeconds;
        if (!c.loop && c.elapsed >= c.length) c.active = false;
        else sounding = true;
    }
    // Stored under the lock, so it cannot overwrite the flag a concurrent Start or Resume raises.
    // Paused channels do not count; Resume raises the flag again.
    maySound_.store(sounding, std::memory_order_relaxed);
}

void AudioDevice::SetFrameCounter(std::function<std::int64_t()> counter) {
    std::lock_guard lock(mutex_);
    frameCounter_ = std::move(counter);
}

std::int64_t AudioDevice::Frame() const {
    std::lock_guard lock(mutex_);
    // The counter runs with the lock held, so it must not wait on another thread that needs the
    // device.
    return frameCounter_ ? frameCounter_() : Time::frameCount();
}

std::vector<AudioOp> AudioDevice::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<AudioOp> AudioDevice::RecordsOf(AudioOpKind kind) const {
    std::lock_guard lock(mutex_);
    std::vector<AudioOp> out;
    for (const auto& r : records_) {
        if (r.kind == kind) out.push_back(r);
    }
    return out;
}

void AudioDevice::StartRecords() {
    std::lock_guard lock(mutex_);
    records_.clear();
    recording_ = true;
}

void AudioDevice::StopRecords() {
    std::lock_guard lock(mutex_);
    recording_ = false;
    // Callers must copy the records out before stopping, since they are discarded here.
    records_.clear();
    records_.shrink_to_fit();
}

void AudioDevice::Record(AudioOp op) {
    std::lock_guard lock(mutex_);
    // Checked again under the lock, because recording may have stopped since the caller looked.
    if (!recording_) return;
    if (records_.size() >= kMaxRecords) records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
    records_.push_back(std::move(op));
}

// The caller holds mutex_. From 48 channels, thirteen steps of 16 reach the cap of 256 exactly.
// Resizing can move the elements, so no Channel reference may be kept across this call.
void AudioDevice::GrowLocked(int by) {
    const int from = static_cast<int>(channels_.size());
    const int to = std::min(kMaxChannels, from + by);
    channels_.resize(static_cast<std::size_t>(to));
    if (real_) Mix().AllocateChannels(to);
}

bool AudioDevice::ActiveLocked(int ch) const {
    // The active flag is not cleared when a real sound ends, so the mixer is asked instead. Its
    // answer counts a paused channel as playing, which keeps that channel from being handed out.
    if (real_) return Mix().Playing(ch) != 0;
    return channels_[static_cast<std::size_t>(ch)].active;
}

int AudioDevice::ChannelCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(channels_.size());
}

int AudioDevice::AcquireDedicatedChannel() {
    std::lock_guard lock(mutex_);
    if (channels_.empty()) GrowLocked(kInitialChannels);
    // The second pass runs after growing and finds one of the new channels. At the cap with
    // nothing free the result is -1; sounding one-shots are not cut off here.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
            auto& c = channels_[static_cast<std::size_t>(i)];
            if (!c.dedicated && !ActiveLocked(i)) {
                c.dedicated = true;
                return i;
            }
        }
        if (static_cast<int>(channels_.size()) >= kMaxChannels) break;
        GrowLocked(kGrowBy);
    }
    return -1;
}

void AudioDevice::ReleaseDedicatedChannel(int channel) {
    std::lock_guard lock(mutex_);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    auto& c = channels_[static_cast<std::size_t>(channel)];
    c.dedicated = false;
    if (real_) Mix().HaltChannel(channel);
    c.active = false;
    // Makes tokens for the released channel stale, so its former holder cannot stop a later sound
    // there.
    ++c.generation;
}

AudioDevice::Token AudioDevice::Start(int channel, AudioClip& clip, bool loop, float volume) {
    std::lock_guard lock(mutex_);
    if (channels_.empty()) GrowLocked(kInitialChannels);
    if (channel < 0) {
        // Looks for a free shared channel, growing the table once if there is none.
        for (int pass = 0; pass < 2 && channel < 0; ++pass) {
            for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
                if (!channels_[static_cast<std::size_t>(i)].dedicated && !ActiveLocked(i)) {
                    channel = i;
                    break;
                }
            }
            if (channel < 0 && static_cast<int>(channels_.size()) < kMaxChannels) GrowLocked(kGrowBy);
        }
        if (channel < 0) {  // every one-shot channel busy: take the one that started first
            std::uint64_t oldest = UINT64_MAX;
            for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
                const auto& c = channels_[static_cast<std::size_t>(i)];
                // With start orders 7, 3 and 9 the channel holding 3 is taken. Dedicated channels
                // are skipped, so if all are dedicated the start fails with an invalid token.
                if (!c.dedicated && c.startOrder < oldest) {
                    oldest = c.startOrder;
                    channel = i;
                }
            }
        }
        if (channel < 0) return {};
    }
    if (channel >= static_cast<int>(channels_.size())) return {};
    // Taken only after any growth, which could have left the reference dangling.
    auto& c = channels_[static_cast<std::size_t>(channel)];
    // From here on, tokens of the channel's previous sound no longer match.
    ++c.generation;
    c.startOrder = ++starts_;
    c.loop = loop;
    c.length = clip.length();
    c.elapsed = 0;
    c.paused = false;
    c.active = true;
    maySound_.store(true, std::memory_order_relaxed);
    if (real_) {
        // The first real play of a clip decodes it here, with the device lock held.
        Mix_Chunk* chunk = clip.Chunk();
        Mix().HaltChannel(channel);
        if (chunk) {
            // Set before playing so the first samples already have the right volume. A loop count
            // of -1 repeats forever and 0 plays once; the final -1 sets no time limit.
            Mix().Volume(channel, MixVolume(volume));
            if (Mix().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
                Log::Error("audio: cannot play " + clip.name() + ": " + Mix_GetError());
            }
        }
    }
    return {channel, c.generation};
}

// Stays true after the sound has ended, until the channel is started again, released or closed. A
// default token has channel -1 and fails the range check.
bool AudioDevice::Owns(Token t) const {
    std::lock_guard lock(mutex_);
    return t.channel >= 0 && t.channel < static_cast<int>(channels_.size()) &&
           channels_[static_cast<std::size_t>(t.channel)].generation == t.generation;
}

bool AudioDevice::Playing(Token t) const {
    std::lock_guard lock(mutex_);
    // Owns goes first because it also proves the channel index is in range.
    if (!Owns(t) || !ActiveLocked(t.channel)) return false;
    return real_ ? Mix().Paused(t.channel) == 0 : !channels_[static_cast<std::size_t>(t.channel)].paused;
}

bool AudioDevice::Paused(Token t) const {
    std::lock_guard lock(mutex_);
    if (!Owns(t) || !ActiveLocked(t.channel)) return false;
    return real_ ? Mix().Paused(t.channel) != 0 : channels_[static_cast<std::size_t>(t.channel)].paused;
}

void AudioDevice::Pause(Token t) {
    std::lock_guard lock(mutex_);
    if (!Owns(t)) return;
    channels_[static_cast<std::size_t>(t.channel)].paused = true;
    if (real_) Mix().Pause(t.channel);
}

void AudioDevice::Resume(Token t) {
    std::lock_guard lock(mutex_);
    if (!Owns(t)) return;
    channels_[static_cast<std::size_t>(t.channel)].paused = false;
    maySound_.store(true, std::memory_order_relaxed);
    if (real_) Mix().Resume(t.channel);
}

// The generation is left alone, so the token still owns the channel, but Playing now answers
// false.
void AudioDevice::Stop(Token t) {
    std::lock_guard lock(mutex_);
    if (!Owns(t)) return;
    auto& c = channels_[static_cast<std::size_t>(t.channel)];
    c.active = false;
    c.paused = false;
    if (real_) Mix().HaltChannel(t.channel);
}

void AudioDevice::SetVolume(Token t, float volume) {
    std::lock_guard lock(mutex_);
    if (!Owns(t)) return;
    // The null device keeps no volume.
    if (real_) Mix().Volume(t.channel, MixVolume(volume));
}

}  // namespace engine::audio
