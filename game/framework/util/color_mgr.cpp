/*
 * Fills the colour fields of a ColorMgr from a table that pairs each field with an HTML colour
 * string.
 */
#include "game/framework/util/color_mgr.h"

#include <utility>

namespace game {

void ColorMgr::Init() {
    // Pointers to members let one loop write to whichever instance runs Init. A new colour needs
    // both a field in the class and a row here, as a field without a row is left untouched by
    // Init.
    const std::pair<Color ColorMgr::*, const char*> palette[] = {
        {&ColorMgr::BaseLevel_Panel_Item_Color, "#969696"},
        {&ColorMgr::Build_Select_Panel_Item_buildNameNormalColor, "#69788F"},
        {&ColorMgr::Build_Select_Panel_Item_buildNameWaitUnlockColor, "#6C6C72"},
        {&ColorMgr::Build_Select_Panel_Item_buildDescNormalColor, "#9BAAC2"},
        {&ColorMgr::Build_Select_Panel_Item_buildDescWaitUnlockColor, "#888889"},
        {&ColorMgr::MonsterCard_Panel_WriteColor, "#2B334A"},
        {&ColorMgr::MonsterCard_Panel_BlueColor, "#BAD4E2"},
        {&ColorMgr::ZombieAttack_StartFight_Panel_Green, "#11ff33"},
        {&ColorMgr::ZombieAttack_StartFight_Panel_Yellow, "#fe6216"},
        {&ColorMgr::ZombieAttack_StartFight_Panel_Red, "#ff3030"},
        {&ColorMgr::Manager_Panel_ResoureMatItem_Red, "#fe0e0e"},
        {&ColorMgr::Manager_Panel_ResoureMatItem_Normal, "#32354E"},
        {&ColorMgr::Tower_Advance_Panel_Condition_Item_Red, "#d11e00"},
        {&ColorMgr::Tower_Advance_Panel_Condition_Item_Noraml, "#363f5e"},
        {&ColorMgr::Manager_Panel_PeopleStateMgr_Normal, "#8A87A4"},
        {&ColorMgr::Manager_Panel_PeopleStateMgr_Red, "#ff2d2d"},
        {&ColorMgr::BuildConfim_Condition_Item_Normal, "#363f5e"},
        {&ColorMgr::BuildConfim_Condition_Item_Red, "#ff4045"},
        {&ColorMgr::BuildSelect_Panel_Normal, "#FFFFFF"},
        {&ColorMgr::BuildSelect_Panel_Red, "#ff3f3f"},
    };
    // The pointer selects the field on this object and the parser writes straight into it. For
    // example, "#969696" stands for 150 of 255 in red, green and blue alike.
    for (const auto& [field, html] : palette) engine::ColorUtility::TryParseHtmlString(html, this->*field);
}

}  // namespace game
