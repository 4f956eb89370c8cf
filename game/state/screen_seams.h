// Slots the shelter's screens call for features still to come: the shop's manager hero offer and
// the guide's answer to a grey upgrade button. Empty: the screens keep their plain behaviour
// (the offer's buy button grey, the shortage tip).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "game/config/seam.h"

namespace game {

// The shop's manager hero offer (owner: the shop).
class IHeroOfferShopHooks {
public:
    virtual ~IHeroOfferShopHooks() = default;
    // The offer's price and its struck-out price before the discount.
    virtual std::pair<std::string, std::string> PriceTexts(int offerIndex) = 0;
    // Hands the offer to the shop; `completed` runs once, only when the purchase completes.
    virtual void Purchase(int offerIndex, std::function<void()> completed) = 0;
};

// The room detail's grey (unaffordable) upgrade button, its sound played (owner: the guide
// manager): the price-difference offer or the shortage tip.
class IGuideLackResHooks {
public:
    virtual ~IGuideLackResHooks() = default;
    virtual void OnLackResGrayBtnClick() = 0;
};

struct ScreenSeams {
    static Seam<IHeroOfferShopHooks>& heroOfferShop();  // "ScreenSeams::heroOfferShop"
    static Seam<IGuideLackResHooks>& guideLackRes();    // "ScreenSeams::guideLackRes"
};

}  // namespace game
