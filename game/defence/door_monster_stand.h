// DoorMonsterStand: the grid of stand slots before the city wall door. Monsters take slots
// centre-out, row by row from the rear of the crowd; the two front rows strike the door; a freed
// slot is filled from behind; bosses of the front rows keep their attack range.
// The wall attack point D and the stand z windows are the layout constants below; the chapter
// scene's door area is laid out to them (rows grow towards -x from D).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class CityWall_Door;
class Monster_Base;

namespace door_layout {
// The stand grid is laid out from the door's own place on the ground (x, z): the wall attack
// destination D lies this far before it, before and after the tower tutorial, and the crowd
// keeps within these z windows around it. A grid without a door lays out from kDoorWithout.
inline constexpr glm::vec3 kDoorWithout{-66.5f, 0.f, 9.f};
inline constexpr glm::vec3 kDestBeforeGuide{-1.5f, 0.f, 0.f};
inline constexpr glm::vec3 kDestAfterGuide{-13.5f, 0.f, 0.f};
inline constexpr float kZMinBeforeGuide = -6.f, kZMaxBeforeGuide = 6.f;
inline constexpr float kZMinAfterGuide = -15.f, kZMaxAfterGuide = 19.f;
}  // namespace door_layout

struct DoorStandSlot {
    Monster_Base* occupant = nullptr;
    glm::vec3 pos{0.f};
    std::uint8_t row = 0, col = 0;
};

class DoorMonsterStand : public engine::Behaviour {
public:
    float rowSpacing = 1.8f;
    float colAlongSpacing = 1.5f;
    int maxRows = 15;
    std::vector<int> centerOutCols;
    int centerOutColsForCount = -1;
    std::vector<DoorStandSlot> slots;
    CityWall_Door* door = nullptr;
    Monster_Base* promoteCandidates[3] = {nullptr, nullptr, nullptr};

    static constexpr int SlotsPerRowBeforeGuide = 10;
    static constexpr int SlotsPerRowAfterGuide = 25;
    static constexpr int IndexSlotsPerRow = 25;
    static constexpr int RowSlotsReduce = 1;
    static constexpr int MinRowSlotCount = 10;

    // Row width override for tests and benches (0: from the tutorial state).
    int slotsPerRowOverride = 0;
    // Slots taken are logged (the chapter's grid; tests and benches leave it off).
    bool logTaking = false;

    void Init(CityWall_Door* d);
    int CurSlotsPerRow() const;
    bool TryAssign(Monster_Base* m, glm::vec3& standPos);
    glm::vec3 GetAssignedPos(Monster_Base* m) const;
    glm::vec3 GetWallAttackDest() const;
    // The door's place on the ground the grid is laid out from.
    glm::vec3 DoorGround() const;
    void GetStandZWindow(float& zMin, float& zMax) const;
    void Release(Monster_Base* m);
    void PromoteCascade(int holeIdx);
    void CombatOverClear();

    static int ToFlatIndex(int row, int col) { return row * IndexSlotsPerRow + col; }
    static int GetSlotRow(int i) { return i < 0 ? -1 : i / IndexSlotsPerRow; }
    static int GetSlotCol(int i) { return i < 0 ? -1 : i % IndexSlotsPerRow; }
    static bool IsAttackRow(int i) { return i >= 0 && i < 2 * IndexSlotsPerRow; }
    int GetRowSlotCount(int row) const;
    void GetRowColRange(int row, int& colStart, int& colEnd) const;
    int GetRearmostOccupiedRow() const;
    bool TryAssignRowColsCenterOut(Monster_Base* m, int row, glm::vec3& standPos);
    void OccupySlot(Monster_Base* m, int idx, int row, int col, glm::vec3& standPos);
    glm::vec3 CalcStandPosGrid(int row, int col, float y) const;
    glm::vec3 ApplyBossAtkRangeStand(Monster_Base* m, int row, glm::vec3 p) const;
    glm::vec3 CalcFinalStandPos(Monster_Base* m, int row, int col, float y) const;
    Monster_Base* FindPromoteCandidate(int holeRow, int holeCol);
    static bool IsPromotable(Monster_Base* m);
    void TransferMonsterToSlot(Monster_Base* m, int toIdx);
    void EnsureCenterOutCols();
};

}  // namespace game
