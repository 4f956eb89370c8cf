// The growing rooms: the farm (Room_Farm, model RoomModle_Farm) and the vegetable cultivation room
// (Room_shuPei, model RoomModle_shuPei). Both run the ordinary production cycle and show growth on
// each workstation while it runs: the bubble calls the growth check every frame with the cycle's
// elapsed time, and the stage thresholds sit at 25 %, 50 % and 80 % of the cycle time (made at
// creation and at every load of the level rows).
//  - Farm field: empty -> stage 0 (25 %) -> stage 1 (50 %) -> stage 2 (80 %) -> 1 s harvest -> paid,
//    empty again. The worker waters while it grows.
//  - Vegetable bed: stage 0 at each cycle start -> stage 1 (25 %) -> stage 2 (50 %, its "Up" played
//    again at 80 %).
#pragma once

#include <array>
#include <vector>

#include "engine/core/object.h"
#include "game/base/room_base.h"
#include "game/base/room_model_lv.h"

namespace engine {
class Transform;
}
namespace engine::anim {
class Animator;
class Animation;
}  // namespace engine::anim

namespace game {

// The four growth thresholds of a cycle of T seconds: (0, 0.25 T, 0.5 T, 0.8 T); entry 0 unused.
std::array<float, 4> GrowthThresholds(float cycleSeconds);

// Plays a state from its start on every animator (or legacy animation) of an object and below.
void PlayStateFromStart(engine::Transform* t, std::string_view state);

// One growth-stage object and the animators found in it and its children (inactive ones too).
class VegLeafAnimator {
public:
    VegLeafAnimator() = default;
    explicit VegLeafAnimator(engine::Transform* stage);
    engine::Ref<engine::Transform> parent;
    void SetActive(bool on) const;
    void PlayGrow() const { Play("Up"); }
    void PlayIdle() const { Play("Idle"); }
    bool Shown() const;

private:
    void Play(std::string_view state) const;
};

class RoomModle_Farm : public RoomModelLv {
public:
    std::array<std::array<VegLeafAnimator, 3>, 4> fieldLv{};
    std::array<engine::Ref<engine::Transform>, 4> fieldShadow{};

    void OnInit(RoomBase* _room) override;
    void InitRoomWorkstation() override;
    bool UnlockRoomWorkstation() override;
    // Exactly stage s of the field is shown; -1 hides all three.
    void ShowFieldLvModel(int field, int stage);
    int ShownStage(int field) const;  // -1 when none

private:
    void TakeStages(int field);
};

class Room_Farm : public RoomBase {
public:
    std::array<std::array<bool, 4>, 4> fieldShow{};
    std::array<float, 4> fieldShowCD{};

    void OnInit(BuildingItem* item) override;
    void SetExcleData() override;
    void BeginWork(IRoomWorker* role) override;
    void WorkOver(IRoomWorker* role) override;
    void DismissEmployee(IRoomWorker* role) override;
    void CheckWorkCD(IRoomWorker* role, float elapsed) override { CheckFieldLvRender(role, elapsed); }

    void CheckFieldLvRender(IRoomWorker* role, float elapsed);
    void HarvestEnd(IRoomWorker* role);
    void ResedFieldLv(IRoomWorker* role);
    void ShowFieldLvModel(IRoomWorker* role, int stage);
    static constexpr float kHarvestSeconds = 1.f;
};

class RoomModle_shuPei : public RoomModelLv {
public:
    std::array<std::array<engine::Ref<engine::Transform>, 3>, 4> luoboLv{};
    std::array<engine::Ref<engine::Transform>, 4> luoboAnimat{};  // the plant group that plays "Up"

    void OnInit(RoomBase* _room) override;
    void InitRoomWorkstation() override;
    bool UnlockRoomWorkstation() override;
    void ShowLuoboLvModel(int bed, int stage);
    int ShownStage(int bed) const;

private:
    void TakeBed(int bed);
};

class Room_shuPei : public RoomBase {
public:
    std::vector<std::array<bool, 4>> luoboShow;
    std::array<float, 4> luoboShowCD{};

    void OnInit(BuildingItem* item) override;
    void SetExcleData() override;
    void BeginWork(IRoomWorker* role) override;
    void WorkOver(IRoomWorker* role) override;
    void DismissEmployee(IRoomWorker* role) override;
    bool OnBuildAdvance() override;
    void CheckWorkCD(IRoomWorker* role, float elapsed) override { CheckLuoboLvRender(role, elapsed); }

    void CheckLuoboLvRender(IRoomWorker* role, float elapsed);
    void ResetLuoboLv(IRoomWorker* role);
    void HideLuoboLv(IRoomWorker* role);
    bool HasValidLuoboIndex(IRoomWorker* role) const;

private:
    void ShowStage(IRoomWorker* role, int stage);
};

}  // namespace game
