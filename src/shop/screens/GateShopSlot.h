// One shop entry as a button: the item's icon, its name on up to three lines, its price with
// the currency glyphs and the copies left, or the ki a watch-to-earn entry gives. A sold-out
// entry shows only the sold label and takes no input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "render/sprites/AsciiSprite.h"
#include "shop/ShopData.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class Item;

class GateShopSlot : public DialogButton {
 public:
  enum class Mode : int32_t { Normal = 0, Sold = 1 };

  int iconPosX = 0;
  int iconPosY = 0;
  int maxNameCharactersPerLine = 11;
  AsciiString nameLabel0, nameLabel1, nameLabel2, nameLabel3;
  AsciiString costLabel, kiRewardLabel, itemCountLabel, soldLabel;
  int tallIconOffsetY = 1;
  std::shared_ptr<ShopData::Entry> entry;
  Mode mode = Mode::Normal;
  engine::Handle<AsciiSprite> icon;
  bool isWatchToEarn = false;
  int label2_defaultY = 0;
  int frameskip = 0;
  bool hadEnoughMoney = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  virtual void SetContent(const std::shared_ptr<ShopData::Entry>& entryData);
  virtual void SetupIcon(const ShopData::Entry& entryData, const Item* itemPrototype);
  virtual void SetupTitle(const ShopData::Entry& entryData, const Item* itemPrototype);
  virtual void SetupCost(const ShopData::Entry& entryData);

  void SetTitle(const std::u16string& title);
  void ClearTitle() { SetTitle(u""); }
  void SetupCount(const ShopData::Entry& entryData);
  void UpdateCostColor();
  // Copies are unlimited or some are left.
  [[nodiscard]] static bool IsAvailable(const ShopData::Entry& entryData);
};

}  // namespace glyphrun
