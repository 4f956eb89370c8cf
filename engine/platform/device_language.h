// The device language: the desktop reads it from the locale environment variables.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine::platform {

enum class PhoneLanguage : std::uint8_t {
    Unkow = 0,
    English = 1,
    ChineseTraditional = 2,
    Japanese = 3,
    Korean = 4,
    German = 5,
    French = 6,
    Russian = 7,
    Spanish = 8,
    Portuguese = 9,
    Italian = 10,
    Thai = 11,
    India = 12,
    Indonesian = 13,
    Malaysia = 14,
    Vietnamese = 15,
    Dutch = 16,
    Polish = 17,
    Turkish = 18,
    Arabic = 19,
    Swedish = 20,
    Danish = 21,
    Norwegian = 22,
    Finnish = 23,
    ChineseSimplified = 24,
};

// The value's name as written above ("Unkow", "English", ...); "Unkow" for values out of range.
std::string_view PhoneLanguageName(PhoneLanguage lang);

// A POSIX locale name ("zh_CN.UTF-8", "pt_BR", "de") to a device language:
// zh_TW / zh_HK / zh_MO / zh_Hant → ChineseTraditional, other zh → ChineseSimplified,
// "C", "POSIX", empty or unknown → Unkow.
PhoneLanguage PhoneLanguageFromLocale(std::string_view locale);

// The first set of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG.
PhoneLanguage GetPhoneLanguage();

}  // namespace engine::platform
