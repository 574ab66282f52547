// The item-found pop-up: the item, its count and whether an automatic treasure upgrade gave it.
// Until the item screens land it names the item in a message panel.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/Format.h"
#include "items/Item.h"
#include "ui/screens/PopupStandIn.h"

namespace glyphrun {

class ItemFoundDialog : public PopupStandIn {
 public:
  engine::Handle<Item> item;
  int32_t count = 1;
  bool wasAutoUpgraded = false;
  // Raised once the dialog has closed and the queue has moved on.
  engine::Event<> OnDone;

  void Setup(Item* foundItem, int32_t itemCount, bool autoUpgraded) {
    item = engine::Handle<Item>(foundItem);
    count = itemCount;
    wasAutoUpgraded = autoUpgraded;
    message = foundItem ? foundItem->id : u"?";
    if (itemCount != 1) message += u" x" + ToText(itemCount);
  }
};

}  // namespace glyphrun
