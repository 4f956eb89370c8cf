#include "game/framework/l10n/phone_language_mgr.h"

#include "engine/core/log.h"
#include "game/config/tables.h"
#include "game/framework/boot/framework_game_state.h"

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

LanguageRow PhoneLanguageMgr::GetRow(int id) {
    if (Rows()) return Rows()(id);
    const TranstionConfig_ExcleField& r = TranstionConfig_ExcleData::GetDataByID(id);
    return LanguageRow{r.ID, r.LoadName, r.Order, r.ShelterName, r.CountryName};
}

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
        state.SetShelterName(GetRow(id).ShelterName);
    }
    return GetRow(id).LoadName;
}

}  // namespace game
