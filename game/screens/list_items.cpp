/*
 * Fills the small reusable widgets of lists and dialogs: reward and cost cells, monster cells,
 * worker slots, VIP lines and a weapon dialog. Most are driven by a Flash or OnInit call that
 * takes an id or a room, reads the config row and rewrites icon, text and visibility, so one
 * widget can be filled again with other data. Stock, sounds, screens and worker changes go through
 * WidgetServices, which keeps the widgets apart from the game systems. The worker widget is the
 * most involved: its buttons change the room through those services and then run its own Flash
 * again.
 */
#include "game/screens/list_items.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/config/game_const.h"
#include "game/framework/widgets/com_button.h"
#include "game/framework/util/transform_extension.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"

namespace game {

namespace {
int ResNum(int id) { return WidgetServices::Get().getResNum(id); }
bool HasMetMonster(int id) { return WidgetServices::Get().hasMetMonster(id); }
void PlaySound(MusicType_UI m) { WidgetServices::Get().playSound(m); }
}  // namespace

// ---- RewardItem ----

void RewardItem::Flash(int matID, int matCount, bool deleteReward) {
    m_matID = matID;
    ImageExtension::Load_Mat_Middle_Icon(matIcon.get(), matID);
    // Rounds down, so a partial unit is lost: at a rate of 0.5, a count of 5 becomes 2. The
    // reduced count is the one both shown and stored in m_matCount.
    if (deleteReward) matCount = static_cast<int>(std::floor(GameConst::Ins()->BuildDeleteRate * static_cast<float>(matCount)));
    if (matText) matText->SetText(FunctionMerge::NumberExtension(matCount));
    m_matCount = matCount;
    ImageExtension::LoadCellByQuality(cellBG.get(), matID);
}

// ---- MatCostItem ----

bool MatCostItem::FlashMat(int matID, int requestMatCount) {
    m_matID = matID;
    m_matCount = requestMatCount;
    ImageExtension::Load_Mat_Small_Icon(costMatImg.get(), matID);
    const int have = ResNum(matID);
    const std::string haveText = FunctionMerge::NumberExtension(have);
    const std::string needText = FunctionMerge::NumberExtension(requestMatCount);
    // An equal stock is enough. With 5 needed, a stock of 4 shows a red 4 before the slash and the
    // method returns false, while a stock of 5 shows a plain 5/5 and returns true.
    if (have < requestMatCount) {
        if (costMatNumberText) costMatNumberText->SetText("<color=#ff3434>" + haveText + "</color>/" + needText);
    } else {
        if (costMatNumberText) costMatNumberText->SetText(haveText + "/" + needText);
        if (textBgAutoSize) textBgAutoSize->RestBGLenth();
    }
    return have >= requestMatCount;
}

// ---- CommonConstItem ----

void CommonConstItem::ResourceLook(int id) {
    const ResourceType_ExcleField& row = ResourceType_ExcleData::GetDataByID(id);
    FunctionMergeSprites::LoadSprite(icon_img.get(), "BuildMaterial_MiddleIcon", row.icon);
    if (bg_img) FunctionMergeSprites::SetQualityBgSprite(bg_img.get(), row.Quality);
}

void CommonConstItem::OnInit(int id, int num) {
    ResourceLook(id);
    if (num_Text) num_Text->SetText(FunctionMerge::NumberExtension(num));
}

// Shows the text exactly as given, while the integer overload passes its number through
// NumberExtension first.
void CommonConstItem::OnInit(int id, const std::string& num) {
    ResourceLook(id);
    if (num_Text) num_Text->SetText(num);
}

// The id is used in two tables: HeroBase gives the portrait and ResourceType gives the quality of
// the background. An iconIndex of 7 selects the sprite HeroRole100x100_7.
void CommonConstItem::OnInit_hero(int id, int num) {
    const HeroBase_ExcleField& hero = HeroBase_ExcleData::GetDataByID(id);
    FunctionMergeSprites::LoadSprite(icon_img.get(), "HeroRole_100x100", "HeroRole100x100_" + std::to_string(hero.iconIndex));
    if (num_Text) num_Text->SetText(FunctionMerge::NumberExtension(num));
    if (bg_img) FunctionMergeSprites::SetQualityBgSprite(bg_img.get(), ResourceType_ExcleData::GetDataByID(id).Quality);
}

// Changes the number alone; the icon and background stay as the last OnInit set them.
void CommonConstItem::RefreshNum(const std::string& num) {
    if (num_Text) num_Text->SetText(num);
}

// ---- MonsterItem ----

void MonsterItem::Awake() {
    if (cellBG) clickBtn = cellBG->GetComponent<engine::ui::Button>();
    if (clickBtn) {
        engine::Ref<MonsterItem> self = this;
        clickBtn->onClick.AddListener([self] {
            // The row is read at the time of the click, so a cell filled again with another
            // monster opens the details of the current one. Clicks before the first Flash are
            // ignored.
            if (!self || !self->ememyBaseExcle) return;
            WidgetServices::Get().showUI("MonsterCard_Detail_Panel",
                                         std::make_shared<MonsterCard_Detail_PanelData>(self->ememyBaseExcle->id));
        });
    }
}

void MonsterItem::Flash(int monsterID) {
    // Keeps a pointer into the config table for the click handler, so the row must stay in place
    // for as long as the cell can be clicked.
    ememyBaseExcle = &EnemyBase_ExcleData::GetDataByID(monsterID);
    ImageExtension::Load_Monster_CellBG(cellBG.get(), ememyBaseExcle->Quality);
    // The quality background above is set for either outcome; only the head icon depends on having
    // met the monster. Both branches set the mark and the icon explicitly, because a reused cell
    // may still show the other state.
    if (HasMetMonster(monsterID)) {
        if (markObj) markObj->SetActive(false);
        if (monsterIcon) {
            ImageExtension::Load_Monster_Small_HeadIcon(monsterIcon.get(), ememyBaseExcle->id, ememyBaseExcle->Monstercon);
            ImageExtension::SetSpriteNormal(monsterIcon.get());
            monsterIcon->gameObject()->SetActive(true);
        }
    } else {
        if (markObj) markObj->SetActive(true);
        if (monsterIcon) monsterIcon->gameObject()->SetActive(false);
    }
}

// ---- AddWorkerStateItem ----

void AddWorkerStateItem::Flash(const IWorkerView* role) {
    // A null role stands for a free slot: the empty picture is shown and the worker picture
    // hidden.
    if (!role) {
        if (emptyWorkerObj) emptyWorkerObj->SetActive(true);
        if (workerImgObj) workerImgObj->SetActive(false);
        return;
    }
    if (emptyWorkerObj) emptyWorkerObj->SetActive(false);
    if (workerImgObj) workerImgObj->SetActive(true);
    if (!workerStageImg) return;
    // An earlier Flash may have hidden the icon for a worker in the normal state, so it is
    // switched on again before the state is examined.
    workerStageImg->gameObject()->SetActive(true);
    const WorkerNeedState state = role->MostSevereState();
    // Stays null for the normal state, which has no icon; that null is what hides the image below.
    const char* sprite = nullptr;
    const char* name = "normal";
    switch (state) {
        case WorkerNeedState::normal: break;
        case WorkerNeedState::injured: sprite = "People_State_Sick", name = "injured"; break;
        case WorkerNeedState::exhausted: sprite = "People_State_Sleep", name = "exhausted"; break;
        case WorkerNeedState::hungry: sprite = "People_State_Hunger", name = "hungry"; break;
        case WorkerNeedState::dehydrated: sprite = "People_State_Water", name = "dehydrated"; break;
    }
    if (!sprite) {
        workerStageImg->gameObject()->SetActive(false);
        return;
    }
    FunctionMergeSprites::LoadSprite(workerStageImg.get(), "PeopleStateIcon", sprite);
    engine::Log::Info(fmt::format("幸存者状态：{0}", name));
}

// ---- AddOrReduceWorker ----

void AddOrReduceWorker::Init() {
    // Flash calls this every time, so the guard is what keeps the listeners single. Without it,
    // one click after several refreshes would add or remove several workers.
    if (isInit) return;
    // The static initialiser registers the component once per process, however many of these
    // widgets exist, and before the first slot is cloned.
    static const bool registered = [] {
        engine::ComponentRegistry::Register<AddWorkerStateItem>("AddWorkerStateItem");
        return true;
    }();
    (void)registered;
    isInit = true;
    // The assigned item serves only as the template and the marker of the parent for new slots, so
    // it stays hidden and is not put in the list.
    if (addWorkerItem) addWorkerItem->gameObject()->SetActive(false);
    addWorkerItemList.clear();
    engine::Ref<AddOrReduceWorker> self = this;
    // Both buttons share one handler, and the flag captured here decides whether a click adds or
    // removes a worker.
    auto wire = [self](engine::ui::Button* btn, bool add) {
        if (!btn) return;
        btn->onClick.AddListener([self, add] {
            if (!self) return;
            // The click sound is M_Click (interface click 0).
            PlaySound(MusicType_UI::M_Click);
            // Without a room the click changes no worker, but the sound and the caller's click
            // action still run.
            if (self->m_roomBase) {
                if (add) WidgetServices::Get().onAddWorker(*self->m_roomBase);
                else WidgetServices::Get().onReduceWorker(*self->m_roomBase);
                // Redraws from the room after the change, so the count, the buttons and the slots
                // show what the service really did, even if it refused.
                self->Flash(self->m_roomBase);
            }
            // The widget is tested again because the service calls above ran other code since the
            // first test.
            if (self && self->m_OnClickAction) self->m_OnClickAction();
        });
    };
    wire(ReduceWorkerBlueBtn.get(), false);
    wire(AddWorkerBlueBtn.get(), true);
}

// Redraws the whole widget from the room's current numbers. The room pointer is kept for later
// button clicks, so the room must live until another Flash replaces it. A null room clears the
// pointer and leaves the last display untouched.
void AddOrReduceWorker::Flash(IRoomWorkers* roomBase) {
    Init();
    m_roomBase = roomBase;
    if (!roomBase) return;
    const int cur = roomBase->curWorker(), max = roomBase->maxWorker();
    if (redPointObj) redPointObj->SetActive(WidgetServices::Get().isCanAddWorker(*roomBase));
    if (WorkerNumberText) WorkerNumberText->SetText(fmt::format("{0}/{1}", cur, max));
    // At zero workers the grey button replaces the blue one, so there is nothing to click that
    // could take the count below zero.
    const bool none = cur <= 0;
    if (ReduceWorkerGaryBtn) ReduceWorkerGaryBtn->SetActive(none);
    if (ReduceWorkerBlueBtn) ReduceWorkerBlueBtn->gameObject()->SetActive(!none);
    if (cur < max) {
        if (AddWorkerGaryBtn) AddWorkerGaryBtn->SetActive(false);
        if (AddWorkerBlueBtn) AddWorkerBlueBtn->gameObject()->SetActive(true);
    } else {
        if (AddWorkerGaryBtn) AddWorkerGaryBtn->SetActive(true);
        if (AddWorkerBlueBtn) AddWorkerBlueBtn->gameObject()->SetActive(false);
        // A full room overrides the answer of isCanAddWorker set above, so no red point shows
        // beside a grey add button.
        if (redPointObj) redPointObj->SetActive(false);
    }
    if (addWorkerItem) {
        // The list only grows, up to the largest maximum seen so far, and existing slots are
        // reused. The breaks below matter: if no item can be made, the size would stay the same
        // and the loop would not end.
        while (static_cast<int>(addWorkerItemList.size()) < max) {
            if (itemFactory) {
                AddWorkerStateItem* made = itemFactory(addWorkerItem->transform()->parent());
                if (!made) break;
                made->gameObject()->SetActive(true);
                TransformExtension::LocalIdentity(made);
                addWorkerItemList.emplace_back(made);
                continue;
            }
            engine::GameObject* copy =
                engine::Object::Instantiate(addWorkerItem->gameObject(), addWorkerItem->transform()->parent());
            auto* item = copy->GetComponent<AddWorkerStateItem>();
            if (!item) break;
            // The copy's fields still name the template's children: point them at its own.
            auto own = [copy](const engine::GameObject* g) -> engine::GameObject* {
                // Children are matched by name, so the copy's child must carry the same name as
                // the template's. A child that isn't found gives null.
                engine::Transform* t = g ? copy->transform()->Find(g->name()) : nullptr;
                return t ? t->gameObject() : nullptr;
            };
            item->emptyWorkerObj = own(item->emptyWorkerObj.get());
            item->workerImgObj = own(item->workerImgObj.get());
            if (engine::GameObject* g = own(item->workerStageImg ? item->workerStageImg->gameObject() : nullptr))
                item->workerStageImg = g->GetComponent<engine::ui::Image>();
            TransformExtension::LocalIdentity(item);
            addWorkerItemList.emplace_back(item);
        }
    }
    const std::vector<const IWorkerView*> roles = roomBase->allRole();
    // The slot loop indexes the roles by the worker count, so the two must agree. On a mismatch
    // the slots keep their earlier look, although the count text and buttons are already updated.
    if (cur != static_cast<int>(roles.size())) {
        engine::Log::Error(fmt::format("BUG:员工数量和给出的不一致  {0}:{1}", cur, roles.size()));
        return;
    }
    for (std::size_t i = 0; i < addWorkerItemList.size(); ++i) {
        AddWorkerStateItem* item = addWorkerItemList[i].get();
        if (!item) continue;
        const int idx = static_cast<int>(i);
        if (idx < max) {
            item->gameObject()->SetActive(true);
            // With 2 workers and a maximum of 4, slots 0 and 1 get their workers and slots 2 and 3
            // get null, which draws them empty.
            item->Flash(idx < cur ? roles[i] : nullptr);
        } else {
            // Slots left over from a larger maximum are hidden and not destroyed: after a maximum
            // of 5, one of 3 hides slots 3 and 4.
            item->gameObject()->SetActive(false);
        }
    }
}

// ---- VipComon ----

void VipComon::Start() {
    // Without a store the whole object is hidden, and the early return means that no listener is
    // added and no text is filled.
    if (!WidgetServices::Get().isHaveStore()) {
        gameObject()->SetActive(false);
        return;
    }
    if (cliamBtn) cliamBtn->onClick.AddListener([] { WidgetServices::Get().showUI("StorePanel_VIP", nullptr); });
    const StoreConst_ExcleField& row = StoreConst_ExcleData::GetDataByIndex(0);
    // Type 1 shows the offline bonus in hours and type 2 the building bonus in percent, so a value
    // of 2 reads +2H or +2%. Other types keep the texts they were given.
    if (type == 1) {
        if (titleText) WidgetServices::Get().bindText(titleText.get(), 44, 1);
        if (valueText) valueText->SetText(fmt::format("+{0}H", row.VipOfflineBonusHours));
    } else if (type == 2) {
        if (titleText) WidgetServices::Get().bindText(titleText.get(), 44, 2);
        if (valueText) valueText->SetText(fmt::format("+{0}%", row.VipBonusBuildingEff));
    }
}

// ---- LoadBuildSpeIcon ----

void LoadBuildSpeIcon::Start() {
    // Needs an Image on the same object and does nothing if there is none.
    if (auto* img = GetComponent<engine::ui::Image>()) ImageExtension::LoadBuildSpecIcon(img, buildSpecIconTyle);
}

// ---- A_WeaponInfo_Panel ----

void A_WeaponInfo_Panel::OnInit() {
    engine::Ref<A_WeaponInfo_Panel> self = this;
    // Confirm and close do the same thing: both just close the panel.
    for (engine::ui::Button* b : {Confirm_Btn.get(), Close_Btn.get()})
        if (b) b->onClick.AddListener([self] {
            if (self) self->CloseSelf();
        });
}

void A_WeaponInfo_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    // The cast gives null when no data was passed or it is of another type, so m_panelData can be
    // null after a show.
    m_panelData = std::dynamic_pointer_cast<A_WeaponInfo_PanelData>(uiData);
}

}  // namespace game
