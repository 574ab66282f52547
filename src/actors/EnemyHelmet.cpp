// Breaking the helmet and drawing it over the first cell of the foe's picture that shows the
// pivot symbol (column by column, each column top to bottom).
#include "actors/EnemyHelmet.h"

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "engine/GameObject.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Keeps a helmet on a foe through two events: a hit that finds the armour gone breaks it, and each
// finished drawing of the foe puts the whole or broken helmet on top. Awake finds both animations
// and subscribes, and Start loads their sprites. currentState links the two handlers: the damage
// handler sets it once, and the draw handler picks the animation by it.
engine::Handle<AsciiAnimation> FindAnimation(engine::GameObject& root, const std::string& path) {
  if (path.empty()) return {};
  engine::GameObject* child = root.Find(path);
  AsciiAnimation* animation = child ? child->GetComponent<AsciiAnimation>() : nullptr;
  if (!animation) Utils::LogError("Helmet of '" + root.name + "' finds no animation at \"" + path + "\"");
  return engine::Handle<AsciiAnimation>(animation);
}

// The animation's own sprite comes first; failing that, the one on the same object is taken.
AsciiSprite* SpriteOf(const engine::Handle<AsciiAnimation>& animation) {
  AsciiAnimation* a = animation.get();
  if (!a) return nullptr;
  if (AsciiSprite* s = a->Sprite.get()) return s;
  return a->GetComponent<AsciiSprite>();
}

void WriteSymbol(AsciiRenderProcedural& r, int x, int y, char16_t symbol) {
  const int value = SpecialSymbols::Map(symbol);
  // A negative result means the symbol has no special glyph, so the character itself is written.
  if (value >= 0) {
    r.SetCell(x, y, value);
  } else {
    r.SetCell(x, y, symbol);
  }
}

}  // namespace

void EnemyHelmet::ReadFields(const engine::TemplateFields& fields) {
  pivotSymbol = fields.String("pivotSymbol", pivotSymbol);
  replacementSymbol = fields.String("replacementSymbol", replacementSymbol);
  ActorFields::ReadPath(fields, "helmetAnm", helmetPath_);
  ActorFields::ReadPath(fields, "brokenAnm", brokenPath_);
  brokenSfx = fields.String("brokenSfx", brokenSfx);
  searchOffsetX = fields.Int("searchOffsetX", searchOffsetX);
  searchOffsetY = fields.Int("searchOffsetY", searchOffsetY);
  searchOffsetWidth = fields.Int("searchOffsetWidth", searchOffsetWidth);
  searchOffsetHeight = fields.Int("searchOffsetHeight", searchOffsetHeight);
}

void EnemyHelmet::Awake() {
  foe_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  if (!helmetAnm) helmetAnm = FindAnimation(gameObject(), helmetPath_);
  if (!brokenAnm) brokenAnm = FindAnimation(gameObject(), brokenPath_);
  Enemy* foe = foe_.get();
  if (!foe) return;
  Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleTookDamage(c, d); });
  // Drawing is heard from this foe alone, while the damage event above reports every character and
  // needs the check in its handler.
  foe->OnPostDrawCharacter.Subscribe(
      this, [this](Character*, AsciiRenderProcedural& r, int, int) { HandlePostDraw(r); });
}

void EnemyHelmet::Start() {
  for (const auto* animation : {&helmetAnm, &brokenAnm}) {
    if (AsciiSprite* sprite = SpriteOf(*animation)) sprite->Load();
  }
}

void EnemyHelmet::HandleTookDamage(Character* character, const Damage& /*damage*/) {
  Enemy* foe = foe_.get();
  // The state check makes the break, and with it the healing, happen once. A foe that never had
  // armour loses its helmet on the first hit.
  if (!foe || character != foe || currentState != State::Normal || foe->Armor > 0) return;
  // Stops the armour from growing back after the break.
  foe->armorPerSecond = 0;
  foe->SetHitpoints(foe->MaxHitpoints);
  if (AsciiAnimation* broken = brokenAnm.get()) broken->Play();
  ActorRun::PlaySfx(brokenSfx);
  currentState = State::Broken;
}

void EnemyHelmet::HandlePostDraw(AsciiRenderProcedural& r) {
  Enemy* foe = foe_.get();
  AsciiSprite* picture = foe ? foe->mySprite.get() : nullptr;
  if (pivotSymbol.empty() || !picture) return;
  const AsciiData::Page* page = picture->GetCurrentPage();
  if (!page) return;
  const int pivot = SpecialSymbols::Map(pivotSymbol[0]);
  // The search starts where the picture was last drawn, so this has to run after the foe's
  // drawing. The grid is searched, not the page, because the helmet needs a screen position.
  const int x0 = RunMath::Add(picture->lastDrawX(), searchOffsetX);
  const int y0 = RunMath::Add(picture->lastDrawY(), searchOffsetY);
  // The end is exclusive, and searchOffsetX moves the whole window while the width only extends
  // it. Drawn at 10 with offset 2, page width 5 and extra width 1, columns 12 to 17 are searched.
  const int64_t x1 = static_cast<int64_t>(x0) + page->width + searchOffsetWidth;
  const int64_t y1 = static_cast<int64_t>(y0) + page->height + searchOffsetHeight;
  for (int64_t x = x0; x < x1; ++x) {
    for (int64_t y = y0; y < y1; ++y) {
      const AsciiCellProcedural* cell = r.GetCell(static_cast<int>(x), static_cast<int>(y));
      // Positions without a cell are skipped, so a foe partly outside the grid does no harm.
      if (!cell || cell->Value() != pivot) continue;
      // Written before the helmet, which may then cover it.
      if (!replacementSymbol.empty())
        WriteSymbol(r, static_cast<int>(x), static_cast<int>(y), replacementSymbol[0]);
      AsciiSprite* helmet = SpriteOf(currentState == State::Broken ? brokenAnm : helmetAnm);
      if (helmet) helmet->Draw(r, static_cast<int>(x), static_cast<int>(y), 1.0f, foe->colorTint);
      // One helmet per drawing: further pivot symbols stay as they are.
      return;
    }
  }
}

}  // namespace glyphrun
