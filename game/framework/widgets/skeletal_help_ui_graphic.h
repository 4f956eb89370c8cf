// SkeletalHelp_UIGraphic: loads a skeleton data asset from a bundle into the skeletal graphic
// beside it and offers a small playing interface (loop or once, once then loop, completion
// callbacks, skin, empty track, animation length).
#pragma once

#include <functional>
#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "engine/core/component.h"

namespace game {

class SkeletalHelp_UIGraphic : public engine::Behaviour {
public:
    std::string m_bundleName;
    std::string m_assetName;
    bool m_autoLoadSkeleton = false;
    std::function<void()> m_completeAction;

    engine::anim::SkeletonGraphic* Skeleton();

    void LoadSkeleton(std::function<void(engine::anim::SkeletonGraphic*)> callback = {});
    void LoadByEditor(std::function<void(engine::anim::SkeletonGraphic*)>) {}
    void LoadByAssetBundle(std::function<void(engine::anim::SkeletonGraphic*)> callback);
    void LoadSkeletonDataAsset(const std::string& abName, const std::string& assetName,
                               std::function<void(engine::anim::SkeletonGraphic*)> callback);
    void LoadSkeletonDataAsset(const std::string& abName, const std::string& assetName, std::function<void()> callback);
    void SetSkinName(const std::string& skinName);
    void PlayAnimation(const std::string& animationName, bool loop);
    void PlayAnimation(const std::string& animationName, bool loop, std::function<void()> completeAction);
    void PlayOnceAndLoopAnimation(const std::string& onceAniName, const std::string& loopAniName,
                                  std::function<void()> completeAction);
    void SetEmptyAnimation();
    void SetStartAnimation(const std::string& animationName);
    float GetAnimationLenth(const std::string& animationName);
    void OnTrackComplete(engine::anim::TrackEntry* entry);

    void Start() override;

private:
    bool Load(const std::string& abName, const std::string& assetName);
    engine::Ref<engine::anim::SkeletonGraphic> m_skeletalGraphic;
};

}  // namespace game
