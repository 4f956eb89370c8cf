#include "game/base/room_add_res_eff.h"

#include <cmath>

#include <fmt/format.h>

#include "game/config/tables.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/asset_sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {
// Half to even at `places` decimals, in double so 1.25 stays 1.25 and 0.125 goes to 0.12.
double RoundHalfEven(double v, int places) {
    const double f = std::pow(10.0, places);
    return std::nearbyint(v * f) / f;
}
}  // namespace

std::string RoomAddResEff::FormatGain(double amount) {
    const double a = RoundHalfEven(amount, 2);
    if (a == std::floor(a)) return FunctionMerge::NumberExtension(static_cast<std::int64_t>(a));
    return fmt::format("{}", RoundHalfEven(a, 1));
}

void RoomAddResEff::OnInit(ResType id, long long amount) { OnInit(id, static_cast<double>(amount)); }

void RoomAddResEff::OnInit(ResType id, double amount) {
    iconName.clear();
    for (const auto& row : ResourceType_ExcleData::GetArray())
        if (row.ID == static_cast<int>(id)) {
            iconName = row.icon;
            break;
        }
    numText = FormatGain(amount);
    age_ = 0.f;
    // The template's "icon" sprite shows the resource.
    if (engine::Transform* icon = transform()->Find("icon"))
        if (auto* sr = icon->gameObject()->GetComponent<engine::render::SpriteRenderer>())
            if (!iconName.empty())
                // The load answers before it returns, so the renderer is held by address (no boxed handle).
                FunctionMergeSprites::LoadSprite("BuildMaterial_MiddleIcon", iconName, [sr](SpritePtr s) {
                    if (s) sr->SetSprite(engine::render::FromAsset(s));
                });
}

void RoomAddResEff::Update() {
    age_ += engine::Time::deltaTime();
    if (age_ >= lifeSeconds) {
        age_ = 0.f;
        FunctionMerge::Despawn(transform());
    }
}

}  // namespace game
