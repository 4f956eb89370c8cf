// PhoneLanguageMgr: the first-run language choice from the device language, and the language
// table rows it reads (TranstionConfig through its table front, or a settable source).
#pragma once

#include <functional>
#include <string>

#include "engine/platform/device_language.h"
#include "game/config/seam.h"

namespace game {

using engine::platform::PhoneLanguage;

// The TranstionConfig columns localisation reads.
struct LanguageRow {
    int ID = 0;
    std::string LoadName;
    int Order = 0;  // 0: never chosen from the device language
    std::string ShelterName;
    std::string CountryName;
};

class PhoneLanguageMgr {
public:
    // A row by language id; like every table front, a miss logs and answers the first row.
    using RowSource = std::function<LanguageRow(int id)>;
    static FnSeam<LanguageRow(int id)>& rowSource();  // "PhoneLanguageMgr::rowSource"; default: TranstionConfig_ExcleData
    static LanguageRow GetRow(int id);

    static FnSeam<PhoneLanguage()>& deviceLanguage();  // "PhoneLanguageMgr::deviceLanguage"; default: the platform's

    // Makes sure a language is chosen (first run: device language, shelter name) and returns its LoadName.
    static std::string GetLoadLanguageName();
    static int GetDefaultLanguageID();
    static int GetLanguageIDBySDK();
    static int LanguageIdFor(PhoneLanguage lang);
};

}  // namespace game
