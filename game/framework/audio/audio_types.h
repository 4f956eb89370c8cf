// The game's sound ids: interface sounds, weapon and wall sounds, and chapter music.
#pragma once

namespace game {

// Row n of MusicFile.
enum class MusicType_UI : int {
    // Ids carry no explicit values, so each one's position, counted from 0, is its sheet row:
    // M_Click reads row 0 and M_Tips row 5. Inserting or reordering an id moves the later ones
    // onto other rows; a new id belongs at the end, together with a new row and a higher
    // kMusicTypeUICount.
    M_Click, M_Click_Gray, M_Click_Error, M_OpenUIPanel, M_CloseUIPanel, M_Tips, M_SwitchTab,
    M_GetReward_General, M_CollectResource, M_TechUpgrade, M_BuildingUpgrade, M_BuildingAdvance,
    M_BuildingConstructInScene, M_UnlockLand, M_ClaimTaskChest, M_HeroUpgrade, M_HeroStarUp, M_TaskComplete,
    M_UnlockFeature, M_ShopDraw1, M_ShopDraw2, M_UnlockNewHero, M_Battle_SwitchBGM, M_Battle_Start,
    M_Battle_Victory, M_Battle_Failure, M_Battle_SummonBoss, M_UI_Kitchen, M_UI_Dormitory, M_UI_Infirmary,
    M_UI_Lumberyard, M_UI_Electronics, M_UI_Bar, M_UI_ManualPower, M_UI_ThermalPower, M_UI_Boiling,
    M_UI_VegetableFarm, M_UI_WaterPlant, M_UI_LivestockFarm, M_UI_Broadcast, M_UI_Hydroponics, M_UI_Sawmill,
    M_UI_Brewing, M_UI_Recycling, M_UI_Mechanical, M_UI_Blacksmith, M_UI_Ammo, M_UI_Reconnaissance,
    M_UI_PloughingComplete, M_UI_BuildingComplete, M_UI_PurchaseComplete, M_UI_ChoppingTree, M_Guide_BGM,
    M_Guide_SpawnMonster,
};
inline constexpr int kMusicTypeUICount = 54;
// Pins two ids that GameSounds plays as background music. An id inserted before row 22 breaks the
// build here instead of shifting sounds silently.
static_assert(static_cast<int>(MusicType_UI::M_Battle_SwitchBGM) == 22);
static_assert(static_cast<int>(MusicType_UI::M_Guide_BGM) == 52);
static_assert(static_cast<int>(MusicType_UI::M_Guide_SpawnMonster) == kMusicTypeUICount - 1);

// Row n of BattleSound.
enum class BattleAudioType : int {
    // The ten shoot ids (0 to 9) and the ten reload ids (10 to 19) list the weapons in the same
    // order, so a weapon's reload is its shoot id plus 10: B_AK47_Shoot is 3, B_AK47_Reload 13.
    B_Wall_AK_Shoot, B_SMG_Shoot, B_Famas_Shoot, B_AK47_Shoot, B_Thompson_Shoot, B_Rocket_Normal_Shoot,
    B_Rocket_Special_Shoot, B_Sniper_Shoot, B_Rocket_Heavy_Shoot, B_Sprayer_Shoot, B_Wall_AK_Reload,
    B_SMG_Reload, B_Famas_Reload, B_AK47_Reload, B_Thompson_Reload, B_Rocket_Normal_Reload,
    B_Rocket_Special_Reload, B_Sniper_Reload, B_Rocket_Heavy_Reload, B_Sprayer_Reload, B_Wall_Hit,
};
inline constexpr int kBattleAudioTypeCount = 21;
static_assert(static_cast<int>(BattleAudioType::B_Wall_Hit) == kBattleAudioTypeCount - 1);

// Chapter music: id n is row n - 1 of BGMusic.
enum class BGMusicType : int { BGM_Chapter1 = 1, BGM_Chapter2 = 2, BGM_Chapter3 = 3, BGM_Chapter4 = 4 };

}  // namespace game
