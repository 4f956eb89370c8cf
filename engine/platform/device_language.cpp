/*
 * Maps a locale name to a PhoneLanguage. GetPhoneLanguage picks one environment value and hands it
 * to PhoneLanguageFromLocale, which cuts it into language and region. Chinese is decided by
 * region, the other languages by a lookup in kCodes, and whatever matches nothing becomes Unkow.
 */
#include "engine/platform/device_language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine::platform {
namespace {

// Indexed by the enum's numeric value, so the order must match PhoneLanguage exactly; a new
// language needs its entry at the same position.
constexpr std::array<std::string_view, 25> kNames = {
    "Unkow",     "English",  "ChineseTraditional", "Japanese", "Korean",  "German",     "French",
    "Russian",   "Spanish",  "Portuguese",         "Italian",  "Thai",    "India",      "Indonesian",
    "Malaysia",  "Vietnamese", "Dutch",            "Polish",   "Turkish", "Arabic",     "Swedish",
    "Danish",    "Norwegian", "Finnish",           "ChineseSimplified"};

// Codes are lower case because the lookup compares against lowered text. Chinese is absent, as its
// language code alone cannot tell the two scripts apart.
constexpr std::pair<std::string_view, PhoneLanguage> kCodes[] = {
    {"en", PhoneLanguage::English},    {"ja", PhoneLanguage::Japanese},   {"ko", PhoneLanguage::Korean},
    {"de", PhoneLanguage::German},     {"fr", PhoneLanguage::French},     {"ru", PhoneLanguage::Russian},
    {"es", PhoneLanguage::Spanish},    {"pt", PhoneLanguage::Portuguese}, {"it", PhoneLanguage::Italian},
    {"th", PhoneLanguage::Thai},       {"hi", PhoneLanguage::India},      {"id", PhoneLanguage::Indonesian},
    {"ms", PhoneLanguage::Malaysia},   {"vi", PhoneLanguage::Vietnamese}, {"nl", PhoneLanguage::Dutch},
    {"pl", PhoneLanguage::Polish},     {"tr", PhoneLanguage::Turkish},    {"ar", PhoneLanguage::Arabic},
    {"sv", PhoneLanguage::Swedish},    {"da", PhoneLanguage::Danish},     {"nb", PhoneLanguage::Norwegian},
    {"nn", PhoneLanguage::Norwegian},  {"no", PhoneLanguage::Norwegian},  {"fi", PhoneLanguage::Finnish},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed: tolower is undefined for negative values other than
    // EOF, which bytes above 127 can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view PhoneLanguageName(PhoneLanguage lang) {
    const auto i = static_cast<std::size_t>(lang);
    // An out-of-range value, such as one cast from a stored number, falls back to entry 0.
    return i < kNames.size() ? kNames[i] : kNames[0];
}

PhoneLanguage PhoneLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Either separator is accepted, so "pt_BR.UTF-8" and "pt-BR" both give "pt" and "br". With no
    // separator, find_first_of returns npos, the whole text is the language and the region stays
    // empty.
    const std::size_t sep = locale.find_first_of("_-");
    const std::string lang = Lower(locale.substr(0, sep));
    const std::string region = sep == std::string_view::npos ? std::string() : Lower(locale.substr(sep + 1));
    if (lang == "zh") {
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") {
            return PhoneLanguage::ChineseTraditional;
        }
        return PhoneLanguage::ChineseSimplified;
    }
    for (const auto& [code, value] : kCodes) {
        if (lang == code) return value;
    }
    return PhoneLanguage::Unkow;
}

PhoneLanguage GetPhoneLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // Set but empty counts as unset, so the next variable is tried.
        if (!v || !*v) continue;
        std::string_view value(v);
        // LANGUAGE may hold a list: "de:en" gives "de". A value without a colon is kept whole.
        value = value.substr(0, value.find(':'));
        if (value.empty()) continue;
        // The first usable value decides even if it maps to Unkow; later variables are not
        // consulted.
        return PhoneLanguageFromLocale(value);
    }
    return PhoneLanguage::Unkow;
}

}  // namespace engine::platform
