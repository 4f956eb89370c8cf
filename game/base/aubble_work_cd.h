// Aubble_WorkCD: the work bubble over one workstation, and the timer of its production cycle. The
// room spawns one per workstation (RoomBase::aubble_WorkCDList, in workstation order), starts,
// pauses and resumes cycles through it and gets WorkOver back when a cycle is complete.
//
// The bubble's look (the template "Aubble_WorkCD" on the world UI's "WorkCD_Parent" layer: the
// fill, the no-worker and lacking-material marks, the output icon and amount) is a mirror of its
// state: it is applied again whenever the pooled view arrives, so a pool that answers late or not
// at all never changes how cycles run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/state/room_worker.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class RoomBase;
class ComSprite;

class Aubble_WorkCD : public engine::Behaviour {
public:
    // The rows of the bubble's state table (what the view shows).
    enum class Look { NoWorker, Assigned, Running, LackMaterial, DeferredWait, Hidden };

    // --- view (null until the pooled template arrives; tests bind their own) ---
    engine::Ref<engine::ui::Image> cd_Img;           // cycle progress (radial fill)
    engine::Ref<ComSprite> cd_Sprite;                // fill sprite: 0 normal, 1 production boost
    engine::Ref<engine::GameObject> notRole_obj;     // no-worker mark
    engine::Ref<engine::GameObject> LackMaterial;    // lacking-material mark (may be absent)
    engine::Ref<engine::ui::Image> Icon_img;         // the output resource icon
    engine::Ref<engine::ui::Text> num_Text;          // the output amount of one cycle
    static constexpr const char* icon_guangBo = "RoleAubble_Broadcast";  // the broadcast room's icon

    // --- state ---
    std::function<void(IRoomWorker*)> aubble_action;  // the room's WorkOver
    float curTime = 0;
    float maxCd = 0;
    bool begin = false;
    bool pause = true;
    WorkerRef role;
    int index = -1;
    RoomBase* room = nullptr;
    Look look = Look::NoWorker;
    std::string amountText;   // what num_Text shows
    bool boost = false;       // the production-boost fill
    float fill = 0;           // what cd_Img shows (undrawn, a running cycle keeps it here alone)
    glm::vec3 uiOffset{0.f};  // the view's offset from the workstation point, world units

    static constexpr const char* TemplateName = "Aubble_WorkCD";

    void OnInit(int index, RoomBase* room, std::function<void(IRoomWorker*)> action);
    void AddRole(IRoomWorker* worker);
    void NotRole();
    void BeginCD(IRoomWorker* worker, float time);
    void ContinueCD(IRoomWorker* worker);
    void PauseCD(IRoomWorker* worker);
    void SetLackMaterialWaitVisual(IRoomWorker* worker);
    void WeaponEnterDeferredWaitVisual(IRoomWorker* worker);
    void SetProductIncreaseColor(bool active);
    void RefreshOutputAmount();
    bool HoldsCycleOf(IRoomWorker* worker) const;

    // The amount text of one cycle for this room (empty for the broadcast room).
    std::string OutputAmountText() const;
    // Buffed decimal output as the bubble writes it: rounded half to even to 2 decimals, then
    // to 1 decimal when it has a fractional part, without trailing zeros ("2.2", "3", "1.5").
    static std::string FormatOutputAmount(float value);

    // Advances a running cycle by dt; pauses itself when its worker no longer works here.
    void Tick(float dt);
    void Update() override;
    void OnDestroy() override;

    // Takes a view's parts by child name ("cd_Img", "notRole_obj", "LackMaterial", "Icon_img",
    // "num_Text") and shows the current state on it.
    void BindView(engine::Transform* view);
    engine::Transform* View() const { return view_.get(); }

private:
    void ApplyLook();
    void SetEffects(bool on);
    void SpawnView();
    engine::Ref<engine::Transform> view_;
    bool viewAsked_ = false;
    bool badTimeLogged_ = false;
    std::string iconName_;
    int viewToken_ = 0;
    float viewRetryAt_ = 0;
    glm::vec3 viewPos_{0.f};
    static constexpr std::uint64_t kUnseen = ~std::uint64_t{0};
    std::uint64_t viewSeenVersion_ = kUnseen;  // the view's version when its place was last checked
};

}  // namespace game
