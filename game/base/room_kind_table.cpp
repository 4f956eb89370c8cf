/*
 * Holds a constant table of how work looks in each room kind and answers lookups on it. LookOf
 * scans the rows by kind. FacingFor and BubbleOffsetFor first apply the farm and livestock rules,
 * where the result depends on the workstation or bubble number, and read the plain row for other
 * kinds. The table never changes, so a reference from LookOf stays valid while the program runs.
 */
#include "game/base/room_kind_table.h"

#include <array>

namespace game {

namespace {
using F = RoomKindLook::Facing;
using R = RoomType;
const RoomKindLook kDefault{};
// Values are positional and follow the field order of RoomKindLook. Change the 21 together with
// the rows: too small a number does not compile, too large a one pads the end with default rows.
const std::array<RoomKindLook, 21> kLooks{{
    {R::canteen, F::Reset, 0, "AnimatName_cook", nullptr, false, 5, -1, true, {29.6f, 172.6f, -87.4f}},
    {R::dorm, F::Keep, 0, nullptr, nullptr, false, -1, -1, false, {}},
    {R::medical_room, F::Set, -90, nullptr, nullptr, false, -1, -1, true, {-18, 153, -305}},
    {R::lumber_plant, F::Set, 65, "AnimatName_cutTree", nullptr, false, 10, -1, true, {6.2f, 166.9f, -162.1f}},
    {R::dianzi_plant, F::Set, -90, "AnimatName_dianZi", nullptr, false, 14, -1, false, {}},
    {R::bar, F::Set, -90, "AnimatName_barWork1", nullptr, false, 3, 17, false, {}},
    {R::human_power_plant, F::Set, -90, "AnimatName_run", nullptr, true, -1, -1, true, {69.4f, 78.1f, -149.9f}},
    {R::power_plant, F::Set, 90, "AnimatName_firewood", nullptr, false, -1, -1, true, {78, 70, -278}},
    {R::boil_water, F::Set, 180, nullptr, nullptr, false, 11, -1, true, {40.8f, 80.6f, -147.4f}},
    {R::farm, F::Set, 90, "AnimatName_watering", nullptr, false, 4, -1, true, {-18.9f, 99, -283.6f}},
    {R::water_treatment_plant, F::Set, 180, nullptr, nullptr, false, -1, -1, true, {27, 128.2f, -164.8f}},
    {R::livestock, F::Set, -90, "AnimatName_feed", nullptr, false, 19, -1, false, {}},
    {R::guangBo, F::Set, 180, "AnimatName_sit", nullptr, true, -1, -1, true, {6.4f, 118.7f, -136.9f}},
    {R::shuPei, F::Set, 90, "AnimatName_shuPei_look", "AnimatName_shuPei_pick", false, -1, -1, true, {-6.4f, 153.6f, -171}},
    {R::sawmill, F::Set, 90, "AnimatName_sawmilling", nullptr, false, -1, -1, true, {-55, 79, -149}},
    {R::brewery, F::Set, 90, "AnimatName_drom", nullptr, false, -1, -1, true, {-4, 122.5f, -153.5f}},
    {R::recycling_center, F::Set, 180, "AnimatName_farm", nullptr, false, 15, -1, true, {-7, 101, -127}},
    {R::mechanics, F::Reset, 0, "AnimatName_Mechanical1", nullptr, false, -1, -1, true, {15.8f, 133.1f, -94.9f}},
    {R::forge, F::Set, -90, "AnimatName_forge1", "AnimatName_forge2", false, 13, 12, true, {7, 143, -85}},
    {R::weapon, F::Set, 90, nullptr, nullptr, false, -1, -1, false, {}},
    {R::explore, F::Set, -90, nullptr, nullptr, false, -1, -1, false, {}},
}};
}  // namespace

const RoomKindLook& LookOf(RoomType kind) {
    for (const auto& l : kLooks)
        if (l.kind == kind) return l;
    return kDefault;
}

// Writes keep on every call, so the caller's old value never leaks through. Farm index 2 gives 90,
// while index 5 sets keep and its 0 is no real facing.
float FacingFor(const RoomKindLook& look, int workIndex, bool& keep) {
    keep = false;
    if (look.kind == R::farm) {
        if (workIndex == 0 || workIndex == 2) return 90;
        if (workIndex == 1 || workIndex == 3) return -90;
        keep = true;
        return 0;
    }
    if (look.kind == R::livestock) {
        switch (workIndex) {
            case 0: return -90;
            case 1:
            case 2: return 90;
            case 3: return 180;
            default: keep = true; return 0;
        }
    }
    if (look.facing == F::Keep) keep = true;
    return look.yaw;
}

// n counts from 1, unlike workIndex. When the result is false, out is left untouched.
bool BubbleOffsetFor(RoomType kind, int n, glm::vec3& out) {
    if (kind == R::farm) {
        if (n == 1 || n == 3) out = {-6, 61, -321.6f};
        else if (n == 2 || n == 4) out = {61, 89, -294};
        else out = LookOf(kind).bubbleOffset;
        return true;
    }
    // Has to come before the hasBubbleOffset test, because the livestock row has that flag off and
    // would yield no offset.
    if (kind == R::livestock) {
        static const glm::vec3 o[4] = {{42, 155, -13}, {2, 147, -81}, {-8, 138, -90}, {-10, 154, -74}};
        if (n < 1 || n > 4) return false;
        out = o[n - 1];
        return true;
    }
    const auto& l = LookOf(kind);
    if (!l.hasBubbleOffset) return false;
    out = l.bubbleOffset;
    return true;
}

}  // namespace game
