// The button that shows one item in every grid, frame and workstation slot: icon, count, star
// level, rarity bonus, new-item badge, one letter per ability and the gem marks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogButton.h"
#include "ui/INewIndicatorProvider.h"

namespace glyphrun {

class AsciiSprite;
class Item;

class ItemSlot : public DialogButton, public INewIndicatorProvider {
 public:
  int iconPosX = 0;
  AsciiString levelLabel;
  AsciiString countLabel;
  AsciiString rarityBonusLabel;
  AsciiString timer;
  int abbreviationsX = 0;
  int abbreviationsY = 0;
  int overLevel5CountOffsetY = 0;
  int overCount1LevelOffsetX = -1;
  bool showBadge = true;
  bool lostItemCombineStarAndCount = false;
  int leftGemsOffsetX = 1;
  int rightGemsOffsetX = -1;

  int countOffsetY = 0;
  bool isMaxLevel = false;
  engine::Color initialLevelLabelColor{1, 1, 1, 1};
  engine::Color initialRarityBonusLabelColor{1, 1, 1, 1};
  int initialBadgePosX = 0;
  std::vector<int> abbreviationSymbols;
  std::vector<engine::Color> abbreviationColors;
  int lastItemLevel = -1;
  int lastLostCount = -1;
  int lastItemCount = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // The item shown (null once it was destroyed) and its icon.
  [[nodiscard]] Item* item() const { return item_.get(); }
  [[nodiscard]] AsciiSprite* icon() const { return icon_.get(); }
  [[nodiscard]] int count() const { return count_; }
  void SetCount(int value);

  void SetContent(Item* item, int count);
  void UpdateCountString();
  void UpdateLevelString();
  void UpdateAbilityAbbreviations();
  void UpdateBadge();
  void AddAbbreviation(int symbol, const engine::Color& color);
  [[nodiscard]] static bool ShouldReplaceAbbreviationColor(const engine::Color& existing,
                                                           const engine::Color& candidate);
  // Whole hours, minutes and seconds: "26:03:04".
  [[nodiscard]] static std::u16string FormatBloomTimer(int64_t totalSeconds);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void DrawCountLabel(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void DrawGemIndicators(AsciiRenderProcedural& r, int offsetX, int offsetY);
  // The badge again, where the button draws it: on the right border that the next slot shares.
  void DrawBadge(AsciiRenderProcedural& r, int offsetX, int offsetY);

  [[nodiscard]] bool IsNewIndicating() const override;
  [[nodiscard]] engine::Color GetNewIndicatorColor() const override { return badge.backgroundColor; }
  [[nodiscard]] std::u16string GetNewIndicatorString() const override { return u"!"; }

 private:
  engine::Handle<Item> item_;
  engine::Handle<AsciiSprite> icon_;
  int count_ = 0;
};

}  // namespace glyphrun
