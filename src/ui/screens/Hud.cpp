// The status row: the labels refreshed per frame, the foe chosen from the actors' events, the
// blinks counted in frames, and the modifier stacks drawn from either end.
#include "ui/screens/Hud.h"

#include <algorithm>
#include <cmath>

#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/StatModifier.h"
#include "engine/TemplateFields.h"
#include "events/EventController.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "items/ItemData.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Keeps the status row's labels current in Update and paints them in Draw, while actor events
// choose the foe shown. Engagement and damage lead to CommonHandleEnemy, which sets the foe and
// restarts its display time; Update runs that time down and then clears the foe's half. Damage to
// the hero adds blink counts, which Update spends for hit points and Draw for armour. Armour text
// is rewritten only when its remembered value changes, so clearing the foe's label goes with
// resetting lastEnemyArmor.
constexpr int32_t PLAYING = 39;
constexpr int32_t PLAY_PAUSED = 46;
constexpr int32_t PLAY_CHOICE_DIALOG = 45;

std::u16string ArmorText(float value) { return u"[" + Format(u"{0:F1}", value) + u"]"; }

// Blends each channel, alpha included, towards black: t of 0 keeps the colour and t of 1 gives
// black.
engine::Color Faded(const engine::Color& c, float t) {
  const engine::Color& b = ColorConstants::black;
  return engine::Color{c.r + (b.r - c.r) * t, c.g + (b.g - c.g) * t, c.b + (b.b - c.b) * t,
                       c.a + (b.a - c.a) * t};
}

engine::Color SymbolColor(const StatModifier& m) {
  // An all-zero custom colour means none was set, and the colour then tells buffs from debuffs.
  if (!ColorConstants::Equal(m.customSymbolColor, engine::Color{0, 0, 0, 0})) return m.customSymbolColor;
  return m.isPositiveBuff ? ColorConstants::blue : ColorConstants::red;
}

int SymbolGlyph(const StatModifier& m) {
  const char16_t c = m.customHudSymbol.empty() ? ItemData::CharForElement(m.element) : m.customHudSymbol[0];
  const int glyph = SpecialSymbols::Map(c);
  // A symbol the font lacks draws as a blank.
  return glyph < 0 ? SpecialSymbols::CLEAR : glyph;
}

// The cap keeps a finished modifier from fading out entirely: 12% of its colour is left. Half
// complete gives 0.44.
float Completion(const StatModifier& m) { return 0.88f * std::clamp(m.GetPercentComplete(), 0.0f, 1.0f); }

}  // namespace

void Hud::ReadFields(const engine::TemplateFields& f) {
  ABBREVIATE_DEBUFFS = f.Bool("ABBREVIATE_DEBUFFS", ABBREVIATE_DEBUFFS);
  showEnemyNameDuration = f.Float("showEnemyNameDuration", showEnemyNameDuration);
  ReadStringField(f, "heroHitpoints", heroHitpoints);
  ReadStringField(f, "enemyHitpoints", enemyHitpoints);
  ReadStringField(f, "heroArmor", heroArmor);
  ReadStringField(f, "enemyArmor", enemyArmor);
  ReadStringField(f, "workString", workString);
}

void Hud::Awake() {
  // The foe's labels are anchored at the right edge and grow leftwards, as Draw's arithmetic
  // expects.
  enemyHitpoints.alignment = AsciiString::Alignment::Right;
  enemyArmor.alignment = AsciiString::Alignment::Right;
  // The callbacks capture this, so the subscriptions are kept and given back in OnDestroy.
  diedSub_ = Character::OnCharacterDied.Subscribe(
      this, [this](Character* c, Character::DeathReason, const Damage*) { HandleOnCharacterDied(c); });
  damageSub_ = Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleOnCharacterTookDamage(c, d); });
  engagedSub_ = Enemy::OnEnemyEngaged.Subscribe(this, [this](Enemy* e) { HandleEnemyEngaged(e); });
}

void Hud::OnDestroy() {
  Character::OnCharacterDied.Unsubscribe(diedSub_);
  Character::OnCharacterTookDamage.Unsubscribe(damageSub_);
  Enemy::OnEnemyEngaged.Unsubscribe(engagedSub_);
}

Hud::Context Hud::CurrentContext() const {
  if (contextOverride) return contextOverride();
  Context c;
  GameStates* gs = GameStates::Singleton();
  if (!gs) return c;
  c.hero = gs->hero.get();
  c.quest = gs->level && gs->level->questData ? gs->level->questData.get() : nullptr;
  // Carried as a plain number and compared with the constants at the top, which therefore have to
  // follow the enum's numbering.
  c.state = static_cast<int32_t>(gs->CurrentState());
  return c;
}

float Hud::ComputeArmorDisplayValue(float armorValue) {
  if (!(armorValue > 0)) return 0;
  // Rounding up keeps a last sliver of armour visible: 0.01 shows as 0.1, and 2.31 as 2.4. The
  // negated test above also turns a NaN into 0.
  return std::ceil(armorValue * 10.0f) / 10.0f;
}

int32_t Hud::GetDistanceAhead(const Enemy& enemy) const {
  const Context c = CurrentContext();
  const int32_t heroX = c.hero ? c.hero->PositionX : 0;
  // In a two-way quest a hero not facing right has the foes ahead at smaller x: hero at 50 and foe
  // at 42 give 8, not -8.
  if (c.quest && c.quest->twoWay && c.hero && c.hero->lookDirection != Character::LookDirection::Right) {
    return heroX - enemy.PositionX;
  }
  return enemy.PositionX - heroX;
}

// A foe in the hero's own column has distance 0 and does not count as ahead.
bool Hud::IsEnemyAhead(const Enemy* enemy) const { return enemy && GetDistanceAhead(*enemy) > 0; }

void Hud::SetArmorText(AsciiString& text, float value, bool rightAligned) {
  text.color = ColorConstants::lightGrey;
  if (rightAligned) text.alignment = AsciiString::Alignment::Right;
  if (value > 0) {
    text.SetValue(ArmorText(value));
  } else {
    text.Clear();
  }
}

void Hud::ForgetEnemy() {
  enemyHitpoints.Clear();
  enemyArmor.Clear();
  currentEnemy = {};
  currentEnemyName.reset();
  // No displayed armour is negative, so -1 makes the next foe's value count as a change, even when
  // it is 0.
  lastEnemyArmor = -1;
}

void Hud::UpdateEnemyHitpoints() {
  Enemy* foe = currentEnemy.get();
  if (!foe) return;
  enemyHitpoints.SetValue(
      Format(u"{0}/{1} {2} ", std::max(0, foe->Hitpoints()), foe->MaxHitpoints, currentEnemyName.value_or(u"")));
}

void Hud::Update() {
  const Context c = CurrentContext();
  if (Character* hero = c.hero) {
    // A running blink forces a rebuild each frame, even with unchanged hit points, since the text
    // itself alternates.
    if (hero->Hitpoints() != lastHeroHitpoints || hero->MaxHitpoints != lastHeroMaxHitpoints ||
        hitPointsBlinking > 0) {
      lastHeroHitpoints = hero->Hitpoints();
      lastHeroMaxHitpoints = hero->MaxHitpoints;
      // A killing blow takes more than was left: the label stops at 0.
      std::u16string hp = Format(u"{0}", std::max(0, lastHeroHitpoints));
      if (hitPointsBlinking > 0) {
        const int32_t v = hitPointsBlinking--;
        // Spaces of the same width stand in for the digits, so the armour and modifiers after them
        // do not shift. A count of 12 shows the digits at 12, blanks them at 11 to 9, shows them
        // at 8 to 6, blanks them at 5 to 3 and ends with them shown at 2 and 1.
        if (v % 6 >= 3) hp.assign(hp.size(), u' ');
      }
      heroHitpoints.SetValue(Format(u" \\O/ {0}/{1}", hp, lastHeroMaxHitpoints));
    }
    // The rounded value is compared, so a change too small to be displayed does not rewrite the
    // label.
    const float armor = ComputeArmorDisplayValue(hero->Armor);
    if (armor != lastHeroArmor) {
      lastHeroArmor = armor;
      SetArmorText(heroArmor, armor, false);
    }
    StatModController* mods = hero->statModController.get();
    heroDebuffs = mods ? &mods->debuffs : nullptr;
  } else {
    // Without a hero the borrowed pointer is dropped, or Draw would go on reading the former
    // hero's stacks.
    heroDebuffs = nullptr;
  }

  if (enemyShownElapsedTime <= 0) return;
  // A state numbered below PLAYING drops the foe at once. Of the rest, only PLAYING and
  // PLAY_PAUSED go on; in others the timer and labels stay as they are.
  if (c.state < PLAYING) {
    enemyShownElapsedTime = 0;
    ForgetEnemy();
    return;
  }
  if (c.state != PLAYING && c.state != PLAY_PAUSED) return;
  Enemy* foe = currentEnemy.get();
  // Time runs down only while the foe is gone, dead or no longer ahead. With the default of 1.5, a
  // foe that has been passed stays on the row for another 1.5 seconds.
  if (!(foe && foe->Alive() && IsEnemyAhead(foe))) enemyShownElapsedTime -= Utils::deltaTime();
  if (enemyShownElapsedTime <= 0) ForgetEnemy();
  // With no current foe this leaves the label alone, so a dead foe's last line stays up until the
  // time runs out.
  UpdateEnemyHitpoints();
  if (Enemy* shown = currentEnemy.get()) {
    const float armor = ComputeArmorDisplayValue(shown->Armor);
    if (armor != lastEnemyArmor) {
      lastEnemyArmor = armor;
      SetArmorText(enemyArmor, armor, true);
    }
  }
}

void Hud::CommonHandleEnemy(Enemy* enemy) {
  // A foe that is hidden from the row or not ahead changes nothing: the one already shown keeps
  // its place and its time.
  if (!enemy || !enemy->showInHud || !IsEnemyAhead(enemy)) return;
  currentEnemy = engine::Handle<Enemy>(enemy);
  std::u16string name = Te::xt(enemy->displayName);
  enemyShownElapsedTime = showEnemyNameDuration;
  // Seasonal names are the game's own and not looked up in the sheets.
  if (const EventController* events = EventController::instance()) {
    if (name.starts_with(u"Pallas") && events->IsEventActiveAndStarted(u"halloween")) {
      name = u"Pallas, Prepped to Party";
    } else if (name.starts_with(u"Nagaraja") && events->IsEventActiveAndStarted(u"nagaraja_2x")) {
      name = u"Nagaraja, Dragonborne";
    }
  }
  currentEnemyName = std::move(name);
  // Runs after both the handle and the name are set, because the label is built from them.
  UpdateEnemyHitpoints();
}

void Hud::HandleEnemyEngaged(Enemy* enemy) {
  Enemy* current = currentEnemy.get();
  // Engaging does not displace a living foe still ahead, whereas damage switches the row to
  // whichever foe was hit.
  if (!current || !current->Alive() || !IsEnemyAhead(current)) CommonHandleEnemy(enemy);
}

void Hud::HandleOnCharacterTookDamage(Character* character, const Damage& damage) {
  if (!character) return;
  const Context c = CurrentContext();
  if (character == c.hero) {
    // Twelve frames are two blink cycles. Adding them only at 6 or below caps the count at 18, so
    // rapid hits do not pile up a long blink.
    if (character->Armor > 0 && damage.armorLost > 0 && armorBlinking <= 6) armorBlinking += 12;
    // Hit points blink only when the damage exceeds the armour rounded up: with 2.3 armour, 3
    // damage does not blink them and 4 does.
    if (damage.amount > std::ceil(character->Armor) && hitPointsBlinking <= 6) hitPointsBlinking += 12;
    return;
  }
  CommonHandleEnemy(dynamic_cast<Enemy*>(character));
}

void Hud::HandleOnCharacterDied(Character* character) {
  if (!character || character != currentEnemy.get()) return;
  // Must come before the handle is cleared, since it reads the foe through it. The hit point label
  // and display time are left for Update to finish.
  UpdateEnemyHitpoints();
  currentEnemy = {};
  currentEnemyName.reset();
  enemyArmor.Clear();
  lastEnemyArmor = -1;
}

int Hud::DrawDebuffs(AsciiRenderProcedural& r, int x, int y, int drawDirection, const Stacks& stacks) {
  const bool right = drawDirection > 0;
  for (size_t s = 0; s < stacks.size(); ++s) {
    const StatModController::Stack& stack = stacks[s].get();
    if (stack.empty()) continue;
    // Three or more modifiers shrink to a count and one symbol. A stack of 5 drawn rightwards from
    // 10 puts the count at 10, the symbol at 11 and returns 12; leftwards from 60 the symbol is at
    // 60, the count at 59 and the result 58.
    if (ABBREVIATE_DEBUFFS && stack.size() > 2) {
      const StatModifier* first = stack.front().get();
      if (!first) continue;
      const StatModifier* shown = first;
      for (size_t i = stack.size(); i-- > 0;) {
        const StatModifier* m = stack[i].get();
        // The symbol comes from the modifier furthest along, and a tie with the first keeps the
        // first. The colour is taken from the first in either case.
        if (m && m->GetPercentComplete() > shown->GetPercentComplete()) shown = m;
      }
      const engine::Color base = SymbolColor(*first);
      const std::u16string count = Format(u"{0}", static_cast<int32_t>(stack.size()));
      workString.color = base;
      workString.alignment = AsciiString::Alignment::Left;
      workString.SetValue(count);
      const int n = static_cast<int>(count.size());
      if (right) {
        workString.Draw(r, x, y);
        r.SetCell(x + n, y, SymbolGlyph(*shown), Faded(base, Completion(*shown)));
        x += n + 1;
      } else {
        r.SetCell(x, y, SymbolGlyph(*shown), Faded(base, Completion(*shown)));
        workString.Draw(r, x - n, y);
        x -= n + 1;
      }
      continue;
    }
    for (size_t i = stack.size(); i-- > 0;) {
      const StatModifier* m = stack[i].get();
      if (!m) continue;
      r.SetCell(x, y, SymbolGlyph(*m), Faded(SymbolColor(*m), Completion(*m)));
      x += right ? 1 : -1;
    }
  }
  return x;
}

void Hud::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int offsetY) {
  const bool player = IsEnabled(Flag::PLAYER);
  const bool foeHalf = IsEnabled(Flag::FOE);
  if (!player && !foeHalf) return;
  const Context c = CurrentContext();
  // A safe quest hides the row unless a foe is currently held.
  if (c.quest && c.quest->IsSafe() && !currentEnemy) return;
  if (c.quest && c.quest->hideHUD) return;
  if (c.state == PLAY_CHOICE_DIALOG) return;
  const int y = offsetY + r.height - 1;
  // Blanks the whole bottom line first, so no older cells show between the labels.
  for (int x = 0; x < r.width; ++x) r.SetCell(x, y, SpecialSymbols::CLEAR);

  if (player) {
    heroHitpoints.Draw(r, 0, y);
    int x = heroHitpoints.Length();
    if (heroArmor.Length() == 0) {
      // Drops a leftover blink once the armour label is empty, so armour gained later does not
      // start out blinking.
      armorBlinking = 0;
    } else {
      const int32_t v = armorBlinking;
      if (v < 1) {
        heroArmor.Draw(r, x, y);
      } else {
        --armorBlinking;
        if (v % 6 < 3) heroArmor.Draw(r, x, y);
      }
      // The width is added on hidden blink frames too, which keeps the modifiers in place.
      x += heroArmor.Length();
    }
    if (heroDebuffs) DrawDebuffs(r, x + 1, y, 1, *heroDebuffs);
  }
  if (foeHalf) {
    enemyHitpoints.Draw(r, r.width - 1, y);
    // On a grid 80 wide, a hit point label of 12 gives x 67; an armour label of 5 moves it to 62,
    // and the modifiers start at 61.
    int x = r.width - enemyHitpoints.Length() - 1;
    if (enemyArmor.Length() > 0) {
      enemyArmor.Draw(r, x, y);
      x -= enemyArmor.Length();
    }
    if (Enemy* foe = currentEnemy.get()) {
      if (StatModController* mods = foe->statModController.get(); mods && !mods->debuffs.empty()) {
        DrawDebuffs(r, x - 1, y, -1, mods->debuffs);
      }
    }
  }
}

}  // namespace glyphrun
