// The strip's slide, shadow, buttons and icons, and its press handlers.
#include "ui/screens/UtilityBeltUI.h"

#include <algorithm>
#include <cmath>

#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/screens/Hud.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"

namespace glyphrun {

// Builds a strip of loadout buttons from one prototype child, slides it in and out, and recalls a
// loadout when its button is pressed. ReadFields stores child paths, Awake resolves them to
// handles and Start copies the prototype, so they must run in that order. SetState sets only a
// target offset; Draw moves the strip towards it, so the slide advances with drawing and not with
// tics. Both UpdateTic and Draw do nothing until the utility_belt progress flag is set.
void UtilityBeltUI::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  backgroundPath_ = ReadPathField(f, "backgroundStrip");
  framePath_ = ReadPathField(f, "selectionFrame");
  questionPath_ = ReadPathField(f, "questionMark");
  openClosePath_ = ReadPathField(f, "openCloseButton");
  prototypePath_ = ReadPathField(f, "loadoutButtonPrototype");
}

void UtilityBeltUI::Awake() {
  backgroundStrip = ResolveChild<AsciiSprite>(*this, "backgroundStrip", backgroundPath_);
  selectionFrame = ResolveChild<AsciiSprite>(*this, "selectionFrame", framePath_);
  questionMark = ResolveChild<AsciiSprite>(*this, "questionMark", questionPath_);
  openCloseButton = ResolveChild<DialogButton>(*this, "openCloseButton", openClosePath_);
  loadoutButtonPrototype = ResolveChild<DialogButton>(*this, "loadoutButtonPrototype", prototypePath_);
  for (const engine::Handle<AsciiSprite>& s : {backgroundStrip, selectionFrame, questionMark}) {
    if (s) s->Load();
  }
  // The prototype is never shown itself. It stays resolved as the source of the copies and of the
  // strip's open width.
  if (loadoutButtonPrototype) loadoutButtonPrototype->gameObject().SetActive(false);
}

void UtilityBeltUI::Start() {
  // A second run would add another set of buttons and subscribe the open/close button twice,
  // making one press toggle the strip back. Draw also waits for this flag.
  if (started_) return;
  started_ = true;
  if (DialogButton* b = openCloseButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) { SetState(!currentState); });
  }
  DialogButton* prototype = loadoutButtonPrototype.get();
  if (!prototype) return;
  for (int k = 0; k < BUTTON_COUNT; ++k) {
    engine::GameObject* copy = engine::Templates::Instantiate(&prototype->gameObject(), &transform());
    DialogButton* button = copy ? copy->GetComponent<DialogButton>() : nullptr;
    // A failed copy leaves its slot empty rather than moving later buttons up, so index k keeps
    // meaning loadout k + 1.
    if (!button) continue;
    copy->SetActive(true);
    // One row less than the height makes neighbours share a border row: with Height 5 the buttons
    // start at rows 0, 4 and 8.
    button->PositionY = (prototype->Height - 1) * k;
    button->OnPressed.Subscribe(this, [this](DialogButton* pressed) { HandleLoadoutButton(pressed); });
    loadoutButtons[static_cast<size_t>(k)] = engine::Handle<DialogButton>(button);
  }
}

void UtilityBeltUI::SetState(bool newState) {
  if (newState) {
    if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) belt->CheckUserInterfaceFTUE();
    if (openCloseButton) openCloseButton->label.SetValue(u"\u00BB");
    // The strip opens by exactly one button's width. Without a prototype the target stays 0, so
    // nothing slides in.
    f_targetX = loadoutButtonPrototype ? static_cast<float>(loadoutButtonPrototype->Width) : 0;
  } else {
    if (openCloseButton) openCloseButton->label.SetValue(u"\u00AB");
    f_targetX = 0;
  }
  currentState = newState;
}

void UtilityBeltUI::HandleLoadoutButton(DialogButton* button) {
  // Indexes count from 0 and loadouts from 1, so the third button, at index 2, recalls loadout 3.
  int32_t k = 0;
  for (size_t i = 0; i < loadoutButtons.size(); ++i) {
    if (loadoutButtons[i].get() == button) k = static_cast<int32_t>(i);
  }
  if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) belt->RecallLoadout(k + 1);
}

void UtilityBeltUI::UpdateTic() {
  if (!ProgressFlags::GetFlag(u"utility_belt")) return;
  if (openCloseButton) openCloseButton->UpdateTic();
  for (const engine::Handle<DialogButton>& b : loadoutButtons) {
    if (b) b->UpdateTic();
  }
}

void UtilityBeltUI::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  if (!started_ || !loadoutButtons[0]) return;
  if (const GameStates* gs = GameStates::Singleton()) {
    const int32_t n = static_cast<int32_t>(gs->CurrentState());
    const Data::Quest* quest = gs->level && gs->level->questData ? gs->level->questData.get() : nullptr;
    // Leaving here skips the slide as well, so the offset and displayedWidth keep their last
    // values until drawing resumes.
    if (n >= 39 && n != 47 && quest && quest->hideHUD) return;
  }
  if (!Hud::IsEnabled(Hud::Flag::UTIL_BELT) || !ProgressFlags::GetFlag(u"utility_belt")) return;
  // Each draw covers this fraction of the remaining distance: at 0.02 s it is 0.2, so towards a
  // target of 10 the offset goes 0, 2, 3.6. The clamp stops a long frame from overshooting; 0.3 s
  // would give 3.
  const float t = std::clamp(engine::Time::deltaTime() * LERP_SPEED, 0.0f, 1.0f);
  f_offsetX += (f_targetX - f_offsetX) * t;
  displayedWidth = static_cast<int32_t>(std::nearbyint(f_offsetX));
  // At width 80 and PositionX 0, a displayedWidth of 10 puts the strip at column 70, and 0 puts it
  // at column 80, just past the last one.
  const int x = PositionX + r.width - displayedWidth;
  const int y = r.height > 26 ? PositionY : -1;
  if (displayedWidth >= 1) {
    // This darkens what is already in the cells, so whatever lies beside the strip has to be drawn
    // before it.
    for (int row = 0; row < r.height; ++row) {
      AsciiCellProcedural* cell = r.GetCell(x - 1, row);
      if (!cell) continue;
      const engine::Color c = cell->GetForeground();
      cell->SetForeground({c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, c.a * 0.35f});
    }
  }
  if (backgroundStrip) backgroundStrip->Draw(r, x, y);
  if (openCloseButton) openCloseButton->Draw(r, x, y);
  const UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton();
  clip.left = x + 1;
  const Inventory* inventory = Inventory::singleton();
  for (int k = 0; k < BUTTON_COUNT; ++k) {
    DialogButton* b = loadoutButtons[static_cast<size_t>(k)].get();
    if (!b) continue;
    b->Draw(r, x, y + 1);
    const UtilityBeltKeyShortcuts::Loadout* l = belt ? belt->GetLoadout(k + 1) : nullptr;
    if (!l) continue;
    // An owned item gives its weapon's icon, or the question mark if it has none. An item not
    // owned gives the question mark only when flagged invalid; otherwise null leaves it out of the
    // layout.
    auto iconOf = [&](const std::u16string& slot, bool missing) -> AsciiSprite* {
      if (!slot.empty() && inventory && inventory->HasItemByGroupId(slot)) {
        Weapon* w = inventory->GetWeapon(slot);
        AsciiSprite* icon = w ? w->GetIcon() : nullptr;
        return icon ? icon : questionMark.get();
      }
      return missing ? questionMark.get() : nullptr;
    };
    AsciiSprite* left = iconOf(l->leftHand, l->leftItemInvalid);
    AsciiSprite* right = iconOf(l->rightHand, l->rightItemInvalid);
    AsciiSprite* third = iconOf(l->faerie, l->faerieItemInvalid);
    const int bx = b->lastDrawnX();
    const int by = b->lastDrawnY();
    clip.top = by;
    // The clip's bottom counts rows from the grid's lower edge. With r.height 30, by 5 and Height
    // 5 it is 21, so rows 5 to 8 show and the button's bottom border in row 9 stays uncovered.
    clip.bottom = r.height - (by + b->Height) + 1;
    r.PushClip(clip, true);
    // The third icon joins only when both hands have one. With any other mix a single pair or icon
    // is drawn, preferring left, then right, then third.
    if (left && right && third) {
      left->Draw(r, bx + 4, by + 2);
      right->Draw(r, bx + 8, by + 2);
      third->Draw(r, bx + 1, by + 2);
    } else if (left && right) {
      left->Draw(r, bx + 3, by + 2);
      right->Draw(r, bx + 7, by + 2);
    } else if (AsciiSprite* one = left ? left : right ? right : third) {
      one->Draw(r, bx + 5, by + 2);
    }
    r.PopClip();
  }
  // After the buttons, whose frames would cover it: neighbouring buttons share border rows.
  const int32_t selected = belt ? belt->selectedIndex - 1 : -1;
  // A selectedIndex of 0 becomes -1 here and draws no frame.
  if (selectionFrame && selected >= 0 && selected < BUTTON_COUNT && loadoutButtons[static_cast<size_t>(selected)]) {
    selectionFrame->Draw(r, x, y + 1 + loadoutButtons[static_cast<size_t>(selected)]->PositionY);
  }
}

}  // namespace glyphrun
