// Role_Battle: the shooter on a battle body — the soldiers on towers and wall posts and the
// heroes posted to the wall. It picks a target among the monsters in its post's range, turns to
// it, plays fire, reload and idle clips, spawns a pooled bullet on each hit event of the fire
// clip, spends the post's rounds, sweeps the flamethrower's beam, and fills quiet times with
// idle variants and one top-up reload. The post owns the magazine and the reload timer; the
// shooter only asks for reloads and plays them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/defence/monster_normal_atk.h"  // BattleState

namespace engine::audio {
class AudioSource;
}
namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::anim {
class Animator;
struct AnimationEvent;
}  // namespace engine::anim

namespace game {

class CityWall_Door;
class Monster_Base;
class ICombatRole;
class RoleBoneCol;
class Tower;

class Role_Battle : public engine::Behaviour {
public:
    enum class WeaponAttackType : int { SingleShot = 0, AutoFire = 1, Flamethrower = 2 };

    struct MenSoldierGunFirePoint {
        std::string boneName;
        glm::vec3 localPos{0.f};
        glm::vec3 localEuler{0.f};
    };

    // One row of the gun table (index 0 … 8).
    struct GunRow {
        int hitEvents = 1;
        WeaponAttackType type = WeaponAttackType::SingleShot;
        // Pool names, made once with the table so a shot builds no name ("": none).
        std::string launchEffect;
        std::string bullet;
        std::string skillLaunchEffect;
        std::string skillBullet;
        float towerYawOffset = 0.f;
        MenSoldierGunFirePoint tutorialMuzzle;
    };
    static const std::array<GunRow, 9>& GunTable();
    // The gun id of a 0-based index: index + 1 on a tower, 6 on the wall.
    static int GunId(int gunIndex, bool onWall) { return onWall ? 6 : gunIndex + 1; }

    // --- fields, in order ---
    static inline const std::vector<Monster_Base*> EmptyMonsterList{};
    static constexpr std::array<int, 9> GunHitEventCounts{4, 1, 1, 0, 1, 1, 5, 1, 4};
    ICombatRole* roleBase = nullptr;            // the posted role (see Role())
    engine::Ref<engine::Behaviour> roleLife;   // its component, for its life
    engine::Ref<engine::Transform> bulletPos;
    std::vector<engine::Ref<engine::Transform>> battleFirePoints;  // 9 muzzles by gun index
    int curGunIndex = 0;
    Tower* tower = nullptr;
    engine::Ref<CityWall_Door> Door;
    bool _suppliedBulletsOnceOnDeploy = false;
    engine::Ref<engine::anim::Animator> _animator;
    bool beginCombat = false;
    engine::Ref<Monster_Base> target_monster;
    engine::Ref<RoleBoneCol> roleBoneCol;
    BattleState battleState = BattleState::idle;
    bool beginAtk = false;
    float atkCD_DownTime = 0.f;
    engine::Ref<engine::GameObject> flamethrowerEffect;
    std::string currentFlamethrowerEffectName;
    float flamethrowerTickTimer = 0.f;
    float _nextIdleVariantSwitchTime = 0.f;
    float _noTargetSinceTime = -1.f;
    float _idleVariantFirstJitter = 0.f;
    bool _noTargetIdleReloadDone = false;
    engine::Ref<engine::audio::AudioSource> atkAudioSource;
    glm::vec3 targetRota{0.f};
    bool _hadCombatTargetForFacing = false;
    float _restoreDefaultFacingAt = -1.f;
    float HeroYRotationOffset = 0.f;

    // --- constants ---
    static constexpr float FlamethrowerTickInterval = 0.5f;
    static constexpr float NoTargetIdleVariantDelay = 5.f;
    static constexpr float NoTargetIdleReloadDelay = 10.f;
    static constexpr float NoTargetRestoreFacingDelay = 2.f;
    static constexpr float WallAimSearchMinY = -90.f;
    static constexpr float WallAimSearchMaxY = 90.f;
    static constexpr float WallAimSearchStep = 2.f;
    static constexpr float WallAimRefineStep = 0.5f;
    static constexpr float MinAtkCd = 0.05f;
    static constexpr const char* SoldierAnimIdle = "Idle";
    static constexpr const char* SoldierAnimAtk = "Atk";
    static constexpr const char* SoldierAnimRelod = "Relod";
    static constexpr const char* SoldierAnimIdleX1 = "IdleX1";
    static constexpr const char* SoldierAnimIdleX2 = "IdleX2";
    static constexpr const char* MenSoldierRightHandPath =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/"
        "Bip001 R Forearm/Bip001 R Hand";
    // Fixed extra yaw of wall slots 0 … 3 when the screen aim cannot run (no muzzle or camera).
    static constexpr std::array<float, 4> WallSlotFixedYaw{11.f, 27.f, 0.f, 16.f};

    // --- operations ---
    void OnInit();
    void BindRole(ICombatRole* role);
    // The posted role while it lives, else null.
    ICombatRole* Role() const;
    void SetGunIndex(int gunIndex);
    void RefreshBulletPos();
    void ApplySoldierBattleController(int gunIndex);
    void StandToBattle_tower(Tower* t);
    void StandToBattle_tower(CityWall_Door* door);
    void CombatOver();
    void ReassignTarget();
    void MonsterDeath(Monster_Base* monster);
    void BeginReload();
    void OnReloadOver();
    bool TryBeginTowerSkill();

    int hit() const;
    float atkCD() const;
    engine::anim::Animator* animator() const;
    int wallPosIndex() const;
    bool _beginCombat() const { return beginCombat; }
    WeaponAttackType CurWeaponAttackType() const;

    void AnimatorEvent_AtkHit();
    void AnimatorEvent_AtkEnd();
    void AnimatorEvent_AtkEff() {}
    void AnimatorEvent_AtkGuide();

    // The per-frame combat step and the after-animation aim (Update / LateUpdate call them).
    void CombatStep(float dt);
    void ApplyWallAimAfterAnimation();

    // The post's range list: the tower's, the door's shared list, else the empty list.
    const std::vector<Monster_Base*>& RangeList() const;
    // Target choice (public for the door's reassignment and the tests).
    void CheckTarget();
    // The extra yaw the wall aim picks for a slot: fixed without muzzle or camera, else the
    // screen search. `base` is the rotation after looking at the aim point (Euler degrees).
    float WallAimYaw(int slot) const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void NormalAtk();
    void StopContinuousAttack(bool backToIdle);
    void PlayBattleIdle();
    void PlayIdleVariant();
    void SetDir();
    // Turns the body to the target (the look, then the slot's aim search or a fixed yaw).
    void FaceTarget(Monster_Base* m);
    void FlamethrowerStep(float dt);
    void FlamethrowerTick();
    void StartFlameEffect(const std::string& name);
    void StopFlameEffect();
    void SpendShot();
    void AskPostReload();
    void HandleTowerOutOfAmmo();
    // The last facing set on a target, with what it was made of: the body's and the muzzle's
    // versions right after the turn (a change of their own values, their parents' or anything
    // above them bumps those), the target's place, the turn's kind (a wall slot's aim search, else
    // a fixed yaw) and, for the search, the camera and the screen. The turn looks at the target
    // first, which sets the body's rotation afresh, so with all of that the same it would store the
    // rotation the body still holds, bit for bit: the look, the search and the yaw are left out.
    // Update and LateUpdate each ask for the facing; mostly nothing changed in between.
    struct FacingMemo {
        static constexpr std::size_t kKey = 18;
        std::array<float, kKey> key{};
        const engine::Transform* body = nullptr;
        const engine::Transform* muzzle = nullptr;
        const engine::Camera* camera = nullptr;
        std::uint64_t bodyVersion = 0, muzzleVersion = 0;
        int kind = 0;
        glm::vec3 aim{0.f};
        float yaw = 0.f;  // the turn after the look
        bool valid = false;
    };
    FacingMemo facing_{};
    // An empty post: the wall asks for the slot's reload, a tower handles its empty magazine; true then.
    bool HandleOutOfAmmo();
    void FireBullet(const std::string& bulletName, const std::string& launchEffect);
    void Play(const char* state, float normalizedTime = 0.f);
    float ClipLength(const std::string& state) const;
    std::string FireState() const;
    std::string ReloadState() const;
    std::string IdleState() const;
    std::string IdleVariantState() const;
    bool IsHero() const;
    bool IsOnScreen() const;
    void RegisterEvents();

    bool eventsRegistered_ = false;
    bool firstShotLogged_ = false;  // the first shot of a battle is logged
};

}  // namespace game
