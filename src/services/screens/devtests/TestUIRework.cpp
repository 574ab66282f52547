// The layouts' ticks and drawing.
#include "services/screens/devtests/TestUIRework.h"

#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {
// Lays out the item screen in three ways and lets the hatchery buttons step through them. The
// right-hand button set belongs to HeroFirst and the plain set to the other two layouts, and both
// ticking and drawing follow that choice. Awake resolves the template's paths, Start hooks up the
// buttons and loads the sprites, and LateUpdate runs the due tics before it redraws the grid. The
// field-name arrays share their order with the handle arrays, so an entry moved in one must move
// in the other.
const char* const BUTTONS[] = {"locationsButton", "workstationButton", "itemsButton", "hatcheryButton"};
const char* const BUTTONS_RIGHT[] = {"locationsButtonRight", "workstationButtonRight", "itemsButtonRight",
                                     "hatcheryButtonRight"};
const char* const SPRITES[] = {"itemHero", "itemLeft", "itemRight", "itemList", "fancySelection"};
}  // namespace

void TestUIRework::ReadFields(const engine::TemplateFields& f) {
  for (size_t i = 0; i < 4; ++i) {
    buttonPaths_[i] = ReadPathField(f, BUTTONS[i]);
    rightPaths_[i] = ReadPathField(f, BUTTONS_RIGHT[i]);
  }
  for (size_t i = 0; i < 5; ++i) spritePaths_[i] = ReadPathField(f, SPRITES[i]);
  mousePath_ = ReadPathField(f, "mouse");
  if (f.Has("verticalSeparator")) verticalSeparator.ReadFields(f.Record("verticalSeparator"));
  loop.timePerTic = f.Float("timePerTic", loop.timePerTic);
}

void TestUIRework::Awake() {
  for (size_t i = 0; i < 4; ++i) {
    buttons[i] = ResolveChild<DialogButton>(*this, BUTTONS[i], buttonPaths_[i]);
    buttonsRight[i] = ResolveChild<DialogButton>(*this, BUTTONS_RIGHT[i], rightPaths_[i]);
  }
  // Paired by index with SPRITES and spritePaths_, so the order here must match theirs.
  engine::Handle<AsciiSprite>* sprites[] = {&itemHero, &itemLeft, &itemRight, &itemList, &fancySelection};
  for (size_t i = 0; i < 5; ++i) *sprites[i] = ResolveChild<AsciiSprite>(*this, SPRITES[i], spritePaths_[i]);
  mouse = ResolveChild<AsciiMouse>(*this, "mouse", mousePath_);
}

void TestUIRework::Start() {
  // Each layout shows just one of the two hatchery buttons, so both need the handler for the cycle
  // to go on from any layout.
  for (DialogButton* hatchery : {buttons[3].get(), buttonsRight[3].get()}) {
    if (hatchery) hatchery->OnPressed.Subscribe(this, [this](DialogButton*) { CycleLayout(); });
  }
  for (size_t i = 0; i < 4; ++i) {
    if (DialogButton* b = buttons[i].get()) {
      // The plain hatchery button ends up with two handlers: a press cycles the layout and also
      // selects index 3.
      b->OnPressed.Subscribe(this, [this, i](DialogButton*) { selectedButton = static_cast<int>(i); });
    }
  }
  for (const engine::Handle<AsciiSprite>* s : {&itemHero, &itemLeft, &itemRight, &itemList, &fancySelection}) {
    if (AsciiSprite* sprite = s->get()) sprite->Load();
  }
}

void TestUIRework::CycleLayout() {
  // Steps 0, 1, 2 and back to 0, as (2 + 1) % 3 = 0; the 3 must follow the number of layouts.
  itemLayoutType = static_cast<ItemLayout>((static_cast<int>(itemLayoutType) + 1) % 3);
}

void TestUIRework::Tic() {
  const auto& active = itemLayoutType == ItemLayout::HeroFirst ? buttonsRight : buttons;
  for (const engine::Handle<DialogButton>& b : active) {
    if (b) b->UpdateTic();
  }
  if (AsciiMouse* m = mouse.get()) m->UpdateTic();
}

void TestUIRework::LateUpdate() {
  const int tics = loop.Advance(Utils::deltaTime());
  for (int i = 0; i < tics; ++i) Tic();
  if (AsciiRenderProcedural* r = engine::World::Get().FindObjectOfType<AsciiRenderProcedural>()) {
    r->Clear();
    DrawScreen(*r);
    r->Push();
  }
}

void TestUIRework::DrawScreen(AsciiRenderProcedural& r) {
  // These columns serve HeroFirst; the other layouts overwrite them below.
  int itemColumn = 4, listColumn = 17;
  if (itemLayoutType == ItemLayout::HeroFirst) {
    verticalSeparator.Draw(r, 42, 0);
    for (const engine::Handle<DialogButton>& b : buttonsRight) {
      if (b) b->Draw(r, 0, 0);
    }
  } else {
    for (const engine::Handle<DialogButton>& b : buttons) {
      if (b) b->Draw(r, 0, 0);
    }
    const DialogButton* chosen = buttons[static_cast<size_t>(selectedButton)].get();
    // Needs the buttons drawn first, since the selection is placed at the chosen button's last
    // drawn position.
    if (AsciiSprite* s = fancySelection.get(); s && chosen) s->Draw(r, chosen->lastDrawnX(), chosen->lastDrawnY());
    if (itemLayoutType == ItemLayout::HeroMiddle) {
      itemColumn = 24;
      listColumn = 38;
    } else {
      itemColumn = 70;
      listColumn = 25;
    }
  }
  if (AsciiSprite* s = itemHero.get()) s->Draw(r, itemColumn, 2);
  if (AsciiSprite* s = itemLeft.get()) s->Draw(r, itemColumn, 7);
  if (AsciiSprite* s = itemRight.get()) s->Draw(r, itemColumn, 13);
  if (AsciiSprite* s = itemList.get()) s->Draw(r, listColumn, 0);
  // Drawn last so that the cursor lies over the rest.
  if (AsciiMouse* m = mouse.get()) m->Draw(r, 0, 0);
}

}  // namespace glyphrun
