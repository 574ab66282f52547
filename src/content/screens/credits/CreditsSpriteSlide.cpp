// The sprite slide's entry order, its press and its draw.
#include "content/screens/credits/CreditsSpriteSlide.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

void CreditsSpriteSlide::ReadFields(const engine::TemplateFields& f) {
  showAllTogether = f.Bool("showAllTogether", showAllTogether);
  spriteEntries.clear();
  spritePaths_.clear();
  // Entries and paths grow together, because Awake pairs them by index.
  for (const engine::TemplateFields& e : f.Records("spriteEntries")) {
    SpriteEntry entry;
    entry.anmPlayDelay = e.Int("anmPlayDelay", entry.anmPlayDelay);
    entry.ticDuration = e.Int("ticDuration", entry.ticDuration);
    entry.x = e.Int("x", entry.x);
    entry.y = e.Int("y", entry.y);
    spriteEntries.push_back(entry);
    spritePaths_.push_back(ReadPathField(e, "sprite"));
  }
}

void CreditsSpriteSlide::Awake() {
  for (size_t k = 0; k < spriteEntries.size() && k < spritePaths_.size(); ++k) {
    spriteEntries[k].sprite = ResolveChild<AsciiSprite>(*this, "spriteEntries.sprite", spritePaths_[k]);
  }
}

void CreditsSpriteSlide::ResetSlide() {
  // With entries in the list, a null entry means not begun: IsDone stays false and the first tic
  // calls NextEntry. Index -1 keeps Draw blank until then.
  currentSpriteEntry = nullptr;
  elapsedTics = 0;
  spriteIndex = -1;
  if (spriteEntries.empty() && !reportedEmpty_) {
    reportedEmpty_ = true;
    Utils::LogError(gameObject().name +
                    ": a sprite slide without sprite entries shows nothing and ends at once.");
  }
}

bool CreditsSpriteSlide::IsDone() {
  if (spriteEntries.empty()) return true;
  return currentSpriteEntry && OnLastEntry() && elapsedTics >= currentSpriteEntry->ticDuration;
}

void CreditsSpriteSlide::NextEntry() {
  if (spriteEntries.empty()) return;
  // Stops at the last entry, so a jump cannot run past it: with 5 entries and index 2, twelve
  // calls give 3, 4 and then 4 again.
  spriteIndex = std::min(spriteIndex + 1, static_cast<int>(spriteEntries.size()) - 1);
  // Points into spriteEntries, so the vector must not be resized or cleared while the slide plays.
  currentSpriteEntry = &spriteEntries[static_cast<size_t>(spriteIndex)];
  if (AsciiSprite* sprite = currentSpriteEntry->sprite.get()) sprite->EnsureLoaded();
  if (currentSpriteEntry->anmPlayDelay == 0) RestartAnimations(*currentSpriteEntry);
}

void CreditsSpriteSlide::RestartAnimations(const SpriteEntry& entry) {
  AsciiSprite* sprite = entry.sprite.get();
  if (!sprite) return;
  for (AsciiAnimation* animation : sprite->gameObject().GetComponentsInChildren<AsciiAnimation>(true)) {
    animation->Stop();
    animation->Play();
  }
}

void CreditsSpriteSlide::UpdateTic() {
  if (spriteEntries.empty()) return;
  if (!currentSpriteEntry) {
    NextEntry();
    return;
  }
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (mouse && mouse->down0) {
    if (!OnLastEntry()) {
      // Steps through the entries instead of adding 12 to the index, so the pictures passed over
      // are loaded too; with showAllTogether they are drawn from then on.
      for (int k = 0; k < PRESS_JUMP; ++k) NextEntry();
    } else {
      // Satisfies IsDone at once, without waiting out the last picture.
      elapsedTics = currentSpriteEntry->ticDuration;
    }
    return;
  }
  ++elapsedTics;
  // The changeover is tested first, so before the last entry a delay takes effect only below
  // ticDuration: of 30 tics, delay 29 restarts the animations and 30 does not. Delay 0 is left to
  // NextEntry, as elapsedTics is already at least 1 here.
  if (!OnLastEntry() && elapsedTics >= currentSpriteEntry->ticDuration) {
    elapsedTics = 0;
    NextEntry();
  } else if (elapsedTics == currentSpriteEntry->anmPlayDelay) {
    RestartAnimations(*currentSpriteEntry);
  }
}

void CreditsSpriteSlide::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (spriteIndex < 0) return;
  // Draws in list order, so where pictures overlap the later one is drawn last.
  const int first = showAllTogether ? 0 : spriteIndex;
  for (int k = first; k <= spriteIndex; ++k) {
    const SpriteEntry& entry = spriteEntries[static_cast<size_t>(k)];
    if (AsciiSprite* sprite = entry.sprite.get()) sprite->Draw(r, offsetX + entry.x, offsetY + entry.y);
  }
}

}  // namespace glyphrun
