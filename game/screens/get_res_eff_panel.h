// GetResEff_Panel: the resource-gain effects. A gain pops a "+N" label with the resource's icon;
// after flyTimeWait the number goes and the icon flies to its button on the HUD or the top
// resource bar, shrinking; near the end a copy of the button flashes over it and the collect sound
// plays. Any number run at once. Each effect's callback runs exactly once, whichever way it ends
// (landing, its deadline, the sweep of lost labels, a clear-all, the kill of its flight). Timings
// use unscaled time; the reward and collect sounds are each throttled to one per 0.4 s.
//
// GetResEff_AddResText is the pooled label's component; a label belongs to an effect only while
// its PlaybackVersion is the one the effect bound.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/audio/audio_types.h"
#include "game/framework/ui/ui_base.h"
#include "game/state/state_types.h"

namespace game {

class GetResEff_AddResText : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> icon_img;
    engine::Ref<engine::ui::Text> num_text;
    bool begin = false;
    float flyDelayLeft = 0;
    bool flyDelayFired = false;
    std::function<void(GetResEff_AddResText*, ResType)> flyDelayCallback;
    ResType id{};
    std::function<void()> action;
    int PlaybackVersion() const { return version_; }

    void OnInit(ResType resId, int addNum, float flyTimeWait, const std::string& iconName,
                std::function<void(GetResEff_AddResText*, ResType)> onFlyDelay, std::function<void()> onDone);
    void CancelPlayback();
    void OnFlyComplete();
    void BindFlyDelay(float seconds);
    void Update() override;
    void OnDisable() override { CancelPlayback(); }

private:
    int version_ = 0;
};

struct GetResEff_PanelData : UIData {};

class GetResEff_Panel : public UIBase {
public:
    static constexpr float flyNearEndRatio = 0.85f;
    static constexpr float getResAudioCooldown = 0.4f;

    struct RewardEffect {
        engine::Ref<GetResEff_AddResText> icon;
        int iconVersion = -1;
        engine::tween::Sequence sequence;
        engine::Ref<engine::GameObject> hitFx;
        std::function<void()> callback;
        float deadline = 0;
        bool finished = false;
        bool flying = false;
        bool OwnsIcon() const { return icon && icon->PlaybackVersion() == iconVersion; }
    };

    engine::Ref<engine::GameObject> shadow_obj;
    engine::Ref<engine::Transform> center_trans;
    engine::Ref<engine::Transform> Num_trans;
    engine::Ref<engine::Transform> Layout_trans;
    std::string addTextPoolName = "GetResEff_AddResText";
    float flyTime = 0.8f;
    float flyTimeWait = 1.0f;
    std::vector<std::shared_ptr<RewardEffect>> activeEffects;
    std::vector<std::shared_ptr<RewardEffect>> expiredEffects;
    bool clearingEffects = false;
    float lastGetRewardGeneralAudioTime = -999.f;
    float lastCollectResourceAudioTime = -999.f;
    // Effects completed so far (the headless log and tests read it).
    int completedEffects = 0;

    GetResEff_Panel();
    static void Build(GetResEff_Panel& panel);
    static GetResEff_Panel* Ins();

    void OnInit() override { RefreshShadow(); }
    void OnShow(const std::shared_ptr<UIData>&) override { RefreshShadow(); }
    void OnHide() override { ClearAll(); }
    void OnDisable() override { ClearAll(); }
    void OnDestroy() override;
    void Update() override;

    void Play(ResType id, int addNum, engine::Transform* pos, std::function<void()> action);
    void Play(const std::vector<ResType>& ids, const std::vector<int>& nums, std::function<void()> action);
    engine::Transform* GetTopPos(ResType id) const;
    void ClearAll();
    // False when the group's sound played less than 0.4 s of unscaled time ago.
    bool PlayGetResAudio(MusicType_UI type);

private:
    void Complete(const std::shared_ptr<RewardEffect>& e);
    void BeginFly(const std::shared_ptr<RewardEffect>& e, GetResEff_AddResText* label);
    void RefreshShadow();
};

}  // namespace game
