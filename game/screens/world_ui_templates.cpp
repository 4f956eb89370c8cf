/*
 * Registers with the engine's component registry the UI types that world-UI templates may name,
 * together with the JSON fields they can set. The field setters check the JSON kind first and
 * return false on a mismatch, leaving the component as it was. Image sprites go through
 * WorldUiSpriteSet, which turns a name's prefix into a sprite set, while canvas particles get
 * their own loader bound to one fixed set. Registration has to run before a template using these
 * components is instantiated.
 */
#include "game/screens/world_ui_templates.h"

#include <nlohmann/json.hpp>

#include "engine/anim/particle_system.h"
#include "engine/core/component_registry.h"
#include "engine/render/asset_sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/world_markers.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/screens/get_res_eff_panel.h"
#include "game/screens/long_dis_ui_ctrl.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/world_ui_mgr.h"
#include "game/survivors/aubble_role.h"

namespace game {

namespace {
// Accepts [r, g, b] or [r, g, b, a] and writes c only once the shape has passed, so a false return
// leaves the caller's colour alone. A missing alpha means opaque: [1, 0.5, 0] becomes {1, 0.5, 0,
// 1}. Elements past the fourth are ignored.
bool ReadColor(const nlohmann::json& j, engine::Color& c) {
    if (!j.is_array() || j.size() < 3) return false;
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.f};
    return true;
}
}  // namespace

std::string WorldUiSpriteSet(const std::string& sprite) {
    // rfind with position 0 can match at the start of the name and nowhere else, so "ResIcons_3"
    // is not taken for an "Icon_" name. No prefix here begins another, so the order of the tests
    // does not matter.
    auto starts = [&sprite](const char* p) { return sprite.rfind(p, 0) == 0; };
    if (starts("LongDis_")) return "LongDisUI";
    if (starts("RoleAubble_")) return "RoleAubble";
    if (starts("ResIcons_")) return "BuildMaterial_SmallIcon";
    if (starts("Icon_")) return "HudIcon";
    if (starts("PeopleNotice_")) return "PeopleNotice";
    // Names with none of the prefixes, the empty name included, fall to the general set.
    return "WorldUI";
}

// A namespace-scope const is local to its file by default; the extern declaration in the included
// header is what lets other files link to this one.
const char* const kScreenParticleSpriteSet = "UICommon";

void RegisterWorldUiTemplateComponents() {
    using engine::ComponentRegistry;
    using engine::ui::Canvas;
    using engine::ui::CanvasGroup;
    using engine::ui::Image;
    using engine::ui::Text;
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("worldSpace", std::function<bool(Canvas&, const nlohmann::json&)>([](Canvas& c, const nlohmann::json& j) {
            if (!j.is_boolean()) return false;
            // The template holds a plain boolean, so false is a real choice here: it selects the
            // screen overlay rather than leaving the mode as it was.
            c.renderMode = j.get<bool>() ? engine::ui::RenderMode::WorldSpace : engine::ui::RenderMode::ScreenSpaceOverlay;
            return true;
        }));
    // Canvas particles (sparkles over the room screen, the hero level-up bursts) take their
    // sprite from the shared interface kit.
    engine::anim::UIParticleGraphic::SetSpriteLoader(
        [](const std::string& name, std::function<void(engine::render::SpritePtr)> done) {
            AssetsLoaderMgr* assets = AssetsLoaderMgr::Ins();
            // Without an asset manager or loader the request is still answered, with a null
            // sprite, so the particle graphic is not left waiting for a callback.
            if (!assets || !assets->assetsLoader) return done(nullptr);
            assets->LoadTexture(kScreenParticleSpriteSet, name, [&done](SpritePtr s) {
                done(s ? engine::render::FromAsset(s) : nullptr);
            });
        });
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup").Field("alpha", &CanvasGroup::alpha);
    ComponentRegistry::Register<Image>("Image")
        .Field("raycastTarget", std::function<bool(Image&, const nlohmann::json&)>([](Image& g, const nlohmann::json& j) {
            if (!j.is_boolean()) return false;
            g.raycastTarget = j.get<bool>();
            return true;
        }))
        .Field("color", std::function<bool(Image&, const nlohmann::json&)>([](Image& i, const nlohmann::json& j) {
            engine::Color c;
            if (!ReadColor(j, c)) return false;
            i.SetColor(c);
            return true;
        }))
        // A sprite of the world-UI sets, the set told by the name's prefix.
        .Field("sprite", std::function<bool(Image&, const nlohmann::json&)>([](Image& i, const nlohmann::json& j) {
            if (!j.is_string()) return false;
            const std::string s = j.get<std::string>();
            // The name is passed on whole, prefix included; the prefix picks the set and is not
            // stripped from the sprite's own name.
            FunctionMergeSprites::LoadSprite(&i, WorldUiSpriteSet(s), s);
            return true;
        }));
    ComponentRegistry::Register<Text>("Text")
        .Field("raycastTarget", std::function<bool(Text&, const nlohmann::json&)>([](Text& g, const nlohmann::json& j) {
            if (!j.is_boolean()) return false;
            g.raycastTarget = j.get<bool>();
            return true;
        }))
        .Field("text", std::function<bool(Text&, const nlohmann::json&)>([](Text& t, const nlohmann::json& j) {
            if (!j.is_string()) return false;
            t.SetText(j.get<std::string>());
            return true;
        }))
        .Field("fontSize", std::function<bool(Text&, const nlohmann::json&)>([](Text& t, const nlohmann::json& j) {
            if (!j.is_number()) return false;
            // is_number also lets fractions through, and get<int> cuts them: 24.5 gives size 24.
            t.SetFontSize(j.get<int>());
            return true;
        }))
        .Field("color", std::function<bool(Text&, const nlohmann::json&)>([](Text& t, const nlohmann::json& j) {
            engine::Color c;
            if (!ReadColor(j, c)) return false;
            t.SetColor(c);
            return true;
        }));
    // These types are registered without fields, so a template can attach them by name but has no
    // values to set on them through this registration.
    ComponentRegistry::Register<LongDisWorldFollow>("LongDisWorldFollow");
    ComponentRegistry::Register<LongDisUI_RoomLv>("LongDisUI_RoomLv");
    ComponentRegistry::Register<LongDisUI_RevemeUp>("LongDisUI_RevemeUp");
    ComponentRegistry::Register<GetResEff_AddResText>("GetResEff_AddResText");
    ComponentRegistry::Register<TowerUI_Adv>("TowerUI_Adv");
    ComponentRegistry::Register<TowerUI_WaitOpen>("TowerUI_WaitOpen");
    // looks: the survivors' bubbles
    ComponentRegistry::Register<Aubble_RoleAtts>("Aubble_RoleAtts");
    ComponentRegistry::Register<Aubble_RoleCD>("Aubble_RoleCD");
}

}  // namespace game
