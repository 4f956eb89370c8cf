// Voice: one sound source's playback on the device (clip, loop, volume, play, one-shots, pause, stop).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine::audio {

// One playing voice with Unity-like source controls; the AudioSource component wraps it.
class Voice {
public:
    explicit Voice(std::string name);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    std::string name;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float pitch = 1;  // recorded; the mixer plays every clip at its own rate

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1, applied to sounds already playing

    void Play();                                                             // the clip from the start
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float scale = 1);  // overlaps what plays
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;

private:
    void Note(AudioOpKind kind, const AudioClip* c, float vol, bool lp) const;
    void Prune();
    int channel_ = -1;
    AudioDevice::Token main_;
    struct Shot {
        AudioDevice::Token token;
        float scale = 1;
    };
    std::vector<Shot> shots_;
    float volume_ = 1;
    bool paused_ = false;
};

}  // namespace engine::audio
