// The moondial: the workstation that mutates items. A basic item becomes another basic item, an
// elemental item is rolled again (avoiding a flip back to the result before), a runestone moves
// on to the next element. Its seeded generator's seed is the save's "mutator" section.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "items/ItemData.h"
#include "render/grid/AsciiString.h"
#include "ui/PopUpModalScreen.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;
class Item;
class ItemDetailsDialog;
class ItemSlot;
class PlusMinusButtons;
class RollingMessage;

class MoondialScreen : public PopUpModalScreen, public engine::Singleton<MoondialScreen> {
 public:
  enum class MoondialState : int32_t {
    Idle = 0,
    SelectingItem = 1,
    ItemDetails = 2,
    ImprovedItemDialog1 = 3,
    ImprovedItemDialog2 = 4,
    ImprovedItemDialog3 = 5,
    Mutating = 6
  };
  static constexpr int MUTATE_DURATION = 30;
  static constexpr std::u16string_view BASIC_ITEMS[] = {u"sword", u"shield", u"crossbow", u"wand", u"quarterstaff"};
  static constexpr ItemData::Element ELEMENTS[] = {ItemData::Element::Poison, ItemData::Element::Vigor,
                                                   ItemData::Element::AEther, ItemData::Element::Fire,
                                                   ItemData::Element::Ice};

  // Glow drawn while mutating: the moon and the area of the mutation's kind.
  engine::Handle<AsciiSprite> highlightMoon, highlightArea1, highlightArea2, highlightArea3;
  engine::Handle<ItemSlot> equipFrame;
  engine::Handle<DialogButton> mutateButton;
  AsciiString mutateCostLabel;
  engine::Handle<PlusMinusButtons> plusMinusButtons;
  engine::Handle<RollingMessage> rollingMessage;
  // Shows a reroll's result beside the item it came from.
  engine::Handle<ItemDetailsDialog> improvedItemDetailsDialog;
  int improvedItemTransitionDuration = 25;
  engine::Event<Item*, int32_t> OnPreMutate;
  bool craftInterrupted = false;
  MoondialState moondialState = MoondialState::Idle;
  int elapsedMoondialStateTics = 0;
  engine::Handle<Item> result;
  int mutationType = 0;
  int blinkCostTime = 0;
  std::vector<std::u16string> mutationHistory;
  int32_t mutateCost = 0;

  [[nodiscard]] static MoondialScreen* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void Show() override;
  void Hide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetMoondialState(MoondialState newState);
  [[nodiscard]] int32_t GetStateNumericRepresentation() const { return static_cast<int32_t>(moondialState); }
  // The mutated item (not yet in the inventory), or null when no prototype makes it.
  [[nodiscard]] Item* MutateItem(Item* source);
  [[nodiscard]] static int32_t ComputeMutateCost(const Item* item, int32_t count);
  void UpdateMutateCost();
  [[nodiscard]] bool MutateButtonEnabled() const;
  [[nodiscard]] int GetItemCountLimit() const;
  void HandleItemSelected(Item* item);
  void HandleMutatePressed();
  void HandlePlusPressed(bool isRepeating);
  void HandleMinusPressed(bool isRepeating);
  [[nodiscard]] static ItemDetailsDialog* itemDetailsDialog();
  void ShowItemDetails(Item* item);
  void InitItemDetails();
  // The reroll pressed on the dialog showing `dialog`'s item.
  void HandleRerollPressed(ItemDetailsDialog* dialog);
  static void UnequipAndReequip(Item* oldItem, Item* newItem);

  // ---- The "mutator" save section: the generator lives as long as the game does.
  [[nodiscard]] static std::u16string Serialize();
  static void Parse(const std::optional<std::u16string>& sjson);
  static void ClearProgress();
  [[nodiscard]] static engine::IRandom& Rng();
  static inline int32_t rngSeed = 0;

 private:
  [[nodiscard]] Item* FramedItem() const;
  [[nodiscard]] int FrameCount() const;
  void UpdatePlusMinus();
  void UpdateImprovedStates();
  void DrawReveal(AsciiRenderProcedural& r);
  void HideBothDialogs();

  static inline std::unique_ptr<engine::SubtractiveRandom> rng_;
  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription popupSubscription_;
  std::string framePath_, mutatePath_, plusMinusPath_;
  std::string moonPath_, area1Path_, area2Path_, area3Path_;
  bool rerollHooked_ = false;
};

}  // namespace glyphrun
