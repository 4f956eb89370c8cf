// A hurt monster's HP bar (first value snapped, later ones animated from the current fill), its
// shield bar, the text shown only close in, the release rules, the hit numbers and the grave's life.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/camera_component.h"
#include "engine/render/renderer.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/defence/monster_world_ui.h"
#include "game/screens/mubei_life.h"

namespace {

using game::Monster_Base;
using game::MonsterHpUI;
using game::MonsterWorldUiLayer;

class WorldMonsterUI : public ::testing::Test {
protected:
    void SetUp() override {
        engine::render::Renderer::SetCurrent(renderer.get());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->settings.orthographic = true;
        camera->settings.orthographicSize = 10.f;
    }
    void TearDown() override { engine::Time::SetTimeScale(1.f); }
    Monster_Base* Monster(int hp, int max) {
        engine::GameObject* go = engine::GameObject::Create("Monster");
        auto* m = go->AddComponent<Monster_Base>();
        m->monsterBattle = go->AddComponent<game::MonsterBattle>();
        m->runtimeHpMax = max;
        m->_hp_cur = hp;
        return m;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
    static float Fill(const MonsterHpUI* bar) { return bar->hpFill_img->fillAmount(); }

    std::unique_ptr<engine::render::Renderer> renderer = engine::render::Renderer::CreateHeadless(720, 1280);
    engine::Engine engine;
    engine::Camera* camera = nullptr;
};

TEST_F(WorldMonsterUI, TheFirstValueSnapsAndLaterHitsAnimateFromTheCurrentFill) {
    Monster_Base* m = Monster(100, 100);
    m->EnsureHpUI();
    MonsterHpUI* bar = m->monsterHpUI.get();
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(Fill(bar), 1.f);
    EXPECT_EQ(bar->hpText->text(), "100/100");
    m->_hp_cur = 50;
    bar->RefreshUI();
    EXPECT_FLOAT_EQ(Fill(bar), 1.f);  // animating, not snapped
    Frames(8);                        // about half of 0.25 s
    const float mid = Fill(bar);
    EXPECT_GT(mid, 0.5f);
    EXPECT_LT(mid, 1.f);
    // A hit while the fill moves restarts from where it is.
    m->_hp_cur = 20;
    bar->RefreshUI();
    EXPECT_FLOAT_EQ(Fill(bar), mid);
    EXPECT_FLOAT_EQ(bar->hpAnim.from, mid);
    Frames(16);
    EXPECT_FLOAT_EQ(Fill(bar), 0.2f);
    EXPECT_EQ(bar->hpText->text(), "20/100");
}

TEST_F(WorldMonsterUI, EmptyMaximumAndShieldEdges) {
    Monster_Base* m = Monster(0, 0);
    m->EnsureHpUI();
    MonsterHpUI* bar = m->monsterHpUI.get();
    EXPECT_FLOAT_EQ(Fill(bar), 0.f);
    EXPECT_EQ(bar->hpText->text(), "0/0");
    EXPECT_FALSE(bar->ShieldHpUI_img->gameObject()->activeSelf());

    Monster_Base* s = Monster(80, 100);
    s->shieldCur = 0;
    s->RefreshShieldBar();
    EXPECT_FALSE(s->monsterHpUI->ShieldHpUI_img->gameObject()->activeSelf());
    s->shieldCur = 250;  // more shield than hit points: a full bar, animated from the snapped 0
    s->RefreshShieldBar();
    EXPECT_TRUE(s->monsterHpUI->ShieldHpUI_img->gameObject()->activeSelf());
    Frames(16);
    EXPECT_FLOAT_EQ(s->monsterHpUI->ShieldHpUI_img->fillAmount(), 1.f);
}

TEST_F(WorldMonsterUI, TheTextShowsUpToOrthographicSizeTwenty) {
    Monster_Base* m = Monster(30, 60);
    m->EnsureHpUI();
    MonsterHpUI* bar = m->monsterHpUI.get();
    for (auto [size, shown] : {std::pair{20.f, true}, {20.01f, false}, {8.f, true}}) {
        camera->settings.orthographicSize = size;
        Frames(1);
        EXPECT_EQ(bar->hpText->gameObject()->activeSelf(), shown) << size;
        EXPECT_TRUE(bar->gameObject()->activeSelf()) << size;
    }
}

// A run that never draws leaves the bars and numbers where they stand (only the drawing reads
// that); their fills, texts, shown parts and releases go exactly as in a drawn run.
TEST_F(WorldMonsterUI, AnUndrawnRunKeepsEverythingOfTheBarsButWhereTheyStand) {
    struct Seen {
        float fill;
        std::string text;
        bool textShown, live;
        glm::vec2 at, numberAt;
    };
    auto play = [&](bool draws) {
        engine.SetDrawsFrames(draws);
        camera->settings.orthographicSize = 10.f;
        Monster_Base* m = Monster(80, 100);
        m->transform()->SetPosition({3.f, 0.f, 2.f});
        m->EnsureHpUI();
        MonsterHpUI* bar = m->monsterHpUI.get();
        bar->transform()->AsRect()->SetAnchoredPosition({-999.f, -999.f});
        m->ShowHitUI(7, false);
        m->_hp_cur = 40;
        bar->RefreshUI();
        camera->settings.orthographicSize = 25.f;
        Frames(20);
        glm::vec2 numberAt{0.f};
        for (engine::Transform* t : bar->transform()->parent()->children())
            if (auto* n = t->gameObject()->GetComponent<game::MonsterHitUI>(); n && t->gameObject()->activeSelf())
                numberAt = t->AsRect()->anchoredPosition;
        Seen seen{Fill(bar), bar->hpText->text(), bar->hpText->gameObject()->activeSelf(), true,
                  bar->transform()->AsRect()->anchoredPosition, numberAt};
        m->monsterBattle->m_die = true;
        Frames(1);
        seen.live = static_cast<bool>(m->monsterHpUI);
        return seen;
    };
    const Seen drawn = play(true), undrawn = play(false);
    EXPECT_FLOAT_EQ(undrawn.fill, drawn.fill);
    EXPECT_FLOAT_EQ(drawn.fill, 0.4f);
    EXPECT_EQ(undrawn.text, drawn.text);
    EXPECT_EQ(undrawn.textShown, drawn.textShown);
    EXPECT_FALSE(drawn.textShown);
    EXPECT_EQ(undrawn.live, drawn.live);
    EXPECT_NE(drawn.at, glm::vec2(-999.f, -999.f));  // a drawn bar follows its monster
    EXPECT_EQ(undrawn.at, glm::vec2(-999.f, -999.f));
    EXPECT_NE(drawn.numberAt, glm::vec2(0.f));
}

TEST_F(WorldMonsterUI, ABarLetsGoOfADyingMonsterAndOnlyClearsItsOwnReference) {
    Monster_Base* m = Monster(30, 60);
    m->EnsureHpUI();
    MonsterHpUI* first = m->monsterHpUI.get();
    MonsterWorldUiLayer* layer = MonsterWorldUiLayer::Existing();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->LiveBars(), 1u);
    // A stale bar that still names the monster but is not its bar any more.
    MonsterHpUI* stale = layer->TakeBar();
    stale->OnInit(m);
    stale->DespawnNow();
    EXPECT_EQ(m->monsterHpUI.get(), first);
    // Dying: the bar releases itself on its next update and the monster forgets it.
    m->monsterBattle->m_die = true;
    Frames(1);
    EXPECT_FALSE(m->monsterHpUI);
    EXPECT_FALSE(first->monster);
    EXPECT_EQ(layer->LiveBars(), 0u);
    // A dying monster gets no new bar and throws up no numbers.
    const std::size_t numbers = layer->LiveNumbers();
    m->ShowHitUI(5, false);
    m->ShowMissUI();
    EXPECT_FALSE(m->monsterHpUI);
    EXPECT_EQ(layer->LiveNumbers(), numbers);
    // Bars go back for reuse: the next monster's bar is the released one.
    Monster_Base* next = Monster(10, 10);
    next->EnsureHpUI();
    EXPECT_TRUE(next->monsterHpUI.get() == first || next->monsterHpUI.get() == stale);
}

TEST_F(WorldMonsterUI, HitMissAndHealNumbersTakeTheirTextAndColour) {
    Monster_Base* m = Monster(50, 100);
    MonsterWorldUiLayer* layer = MonsterWorldUiLayer::Ins();
    game::MonsterHitUI* hit = layer->TakeNumber();
    hit->OnInit(m, 12, true);
    EXPECT_EQ(hit->hitText->text(), "-12");
    EXPECT_TRUE(hit->crit_obj->activeSelf());
    const engine::Color base = hit->defaultTextColor;
    game::MonsterHitUI* miss = layer->TakeNumber();
    miss->OnInitMiss(m);
    EXPECT_EQ(miss->hitText->text(), "MISS");
    EXPECT_FALSE(miss->crit_obj->activeSelf());
    EXPECT_EQ(miss->hitText->color(), miss->missTextColor);
    // The same number reused for a heal and then a hit keeps the template's colour for hits.
    miss->OnInitHeal(m, 5);
    EXPECT_EQ(miss->hitText->text(), "+5");
    EXPECT_EQ(miss->hitText->color(), miss->greenColor);
    miss->OnInit(m, 3, false);
    EXPECT_EQ(miss->hitText->color(), base);
    // Numbers go back to the layer after their float-up.
    const std::size_t live = layer->LiveNumbers();
    Frames(static_cast<int>(game::MonsterHitUI::kLifeSeconds * 60.f) + 2);
    EXPECT_EQ(layer->LiveNumbers(), live - 2);
}

TEST_F(WorldMonsterUI, AGraveStandsTenSecondsOfGameTime) {
    game::Mubei_Life::Register();
    engine::GameObject* grave = engine::GameObject::Create("mubei");
    grave->AddComponent<game::Mubei_Life>();
    engine::Ref<engine::GameObject> ref = grave;
    engine::Time::SetTimeScale(0.f);
    Frames(60 * 12);
    EXPECT_TRUE(ref && ref->activeSelf());  // paused: it keeps standing
    engine::Time::SetTimeScale(1.f);
    Frames(60 * 9);
    EXPECT_TRUE(ref && ref->activeSelf());
    Frames(60 * 2);
    EXPECT_FALSE(ref && ref->activeSelf());
}

}  // namespace
