// The sheet text seam, the record of load problems, the boot check and the list of all sheets.
#pragma once

#include "game/config/seam.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TableProblems;

// Where sheet texts come from: sheet name ("BuildLevel") -> the plain JSON text, or nothing.
// The game sets the asset loader here; tests and tools set fixture or content folders.
using SheetTextSource = std::function<std::optional<std::string>(std::string_view sheet)>;

class ConfigTables {
public:
    struct Sheet {
        std::string_view name;
        bool boot;
        void (*load)();          // loads the sheet through its front (once)
        void (*resetForTests)();
    };

    static FnSeam<std::optional<std::string>(std::string_view sheet)>& textSource();  // "ConfigTables::textSource"
    static std::optional<std::string> ReadSheetText(std::string_view sheet);

    // Reads "<dir>/<Sheet>.json" (capped at the sheet size limit).
    static SheetTextSource DirectorySource(std::filesystem::path dir);

    // Asks each source in turn; the first that has the sheet wins.
    static SheetTextSource LayeredSource(std::vector<SheetTextSource> sources);

    // Every row sheet (not AppConst), in name order.
    static const std::vector<Sheet>& Sheets();

    // Loads the sheets start-up cannot run without (and AppConst) and returns their problems;
    // empty means the game may start.
    static std::vector<std::string> CheckBootSheets();
    // The one message start-up shows (stderr headless, a message box in the window) when the
    // boot sheets are unusable; nothing when they are fine.
    static std::optional<std::string> BootRefusal();
    // Loads every sheet and AppConst; returns all load problems.
    static std::vector<std::string> LoadAll();

    // Problems found when the sheet was loaded (empty before loading).
    static std::vector<std::string> ProblemsOf(std::string_view sheet);
    // Called by the loaders: keeps the sheet's problems and logs each line.
    static void Record(const TableProblems& problems);

    // Empties every table slot, the game constants and the problem record. Tests only.
    static void ResetForTests();
};

}  // namespace game
