// TranstionMgr: the language data in use, text lookup by [sheet key, line] with parameters, and
// the registry of bound UI texts that follows a language switch.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/composite_format.h"
#include "game/framework/transtion_data.h"

namespace game {

using engine::FormatArg;
using engine::TextPair;
using TranstionParams = std::span<const FormatArg>;

class TranstionMgr {
public:
    // Loads the language data of the current language (choosing one on the first run).
    static void Init();
    static bool IsLoaded();
    static const TranstionData* Data();
    static void SetData(std::optional<TranstionData> data);  // tests and tools

    static std::string GetTranstion(int sheet, int line, TranstionParams params = {});
    static std::string GetTranstion(int sheet, int line, std::initializer_list<FormatArg> params) {
        return GetTranstion(sheet, line, TranstionParams(params.begin(), params.size()));
    }
    // A pair: [sheet key, line]. An empty pair logs "数组为空"; another length yields "".
    static std::string GetTranstion(std::span<const int> pair, TranstionParams params = {});
    static std::string GetTranstion(TextPair pair, TranstionParams params = {}) {
        return GetTranstion(pair.sheet, pair.line, params);
    }
    static std::string GetTranstion(TextPair pair, std::initializer_list<FormatArg> params) {
        return GetTranstion(pair.sheet, pair.line, TranstionParams(params.begin(), params.size()));
    }
    // Every line of a sheet key, in order (empty when the key is missing).
    static std::vector<std::string> GetTranstionArr(int sheet);

    // Pairs inside parameters are looked up in the language in force.
    static const engine::TextPairResolver& PairResolver();
};

}  // namespace game
