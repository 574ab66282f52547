// The slot of the day's special offer, above a merchant's rows: a merchant slot between two
// border sprites, with its title line, its sale price and a " -N% " badge beside it.
#pragma once

#include <memory>
#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "shop/screens/ZoridShopSlot.h"

namespace glyphrun {

class AsciiSprite;

class SpecialOfferShopSlot : public ZoridShopSlot {
 public:
  // The badge's opaque green, 4C6B22.
  static constexpr engine::Color BADGE_COLOR{76.0f / 255, 107.0f / 255, 34.0f / 255, 1};

  engine::Handle<AsciiSprite> borderLeft, borderRight;
  AsciiString specialOfferTitle, percentOffLabel;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void SetContent(const std::shared_ptr<ShopData::Entry>& entryData) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string borderLeftPath_, borderRightPath_;
  int costInitialX_ = 0;
};

}  // namespace glyphrun
