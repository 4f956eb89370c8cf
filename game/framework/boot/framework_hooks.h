// The neighbours the framework calls above itself, as slots their owners set: the start-up (set
// by the boot), the tap and drag effects and the guide arrows (set by the screens), the next
// plot to show (set by the base), the survivors' model preloading (set by the survivors) and
// the resource balances and the monsters met that the widgets read (set by the game state).
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "game/config/seam.h"

namespace game {

class IGameBootHooks {
public:
    virtual ~IGameBootHooks() = default;
    // The loading scene's entry: the whole start-up in its fixed order.
    virtual void Launch() = 0;
};

class IScreenEffectHooks {
public:
    virtual ~IScreenEffectHooks() = default;
    virtual void PlayClick(glm::vec3 screenPos) = 0;
    virtual void PlayDrag(glm::vec3 screenPos) = 0;
    virtual void StopDrag() = 0;
};

class IGuideArrowHooks {
public:
    virtual ~IGuideArrowHooks() = default;
    virtual void ShowSceneGuideArror(glm::vec3 worldPos, int buildingId) = 0;
    virtual void HideGuidFinger() = 0;
    virtual void HideGuidePoint_3D_Obj() = 0;
};

class ILandPlotHooks {
public:
    virtual ~ILandPlotHooks() = default;
    // Where the next land to open shows its plot.
    virtual glm::vec3 GetCurShowBuildPlotWorldPostion() = 0;
};

class IRolePreloadHooks {
public:
    virtual ~IRolePreloadHooks() = default;
    virtual void PreloadSavedRoles(std::function<void(bool)> done) = 0;
    virtual void Cancel() = 0;
};

class IResourceCheckHooks {
public:
    virtual ~IResourceCheckHooks() = default;
    // The player has that amount of the resource in the current chapter (nothing is taken).
    virtual bool CheckResNum(int resId, int amount) = 0;
    // The balance of a resource in the current chapter, as a whole number.
    virtual int GetResNum(int resId) = 0;
    // The player has met that monster in the current chapter.
    virtual bool HasMetMonster(int monsterId) = 0;
};

struct FrameworkHooks {
    Seam<IGameBootHooks> boot{"FrameworkHooks::boot"};
    Seam<IScreenEffectHooks> screenEffects{"FrameworkHooks::screenEffects"};
    Seam<IGuideArrowHooks> guideArrows{"FrameworkHooks::guideArrows"};
    Seam<ILandPlotHooks> landPlots{"FrameworkHooks::landPlots"};
    Seam<IRolePreloadHooks> rolePreload{"FrameworkHooks::rolePreload"};
    Seam<IResourceCheckHooks> resources{"FrameworkHooks::resources"};

    static FrameworkHooks& Get();
};

}  // namespace game
