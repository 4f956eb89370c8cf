// The booking services of the slot map: which canteen, medical room, bar or drinking spot a
// survivor goes to, and its booking there. The survivor's own trip then walks it in.
#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_bar.h"
#include "game/base/room_canteen.h"
#include "game/base/room_medical.h"
#include "game/base/room_water.h"
#include "game/state/game_data_mgr.h"
#include "game/state/room_save.h"

namespace game {

namespace {

// Chooses the room a survivor goes to for a meal, therapy, a drink or water, and books the place
// where a booking is asked for. The searches run over the rooms of a kind, drop those without
// capacity where it matters, and rank the rest by load, list order or distance. Choosing and
// booking a meal are two steps, CheckCanToCanteen and then GoToEating, while GoToBarRoom does both
// for a bar. The canteen and bar searches share recordRoom as scratch space, so its content does
// not outlast the next search. RegisterServiceForwards answers questions about canteen stock by
// slot key.
float Dist2(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

template <class T>
T* As(const engine::Ref<RoomBase>& r) {
    return dynamic_cast<T*>(r.get());
}

}  // namespace

// Works in three stages: the cook's own canteen, then canteens with unpromised food, then canteens
// that can be restocked from food held elsewhere. No stage books the meal, but the last one does
// move food.
Room_Canteen* BuildingMgr::CheckCanToCanteen(IRoomWorker* role) {
    if (!role || role->IsDead()) return nullptr;
    const auto& canteens = GetRooms(RoomType::canteen);
    if (canteens.empty()) return nullptr;
    recordRoom.clear();
    // A cook eats in its own canteen while that has food.
    if (auto* own = dynamic_cast<Room_Canteen*>(role->GetWorkRoom()); own && own->food() > 0) return own;
    for (const auto& r : canteens)
        if (auto* c = As<Room_Canteen>(r); c && c->CountFoodReserved(role) < c->food() && c->CheckAllRoleCount(role))
            recordRoom.push_back(r);
    bool refill = false;
    // No canteen has a portion to spare, so the candidates become those that a restock could
    // serve. With maxFood 20, 5 in stock and 8 outside, the limit is min(20, 13) = 13: a canteen
    // with 12 booked still counts, one with 13 does not.
    if (recordRoom.empty()) {
        const int outside = GameDataMgr::Ins()->GetFoodOutsideCanteens();
        if (outside > 0)
            for (const auto& r : canteens)
                if (auto* c = As<Room_Canteen>(r)) {
                    const int booked = static_cast<int>(c->allHaveMeal_Role.size() + c->haveMeal_Role_onRoad.size());
                    if (booked < std::min(c->maxFood(), outside + c->food())) recordRoom.push_back(r);
                }
        refill = true;
    }
    Room_Canteen* best = nullptr;
    float bestScore = 1000.f;
    for (const auto& r : recordRoom) {
        auto* c = As<Room_Canteen>(r);
        if (!c) continue;
        const int diners = static_cast<int>(c->allHaveMeal_Role.size() + c->haveMeal_Role_onRoad.size());
        // The lowest score wins. An unused canteen with food scores 0, one with 10 food and 5
        // diners scores 2, one with 30 food and 3 diners scores 10. The empty case is tested
        // first, so it scores 100 even without diners. On a tie the earlier canteen stays.
        const float score = c->food() <= 0 ? 100.f : diners == 0 ? 0.f : static_cast<float>(c->food()) / diners;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (!best || !refill) return best;
    // A restock candidate is accepted only when food really arrives. CheckAllRoleCount is asked
    // here because the fallback filter did not ask it.
    if (best->TryRefillFoodFromGlobal(false) > 0 && best->CheckAllRoleCount(role)) return best;
    return nullptr;
}

void BuildingMgr::GoToEating(Room_Canteen* canteen, IRoomWorker* role) {
    if (!role || role->IsDead()) return;
    IServiceGuest* g = AsGuest(role);
    // Without a canteen nothing is booked, and a survivor that is no service guest is simply left
    // as it is.
    if (!canteen) {
        if (g) g->SentHome();
        return;
    }
    canteen->AddHaveMealRole(role);
}

bool BuildingMgr::HasMedicalBedAvailable() {
    // Null asks for a place for nobody in particular; PickTherapyRoom passes the survivor to the
    // same check.
    for (const auto& r : GetRooms(RoomType::medical_room))
        if (auto* m = As<Room_Medical>(r); m && m->CheckComingRoleAndTherapyRoleNum(nullptr)) return true;
    return false;
}

Room_Medical* BuildingMgr::PickTherapyRoom(IRoomWorker* role, bool book) {
    const auto& rooms = GetRooms(RoomType::medical_room);
    if (!role || rooms.empty()) return nullptr;
    // An existing booking comes first, so a repeated call returns the same room instead of booking
    // a second one.
    for (const auto& r : rooms)
        if (auto* m = As<Room_Medical>(r); m && Holds(m->comingRoleList, role)) return m;
    for (const auto& r : rooms)
        if (auto* m = As<Room_Medical>(r); m && m->CheckComingRoleAndTherapyRoleNum(role)) {
            // Without `book` the room is only looked up, and nothing holds the place until a later
            // call books it.
            if (book) m->AddComingRole(role);
            return m;
        }
    engine::Log::Error("治疗室满了 role=" + role->WorkerName() + " coming=" + SummarizeMedicalComingCounts() +
                       " therapy=" + SummarizeMedicalTherapyCounts() + " beds=" + SummarizeMedicalBedCounts());
    return nullptr;
}

void BuildingMgr::ReleaseRoleFromMedicalTherapy(IRoomWorker* role) {
    if (!role) return;
    IServiceGuest* g = AsGuest(role);
    const RoleSave* s = g ? g->GuestSave() : nullptr;
    for (const auto& r : GetRooms(RoomType::medical_room)) {
        auto* m = As<Room_Medical>(r);
        if (!m) continue;
        // One trace of the survivor is enough: on its way, in therapy, in a bed, or only named by
        // its save. The last test finds the room even when its lists no longer hold the survivor.
        // The search stops at the first match.
        if (Holds(m->comingRoleList, role) || Holds(m->TherapyRoleList, role) || m->TherapyIndexOf(role) >= 0 ||
            (s && s->medical_Layout == m->roomLayout())) {
            m->ReleaseRoleTherapySlot(role);
            return;
        }
    }
}

std::string BuildingMgr::SummarizeMedicalComingCounts() {
    std::size_t n = 0;
    for (const auto& r : GetRooms(RoomType::medical_room))
        if (auto* m = As<Room_Medical>(r)) n += m->comingRoleList.size();
    return std::to_string(n);
}

std::string BuildingMgr::SummarizeMedicalTherapyCounts() {
    std::size_t n = 0;
    for (const auto& r : GetRooms(RoomType::medical_room))
        if (auto* m = As<Room_Medical>(r)) n += m->TherapyRoleList.size();
    return std::to_string(n);
}

// Gives free places over all beds, summed over the medical rooms: two rooms of 4 beds with 3 and 1
// free give "4/8". Without a medical room the text is a plain "0".
std::string BuildingMgr::SummarizeMedicalBedCounts() {
    const auto& rooms = GetRooms(RoomType::medical_room);
    if (rooms.empty()) return "0";
    int free = 0, beds = 0;
    for (const auto& r : rooms)
        if (auto* m = As<Room_Medical>(r)) {
            free += m->FreeBeds();
            beds += static_cast<int>(m->bedList.size());
        }
    return fmt::format("{0}/{1}", free, beds);
}

Room_Bar* BuildingMgr::GoToBarRoom(IRoomWorker* role) {
    Room_Bar* pick = ChooseBarRoom(role);
    if (pick) pick->AddOnRoadRole(role);
    return pick;
}

Room_Bar* BuildingMgr::ChooseBarRoom(IRoomWorker* role) {
    recordRoom.clear();
    const auto& bars = GetRooms(RoomType::bar);
    if (!role || bars.empty()) return nullptr;
    recordRoom.assign(bars.begin(), bars.end());
    Room_Bar* pick = nullptr;
    if (recordRoom.size() == 1) {
        pick = As<Room_Bar>(recordRoom.front());  // a lone bar is taken as it is
    } else {
        const glm::vec3 at = role->WorldPosition();
        // Returns an index into what is left of recordRoom, so it must be asked again after each
        // erase and needs a list that is not empty.
        auto nearest = [&]() -> std::size_t {
            std::size_t best = 0;
            for (std::size_t i = 1; i < recordRoom.size(); ++i)
                if (Dist2(recordRoom[i]->transform()->position(), at) < Dist2(recordRoom[best]->transform()->position(), at))
                    best = i;
            return best;
        };
        // Remembered before the loop starts erasing, so that the nearest bar is still the answer
        // when every bar turns out to be unavailable.
        Room_Bar* first = As<Room_Bar>(recordRoom[nearest()]);
        while (!recordRoom.empty()) {
            const std::size_t i = nearest();
            auto* b = As<Room_Bar>(recordRoom[i]);
            if (b && b->CheckBarAvailability()) {
                pick = b;
                break;
            }
            recordRoom.erase(recordRoom.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!pick) pick = first;
    }
    return pick;
}

RoomBase* BuildingMgr::GetDrinkWaterTargetRoom(IRoomWorker* role) {
    if (!role) return nullptr;
    const glm::vec3 at = role->WorldPosition();
    // The first pass accepts only free spots; the second runs when that found nothing and takes
    // occupied ones too. A distant free spot therefore beats a near occupied one. Distance is
    // measured to the spot itself, not to the room.
    for (const bool freeOnly : {true, false}) {
        RoomBase* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (RoomType kind : {RoomType::boil_water, RoomType::water_treatment_plant})
            for (const auto& r : GetRooms(kind)) {
                auto* w = As<Room_WaterBase>(r);
                RoomPath_WaterSpot* spot = w ? w->waterPath() : nullptr;
                if (!spot || !spot->HasDrinkSpot() || (freeOnly && !spot->drinkWaterFree())) continue;
                const float d = Dist2(spot->DrinkSpot(), at);
                if (d < bestD) {
                    bestD = d;
                    best = w;
                }
            }
        if (best) return best;
    }
    return nullptr;
}

void BuildingMgr::RegisterServiceForwards() {
    // Looks the manager up on every call, so the stored forwarders hold no pointer to a particular
    // chapter's manager. A missing manager, slot or canteen ends as 0 in both forwarders, which
    // keep their own copy of this lambda.
    auto canteenAt = [](int key) -> Room_Canteen* {
        BuildingMgr* mgr = InsIfExists();
        BuildingItem* item = mgr && key > 10 ? mgr->GetItem(static_cast<RoomLayout>(key)) : nullptr;
        return item ? dynamic_cast<Room_Canteen*>(item->room.get()) : nullptr;
    };
    forwards().canteenStoredFood = [canteenAt](int key) {
        Room_Canteen* c = canteenAt(key);
        return c ? c->food() : 0;
    };
    forwards().countFoodReserved = [canteenAt](int key) {
        Room_Canteen* c = canteenAt(key);
        return c ? c->CountFoodReserved(nullptr) : 0;
    };
}

void BuildingMgr::CallGotoDrinkWaterOnPath(RoomBase* waterRoom, IRoomWorker* role) {
    if (auto* w = dynamic_cast<Room_WaterBase*>(waterRoom))
        if (RoomPath_WaterSpot* spot = w->waterPath()) spot->GotoDrinkWater(role);
}

}  // namespace game
