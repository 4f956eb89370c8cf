/*
 * Dresses a role's cut-out body with pooled pieces: outfit, hand, foot, props, battle hair and
 * gun, and the farm's watering effect. An id or index is turned into a template name, the piece is
 * asked for through pieceSpawner, and the answer is checked again before it fills its slot,
 * because the body may have changed meanwhile. Outfit parts and battle pieces are checked by
 * bodySwapGen, props by their wanted index. Pin then moves the bound parts under the skeleton's
 * bones, and Drop must undo that before a piece goes back to the pool. Init or InitBattle has to
 * run first, as they set the gender and prepare the bones.
 */
#include "game/survivors/role_bone_col.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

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

// Lists the template names one body can use. A battle body reuses the same fields: its five hairs
// go in clothings_init and its nine guns in prob.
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
    // Ids 101 to 105 are the personal outfits, so i = 1 for men gives "RoleClothing_men_man1". The
    // next line lists the work clothes, ids 1 to 7.
    for (int i = 1; i <= 5; ++i) m.clothings_init.push_back(RoleBoneCol::GetClothingPrefabName(men, 100 + i));
    for (int i = 1; i <= 7; ++i) m.clothings_work.push_back(RoleBoneCol::GetClothingPrefabName(men, i));
    for (int i = 1; i <= 3; ++i) m.foots.push_back(RoleBoneCol::GetFootPrefabName(men, i));
    for (int i = 1; i <= 3; ++i) m.hands.push_back(RoleBoneCol::GetHandPrefabName(men, i));
    // An empty prop name would stay in the list as an empty entry, so that the indexes after it do
    // not shift; ShowProbInto reports such an entry as missing.
    for (const auto& n : RoleBoneCol_Model::PropNames()) m.prob.push_back(n.empty() ? n : "RoleProb_" + g + "_" + n);
    m.animator = "role_" + g;
    return m;
}

}  // namespace

// The position in the list is the prop's index, so inserting a name in the middle would change the
// props after it. Hammer (8 and 13) and Dish (9 and 16) appear twice on purpose of index:
// SetProbPos places 16 for women but has no row for 9.
const std::vector<std::string>& RoleBoneCol_Model::PropNames() {
    // By the index the rooms ask for.
    static const std::vector<std::string> names = {
        "Spatula", "Board", "Cup", "Glass", "WateringCan", "Wrench", "Scrap", "Bottle", "Hammer", "Dish", "Axe",
        "Bucket", "Seeds", "Hammer", "Box", "Plank", "Dish", "Medkit", "Broom", "Log"};
    return names;
}

// The four sets are built once, on the first call, and stay at the same address for the run;
// ShowProbInto relies on that when it keeps a pointer to a name. Order in the array: men 0, women
// 1, battle men 2, battle women 3.
const RoleBoneCol_Model& RoleBoneCol_Model::Get(bool men, bool battle) {
    static const RoleBoneCol_Model sets[4] = {MakeModel(true, false), MakeModel(false, false), MakeModel(true, true),
                                              MakeModel(false, true)};
    return sets[(battle ? 2 : 0) + (men ? 0 : 1)];
}

auto RoleBoneCol::pieceSpawner() -> decltype(pieceSpawner()) {
    static std::remove_reference_t<decltype(pieceSpawner())> spawn{
        "RoleBoneCol::pieceSpawner", [](const std::string& name, engine::Transform* parent, SpawnDone done) {
            // The pool answers before Spawn returns, so the answer is passed on by reference.
            FunctionMerge::Spawn(name, parent, [&done](engine::Transform* t) { done(t); });
        }};
    return spawn;
}

// This slot starts without a function, so PlayChopTreeAnim tests it before calling.
FnSeam<void(Role_Base&)>& RoleBoneCol::chopTree() {
    static FnSeam<void(Role_Base&)> fn{"RoleBoneCol::chopTree"};
    return fn;
}

// ---------------- names and ids ----------------

std::string RoleBoneCol::GetClothingPrefabName(bool isMen, int id) {
    // Ids up to 100 are work clothes and higher ones personal outfits: 7 for men gives
    // "RoleClothing_men_fuzhuang_7", 102 for women gives "RoleClothing_women_woman2". Zero or less
    // gives an empty name, which SetBodyItem takes as no outfit to spawn.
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

// The pair is {hand, foot}, and -1 means that no such piece is spawned with this outfit. For
// example, outfit 5 for women gives hand 2 and no foot, and outfit 7 for men gives foot 1 and no
// hand. Ids not listed get {1, 1}.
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

// The result is the hat's child index in the outfit as it was spawned, before Pin moves parts
// away, so it has to be looked up with PieceChild. -1 means the outfit has no sleep hat.
int RoleBoneCol::WorkSleepHatChildIndex(int clothingId) {
    switch (clothingId) {
        case 7: return 1;
        case 8: return 6;
        case 11: return 0;
        default: return -1;
    }
}

// Outfits 101 to 105 map to hairs 0 to 4: 103 gives 2. Lower ids, work clothes included, fall back
// to hair 0 and higher ones to hair 4.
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
    // Cleared so that SetBodyItem below does not take the outfit of an earlier set-up as already
    // worn and return early.
    curClothsID = 0;
    if (!bodyParent) bodyParent = transform()->Find("bodyParent");
    if (!probParent) probParent = transform()->Find("probParent");
    if (!bodyParent) bodyParent = transform();
    if (!probParent) probParent = transform();
    auto* rig = Rig();
    if (!rig) rig = gameObject()->AddComponent<engine::anim::CutoutRig>();
    // The bones must be ready before SetBodyItem runs, since a piece may arrive during that call
    // and Pin binds it to them.
    if (!rig->PrepareBones()) engine::Log::Error("RoleBoneCol missing skeleton root: " + gameObject()->name());
    // The handler captures this directly and is registered with this as its owner; OnDestroy
    // removes it by the same owner.
    engine::anim::AnimationEvents::Of(gameObject()).Add("PlayChopTreeAnim", this,
                                                        [this](const engine::anim::AnimationEvent&) { PlayChopTreeAnim(); });
    if (role && role->roleSave) SetBodyItem(role->roleSave->clothingId);
}

// Unlike Init, this adds no CutoutRig when there is none, and it puts on no outfit: hair and gun
// come later through their own setters.
void RoleBoneCol::InitBattle(bool isMen) {
    battleBody = true;
    gender = isMen ? "men" : "women";
    curBattleHairIndex = -1;
    if (!bodyParent) bodyParent = transform();
    if (auto* rig = Rig()) rig->PrepareBones();
}

// The sprite name is made from gender and skinIndex, so a man in outfit 103 (skin 2) gets
// "Role_men_Head_2". If the head, its renderer or the sprite is not found, the current head stays.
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
    // A free entry (its piece returned or gone) keeps its list's storage for the next piece; one
    // after any older entry of the same piece, so the older one is still the one looked up.
    auto from = pieceChildren_.begin();
    // With entries free, P, free, pinning P again takes the third entry and not the first, because
    // PieceChild returns the first entry that matches.
    for (auto it = pieceChildren_.begin(); it != pieceChildren_.end(); ++it)
        if (it->piece.get() == piece) from = it + 1;
    auto kids = std::find_if(from, pieceChildren_.end(), [](const PieceChildren& k) { return !k.piece; });
    if (kids == pieceChildren_.end()) kids = pieceChildren_.emplace(pieceChildren_.end());
    kids->piece = piece;
    kids->children.clear();
    // The children are listed before any part is moved under a bone. PieceChild answers from this
    // list, so child indexes keep their meaning after the parts have left the piece.
    for (engine::Transform* c : piece->transform()->children()) kids->children.emplace_back(c);
    rig->Attach(piece);
    // Bound parts move under their bones, so the hierarchy carries them and nothing follows them
    // each frame; they go home when the piece is returned.
    pinMoves_.clear();
    // The part and bone pairs are collected while the rig still holds the piece; the moves follow
    // after Detach, so the list of parts is not walked while the hierarchy changes.
    for (auto* p : rig->PartsOf(piece))
        if (engine::Transform* bone = p->boundBone()) pinMoves_.emplace_back(p->transform(), bone);
    rig->Detach(piece);
    for (auto [part, bone] : pinMoves_) {
        // The present parent is stored before SetParent replaces it, because Drop needs it to send
        // the part home.
        pinned_.push_back({piece, part, part->parent(), nullptr});
        part->SetParent(bone, true);
        if (engine::render::SpriteRenderer* own = CoveredBodySprite(part, bone)) {
            pinned_.back().covered = own;
            own->SetEnabled(false);
        }
    }
}

// A worn hand, foot or outfit is drawn from the same outline as the body's own part on its bone
// and over it, so that part never shows while the piece is on: it is not drawn at all then.
engine::render::SpriteRenderer* RoleBoneCol::CoveredBodySprite(engine::Transform* part, engine::Transform* bone) const {
    // Finds the body's own sprite that a newly pinned part hides completely, or returns null. Any
    // doubt, such as a missing sprite or an offset from the bone, leaves the body part drawn.
    auto* cover = part ? part->gameObject()->GetComponent<engine::render::SpriteRenderer>() : nullptr;
    if (!cover || !cover->sprite() || !bone) return nullptr;
    // The lengths are compared squared, so 1e-8 means within 0.0001: an offset of 0.00005 passes
    // and one of 0.001 does not. The scale must be as close to 1.
    const auto atTheBone = [](const engine::Transform* t) {
        const glm::vec3 p = t->localPosition(), s = t->localScale() - glm::vec3(1.f);
        return glm::dot(p, p) < 1e-8f && glm::dot(s, s) < 1e-8f;
    };
    if (!atTheBone(part)) return nullptr;
    const engine::render::Sprite& c = *cover->sprite();
    for (engine::Transform* child : bone->children()) {
        if (child == part) continue;
        auto* own = child->gameObject()->GetComponent<engine::render::SpriteRenderer>();
        // A sprite that is already disabled is passed over, so two pieces on one bone do not both
        // claim it and its return is left to the piece that hid it. One sorted level with the
        // cover or above it is not hidden either.
        if (!own || !own->enabled() || !own->sprite() || own->sortingOrder >= cover->sortingOrder) continue;
        if (!atTheBone(child)) continue;
        bool pinnedPart = false;
        // Parts of other worn pieces also sit under this bone. They are skipped, as only the
        // body's own sprites may be switched off here.
        for (const auto& p : pinned_) pinnedPart = pinnedPart || p.part.get() == child;
        if (pinnedPart) continue;
        const engine::render::Sprite& o = *own->sprite();
        // Equal size, pivot and pixels per unit stand for the same outline; the images themselves
        // are not compared.
        if (o.rect.w == c.rect.w && o.rect.h == c.rect.h && o.pivot == c.pivot && o.pixelsPerUnit == c.pixelsPerUnit) return own;
    }
    return nullptr;
}

// Takes a piece off and empties its slot; with an empty slot it does nothing more than that. Parts
// go home and covered body sprites are shown again before Despawn, otherwise the pool would get a
// piece whose parts still hang on this skeleton.
void RoleBoneCol::Drop(engine::Ref<engine::GameObject>& slot) {
    if (engine::GameObject* go = slot.get()) {
        for (auto it = pinned_.begin(); it != pinned_.end();) {
            if (it->piece.get() != go) {
                ++it;
                continue;
            }
            // If the old parent is gone, the part goes under the piece's root, so it still leaves
            // the body together with its piece.
            if (it->part) it->part->SetParent(it->home ? it->home.get() : go->transform(), false);
            if (it->covered) it->covered->SetEnabled(true);
            it = pinned_.erase(it);
        }
        // The entry is marked free and not erased, so Pin can use its storage again.
        for (PieceChildren& k : pieceChildren_)
            if (k.piece.get() == go) k.piece = nullptr;
        if (auto* rig = Rig()) rig->Detach(go);
        go->SetActive(false);
        FunctionMerge::Despawn(go->transform());
    }
    slot = nullptr;
}

// Asks for a piece and puts it in the given slot when the answer comes, which may be during this
// call or later. The callback holds a Ref to the component and the generation it was asked for,
// and looks at both again before touching the body.
void RoleBoneCol::Wear(const std::string& name, engine::Transform* parent, int gen,
                       engine::Ref<engine::GameObject> RoleBoneCol::*slot, std::function<void(engine::GameObject*)> after) {
    engine::Ref<RoleBoneCol> self = this;
    pieceSpawner()(name, parent, [self, name = std::string(name), gen, slot, after = std::move(after)](engine::Transform* t) {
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
        // Runs after Pin, because the hat and accessory steps look up children in the list that
        // Pin records.
        if (after) after(t->gameObject());
    });
}

// Changes outfit, hand and foot together and returns false when the id is already worn.
// curClothsID is set before anything is spawned, since the outfit's callback reads it and may run
// at once.
bool RoleBoneCol::SetBodyItem(int id) {
    if (id == curClothsID) return false;
    curClothsID = id;
    if (id > 100) {
        // Outfit 103 gives skin 2. Work clothes skip this block, so the skin of the last personal
        // outfit stays under a uniform.
        skinIndex = id - 101;
        if (auto* rig = Rig()) rig->SetSkinIndex(skinIndex);
        ShowHeadSkin();
    }
    Drop(clothing);
    Drop(hand);
    Drop(foot);
    // One new generation covers all three pieces, so late answers to an earlier outfit are refused
    // while these three are accepted.
    const int gen = ++bodySwapGen;
    const auto [handId, footId] = GetBodyPartIds(men(), id);
    const std::string cloth = GetClothingPrefabName(men(), id);
    engine::Transform* parent = bodyParent ? bodyParent.get() : transform();
    if (!cloth.empty())
        Wear(cloth, parent, gen, &RoleBoneCol::clothing, [self = engine::Ref<RoleBoneCol>(this)](engine::GameObject*) {
            if (!self) return;
            Role_Base* r = self->aiBase.get();
            // The role may have fallen asleep while the outfit was on its way, so the hat is set
            // from the work state at arrival.
            self->SetWorkUniformSleepHatVisible(r && r->workState() == WorkState::sleep);
            self->MoveHeadAccessories(self->clothing.get(), self->curClothsID);
        });
    if (handId >= 1) Wear(GetHandPrefabName(men(), handId), parent, gen, &RoleBoneCol::hand);
    if (footId >= 1) Wear(GetFootPrefabName(men(), footId), parent, gen, &RoleBoneCol::foot);
    return true;
}

// Reads the child by its index at spawn time. If Pin has moved children 0 and 2 of five away, live
// child 1 would be the original 3; the recorded list still gives the original 1. A piece that was
// not pinned is read directly, and an index out of range gives null.
engine::Transform* RoleBoneCol::PieceChild(engine::GameObject* piece, int i) const {
    if (!piece || i < 0) return nullptr;
    for (const auto& k : pieceChildren_)
        if (k.piece.get() == piece)
            return i < static_cast<int>(k.children.size()) ? k.children[static_cast<std::size_t>(i)].get() : nullptr;
    return i < piece->transform()->childCount() ? piece->transform()->GetChild(i) : nullptr;
}

int RoleBoneCol::PieceChildCount(engine::GameObject* piece) const {
    if (!piece) return 0;
    for (const auto& k : pieceChildren_)
        if (k.piece.get() == piece) return static_cast<int>(k.children.size());
    return piece->transform()->childCount();
}

void RoleBoneCol::SetWorkUniformSleepHatVisible(bool visible) {
    const int child = WorkSleepHatChildIndex(curClothsID);
    // With no hat, or an outfit still on its way, there is nothing to switch; SetBodyItem's
    // callback sets the hat when the outfit arrives.
    if (child < 0 || !clothing) return;
    engine::Transform* hat = PieceChild(clothing.get(), child);
    if (!hat) {
        engine::Log::Error(fmt::format("SleepHat index out of range clothingId={0} hatChild={1} childCount={2} role={3}",
                                       curClothsID, child, PieceChildCount(clothing.get()),
                                       aiBase ? aiBase->gameObject()->name() : std::string("null")));
        return;
    }
    hat->gameObject()->SetActive(visible);
}

// ---------------- head accessories of the personal outfits ----------------

std::pair<int, int> RoleBoneCol::HeadAccessoryChildren(bool isMen, int clothingId) {
    // Gives up to two child indexes of the outfit that belong on the head, with -1 for none. Of
    // these outfits, 101 for women is the one with two.
    if (isMen) {
        switch (clothingId) {
            case 101: case 105: return {1, -1};
            case 102: case 104: return {2, -1};
            default: return {-1, -1};  // 103 has none
        }
    }
    switch (clothingId) {
        case 101: return {0, 1};
        case 102: case 103: return {4, -1};
        case 104: return {1, -1};
        case 105: return {6, -1};
        default: return {-1, -1};
    }
}

engine::Transform* RoleBoneCol::HeadBone() const {
    return transform()->Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head/head");
}

// Puts copies of the outfit's head pieces under the head. The copies are not recorded in pinned_,
// so Drop does not take them away with the outfit.
void RoleBoneCol::MoveHeadAccessories(engine::GameObject* outfit, int clothingId) {
    const auto [a, b] = HeadAccessoryChildren(men(), clothingId);
    engine::Transform* head = HeadBone();
    if (a < 0 || !outfit || !head) return;
    // The head keeps what it was given first; the outfit's own piece is hidden either way.
    auto move = [&](int child) {
        engine::Transform* acc = PieceChild(outfit, child);
        if (!acc) {
            engine::Log::Warning(fmt::format("RoleBoneCol: outfit {0} has no accessory child {1}", clothingId, child));
            return;
        }
        // A copy is made so that the original stays part of the pooled outfit and returns with it.
        engine::GameObject* copy = engine::Object::Instantiate(acc->gameObject(), head, false);
        // The copy is a plain child of the head and needs no rig part of its own; it is removed at
        // once, before the copy is placed and shown.
        if (auto* part = copy->GetComponent<engine::anim::CutoutPart>()) engine::Object::DestroyImmediate(part);
        // Pin has already put the original in its place on the skeleton, so its world position and
        // rotation are the right ones for the copy.
        copy->transform()->SetPosition(acc->position());
        copy->transform()->SetRotation(acc->rotation());
        copy->SetActive(true);
        acc->gameObject()->SetActive(false);
    };
    // The number of children tells what the head already has. For outfit 101 for women on a bare
    // head, the count goes from 0 to 1 with the first copy and to 2 with the second; on a later
    // call both originals are just hidden.
    if (head->childCount() == 0) move(a);
    else if (engine::Transform* acc = PieceChild(outfit, a)) acc->gameObject()->SetActive(false);
    if (b >= 0) {
        if (head->childCount() == 1) move(b);
        else if (engine::Transform* acc = PieceChild(outfit, b)) acc->gameObject()->SetActive(false);
    }
}

void RoleBoneCol::ShowProbInto(int index, engine::Ref<engine::GameObject>& slot, int& slotIndex) {
    const auto& names = RoleBoneCol_Model::Get(men()).prob;
    // A negative index leaves the slot as it is: ShowProb(3, -1) shows prop 3 and does not remove
    // the second prop.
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
    // Set before the spawn, because the callback compares this index with the one it was asked for
    // and may run during the call.
    slotIndex = index;
    // The model's names live for the run, so the answer holds the name by address.
    const std::string* name = &names[static_cast<std::size_t>(index)];
    engine::Ref<RoleBoneCol> self = this;
    engine::Ref<engine::GameObject>* target = &slot;
    // The slot is remembered as two flags and not by address, as the component may be gone when
    // the answer comes. The slot passed in must therefore be probTemp, prob1 or prob2; another one
    // would be treated as prob2.
    const bool temp = target == &probTemp;
    const bool first = target == &prob1;
    pieceSpawner()(*name, probParent ? probParent.get() : transform(), [self, name, index, temp, first](engine::Transform* t) {
        if (!t) {
            LogMissingOnce(*name);
            return;
        }
        RoleBoneCol* c = self.get();
        engine::Ref<engine::GameObject>* s = !c ? nullptr : temp ? &c->probTemp : first ? &c->prob1 : &c->prob2;
        const int want = !c ? -2 : temp ? c->tempProbIndex : first ? c->prob1Index : c->prob2Index;
        // If prop 3 is asked for and then prop 7 before 3 arrives, the wanted index is 7 and prop
        // 3 goes back to the pool.
        if (!s || *s || want != index) {
            FunctionMerge::Despawn(t);
            return;
        }
        t->gameObject()->SetActive(true);
        *s = t->gameObject();
        // The root is placed under its parent before Pin moves the bound parts away from it.
        SetProbPos(t, index, c->men());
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

// Returns both lasting props but leaves the temporary one. With the indexes at -1, a prop still on
// its way no longer matches and is returned when it arrives.
void RoleBoneCol::DespawnProb() {
    Drop(prob1);
    Drop(prob2);
    prob1Index = prob2Index = -1;
    if (Role_Base* r = aiBase.get()) r->probModel1 = r->probModel2 = nullptr;
}

// Applies the first row that fits both index and sex; without one, the prop keeps the placement it
// was spawned with. Prop 8 is adjusted for men but not for women, and prop 11 has a row for each.
void RoleBoneCol::SetProbPos(engine::Transform* prop, int index, bool isMen) {
    if (!prop) return;
    struct Place {
        int index;
        int sex;  // 0 both, 1 men, 2 women
        bool rotate;
        glm::vec3 euler, pos;
        float scale;  // <= 0: unchanged
    };
    static const Place table[] = {
        {0, 0, true, {66.47f, 18.f, 39.75f}, {-0.09f, 1.103f, 0.521f}, 1.4f},
        {8, 1, true, {0.f, 0.f, 0.f}, {-0.024f, 0.409f, 0.273f}, 0.8f},
        {11, 1, true, {0.f, 0.f, 0.f}, {-0.043f, 0.583f, 0.223f}, 0.5f},
        {11, 2, true, {288.8942f, 117.5116f, 239.273f}, {-0.069f, 1.061f, 0.663f}, 0.f},
        {16, 2, true, {0.f, 90.f, 0.f}, {-0.048f, 1.2f, 0.523f}, 1.2f},
    };
    for (const Place& p : table) {
        if (p.index != index || (p.sex == 1 && !isMen) || (p.sex == 2 && isMen)) continue;
        // The table holds degrees, while the quaternion is built from radians.
        if (p.rotate) prop->SetLocalRotation(glm::quat(glm::radians(p.euler)));
        prop->SetLocalPosition(p.pos);
        if (p.scale > 0) prop->SetLocalScale(glm::vec3(p.scale));
        return;
    }
}

// ---------------- the farm's watering effect ----------------

void RoleBoneCol::ShowFarmWaterEff() {
    if (farmWaterEff) {
        farmWaterEff->SetActive(true);
        return;
    }
    if (waterEffAsked_) return;  // on its way
    engine::Transform* bone = nullptr;
    if (auto* rig = Rig())
        for (const char* n : {"木头骨头", "木头骨骼", "骨头工具"})
            if ((bone = rig->FindBone(n))) break;
    if (!bone) {
        engine::Log::Error("ShowFarmWaterEff: 木头骨头 not found role=" +
                           (aiBase ? aiBase->gameObject()->name() : gameObject()->name()));
        return;
    }
    // Set before the spawn, since the answer may come during the call and clears it. Set
    // afterwards, it would stay on after such an answer.
    waterEffAsked_ = true;
    engine::Ref<RoleBoneCol> self = this;
    const bool isMen = men();
    pieceSpawner()("jiaoshui", bone, [self, isMen](engine::Transform* t) {
        if (!t) {
            LogMissingOnce("jiaoshui");
            // Cleared on failure as well, so that the next call can ask again.
            if (self) self->waterEffAsked_ = false;
            return;
        }
        if (!self || self->farmWaterEff) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->waterEffAsked_ = false;
        // Position and turn are relative to the bone and differ by sex: men get -90 degrees around
        // y, women 90.
        t->SetLocalPosition(isMen ? glm::vec3(-1.71f, -0.59f, -0.04f) : glm::vec3(1.028f, -0.384f, 0.347f));
        t->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.f, isMen ? -90.f : 90.f, 0.f))));
        t->gameObject()->SetActive(true);
        self->farmWaterEff = t->gameObject();
    });
}

void RoleBoneCol::HideFarmWaterEff() {
    if (farmWaterEff) farmWaterEff->SetActive(false);
}

// The effect is parented to its bone by the spawn and not pinned, so it goes back to the pool
// without Drop.
void RoleBoneCol::DespawnFarmWaterEff() {
    waterEffAsked_ = false;
    if (engine::GameObject* go = farmWaterEff.get()) {
        go->SetActive(false);
        FunctionMerge::Despawn(go->transform());
    }
    farmWaterEff = nullptr;
}

// ---------------- battle hair and gun ----------------

void RoleBoneCol::SetBattleHairFromClothingId(int clothingId) {
    const int index = BattleHairIndexFor(clothingId);
    // The same index is skipped only while the hair is really there; if the piece did not arrive,
    // the same outfit id asks for it again.
    if (index == curBattleHairIndex && battleHair) return;
    Drop(battleHair);
    curBattleHairIndex = index;
    // A hair asked for earlier and still on its way belongs to the old generation and is returned.
    const int gen = ++bodySwapGen;
    if (auto* rig = Rig()) rig->SetSkinIndex(index);
    Wear(fmt::format("{0}_Hair_{1}", BattlePrefix(men()), index), bodyParent ? bodyParent.get() : transform(), gen,
         &RoleBoneCol::battleHair);
}

void RoleBoneCol::SetBattleGunIndex(int index) {
    if (index == curBattleGunIndex) return;
    Drop(battleGun);
    curBattleGunIndex = index;
    // A negative index means no gun: the old one has been dropped and nothing is spawned.
    if (index < 0) return;
    engine::Transform* holder = transform()->Find("qiang");
    // The current generation is passed on without raising it, since raising it would refuse a hair
    // that is still on its way. Without a "qiang" child the gun is parented to the body itself.
    Wear(fmt::format("{0}_Gun_{1}", BattlePrefix(men()), index), holder ? holder : transform(), bodySwapGen,
         &RoleBoneCol::battleGun);
}

void RoleBoneCol::DespawnBattleHair() {
    Drop(battleHair);
    curBattleHairIndex = -1;
}

void RoleBoneCol::DespawnBattleGun() {
    Drop(battleGun);
    // Without this reset, SetBattleGunIndex would take the same index as already shown and not
    // bring the gun back.
    curBattleGunIndex = -1;
}

void RoleBoneCol::OnDestroy() {
    // The chop handler holds a raw pointer to this component, so it must be gone before the
    // component is.
    engine::anim::AnimationEvents::Of(gameObject()).RemoveOwner(this);
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)RoleBoneCol::pieceSpawner(), (void)RoleBoneCol::chopTree(), true);

}  // namespace game
