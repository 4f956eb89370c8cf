// The chapter map's wall and door by the wall's level band.
#include <fmt/format.h>

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/chapter_map_controller.h"

namespace game {

// The limits are inclusive and tested in rising order: level 3 gives 1, level 4 gives 2 and level
// 10 gives 4. Zero and negative levels also give 1 and levels past 10 stay at 4, so the band_ and
// Wall_T names built from the result end in 1 to 4.
int ChapterMapController::WallBand(int wallLevel) {
    if (wallLevel <= 3) return 1;
    if (wallLevel <= 6) return 2;
    if (wallLevel <= 9) return 3;
    return 4;
}

void ChapterMapController::ShowWallBand(int wallLevel) {
    const int band = WallBand(wallLevel);
    engine::Log::Info(fmt::format("ChapterMapController: the wall at level {} stands in band {}", wallLevel, band));
    engine::Transform* t = transform();
    if (engine::Transform* door = t->Find("ShelterDoor"))
        for (int b = 1; b <= 4; ++b)
            if (engine::Transform* look = door->Find(fmt::format("band_{}", b))) look->gameObject()->SetActive(b == band);
    engine::Transform* wall = t->Find("cj/chengnei/chengqiang");
    const engine::render::SpritePtr panel = engine::anim::AnimationClip::ResolveSprite(fmt::format("Wall_T{}", band));
    // Without the wall node or the band's sprite the pieces keep their present sprites, though the
    // door's look has been switched by then.
    if (!wall || !panel) return;
    for (engine::Transform* piece : wall->children())
        if (piece->gameObject()->name().starts_with("qiang_"))
            if (auto* sr = piece->gameObject()->GetComponent<engine::render::SpriteRenderer>()) sr->SetSprite(panel);
}

}  // namespace game
