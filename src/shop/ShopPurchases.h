// The news of a sale: raised with the item bought whenever a shop sells one, for whoever counts
// purchases (the events' chest-buying objective).
#pragma once

#include "engine/Event.h"

namespace glyphrun {

class Item;

struct ShopPurchases {
  static inline engine::Event<Item*> OnItemPurchased;
};

}  // namespace glyphrun
