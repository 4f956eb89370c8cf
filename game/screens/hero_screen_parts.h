// What the hero screens share: their colours, texts, sounds, balances and the few widget
// builders every one of them uses.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_factory.h"
#include "game/config/tables.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/widgets/skeletal_help_ui_graphic.h"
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

// A one-shot hero effect ("UIEff_HeroRoleUp", "UIEff_HeroRoleUpStar1/2") from the pool under
// `parent` at `scale`, returned to the pool 1.5 s later.
inline void SpawnHeroEffect(const std::string& name, engine::Transform* parent, float scale = 1.f) {
    if (!parent) return;
    FunctionMerge::Spawn(name, parent, [scale](engine::Transform* eff) {
        if (!eff) return;
        eff->SetLocalPosition({0, 0, 0});
        eff->SetLocalScale({scale, scale, scale});
        engine::Ref<engine::Transform> ref = eff;
        engine::tween::Delay(1.5f, [ref] {
            if (ref) FunctionMerge::Despawn(ref.get());
        });
    });
}

// The hero's UI skeleton (its HeroBase skeletonName, bundle and asset of that name) on a child
// "HeroSkeleton" of `host`, playing `animation` in a loop; loaded again only when the hero
// changes. While it shows, `portrait` (the flat picture beneath) is hidden; a skeleton that does
// not load leaves the portrait. True when the skeleton plays.
inline bool PlayHeroSkeleton(engine::Transform* host, const HeroBase_ExcleField& row, const std::string& animation,
                             engine::ui::Image* portrait = nullptr) {
    if (!host) return false;
    engine::Transform* t = host->Find("HeroSkeleton");
    if (!t) {
        engine::GameObject* go = engine::GameObject::CreateUI("HeroSkeleton", host);
        go->rectTransform()->SetSizeDelta({260, 300});
        t = go->transform();
    }
    auto* skel = t->gameObject()->GetComponent<SkeletalHelp_UIGraphic>();
    if (!skel) skel = t->gameObject()->AddComponent<SkeletalHelp_UIGraphic>();
    bool ok = skel->m_bundleName == row.skeletonName;
    if (!ok && !row.skeletonName.empty()) {
        skel->LoadSkeletonDataAsset(row.skeletonName, row.skeletonName, [&ok] { ok = true; });
        if (ok) skel->m_bundleName = row.skeletonName;
    }
    if (ok) skel->PlayAnimation(animation, true);
    t->gameObject()->SetActive(ok);
    if (portrait) portrait->SetColor(ok ? engine::Color{1, 1, 1, 0} : engine::Color::white());
    return ok;
}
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
