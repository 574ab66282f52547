// The relic painting: the paint grid marked under the held pointer from tic 10, the picture's
// glyph cells coloured where painted, the release that starts the flash, and the upgrade that
// files the relic under its new group id for the loadouts to follow.
#include "ui/screens/UpgradeRelicScreen.h"

#include <algorithm>

#include "actors/Weapon.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/GameStates.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "render/effects/AsciiParticle.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"
#include "ui/screens/PaintScene.h"
#include "ui/screens/workstations/FissureStoneScreen.h"
#include "ui/screens/workstations/TriskelionScreen.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

namespace {

using PaintScene::Blend;
using PaintScene::PlaySfx;
using S = UpgradeRelicScreen::State;

// Does nothing when there is no GameStates or no workstation screen to refresh.
void RefreshWorkstation() {
  GameStates* gs = GameStates::Singleton();
  if (gs && gs->workstationScreen) gs->workstationScreen->UpdateContents();
}

}  // namespace

// Keeps the child paths as text only; Awake turns them into handles, so the fields have to be read
// before it runs.
void UpgradeRelicScreen::ReadFields(const engine::TemplateFields& f) {
  backgroundPath_ = ReadPathField(f, "background");
  foregroundPath_ = ReadPathField(f, "foreground");
  transitionPath_ = ReadPathField(f, "transitionAnimation");
  splatterPath_ = ReadPathField(f, "splatterEmitter");
  magicOffsetX = f.Int("magicOffsetX", magicOffsetX);
  magicOffsetY = f.Int("magicOffsetY", magicOffsetY);
  magicTransitionDuration = f.Int("magicTransitionDuration", magicTransitionDuration);
}

void UpgradeRelicScreen::Awake() {
  background = ResolveChild<AsciiSprite>(*this, "background", backgroundPath_);
  foreground = ResolveChild<AsciiSprite>(*this, "foreground", foregroundPath_);
  transitionAnimation = ResolveChild<AsciiAnimation>(*this, "transitionAnimation", transitionPath_);
  splatterEmitter = ResolveChild<AsciiParticleEmitter>(*this, "splatterEmitter", splatterPath_);
}

void UpgradeRelicScreen::Start() {
  if (background) background->Load();
  if (foreground) foreground->Load();
  if (AsciiAnimation* a = transitionAnimation.get(); a && a->Sprite) a->Sprite->Load();
  if (AsciiParticleEmitter* e = splatterEmitter.get()) {
    e->OnParticlesEmitted.Subscribe(this, [this](const std::vector<AsciiParticle*>& p) { HandleParticlesEmitted(p); });
  }
}

// Gives null without an inventory, so callers have to check the result before using it.
Item* UpgradeRelicScreen::FirstOwned(std::u16string_view id) {
  const Inventory* inventory = Inventory::singleton();
  return inventory ? inventory->GetFirstItemWithId(id) : nullptr;
}

void UpgradeRelicScreen::CloseQuest(std::u16string_view questId) {
  if (QuestController* quests = QuestController::singleton()) quests->MakeUnavailable(questId);
}

// Prepares a fresh painting: the grid is sized from the picture's current page, the marks are
// cleared and the two colours are taken from the relic's level. Without a picture or page the grid
// is 0 by 0 and no cell can be marked.
void UpgradeRelicScreen::Activate() {
  dataWidth = dataHeight = 0;
  if (AsciiSprite* f = foreground.get()) {
    f->EnsureLoaded();
    if (const AsciiData::Page* page = f->GetCurrentPage()) {
      dataWidth = page->width;
      dataHeight = page->height;
    }
  }
  paintData.assign(static_cast<size_t>(dataWidth), std::vector<bool>(static_cast<size_t>(dataHeight), false));
  paintingComplete = false;
  if (const Item* relic = GetRelic()) {
    // A relic at level 2 is shown in the colour of level 2 and painted in that of level 3. Without
    // a relic both colours stay as they were.
    selectedRarityColor = GetColorForLevel(relic->level + 1);
    previousRarityColor = GetColorForLevel(relic->level);
  }
  SetState(S::Painting);
}

// Runs the effects of entering a state, then switches to it and sets its tic count back to zero,
// so the timings in UpdateTic and Draw count from the entry.
void UpgradeRelicScreen::SetState(State newState) {
  GameStates* gs = GameStates::Singleton();
  AsciiRenderProcedural* grid = MainGrid(lastGrid_.get());
  switch (newState) {
    case S::Painting:
      // The grid's default colour stays changed through the flash; entering Done sets it to white.
      if (grid) grid->defaultForegroundColor = selectedRarityColor;
      break;
    case S::MagicTransition:
      if (AsciiAnimation* a = transitionAnimation.get()) {
        a->Stop();
        a->Play();
      }
      // The pointer stays hidden during the flash and is shown again on entering Done.
      if (gs) gs->HideMouse();
      if (MusicController* music = MusicController::singleton()) music->FadeToSilence(music->GetTransitionDuration(-1));
      PlaySfx(u"soul_stone");
      break;
    case S::Done:
      if (grid) grid->defaultForegroundColor = ColorConstants::white;
      if (gs) gs->ShowMouse();
      break;
  }
  currentState = newState;
  stateElapsedTics = 0;
}

// Advances the ritual one tic. Painting marks cells in paintData, Draw judges from them whether
// the picture is finished, and the next tic here acts on that verdict.
void UpgradeRelicScreen::UpdateTic() {
  ++stateElapsedTics;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  switch (currentState) {
    case S::Painting: {
      // The splat answers the press itself, even in the first tics when no cell can be marked yet.
      if (mouse && mouse->down0) {
        PlaySfx(u"paint_splat");
        if (AsciiParticleEmitter* e = splatterEmitter.get()) {
          e->MoveTo({static_cast<float>(mouse->x), static_cast<float>(mouse->y), e->transform().localPosition.z});
          e->Emit();
        }
      }
      // paintingComplete comes from the last Draw. The flash waits until the button is up, so
      // finishing the last glyph in mid-stroke does not cut the stroke off; having no mouse counts
      // as released.
      if (paintingComplete && !(mouse && mouse->isDown0)) {
        SetState(S::MagicTransition);
        break;
      }
      if (stateElapsedTics < 10 || !mouse || !mouse->isDown0 || !foreground) break;
      const AsciiRenderProcedural* grid = MainGrid(lastGrid_.get());
      const int w = grid ? grid->width : 0;
      const int h = grid ? grid->height : 0;
      // Turns a grid position into a column of the picture, the reverse of the placing in Draw
      // when the picture is drawn at the grid's centre. With a grid 80 wide, the pointer at 45 and
      // a pivot of 10, the column is 45 - 40 + 10 = 15.
      const int px = mouse->x - w / 2 + foreground->pivotX;
      const int py = mouse->y - h / 2 + foreground->pivotY;
      // The brush covers three by three cells. Each is checked against the picture's size, so a
      // stroke over the edge marks just the part inside.
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          const int x = px + dx;
          const int y = py + dy;
          if (x >= 0 && y >= 0 && x < dataWidth && y < dataHeight) {
            paintData[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
          }
        }
      }
      break;
    }
    case S::MagicTransition:
      if (stateElapsedTics >= magicTransitionDuration) {
        // The call is virtual, so the relic's own screen also closes its quest. Going to Done
        // straight after keeps the level from rising again on the next tic.
        UpgradeRelic();
        SetState(S::Done);
      }
      break;
    case S::Done:
      break;
  }
}

void UpgradeRelicScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Remembered before the early return below, so SetState and UpdateTic have a grid to pass to
  // MainGrid even while the sprites are not loaded.
  lastGrid_ = engine::Handle<AsciiRenderProcedural>(&r);
  AsciiSprite* back = background.get();
  AsciiSprite* front = foreground.get();
  if (!back || !front || !back->loaded() || !front->loaded()) return;
  const engine::Color& black = ColorConstants::black;
  switch (currentState) {
    case S::Painting: {
      // The picture fades in from black over 18 tics: at tic 9 c is 0.5, and from tic 18 on it
      // stays at 1.
      const float c = std::clamp(static_cast<float>(stateElapsedTics) / 18.0f, 0.0f, 1.0f);
      back->Draw(r, offsetX, offsetY, engine::Color{c, c, c, 1}, black);
      front->Draw(r, offsetX, offsetY, Blend(black, previousRarityColor, c));
      // Starts as true on each pass and is cleared by the first visible glyph found without paint,
      // so the verdict is worked out anew with every drawing.
      paintingComplete = true;
      const AsciiData::Page* page = front->GetCurrentPage();
      if (!page) break;
      const auto& data = page->Data();
      for (int i = 0; i < data.width(); ++i) {
        for (int j = 0; j < data.height(); ++j) {
          if (data.At(i, j) < 0) continue;
          AsciiCellProcedural* cell = r.GetCell(offsetX + i - front->pivotX, offsetY + j - front->pivotY);
          // A cell off the grid, or one whose value is 0 or 32, needs no paint; counting it would
          // keep the painting from ever being complete.
          if (!cell || cell->GetValue() == 0 || cell->GetValue() == 32) continue;
          // i and j run over the page drawn now, while paintData was sized in Activate. The size
          // checks keep the lookup in range, and a cell beyond them counts as unpainted.
          const bool painted = i < dataWidth && j < dataHeight && paintData[static_cast<size_t>(i)][static_cast<size_t>(j)];
          if (painted) {
            cell->SetForeground(Blend(black, selectedRarityColor, c));
          } else {
            paintingComplete = false;
          }
        }
      }
      break;
    }
    case S::MagicTransition: {
      const float c = std::min(static_cast<float>(stateElapsedTics) / 6.0f, 1.0f);
      // Over six tics the background dims from full to a quarter: at tic 3 c is 0.5 and dim is
      // 0.625. The picture's blend towards grey goes only halfway, since c / 2 ends at 0.5.
      const float dim = 1.0f - 0.75f * c;
      back->Draw(r, offsetX, offsetY, engine::Color{dim, dim, dim, 1}, black);
      front->Draw(r, offsetX, offsetY, Blend(selectedRarityColor, engine::Color{0.25f, 0.25f, 0.25f, 1}, std::min(c / 2, 1.0f)));
      if (AsciiAnimation* a = transitionAnimation.get(); a && a->Sprite) {
        a->Sprite->Draw(r, offsetX + magicOffsetX, offsetY + magicOffsetY, black, selectedRarityColor);
      }
      break;
    }
    case S::Done:
      break;
  }
}

void UpgradeRelicScreen::HandleParticlesEmitted(const std::vector<AsciiParticle*>& particles) const {
  PaintScene::TintSplatter(particles, selectedRarityColor);
}

// Raises the relic one level and moves it to its new group. The old group id is read first,
// because the loadouts still hold it and need it to find their slots.
void UpgradeRelicScreen::UpgradeRelic() {
  Item* relic = GetRelic();
  if (!relic) return;
  const std::u16string oldGroup = relic->GetGroupId();
  Inventory* inventory = Inventory::singleton();
  // The relic leaves the inventory before its level changes and is added again afterwards, so it
  // is not held under its old group with the new level.
  if (inventory) inventory->RemoveItem(relic);
  relic->level += 1;
  // AddItem may hand back another item than the one passed in, so what follows uses its result. A
  // null or an item that is no weapon fails the cast and is not reported.
  if (inventory) relic = inventory->AddItem(relic, 1, true);
  if (const auto* weapon = dynamic_cast<const Weapon*>(relic)) {
    if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) {
      belt->ReportCraft(weapon->id, oldGroup, static_cast<int32_t>(weapon->handType), weapon);
    }
  }
}

// The grown stone explains itself on the fissure stone's next opening.
void FissureStonePaintScreen::UpgradeRelic() {
  // The level rises first, so the workstation refreshed at the end shows the relic as it now is.
  UpgradeRelicScreen::UpgradeRelic();
  FissureStoneScreen::showInfoOnActivate = true;
  CloseQuest(u"upgrade_fissure_stone");
  RefreshWorkstation();
}

void OuroborosPaintScreen::UpgradeRelic() {
  UpgradeRelicScreen::UpgradeRelic();
  CloseQuest(u"upgrade_ouroboros");
}

void StarStonePaintScreen::UpgradeRelic() {
  UpgradeRelicScreen::UpgradeRelic();
  CloseQuest(u"upgrade_star_stone");
}

// The grown stone offers the second enchantment and explains it on the next opening.
void TriskelionPaintScreen::UpgradeRelic() {
  UpgradeRelicScreen::UpgradeRelic();
  TriskelionScreen::showInfoOnActivate = true;
  CloseQuest(u"upgrade_triskelion");
  RefreshWorkstation();
}

}  // namespace glyphrun
