// The battle's world markers: a hurt monster's HP bar with its shield bar (MonsterHpUI) and the
// hit, miss and heal numbers thrown up next to it (MonsterHitUI).
//
// Bars and numbers live on one overlay layer (MonsterWorldUiLayer) and follow their monster's
// point by projecting it through the main camera every LateUpdate (in a run that draws: nothing
// but the drawing reads where they stand); the layer keeps the spare ones for reuse so a steady
// battle makes no new objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class Monster_Base;

class MonsterHpUI : public engine::Behaviour {
public:
    static constexpr float hpFillAnimDuration = 0.25f;
    // The HP text shows while the camera's orthographic size is at most this.
    static constexpr float kTextMaxOrthoSize = 20.f;

    engine::Ref<Monster_Base> monster;
    engine::Ref<engine::ui::Image> hpFill_img;      // "MonsterHpBG_img/MonsterHpUI_img"
    engine::Ref<engine::ui::Image> ShieldHpUI_img;  // "MonsterHpBG_img/ShieldHpUI_img"
    engine::Ref<engine::ui::Text> hpText;           // "MonsterHpBG_img/MonsterHp_text"
    bool hpFillSnapped = false, shieldFillSnapped = false;

    void OnInit(Monster_Base* m);
    void RefreshUI();
    void RefreshShieldUI();
    void RefreshTextVisible();
    void DespawnNow();
    void Update() override;      // fill animations; release when the monster is gone or dying
    void LateUpdate() override;  // follow head_pos

    // A running fill animation (from -> to over hpFillAnimDuration); inactive when t < 0.
    struct FillAnim {
        float from = 0.f, to = 0.f, t = -1.f;
    };
    FillAnim hpAnim, shieldAnim;

private:
    void Follow();
    static void Animate(engine::ui::Image* img, FillAnim& anim, bool& snapped, float v);
    static void Step(engine::ui::Image* img, FillAnim& anim, float dt);
    int shownHp_ = -1, shownMax_ = -1;  // the text is rebuilt only when these change
    bool shownBoss_ = false;             // the frame drawn: the boss's or the common one
};

class MonsterHitUI : public engine::Behaviour {
public:
    static constexpr float kLifeSeconds = 0.8f;  // the float-up and fade before it goes back
    engine::Ref<engine::ui::Text> hitText;       // child "MonsterHit_text"
    engine::Ref<engine::GameObject> crit_obj;
    engine::Color defaultTextColor = engine::Color::white();
    bool defaultTextColorCached = false;
    engine::Color missTextColor{0.8f, 0.8f, 0.8f, 1};
    engine::Color greenColor{0.2f, 0.95f, 0.3f, 1};
    glm::vec3 worldPos{0};
    float age = 0.f;

    void OnInit(Monster_Base* m, int hit, bool isCrit);
    void OnInitMiss(Monster_Base* m);
    void OnInitHeal(Monster_Base* m, int heal);
    void Update() override;  // the float-up; back to the layer when done (AutoDespawn)
    void LateUpdate() override;

private:
    void FindText();
    void Place(Monster_Base* m);
};

// The overlay layer holding every bar and number, and their spare ones.
class MonsterWorldUiLayer : public engine::Behaviour {
public:
    static MonsterWorldUiLayer* Ins();  // made on first use, lives with the scene
    static MonsterWorldUiLayer* Existing();
    MonsterHpUI* TakeBar();
    MonsterHitUI* TakeNumber();
    void Give(MonsterHpUI* bar);
    void Give(MonsterHitUI* number);
    std::size_t LiveBars() const { return liveBars_; }
    std::size_t LiveNumbers() const { return liveNumbers_; }
    void OnDestroy() override;

    // Screen position (canvas units from the centre) of a world point; false when behind the camera.
    bool Project(glm::vec3 world, glm::vec2& canvasPos) const;
    float OrthoSize() const;
    // The markers' frame art once asked for: null when never asked, else the sprite (itself null
    // when the art is not there).
    const engine::render::SpritePtr* Art(std::string_view name) const;
    void KeepArt(const std::string& name, engine::render::SpritePtr sprite);

private:
    std::vector<std::pair<std::string, engine::render::SpritePtr>> art_;
    std::vector<engine::Ref<MonsterHpUI>> spareBars_;
    std::vector<engine::Ref<MonsterHitUI>> spareNumbers_;
    std::size_t liveBars_ = 0, liveNumbers_ = 0;
};

}  // namespace game
