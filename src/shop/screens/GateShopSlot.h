// One offer of a shop as a button: it shows the entry it was given and is pressed like any
// button (OnPressed). Until the shops land it shows the entry's title alone.
#pragma once

#include "shop/ShopData.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class GateShopSlot : public DialogButton {
 public:
  ShopData::Entry entry;

  void SetContent(const ShopData::Entry& newEntry);
};

}  // namespace glyphrun
