// The slot of the day's special offer, above the shop's rows: a shop slot with the offer's
// own title line.
#pragma once

#include "shop/screens/GateShopSlot.h"

namespace glyphrun {

class SpecialOfferShopSlot : public GateShopSlot {};

}  // namespace glyphrun
