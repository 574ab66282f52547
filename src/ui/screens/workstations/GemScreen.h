// The gem screen: an adornable item is set in its frame, gems of the right size fill its two big
// and four small sockets, a click or a drag off takes one out, a drag moves one to another socket
// of its size; the summed bonuses of the gems are listed under the item. Its static part draws
// the gem marks beside full-size item icons: one cell per filled socket, big gems on the outer
// rows of each side.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "items/ItemData.h"
#include "render/grid/AsciiString.h"
#include "ui/PopUpModalScreen.h"

namespace glyphrun {

class AsciiRenderProcedural;
class Item;
class ItemDetailsDialog;
class ItemSlot;

class GemScreen : public PopUpModalScreen, public engine::Singleton<GemScreen> {
 public:
  static constexpr int BIG_GEM_GLYPH = 4;
  static constexpr int SMALL_GEM_GLYPH = 7;
  static constexpr std::u16string_view StatToken = u"<stat>";

  enum class GemState : int32_t { Idle = 0, SelectingWeapon = 1, SelectingBigGem = 2, SelectingSmallGem = 3, ItemDetails = 4 };

  struct GemBonusRow {
    std::u16string templateText;
    float totalValue = 0;
    bool combineAsMultiplier = false;
    bool combineDuplicates = true;
  };
  struct GemBonusAggregate {
    std::u16string gemId;
    engine::Color color;
    std::vector<GemBonusRow> rows;
  };

  engine::Handle<ItemSlot> equipFrame;
  std::array<engine::Handle<ItemSlot>, 6> gemSlots;
  engine::Handle<Item> selectedWeapon;
  std::array<engine::Handle<Item>, 6> tempGemItems;
  int activeGemSlotIndex = -1;
  int dragSourceIndex = -1;
  bool hasDragged = false;
  std::vector<AsciiString> gemBonusStrings;
  int activeGemBonusStringCount = 0;
  GemState gemState = GemState::Idle;
  int elapsedGemStateTics = 0;

  [[nodiscard]] static GemScreen* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void Show() override;
  void Hide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetGemState(GemState newState);
  [[nodiscard]] int32_t GetStateNumericRepresentation() const { return static_cast<int32_t>(gemState); }
  [[nodiscard]] bool IsSelecting() const {
    return gemState == GemState::SelectingWeapon || gemState == GemState::SelectingBigGem ||
           gemState == GemState::SelectingSmallGem;
  }
  [[nodiscard]] static bool IsBigGemSlot(int index) { return index >= 0 && index < 2; }
  // Recolours a drawn cell, keeping its glyph and background; clipped or missing cells stay.
  static void SetCellForeground(AsciiRenderProcedural& r, int x, int y, const engine::Color& color);
  [[nodiscard]] int GetGemSlotIndex(const ItemSlot* slot) const;
  [[nodiscard]] static ItemDetailsDialog* itemDetailsDialog();
  void ShowItemDetails(Item* item);

  // The pop-up's choice: the item to adorn, or the gem for the active socket.
  void HandleItemSelected(Item* item);
  void HandleGemSlotPressed(int index);
  void SetGemOnEquippedItem(int index, Item* gem);
  void RemoveGemFromSlot(int index);
  [[nodiscard]] bool TryMoveGem(int source, int target);
  void RefreshGemBonusStrings();
  [[nodiscard]] std::vector<std::u16string> GemBonusLines() const;
  [[nodiscard]] static std::vector<GemBonusAggregate> BuildGemBonusAggregates(const ItemData::Gems& gems,
                                                                              bool onShield);
  [[nodiscard]] static std::u16string FormatGemBonusValue(float value);

  static void DrawWeaponIconGemSymbols(AsciiRenderProcedural& r, const std::optional<ItemData::Gems>& gems,
                                       int leftX, int rightX, int midY);
  static void DrawGemSymbol(AsciiRenderProcedural& r, int x, int y,
                            const std::optional<ItemData::Gemstone>& gem, int glyph);

 private:
  void DrawDrag(AsciiRenderProcedural& r);
  void ClearEquipFrame();
  void ClearGemSlots();
  void PopulateGemSlots();
  void ShowSlot(int index);
  void ReturnGemToInventory(const ItemData::Gemstone& gem);
  [[nodiscard]] static Item* CreateTempGemItem(const ItemData::Gemstone& gem);
  void DestroyTemp(int index);

  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription popupSubscription_;
  std::string framePath_;
  std::array<std::string, 6> slotPaths_;
  AsciiString bonusPrototype_;
};

}  // namespace glyphrun
