// Image looks (grey, silhouette, normal) and the icon requests each loader sends.
#include "support/widgets_test_support.h"

#include "engine/ui/ui_material.h"
#include "game/framework/widgets/image_extension.h"
#include "game/state/function_merge_sprites.h"

using namespace game;
using engine::Log;
using engine::render::Shader;
using widgetstest::WidgetsFixture;

using ImageExtensionLooks = WidgetsFixture;

// Checks grey as a state: entering it makes a material and recomputes masking once, repeating it
// costs nothing, and leaving it drops the material.
TEST_F(ImageExtensionLooks, GreyTwiceKeepsOneMaterialAndNormalRestoresTheDefault) {
    auto* img = engine::ui::UIFactory::AddImage("Icon", Root(), engine::Color::white(), {0, 0}, {50, 50});
    ImageExtension::SetSpriteGray(img);
    auto first = engine::ui::GetMaterial(img);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->shader()->name(), "UI/ImageGreyShader");
    EXPECT_EQ(first->GetInt("_IsGray"), -1);
    EXPECT_EQ(img->look(), engine::ui::Look::Grey);
    const auto* holder = img->GetComponent<engine::ui::UIMaterial>();
    // The counter serves as the baseline for the repeated call below, which must not raise it.
    EXPECT_EQ(holder->maskingRecalculations(), 1u);

    ImageExtension::SetSpriteGray(img);
    EXPECT_EQ(engine::ui::GetMaterial(img), first);          // same material
    EXPECT_EQ(holder->maskingRecalculations(), 1u);          // already grey: nothing recomputed
    ImageExtension::SetSpriteNormal(img);
    EXPECT_FALSE(engine::ui::GetMaterial(img));
    EXPECT_EQ(img->look(), engine::ui::Look::Normal);

    // Each image that turns grey gets a material of its own.
    auto* other = engine::ui::UIFactory::AddImage("Other", Root(), engine::Color::white(), {0, 0}, {50, 50});
    // The image was set back to normal above, so it has to turn grey again before its material can
    // be compared with the other one's. Shared materials would let a change to one image show on
    // both.
    ImageExtension::SetSpriteGray(img);
    ImageExtension::SetSpriteGray(other);
    EXPECT_NE(engine::ui::GetMaterial(img), engine::ui::GetMaterial(other));
}

TEST_F(ImageExtensionLooks, SilhouetteColourWithOrWithoutHashAndTheFailures) {
    auto* a = engine::ui::UIFactory::AddImage("A", Root(), engine::Color::white(), {0, 0}, {50, 50});
    auto* b = engine::ui::UIFactory::AddImage("B", Root(), engine::Color::white(), {0, 0}, {50, 50});
    // Both spellings of one colour have to give the same result; the hash is optional.
    ImageExtension::SetSpriteSilhouette(a, "3a7bd5");
    ImageExtension::SetSpriteSilhouette(b, "#3a7bd5");
    const engine::Color ca = engine::ui::GetMaterial(a)->GetColor("_SilhouetteColor");
    EXPECT_EQ(ca, engine::ui::GetMaterial(b)->GetColor("_SilhouetteColor"));
    // Two hex digits make one channel, so 3a7bd5 is red 58, green 123 and blue 213. With no alpha
    // digits given, alpha is full.
    EXPECT_EQ(engine::Color32(ca), engine::Color32(0x3a, 0x7b, 0xd5, 255));
    EXPECT_EQ(a->look(), engine::ui::Look::Silhouette);
    // The mesh takes the silhouette colour.
    const auto& mesh = a->GetMesh();
    ASSERT_FALSE(mesh.vertices().empty());
    // The colour has to reach the vertices as well as the material property, so the generated mesh
    // is read too.
    EXPECT_EQ(mesh.vertices()[0].color, engine::Color32(0x3a, 0x7b, 0xd5, 255));

    Log::Capture cap;
    // Not a valid colour. The call logs and returns before changing anything, so the next check
    // still finds the earlier blue on the material.
    ImageExtension::SetSpriteSilhouette(a, "zz12");
    EXPECT_TRUE(cap.Contains("设置剪影错误，颜色转换失败"));
    EXPECT_EQ(engine::Color32(engine::ui::GetMaterial(a)->GetColor("_SilhouetteColor")), engine::Color32(0x3a, 0x7b, 0xd5, 255));
    ImageExtension::SetSpriteGray(nullptr);
    ImageExtension::SetSpriteNormal(nullptr);
    // One message from each of the two calls: a null image is reported, not dereferenced.
    EXPECT_EQ(cap.Count("图片丢失！"), 2u);

    // The silhouette shader was already found and kept by the calls above. Without dropping that
    // handle, hiding the shader would have no effect, because no new lookup would run.
    ImageExtension::ResetShadersForTests();
    Shader::SetHiddenForTests("UI/Silhouette", true);
    auto* c = engine::ui::UIFactory::AddImage("C", Root(), engine::Color::white(), {0, 0}, {50, 50});
    ImageExtension::SetSpriteSilhouette(c, engine::Color::red());
    EXPECT_TRUE(cap.Contains("找不到剪影Shader"));
    // A failed lookup leaves the image without a material, so it goes on being drawn with the
    // default one.
    EXPECT_FALSE(engine::ui::GetMaterial(c));
    // Found once the shader is there (the handle stays empty while a lookup fails).
    Shader::SetHiddenForTests("UI/Silhouette", false);
    ImageExtension::SetSpriteSilhouette(c, engine::Color::red());
    EXPECT_TRUE(engine::ui::GetMaterial(c));
}

using ImageExtensionIcons = WidgetsFixture;

TEST_F(ImageExtensionIcons, EachLoaderAsksItsBundleForTheRightSprite) {
    auto* img = engine::ui::UIFactory::AddImage("Icon", Root(), engine::Color::white(), {0, 0}, {50, 50});
    // Pairs a call with the one request it should send, written as bundle/sprite in the form the
    // fake loader records.
    struct Case {
        std::function<void()> call;
        std::string request;
    };
    // The head icon builds its name from the id (1001 gives MonsterHead_1001) unless an own name
    // is passed, which then wins. LoadBuildSpecIcon takes its type as an enumerator, as a name
    // such as "costtime", or as a number in text such as "8". The last row has to stay last, since
    // the sprite check after the loop relies on it.
    const Case cases[] = {
        {[&] { ImageExtension::LoadCellByQuality(img, 1); }, "Cell_100/Cell_100_Gary"},
        {[&] { ImageExtension::LoadCellByQuality(img, 2); }, "Cell_100/Cell_100_Blue"},
        {[&] { ImageExtension::LoadCellByQuality(img, 4); }, "Cell_100/Cell_100_Yellow"},
        {[&] { ImageExtension::Load_Mat_Small_Icon(img, 3); }, "BuildMaterial_SmallIcon/Icon_3"},
        {[&] { ImageExtension::Load_Mat_Middle_Icon(img, 3); }, "BuildMaterial_MiddleIcon/Icon_3"},
        {[&] { ImageExtension::Load_Mat_Large_Icon(img, 3); }, "BuildMaterial_LargeIcon/Icon_3"},
        {[&] { ImageExtension::Load_Monster_Small_HeadIcon(img, 1001, ""); }, "MonsterHeadIcon/MonsterHead_1001"},
        {[&] { ImageExtension::Load_Monster_Small_HeadIcon(img, 1001, "Own"); }, "MonsterHeadIcon/Own"},
        {[&] { ImageExtension::Load_Monster_CellBG(img, 3); }, "MonsterCell/Cell_68_Red"},
        {[&] { ImageExtension::LoadADTriggerEventIcon(img, ADTriggerEventType::Celebrate, 2); }, "AdEventBig/Celebrate"},
        {[&] { ImageExtension::LoadBuildSpecIcon(img, "costtime"); }, "BuildSpecIcon/clock"},
        {[&] { ImageExtension::LoadBuildSpecIcon(img, "8"); }, "BuildSpecIcon/hp"},
        {[&] { ImageExtension::LoadBuildSpecIcon(img, BuildSpecIconTyle::CarUnlock); }, "BuildSpecIcon/explorCar"},
    };
    for (const Case& c : cases) {
        // Cleared before each case, so that the size check below proves the call sent exactly one
        // request.
        loader->requests.clear();
        c.call();
        ASSERT_EQ(loader->requests.size(), 1u) << c.request;
        EXPECT_EQ(loader->requests[0], c.request);
    }
    // The image shows what the loader handed back.
    ASSERT_TRUE(img->sprite());
    // Every case draws on the same image, so it now shows the sprite of the last row.
    EXPECT_EQ(img->sprite()->name, "explorCar");
}

TEST_F(ImageExtensionIcons, UnknownValuesLoadNothingAndSayWhy) {
    auto* img = engine::ui::UIFactory::AddImage("Icon", Root(), engine::Color::white(), {0, 0}, {50, 50});
    Log::Capture cap;
    // Quality 5 has no cell configured, and that is logged.
    ImageExtension::LoadCellByQuality(img, 5);
    EXPECT_TRUE(cap.Contains("暂时没有配置"));
    // Emptied because the next two calls are expected to log nothing at all; the message from
    // above would spoil that check.
    cap.Clear();
    // 0 and 4 lie just outside the known cell backgrounds and are passed over silently, unlike an
    // unknown quality.
    ImageExtension::Load_Monster_CellBG(img, 0);
    ImageExtension::Load_Monster_CellBG(img, 4);
    EXPECT_TRUE(cap.Messages().empty());
    // A real enumerator that has no icon: the message gives it by name.
    ImageExtension::LoadBuildSpecIcon(img, BuildSpecIconTyle::Skill);
    EXPECT_TRUE(cap.Contains("缺少图标"));
    EXPECT_TRUE(cap.Contains("Wrong Type:Skill"));
    // No enumerator has this value, so the message falls back to the number itself.
    ImageExtension::LoadBuildSpecIcon(img, static_cast<BuildSpecIconTyle>(42));
    EXPECT_TRUE(cap.Contains("Wrong Type:42"));
    // Text that does not convert to an icon type stops at the conversion and is reported there.
    ImageExtension::LoadBuildSpecIcon(img, "OutPutMatID");
    EXPECT_TRUE(cap.Contains("枚举转换失败"));
    // Covers all the calls above: none of the unknown values got as far as the loader.
    EXPECT_TRUE(loader->requests.empty());
}

TEST_F(ImageExtensionLooks, ALoadedSpriteShowsThenCallsOnceAndAMissingOneNamesItself) {
    auto* img = engine::ui::UIFactory::AddImage("Frame", Root(), engine::Color::white(), {0, 0}, {50, 50});
    int called = 0;
    // The fake loader answers within the call, so the callback has already run when the count is
    // checked below.
    FunctionMergeSprites::LoadSprite(img, "Cell_100", "Cell_100_Blue", [&] {
        ASSERT_TRUE(img->sprite());  // the image shows the sprite before the callback runs
        EXPECT_EQ(img->sprite()->name, "Cell_100_Blue");
        ++called;
    });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(loader->Asked("Cell_100/Cell_100_Blue"));

    // From here the loader no longer supplies a sprite for whatever name it is asked, so the
    // made-up name fails.
    loader->allSprites = false;
    Log::Capture cap;
    FunctionMergeSprites::LoadSprite(img, "BuildMaterial_SmallIcon", std::string("Icon_Nothing_Like_It"), [&] { ++called; });
    EXPECT_TRUE(cap.Contains("Load BuildMaterial_SmallIcon _ Icon_Nothing_Like_It 失败"));
    // Still 1: the callback belongs to a successful load and is skipped on failure.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(img->sprite()->name, "Cell_100_Blue");  // kept as it was

    // A sprite for an image already gone still runs the caller's step.
    loader->allSprites = true;
    engine::Object::DestroyImmediate(img->gameObject());
    // A null image stands for one that went away during loading. There is nothing to show, but
    // steps chained on the callback must still go on, so the count rises to 2.
    FunctionMergeSprites::LoadSprite(nullptr, "Cell_100", "Cell_100_Red", [&] { ++called; });
    EXPECT_EQ(called, 2);
}
