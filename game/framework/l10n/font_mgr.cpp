/*
 * Turns a language id into a font type, the type into a font name, and the name into a font that
 * is loaded once and then shared by the texts that need it. Both components take that path and end
 * in AssignFont, which asks the FontMgr singleton for the font. AutoSetFont starts it from Awake
 * with the current game language, while SetCountryFont waits for a caller to pass a language id.
 */
#include "game/framework/l10n/font_mgr.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/framework/assets/framework_asset_sources.h"
#include "game/framework/boot/framework_game_state.h"
#include "game/framework/l10n/transtion_mgr.h"

namespace game {
namespace {

// The initialiser runs for its side effect during static initialisation; the bool exists only to
// give it something to initialise.
[[maybe_unused]] const bool kRegistered = [] {
    engine::ComponentRegistry::Register<AutoSetFont>("AutoSetFont")
        .Field("luanguageIndex_1", &AutoSetFont::luanguageIndex_1)
        .Field("luanguageIndex_2", &AutoSetFont::luanguageIndex_2)
        .Field("use_Common_Font", &AutoSetFont::use_Common_Font);
    engine::ComponentRegistry::Register<SetCountryFont>("SetCountryFont");
    return true;
}();

}  // namespace

// The function-local static is built on the first call, so other static initialisers can use the
// slot whatever order they run in.
FnSeam<engine::ui::FontPtr(const std::string& name)>& FontMgr::fontLoader() {
    static FnSeam<engine::ui::FontPtr(const std::string& name)> loader{"FontMgr::fontLoader", &framework_sources::LoadFont};
    return loader;
}

void FontMgr::Init() {
    fontTypesDic = {
        {FontType::NormalFont, "CN_Common_Font"}, {FontType::JP_Font, "JP_Font"},
        {FontType::KR_Font, "KR_Font"},           {FontType::Russ_Font, "Russ_Font"},
        {FontType::Thai_Font, "Thai_Font"},       {FontType::India_Font, "India_Font"},
        {FontType::AlaBo_Font, "Alabo_Font"},     {FontType::LaTing_Font, "LaTing_VN_Font"},
    };
    // Drops the cached fonts, so each type is loaded again at its next request. failureLogged_ is
    // kept, so a type that has already logged a failure stays quiet.
    allFontDic.clear();
}

engine::ui::FontPtr FontMgr::GetFontByType(FontType type) {
    if (auto it = allFontDic.find(type); it != allFontDic.end()) return it->second;
    // Allows use before Init has run. Init also clears the cache, so it must not run on every
    // request.
    if (fontTypesDic.empty()) Init();
    const auto name = fontTypesDic.find(type);
    if (name == fontTypesDic.end()) return nullptr;
    engine::ui::FontPtr font = fontLoader()(name->second);
    if (!font) {
        // Failures are not cached, so a missing font is tried at each request; the flag keeps that
        // from logging the same error each time.
        if (!failureLogged_[type]) {
            failureLogged_[type] = true;
            engine::Log::Error("加载:" + name->second + "失败!");
        }
        return nullptr;
    }
    allFontDic[type] = font;
    engine::ui::FontLibrary::Instance().Register(name->second, font);  // layouts may name it
    return font;
}

FontType FontMgr::FontTypeOfLanguage(int languageId) {
    switch (languageId) {
        case 3: return FontType::JP_Font;
        case 4: return FontType::KR_Font;
        case 7: return FontType::Russ_Font;
        case 11: return FontType::Thai_Font;
        case 12: return FontType::India_Font;
        case 17: return FontType::AlaBo_Font;
        case 5: case 6: case 8: case 9: case 10: case 13: case 14: case 15:
        case 18: case 19: case 20: case 21: case 22: case 23: case 24:
            return FontType::LaTing_Font;
        default: return FontType::NormalFont;  // 1, 2, 16 and ids outside 3..24
    }
}

// A font that fails to load leaves the text with the font it has.
void AssignFont(engine::ui::Text* text, FontType type) {
    if (!text) return;
    engine::ui::FontPtr font = FontMgr::Ins()->GetFontByType(type);
    if (font && text->font() != font) text->SetFont(font);
}

void AutoSetFont::Awake() {
    text = GetComponent<engine::ui::Text>();
    if (!text) {
        if (!missingLogged_) engine::Log::Error(gameObject()->name() + ":找不到 Text组件！");
        missingLogged_ = true;
        // With no text there is nothing to fill; text stays null and later SetFont calls return at
        // once.
        return;
    }
    // 0/0 means no text pair was set, so the text keeps its own content and only gets a font.
    if (luanguageIndex_1 != 0 || luanguageIndex_2 != 0) {
        TranstionMgr::SetTranstion(text.get(), luanguageIndex_1, luanguageIndex_2);
    }
    SetFont();
}

void AutoSetFont::SetFont() {
    if (!text) return;
    FontType type;
    if (use_Common_Font) {
        // Records 1 whatever the game language is, in step with the NormalFont that id 1 maps to.
        languageID = 1;
        type = FontType::NormalFont;
    } else {
        // Read at the moment of the call, so a language change shows on this text at the next
        // SetFont.
        languageID = FrameworkGameState::Get().GetGameLanguageID();
        type = FontMgr::FontTypeOfLanguage(languageID);
    }
    SetTextFont(type);
}

void AutoSetFont::SetTextFont(FontType type) { AssignFont(text.get(), type); }

void SetCountryFont::SetFont(int languageId) {
    // Looked up on each call, so this works without an Awake; an object with no text is skipped
    // silently.
    text = GetComponent<engine::ui::Text>();
    if (text) SetTextFont(FontMgr::FontTypeOfLanguage(languageId));
}

void SetCountryFont::SetTextFont(FontType type) { AssignFont(text.get(), type); }

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)FontMgr::fontLoader(), true);

}  // namespace game
