// StateRuntime: the persistent component that hands frame time, scene loads, background/return
// and quit to the save scheduler and the gain-effect tips.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class StateRuntime : public engine::Behaviour {
public:
    // Puts the runtime on its own kept object (the boot does it once the state is loaded).
    static StateRuntime* Create();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // On desktop "going to the background" is the window being minimised or hidden: the engine
    // reports that as a pause. A mere loss of keyboard focus saves nothing.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::uint64_t sceneLoadedId_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
