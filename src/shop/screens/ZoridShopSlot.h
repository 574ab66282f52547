// The merchants' slot: a long name moved left to fit, the price written by the shop (or
// free), and the laurels under a lost item's icon.
#pragma once

#include "shop/screens/GateShopSlot.h"

namespace glyphrun {

class ZoridShopSlot : public GateShopSlot {
 public:
  int preferredNameWidth = 10;
  int nameInitialX = 0;
  int iconInitialX = 0;
  bool isLost = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void SetupIcon(const ShopData::Entry& entryData, const Item* itemPrototype) override;
  void SetupTitle(const ShopData::Entry& entryData, const Item* itemPrototype) override;
  void SetupCost(const ShopData::Entry& entryData) override;
};

}  // namespace glyphrun
