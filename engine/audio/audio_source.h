// AudioSource: the component that plays clips on its object (clip, loop, volume, pitch,
// playOnAwake, Play, PlayOneShot, Pause/UnPause, Stop, isPlaying).
#pragma once

#include <memory>

#include "engine/audio/voice.h"
#include "engine/core/component.h"

namespace engine::audio {

class AudioClip;

class AudioSource : public Behaviour {
public:
    AudioSource();
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    float pitch = 1;

    float volume() const { return voice_->volume(); }
    void SetVolume(float v) { voice_->SetVolume(v); }

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return voice_->isPlaying(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Sync();
    std::unique_ptr<Voice> voice_;
    bool awakePlayed_ = false;
};

}  // namespace engine::audio
