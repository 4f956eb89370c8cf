/*
 * Drives AudioMgr against an audio device that records its operations, so checks read sources and
 * records instead of listening. The fixture installs its own game state and clip loader before the
 * manager's Init, then the tests change sound settings in that state and send play, pause and
 * resume requests. Some requests go to the manager directly, others through FunctionMerge, which
 * turns a sound id into a table row first. The last test leaves the fixture out and loads the
 * preload clips from packed bundles.
 */
#include "game/framework/audio/audio_mgr.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/builtin_resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "game/config/config_tables.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/framework_game_state.h"
#include "game/state/function_merge.h"
#include "support/wav_bytes.h"

using namespace engine;
using engine::audio::AudioDevice;
using engine::audio::AudioOpKind;
using engine::audio::AudioSource;
using namespace game;

namespace {

// Members are destroyed in reverse order, so engine_ outlives state_ and loaded_. It is also built
// before SetUp runs, so an engine exists when AudioMgr::Ins() is first called.
class AudioMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::Get().Open(true);
        AudioDevice::Get().StartRecords();
        // A pointer to the member is installed, so a test that writes state_.sound changes what
        // the manager reads on its next request.
        FrameworkGameState::installed() = &state_;
        // Stands in for the bundle loader and notes each name asked for. The name "broken" returns
        // null to act out a failed load.
        AudioMgr::clipLoader() = [this](const std::string& name) -> std::shared_ptr<audio::AudioClip> {
            loaded_.push_back(name);
            if (name == "broken") return nullptr;
            // rfind(..., 0) == 0 is a starts-with test: "BGM_Main" becomes a 30 s clip, "click1" a
            // 0.5 s one.
            return audio::AudioClip::FromBytes(name, shelter_test::MakeWav(name.rfind("BGM", 0) == 0 ? 30.0 : 0.5));
        };
        mgr_ = AudioMgr::Ins();
        mgr_->Init();
        // Init has already loaded the preload clips through the hook, so the list is emptied to
        // show only later requests.
        loaded_.clear();
    }
    void TearDown() override {
        // The hooks are static and their lambdas capture the fixture or a test's locals, so they
        // must be cleared before those objects go away.
        AudioMgr::clipLoader() = nullptr;
        GameSounds::musicFileRows() = nullptr;
        GameSounds::battleSoundRows() = nullptr;
        GameSounds::bgMusicRows() = nullptr;
        FrameworkGameState::installed() = nullptr;
    }
    std::vector<audio::AudioOp> Plays(AudioOpKind k) const { return AudioDevice::Get().RecordsOf(k); }
    AudioSource* Bg() const { return mgr_->defaultBGAudioSource.get(); }
    AudioSource* Fx() const { return mgr_->defaultEffectAudioSource.get(); }

    Engine engine_;
    StandInGameState state_;
    AudioMgr* mgr_ = nullptr;
    std::vector<std::string> loaded_;
};

}  // namespace

TEST_F(AudioMgrTest, InitMakesTwoSourcesAndPreloadsTheSixClips) {
    ASSERT_TRUE(Bg() && Fx());
    EXPECT_EQ(Bg()->gameObject()->name(), "DefaultBG_Audio");
    EXPECT_EQ(Fx()->gameObject()->name(), "DefaultEffect_Audio");
    EXPECT_EQ(Bg()->transform()->parent(), mgr_->transform());
    EXPECT_TRUE(Bg()->loop);
    EXPECT_FALSE(Fx()->loop);
    EXPECT_FALSE(Bg()->isPlaying());
    // The default effect source is itself the first entry of the list, so weapon sources are
    // counted on top of one.
    ASSERT_EQ(mgr_->allEffectAudioSourceList.size(), 1u);
    EXPECT_EQ(mgr_->allEffectAudioSourceList[0].get(), Fx());
    for (const char* name : AudioMgr::kPreloadClips) EXPECT_TRUE(mgr_->allAudioDictionary.count(name)) << name;
    // Cached: a second request does not go back to the loader.
    mgr_->PlayMusicEff("click1", 1, nullptr, false);
    EXPECT_TRUE(loaded_.empty());
}

// With music off, a new request is dropped, not queued: the clip stays BGM_Main and ResumBG
// continues that one. Compare the next test, where music is only paused.
TEST_F(AudioMgrTest, MusicOffDropsRequestsAndOnResumesTheOldClip) {
    mgr_->PlayMusicBG("BGM_Main", 0.5f, true);
    EXPECT_TRUE(Bg()->isPlaying());
    state_.sound.isMusicOn = false;
    mgr_->PauseBG();
    mgr_->PlayMusicBG("BGM_Guide", 1, true);
    EXPECT_EQ(Bg()->clip->name(), "BGM_Main");
    EXPECT_FALSE(Bg()->isPlaying());
    state_.sound.isMusicOn = true;
    mgr_->ResumBG();
    EXPECT_TRUE(Bg()->isPlaying());
    EXPECT_EQ(Bg()->clip->name(), "BGM_Main");
    // One record covers the whole sequence: the dropped request adds no Play, and neither does
    // resuming.
    const auto plays = Plays(AudioOpKind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].source, "DefaultBG_Audio");
    EXPECT_TRUE(plays[0].loop);
}

// A pause with music still switched on accepts the new clip but holds it silent until ResumBG,
// which also clears the pause flag.
TEST_F(AudioMgrTest, PausedMusicSwitchesClipAndStaysPaused) {
    mgr_->PlayMusicBG("BGM_Main", 1, true);
    mgr_->PauseBG();
    mgr_->PlayMusicBG("BGM_Guide", 1, true);
    EXPECT_EQ(Bg()->clip->name(), "BGM_Guide");
    EXPECT_FALSE(Bg()->isPlaying());
    mgr_->ResumBG();
    EXPECT_TRUE(Bg()->isPlaying());
    EXPECT_FALSE(mgr_->IsPauseBG());
}

TEST_F(AudioMgrTest, MusicVolumeIsTableTimesSetting) {
    state_.sound.musicVol = 0.8f;
    mgr_->PlayMusicBG("BGM_Main", 0.5f, true);
    // 0.5 from the request times the 0.8 setting gives 0.4. The manager has to remember the 0.5,
    // because the later setting of 0.6 must yield 0.3.
    EXPECT_FLOAT_EQ(Bg()->volume(), 0.4f);
    mgr_->SetMusicBGVolume(0.6f);
    EXPECT_FLOAT_EQ(Bg()->volume(), 0.3f);
}

TEST_F(AudioMgrTest, EffectsOverlapAndEffectsOffChangesNothing) {
    state_.sound.effectVol = 0.5f;
    mgr_->PlayMusicEff("click1", 0.8f, nullptr, false);
    mgr_->PlayMusicEff("ZombieComing", 1, nullptr, false);
    auto shots = Plays(AudioOpKind::PlayOneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "click1");
    // Request volume 0.8 times the 0.5 setting.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_EQ(shots[1].clip, "ZombieComing");
    EXPECT_EQ(shots[1].source, "DefaultEffect_Audio");
    // Half the length of the 0.5 s test clips, so both shots are still sounding.
    AudioDevice::Get().Update(0.25);
    EXPECT_TRUE(Fx()->isPlaying());
    state_.sound.isEffectOn = false;
    mgr_->PlayMusicEff("click1", 0.1f, nullptr, false);
    EXPECT_EQ(Plays(AudioOpKind::PlayOneShot).size(), 2u);
    // Left by the ZombieComing request, 1 x 0.5. Had the refused request touched the source, it
    // would read 0.1 x 0.5 = 0.05.
    EXPECT_FLOAT_EQ(Fx()->volume(), 0.5f);
    // A clip that does not load makes the request silent.
    state_.sound.isEffectOn = true;
    mgr_->PlayMusicEff("broken", 1, nullptr, false);
    EXPECT_EQ(Plays(AudioOpKind::PlayOneShot).size(), 2u);
    // A failed load leaves no null entry in the cache.
    EXPECT_FALSE(mgr_->allAudioDictionary.count("broken"));
}

// Passing a source with the last argument true adds it to the effect list, and a repeat does not
// add it again: the default source plus the gun make 2.
TEST_F(AudioMgrTest, WeaponSourcesRegisterOnceAndDeadOnesAreSkipped) {
    GameObject* gun = GameObject::Create("Gun");
    AudioSource* own = gun->AddComponent<AudioSource>();
    own->playOnAwake = false;
    own->SetVolume(0.7f);
    state_.sound.effectVol = 0.5f;
    mgr_->PlayMusicEff("Battle_Fire_AK", 0.6f, own, true);
    mgr_->PlayMusicEff("Battle_Fire_AK", 0.6f, own, true);
    EXPECT_EQ(mgr_->allEffectAudioSourceList.size(), 2u);
    // 0.6 x 0.5.
    EXPECT_FLOAT_EQ(Fx()->volume(), 0.3f);  // the default source's volume is set anyway
    const auto shots = Plays(AudioOpKind::PlayOneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].source, "Gun");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.7f);  // the weapon plays at its own volume
    mgr_->PauseAll();
    EXPECT_FALSE(own->isPlaying());
    // The raw pointer dangles once the gun is destroyed, so a Ref is taken first and used for the
    // later call.
    Ref<AudioSource> ref = own;
    Object::DestroyImmediate(gun);
    mgr_->ResumAll();  // skips the dead source
    mgr_->SpotMusicEff(ref);
    // The gun's entry is gone and the default source remains. RestartMusic then empties the list,
    // default source included.
    EXPECT_EQ(mgr_->allEffectAudioSourceList.size(), 1u);
    mgr_->RestartMusic();
    EXPECT_TRUE(mgr_->allEffectAudioSourceList.empty());
}

// Destroying the game object takes its music source along, and the next request must log an error
// instead of using the dead source.
TEST_F(AudioMgrTest, LostMusicSourceIsReported) {
    Object::DestroyImmediate(Bg()->gameObject());
    Log::Capture cap;
    mgr_->PlayMusicBG("BGM_Main", 1, true);
    EXPECT_TRUE(cap.Contains("找不到默认播放源！"));
}

TEST_F(AudioMgrTest, SoundIdsMapToTableRowsByPosition) {
    std::vector<int> asked;
    // Builds a row source that notes the index and puts it in the clip name, so a clip "ui52"
    // proves that row 52 of the UI sheet was read.
    auto sheet = [&](const char* prefix) {
        return [&asked, prefix](int i) {
            asked.push_back(i);
            return SoundRow{std::string(prefix) + std::to_string(i), 0.5f};
        };
    };
    GameSounds::musicFileRows() = sheet("ui");
    GameSounds::battleSoundRows() = sheet("bat");
    GameSounds::bgMusicRows() = sheet("BGM_");
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Guide_BGM);
    // The same UI call sends this id to the looping music source, while M_Click went to the effect
    // source.
    EXPECT_EQ(Bg()->clip->name(), "ui52");
    EXPECT_TRUE(Bg()->loop);
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Battle_SwitchBGM);
    EXPECT_EQ(Bg()->clip->name(), "ui22");
    GameObject* gun = GameObject::Create("Gun");
    AudioSource* own = gun->AddComponent<AudioSource>();
    FunctionMerge::PlayMusicEff(BattleAudioType::B_Wall_Hit, own, false);
    FunctionMerge::PlayMainBGM(BGMusicType::BGM_Chapter2);
    EXPECT_EQ(Bg()->clip->name(), "BGM_1");
    FunctionMerge::SpotMusicEff(own);
    // One lookup for each of the five play calls, in call order. SpotMusicEff reads no row.
    EXPECT_EQ(asked, (std::vector<int>{0, 52, 22, 20, 1}));
    const auto shots = Plays(AudioOpKind::PlayOneShot);
    // Only the click and the wall hit are one-shots; the three music ids are not among them.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "ui0");
    EXPECT_EQ(shots[0].source, "DefaultEffect_Audio");
    EXPECT_EQ(shots[1].clip, "bat20");
    EXPECT_EQ(shots[1].source, "Gun");
    EXPECT_EQ(mgr_->allEffectAudioSourceList.size(), 1u);  // SpotMusicEff forgot the gun
}

TEST_F(AudioMgrTest, SoundIdsPlayTheAuthoredSoundSheets) {
    // Reads the tables from the source tree. With the row hooks null, ids resolve through these
    // sheets, which ties the enum positions to the authored rows.
    game::ConfigTables::textSource() = 
        game::ConfigTables::DirectorySource(std::filesystem::path(SHELTER_SOURCE_DIR) / "content/tables");
    // the sheets through their fronts (the fixture's set-up put no rows in)
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
    FunctionMerge::PlayMainBGM(BGMusicType::BGM_Chapter1);
    EXPECT_EQ(Bg()->clip->name(), "BGM_Main");
    FunctionMerge::PlayMusicEff(BattleAudioType::B_Wall_AK_Shoot, nullptr, false);
    const auto shots = Plays(AudioOpKind::PlayOneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "click1");
    EXPECT_EQ(shots[1].clip, "Battle_Fire_AK_wall");
    // The table source and the loaded tables are static, so both are dropped for the tests that
    // follow.
    game::ConfigTables::textSource() = nullptr;
    game::ConfigTables::ResetForTests();
}

// Uses no fixture, so the clip loader hook is not set here and clips come from the bundles.
// Without a packed build it skips instead of failing.
TEST(AudioMgrPacked, TheSixStartClipsLoadFromTheSoundBundles) {
    const std::filesystem::path streaming = std::filesystem::path(SHELTER_BINARY_DIR) / "app/streaming";
    if (!std::filesystem::exists(streaming / engine::assets::kBuiltinResourcesFile)) GTEST_SKIP() << "nothing packed";
    engine::platform::SetStreamingAssetsPath(streaming);
    engine::assets::Resources::Reset();
    AudioDevice::Get().Open(true);
    {
        // The inner scope ends the engine and its objects before the streaming path and resources
        // are reset below.
        Engine engine;
        // The asset loader must be ready first, because AudioMgr::Init loads its clips at once.
        ASSERT_TRUE(AssetsLoaderMgr::Ins()->Init());
        AudioMgr* mgr = AudioMgr::Ins();
        mgr->Init();
        for (const char* name : AudioMgr::kPreloadClips) {
            ASSERT_TRUE(mgr->allAudioDictionary.count(name)) << name;
            // The count check above keeps operator[] from inserting an empty entry. The length
            // bound rejects a clip that loads with next to no sound data.
            EXPECT_GT(mgr->allAudioDictionary[name]->length(), 0.05) << name;
        }
        Log::Capture cap;
        mgr->PlayMusicEff("NoSuchClip", 1, nullptr, false);  // the loader reports it; silence
        EXPECT_FALSE(mgr->allAudioDictionary.count("NoSuchClip"));
    }
    engine::platform::SetStreamingAssetsPath({});
    engine::assets::Resources::Reset();
}
