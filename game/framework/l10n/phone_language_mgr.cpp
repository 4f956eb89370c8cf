/*
 * Turns the device language into a language table id and stores that choice in the game state, so
 * the text loader knows which asset to read. GetLoadLanguageName drives the chain: it asks
 * GetDefaultLanguageID, which asks GetLanguageIDBySDK. Table rows and the device language both
 * come through replaceable slots, so another source can be put in without changing the chain.
 */
#include "game/framework/l10n/phone_language_mgr.h"

#include "engine/core/log.h"
#include "game/config/tables.h"
#include "game/framework/boot/framework_game_state.h"

namespace game {
FnSeam<LanguageRow(int id)>& PhoneLanguageMgr::rowSource() {
    static FnSeam<LanguageRow(int id)> rows{"PhoneLanguageMgr::rowSource", [](int id) {
        const TranstionConfig_ExcleField& r = TranstionConfig_ExcleData::GetDataByID(id);
        return LanguageRow{r.ID, r.LoadName, r.Order, r.ShelterName, r.CountryName};
    }};
    return rows;
}

LanguageRow PhoneLanguageMgr::GetRow(int id) { return rowSource()(id); }

FnSeam<PhoneLanguage()>& PhoneLanguageMgr::deviceLanguage() {
    static FnSeam<PhoneLanguage()> device{"PhoneLanguageMgr::deviceLanguage", &engine::platform::GetPhoneLanguage};
    return device;
}

// Values 2 to 15 are already table ids and pass through; the switch renumbers values outside that
// range. ChineseSimplified gives 16, and an unlisted value gives 1.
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
    const PhoneLanguage lang = deviceLanguage()();
    engine::Log::Info("多语言类型：" + std::string(engine::platform::PhoneLanguageName(lang)));
    return LanguageIdFor(lang);
}

int PhoneLanguageMgr::GetDefaultLanguageID() {
    int id = GetLanguageIDBySDK();
    // A row with Order 0 is not used as a default, so the id falls back to 1, whose own Order is
    // not checked.
    if (GetRow(id).Order == 0) id = 1;
    engine::Log::Info("玩家默认语言ID：" + std::to_string(id));
    return id;
}

std::string PhoneLanguageMgr::GetLoadLanguageName() {
    FrameworkGameState& state = FrameworkGameState::Get();
    int id = state.GetGameLanguageID();
    // Ids 0 and -1 both count as not chosen yet. Storing the new id makes later calls skip this
    // block, so the shelter name is set only together with a new choice.
    if (id == 0 || id == -1) {
        id = GetDefaultLanguageID();
        state.SetGameLanguageID(id);
        state.SetShelterName(GetRow(id).ShelterName);
    }
    return GetRow(id).LoadName;
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)PhoneLanguageMgr::rowSource(), (void)PhoneLanguageMgr::deviceLanguage(), true);

}  // namespace game
