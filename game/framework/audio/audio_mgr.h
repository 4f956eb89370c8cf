// AudioMgr: background music on one looping source, effects as overlapping one-shots on the
// default effect source (or a caller's own source), clips cached by name, pause and resume.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/config/seam.h"
#include "game/framework/util/singleton.h"

namespace engine::audio {
class AudioClip;
}

namespace game {

class AudioMgr : public Singleton_Keep<AudioMgr> {
public:
    using AudioClip = engine::audio::AudioClip;
    using AudioSource = engine::audio::AudioSource;
    // The asset loader's audio clip with bundle and asset name both `name`; null when it does not
    // load (the loader logs why).
    using ClipLoader = std::function<std::shared_ptr<AudioClip>(const std::string& name)>;
    // "AudioMgr::clipLoader"; default: the packed bundle's clips.
    static FnSeam<std::shared_ptr<AudioClip>(const std::string& name)>& clipLoader();

    // Loaded during Init, in this order.
    static constexpr const char* kPreloadClips[] = {"BGM_Main",    "BGM_Guide",   "Battle_Fire_AK",
                                                    "Battle_Fire_AK_wall", "ZombieComing", "click1"};

    engine::Ref<AudioSource> defaultBGAudioSource;
    engine::Ref<AudioSource> defaultEffectAudioSource;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> allAudioDictionary;
    std::vector<engine::Ref<AudioSource>> allEffectAudioSourceList;
    bool isPauseBG = false;
    float musicBGVolume_Excel = 1;

    bool IsPauseBG() const { return isPauseBG; }

    void Init();
    void LoadClip(const std::string& name, const std::function<void(const std::shared_ptr<AudioClip>&)>& action);
    void PlayMusicBG(const std::string& name, float tableVolume, bool loop);
    void SetMusicBGVolume(float settingVolume);
    void PlayMusicEff(const std::string& name, float tableVolume, AudioSource* source, bool loop);
    void SpotMusicEff(const engine::Ref<AudioSource>& source);
    void PauseBG();
    void ResumBG();
    void PauseEffect();
    void ResumEffect();
    void PauseAll();
    void ResumAll();
    void RestartMusic();

private:
    engine::Ref<AudioSource> MakeChild(const char* name, bool loop);
};

}  // namespace game
