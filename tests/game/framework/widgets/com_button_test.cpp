// ComButton looks and hold-to-repeat, ComSprite, ButtonState, the self-fitting background.
#include "support/widgets_test_support.h"

#include "engine/render/asset_sprite.h"
#include "engine/ui/ui_material.h"
#include "game/framework/widgets/com_button.h"

using namespace game;
using widgetstest::FakeLoader;
using widgetstest::WidgetsFixture;

namespace {
// Keeps the engine button beside the ComButton on the same object, since tests switch
// interactability on the first and drive looks and holds through the second.
struct ButtonRig {
    engine::ui::Button* button;
    ComButton* com;
    int clicks = 0;
};
ButtonRig MakeButton(engine::Transform* root) {
    // The component pointer starts null because ComButton can only be added once the button's
    // object exists; clicks keeps its default of 0.
    ButtonRig r{engine::ui::UIFactory::AddButton("Btn", root, "Go", {0, 0}, {200, 80}), nullptr};
    r.com = r.button->gameObject()->AddComponent<ComButton>();
    r.com->m_NormalSprite = engine::render::FromAsset(FakeLoader::MakeSprite("btn_normal"));
    return r;
}
}  // namespace

using ComButtonHold = WidgetsFixture;

TEST_F(ComButtonHold, RepeatsAfterOneSecondThenEveryTenthAndStopsWhenDisabled) {
    ButtonRig r = MakeButton(Root());
    // Linking turns on repeating while held; the listener below then counts each repeat.
    r.com->m_IsLinking = true;
    int clicks = 0;
    r.com->AddListener([&] { ++clicks; });
    engine::ui::PointerEventData e;
    r.com->OnPointerDown(e);
    // Frames of 1/64 s add up exactly: 64 of them are the 1.0 s threshold.
    const double dt = 1.0 / 64.0;
    // 63 / 64 is 0.984 s, one frame short of the threshold, so nothing has fired yet.
    Frames(63, dt);
    EXPECT_EQ(clicks, 0);
    Frames(1, dt);
    EXPECT_EQ(clicks, 1);
    Frames(6, dt);  // 0.094 s: not yet
    EXPECT_EQ(clicks, 1);
    Frames(1, dt);  // past 0.1 s
    EXPECT_EQ(clicks, 2);
    // Fourteen frames are 0.219 s, enough for two further repeats at seven frames each (7 / 64 =
    // 0.109 s), which takes the count from 2 to 4.
    Frames(14, dt);
    EXPECT_EQ(clicks, 4);
    // Disabling in the middle of a hold has to end it and clear m_isPressed, or the button would
    // go on clicking once it is enabled again.
    r.button->SetInteractable(false);
    Frames(60, dt);
    EXPECT_EQ(clicks, 4);
    EXPECT_FALSE(r.com->m_isPressed);
    // A non-linking button never repeats; pointer up ends a hold.
    r.button->SetInteractable(true);
    r.com->OnPointerDown(e);
    r.com->OnPointerUp(e);
    Frames(90);
    EXPECT_EQ(clicks, 4);
}

using ComButtonLooks = WidgetsFixture;

TEST_F(ComButtonLooks, GreyByMaterialWithoutGreySpriteAndBack) {
    ButtonRig r = MakeButton(Root());
    // MakeButton sets no grey sprite, so grey has to come from the material while the sprite stays
    // the normal one.
    r.com->SetGray();
    EXPECT_EQ(r.com->imgState, ImgState::gray);
    EXPECT_EQ(engine::ui::GetMaterial(r.com->image())->shader()->name(), "UI/ImageGreyShader");
    EXPECT_EQ(r.com->image()->sprite(), r.com->m_NormalSprite);
    r.com->SetNormal();
    EXPECT_FALSE(engine::ui::GetMaterial(r.com->image()));
    // A second SetNormal leaves a material someone else set.
    auto m = std::make_shared<engine::render::Material>(engine::render::Shader::Find("UI/UiAnimShader"));
    // The button is already normal at this point, so the next SetNormal must be a no-op; clearing
    // the material regardless would wipe the one set here.
    engine::ui::SetMaterial(r.com->image(), m);
    r.com->SetNormal();
    EXPECT_EQ(engine::ui::GetMaterial(r.com->image()), m);

    // With a grey sprite the material is never touched.
    ButtonRig g = MakeButton(Root());
    g.com->m_GraySprite = engine::render::FromAsset(FakeLoader::MakeSprite("btn_grey"));
    g.com->SetGray();
    EXPECT_EQ(g.com->image()->sprite()->name, "btn_grey");
    EXPECT_FALSE(engine::ui::GetMaterial(g.com->image()));

    // No maximum-level object: nothing changes, not even the state.
    g.com->SetMaxLevSprite();
    // m_MaxLevSprite is still null, so the call returns with the earlier grey state and leaves the
    // button visible.
    EXPECT_EQ(g.com->imgState, ImgState::gray);
    EXPECT_TRUE(g.com->gameObject()->activeSelf());
    engine::GameObject* maxLv = engine::ui::UIFactory::Node("MaxLv", Root());
    // The maximum-level look is a separate object, not a sprite: showing it hides the button's own
    // object, and SetNormal swaps the two back.
    g.com->m_MaxLevSprite = maxLv;
    g.com->SetMaxLevSprite();
    EXPECT_EQ(g.com->imgState, ImgState::maxLv);
    EXPECT_FALSE(g.com->gameObject()->activeSelf());
    EXPECT_TRUE(maxLv->activeSelf());
    g.com->SetNormal();
    EXPECT_TRUE(g.com->gameObject()->activeSelf());
    EXPECT_FALSE(maxLv->activeSelf());
}

TEST_F(ComButtonLooks, CheckResFollowsTheBalance) {
    std::map<int, int> balance = {{1, 50}, {2, 5}};
    // The balance is captured by reference and must outlive every CheckRes call in this test. An
    // id that is not in the map reads as 0.
    WidgetServices::Get().checkResNum = [&](int id, int n) { return balance[id] >= n; };
    ButtonRig r = MakeButton(Root());
    // The comparison includes equality: a balance of 50 covers a cost of 50, while 51 turns the
    // button grey.
    r.com->CheckRes(1, 50);
    EXPECT_EQ(r.com->imgState, ImgState::green);
    r.com->CheckRes(1, 51);
    EXPECT_EQ(r.com->imgState, ImgState::gray);
    // Ids and amounts are paired by position: 50 covers 10 and 5 covers 5. In the next call 5 does
    // not cover 6, and one shortage is enough for grey.
    r.com->CheckRes({1, 2}, {10, 5});
    EXPECT_EQ(r.com->imgState, ImgState::green);
    r.com->CheckRes({1, 2}, {10, 6});
    EXPECT_EQ(r.com->imgState, ImgState::gray);
}

TEST_F(ComButtonLooks, ComSpriteIgnoresOutOfRangeAndButtonStateNamesTheColour) {
    auto* img = engine::ui::UIFactory::AddImage("Switch", Root(), engine::Color::white(), {0, 0}, {50, 50});
    auto* cs = img->gameObject()->AddComponent<ComSprite>();
    for (const char* n : {"a", "b", "c"}) cs->icon_Sprite.push_back(engine::render::FromAsset(FakeLoader::MakeSprite(n)));
    cs->SetSprite(1);
    EXPECT_EQ(cs->curUseIndex, 1);
    // Three sprites make 0 to 2 the valid indices, so 3 is the first one past the end. Both bad
    // calls must leave index and sprite alone.
    cs->SetSprite(3);
    cs->SetSprite(-1);
    EXPECT_EQ(cs->curUseIndex, 1);
    EXPECT_EQ(img->sprite()->name, "b");

    // The sprite names must match what ButtonState asks for letter by letter, including "gary".
    loader->bundleSprites["CommonBtn"] = {"green", "yellow1", "yellow2", "yellow3", "gary"};
    auto* bimg = engine::ui::UIFactory::AddImage("Coloured", Root(), engine::Color::white(), {0, 0}, {50, 50});
    auto* bs = bimg->gameObject()->AddComponent<ButtonState>();
    bs->SetButtonColor(EButtonColor::Gary);
    EXPECT_EQ(bimg->sprite()->name, "gary");
    bs->SetButtonColor(EButtonColor::Yellow2);
    EXPECT_EQ(bimg->sprite()->name, "yellow2");
    // Two colour changes went through one component, so a count of 1 shows that the second used
    // the sprites already loaded.
    EXPECT_EQ(loader->loadAllCount, 1);  // the atlas is loaded once per component
}

using ComButtonFit = WidgetsFixture;

TEST_F(ComButtonFit, BackgroundHoldsTheTextWithinItsBounds) {
    auto* bg = engine::ui::UIFactory::AddImage("Bg", Root(), engine::Color::white(), {0, 0}, {100, 60});
    auto* text = engine::ui::UIFactory::AddText("Label", bg->transform(), "Hi", 28, {0, 0}, {100, 60});
    text->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    auto* fit = bg->gameObject()->AddComponent<TextBgAutoSize>();
    fit->targetText = text;
    fit->RefreshBackground();
    EXPECT_FLOAT_EQ(bg->rectTransform()->sizeDelta.x, 200.f);  // a short text: the minimum
    EXPECT_FLOAT_EQ(bg->rectTransform()->sizeDelta.y, 60.f);
    text->SetText("A much longer line of text for the background to hold");
    const float w = text->preferredWidth();
    // Makes sure that the text really exceeds the minimum; otherwise the width check after it
    // would only see 200 again.
    ASSERT_GT(w + 20.f, 200.f);
    fit->RefreshBackground();
    EXPECT_FLOAT_EQ(bg->rectTransform()->sizeDelta.x, w + 20.f);
    auto* side = engine::ui::UIFactory::Node("Icon", bg->transform(), {0, 0}, {40, 40});
    fit->childImgRectTrans = side->rectTransform();
    fit->RefreshBackground();
    // The side image is 40 wide but adds 50: its own width plus a gap of 10, on top of the 20 of
    // padding around the text.
    EXPECT_FLOAT_EQ(bg->rectTransform()->sizeDelta.x, w + 20.f + 50.f);
    fit->maxWidth = 300;
    // Until this is set the height stays at the authored 60, as checked above; from here on it
    // follows the text's preferred height plus 10.
    fit->isSetHight = true;
    auto* rebuild = bg->gameObject()->AddComponent<ForceRebuildLayout>();
    fit->RefreshBackground();
    // The text and icon need more than the maximum, so the width is cut to 300.
    EXPECT_FLOAT_EQ(bg->rectTransform()->sizeDelta.x, 300.f);
    EXPECT_FLOAT_EQ(bg->rectTransform()->sizeDelta.y, text->preferredHeight() + 10.f);
    (void)rebuild;
}
