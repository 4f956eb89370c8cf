// A survivor's dressed cut-out body: RoleBoneCol on the body ("role_men"/"role_women") wears the
// outfit, the hands and feet the outfit leaves bare, the held props and, on battle bodies, the
// soldier's hair and gun. Every piece is a pooled template whose parts bind to the body's bones
// by name (engine CutoutRig); a piece of an older outfit change that arrives late is dropped.
// RoleBoneCol_Model names the pieces per sex and body kind.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/config/seam.h"

namespace engine {
class GameObject;
class Transform;
namespace anim {
class CutoutRig;
}
}  // namespace engine

namespace game {

class Role_Base;

// The reference pieces of one body kind, by index (names of pooled templates).
struct RoleBoneCol_Model {
    std::vector<std::string> clothings_init;  // personal outfits by skin index; battle: hair by index
    std::vector<std::string> clothings_work;  // work uniforms by id - 1
    std::vector<std::string> foots;           // feet by foot id - 1
    std::vector<std::string> hands;           // hands by hand id - 1
    std::vector<std::string> prob;            // props by prop index ("" where none); battle: guns
    std::string animator;                     // the controller's name

    // The four sets: men, women, battle men, battle women.
    static const RoleBoneCol_Model& Get(bool men, bool battle = false);
    // Reference names of the props by index (what "RoleProb_<g>_<name>" is made of).
    static const std::vector<std::string>& PropNames();
};

class RoleBoneCol : public engine::Behaviour {
public:
    engine::Ref<Role_Base> aiBase;
    engine::Ref<engine::Transform> bodyParent, probParent;
    engine::Ref<engine::GameObject> clothing, foot, hand;
    engine::Ref<engine::GameObject> prob1, prob2, probTemp;
    engine::Ref<engine::GameObject> battleHair, battleGun;
    int curBattleGunIndex = -1;
    int curBattleHairIndex = -1;
    int skinIndex = 0;
    int curClothsID = 0;
    std::string gender = "women";
    int bodySwapGen = 0;
    int tempProbIndex = -1;
    int prob1Index = -1, prob2Index = -1;
    bool battleBody = false;

    // How pieces are asked of the pool (the pool's Spawn; tests answer late or never).
    // The answer is kept inside itself: props change hands all day long.
    using SpawnDone = engine::InlineFunction<void(engine::Transform*), 96>;
    static FnSeam<void(const std::string& name, engine::Transform* parent, SpawnDone done)>& pieceSpawner();
    // What a chopping clip's strike does for the wearer (the lumber room's chop at its station;
    // set by the boot, empty in tests).
    static FnSeam<void(Role_Base&)>& chopTree();

    // A survivor's body: gender, the bone map, the strike handler, then the saved outfit.
    void Init(Role_Base* role);
    // A battle soldier's body (hair and gun only).
    void InitBattle(bool men);
    // Dresses outfit `id`; true when it changed (the same id asks the pool for nothing).
    bool SetBodyItem(int id);
    // Props in the two hands; a negative index leaves that hand alone.
    void ShowProb(int index, int index2);
    void SetProbTemp(int index);
    void DespawnProb();
    void SetWorkUniformSleepHatVisible(bool visible);
    // The farm's watering effect ("jiaoshui") at the held-wood bone.
    engine::Ref<engine::GameObject> farmWaterEff;
    void ShowFarmWaterEff();
    void HideFarmWaterEff();
    void DespawnFarmWaterEff();
    // Where a held prop sits in the hand, for the props whose template placement does not fit.
    static void SetProbPos(engine::Transform* prop, int index, bool men);
    // The accessory children of a personal outfit that move onto the head (-1: none).
    static std::pair<int, int> HeadAccessoryChildren(bool men, int clothingId);
    void SetBattleHairFromClothingId(int clothingId);
    void SetBattleGunIndex(int index);
    void DespawnBattleHair();
    void DespawnBattleGun();
    // The chopping clip's strike.
    void PlayChopTreeAnim();
    void OnDestroy() override;

    // Names and ids (the preloader warms the pool with them); "" for an id of 0 or less.
    static std::string GetClothingPrefabName(bool men, int id);
    static std::string GetHandPrefabName(bool men, int handId);
    static std::string GetFootPrefabName(bool men, int footId);
    static std::pair<int, int> GetBodyPartIds(bool men, int id);  // hand, foot; -1: covered
    static int WorkSleepHatChildIndex(int clothingId);
    static int BattleHairIndexFor(int clothingId);
    static std::string BattlePrefix(bool men) { return men ? "BattleMenSoldier" : "BattleWomanSoldier"; }

    engine::anim::CutoutRig* Rig() const;

private:
    void Wear(const std::string& name, engine::Transform* parent, int gen, engine::Ref<engine::GameObject> RoleBoneCol::*slot,
              std::function<void(engine::GameObject*)> after = {});
    void Drop(engine::Ref<engine::GameObject>& slot);
    void Pin(engine::GameObject* piece);
    engine::render::SpriteRenderer* CoveredBodySprite(engine::Transform* part, engine::Transform* bone) const;
    void ShowHeadSkin();
    engine::Transform* HeadBone() const;
    void MoveHeadAccessories(engine::GameObject* outfit, int clothingId);
    bool waterEffAsked_ = false;
    struct Pinned {
        engine::Ref<engine::GameObject> piece;
        engine::Ref<engine::Transform> part, home;
        // The body's own sprite on the same bone that this part covers exactly (same size and
        // pivot, drawn above it): hidden while the piece is worn, shown again when it goes.
        engine::Ref<engine::render::SpriteRenderer> covered;
    };
    std::vector<Pinned> pinned_;
    // A piece's direct children as authored (its parts move under their bones once worn).
    struct PieceChildren {
        engine::Ref<engine::GameObject> piece;
        std::vector<engine::Ref<engine::Transform>> children;
    };
    std::vector<PieceChildren> pieceChildren_;  // entries without a piece are free
    std::vector<std::pair<engine::Transform*, engine::Transform*>> pinMoves_;  // part, bone
public:
    // Child i of a worn piece as authored; null when it has none.
    engine::Transform* PieceChild(engine::GameObject* piece, int i) const;
    int PieceChildCount(engine::GameObject* piece) const;
private:
    void ShowProbInto(int index, engine::Ref<engine::GameObject>& slot, int& slotIndex);
    bool men() const { return gender == "men"; }
};

}  // namespace game
