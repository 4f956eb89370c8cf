// The world sprite resolver in the real chapter: each atlas's sprite list is read once a run and
// kept without pixels, so a world name first asked for long after the chapter came up (a prop
// spawned at noon, the night's zombies) reads no atlas again.
#include "game/framework/assets/world_sprites.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "support/real_chapter.h"

TEST(WorldSpritesIndex, ANameFirstAskedForLongAfterTheChapterCameUpReadsNoAtlasAgain) {
    std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::render::Renderer::SetCurrent(renderer.get());  // world sprites are cuts of their atlases under it
    shelter_test::RealChapter chapter{"world_sprites_index"};
    ASSERT_TRUE(chapter.StepIntoChapter());
    chapter.Steps(600);  // long past the two seconds after which a read sheet used to be let go
    const int reads = game::WorldSprites::AtlasReads();
    ASSERT_GT(reads, 0) << "the chapter's templates resolve their sprites here";
    const std::size_t heldBefore = game::WorldSprites::HeldPixelBytes();

    std::vector<std::string> names;  // the zombies' sprites: nothing shows them by day
    game::AssetsLoaderMgr::Ins()->LoadAllTexture("WorldMonster", [&](std::map<std::string, game::SpritePtr> all) {
        for (const auto& [name, sprite] : all) names.push_back(name);
    });
    ASSERT_FALSE(names.empty());
    int fresh = 0;
    for (const std::string& name : names) {
        const int before = game::WorldSprites::LoadedCount();
        const engine::render::SpritePtr sprite = game::WorldSprites::Resolve(name);
        ASSERT_TRUE(sprite) << name;
        if (game::WorldSprites::LoadedCount() == before) continue;
        ++fresh;
        ASSERT_TRUE(sprite->texture) << name;
        EXPECT_TRUE(sprite->texture->pendingCut) << name << ": no pixels until it is on the screen";
    }
    EXPECT_GT(fresh, 0);
    EXPECT_EQ(game::WorldSprites::AtlasReads(), reads) << "a new name read its atlas's sheet again";
    EXPECT_EQ(game::WorldSprites::HeldPixelBytes(), heldBefore) << "the kept sheets hold pixels";
}
