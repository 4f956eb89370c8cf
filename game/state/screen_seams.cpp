#include "game/state/screen_seams.h"

namespace game {

namespace {
// At namespace scope, so both slots are listed from the start (Seams::EmptySlots).
Seam<IHeroOfferShopHooks> offerShop{"ScreenSeams::heroOfferShop"};
Seam<IGuideLackResHooks> lackRes{"ScreenSeams::guideLackRes"};
}  // namespace

Seam<IHeroOfferShopHooks>& ScreenSeams::heroOfferShop() { return offerShop; }
Seam<IGuideLackResHooks>& ScreenSeams::guideLackRes() { return lackRes; }

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)ScreenSeams::heroOfferShop(), (void)ScreenSeams::guideLackRes(), true);

}  // namespace game
