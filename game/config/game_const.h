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
    // failing, hands out an all-zero record (start-up refuses before anything reads it). Once
    // loaded, a read is a load: the clock and the day segments read it every fixed step.
    static const AppConst_ExcleField* Ins() {
        if (const AppConst_ExcleField* c = inst.get()) [[likely]]
            return c;
        return LoadOrZero();
    }
    static bool IsLoaded();
    // Which loaded record is in force: a new number with every load, so a reader that keeps
    // answers worked out from the constants knows when to work them out again. 0 while none is
    // loaded: answers from the all-zero record are not to be kept (the next read loads again).
    static unsigned Generation() { return inst ? generation : 0u; }
    // Loads now if needed; returns the problems (empty once loaded).
    static std::vector<std::string> Load();

    // Checks a parsed record: every array its readers index, no zero divisors.
    static void Check(const AppConst_ExcleField& record, TableProblems& problems);

    static void ResetForTests();

private:
    static const AppConst_ExcleField* LoadOrZero();
    static std::unique_ptr<AppConst_ExcleField> inst;
    static inline unsigned generation = 0;
};

}  // namespace game
