// What the hero screens share: their colours, texts, sounds, balances and the few widget
// builders every one of them uses.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_base.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"

namespace game::hero_ui {

inline constexpr engine::Color kGrey{0.35f, 0.35f, 0.37f, 1};
inline constexpr engine::Color kBlue{0.25f, 0.45f, 0.75f, 1};
inline constexpr engine::Color kGreen{0.2f, 0.6f, 0.3f, 1};
inline constexpr engine::Color kGold{0.75f, 0.6f, 0.2f, 1};
inline constexpr engine::Color kClose{0.5f, 0.15f, 0.15f, 1};

inline std::string T(int sheet, int line) { return TranstionMgr::GetTranstion(sheet, line); }
inline void Sound(MusicType_UI s) { FunctionMerge::PlayMusicEff(s); }
inline int Res(int id) {
    auto* m = GameDataMgr::InsIfAlive();
    return m ? m->GetResNum(id) : 0;
}
inline StoreSave* Store() {
    auto* m = GameDataMgr::InsIfAlive();
    return m && m->data ? &m->data->storeSave : nullptr;
}
inline bool AdsRemoved() {
    const StoreSave* s = Store();
    return s && s->freeAds;
}
inline engine::ui::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                               glm::vec2 pos, glm::vec2 box) {
    auto* t = engine::ui::UIFactory::AddText(name, parent, text, size, pos, box);
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    return t;
}
// The label child a factory button carries.
inline engine::ui::Text* ButtonText(engine::ui::Button* b) {
    auto* t = b ? b->transform()->Find("Text") : nullptr;
    return t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}
// The dimmed backdrop and the screen's box.
inline engine::Transform* Box(UIBase& p, glm::vec2 size) {
    engine::ui::UIFactory::Fill("Shade", p.transform())->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.6f});
    return engine::ui::UIFactory::AddImage("Box", p.transform(), {0.16f, 0.15f, 0.17f, 0.97f}, {0, 0}, size)->transform();
}
inline void Tint(engine::ui::Button* b, engine::Color c) {
    if (b)
        if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>()) img->SetColor(c);
}

}  // namespace game::hero_ui
