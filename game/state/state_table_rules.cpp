/*
 * Checks five config tables for the rows and values the game state relies on, and appends one
 * TableProblems for each table, even when nothing was found. Problems of a single row carry its
 * position in the table, those of a whole sheet go through AddSheet.
 */
#include "game/state/state_table_rules.h"

#include <fmt/format.h>
#include <set>

#include "game/config/tables.h"
#include "game/state/state_types.h"

namespace game::validator_rules {

void GameStateRules(std::vector<TableProblems>& out) {
    {
        TableProblems p("ResourceType");
        const auto& rows = ResourceType_ExcleData::GetArray();
        std::set<int> ids;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            ids.insert(r.ID);
            // A row with an unknown id is passed over, not reported.
            if (!IsKnownRes(r.ID)) continue;
            // Comparing two booleans catches both directions: Diamond (10001) with 0 is reported,
            // and so is Wood (1) with 1. A value other than 1 counts as not universal.
            if ((r.isUniversal == 1) != IsAccountRes(r.ID))
                p.Add(static_cast<int>(i), "isUniversal",
                      IsAccountRes(r.ID) ? "an account-wide resource needs 1" : "only account-wide resources have 1");
        }
        // 11006 is the highest known id, and IsKnownRes filters out the gaps on the way, such as
        // 1002. A missing row has no position, hence the -1.
        for (int id = 1; id <= 11006; ++id)
            if (IsKnownRes(id) && !ids.count(id)) p.Add(-1, "ID", fmt::format("resource {} has no row", id));
        out.push_back(std::move(p));
    }
    {
        TableProblems p("LandLayout");
        const auto& rows = LandLayout_ExcleData::GetArray();
        if (rows.size() != 7) p.AddSheet(fmt::format("needs 7 lands, has {}", rows.size()));
        bool land1 = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The loop does not stop at the first match, so a second row with ID 1 is checked as
            // well.
            if (rows[i].ID != 1) continue;
            land1 = true;
            if (rows[i].UnlockCond != 0) p.Add(static_cast<int>(i), "UnlockCond", "land 1 is open from the start (0)");
            if (rows[i].RoomDefault != 1 && rows[i].RoomDefault != 2)
                p.Add(static_cast<int>(i), "RoomDefault", "land 1 opens one of its two door plots (1 or 2)");
        }
        if (!land1) p.AddSheet("land 1 has no row");
        out.push_back(std::move(p));
    }
    {
        TableProblems p("WallBase");
        bool level1 = false;
        for (const auto& r : WallBase_ExcleData::GetArray()) level1 = level1 || r.ID == 1;
        if (!level1) p.AddSheet("a new chapter's wall needs level 1");
        out.push_back(std::move(p));
    }
    {
        TableProblems p("EmployeeBaseAttr");
        if (EmployeeBaseAttr_ExcleData::GetArray().empty()) p.AddSheet("new survivors need row 0");
        out.push_back(std::move(p));
    }
    {
        TableProblems p("StoreConst");
        if (StoreConst_ExcleData::GetArray().empty()) p.AddSheet("the offline limit needs row 0");
        out.push_back(std::move(p));
    }
}

}  // namespace game::validator_rules
