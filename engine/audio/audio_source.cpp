/*
 * Connects a game object's audio settings to a Voice, which does the playing. The public fields
 * can change at any time, so Sync copies them into the voice before the playback calls. Volume is
 * kept in the voice alone. Awake and the play calls also hook the device's Update to the end of
 * the engine's frame.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine::audio {
namespace {

// The device's per-frame bookkeeping rides on the engine that is running.
void AttachDeviceToEngine() {
    // Remembers the last engine hooked, so repeated calls do not advance the clock twice per
    // frame.
    static Engine* attached = nullptr;
    Engine* e = Engine::Current();
    if (!e || e == attached) return;
    attached = e;
    // Unscaled time keeps silent playback independent of the game's time scale.
    e->AddHook(FramePhase::EndOfFrame, [] { AudioDevice::Get().Update(Time::unscaledDeltaTime()); });
}

// Registers the component during static initialization. Volume needs a function because it has to
// go through the voice's clamping; a value that is not a number is refused.
[[maybe_unused]] const bool kRegistered = [] {
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("pitch", &AudioSource::pitch)
        .Field("volume", std::function<bool(AudioSource&, const nlohmann::json&)>(
                             [](AudioSource& s, const nlohmann::json& j) {
                                 if (!j.is_number()) return false;
                                 s.SetVolume(j.get<float>());
                                 return true;
                             }));
    return true;
}();

}  // namespace

AudioSource::AudioSource() : voice_(std::make_unique<Voice>("AudioSource")) {}

// The copy shares the clip but gets its own voice, so neither can stop the other's sounds.
// awakePlayed_ starts false, letting the copy play on awake itself.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      pitch(o.pitch),
      voice_(std::make_unique<Voice>(o.voice_->name)) {
    voice_->SetVolume(o.voice_->volume());
}

AudioSource::~AudioSource() = default;

// A changed loop does not affect a sound already started; it counts from the next Play.
void AudioSource::Sync() {
    if (gameObject()) voice_->name = gameObject()->name();
    voice_->clip = clip;
    voice_->loop = loop;
    voice_->pitch = pitch;
}

void AudioSource::Awake() {
    AttachDeviceToEngine();
    Sync();
}

void AudioSource::OnEnable() {
    // The flag is set only when something plays, so a source enabled without a clip can still play
    // on a later enable. After that, enabling again does not restart it.
    if (playOnAwake && clip && !awakePlayed_) {
        awakePlayed_ = true;
        Play();
    }
}

void AudioSource::OnDisable() { voice_->Stop(); }

void AudioSource::Play() {
    AttachDeviceToEngine();
    Sync();
    voice_->Play();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    AttachDeviceToEngine();
    Sync();
    voice_->PlayOneShot(c, volumeScale);
}

void AudioSource::Pause() {
    Sync();
    voice_->Pause();
}

void AudioSource::UnPause() {
    Sync();
    voice_->UnPause();
}

void AudioSource::Stop() {
    Sync();
    voice_->Stop();
}

}  // namespace engine::audio
