// Loading every configuration sheet the way the game gets it: the packed texts are unscrambled
// (XOR with the data key's low byte), parsed, mapped to rows and validated.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.h"
#include "game/config/config_tables.h"
#include "game/config/table_validator.h"

namespace {

// XOR with the same byte undoes itself, so one constant serves both directions: '{' (0x7B) packs
// to 0x21, and 0x21 ^ 0x5A gives 0x7B back.
constexpr unsigned char kKeyByte = 0x5A;  // stand-in low byte of the data key

// Keyed by file stem, so "x.json" is found as "x"; the transparent std::less<> lets find() take a
// string_view without building a string.
std::map<std::string, std::string, std::less<>> PackedSheets() {
    std::map<std::string, std::string, std::less<>> packed;
    auto dir = std::filesystem::path(SHELTER_SOURCE_DIR) / "content" / "tables";
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) ^ kKeyByte);
        packed[e.path().stem().string()] = std::move(text);
    }
    return packed;
}

void BM_AllSheetsUnscrambleParseValidate(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    // Files are read and scrambled once, before the timed loop, so this disk work stays out of the
    // figure.
    const auto packed = PackedSheets();
    std::size_t problems = 0;
    for (auto _ : state) {
        game::ConfigTables::ResetForTests();
        game::ConfigTables::textSource() = [&](std::string_view sheet) -> std::optional<std::string> {
            auto it = packed.find(sheet);
            if (it == packed.end()) return std::nullopt;
            // Decodes a copy: the packed text must stay scrambled, as the next iteration asks for
            // it again.
            std::string text = it->second;
            for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) ^ kKeyByte);
            return text;
        };
        problems += game::ValidateTables({}).size();
    }
    state.counters["sheets"] = static_cast<double>(packed.size());
    // Summed over the iterations, not per pass: 2 problems in each of 10 passes would report 20.
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_AllSheetsUnscrambleParseValidate)->Unit(benchmark::kMillisecond);

// Takes its texts from the table folder through DirectorySource, with no XOR step here, and runs
// CheckBootSheets in place of the full validation.
void BM_BootSheets(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    auto dir = std::filesystem::path(SHELTER_SOURCE_DIR) / "content" / "tables";
    for (auto _ : state) {
        game::ConfigTables::ResetForTests();
        game::ConfigTables::textSource() = game::ConfigTables::DirectorySource(dir);
        benchmark::DoNotOptimize(game::ConfigTables::CheckBootSheets());
    }
}
BENCHMARK(BM_BootSheets)->Unit(benchmark::kMillisecond);

}  // namespace
