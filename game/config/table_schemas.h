// Column schemas of every configuration sheet: one X-macro list per sheet drives its row record,
// its JSON mapping, its column lists and its type checks (see docs/CONTENT.md, "Tables").
#pragma once

// Column entry: C(type, name, role)
//   type: i16 i32 f32 bln str i16s i32s i64s f32s strs (see table_types.h)
//   role: P plain value, R designer remark (never read), T text pair [sheet key, line],
//         TL list of text pairs (consecutive pairs), S sprite name, K sound clip name,
//         M object template name.
//
// Sheet entry: SHEET(Name, KeyColumn, SameId, Boot) for sheets looked up by id, or
//              SHEET_NOKEY(Name, Boot) for sheets read by index only.
// Boot sheets are the ones start-up cannot run without; ConfigTables::CheckBootSheets loads them.

#define SHELTER_COLS_ADConstIncreaseEvent(C) \
    C(i32, ID, P) C(str, beizhu, R) C(i32, RewardMin, P) C(i32, MinCount, P) C(i16, WatchRewardCount, P) \
    C(i32, RewardAmount, P) C(i16, CostGem, P) C(bln, FirstFree, P)

// The three Desc columns each hold one text pair [sheet key, line], not the text itself. AirSupply
// and BroadcastCond are lists even when they hold one number: a bare 1.5 is refused, [1.5] is
// accepted.
#define SHELTER_COLS_ADTriggerEvent(C) \
    C(i32, ID, P) C(str, beizhu, R) C(i32, Frequency, P) C(i32, Duration, P) C(f32s, AirSupply, P) \
    C(i32, Productivity, P) C(i32, Satisfaction, P) C(f32s, BroadcastCond, P) C(i32, ADFrequency, P) \
    C(i32, UIShowTime, P) C(i32s, Desc1, T) C(i32s, Desc2, T) C(i32s, Desc3, T)

// BoundType is a list while BoundValue is a single number. Column names are matched with their
// case, so "dec" has to stay in lower case next to "Name".
#define SHELTER_COLS_Base(C) \
    C(i32, ID, P) C(i32s, Name, T) C(i32s, dec, T) C(bln, IsBonus, P) C(i32, BonusID, P) \
    C(i32s, BoundType, P) C(i32, BoundValue, P) C(bln, IsAdd, P) C(i16, UIIconType, P)

// Same columns as MusicFile except the last, which is AtkVolume here and Volume there. The key is
// EventID, and the three notes are remarks.
#define SHELTER_COLS_BattleSound(C) \
    C(i32, EventID, P) C(str, EventNote, R) C(str, EventNote1, R) C(str, EventNote2, R) \
    C(str, SoundFile, K) C(f32, AtkVolume, P)

#define SHELTER_COLS_BGMusic(C) \
    C(i32, EventID, P) C(str, EventNote, R) C(str, SoundFile, K) C(f32, Volume, P)

// Everything but ID is a remark and is never read, so the only value a row carries is its key.
#define SHELTER_COLS_Bouns(C) \
    C(i32, ID, P) C(str, Bz, R) C(str, BzDec, R) C(str, BzTarget, R) C(str, BzAttrCalculate, R) \
    C(str, BzAttrAdd, R)

// BuildCond0 is a list but BuildCond1 and BuildCond2 are single numbers; writing [3] in BuildCond1
// is reported as an array where a whole number is expected. ID is an i16, so keys end at 32767.
#define SHELTER_COLS_BuildBase(C) \
    C(i16, ID, P) C(str, bz, R) C(str, modelName, M) C(i16, UIType, P) C(str, StageIcon, S) \
    C(i16, MaxWorkerNumber, P) C(i32, HeroID, P) C(i32, maxLevel, P) C(i32s, WorkUnlock, P) \
    C(i32s, CustomerUnlock, P) C(i16, BuildUnlock, P) C(i32s, BuildCond0, P) C(i32, BuildCond1, P) \
    C(i32, BuildCond2, P) C(i16s, BuildCap, P) C(i32s, PutUpCost, P) C(i16, BuildType, P) \
    C(i32s, BuildName, T) C(str, BuildIcon, S) C(i32s, BuildDesc, T) C(str, BuildOutput, S)

// Costvalue0 to Costvalue5 are float lists here but whole-number lists in CanteenDish: 1.5 is
// accepted in this sheet and empties the whole list in that one.
#define SHELTER_COLS_BuildCost(C) \
    C(i32, ID, P) C(str, bz, R) C(i16s, CostMatID, P) C(f32s, Costvalue0, P) C(f32s, Costvalue1, P) \
    C(f32s, Costvalue2, P) C(f32s, Costvalue3, P) C(f32s, Costvalue4, P) C(f32s, Costvalue5, P) \
    C(i16s, PayTime, P) C(f32s, StaminaPerMin, P)

// Registered with SameId true; lv and Adv stand beside the ID. The ShowUI columns are strings even
// where they show a value, so 25 must be written as "25". OutPutMat is an i16: 40000 is out of
// range and reads as 0.
#define SHELTER_COLS_BuildLevel(C) \
    C(i16, ID, P) C(i32, lv, P) C(i32, Adv, P) C(str, bz, R) C(f32, CostTime, P) C(i16, OutPutMatID, P) \
    C(i16, OutPutMat, P) C(i32, MAX, P) C(i32s, AdvName, T) C(i32s, UpgradeMat, P) C(i32s, UpMatCount, P) \
    C(f32, OutHealthyEff, P) C(i32, DiscoverValue, P) C(f32, OutSleepEff, P) C(i32, OutPopEff, P) \
    C(str, ShowUItype1, P) C(str, ShowUIvalue1, P) C(str, ShowUItype2, P) C(str, ShowUIvalue2, P)

// The key is ID, and each list column is read on its own: a bad element in CostMatCount empties
// that list and leaves CostMatID filled, so code that walks both must check both sizes.
#define SHELTER_COLS_CanteenDish(C) \
    C(i32, ID, P) C(i16s, CostMatID, P) C(i16s, CostMatCount, P) C(i32, Recovery, P) C(i16, UnlockLev, P) \
    C(i32s, Costvalue0, P) C(i32s, Costvalue1, P) C(i32s, Costvalue2, P) C(i32s, Costvalue3, P) \
    C(i32s, Costvalue4, P) C(i32s, Costvalue5, P) C(i16s, PayTime, P) C(f32s, StaminaPerMin, P) \
    C(i32s, Name, T) C(i32s, Desc, T)

// The key is spelled Id, and the sheet list entry must use the same spelling. ExpGetValue takes
// 32-bit numbers, ExpGetProb only 16-bit ones.
#define SHELTER_COLS_ChestConfig(C) \
    C(i32, Id, P) C(str, bz, R) C(i32, cost1Num, P) C(i32, cost10Num, P) C(i32, costItemId, P) \
    C(i32, freeLimit, P) C(i32, freeCd, P) C(i16, adLimit, P) C(i32, draw1Count, P) C(i32, draw10Count, P) \
    C(i32s, ExpGetValue, P) C(i16s, ExpGetProb, P)

// Dollar is a 32-bit float, so 4.99 is held as the nearest float and does not compare equal to the
// double 4.99.
#define SHELTER_COLS_DiamondsPurchase(C) \
    C(i32, Id, P) C(i32, Diamond, P) C(f32, Dollar, P) C(i32, FreeDiamond, P)

// Has no key and is read by index, so ActionType is an ordinary column and row order matters.
// HungerPerMin is a list, unlike the three other PerMin columns. Start-up needs this sheet.
#define SHELTER_COLS_EmployeeAttrDecay(C) \
    C(i16, ActionType, P) C(str, bz, R) C(f32, HealthPerMin, P) C(f32, StaminaPerMin, P) \
    C(f32s, HungerPerMin, P) C(f32, HydrationPerMin, P) C(i16s, PayTime, P)

// Holds no id column at all; a row can only be reached by its index. It is a boot sheet, so
// renaming or retyping a column here can stop start-up.
#define SHELTER_COLS_EmployeeBaseAttr(C) \
    C(i32, HealthMaxValue, P) C(i32, StaminaMaxValue, P) C(i32, HungerMaxValue, P) \
    C(i32, HydrationMaxValue, P) C(f32, BaseMoveSpeed, P) C(f32, RunMoveSpeed, P) \
    C(i16, staminaThreshold, P) C(i16, hungerLimit, P) C(i16, HungerChefEating, P)

// CanWork and ForceBehavior take true or false, whereas IsDeadly is a number: 1 is right for it
// and true is refused, because JSON booleans do not count as numbers.
#define SHELTER_COLS_EmployeeDebuff(C) \
    C(i32, ID, P) C(str, bz, R) C(str, bz1, R) C(str, CrisisName, P) C(i32, TriggerValue, P) \
    C(i32, Duration, P) C(bln, CanWork, P) C(bln, ForceBehavior, P) C(i32, Priority, P) C(i16, IsDeadly, P) \
    C(f32, WorkEfficiencyRate, P) C(i16, SpecialDecayType, P) C(f32s, SpecialDecayValue, P) \
    C(i16, StageIndex, P) C(i32, NextStageIndex, P) C(i16, TriggerType, P) C(str, RelatedAttr, P)

// A boot sheet. fuzhuangModel is a plain number, not an asset name as in the columns with role M.
#define SHELTER_COLS_EmployeeModel(C) \
    C(i16, ID, P) C(str, bz, R) C(i32, fuzhuangModel, P)

// The key is id in lower case. Def is an i16 while Hp and Atk are i32, so an Hp of 40000 loads but
// a Def of 40000 is reported and reads as 0.
#define SHELTER_COLS_EnemyBase(C) \
    C(i32, id, P) C(str, bz, R) C(i32s, name, T) C(str, EnemyModel, M) C(i32s, Dec, T) \
    C(str, Monstercon, S) C(str, MonsterFullIcon, P) C(str, BigIcon, S) C(i16, ArmorType, P) C(i16, Size, P) \
    C(f32, ModelSize, P) C(i16, Quality, P) C(i16s, AttShowUI, P) C(i32, Hp, P) C(i32, Atk, P) \
    C(f32, AtkRange, P) C(f32, MoveSpeed, P) C(f32, AtkInterval, P) C(i16, Def, P) C(i16, AtkType, P) \
    C(i32, TargetLogic, P) C(f32, DetectRange, P) C(i32s, EnemySkill, P)

// Registered with SameId true, with lv beside the ID. Duration is a single float here; the column
// of the same name in TowerSkill is a list.
#define SHELTER_COLS_EnemySkill(C) \
    C(i32, ID, P) C(str, bz, R) C(i32, lv, P) C(i32s, SkillName, T) C(i32s, SkillDec, T) \
    C(str, SkillIcon, S) C(f32, Duration, P) C(f32, Param1, P) C(f32, Param2, P) C(f32, Param3, P)

// The three rates are whole numbers, so 0.5 is refused in them. RequestExp, Danger and EventNum
// are lists, the other columns single values.
#define SHELTER_COLS_ExploreCampLev(C) \
    C(i32, ID, P) C(i32s, RequestExp, P) C(i32s, Danger, P) C(i32, ExploreTime, P) C(i32, BackTime, P) \
    C(i32s, EventNum, P) C(i32, NormalEventRate, P) C(i32, ZbEventRate, P) C(i32, RewardEventRate, P)

// RewardRate is a float and takes fractions, unlike the whole-number rates of ExploreCampLev. The
// sheet list must repeat the macro's name exactly as spelled.
#define SHELTER_COLS_ExploreEventRewarRate(C) \
    C(i32, ID, P) C(str, beizhu, R) C(f32, RewardRate, P) C(i32s, EventDesc, T) C(i32s, EventName, T)

// The remark column is Beizhu with a capital B, while other sheets write beizhu; the two do not
// match each other when unknown columns are reported.
#define SHELTER_COLS_ExploreEventType(C) \
    C(i32, ID, P) C(str, Beizhu, R) C(i16, NormalEvenType, P) C(i32, EffectValue, P) C(bln, Positive, P) \
    C(i32s, EventDesc, T)

#define SHELTER_COLS_ExploreScene(C) \
    C(i16, ID, P) C(i32s, SceneName, T) C(i32s, RequestExp, P) C(i16s, ResType, P) C(i32s, ConsResNum, P) \
    C(i32s, ResType1Random, P) C(str, BgName, P) C(i32s, RequestMat, P) C(i32s, RequestMatCount, P)

// Dec is the one column with role TL, a flat list of consecutive pairs: [5, 1, 5, 2] means the
// pairs (5, 1) and (5, 2), so its length has to be even.
#define SHELTER_COLS_GuideMsg(C) \
    C(i32, ID, P) C(str, Bz, R) C(i32s, Dec, TL) C(i32s, role, P) C(i32s, face, P)

// The key column is HeroID, not ID. Pool, box1 and box2 need true or false; 0 and 1 are refused.
#define SHELTER_COLS_HeroBase(C) \
    C(i32, HeroID, P) C(str, bz, R) C(i32, ShopID1, P) C(bln, Pool, P) C(bln, box1, P) C(bln, box2, P) \
    C(i16, iconIndex, P) C(i32, maxStar, P) C(i32, unlockConst, P) C(i32, unlockDiamondNum, P) \
    C(i32, FageDiamonNum, P) C(str, skeletonName, P) C(str, ModelName, M) C(str, Icon, P) \
    C(str, HeroEffIcon, S) C(i32s, HeroName, T) C(i32s, Title, P) C(i32s, Desc, P) \
    C(i32, EffectBonusType, P) C(i32s, EffDes, T)

// Read by index only: lv is a plain column and does not look a row up, so inserting or sorting
// rows changes which one an index finds.
#define SHELTER_COLS_HeroLevel(C) \
    C(i32, lv, P) C(i32, UpExp, P) C(i32s, HeroEff, P)

// Registered with SameId true, and StarLevel stands beside the Id. StarLevel is 16-bit, the
// remaining numbers 32-bit.
#define SHELTER_COLS_HeroLevelGrowth(C) \
    C(i32, Id, P) C(i16, StarLevel, P) C(i32, StarUpFrag, P) C(i32, MaxLevel, P)

// giftId and giftNum are two separate lists, as in StoreGift. A failed element empties only its
// own list, so the two can end up with different sizes.
#define SHELTER_COLS_HeroPayGiftPurchase(C) \
    C(i16, Id, P) C(str, bz, R) C(str, bz1, R) C(i32s, giftId, P) C(i32s, giftNum, P) C(i32, ShowValue, P) \
    C(f32, FalseSELL, P) C(i32s, Name, T)

// The remark bz is a list of strings here; in the other sheets remarks are single strings.
// Registered with SameId true.
#define SHELTER_COLS_LandAssart(C) \
    C(i16, ID, P) C(i16, index, P) C(strs, bz, R) C(i32s, UnlockRoomNeedMatId, P) \
    C(i32s, UnlockRoomNeedMatCount, P) C(i32, UnlockRoomID, P) C(i32, BuildTime, P) C(i32, BuildSpeed, P) \
    C(i32, BuildCup, P)

// A boot sheet with a 16-bit key. unlockLiveDay begins in lower case, unlike UnlockCond beside it,
// and the sheet text must keep that.
#define SHELTER_COLS_LandLayout(C) \
    C(i16, ID, P) C(i16, UnlockCond, P) C(i32, unlockLiveDay, P) C(i16, RoomDefault, P) \
    C(i32, OfflineOtherMax, P) C(i32, ConstADMatMax, P)

#define SHELTER_COLS_MusicFile(C) \
    C(i32, EventID, P) C(str, EventNote, R) C(str, EventNote1, R) C(str, EventNote2, R) \
    C(str, SoundFile, K) C(f32, Volume, P)

// Needed at start-up. isUniversal is a number, so it takes 0 or 1 and not true or false. The icon
// is a sprite name; Name and Desc are text pairs.
#define SHELTER_COLS_ResourceType(C) \
    C(i32, ID, P) C(str, bz, R) C(str, icon, S) C(i32, order, P) C(i32, Value, P) C(i32, Quality, P) \
    C(i32, AirsupplyMin, P) C(i32s, Name, T) C(i32s, Desc, T) C(i32, isUniversal, P) C(i32, UsageType, P) \
    C(i32, ExploreValue, P) C(i32, InitialValue, P)

// StageRewardType and StageRewardNum are separate lists read without comparing their sizes.
// IsBossStage takes only true or false, DifficultyMod any finite float.
#define SHELTER_COLS_Stage(C) \
    C(i32, ID, P) C(i32s, StageName, T) C(i32, Duration, P) C(i32, RecommendWallLevel, P) \
    C(i32s, RecommendTowerLevel, P) C(i32s, EnemyIconShowUi, P) C(f32, DifficultyMod, P) \
    C(i32, EnemyCombatShowUi, P) C(bln, IsBossStage, P) C(i32, CompensationBuff, P) \
    C(i32s, StageRewardType, P) C(i32s, StageRewardNum, P) C(i32, EnemySpawnMax, P)

// Registered with SameId true under the lower-case key id. StartTime is whole but SpawnInterval is
// a float: 0.5 is accepted for the second and refused for the first.
#define SHELTER_COLS_StageWave(C) \
    C(i32, id, P) C(i32, Phase, P) C(i32, RefreshPath, P) C(i32, StartTime, P) C(i32, EnemyID, P) \
    C(f32, SpawnInterval, P) C(i32, SpawnCount, P) C(i32, EnemyNum, P) C(i32, RageBuff, P) C(bln, IsBoss, P) \
    C(f32, WaveDifficulty, P) C(i32s, mateIDandNum, P)

// Has no key and is read by index, and it is not a boot sheet. The spelling sotreConst is the name
// looked up in the sheet text, so changing it here alone makes the cell read as missing.
#define SHELTER_COLS_StoreConst(C) \
    C(i32, sotreConst, P) C(i32, VipOfflineBonusHours, P) C(i32, VipBonusBuildingEff, P) \
    C(i32, VipBonusAdventureReward, P) C(i32, VipInstantGems, P) C(i32, GemsPerAdsHoursAmount, P) \
    C(i32, GemsPerCount, P) C(i32, diamondsPerSkillBookExchange, P) C(i32s, NoAdsRewardId, P) \
    C(i32s, NoAdsRewardNum, P)

#define SHELTER_COLS_StoreGift(C) \
    C(i32, Id, P) C(str, bz, R) C(i32s, giftId, P) C(i32s, giftNum, P) C(f32, FalseSELL, P) C(i32, CD, P)

#define SHELTER_COLS_StoreHeroExp(C) \
    C(i32, Id, P) C(i32, heroCount, P) C(i32, Price, P)

// The sheet name starts in lower case, and the sheet list entry must match it to find this macro.
// Its columns mirror StoreHeroExp, with techCount for heroCount.
#define SHELTER_COLS_storeTech(C) \
    C(i32, Id, P) C(i32, techCount, P) C(i32, Price, P)

// objNum is the only 64-bit column, so 5000000000 fits there but would be out of range in Exp. The
// key is ID, registered with SameId true; TaskID is an ordinary column.
#define SHELTER_COLS_Task(C) \
    C(i32, ID, P) C(i32, TaskID, P) C(str, Bz, R) C(i16, Type, P) C(i32, objID, P) C(i64s, objNum, P) \
    C(i32, Exp, P) C(i32s, RewardID, P) C(i32s, RewardAmount, P)

#define SHELTER_COLS_TaskStage(C) \
    C(i32, ID, P) C(i32s, RewardID, P) C(i32s, RewardNum, P)

#define SHELTER_COLS_TaskType(C) \
    C(i32, id, P) C(str, bz, R) C(str, bz2, R) C(i32s, QuestDec, T)

// CondUnlockID is a 16-bit list although ID itself is 32-bit: one entry above 32767 is reported
// and empties the whole list.
#define SHELTER_COLS_Tech(C) \
    C(i32, ID, P) C(str, bz, R) C(str, TechIcon, S) C(bln, IsReduce, P) C(i32, TechLVRequest, P) \
    C(i16s, CondUnlockID, P) C(i32, BoundID, P) C(i32s, BoundTargetID, P) C(i32s, BoundValue, P) \
    C(i16, MaxLev, P) C(i32s, Name, T) C(i32s, Desc, T) C(i32s, UpgradeCost, P)

#define SHELTER_COLS_TipExplor(C) \
    C(i16, TipsId, P) C(str, Bz, R) C(f32, BaseShowTime, P) C(i32s, SingleText, T)

// A boot sheet, unlike TipExplor and TipsShowFloating, which also use a 16-bit TipsId as key.
// ShowCd must be whole, while BaseShowTime and MaxShowTime may have fractions.
#define SHELTER_COLS_TipsShow(C) \
    C(i16, TipsId, P) C(str, Bz, R) C(bln, ShowYes, P) C(i16, Priority, P) C(i32, ShowCd, P) \
    C(f32, BaseShowTime, P) C(f32, MaxShowTime, P) C(bln, EnableQueueMerge, P) C(i32s, SingleText, T) \
    C(i32s, MultiText, T)

#define SHELTER_COLS_TipsShowFloating(C) \
    C(i16, TipsId, P) C(str, Bz, R) C(i32s, FloatingText, T)

// Towerlogo is a text pair, not a sprite; the sprite is TowerIcon. AdvCond0 is a list while
// AdvCond1 and AdvCond2 are single numbers.
#define SHELTER_COLS_TowerBase(C) \
    C(i32, ID, P) C(str, bz, R) C(i32s, TowerName, T) C(i32s, TowerDec, T) C(str, TowerModel, M) \
    C(i32, WeaponModel, P) C(str, TowerIcon, S) C(i32s, Towerlogo, T) C(f32, buildTime, P) \
    C(f32, ChargingSpeed, P) C(i32, ShowUiLv, P) C(i32, LvMax, P) C(bln, Duck, P) C(i16, AdvYes, P) \
    C(i32s, Adv, P) C(i32s, AdvCond0, P) C(i32, AdvCond1, P) C(i32, AdvCond2, P) C(i32s, PutUpCost1, P) \
    C(i32s, PutUpCost2, P) C(i32s, PutUpCost3, P) C(i32s, UnlockSkill, P) C(i32s, skill, P) C(i32, AtkType, P)

// BuildCond2 is a list here but a single number in BuildBase, so cells cannot be copied between
// the two sheets unchanged.
#define SHELTER_COLS_TowerCond(C) \
    C(i16, id, P) C(i32, BuildCond1, P) C(i32s, BuildCond2, P) C(i32s, BuildCond3, P) C(i32s, UpgradeMat, P) \
    C(i32s, UpMatCount, P)

// Registered with SameId true, with lv beside the ID. CriticalRate is whole and CriticalDamage a
// float. As in BuildLevel, the ShowUI values are strings and need quotes.
#define SHELTER_COLS_TowerLevel(C) \
    C(i32, ID, P) C(i16, lv, P) C(i32, Atk, P) C(f32, AtkCd, P) C(f32, FireSpeedShowUI, P) C(i32, Hp, P) \
    C(i32, Cost, P) C(f32, AtkRelo, P) C(f32, AtkRange, P) C(i32, BulletCount, P) C(i32, CriticalRate, P) \
    C(f32, CriticalDamage, P) C(f32, bulletSpeed, P) C(f32, ExplosionRange, P) C(i32s, UpgradeMat, P) \
    C(i32s, UpMatCount, P) C(str, ShowUItype1, P) C(str, ShowUIvalue1, P) C(str, ShowUItype2, P) \
    C(str, ShowUIvalue2, P)

// Duration is a list, so even one number needs brackets: [2.5] loads, while 2.5 is reported and
// leaves the list empty.
#define SHELTER_COLS_TowerSkill(C) \
    C(i32, ID, P) C(str, bz, R) C(i32s, SkillName, T) C(i32s, SkillDec, T) C(i32, ActiveSkills, P) \
    C(str, SkillIcon, S) C(f32, CD, P) C(f32, Range, P) C(f32, DamageCoefficient, P) C(f32s, Duration, P)

// Needed at start-up. Its names are plain strings held in the row itself, not text pairs pointing
// at language lines.
#define SHELTER_COLS_TranstionConfig(C) \
    C(i32, ID, P) C(str, Notice, P) C(str, LoadName, P) C(str, CountryName, P) C(i32, Order, P) \
    C(str, ShelterName, P)

// A boot sheet sharing many columns with TowerLevel, but with no lv column and SameId false. The
// three PutUpCost lists are read independently, so one may be empty while the others are filled.
#define SHELTER_COLS_WallBase(C) \
    C(i32, ID, P) C(i32, Atk, P) C(f32, AtkCd, P) C(f32, FireSpeedShowUI, P) C(i32, Hp, P) C(i32, Cost, P) \
    C(f32, AtkRelo, P) C(f32, AtkRange, P) C(i32, BulletCount, P) C(i32, Worker, P) C(i32s, PutUpCost1, P) \
    C(i32s, PutUpCost2, P) C(i32s, PutUpCost3, P) C(i32, CriticalRate, P) C(f32, CriticalDamage, P) \
    C(f32, bulletSpeed, P)

// The game-constant sheet: one JSON object; every property must be present.
#define SHELTER_COLS_AppConst(C) \
    C(i16, WholeDayMins, P) C(i16s, GameStartTime, P) C(i16s, DayOrNightTime, P) C(i16s, ZombieAttackTime, P) \
    C(f32, BuildDeleteRate, P) C(i16s, DawnTime, P) C(i16s, MorningTime, P) C(i16s, NoonTime, P) \
    C(i16s, AfternoonTime, P) C(i16s, NightTime, P) C(i16, BarDrinkTime, P) C(i16, HaveMealTime, P) \
    C(i16, NotEating, P) C(i32, ExploreFlashTime, P) C(i16, FightBulletWaring, P) C(i16, FightBulletAdd, P) \
    C(f32, OfflineRate, P) C(i16, MaxVisibleTips, P) C(i16, ChangeNameCost, P) C(i16s, DefanceCloseTime, P) \
    C(f32, OfflineBaseTime, P) C(f32, OfflineMaxBuffTime, P) C(i32, SystemUnlcokTech, P) \
    C(i32, SystemUnlcokMgr, P) C(i32, SystemUnlcokHero, P) C(i16, NoticeClickTask, P) \
    C(i16, InAppReviewBuildCount, P) C(i16, InAppLiveDay, P) C(i16, InAppReviewExplore, P) \
    C(i32, WatchADExp, P) C(i32, BuyHeroExpCostGem, P) C(i32s, BuildFinishCostGem, P) C(i32, BuyBullet, P) \
    C(f32s, OfflineRewards, P) C(i16, AirsupplyRequestDay, P) C(i16, PriceDiffRewardMin, P) \
    C(i32, PayThePriceCount, P) C(i32, PayThePriceCD, P)

// Every row sheet, in name order. SHEET(Name, Key, SameId, Boot) / SHEET_NOKEY(Name, Boot).
#define SHELTER_SHEETS(SHEET, SHEET_NOKEY) \
    SHEET(ADConstIncreaseEvent, ID, false, false) \
    SHEET(ADTriggerEvent, ID, false, false) \
    SHEET(Base, ID, false, false) \
    SHEET(BattleSound, EventID, false, false) \
    SHEET(BGMusic, EventID, false, false) \
    SHEET(Bouns, ID, false, false) \
    SHEET(BuildBase, ID, false, false) \
    SHEET(BuildCost, ID, false, false) \
    SHEET(BuildLevel, ID, true, false) \
    SHEET(CanteenDish, ID, false, false) \
    SHEET(ChestConfig, Id, false, false) \
    SHEET(DiamondsPurchase, Id, false, false) \
    SHEET_NOKEY(EmployeeAttrDecay, true) \
    SHEET_NOKEY(EmployeeBaseAttr, true) \
    SHEET(EmployeeDebuff, ID, false, true) \
    SHEET(EmployeeModel, ID, false, true) \
    SHEET(EnemyBase, id, false, false) \
    SHEET(EnemySkill, ID, true, false) \
    SHEET(ExploreCampLev, ID, false, false) \
    SHEET(ExploreEventRewarRate, ID, false, false) \
    SHEET(ExploreEventType, ID, false, false) \
    SHEET(ExploreScene, ID, false, false) \
    SHEET(GuideMsg, ID, false, false) \
    SHEET(HeroBase, HeroID, false, false) \
    SHEET_NOKEY(HeroLevel, false) \
    SHEET(HeroLevelGrowth, Id, true, false) \
    SHEET(HeroPayGiftPurchase, Id, false, false) \
    SHEET(LandAssart, ID, true, false) \
    SHEET(LandLayout, ID, false, true) \
    SHEET(MusicFile, EventID, false, false) \
    SHEET(ResourceType, ID, false, true) \
    SHEET(Stage, ID, false, false) \
    SHEET(StageWave, id, true, false) \
    SHEET_NOKEY(StoreConst, false) \
    SHEET(StoreGift, Id, false, false) \
    SHEET(StoreHeroExp, Id, false, false) \
    SHEET(storeTech, Id, false, false) \
    SHEET(Task, ID, true, false) \
    SHEET(TaskStage, ID, false, false) \
    SHEET(TaskType, id, false, false) \
    SHEET(Tech, ID, false, false) \
    SHEET(TipExplor, TipsId, false, false) \
    SHEET(TipsShow, TipsId, false, true) \
    SHEET(TipsShowFloating, TipsId, false, false) \
    SHEET(TowerBase, ID, false, false) \
    SHEET(TowerCond, id, false, false) \
    SHEET(TowerLevel, ID, true, false) \
    SHEET(TowerSkill, ID, false, false) \
    SHEET(TranstionConfig, ID, false, true) \
    SHEET(WallBase, ID, false, true)
