// The treasure row's pictures, labels and spacing.
#include "ui/MultiTreasureCountsUI.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/core/Format.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// By treasure index.
constexpr std::array<const char*, MultiTreasureCountsUI::TREASURE_COUNT> SPRITE_FIELDS{
    "humbleTreasureSprite", "commonTreasureSprite", "greatTreasureSprite", "omegaTreasureSprite",
    "deltaTreasureSprite",  "goldTreasureSprite",   "emeraldEggSprite",    "sapphireEggSprite",
    "rubyEggSprite",        "skullnataSprite"};

}  // namespace

// Keeps only the sprite paths, which Awake resolves. labelColor has to be read before the first
// Init, which copies it into each label.
void MultiTreasureCountsUI::ReadFields(const engine::TemplateFields& f) {
  positionX = f.Int("positionX", positionX);
  positionY = f.Int("positionY", positionY);
  ReadColorField(f, "labelColor", labelColor);
  for (size_t i = 0; i < SPRITE_FIELDS.size(); ++i) paths_[i] = ReadPathField(f, SPRITE_FIELDS[i]);
}

void MultiTreasureCountsUI::Awake() {
  // Must keep the order of SPRITE_FIELDS, because one index picks the field name, the path and the
  // handle to fill. The header declares the handles in a different order.
  std::array<engine::Handle<AsciiSprite>*, TREASURE_COUNT> slots{
      &humbleTreasureSprite, &commonTreasureSprite, &greatTreasureSprite, &omegaTreasureSprite,
      &deltaTreasureSprite,  &goldTreasureSprite,   &emeraldEggSprite,    &sapphireEggSprite,
      &rubyEggSprite,        &skullnataSprite};
  for (size_t i = 0; i < slots.size(); ++i) *slots[i] = ResolveChild<AsciiSprite>(*this, SPRITE_FIELDS[i], paths_[i]);
}

void MultiTreasureCountsUI::Init() {
  // The filled list is also the mark that the work is done. Init therefore belongs after Awake:
  // run earlier, it would copy unresolved handles and keep them for good.
  if (!treasureSprites.empty()) return;
  treasureSprites = {humbleTreasureSprite, commonTreasureSprite, greatTreasureSprite, omegaTreasureSprite,
                     deltaTreasureSprite,  goldTreasureSprite,   emeraldEggSprite,    sapphireEggSprite,
                     rubyEggSprite,        skullnataSprite};
  treasureLabels.assign(TREASURE_COUNT, AsciiString{});
  for (AsciiString& label : treasureLabels) {
    label.alignment = AsciiString::Alignment::Center;
    label.color = labelColor;
  }
}

// An index outside 0 to 9 shows nothing. There is one label per treasure, so the same index given
// twice before Clear is drawn twice, both times with the later amount.
void MultiTreasureCountsUI::DisplayTreasure(int index, float amount) {
  Init();
  if (index < 0 || index >= TREASURE_COUNT) return;
  treasureLabels[static_cast<size_t>(index)].SetValue(u"x" + Format(u"{0:0.#}", amount));
  treasureSpritesToDraw.push_back(treasureSprites[static_cast<size_t>(index)]);
  treasureLabelsToDraw.push_back(index);
  // Callers show at most six; more keep the spacing of six.
  const size_t k = std::min(treasureSpritesToDraw.size(), TREASURE_OFFSETS.size());
  // k is at least 1 here, since a sprite was just appended. Two treasures stand at -5 and 4 from
  // the anchor, three at -7, 0 and 7.
  treasureOffsetX = TREASURE_OFFSETS[k - 1];
  treasureDistance = TREASURE_DISTANCES[k - 1];
}

void MultiTreasureCountsUI::Clear() {
  // Both lists are emptied together because Draw walks them with one index. Label texts and
  // spacing stay until the next DisplayTreasure overwrites them.
  treasureSpritesToDraw.clear();
  treasureLabelsToDraw.clear();
}

void MultiTreasureCountsUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  int x = offsetX + positionX + treasureOffsetX;
  const int y = offsetY + positionY;
  for (size_t i = 0; i < treasureSpritesToDraw.size(); ++i) {
    // A sprite that reads null still gets its count and its step to the right, so the others keep
    // their places.
    if (AsciiSprite* sprite = treasureSpritesToDraw[i].get()) sprite->Draw(r, x, y);
    treasureLabels[static_cast<size_t>(treasureLabelsToDraw[i])].Draw(r, x, y + 2);
    x += treasureDistance;
  }
}

}  // namespace glyphrun
