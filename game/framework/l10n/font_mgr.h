// FontMgr: the font of each FontType, loaded on first use from the bundle of the same name, and
// the two components that put fonts on texts (AutoSetFont follows the game language,
// SetCountryFont shows a language's name in that language's font).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "game/config/seam.h"
#include "game/framework/util/singleton.h"

namespace game {

enum class FontType : int {
    NormalFont = 0,
    JP_Font = 1,
    KR_Font = 2,
    Russ_Font = 3,
    Thai_Font = 4,
    India_Font = 5,
    AlaBo_Font = 6,
    LaTing_Font = 7,
};

class FontMgr : public Singleton_Keep<FontMgr> {
public:
    // The font asset `name` from the bundle `name`; null when it does not load.
    using FontLoader = std::function<engine::ui::FontPtr(const std::string& name)>;
    // "FontMgr::fontLoader"; default: the packed bundle's fonts.
    static FnSeam<engine::ui::FontPtr(const std::string& name)>& fontLoader();

    std::map<FontType, std::string> fontTypesDic;
    std::map<FontType, engine::ui::FontPtr> allFontDic;

    void Init();
    // The cached font, else loaded now; a failed load gives null and is tried again next time.
    engine::ui::FontPtr GetFontByType(FontType type);
    static FontType FontTypeOfLanguage(int languageId);

private:
    std::map<FontType, bool> failureLogged_;
};

// Puts text pairs and the language's font on the text of its object.
class AutoSetFont : public engine::Behaviour {
public:
    int luanguageIndex_1 = 0;
    int luanguageIndex_2 = 0;
    bool use_Common_Font = false;
    int languageID = 0;
    engine::Ref<engine::ui::Text> text;

    void Awake() override;
    void SetFont();
    void SetTextFont(FontType type);

private:
    bool missingLogged_ = false;
};

// Shows a language's own name in that language's font (the settings screen's language list).
class SetCountryFont : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;
    void SetFont(int languageId);
    void SetTextFont(FontType type);
};

// Assigns the font of `type` to `text` only when it differs from the text's font.
void AssignFont(engine::ui::Text* text, FontType type);

}  // namespace game
