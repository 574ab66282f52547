// The talent merge: painting only glyph cells under the held pointer from tic 10, the hammer's
// impact that swaps in the merged stone, the pause and flash, and the forging itself.
#include "ui/screens/TalentMergeScreen.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/GameStates.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "render/effects/AsciiParticle.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"
#include "ui/screens/PaintScene.h"
#include "ui/screens/UpgradeRelicScreen.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

namespace {

using PaintScene::Blend;
using PaintScene::PlaySfx;
using S = TalentMergeScreen::State;

bool IsWhite(const engine::Color& c) {
  const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Empty and blank cells of the picture never need paint.
bool Paintable(int glyph) { return glyph != -1 && glyph != 32; }

void SetObjectActive(AsciiAnimation* a, bool active) {
  if (a) a->gameObject().SetActive(active);
}

void Restart(AsciiAnimation* a) {
  if (!a) return;
  a->Stop();
  a->Play();
}

}  // namespace

void TalentMergeScreen::ReadFields(const engine::TemplateFields& f) {
  backgroundPath_ = ReadPathField(f, "background");
  foregroundPath_ = ReadPathField(f, "foreground");
  transitionPath_ = ReadPathField(f, "transitionAnimation");
  hammerPath_ = ReadPathField(f, "smithyHammerAnm");
  mergedPath_ = ReadPathField(f, "mergedStone");
  splatterPath_ = ReadPathField(f, "splatterEmitter");
  hammerTimeDuration = f.Int("hammerTimeDuration", hammerTimeDuration);
  hammerImpactTic = f.Int("hammerImpactTic", hammerImpactTic);
  magicOffsetX = f.Int("magicOffsetX", magicOffsetX);
  magicOffsetY = f.Int("magicOffsetY", magicOffsetY);
  magicTransitionDuration = f.Int("magicTransitionDuration", magicTransitionDuration);
}

void TalentMergeScreen::Awake() {
  background = ResolveChild<AsciiSprite>(*this, "background", backgroundPath_);
  foreground = ResolveChild<AsciiSprite>(*this, "foreground", foregroundPath_);
  transitionAnimation = ResolveChild<AsciiAnimation>(*this, "transitionAnimation", transitionPath_);
  smithyHammerAnm = ResolveChild<AsciiAnimation>(*this, "smithyHammerAnm", hammerPath_);
  mergedStone = ResolveChild<AsciiAnimation>(*this, "mergedStone", mergedPath_);
  splatterEmitter = ResolveChild<AsciiParticleEmitter>(*this, "splatterEmitter", splatterPath_);
}

void TalentMergeScreen::Start() {
  if (background) background->Load();
  if (foreground) foreground->Load();
  if (AsciiAnimation* a = transitionAnimation.get(); a && a->Sprite) a->Sprite->Load();
  for (AsciiAnimation* a : {mergedStone.get(), smithyHammerAnm.get()}) {
    if (!a) continue;
    if (a->Sprite) a->Sprite->Load();
    SetObjectActive(a, false);
  }
  if (AsciiParticleEmitter* e = splatterEmitter.get()) {
    e->OnParticlesEmitted.Subscribe(this, [this](const std::vector<AsciiParticle*>& p) { HandleParticlesEmitted(p); });
  }
}

void TalentMergeScreen::Activate() {
  showMergedStone = false;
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
  const Inventory* inventory = Inventory::singleton();
  const Item* stone = inventory ? inventory->GetFirstItemWithId(u"talent_stone") : nullptr;
  selectedRarityColor = stone ? UpgradeRelicScreen::GetColorForLevel(stone->level + 1) : ColorConstants::white;
  foregroundPaintColor = foreground ? foreground->colorOverride : ColorConstants::white;
  if (IsWhite(foregroundPaintColor)) foregroundPaintColor = selectedRarityColor;
  SetState(S::Painting);
}

void TalentMergeScreen::SetState(State newState) {
  GameStates* gs = GameStates::Singleton();
  AsciiRenderProcedural* grid = MainGrid(lastGrid_.get());
  if (newState != S::HammerTime) SetObjectActive(smithyHammerAnm.get(), false);
  switch (newState) {
    case S::Painting:
      if (grid) grid->defaultForegroundColor = foregroundPaintColor;
      break;
    case S::HammerTime:
      if (grid) grid->defaultForegroundColor = ColorConstants::white;
      if (gs) gs->HideMouse();
      showMergedStone = false;
      if (AsciiAnimation* hammer = smithyHammerAnm.get()) {
        SetObjectActive(hammer, true);
        Restart(hammer);
        if (AsciiAnimation* merged = mergedStone.get(); merged && merged->Sprite) merged->Sprite->SetFrameIndex(0);
      }
      break;
    case S::TalentStoneAnimation:
      if (grid) grid->defaultForegroundColor = ColorConstants::white;
      if (gs) gs->HideMouse();
      if (AsciiAnimation* merged = mergedStone.get()) {
        SetObjectActive(merged, true);
        Restart(merged);
      }
      break;
    case S::PreMagicDelay:
      if (gs) gs->HideMouse();
      break;
    case S::MagicTransition:
      Restart(transitionAnimation.get());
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

void TalentMergeScreen::UpdateTic() {
  ++stateElapsedTics;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  switch (currentState) {
    case S::Painting:
      if (mouse && mouse->down0) {
        PlaySfx(u"paint_splat");
        if (AsciiParticleEmitter* e = splatterEmitter.get()) {
          e->MoveTo({static_cast<float>(mouse->x), static_cast<float>(mouse->y), e->transform().localPosition.z});
          e->Emit();
        }
      }
      if (paintingComplete && !(mouse && mouse->isDown0)) {
        SetState(S::HammerTime);
      } else if (stateElapsedTics >= 10 && mouse && mouse->isDown0) {
        PaintAt(mouse->x, mouse->y);
      }
      break;
    case S::HammerTime:
      if (stateElapsedTics == hammerImpactTic) {
        PlaySfx(u"smithy_hammer");
        showMergedStone = true;
      } else if (stateElapsedTics >= hammerTimeDuration) {
        SetState(S::TalentStoneAnimation);
      }
      break;
    case S::TalentStoneAnimation:
      if (!mergedStone || !mergedStone->Playing()) SetState(S::PreMagicDelay);
      break;
    case S::PreMagicDelay:
      if (stateElapsedTics >= 10) SetState(S::MagicTransition);
      break;
    case S::MagicTransition:
      if (stateElapsedTics >= magicTransitionDuration) {
        UpgradeRelic();
        SetState(S::Done);
      }
      break;
    case S::Done:
      break;
  }
}

void TalentMergeScreen::PaintAt(int x, int y) {
  const AsciiSprite* front = foreground.get();
  const AsciiData::Page* page = front ? front->GetCurrentPage() : nullptr;
  if (!page) return;
  const AsciiRenderProcedural* grid = MainGrid(lastGrid_.get());
  const int w = grid ? grid->width : 0;
  const int h = grid ? grid->height : 0;
  const int px = x - w / 2 + front->pivotX;
  const int py = y - h / 2 + front->pivotY;
  const auto& data = page->Data();
  for (int i = px - 1; i <= px + 1; ++i) {
    for (int j = py - 1; j <= py + 1; ++j) {
      if (i < 0 || j < 0 || i >= dataWidth || j >= dataHeight) continue;
      if (i >= data.width() || j >= data.height() || !Paintable(data.At(i, j))) continue;
      paintData[static_cast<size_t>(i)][static_cast<size_t>(j)] = true;
    }
  }
}

void TalentMergeScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  lastGrid_ = engine::Handle<AsciiRenderProcedural>(&r);
  const AsciiSprite* back = background.get();
  const AsciiSprite* front = foreground.get();
  if (!back || !front || !back->loaded() || !front->loaded()) return;
  const engine::Color& white = ColorConstants::white;
  switch (currentState) {
    case S::Painting:
      DrawUnmerged(r, offsetX, offsetY, static_cast<float>(stateElapsedTics) / 18.0f, false);
      break;
    case S::HammerTime:
      if (showMergedStone) {
        DrawMerged(r, offsetX, offsetY, white);
      } else {
        DrawUnmerged(r, offsetX, offsetY, 1, true);
      }
      if (AsciiAnimation* hammer = smithyHammerAnm.get(); hammer && hammer->Sprite) {
        hammer->Sprite->Draw(r, offsetX, offsetY);
      }
      break;
    case S::TalentStoneAnimation:
    case S::PreMagicDelay:
      DrawMerged(r, offsetX, offsetY, white);
      break;
    case S::MagicTransition: {
      const float c = std::min(std::min(static_cast<float>(stateElapsedTics) / 6.0f, 1.0f) / 2, 1.0f);
      DrawMerged(r, offsetX, offsetY, Blend(white, engine::Color{0.25f, 0.25f, 0.25f, 1}, c));
      if (AsciiAnimation* a = transitionAnimation.get(); a && a->Sprite) {
        a->Sprite->Draw(r, offsetX + magicOffsetX, offsetY + magicOffsetY, ColorConstants::black, white);
      }
      break;
    }
    case S::Done:
      break;
  }
}

void TalentMergeScreen::DrawUnmerged(AsciiRenderProcedural& r, int offsetX, int offsetY, float fade,
                                     bool complete) {
  AsciiSprite* back = background.get();
  AsciiSprite* front = foreground.get();
  const float f = std::clamp(fade, 0.0f, 1.0f);
  const engine::Color& black = ColorConstants::black;
  back->Draw(r, offsetX, offsetY, engine::Color{f, f, f, 1}, black);
  const engine::Color paint = Blend(black, foregroundPaintColor, f);
  if (complete) {
    front->Draw(r, offsetX, offsetY, paint);
    return;
  }
  // Only painted cells show; completion is found on the way.
  paintingComplete = true;
  const AsciiData::Page* page = front->GetCurrentPage();
  if (!page) return;
  const auto& data = page->Data();
  for (int i = 0; i < data.width(); ++i) {
    for (int j = 0; j < data.height(); ++j) {
      const int glyph = data.At(i, j);
      if (!Paintable(glyph)) continue;
      if (i < dataWidth && j < dataHeight && paintData[static_cast<size_t>(i)][static_cast<size_t>(j)]) {
        const int x = offsetX + i - front->pivotX;
        const int y = offsetY + j - front->pivotY;
        if (glyph < 256) {
          r.SetCell(x, y, glyph, paint);
        } else {
          r.SetCell(x, y, static_cast<char16_t>(glyph), paint);
        }
      } else {
        paintingComplete = false;
      }
    }
  }
}

void TalentMergeScreen::DrawMerged(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& color) {
  AsciiAnimation* merged = mergedStone.get();
  if (merged && merged->Sprite) {
    merged->Sprite->Draw(r, offsetX, offsetY, color);
  } else {
    DrawUnmerged(r, offsetX, offsetY, 1, true);
  }
}

void TalentMergeScreen::HandleParticlesEmitted(const std::vector<AsciiParticle*>& particles) const {
  PaintScene::TintSplatter(particles, foregroundPaintColor);
}

void TalentMergeScreen::UpgradeRelic() {
  if (QuestController* quests = QuestController::singleton()) {
    // Forged from outside its quest (a test, a cheat), there is no quest to close.
    if (const QuestController::QuestPtr quest = quests->GetQuestById(u"create_talent_stone")) {
      quests->FireOnComplete(*quest, true);
      quests->MakeUnavailable(quest);
    }
  }
  if (Inventory* inventory = Inventory::singleton()) {
    if (inventory->GetFirstItemWithId(u"talent_stone")) {
      inventory->RemoveItemById(u"xi_stone");
    } else {
      inventory->RemoveItemById(u"xp_stone");
      inventory->RemoveItemById(u"xi_stone");
      if (Item* stone = ItemFactory::MakeItem(u"talent_stone")) {
        stone->LoadAbilities();
        inventory->AddItem(stone, 1, true);
      }
    }
    inventory->RemoveItemById(u"blue_tree_sap");
  }
  GameStates* gs = GameStates::Singleton();
  if (gs && gs->workstationScreen) gs->workstationScreen->UpdateContents();
}

}  // namespace glyphrun
