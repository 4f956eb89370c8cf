/*
 * Plays background music and sound effects through sources attached to one persistent object. Init
 * has to run first, as it creates the two default sources and fills the clip cache. Each play call
 * reads the current sound settings, gets its clip through LoadClip and starts it in the callback.
 * Pausing works on the background source and on a list of effect sources, which callers' own
 * sources join when they first play.
 */
#include "game/framework/audio/audio_mgr.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "game/framework/assets/framework_asset_sources.h"
#include "game/framework/boot/framework_game_state.h"

namespace game {
// A function-local static, so it is built on first use and can be reached during start-up whatever
// the order of static initialisation.
auto AudioMgr::clipLoader() -> FnSeam<std::shared_ptr<AudioClip>(const std::string& name)>& {
    static FnSeam<std::shared_ptr<AudioClip>(const std::string& name)> loader{"AudioMgr::clipLoader", &framework_sources::LoadClip};
    return loader;
}

engine::Ref<AudioMgr::AudioSource> AudioMgr::MakeChild(const char* name, bool loop) {
    engine::GameObject* go = engine::GameObject::Create(name, transform());
    go->transform()->SetLocalPosition(glm::vec3(0.0f));
    go->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    go->transform()->SetLocalScale(glm::vec3(1.0f));
    AudioSource* s = go->AddComponent<AudioSource>();
    s->loop = loop;
    // The source has no clip yet; it should sound only when a play call starts it.
    s->playOnAwake = false;
    return s;
}

void AudioMgr::Init() {
    defaultBGAudioSource = MakeChild("DefaultBG_Audio", true);
    defaultEffectAudioSource = MakeChild("DefaultEffect_Audio", false);
    // Listed from the start so that PauseEffect and ResumEffect reach it; PlayMusicEff adds only
    // sources passed by a caller.
    allEffectAudioSourceList.push_back(defaultEffectAudioSource);
    for (const char* name : kPreloadClips) LoadClip(name, nullptr);
    engine::Object::DontDestroyOnLoad(gameObject());
}

// Runs the action before returning, which is why the play methods can capture their locals by
// reference. A failed load is not cached and skips the action, so the next request tries again. A
// null action just fills the cache, as Init does.
void AudioMgr::LoadClip(const std::string& name,
                        const std::function<void(const std::shared_ptr<AudioClip>&)>& action) {
    if (auto it = allAudioDictionary.find(name); it != allAudioDictionary.end()) {
        if (action) action(it->second);
        return;
    }
    std::shared_ptr<AudioClip> clip = clipLoader()(name);
    if (!clip) return;
    allAudioDictionary.emplace(name, clip);
    if (action) action(clip);
}

void AudioMgr::PlayMusicBG(const std::string& name, float tableVolume, bool loop) {
    const SoundSettings settings = FrameworkGameState::Get().GetSoundSettings();
    if (!settings.isMusicOn) return;
    AudioSource* bg = defaultBGAudioSource.get();
    if (bg) bg->SetVolume(settings.musicVol * tableVolume);
    // Kept so that SetMusicBGVolume can rescale the playing track: a table volume of 0.8 at
    // setting 0.5 plays at 0.4, and moving the setting to 1 gives 0.8.
    musicBGVolume_Excel = tableVolume;
    LoadClip(name, [&](const std::shared_ptr<AudioClip>& clip) {
        AudioSource* src = defaultBGAudioSource.get();
        if (!src) {
            engine::Log::Error("找不到默认播放源！");
            return;
        }
        src->loop = loop;
        src->clip = clip;
        src->Play();
        if (isPauseBG) src->Pause();  // stays paused, on the new clip
    });
}

void AudioMgr::SetMusicBGVolume(float settingVolume) {
    if (AudioSource* bg = defaultBGAudioSource.get()) bg->SetVolume(musicBGVolume_Excel * settingVolume);
}

// Does nothing while effects are switched off. A null source means the default one, and the
// computed volume is applied to that default source only.
void AudioMgr::PlayMusicEff(const std::string& name, float tableVolume, AudioSource* source, bool loop) {
    const SoundSettings settings = FrameworkGameState::Get().GetSoundSettings();
    if (!settings.isEffectOn) return;
    if (AudioSource* def = defaultEffectAudioSource.get()) def->SetVolume(settings.effectVol * tableVolume);
    engine::Ref<AudioSource> passed = source;
    LoadClip(name, [&](const std::shared_ptr<AudioClip>& clip) {
        AudioSource* src = passed ? passed.get() : defaultEffectAudioSource.get();
        if (!src) return;
        src->clip = clip;
        src->loop = loop;
        src->pitch = 1;
        src->PlayOneShot(clip);
        // Listed once however often it plays, so a pause reaches it and repeated effects do not
        // grow the list.
        if (passed && std::find(allEffectAudioSourceList.begin(), allEffectAudioSourceList.end(), passed) ==
                          allEffectAudioSourceList.end()) {
            allEffectAudioSourceList.push_back(passed);
        }
    });
}

void AudioMgr::SpotMusicEff(const engine::Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->Stop();
    // A source that is already destroyed is also matched by id, so its entry can still be removed.
    std::erase_if(allEffectAudioSourceList, [&](const engine::Ref<AudioSource>& r) {
        return r.token() == source.token() || (source.IsDestroyed() && r.id() == source.id());
    });
}

void AudioMgr::PauseBG() {
    if (AudioSource* bg = defaultBGAudioSource.get()) bg->Pause();
    // Set even when there is no source, because PlayMusicBG reads it to keep a newly started track
    // paused.
    isPauseBG = true;
}

void AudioMgr::ResumBG() {
    if (AudioSource* bg = defaultBGAudioSource.get()) bg->UnPause();
    isPauseBG = false;
}

void AudioMgr::PauseEffect() {
    for (const auto& r : allEffectAudioSourceList) {
        // Sources destroyed since they were listed give null here and are passed over.
        if (AudioSource* s = r.get()) s->Pause();
    }
}

void AudioMgr::ResumEffect() {
    for (const auto& r : allEffectAudioSourceList) {
        if (AudioSource* s = r.get()) s->UnPause();
    }
}

// Only the music remembers being paused; an effect started after this call plays at once.
void AudioMgr::PauseAll() {
    PauseEffect();
    PauseBG();
}

void AudioMgr::ResumAll() {
    ResumEffect();
    ResumBG();
}

// Empties the list without stopping the sources; cached clips stay.
void AudioMgr::RestartMusic() { allEffectAudioSourceList.clear(); }

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)AudioMgr::clipLoader(), true);

}  // namespace game
