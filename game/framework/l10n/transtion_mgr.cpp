/*
 * Holds the one set of language data in use and answers text lookups from it. Init gets the
 * language name, loads its data and hands it to SetData; lookups then go through Line, and
 * FormatComposite fills in parameters. Before a successful load, or after a failed one, lookups
 * return empty text.
 */
#include "game/framework/l10n/transtion_mgr.h"

#include "engine/core/log.h"
#include "game/framework/l10n/phone_language_mgr.h"

namespace game {
namespace {

struct State {
    std::optional<TranstionData> data;
    bool missingLogged = false;
};

State& S() {
    static State s;
    return s;
}

// Nothing loaded (a failed load): one log, then every lookup answers "".
bool Ready() {
    State& s = S();
    if (s.data) return true;
    if (!s.missingLogged) {
        s.missingLogged = true;
        engine::Log::Error("多语言未加载，文本为空");
    }
    return false;
}

// Returns a pointer into the loaded data, which holds only until SetData replaces that data, so
// use or copy the string at once.
const std::string* Line(int sheet, int line) {
    if (!Ready()) return nullptr;
    const auto& dic = S().data->transtionDataDic;
    const auto it = dic.find(sheet);
    if (it == dic.end()) {
        engine::Log::Error("找不到第一个多语言下标: " + std::to_string(sheet) + " !");
        return nullptr;
    }
    const long long index = static_cast<long long>(line) - 1;
    if (index < 0 || index >= static_cast<long long>(it->second.size())) {
        engine::Log::Error("第二个语言下标越界: " + std::to_string(sheet) + "-" + std::to_string(line) + " !");
        return nullptr;
    }
    return &it->second[static_cast<std::size_t>(index)];
}

}  // namespace

void TranstionMgr::Init() {
    TranstionLoader loader(PhoneLanguageMgr::GetLoadLanguageName());
    // A failed load stores nullopt, so the previous language's data is dropped rather than kept.
    SetData(loader.LoadTranstionText());
    if (!S().data) engine::Log::Error("加载多语言失败");
}

bool TranstionMgr::IsLoaded() { return S().data.has_value(); }

const TranstionData* TranstionMgr::Data() { return S().data ? &*S().data : nullptr; }

void TranstionMgr::SetData(std::optional<TranstionData> data) {
    S().data = std::move(data);
    S().missingLogged = false;
}

const engine::TextPairResolver& TranstionMgr::PairResolver() {
    static const engine::TextPairResolver resolver = [](const TextPair& p) {
        const std::string* s = Line(p.sheet, p.line);
        return s ? *s : std::string();
    };
    return resolver;
}

std::string TranstionMgr::GetTranstion(int sheet, int line, TranstionParams params) {
    const std::string* s = Line(sheet, line);
    if (!s) return {};
    // Without parameters the line is returned unformatted, so a placeholder such as {0} stays in
    // it.
    if (params.empty()) return *s;
    return engine::FormatComposite(*s, params, &PairResolver());
}

std::string TranstionMgr::GetTranstion(std::span<const int> pair, TranstionParams params) {
    if (pair.empty()) {
        engine::Log::Error("数组为空");
        return {};
    }
    if (pair.size() != 2) return {};
    return GetTranstion(pair[0], pair[1], params);
}

std::vector<std::string> TranstionMgr::GetTranstionArr(int sheet) {
    if (!Ready()) return {};
    const auto& dic = S().data->transtionDataDic;
    const auto it = dic.find(sheet);
    // A missing sheet gives an empty list without a log, unlike Line.
    return it == dic.end() ? std::vector<std::string>() : it->second;
}

}  // namespace game
