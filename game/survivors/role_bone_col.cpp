#include "game/survivors/role_bone_col.h"

#include <set>

#include <fmt/format.h>

#include "engine/anim/animation_events.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/cutout.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/state/function_merge.h"
#include "game/survivors/role_base.h"

namespace game {

namespace {

// Each missing template name is logged once a run.
void LogMissingOnce(const std::string& name) {
    static std::set<std::string> seen;
    if (seen.insert(name).second) engine::Log::Error("RoleBoneCol: no template " + name);
}

RoleBoneCol_Model MakeModel(bool men, bool battle) {
    RoleBoneCol_Model m;
    const std::string g = men ? "men" : "women";
    if (battle) {
        const std::string p = RoleBoneCol::BattlePrefix(men);
        for (int i = 0; i < 5; ++i) m.clothings_init.push_back(fmt::format("{0}_Hair_{1}", p, i));
        for (int i = 0; i < 9; ++i) m.prob.push_back(fmt::format("{0}_Gun_{1}", p, i));
        m.animator = men ? "BattleSoldier_Men" : "BattleSoldier_Women";
        return m;
    }
    for (int i = 1; i <= 5; ++i) m.clothings_init.push_back(RoleBoneCol::GetClothingPrefabName(men, 100 + i));
    for (int i = 1; i <= 7; ++i) m.clothings_work.push_back(RoleBoneCol::GetClothingPrefabName(men, i));
    for (int i = 1; i <= 3; ++i) m.foots.push_back(RoleBoneCol::GetFootPrefabName(men, i));
    for (int i = 1; i <= 3; ++i) m.hands.push_back(RoleBoneCol::GetHandPrefabName(men, i));
    for (const auto& n : RoleBoneCol_Model::PropNames()) m.prob.push_back(n.empty() ? n : "RoleProb_" + g + "_" + n);
    m.animator = "role_" + g;
    return m;
}

}  // namespace

const std::vector<std::string>& RoleBoneCol_Model::PropNames() {
    // By the index the rooms ask for.
    static const std::vector<std::string> names = {
        "Spatula", "Board", "Cup", "Glass", "WateringCan", "Wrench", "Scrap", "Bottle", "Hammer", "Dish", "Axe",
        "Bucket", "Seeds", "Hammer", "Box", "Plank", "Dish", "Medkit", "Broom", "Log"};
    return names;
}

const RoleBoneCol_Model& RoleBoneCol_Model::Get(bool men, bool battle) {
    static const RoleBoneCol_Model sets[4] = {MakeModel(true, false), MakeModel(false, false), MakeModel(true, true),
                                              MakeModel(false, true)};
    return sets[(battle ? 2 : 0) + (men ? 0 : 1)];
}

RoleBoneCol::SpawnFn& RoleBoneCol::pieceSpawner() {
    static SpawnFn spawn = [](const std::string& name, engine::Transform* parent,
                              std::function<void(engine::Transform*)> done) {
        FunctionMerge::Spawn(name, parent, std::move(done));
    };
    return spawn;
}

std::function<void(Role_Base&)>& RoleBoneCol::chopTree() {
    static std::function<void(Role_Base&)> fn;
    return fn;
}

// ---------------- names and ids ----------------

std::string RoleBoneCol::GetClothingPrefabName(bool isMen, int id) {
    if (id <= 0) return {};
    const char* g = isMen ? "men" : "women";
    if (id <= 100) return fmt::format("RoleClothing_{0}_fuzhuang_{1}", g, id);
    return fmt::format("RoleClothing_{0}_{1}{2}", g, isMen ? "man" : "woman", id - 100);
}

std::string RoleBoneCol::GetHandPrefabName(bool isMen, int handId) {
    return handId <= 0 ? std::string() : fmt::format("RoleBody_{0}_Hand{1}", isMen ? "men" : "women", handId);
}

std::string RoleBoneCol::GetFootPrefabName(bool isMen, int footId) {
    return footId <= 0 ? std::string() : fmt::format("RoleBody_{0}_Foot{1}", isMen ? "men" : "women", footId);
}

std::pair<int, int> RoleBoneCol::GetBodyPartIds(bool isMen, int id) {
    if (!isMen) {
        switch (id) {
            case 1: case 2: case 3: case 6: case 10: case 11: case 13: case 16: case 102: case 103: return {3, -1};
            case 4: case 8: case 9: case 12: case 14: case 15: case 17: case 19: return {-1, -1};
            case 5: case 20: return {2, -1};
            case 7: case 18: case 104: return {1, -1};
            case 101: return {2, 3};
            case 105: return {3, 3};
            default: return {1, 1};
        }
    }
    if ((id >= 1 && id <= 6) || (id >= 8 && id <= 19)) return {-1, -1};
    switch (id) {
        case 7: return {-1, 1};
        case 20: return {1, -1};
        case 101: case 104: case 105: return {2, 2};
        case 102: return {1, 2};
        default: return {1, 1};
    }
}

int RoleBoneCol::WorkSleepHatChildIndex(int clothingId) {
    switch (clothingId) {
        case 7: return 1;
        case 8: return 6;
        case 11: return 0;
        default: return -1;
    }
}

int RoleBoneCol::BattleHairIndexFor(int clothingId) {
    if (clothingId <= 101) return 0;
    if (clothingId <= 104) return clothingId - 101;
    return 4;
}

// ---------------- set-up ----------------

engine::anim::CutoutRig* RoleBoneCol::Rig() const { return GetComponent<engine::anim::CutoutRig>(); }

void RoleBoneCol::Init(Role_Base* role) {
    aiBase = role;
    battleBody = false;
    gender = role && role->men ? "men" : "women";
    curClothsID = 0;
    if (!bodyParent) bodyParent = transform()->Find("bodyParent");
    if (!probParent) probParent = transform()->Find("probParent");
    if (!bodyParent) bodyParent = transform();
    if (!probParent) probParent = transform();
    auto* rig = Rig();
    if (!rig) rig = gameObject()->AddComponent<engine::anim::CutoutRig>();
    if (!rig->PrepareBones()) engine::Log::Error("RoleBoneCol missing skeleton root: " + gameObject()->name());
    engine::anim::AnimationEvents::Of(gameObject()).Add("PlayChopTreeAnim", this,
                                                        [this](const engine::anim::AnimationEvent&) { PlayChopTreeAnim(); });
    if (role && role->roleSave) SetBodyItem(role->roleSave->clothingId);
}

void RoleBoneCol::InitBattle(bool isMen) {
    battleBody = true;
    gender = isMen ? "men" : "women";
    curBattleHairIndex = -1;
    if (!bodyParent) bodyParent = transform();
    if (auto* rig = Rig()) rig->PrepareBones();
}

void RoleBoneCol::ShowHeadSkin() {
    engine::Transform* head = transform()->Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head/head");
    auto* sr = head ? head->gameObject()->GetComponent<engine::render::SpriteRenderer>() : nullptr;
    if (!sr) return;
    if (auto sprite = engine::anim::AnimationClip::ResolveSprite(fmt::format("Role_{0}_Head_{1}", gender, skinIndex)))
        sr->SetSprite(sprite);
}

void RoleBoneCol::PlayChopTreeAnim() {
    if (Role_Base* r = aiBase.get())
        if (auto& fn = chopTree()) fn(*r);
}

// ---------------- pieces ----------------

void RoleBoneCol::Pin(engine::GameObject* piece) {
    auto* rig = Rig();
    if (!rig || !piece) return;
    rig->Attach(piece);
    // Bound parts move under their bones, so the hierarchy carries them and nothing follows them
    // each frame; they go home when the piece is returned.
    std::vector<std::pair<engine::Transform*, engine::Transform*>> moves;
    for (auto* p : piece->GetComponentsInChildren<engine::anim::CutoutPart>(true))
        if (engine::Transform* bone = p->boundBone()) moves.emplace_back(p->transform(), bone);
    rig->Detach(piece);
    for (auto [part, bone] : moves) {
        pinned_.push_back({piece, part, part->parent()});
        part->SetParent(bone, true);
    }
}

void RoleBoneCol::Drop(engine::Ref<engine::GameObject>& slot) {
    if (engine::GameObject* go = slot.get()) {
        for (auto it = pinned_.begin(); it != pinned_.end();) {
            if (it->piece.get() != go) {
                ++it;
                continue;
            }
            if (it->part) it->part->SetParent(it->home ? it->home.get() : go->transform(), false);
            it = pinned_.erase(it);
        }
        if (auto* rig = Rig()) rig->Detach(go);
        go->SetActive(false);
        FunctionMerge::Despawn(go->transform());
    }
    slot = nullptr;
}

void RoleBoneCol::Wear(const std::string& name, engine::Transform* parent, int gen,
                       engine::Ref<engine::GameObject> RoleBoneCol::*slot, std::function<void(engine::GameObject*)> after) {
    engine::Ref<RoleBoneCol> self = this;
    pieceSpawner()(name, parent, [self, name, gen, slot, after = std::move(after)](engine::Transform* t) {
        if (!t) {
            LogMissingOnce(name);
            return;
        }
        RoleBoneCol* c = self.get();
        // A piece of an older change (or for a body gone) goes straight back.
        if (!c || c->bodySwapGen != gen || (c->*slot)) {
            FunctionMerge::Despawn(t);
            return;
        }
        t->gameObject()->SetActive(true);
        (c->*slot) = t->gameObject();
        c->Pin(t->gameObject());
        if (after) after(t->gameObject());
    });
}

bool RoleBoneCol::SetBodyItem(int id) {
    if (id == curClothsID) return false;
    curClothsID = id;
    if (id > 100) {
        skinIndex = id - 101;
        if (auto* rig = Rig()) rig->SetSkinIndex(skinIndex);
        ShowHeadSkin();
    }
    Drop(clothing);
    Drop(hand);
    Drop(foot);
    const int gen = ++bodySwapGen;
    const auto [handId, footId] = GetBodyPartIds(men(), id);
    const std::string cloth = GetClothingPrefabName(men(), id);
    engine::Transform* parent = bodyParent ? bodyParent.get() : transform();
    if (!cloth.empty())
        Wear(cloth, parent, gen, &RoleBoneCol::clothing, [self = engine::Ref<RoleBoneCol>(this)](engine::GameObject*) {
            if (!self) return;
            Role_Base* r = self->aiBase.get();
            self->SetWorkUniformSleepHatVisible(r && r->workState() == WorkState::sleep);
        });
    if (handId >= 1) Wear(GetHandPrefabName(men(), handId), parent, gen, &RoleBoneCol::hand);
    if (footId >= 1) Wear(GetFootPrefabName(men(), footId), parent, gen, &RoleBoneCol::foot);
    return true;
}

void RoleBoneCol::SetWorkUniformSleepHatVisible(bool visible) {
    const int child = WorkSleepHatChildIndex(curClothsID);
    if (child < 0 || !clothing) return;
    engine::Transform* t = clothing->transform();
    if (child >= t->childCount()) {
        engine::Log::Error(fmt::format("SleepHat index out of range clothingId={0} hatChild={1} childCount={2} role={3}",
                                       curClothsID, child, t->childCount(),
                                       aiBase ? aiBase->gameObject()->name() : std::string("null")));
        return;
    }
    t->GetChild(child)->gameObject()->SetActive(visible);
}

void RoleBoneCol::ShowProbInto(int index, engine::Ref<engine::GameObject>& slot, int& slotIndex) {
    const auto& names = RoleBoneCol_Model::Get(men()).prob;
    if (index < 0) return;
    if (index >= static_cast<int>(names.size()) || names[static_cast<std::size_t>(index)].empty()) {
        LogMissingOnce(fmt::format("RoleProb_{0}_#{1}", gender, index));
        return;
    }
    if (slot && slotIndex == index) {  // the same prop: shown again
        slot->SetActive(true);
        return;
    }
    Drop(slot);
    slotIndex = index;
    const std::string name = names[static_cast<std::size_t>(index)];
    engine::Ref<RoleBoneCol> self = this;
    engine::Ref<engine::GameObject>* target = &slot;
    const bool temp = target == &probTemp;
    const bool first = target == &prob1;
    pieceSpawner()(name, probParent ? probParent.get() : transform(), [self, name, index, temp, first](engine::Transform* t) {
        if (!t) {
            LogMissingOnce(name);
            return;
        }
        RoleBoneCol* c = self.get();
        engine::Ref<engine::GameObject>* s = !c ? nullptr : temp ? &c->probTemp : first ? &c->prob1 : &c->prob2;
        const int want = !c ? -2 : temp ? c->tempProbIndex : first ? c->prob1Index : c->prob2Index;
        if (!s || *s || want != index) {
            FunctionMerge::Despawn(t);
            return;
        }
        t->gameObject()->SetActive(true);
        *s = t->gameObject();
        c->Pin(t->gameObject());
        if (Role_Base* r = c->aiBase.get()) {
            if (temp) r->probModel_temp = t->gameObject();
            else if (first) r->probModel1 = t->gameObject();
            else r->probModel2 = t->gameObject();
        }
    });
}

void RoleBoneCol::ShowProb(int index, int index2) {
    ShowProbInto(index, prob1, prob1Index);
    ShowProbInto(index2, prob2, prob2Index);
}

void RoleBoneCol::SetProbTemp(int index) { ShowProbInto(index, probTemp, tempProbIndex); }

void RoleBoneCol::DespawnProb() {
    Drop(prob1);
    Drop(prob2);
    prob1Index = prob2Index = -1;
    if (Role_Base* r = aiBase.get()) r->probModel1 = r->probModel2 = nullptr;
}

// ---------------- battle hair and gun ----------------

void RoleBoneCol::SetBattleHairFromClothingId(int clothingId) {
    const int index = BattleHairIndexFor(clothingId);
    if (index == curBattleHairIndex && battleHair) return;
    Drop(battleHair);
    curBattleHairIndex = index;
    const int gen = ++bodySwapGen;
    if (auto* rig = Rig()) rig->SetSkinIndex(index);
    Wear(fmt::format("{0}_Hair_{1}", BattlePrefix(men()), index), bodyParent ? bodyParent.get() : transform(), gen,
         &RoleBoneCol::battleHair);
}

void RoleBoneCol::SetBattleGunIndex(int index) {
    if (index == curBattleGunIndex) return;
    Drop(battleGun);
    curBattleGunIndex = index;
    if (index < 0) return;
    engine::Transform* holder = transform()->Find("qiang");
    Wear(fmt::format("{0}_Gun_{1}", BattlePrefix(men()), index), holder ? holder : transform(), bodySwapGen,
         &RoleBoneCol::battleGun);
}

void RoleBoneCol::DespawnBattleHair() {
    Drop(battleHair);
    curBattleHairIndex = -1;
}

void RoleBoneCol::DespawnBattleGun() {
    Drop(battleGun);
    curBattleGunIndex = -1;
}

void RoleBoneCol::OnDestroy() {
    engine::anim::AnimationEvents::Of(gameObject()).RemoveOwner(this);
}

}  // namespace game
