#include "game/base/aubble_work_cd.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/asset_sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/room_base.h"
#include "game/base/room_model_lv.h"
#include "game/config/tables.h"
#include "game/framework/widgets/com_button.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/global_method.h"
#include "game/state/world_ui_mgr.h"

namespace game {

namespace {

const char* const kFillSprites[] = {"RoleAubble_WorkFill", "RoleAubble_WorkFillBoost"};

template <class T>
engine::Ref<T> PartOf(engine::Transform* view, const char* name) {
    engine::Transform* t = view ? view->Find(name) : nullptr;
    return t ? engine::Ref<T>(t->gameObject()->GetComponent<T>()) : engine::Ref<T>();
}

bool BoostActive() { return GlobalMethod::Ins()->IsTriggerEventActive(ADTriggerEventType::ProductIncrease); }

}  // namespace

// ---------------- state ----------------

void Aubble_WorkCD::OnInit(int _index, RoomBase* _room, std::function<void(IRoomWorker*)> action) {
    index = _index;
    room = _room;
    aubble_action = std::move(action);
    role = WorkerRef();
    begin = false;
    pause = true;
    curTime = 0;
    maxCd = 0;
    const BuildLevel_ExcleField* row = room ? room->buildlevel_Excle : nullptr;
    const bool broadcast = room && room->roomType == RoomType::guangBo;
    if ((!row || row->OutPutMatID <= 0) && !broadcast) {
        // A room without output has no work bubble; its cycles still run on this timer.
        look = Look::Hidden;
        ApplyLook();
        return;
    }
    look = Look::NoWorker;
    iconName_ = broadcast ? icon_guangBo
                          : ResourceType_ExcleData::GetDataByID(row->OutPutMatID).icon;
    amountText.clear();
    boost = BoostActive();
    SpawnView();
    ApplyLook();
}

void Aubble_WorkCD::NotRole() {
    role = WorkerRef();
    curTime = 0;
    begin = false;
    pause = true;
    if (look != Look::Hidden) look = Look::NoWorker;
    amountText.clear();
    ApplyLook();
}

void Aubble_WorkCD::AddRole(IRoomWorker* worker) {
    role = worker;
    curTime = 0;
    begin = false;
    pause = true;
    fill = 0;
    if (look != Look::Hidden) look = Look::Assigned;
    ApplyLook();
}

void Aubble_WorkCD::BeginCD(IRoomWorker* worker, float time) {
    // The same worker back at a paused cycle goes on with the time that is left.
    if (worker && role.get() == worker && pause && begin) {
        ContinueCD(worker);
        return;
    }
    maxCd = time;
    begin = true;
    pause = false;
    curTime = 0;
    fill = 0;
    role = worker;
    if (look != Look::Hidden) look = Look::Running;
    amountText = OutputAmountText();
    ApplyLook();
    SetEffects(true);
}

void Aubble_WorkCD::ContinueCD(IRoomWorker* worker) {
    if (role.get() != worker) engine::Log::Error("工作Index错误");
    role = worker;
    begin = true;
    pause = false;
    if (look != Look::Hidden) look = Look::Running;
    ApplyLook();
    SetEffects(true);
}

void Aubble_WorkCD::PauseCD(IRoomWorker* worker) {
    if (worker && worker->IsDead()) return;
    IRoomWorker* own = role.get();
    if (own && worker && own != worker) {
        engine::Log::Error(fmt::format("暂停工作Index错误 index={0} roomLayout={1} bubbleRole={2} req={3}", index,
                                       room ? static_cast<int>(room->roomLayout()) : -1, own->WorkerName(),
                                       worker->WorkerName()));
        return;
    }
    if (!own && !worker) return;
    if (!own) role = worker;
    pause = true;
    if (look == Look::LackMaterial) look = Look::Assigned;
    ApplyLook();
    SetEffects(false);
}

void Aubble_WorkCD::SetLackMaterialWaitVisual(IRoomWorker* worker) {
    role = worker;
    curTime = 0;
    begin = false;
    pause = true;
    fill = 0;
    if (look != Look::Hidden) look = Look::LackMaterial;
    amountText = OutputAmountText();
    ApplyLook();
    SetEffects(false);
}

void Aubble_WorkCD::WeaponEnterDeferredWaitVisual(IRoomWorker* worker) {
    role = worker;
    begin = false;
    pause = true;
    fill = 1;
    if (look != Look::Hidden) look = Look::DeferredWait;
    amountText = OutputAmountText();
    ApplyLook();
    SetEffects(false);
}

void Aubble_WorkCD::SetProductIncreaseColor(bool active) {
    boost = active;
    if (cd_Sprite) cd_Sprite->SetSprite(active ? 1 : 0);
}

void Aubble_WorkCD::RefreshOutputAmount() {
    if (!room || !role.get()) return;
    amountText = OutputAmountText();
    if (num_Text) num_Text->SetText(amountText);
}

bool Aubble_WorkCD::HoldsCycleOf(IRoomWorker* worker) const { return begin && worker && role.get() == worker; }

std::string Aubble_WorkCD::OutputAmountText() const {
    if (!room) return {};
    if (room->roomType == RoomType::guangBo) return {};
    if (room->roomType == RoomType::canteen) return std::to_string(room->GetBuffedOutputMat());
    return FormatOutputAmount(room->GetBuffedOutputMatF());
}

std::string Aubble_WorkCD::FormatOutputAmount(float value) {
    // Hundredths first (half to even), then tenths (half to even) when a fraction is left.
    const double hundredths = std::nearbyint(static_cast<double>(value) * 100.0);  // default mode: to even
    if (std::fmod(hundredths, 100.0) == 0.0) return fmt::format("{}", static_cast<long long>(hundredths / 100.0));
    const double tenths = std::nearbyint(hundredths / 10.0);
    if (std::fmod(tenths, 10.0) == 0.0) return fmt::format("{}", static_cast<long long>(tenths / 10.0));
    return fmt::format("{:.1f}", tenths / 10.0);
}

void Aubble_WorkCD::SetEffects(bool on) {
    if (room && room->roomModelLv) room->roomModelLv->SetWorkstationEffects(index, on);
}

void Aubble_WorkCD::Tick(float dt) {
    if (!begin || pause) return;
    IRoomWorker* w = role.get();
    // A worker taken away (by the clock, a need or the player) pauses the cycle where it is.
    if (!w || w->IsDead() || w->GetWorkState() != WorkState::working || !room ||
        w->GetWorkRoom() != static_cast<IWorkRoom*>(room) || w->GetWorkIndex() != index) {
        pause = true;
        SetEffects(false);
        return;
    }
    curTime += dt;
    if (maxCd <= 0) {
        if (!badTimeLogged_) engine::Log::Error("工作CD时间异常");
        badTimeLogged_ = true;
        fill = 1;
    } else {
        fill = curTime / maxCd;
    }
    if (cd_Img && engine::Application::drawsFrames()) cd_Img->SetFillAmount(fill);  // pixels only
    room->CheckWorkCD(w, curTime);  // the room kind's own visuals (fields, pens, seedlings)
    if (curTime + 1e-6f >= maxCd) {
        curTime = 0;
        begin = false;
        if (aubble_action) aubble_action(w);
    }
}

void Aubble_WorkCD::Update() {
    // The world UI may come up after the room: ask for the view again now and then.
    if (!view_ && !viewAsked_ && look != Look::Hidden && engine::Time::unscaledTime() >= viewRetryAt_) {
        viewRetryAt_ = engine::Time::unscaledTime() + 1.f;
        SpawnView();
    }
    // The layer's layout pass may move a new view; it goes back to its station. A view whose
    // version is the one last looked at has not moved since (its version counts every change of
    // it or of a transform above it). Where the view stands is read only by the drawing: a run
    // that never draws leaves it (and a drawn frame would find the version moved on).
    if (engine::Transform* v = view_.get(); v && engine::Application::drawsFrames() && v->version() != viewSeenVersion_) {
        const glm::vec3 d = v->position() - viewPos_;
        if (d.x * d.x + d.y * d.y + d.z * d.z > 1e-6f) v->SetPosition(viewPos_);
        viewSeenVersion_ = v->version();
    }
    if (!begin || pause) {
        // No cycle runs. In a run that never draws, with no view left to ask for, the step has
        // nothing to do till a call changes the bubble's state: each one shows it (ApplyLook),
        // which wants the step back.
        if (!engine::Application::drawsFrames() && (view_ || viewAsked_ || look == Look::Hidden)) SetUpdateWanted(false);
        return;
    }
    Tick(engine::Time::deltaTime());
}

// ---------------- view ----------------

void Aubble_WorkCD::SpawnView() {
    if (viewAsked_ || view_) return;
    WorldUiMgr* ui = WorldUiMgr::Current();
    engine::Transform* parent = ui ? ui->WorkCdParent() : nullptr;
    if (!parent) return;  // no world UI (tests, a chapter without its canvas): timer only
    viewAsked_ = true;
    const int token = ++viewToken_;
    engine::Ref<Aubble_WorkCD> self = this;
    FunctionMerge::Spawn(TemplateName, parent, [self, token](engine::Transform* t) {
        if (!t) return;
        if (!self || self->viewToken_ != token) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->BindView(t);
    });
}

void Aubble_WorkCD::BindView(engine::Transform* view) {
    view_ = view;
    viewSeenVersion_ = kUnseen;
    if (!view) return;
    // At the workstation, lifted by the room kind's offset in the layer's own units.
    view->SetPosition(transform()->position());
    view->SetLocalPosition(view->localPosition() + glm::vec3(uiOffset.x, uiOffset.y, 0.f));
    viewPos_ = view->position();
    cd_Img = PartOf<engine::ui::Image>(view, "cd_Img");
    notRole_obj = nullptr;
    LackMaterial = nullptr;
    if (engine::Transform* t = view->Find("notRole_obj")) notRole_obj = t->gameObject();
    if (engine::Transform* t = view->Find("LackMaterial")) LackMaterial = t->gameObject();
    Icon_img = PartOf<engine::ui::Image>(view, "Icon_img");
    num_Text = PartOf<engine::ui::Text>(view, "num_Text");
    if (cd_Img) {
        cd_Img->SetType(engine::ui::Image::Type::Filled);
        cd_Img->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
        cd_Sprite = cd_Img->gameObject()->GetComponent<ComSprite>();
        if (!cd_Sprite) cd_Sprite = cd_Img->gameObject()->AddComponent<ComSprite>();
        if (cd_Sprite->icon_Sprite.size() < 2) {
            cd_Sprite->icon_Sprite.assign(2, nullptr);
            engine::Ref<Aubble_WorkCD> self = this;
            for (int i = 0; i < 2; ++i)
                FunctionMergeSprites::LoadSprite("RoleAubble", kFillSprites[i], [self, i](game::SpritePtr s) {
                    if (!self || !self->cd_Sprite) return;
                    self->cd_Sprite->icon_Sprite[static_cast<std::size_t>(i)] = engine::render::FromAsset(s);
                    if (i == (self->boost ? 1 : 0)) self->cd_Sprite->SetSprite(i);
                });
        }
    }
    if (Icon_img && !iconName_.empty()) {
        if (iconName_ == icon_guangBo) FunctionMergeSprites::LoadSprite(Icon_img.get(), "RoleAubble", iconName_);
        else FunctionMergeSprites::LoadSprite(Icon_img.get(), "BuildMaterial_MiddleIcon", iconName_);
    }
    ApplyLook();
}

void Aubble_WorkCD::ApplyLook() {
    SetUpdateWanted(true);  // every change of state comes here: a resting step wakes for it
    if (!view_) return;
    view_->gameObject()->SetActive(look != Look::Hidden);
    if (look == Look::Hidden) return;
    const bool noWorker = look == Look::NoWorker;
    const bool lack = look == Look::LackMaterial;
    if (cd_Img) {
        cd_Img->gameObject()->SetActive(!noWorker);
        cd_Img->SetFillAmount(fill);
    }
    if (notRole_obj) notRole_obj->SetActive(noWorker);
    if (LackMaterial) LackMaterial->SetActive(lack);
    // The fill's sprite shows only while neither mark does.
    if (cd_Sprite) {
        cd_Sprite->SetEnabled(!noWorker && !lack);
        cd_Sprite->SetSprite(boost ? 1 : 0);
    }
    if (cd_Img) cd_Img->SetEnabled(!noWorker && !lack);
    if (num_Text) num_Text->SetText(amountText);
}

void Aubble_WorkCD::OnDestroy() {
    ++viewToken_;
    if (view_) FunctionMerge::Despawn(view_.get());
    view_ = nullptr;
}

void RoomBase::SetWorkBubblesProductIncreaseColor(bool active) {
    for (auto& b : aubble_WorkCDList)
        if (b) b->SetProductIncreaseColor(active);
}

}  // namespace game
