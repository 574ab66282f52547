// The strip of one or two buttons that slides open under a tapped item slot (Details, Use,
// Remove, Open!, Open All!, Hide) and reports which was pressed; one slot may wait its turn.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "ui/screens/items/ItemScreenMode.h"

namespace glyphrun {

// Declares a strip whose owner sets mode and isEquipmentSlot, calls Show with a slot, drives
// UpdateTic and Draw, and listens to OnDetails and OnEquip. One handle carries the slot shown and
// another the slot waiting, and every state change goes through SetState. Both settings are read
// when the strip opens, so they have to fit the slot by then.
class AsciiAnimation;
class DialogButton;
class ItemSlot;

class ItemSelectedContextButtons : public AsciiObject {
 public:
  enum class State : int32_t { Disabled = 0, In = 1, Idle = 2, Out = 3 };
  static constexpr int IN_TICS = 5;
  static constexpr int OUT_TICS = 6;

  engine::Handle<AsciiAnimation> bgSelectedDouble, bgSelectedDoubleEdge, bgSelectedSingle, bgSelectedSmall,
      bgSelectedSmallEdge, bgUnselectedDouble, bgUnselectedDoubleEdge, bgUnselectedSingle;
  engine::Handle<DialogButton> detailsButtonDouble, detailsButtonSingle, equipButton;
  engine::Event<ItemSlot*> OnDetails;
  engine::Event<ItemSlot*> OnEquip;
  ItemScreenMode mode = ItemScreenMode::Inventory;
  // Draw reads this again each time, so a change while the strip is open shifts it but leaves the
  // backdrop as chosen.
  bool isEquipmentSlot = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  [[nodiscard]] bool isShowing() const { return currentState_ != State::Disabled; }
  [[nodiscard]] ItemSlot* selectedItemSlot() const { return selected_.get(); }
  [[nodiscard]] ItemSlot* nextSelectedSlot() const { return next_.get(); }
  [[nodiscard]] State currentState() const { return currentState_; }
  [[nodiscard]] int stateElapsedTics() const { return stateElapsedTics_; }
  [[nodiscard]] AsciiAnimation* activeBgAnimation() const { return active_.get(); }

  void Show(ItemSlot* slot);
  void Hide();
  void SetState(State state);
  void UpdateLabels();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void PlayBackground(AsciiAnimation* animation);
  [[nodiscard]] bool IsPairBackground() const;

  State currentState_ = State::Disabled;
  int stateElapsedTics_ = 0;
  engine::Handle<ItemSlot> selected_;
  engine::Handle<ItemSlot> next_;
  // Compared by pointer with the backdrops above to tell which buttons belong to it.
  engine::Handle<AsciiAnimation> active_;
  struct Paths {
    // Needs as many entries as BG_KEYS, whose size bounds the loops that index it.
    std::string bg[8];
    std::string details, single, equip;
  } paths_;
};

}  // namespace glyphrun
