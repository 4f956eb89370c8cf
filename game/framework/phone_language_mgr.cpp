/*
 * Chooses a language id from the device language, stores it in the game state and returns the load
 * name of its row. GetRow and GetLanguageIDBySDK use a source that was set from outside when there
 * is one, and otherwise fall back to a built-in row list and the platform call. A source therefore
 * has to be set before GetLoadLanguageName makes the choice if it is to affect it.
 */
#include "game/framework/phone_language_mgr.h"

#include <array>

#include "engine/core/log.h"
#include "game/framework/framework_game_state.h"

namespace game {
namespace {

PhoneLanguageMgr::RowSource& Rows() {
    static PhoneLanguageMgr::RowSource rows;
    return rows;
}

std::function<PhoneLanguage()>& Device() {
    static std::function<PhoneLanguage()> device;
    return device;
}

}  // namespace

void PhoneLanguageMgr::SetRowSource(RowSource source) { Rows() = std::move(source); }

LanguageRow PhoneLanguageMgr::StandInRow(int id) {
    // Index 0 is a filler so that an id indexes the array directly: 1 is English, 24 is Finnish.
    // The order has to match the ids returned by LanguageIdFor.
    static const std::array<const char*, 25> names = {
        "",        "English",  "ChineseTraditional", "Japanese", "Korean",    "German",     "French",
        "Russian", "Spanish",  "Portuguese",         "Italian",  "Thai",      "India",      "Indonesian",
        "Malaysia", "Vietnamese", "ChineseSimplified", "Arabic", "Turkish",   "Dutch",      "Polish",
        "Swedish", "Danish",   "Norwegian",          "Finnish"};
    // An unknown id such as 30 is logged and answered with row 1, which also keeps the array index
    // in range.
    if (id < 1 || id > 24) {
        engine::Log::Error("表格：TranstionConfig 中找不到ID： " + std::to_string(id));
        id = 1;
    }
    LanguageRow row;
    row.ID = id;
    row.LoadName = names[static_cast<std::size_t>(id)];
    row.CountryName = row.LoadName;
    // Only 1 and 16 get a nonzero Order, so with these rows GetDefaultLanguageID keeps 16 for
    // ChineseSimplified but turns 19 for Dutch into 1.
    row.Order = (id == 1 || id == 16) ? id : 0;
    row.ShelterName = id == 16 ? "幸存者避难所" : "Survivor Shelter";
    if (id == 16) row.CountryName = "简体中文";
    return row;
}

LanguageRow PhoneLanguageMgr::GetRow(int id) { return Rows() ? Rows()(id) : StandInRow(id); }

void PhoneLanguageMgr::SetDeviceLanguageSource(std::function<PhoneLanguage()> source) {
    Device() = std::move(source);
}

int PhoneLanguageMgr::LanguageIdFor(PhoneLanguage lang) {
    const int v = static_cast<int>(lang);
    if (v >= 2 && v <= 15) return v;
    switch (lang) {
        case PhoneLanguage::Dutch: return 19;
        case PhoneLanguage::Polish: return 20;
        case PhoneLanguage::Turkish: return 18;
        case PhoneLanguage::Arabic: return 17;
        case PhoneLanguage::Swedish: return 21;
        case PhoneLanguage::Danish: return 22;
        case PhoneLanguage::Norwegian: return 23;
        case PhoneLanguage::Finnish: return 24;
        case PhoneLanguage::ChineseSimplified: return 16;
        default: return 1;
    }
}

int PhoneLanguageMgr::GetLanguageIDBySDK() {
    const PhoneLanguage lang = Device() ? Device()() : engine::platform::GetPhoneLanguage();
    engine::Log::Info("多语言类型：" + std::string(engine::platform::PhoneLanguageName(lang)));
    return LanguageIdFor(lang);
}

int PhoneLanguageMgr::GetDefaultLanguageID() {
    int id = GetLanguageIDBySDK();
    if (GetRow(id).Order == 0) id = 1;
    engine::Log::Info("玩家默认语言ID：" + std::to_string(id));
    return id;
}

std::string PhoneLanguageMgr::GetLoadLanguageName() {
    FrameworkGameState& state = FrameworkGameState::Get();
    int id = state.GetGameLanguageID();
    if (id == 0 || id == -1) {
        id = GetDefaultLanguageID();
        state.SetGameLanguageID(id);
        // The row is read with the id left after the fallback, so the shelter name matches the
        // language just stored.
        state.SetShelterName(GetRow(id).ShelterName);
    }
    return GetRow(id).LoadName;
}

}  // namespace game
