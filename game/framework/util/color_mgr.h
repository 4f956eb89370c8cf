// ColorMgr: the named colours screens use for normal and warning texts.
#pragma once

#include "engine/math/color.h"
#include "game/framework/util/singleton.h"

namespace game {

// The colours are plain public fields that get their palette values only when Init runs, so Init
// has to come before the first read.
class ColorMgr : public Singleton_Keep<ColorMgr> {
public:
    using Color = engine::Color;

    // The table in Init refers to these fields by name, so a rename has to be made there as well.
    Color BaseLevel_Panel_Item_Color;
    Color Build_Select_Panel_Item_buildNameNormalColor;
    Color Build_Select_Panel_Item_buildNameWaitUnlockColor;
    Color Build_Select_Panel_Item_buildDescNormalColor;
    Color Build_Select_Panel_Item_buildDescWaitUnlockColor;
    Color MonsterCard_Panel_WriteColor;
    Color MonsterCard_Panel_BlueColor;
    Color ZombieAttack_StartFight_Panel_Green;
    Color ZombieAttack_StartFight_Panel_Yellow;
    Color ZombieAttack_StartFight_Panel_Red;
    Color Manager_Panel_ResoureMatItem_Red;
    Color Manager_Panel_ResoureMatItem_Normal;
    Color Tower_Advance_Panel_Condition_Item_Red;
    Color Tower_Advance_Panel_Condition_Item_Noraml;
    Color Manager_Panel_PeopleStateMgr_Normal;
    Color Manager_Panel_PeopleStateMgr_Red;
    Color BuildConfim_Condition_Item_Normal;
    Color BuildConfim_Condition_Item_Red;
    Color BuildSelect_Panel_Normal;
    Color BuildSelect_Panel_Red;

    // Overwrites all the colour fields with the fixed palette, so a repeated call discards changes
    // made to them since.
    void Init();
};

}  // namespace game
