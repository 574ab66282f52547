// The context strip's states, backgrounds, labels and buttons.
#include "ui/screens/items/ItemSelectedContextButtons.h"

#include <array>
#include <string_view>

#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "items/Inventory.h"
#include "items/TreasureItem.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/screens/UtilityBeltUI.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun {

namespace {

// Runs the button strip as a state machine: Disabled leads to In, Idle and Out, and Out leads back
// to In when another slot waits or to Disabled when none does. ReadFields stores child paths that
// Awake turns into handles, so it has to come first. Show and Hide ask for changes, UpdateTic
// times them, and SetState picks the backdrop and labels from the selected slot's item. The
// backdrop held in active_ then decides which buttons UpdateTic feeds and Draw places.
constexpr std::array<std::string_view, 8> BG_KEYS = {
    "bgSelectedDouble",   "bgSelectedDoubleEdge", "bgSelectedSingle",       "bgSelectedSmall",
    "bgSelectedSmallEdge", "bgUnselectedDouble",  "bgUnselectedDoubleEdge", "bgUnselectedSingle"};

}  // namespace

void ItemSelectedContextButtons::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  for (size_t i = 0; i < BG_KEYS.size(); ++i) paths_.bg[i] = ReadPathField(f, BG_KEYS[i]);
  paths_.details = ReadPathField(f, "detailsButtonDouble");
  paths_.single = ReadPathField(f, "detailsButtonSingle");
  paths_.equip = ReadPathField(f, "equipButton");
}

void ItemSelectedContextButtons::Awake() {
  // These stand in the order of BG_KEYS, because one index picks the key, the path and the handle;
  // a new background has to take the same position in all three.
  engine::Handle<AsciiAnimation>* bgs[] = {&bgSelectedDouble,   &bgSelectedDoubleEdge,   &bgSelectedSingle,
                                           &bgSelectedSmall,    &bgSelectedSmallEdge,    &bgUnselectedDouble,
                                           &bgUnselectedDoubleEdge, &bgUnselectedSingle};
  for (size_t i = 0; i < BG_KEYS.size(); ++i) {
    if (!*bgs[i]) *bgs[i] = ResolveChild<AsciiAnimation>(*this, BG_KEYS[i], paths_.bg[i]);
  }
  if (!detailsButtonDouble)
    detailsButtonDouble = ResolveChild<DialogButton>(*this, "detailsButtonDouble", paths_.details);
  if (!detailsButtonSingle)
    detailsButtonSingle = ResolveChild<DialogButton>(*this, "detailsButtonSingle", paths_.single);
  if (!equipButton) equipButton = ResolveChild<DialogButton>(*this, "equipButton", paths_.equip);
}

void ItemSelectedContextButtons::Start() {
  // The slot is read at the press, so the subscriptions need no renewal when it changes. The event
  // does not follow the label: Open! also arrives as OnDetails, and Remove or Open All! as
  // OnEquip, so listeners have to look at the slot's item.
  auto details = [this](DialogButton*) { OnDetails.Raise(selected_.get()); };
  if (DialogButton* b = detailsButtonDouble.get()) b->OnPressed.Subscribe(this, details);
  if (DialogButton* b = detailsButtonSingle.get()) b->OnPressed.Subscribe(this, details);
  if (DialogButton* b = equipButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { OnEquip.Raise(selected_.get()); });
}

// The bindings are owned by the strip and end with it.
void ItemSelectedContextButtons::OnDestroy() {}

// A closed strip opens at once; an open one closes first and keeps the new slot in next_, or just
// closes if the slot is the one already selected. During Out the first waiting slot wins: with A
// open, Show(B) and then Show(C) opens B.
void ItemSelectedContextButtons::Show(ItemSlot* slot) {
  switch (currentState_) {
    case State::In:
    case State::Idle:
      if (next_) return;
      if (slot == selected_.get()) {
        Hide();
        return;
      }
      next_ = engine::Handle<ItemSlot>(slot);
      SetState(State::Out);
      return;
    case State::Disabled:
      selected_ = engine::Handle<ItemSlot>(slot);
      SetState(State::In);
      return;
    case State::Out:
      if (!next_) next_ = engine::Handle<ItemSlot>(slot);
      return;
  }
}

// Also drops a waiting slot, so a Hide during Out ends in Disabled instead of reopening.
void ItemSelectedContextButtons::Hide() {
  if (currentState_ == State::In || currentState_ == State::Idle) SetState(State::Out);
  next_ = {};
}

void ItemSelectedContextButtons::PlayBackground(AsciiAnimation* animation) {
  active_ = engine::Handle<AsciiAnimation>(animation);
  if (!animation) return;
  animation->Stop();
  animation->Play();
}

bool ItemSelectedContextButtons::IsPairBackground() const {
  const AsciiAnimation* a = active_.get();
  return a && (a == bgSelectedDouble.get() || a == bgSelectedSmall.get() || a == bgSelectedDoubleEdge.get() ||
               a == bgSelectedSmallEdge.get());
}

void ItemSelectedContextButtons::SetState(State state) {
  switch (state) {
    case State::Disabled:
      selected_ = {};
      break;
    case State::In: {
      ItemSlot* slot = selected_.get();
      Item* item = slot ? slot->item() : nullptr;
      bool edge = false;
      if (slot) {
        const AsciiAnimation* pivotSource = bgSelectedDouble.get();
        const AsciiSprite* sprite = pivotSource ? pivotSource->Sprite.get() : nullptr;
        const int pivot = sprite ? sprite->pivotX : 0;
        AsciiRenderProcedural* grid = MainGrid(nullptr);
        // The edge form is taken when the strip's right end would reach the grid's width. With
        // Width 20, pivot 4 and a grid 65 wide, a slot at 49 gives 65 and counts as edge, while 48
        // gives 64 and does not. The pivot is the double backdrop's, whichever backdrop is chosen
        // below.
        edge = grid && slot->lastDrawnX() + Width - pivot >= grid->width;
      }
      auto* weapon = dynamic_cast<Weapon*>(item);
      // CannotEquip is ignored on the anvil, where a weapon is an input and not something to hold.
      const bool equippable =
          weapon && (weapon->handType != Weapon::HandType::CannotEquip || mode == ItemScreenMode::Anvil);
      const Inventory* inventory = Inventory::singleton();
      // The fallback for an empty slot, a lone treasure and other items with one action; it has no
      // edge form.
      AsciiAnimation* bg = bgSelectedSingle.get();
      if (equippable && !isEquipmentSlot) {
        bg = edge ? bgSelectedDoubleEdge.get() : bgSelectedDouble.get();
      } else if (equippable) {
        bg = edge ? bgSelectedSmallEdge.get() : bgSelectedSmall.get();
      } else if (dynamic_cast<TreasureItem*>(item) && inventory && inventory->HasMultipleTreasures()) {
        bg = edge ? bgSelectedDoubleEdge.get() : bgSelectedDouble.get();
      }
      PlayBackground(bg);
      UpdateLabels();
      break;
    }
    case State::Out: {
      // Read before PlayBackground overwrites active_, since the closing backdrop must match the
      // open one: double and small both close with the double, their edge forms with its edge
      // form.
      const AsciiAnimation* was = active_.get();
      AsciiAnimation* bg = bgUnselectedSingle.get();
      if (was && (was == bgSelectedDouble.get() || was == bgSelectedSmall.get())) bg = bgUnselectedDouble.get();
      if (was && (was == bgSelectedDoubleEdge.get() || was == bgSelectedSmallEdge.get()))
        bg = bgUnselectedDoubleEdge.get();
      PlayBackground(bg);
      break;
    }
    case State::Idle:
      break;
  }
  currentState_ = state;
  // Each change of state restarts the count, so IN_TICS and OUT_TICS are measured from entry.
  stateElapsedTics_ = 0;
}

void ItemSelectedContextButtons::UpdateLabels() {
  DialogButton* details = detailsButtonDouble.get();
  DialogButton* single = detailsButtonSingle.get();
  DialogButton* equip = equipButton.get();
  auto set = [](DialogButton* b, std::u16string_view text) {
    if (b) b->label.SetValue(text);
  };
  const ItemSlot* slot = selected_.get();
  const Item* item = slot ? slot->item() : nullptr;
  if (!item) {
    set(details, u"?"), set(single, u"?"), set(equip, u"?");
  } else if (dynamic_cast<const TreasureItem*>(item)) {
    set(details, Te::xt(u"Open!")), set(single, Te::xt(u"Open!")), set(equip, Te::xt(u"Open All!"));
  } else if (item->id == u"utility_belt") {
    const UtilityBeltUI* belt = UtilityBeltUI::singleton();
    set(single, Te::xt(belt && belt->displayedWidth >= 1 ? u"Hide" : u"Use"));
  } else {
    set(details, Te::xt(u"Details")), set(single, Te::xt(u"Details"));
    set(equip, Te::xt(isEquipmentSlot ? u"Remove" : u"Use"));
  }
}

void ItemSelectedContextButtons::UpdateTic() {
  // Counted before it is compared, so the sixth tick after entering Out ends it and the fifth
  // after entering In leads to Idle.
  const int t = ++stateElapsedTics_;
  switch (currentState_) {
    case State::Out:
      if (t < OUT_TICS) return;
      if (next_) {
        // The selection has to change before SetState(In), which reads it for the backdrop and
        // labels.
        selected_ = next_;
        next_ = {};
        SetState(State::In);
      } else {
        SetState(State::Disabled);
      }
      // A strip that has just reopened goes on to its buttons in the same tick; one that has
      // closed stops here.
      if (currentState_ != State::In && currentState_ != State::Idle) return;
      break;
    case State::In:
      if (t == IN_TICS) SetState(State::Idle);
      break;
    case State::Idle:
      break;
    case State::Disabled:
      return;
  }
  if (active_.get() == bgSelectedSingle.get()) {
    if (DialogButton* b = detailsButtonSingle.get()) b->UpdateTic();
  } else {
    if (DialogButton* b = detailsButtonDouble.get()) b->UpdateTic();
    if (DialogButton* b = equipButton.get()) b->UpdateTic();
  }
}

void ItemSelectedContextButtons::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  ItemSlot* slot = selected_.get();
  AsciiAnimation* bg = active_.get();
  if (!slot || !bg) return;
  // The strip follows the slot's last drawn position and not the offsets passed in, so the slot
  // has to be drawn first for the position to be current.
  int x = slot->lastDrawnX();
  int y = slot->lastDrawnY();
  if (isEquipmentSlot) --x, --y;
  // The strip's backdrop takes grey on black, whatever its sprite's own colours.
  if (AsciiSprite* sprite = bg->Sprite.get()) {
    // The sprite's own values are put back below, so the override lasts for this one draw.
    const engine::Color keep = sprite->colorOverride;
    const bool keepBlack = sprite->blackBackground;
    sprite->colorOverride = ColorConstants::grey;
    sprite->blackBackground = true;
    sprite->Draw(r, x, y);
    sprite->colorOverride = keep;
    sprite->blackBackground = keepBlack;
  }
  // Buttons appear only once the strip is fully open; during In and Out just the backdrop is
  // drawn.
  if (currentState_ != State::Idle) return;
  if (bg == bgSelectedSingle.get()) {
    if (DialogButton* b = detailsButtonSingle.get()) b->Draw(r, x, y);
  } else if (bg == bgSelectedDouble.get() || bg == bgSelectedSmall.get()) {
    if (DialogButton* b = detailsButtonDouble.get()) b->Draw(r, x, y);
    if (DialogButton* b = equipButton.get()) b->Draw(r, x, y);
  } else if (bg == bgSelectedDoubleEdge.get() || bg == bgSelectedSmallEdge.get()) {
    // The edge forms move both buttons three columns left: with the slot at 50 they draw from 47.
    if (DialogButton* b = detailsButtonDouble.get()) b->Draw(r, x - 3, y);
    if (DialogButton* b = equipButton.get()) b->Draw(r, x - 3, y);
  }
}

}  // namespace glyphrun
