// The game-constant sheet AppConst and its front GameConst (day timeline, meals, offline
// earnings, unlock levels, diamond prices).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/table_reader.h"
#include "game/config/tables.h"

namespace game {

struct AppConst_ExcleField {
    SHELTER_COLS_AppConst(SHELTER_ROW_FIELD)
};

class GameConst {
public:
    // The loaded constants. While no usable record has been loaded every read tries again and,
    // failing, hands out an all-zero record (start-up refuses before anything reads it).
    static const AppConst_ExcleField* Ins();
    static bool IsLoaded();
    // Loads now if needed; returns the problems (empty once loaded).
    static std::vector<std::string> Load();

    // Checks a parsed record: every array its readers index, no zero divisors.
    static void Check(const AppConst_ExcleField& record, TableProblems& problems);

    static void ResetForTests();

private:
    static std::unique_ptr<AppConst_ExcleField> inst;
};

}  // namespace game
