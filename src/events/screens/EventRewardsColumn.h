// One column of the reward track screen: the free reward on top and the premium one below,
// each a button with its icon, count, enchantment and (on top) star labels; reached columns
// show in colour, the others greyed by luminance.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "items/records/EventReward.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;
class Item;

class EventRewardsColumn : public AsciiObject {
 public:
  engine::Handle<DialogButton> topButton;
  engine::Handle<DialogButton> botButton;
  AsciiString topCountLabel;
  AsciiString botCountLabel;
  AsciiString topRarityLabel;
  AsciiString botRarityLabel;
  AsciiString topLevelLabel;
  int lockX = 4;
  engine::Event<Item*, const Data::EventReward&> OnItemSelected;
  Data::EventReward topData;
  Data::EventReward botData;
  std::u16string eventSignature;
  engine::DateTime eventStartDate;
  engine::Handle<AsciiSprite> topSprite;
  engine::Handle<AsciiSprite> botSprite;
  // The items made for each record, shown in the details dialog; the column owns them.
  engine::Handle<Item> topItem;
  engine::Handle<Item> botItem;
  int32_t maxEnchantmentBonus = 0;
  int32_t maxTreasureLevel = 0;
  bool isBestFreeReward = false;
  std::shared_ptr<AsciiString::ColorList> grayTextMask;
  float flashValue = 0;
  engine::Color bgFlashColor{0, 0, 0, 1};
  bool isFlashingBG = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void Setup(const Data::EventReward& topReward, const Data::EventReward& botReward,
             const std::u16string& signature, const engine::DateTime& startDate);
  [[nodiscard]] bool isGrayedOut() const { return grayedOut_; }
  void SetGrayedOut(bool value);
  void FlashRewardsWhite();
  // The item a press shows; made once per record and kept.
  [[nodiscard]] Item* ItemFor(bool top);
  void FireItemPressed(bool top);
  // Drops the items made for the last records (a recycled column).
  void ReleaseItems();

  [[nodiscard]] static std::u16string CountText(int32_t count);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // Cells x0..x1 of rows y0..y1 turned to their luminance grey (0.3 r + 0.59 g + 0.11 b).
  static void GreyCells(AsciiRenderProcedural& r, int x0, int x1, int y0, int y1);

 private:
  [[nodiscard]] AsciiSprite* GetIcon(const Data::EventReward& entry, engine::Handle<Item>& made);
  void SetRarityLabel(AsciiString& label, int32_t bonus);
  void ApplyMasks();

  bool grayedOut_ = false;
  std::string topPath_, botPath_;
};

}  // namespace glyphrun
