// The scroll that announces one found item: icon, name, amount, stars or lost-item progress and
// one letter per generated ability, then a blinking prompt. The pop-up queue shows it; closing
// it for a progression stone hands over to the soulstone presentation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiString.h"
#include "ui/ScrollBG.h"

namespace glyphrun {

class AsciiSprite;
class Item;

class ItemFoundDialog : public ScrollBG {
 public:
  enum class DialogMode : int32_t { Normal = 0, CustomQuest = 1 };

  int itemPosX = 1;
  int itemPosY = 1;
  AsciiString title;
  AsciiString amountLabel;
  AsciiString anyKeyLabel;
  AsciiString levelLabel;
  bool levelShowing = false;
  bool amountShowing = false;
  bool isMaxLevel = false;
  bool lostItemCombineStarAndCount = true;
  engine::Color initialLevelLabelColor{1, 1, 1, 1};
  int initialLevelLabelY = 0;
  int abbreviationsX = 0;
  int abbreviationsY = 0;
  int closeTicDelay = 20;
  int anyKeyTicDelay = 20;
  int anyKeyBlinkPeriod = 6;
  engine::Handle<AsciiSprite> icon;
  engine::Handle<Item> item;
  int32_t count = 1;
  bool wasAutoUpgraded = false;
  engine::Color initialTitleColor{1, 1, 1, 1};
  engine::Event<> OnDone;
  DialogMode mode = DialogMode::Normal;
  std::vector<int> abbreviationSymbols;
  std::vector<engine::Color> abbreviationColors;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  // Space, Return and keypad Enter close an idle scroll, once per frame.
  void LateUpdate() override;

  void Setup(Item* foundItem, int32_t itemCount, bool autoUpgraded);
  // Hands a progression stone over to its presentation, then rolls the scroll up.
  void Hide() override;
  void FireDone() { OnDone.Raise(); }
  [[nodiscard]] int CloseTicDelay() const { return closeTicDelay; }
  [[nodiscard]] int AnyKeyTicDelay() const { return anyKeyTicDelay; }

  void UpdateTitleLabel();
  void UpdateAmountLabel();
  void UpdateLevelString();
  void UpdateAbilityAbbreviations();
  void AdjustLayout();
  void AddAbbreviation(int symbol, const engine::Color& color);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  [[nodiscard]] bool MayClose() const;
};

}  // namespace glyphrun
