/*
 * Plays one main sound on a dedicated channel and overlapping one-shots on shared ones. It holds
 * device tokens rather than sounds, so a token whose channel was reused is simply ignored by the
 * device. Operations are noted before the device acts on them.
 */
#include "engine/audio/voice.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

Voice::Voice(std::string n) : name(std::move(n)) {}

Voice::~Voice() {
    auto& dev = AudioDevice::Get();
    for (const auto& s : shots_) dev.Stop(s.token);
    if (channel_ >= 0) dev.ReleaseDedicatedChannel(channel_);
}

void Voice::Note(AudioOpKind kind, const AudioClip* c, float vol, bool lp) const {
    auto& dev = AudioDevice::Get();
    // Tested first so that no names are copied while nothing is recording.
    if (!dev.recording()) return;
    dev.Record({dev.Frame(), kind, name, c ? c->name() : std::string(), vol, lp, pitch});
}

// Drops one-shots whose channel has gone to another start. One that merely finished stays listed
// until then.
void Voice::Prune() {
    auto& dev = AudioDevice::Get();
    std::erase_if(shots_, [&](const Shot& s) { return !dev.Owns(s.token); });
}

void Voice::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    auto& dev = AudioDevice::Get();
    dev.SetVolume(main_, volume_);
    // A one-shot keeps its own scale: volume 0.8 with scale 0.5 sounds at 0.4.
    for (const auto& s : shots_) dev.SetVolume(s.token, volume_ * s.scale);
}

void Voice::Play() {
    auto& dev = AudioDevice::Get();
    paused_ = false;
    if (!clip) {
        dev.Stop(main_);
        return;
    }
    // If no channel can be dedicated, channel_ stays -1, Start picks a shared one, and the next
    // Play asks again.
    if (channel_ < 0) channel_ = dev.AcquireDedicatedChannel();
    Note(AudioOpKind::Play, clip.get(), volume_, loop);
    main_ = dev.Start(channel_, *clip, loop, volume_);
}

void Voice::PlayOneShot(const std::shared_ptr<AudioClip>& c, float scale) {
    if (!c) return;
    Prune();
    const float vol = volume_ * std::clamp(scale, 0.0f, 1.0f);
    Note(AudioOpKind::PlayOneShot, c.get(), vol, false);
    auto& dev = AudioDevice::Get();
    const AudioDevice::Token t = dev.Start(-1, *c, false, vol);
    if (t.valid()) {
        // A one-shot begun on a paused voice waits for UnPause like the others.
        if (paused_) dev.Pause(t);
        shots_.push_back({t, scale});
    }
}

void Voice::Pause() {
    paused_ = true;
    auto& dev = AudioDevice::Get();
    Note(AudioOpKind::Pause, clip.get(), volume_, loop);
    dev.Pause(main_);
    Prune();
    for (const auto& s : shots_) dev.Pause(s.token);
}

void Voice::UnPause() {
    paused_ = false;
    auto& dev = AudioDevice::Get();
    Note(AudioOpKind::UnPause, clip.get(), volume_, loop);
    dev.Resume(main_);
    Prune();
    for (const auto& s : shots_) dev.Resume(s.token);
}

void Voice::Stop() {
    auto& dev = AudioDevice::Get();
    Note(AudioOpKind::Stop, clip.get(), volume_, loop);
    dev.Stop(main_);
    for (const auto& s : shots_) dev.Stop(s.token);
    shots_.clear();
}

// Paused sounds do not count, so this is false while the voice is paused.
bool Voice::isPlaying() const {
    auto& dev = AudioDevice::Get();
    if (dev.Playing(main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [&](const Shot& s) { return dev.Playing(s.token); });
}

}  // namespace engine::audio
