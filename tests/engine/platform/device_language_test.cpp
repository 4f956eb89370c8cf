/*
 * Checks how a locale name becomes a device language, which environment variable supplies that
 * name, and how quality levels are clamped. The environment test adds one variable at a time,
 * weakest first, so each step shows the new one winning over those already set. It does not
 * restore the environment afterwards.
 */
#include "engine/platform/device_language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/platform/quality.h"

using namespace engine::platform;

TEST(PlatformLanguage, LocaleNamesMapToDeviceLanguages) {
    const std::pair<const char*, PhoneLanguage> cases[] = {
        {"zh_CN.UTF-8", PhoneLanguage::ChineseSimplified}, {"zh_SG", PhoneLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", PhoneLanguage::ChineseTraditional}, {"zh_HK", PhoneLanguage::ChineseTraditional},
        {"en_US.UTF-8", PhoneLanguage::English},           {"de_DE.UTF-8@euro", PhoneLanguage::German},
        {"pt_BR", PhoneLanguage::Portuguese},              {"nb_NO", PhoneLanguage::Norwegian},
        {"hi_IN", PhoneLanguage::India},                   {"nl", PhoneLanguage::Dutch},
        {"C", PhoneLanguage::Unkow},                       {"POSIX", PhoneLanguage::Unkow},
        {"", PhoneLanguage::Unkow},                        {"xx_YY", PhoneLanguage::Unkow},
    };
    // Encoding and modifier suffixes make no difference, while for Chinese the region decides the
    // script: CN and SG are simplified, TW and HK traditional. An empty or unknown name gives
    // Unkow.
    for (const auto& [locale, want] : cases) EXPECT_EQ(PhoneLanguageFromLocale(locale), want) << locale;
    EXPECT_EQ(PhoneLanguageName(PhoneLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(PhoneLanguageName(PhoneLanguage::Unkow), "Unkow");
}

TEST(PlatformLanguage, EnvironmentOrderIsLanguageThenLcAllThenMessagesThenLang) {
    ::unsetenv("LANGUAGE");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(GetPhoneLanguage(), PhoneLanguage::Japanese);
    ::setenv("LC_MESSAGES", "ko_KR", 1);
    EXPECT_EQ(GetPhoneLanguage(), PhoneLanguage::Korean);
    ::setenv("LC_ALL", "fr_FR", 1);
    EXPECT_EQ(GetPhoneLanguage(), PhoneLanguage::French);
    ::setenv("LANGUAGE", "zh_TW:en", 1);
    // LANGUAGE may hold a list separated by colons; its first entry decides here, not the "en"
    // after it.
    EXPECT_EQ(GetPhoneLanguage(), PhoneLanguage::ChineseTraditional);
    ::setenv("LANGUAGE", "", 1);
    // An empty LANGUAGE counts as unset, so the choice falls back to LC_ALL, still fr_FR.
    EXPECT_EQ(GetPhoneLanguage(), PhoneLanguage::French);
}

TEST(PlatformQuality, LevelIsClampedAndNamed) {
    QualitySettings::SetQualityLevel(5);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::LevelName(1), "Medium");
}
