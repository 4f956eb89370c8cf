// Test helpers for the configuration tables: a scoped sheet source over fixture folders or texts.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/config/config_tables.h"

namespace game::testing {

inline std::filesystem::path ConfigFixtures() { return std::filesystem::path(SHELTER_TEST_FIXTURES) / "config"; }
inline std::filesystem::path ContentTables() { return std::filesystem::path(SHELTER_SOURCE_DIR) / "content" / "tables"; }

// Sets a sheet source for one test and empties every table before and after.
class TableSourceScope {
public:
    explicit TableSourceScope(SheetTextSource source) {
        ConfigTables::ResetForTests();
        ConfigTables::textSource() = std::move(source);
    }
    ~TableSourceScope() {
        ConfigTables::ResetForTests();
        ConfigTables::textSource() = nullptr;
    }
    TableSourceScope(const TableSourceScope&) = delete;
    TableSourceScope& operator=(const TableSourceScope&) = delete;
};

// In-memory sheets (name -> text), for texts too big or too odd to keep as files.
inline SheetTextSource TextSource(std::map<std::string, std::string, std::less<>> texts) {
    return [texts = std::move(texts)](std::string_view sheet) -> std::optional<std::string> {
        auto it = texts.find(sheet);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    };
}

// The authored content with some sheets replaced.
inline SheetTextSource ContentWith(std::map<std::string, std::string, std::less<>> replaced) {
    return ConfigTables::LayeredSource({TextSource(std::move(replaced)), ConfigTables::DirectorySource(ContentTables())});
}

}  // namespace game::testing
