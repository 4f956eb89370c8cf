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
#include "game/framework/l10n/transtion_data.h"

namespace engine::ui {
class Text;
}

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

    // --- texts on UI elements ---
    using Text = engine::ui::Text;
    // Writes the looked-up (and formatted) line into the element once, without binding.
    static void GetTranstion(Text* text, int sheet, int line, TranstionParams params = {});
    static void GetTranstion(Text* text, std::span<const int> pair, TranstionParams params = {});
    // Writes `format`, formatted when there are parameters, into the element (no lookup).
    static void GetTranstion(Text* text, const std::string& format, TranstionParams params = {});

    // Binds the element to the pair and parameters (replacing its earlier binding) and applies it.
    // Pairs among the parameters are looked up, and numbers written as plain text, at every
    // application, so they follow a language switch.
    static void SetTranstion(Text* text, int sheet, int line, std::vector<FormatArg> params = {});
    // An empty pair logs "数组为空", another length "多语言数组长度不对"; the element then shows
    // "多语言错误!" and keeps its binding.
    static void SetTranstion(Text* text, std::span<const int> pair, std::vector<FormatArg> params = {});
    // Binds the element to a fixed string.
    static void SetTranstion(Text* text, const std::string& fixed);

    // Reloads the language now in the game state and re-applies every binding in the order bound,
    // then the fonts of texts that follow the language, then the HUD's task name.
    static void SwitchLanguage();
    // Live bindings (bindings of destroyed texts are dropped on a switch and when the registry
    // has doubled since the last sweep).
    static std::size_t BindingCount();
    static void ClearBindings();  // tests
};

}  // namespace game
