/*
 * Hands out places before the door and moves the crowd up when one falls free. TryAssign picks a
 * slot, and OccupySlot works out its position once and stores it; from then on GetAssignedPos
 * reads that stored value. A slot's occupant and the monster's doorStandSlotIndex point at each
 * other and must change together. Release only empties a slot; PromoteCascade, given the index of
 * the hole, pulls monsters forward from the rows behind. The grid does not own its monsters, so
 * one must leave its slot before it is destroyed.
 */
#include "game/defence/door_monster_stand.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_normal_atk.h"
#include "game/state/game_data_mgr.h"

namespace game {
namespace {

constexpr int kTriggerTower = 101;

bool AfterTowerGuide() { return GameDataMgr::Ins()->IsGuideStep_trigger(static_cast<GuideStep>(kTriggerTower)); }

}  // namespace

void DoorMonsterStand::Init(CityWall_Door* d) {
    door = d;
    // Each row takes 25 entries whatever its present width, so a flat index keeps its row and
    // column when the width goes from 10 to 25.
    const std::size_t want = static_cast<std::size_t>(maxRows) * IndexSlotsPerRow;
    if (slots.size() != want) slots.assign(want, DoorStandSlot{});
    CombatOverClear();
    EnsureCenterOutCols();
}

int DoorMonsterStand::CurSlotsPerRow() const {
    if (slotsPerRowOverride > 0) return slotsPerRowOverride;
    return AfterTowerGuide() ? SlotsPerRowAfterGuide : SlotsPerRowBeforeGuide;
}

glm::vec3 DoorMonsterStand::DoorGround() const {
    if (!door) return door_layout::kDoorWithout;
    glm::vec3 p = door->transform()->position();
    p.y = 0.f;
    return p;
}

// The layout follows the row width rather than the guide step itself, so an override of 25 also
// gets the after-guide place; any other width gets the earlier one.
glm::vec3 DoorMonsterStand::GetWallAttackDest() const {
    return DoorGround() +
           (CurSlotsPerRow() == SlotsPerRowAfterGuide ? door_layout::kDestAfterGuide : door_layout::kDestBeforeGuide);
}

void DoorMonsterStand::GetStandZWindow(float& zMin, float& zMax) const {
    const bool after = CurSlotsPerRow() == SlotsPerRowAfterGuide;
    const float z = DoorGround().z;
    zMin = z + (after ? door_layout::kZMinAfterGuide : door_layout::kZMinBeforeGuide);
    zMax = z + (after ? door_layout::kZMaxAfterGuide : door_layout::kZMaxBeforeGuide);
}

void DoorMonsterStand::EnsureCenterOutCols() {
    const int w = CurSlotsPerRow();
    // The list is rebuilt only when the width has changed since it was made.
    if (w == centerOutColsForCount && static_cast<int>(centerOutCols.size()) == w) return;
    centerOutCols.clear();
    centerOutCols.reserve(static_cast<std::size_t>(w));
    // An odd width has one middle column: 25 gives 12, 11, 13, 10, 14 and so on. An even one
    // starts from two: 10 gives 4, 5, 3, 6, down to 0, 9.
    if (w % 2 == 1) {
        const int c = w / 2;
        centerOutCols.push_back(c);
        for (int k = 1; k <= c; ++k) {
            centerOutCols.push_back(c - k);
            centerOutCols.push_back(c + k);
        }
    } else {
        const int l = w / 2 - 1, r = w / 2;
        for (int k = 0; l - k >= 0; ++k) {
            centerOutCols.push_back(l - k);
            centerOutCols.push_back(r + k);
        }
    }
    centerOutColsForCount = w;
}

int DoorMonsterStand::GetRowSlotCount(int row) const {
    return std::max(MinRowSlotCount, CurSlotsPerRow() - row * RowSlotsReduce);
}

// Centres a row that narrows towards the back: at width 25, row 3 has 22 slots, columns 1 to 22.
// The min keeps an override below MinRowSlotCount from running past its own width.
void DoorMonsterStand::GetRowColRange(int row, int& colStart, int& colEnd) const {
    const int w = CurSlotsPerRow();
    const int count = std::min(w, GetRowSlotCount(row));
    colStart = (w - count) / 2;
    colEnd = colStart + count - 1;
}

int DoorMonsterStand::GetRearmostOccupiedRow() const {
    for (int r = maxRows - 1; r >= 0; --r) {
        int c0, c1;
        GetRowColRange(r, c0, c1);
        for (int c = c0; c <= c1; ++c)
            if (slots[static_cast<std::size_t>(ToFlatIndex(r, c))].occupant) return r;
    }
    return -1;
}

bool DoorMonsterStand::TryAssign(Monster_Base* m, glm::vec3& standPos) {
    // A refused monster gets its own present position back, so standPos is set on either result. m
    // must not be null.
    standPos = m->transform()->position();
    if (slots.empty()) return false;
    EnsureCenterOutCols();
    const int rear = GetRearmostOccupiedRow();
    // While the crowd reaches no further than row 1, newcomers fill gaps from row 0. Once it is
    // deeper they join at the rearmost row or behind it, and gaps ahead are left to
    // PromoteCascade. An empty grid needs only row 0.
    const int first = rear < 2 ? 0 : rear;
    const int last = rear == -1 ? 0 : maxRows - 1;
    for (int r = first; r <= last; ++r)
        if (TryAssignRowColsCenterOut(m, r, standPos)) return true;
    engine::Log::Warning("DoorMonsterStand 槽位已满 refreshPath=" + std::to_string(m->refreshPath) +
                         " maxRows=" + std::to_string(maxRows) + " slotsPerRow=" + std::to_string(CurSlotsPerRow()));
    return false;
}

bool DoorMonsterStand::TryAssignRowColsCenterOut(Monster_Base* m, int row, glm::vec3& standPos) {
    int c0, c1;
    GetRowColRange(row, c0, c1);
    for (int col : centerOutCols) {
        // The centre-out list covers the full width, so columns outside a narrower row are passed
        // over here.
        if (col < c0 || col > c1) continue;
        const int idx = ToFlatIndex(row, col);
        if (slots[static_cast<std::size_t>(idx)].occupant) continue;
        OccupySlot(m, idx, row, col, standPos);
        return true;
    }
    return false;
}

// Writes both sides of the link but does not free a slot the monster held before;
// TransferMonsterToSlot does that first. The target must be empty, as its occupant is overwritten.
void DoorMonsterStand::OccupySlot(Monster_Base* m, int idx, int row, int col, glm::vec3& standPos) {
    const glm::vec3 p = CalcFinalStandPos(m, row, col, m->transform()->position().y);
    DoorStandSlot& s = slots[static_cast<std::size_t>(idx)];
    s.occupant = m;
    s.pos = p;
    s.row = static_cast<std::uint8_t>(row);
    s.col = static_cast<std::uint8_t>(col);
    m->doorStandSlotIndex = idx;
    standPos = p;
    if (logTaking)
        engine::Log::Info(fmt::format("DoorMonsterStand: slot row {0} col {1} at ({2:.1f}, {3:.1f}, {4:.1f})", row, col, p.x,
                                      p.y, p.z));
}

glm::vec3 DoorMonsterStand::CalcStandPosGrid(int row, int col, float y) const {
    const int w = CurSlotsPerRow();
    float zMin, zMax;
    GetStandZWindow(zMin, zMax);
    const glm::vec3 d = GetWallAttackDest();
    // Columns close up when the window is too narrow for colAlongSpacing: at width 25 it is 34
    // units over 24 gaps, about 1.42 instead of 1.5. The width test avoids dividing by zero.
    const float spacing = w > 1 ? std::min(colAlongSpacing, (zMax - zMin) / static_cast<float>(w - 1)) : colAlongSpacing;
    float z = d.z + (static_cast<float>(col) - 0.5f * static_cast<float>(w - 1)) * spacing;
    // The after-guide window is not centred on the door: column 0 would fall 17 units below the
    // door's z and is held at 15.
    z = std::clamp(z, zMin, zMax);
    float x = d.x - rowSpacing * static_cast<float>(row);
    // The scatter makes every call give another point, which is why the result is kept in the
    // slot. It comes after the clamp, so z may pass the window by up to 0.3.
    x += engine::Random::Range(-0.4f, 0.4f);
    z += engine::Random::Range(-0.3f, 0.3f);
    return {x, y, z};
}

glm::vec3 DoorMonsterStand::ApplyBossAtkRangeStand(Monster_Base* m, int row, glm::vec3 p) const {
    if (!m || !m->isBoss || row > 1 || !door || !door->hit_pos) return p;
    const glm::vec3 h = door->hit_pos->position();
    const glm::vec2 v(p.x - h.x, p.z - h.z);
    const float d = glm::length(v);
    if (d < 0.01f || d >= m->_AtkRange) return p;
    // Pushes the boss straight away from the hit point until it stands exactly at its range. With
    // the hit point at (0, 0), a stand at (-3, -4) and range 10, it moves to (-6, -8). A stand
    // already far enough stays, and one almost on the hit point has no direction to push along.
    const glm::vec2 q = glm::vec2(h.x, h.z) + v / d * m->_AtkRange;
    return {q.x, p.y, q.y};
}

glm::vec3 DoorMonsterStand::CalcFinalStandPos(Monster_Base* m, int row, int col, float y) const {
    return ApplyBossAtkRangeStand(m, row, CalcStandPosGrid(row, col, y));
}

glm::vec3 DoorMonsterStand::GetAssignedPos(Monster_Base* m) const {
    const int i = m ? m->doorStandSlotIndex : -1;
    // An index alone is not trusted: the slot must also name this monster, otherwise its current
    // position is returned, or the origin for null.
    if (i < 0 || i >= static_cast<int>(slots.size()) || slots[static_cast<std::size_t>(i)].occupant != m)
        return m ? m->transform()->position() : glm::vec3(0.f);
    return slots[static_cast<std::size_t>(i)].pos;
}

// Resets the index, so a caller that wants the hole filled must read doorStandSlotIndex before
// this. A slot that meanwhile names another monster is left alone.
void DoorMonsterStand::Release(Monster_Base* m) {
    if (!m || m->doorStandSlotIndex < 0) return;
    const int i = m->doorStandSlotIndex;
    if (i < static_cast<int>(slots.size()) && slots[static_cast<std::size_t>(i)].occupant == m)
        slots[static_cast<std::size_t>(i)].occupant = nullptr;
    m->doorStandSlotIndex = -1;
}

bool DoorMonsterStand::IsPromotable(Monster_Base* m) { return m && !m->_die() && m->doorStandSlotIndex >= 0; }

Monster_Base* DoorMonsterStand::FindPromoteCandidate(int holeRow, int holeCol) {
    // The two rows behind the hole are searched first, within one column to either side. That is
    // three slots a row at most, which promoteCandidates has room for. A hole at row 0, column 12
    // looks at columns 11 to 13 of row 1, then of row 2.
    for (int r = holeRow + 1; r <= std::min(holeRow + 2, maxRows - 1); ++r) {
        int c0, c1, n = 0;
        GetRowColRange(r, c0, c1);
        for (int c = std::max(c0, holeCol - 1); c <= std::min(c1, holeCol + 1); ++c) {
            Monster_Base* o = slots[static_cast<std::size_t>(ToFlatIndex(r, c))].occupant;
            if (IsPromotable(o)) promoteCandidates[n++] = o;
        }
        if (n > 0) return promoteCandidates[n == 1 ? 0 : engine::Random::Range(0, n)];
    }
    // Further back the whole row counts and the nearest column wins; on a tie the lower column
    // does, since only a smaller distance replaces it.
    for (int r = holeRow + 3; r < maxRows; ++r) {
        int c0, c1;
        GetRowColRange(r, c0, c1);
        Monster_Base* best = nullptr;
        int bestD = INT_MAX;
        for (int c = c0; c <= c1; ++c) {
            Monster_Base* o = slots[static_cast<std::size_t>(ToFlatIndex(r, c))].occupant;
            if (IsPromotable(o) && std::abs(c - holeCol) < bestD) {
                best = o;
                bestD = std::abs(c - holeCol);
            }
        }
        if (best) return best;
    }
    return nullptr;
}

void DoorMonsterStand::TransferMonsterToSlot(Monster_Base* m, int toIdx) {
    const int from = m->doorStandSlotIndex;
    if (from >= 0 && from < static_cast<int>(slots.size())) slots[static_cast<std::size_t>(from)].occupant = nullptr;
    // The position is not needed here; PromoteCascade reads it from the slot.
    glm::vec3 p;
    OccupySlot(m, toIdx, GetSlotRow(toIdx), GetSlotCol(toIdx), p);
}

void DoorMonsterStand::PromoteCascade(int holeIdx) {
    if (holeIdx < 0 || holeIdx >= static_cast<int>(slots.size())) return;
    int hole = holeIdx;
    int v = GetSlotRow(hole);
    while (v < maxRows - 1) {
        Monster_Base* c = FindPromoteCandidate(v, GetSlotCol(hole));
        if (!c) return;
        // Taken before the transfer, which overwrites the index; this slot becomes the next hole.
        // If the monster at 36 (row 1, column 11) fills 12 (row 0, column 12), the search goes on
        // from 36.
        const int old = c->doorStandSlotIndex;
        // Each hole must lie further back than the last, which is what ends the loop.
        if (GetSlotRow(old) <= v) return;
        TransferMonsterToSlot(c, hole);
        MonsterBattle* b = c->monsterBattle.get();
        if (b) {
            if (!b->curTarger_door) b->curTarger_door = door;
            if (b->monster_NormalAtk) {
                // Stops the attack under way before the monster walks to its new stand.
                b->monster_NormalAtk->beginAtk = false;
                b->monster_NormalAtk->battleState = BattleState::idle;
            }
            b->GoToDoorStandPos(slots[static_cast<std::size_t>(hole)].pos);
        }
        hole = old;
        v = GetSlotRow(old);
    }
}

// Only the links are cut; the slots stay allocated for the next battle.
void DoorMonsterStand::CombatOverClear() {
    for (DoorStandSlot& s : slots) {
        if (s.occupant) s.occupant->doorStandSlotIndex = -1;
        s.occupant = nullptr;
    }
}

}  // namespace game
