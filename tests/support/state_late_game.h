// A late-game state (7 lands, 25 rooms, 120 survivors, towers, heroes, tasks, expeditions) for
// the save round-trip tests and the save benchmark. Needs the state fixture tables.
#pragma once

#include <memory>
#include <string>

#include "game/state/game_data.h"

namespace state_sample {

// Builds a densely filled GameData and hands its ownership to the caller. Init runs first because
// the later steps look up scene 1, its room slots and its ad events instead of creating them. The
// account-wide fields and heroes are filled next, then scene 1 through one reference, and a second
// scene is added last. The values written here come from constants and loop counters, with no
// random draw, so a test can work out what any entry should hold after a save and load.
inline std::unique_ptr<game::GameData> MakeLateGame() {
    using namespace game;
    auto g = std::make_unique<GameData>();
    g->Init();
    g->gameLanguageID = 2;
    g->shelterName = std::string("Kestrel Deep");
    g->changeShelterNameFree = false;
    g->resType[ResType::Diamond] = 12345;
    g->resType[ResType::HeroExp] = 9876;
    g->systemUnlock = {true, true, false};
    g->guideStep = GuideStep::guideOver;
    g->guideStepTriggerDic[GuideStep::TriggerWater] = true;
    g->healthBarUnlocked = true;
    g->analyticsSaveData.lastLoginDate = std::string("20260105");
    g->analyticsSaveData.sentLoginDays = {1, 3, 7};
    g->storeSave.firstBuyGem[2] = true;
    g->settingSaveData.musicVol = 0.35f;
    // Level and fragment count follow from the id: 1004 gives level 1004 % 7 + 1 = 4 and 1004 % 13
    // = 3 fragments, while 1001 gives level 1 and 0 fragments. Only 1004 is marked as working, to
    // agree with the survivor bound to it below.
    for (int h : {1001, 1004, 1010, 1099}) {
        HeroSave hero(h);
        hero.heroLevel = h % 7 + 1;
        hero.heroFragCount = h % 13;
        hero.workeing = h == 1004;
        g->heroSaveDic.emplace(h, hero);
    }
    SceneData& s = *g->sceneDataDic.at(1);
    s.buildLayoutUnlock.fill(RoomTabState::RS_unlock);
    int built = 0;
    // The slots already exist and are changed in place. The first 25 in iteration order get a room
    // and the rest wait for unlocking; with fewer than 25 slots, all of them get a room.
    for (auto& [key, slot] : s.roomTabSave) {
        if (built < 25) {
            slot.tabState = RoomTabState::RS_unlock;
            // Ids run from 1 to 21 and then start again: slot 0 gets 1, slot 20 gets 21, slot 21
            // gets 1 and slot 24 gets 4. Id 21 therefore comes up only once, and the explore block
            // below runs for that room alone.
            slot.ConstRoomId = built % 21 + 1;
            auto room = std::make_unique<RoomSave>(slot.ConstRoomId);
            room->level_big = built % 5;
            room->level_small = built % 5 + 1;
            room->curWorker = built % 4;
            room->food = built * 3;
            room->canteenFoods = {built, 1, 2};
            // For the room with built = 20 this is {1: 120, 3: 7, 15: 20}. The first room keeps an
            // entry with cost 0 under key 15, so a zero value is covered as well.
            room->recordUpgradeCostDic = {{1, 100 + built}, {3, 7}, {15, built}};
            if (slot.ConstRoomId == 21) {
                room->exploreAwardIdArr[0] = std::vector<int>{1, 3};
                room->exploreAwardNumArr[0] = std::vector<int>{10, 20};
                room->exploreAwardIdArr[1] = std::vector<int>{};  // empty, not missing
                room->exploreState = {4, 0, 2};
            }
            // Moving leaves `room` null, so every field has to be filled in before this line.
            slot.curRoom = std::move(room);
            ++built;
        } else {
            slot.tabState = RoomTabState::RS_waitUnlock;
            slot.waitUnlockFromDemolish = true;
        }
    }
    // The fields cycle with different lengths (9, 21, 2 and 17), so neighbouring survivors differ
    // in several of them. Survivor 119 gets 119 % 9 = 2, job 14, layout 31 and state 0.
    for (int i = 0; i < 120; ++i) {
        auto r = std::make_unique<RoleSave>("Survivor " + std::to_string(i), i % 9, RoomLayout::RL_2_1);
        r->jobId = i % 21;
        r->work_Layout = static_cast<RoomLayout>(i % 2 ? 31 : 42);
        r->curState = static_cast<WorkState>(i % 17);
        // Gives each survivor its own fractional value, from 12.34 for the first to about 24.24
        // for the last.
        r->roleAtts._HungerValue = 12.34f + static_cast<float>(i) * 0.1f;
        r->roleAtts.injured = i % 11 == 0;
        // Survivor 5 alone is bound to a hero, and the id must be one from the hero list above.
        // Its buff value on the next line uses the same condition, so the two stay in step.
        r->boundHeroId = i == 5 ? 1004 : 0;
        r->heroDeployBuffValue = i == 5 ? 12.5f : 0.0f;
        s.AllRoleSavce.push_back(std::move(r));
    }
    // Tower 3 gets 30 bullets and a recorded cost of 120; tower 0 gets zero for both.
    for (int t = 0; t < 4; ++t) {
        auto tower = std::make_unique<TowerSave>(t, t % 2 + 1);
        tower->curBulletCount = 10 * t;
        tower->recordUpgradeCostDic = {{15, 40 * t}};
        s.towersSave.push_back(std::move(tower));
    }
    s.cityWallSave.slotBullets = std::vector<int>{5, 0, 3};
    s.resType[ResType::Wood] = 1234.56f;
    s.resType[ResType::Bullet] = 87.25f;
    s.bulletOccupied = 60;
    s.liveDay = 42;
    s.minionKillCount = 3100;
    s.bossKillCount = 17;
    s.dayOrNightTime = 733.125f;
    s.baseLevelSaveData.level_big = 3;
    s.baseLevelSaveData.level_small = 2;
    s.buildTypeRecordUnlockOrder = {3, 5, 2};
    s.newBuildIDList = std::vector<int>{};
    for (int k = 0; k < 3; ++k) s.newBuildSaveDataList.push_back(std::make_unique<NewBuildSaveData>(k + 4));
    // Indexing creates the entry, so 205 is present with the flag false, which differs from having
    // no entry.
    for (int m : {101, 102, 205}) s.monsterSaveDic[m].isShowUnlockUI = m != 205;
    s.technologySaveData = TechnologySaveData(7, 33);
    s.technologySaveData.unlockDic = {{1, 3}, {2, 2}, {3, 1}};
    s.taskSaveData.taskStage = 6;
    for (short k = 0; k < 3; ++k) {
        auto t = std::make_unique<TaskItemSaveData>();
        t->index = k;
        t->taskType = static_cast<E_TaskType>(k + 1);
        t->taskCompleteState = 2;
        // Both large amounts exceed the 32-bit limit of 4,294,967,295, so a save that narrowed
        // them would come back with other numbers.
        t->completetAmount = {k, 5'000'000'000LL};
        t->targetAmount = {10, 6'000'000'000LL};
        s.taskSaveData.taskItemList.push_back(std::move(t));
    }
    s.exploreSaveData.isUnlockExploreSystem = true;
    s.exploreSaveData.sceneFlashTime = 300.5f;
    for (int c = 0; c < 3; ++c) {
        auto car = std::make_unique<ExploreCarFleetSaveData>();
        car->state = c + 3;
        car->carFeetIndex = c;
        car->sceneID = static_cast<short>(c + 1);
        car->sendSpeed = 3.3f;
        car->sendTime = 10.1f * static_cast<float>(c);
        car->totalSendTime = 100.0f;
        car->sceneRewardIDList = {{1, 3}, {2, 1001}};
        for (int e = 0; e < 3; ++e) {
            auto ev = std::make_unique<ExploreEventSaveData>();
            ev->eventType = e + 1;
            ev->eventPosX = 50.0f * static_cast<float>(e);
            ev->eventCompleteState = 1;
            car->eventSaveDataList.push_back(std::move(ev));
        }
        // Only the first fleet is given this event, so the fleets do not all carry the same
        // optional data.
        if (c == 0) car->finshEvent = std::make_unique<ExploreEventSaveData>();
        s.exploreSaveData.carFleetSaveList.push_back(std::move(car));
    }
    s.AdEventSaveData.adEventTriggerEventList[1]->isActive = true;
    s.AdEventSaveData.adEventTriggerEventList[1]->duration = 17.75f;
    s.unlockRoomId = {RoomType::canteen, RoomType::dorm, RoomType::weapon};
    // Comes after the last use of `s`, so nothing here depends on that reference while the scenes
    // change.
    g->AddNewScene(2);
    return g;
}

}  // namespace state_sample
