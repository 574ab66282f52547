// The actor's life: template fields, creation and initialisation, the tic with hit-point and
// armour upkeep, levels, stat modifiers, dying and removal, drawing and floating texts.
#include "actors/Character.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "events/controllers/HamartiaEventController.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Format.h"
#include "game/level/FloatingText.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "items/ItemFactory.h"
#include "persistence/progress/TalentTree.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteAccessory.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

namespace {

// Carries an actor from template to removal. ReadFields fills the fields, Awake finds the sprite,
// Init turns the values read into defaults, and UpdateTic then runs either the upkeep of a living
// actor or the countdown of a dead one. Maximums changed by modifiers or talents are recalculated
// from those defaults, so bonuses do not pile up from tic to tic. Death has two stages: Die marks
// and announces it, and Cleanup removes the object, at once or after deathDurationTics.
Level* RunningLevel() {
  return ActorRun::TheLevel();
}

}  // namespace

// Each value falls back to what the field already holds, so a key left out of the template keeps
// the default. The lists tags and immuneTo are appended to, not replaced.
void Character::ReadFields(const engine::TemplateFields& fields) {
  id = fields.String("id", id);
  // The guard keeps "not set" distinct from an empty text.
  if (fields.Has("instanceId")) instanceId = fields.String("instanceId");
  displayName = fields.String("displayName", displayName);
  iconPath = fields.String("iconPath", iconPath);
  flavorText = fields.String("flavorText", flavorText);
  for (const std::u16string& tag : fields.Array("tags")) tags.push_back(tag);
  for (const std::u16string& entry : fields.Array("immuneTo")) immuneTo.push_back(entry);
  requiredForLevelCompletion = fields.Bool("requiredForLevelCompletion", requiredForLevelCompletion);
  ActorFields::ReadEnum(fields, "lookDirection", lookDirection);
  PositionX = fields.Int("x", PositionX);
  PositionY = fields.Int("y", PositionY);
  PositionZ = fields.Int("z", PositionZ);
  collisionWidth = fields.Int("collisionWidth", collisionWidth);
  collisionDepth = fields.Int("collisionDepth", collisionDepth);
  headPivotX = fields.Int("headPivotX", headPivotX);
  headPivotY = fields.Int("headPivotY", headPivotY);
  mouthOffsetX = fields.Int("mouthOffsetX", mouthOffsetX);
  mouthOffsetY = fields.Int("mouthOffsetY", mouthOffsetY);
  dialogOffsetX = fields.Int("dialogOffsetX", dialogOffsetX);
  dialogOffsetY = fields.Int("dialogOffsetY", dialogOffsetY);
  dialogPreferredWidth = fields.Int("dialogPreferredWidth", dialogPreferredWidth);
  dialogTalkSfx = fields.String("dialogTalkSfx", dialogTalkSfx);
  sortTiebreaker = fields.Int("sortTiebreaker", sortTiebreaker);
  hidden = fields.Bool("hidden", hidden);
  ReadColorField(fields, "colorTint", colorTint);
  drawDebugCollision = fields.Bool("drawDebugCollision", drawDebugCollision);
  ReadColorField(fields, "debugCollisionColor", debugCollisionColor);
  hitpoints_ = fields.Int("hitpoints", hitpoints_);
  // hitpoints_ is written directly here, not through SetHitpoints, so its fractional twin has to
  // be set by hand.
  fractionalHitpoints = static_cast<float>(hitpoints_);
  level = fields.Int("level", level);
  hitpointsPerLevel = fields.Int("hitpointsPerLevel", hitpointsPerLevel);
  hitpointsPerSecond = fields.Float("hitpointsPerSecond", hitpointsPerSecond);
  MaxArmor = fields.Float("maxArmor", MaxArmor);
  armorPerSecond = fields.Float("armorPerSecond", armorPerSecond);
  armorDegen = fields.Float("armorDegen", armorDegen);
  deathDurationTics = fields.Int("deathDurationTics", deathDurationTics);
  blinkOnDeath = fields.Bool("blinkOnDeath", blinkOnDeath);
  Money = fields.Int("money", Money);
  ActorFields::ReadEnum(fields, "moneyType", moneyType);
  baseChanceToEvade = fields.Float("baseChanceToEvade", baseChanceToEvade);
  floatingTextPrefab =
      engine::Utf16ToUtf8(fields.String("floatingTextPrefab", engine::Utf8ToUtf16(floatingTextPrefab)));
  // Only the first UTF-16 unit counts; a missing or empty text leaves the glyph unchanged.
  const std::u16string g = fields.String("glyph");
  if (!g.empty()) glyph = g[0];
}

void Character::Awake() {
  if (AsciiSprite* sprite = GetComponent<AsciiSprite>()) {
    mySprite = engine::Handle<AsciiSprite>(sprite);
    sprite->Load();
  }
  debugId = debugIdCounter_++;
  // Raised last, so handlers already find the sprite and the debug id in place.
  OnCharacterCreated.Raise(this);
}

// Must follow ReadFields and come before upkeep with modifiers or talents, which would otherwise
// calculate from the class defaults. The level is not included yet: lastLevelApplied starts at 0,
// so the first UpdateHitpoints adds it.
void Character::Init() {
  MaxHitpoints = hitpoints_;
  DefaultHitpoints = hitpoints_;
  fractionalHitpoints = static_cast<float>(hitpoints_);
  DefaultMaxArmor = MaxArmor;
}

void Character::UpdateTic() {
  OnUpdateTic.Raise(this);
  // Modifiers run before the Alive test, so an actor they kill enters the death branch in this
  // same tic.
  if (StatModController* controller = statModController.get()) controller->UpdateTic();
  if (Alive()) {
    UpdateHitpoints();
    UpdateArmor();
  } else {
    elapsedDeathTics = RunMath::Add(elapsedDeathTics, 1);
    // The comparison is strict: with deathDurationTics 3, the counts 1 to 3 keep the actor and the
    // fourth dead tic removes it.
    if (elapsedDeathTics > deathDurationTics) Cleanup();
  }
  damagedTics = RunMath::Sub(damagedTics, 1);
  OnPostUpdateTic.Raise(this);
}

// Moves the fraction by the difference instead of overwriting it: 10 hit points with 10.4 behind
// them, set to 7, leave 7.4. The value is neither limited to the maximum nor checked for death
// here.
void Character::SetHitpoints(int32_t value) {
  fractionalHitpoints += static_cast<float>(static_cast<int64_t>(value) - hitpoints_);
  hitpoints_ = value;
}

void Character::UpdateHitpoints() {
  const bool scaling = UsesLevelHitpointScaling();
  // Only the levels gained or lost since the last call are applied, to current and maximum alike:
  // going from level 0 to 3 at 5 points per level adds 15 to both. Recording the level first keeps
  // later tics from adding them again.
  if (level != lastLevelApplied) {
    const int32_t delta = RunMath::Sub(level, lastLevelApplied);
    lastLevelApplied = level;
    if (scaling) {
      const int32_t change = RunMath::Mul(hitpointsPerLevel, delta);
      SetHitpoints(RunMath::Add(hitpoints_, change));
      MaxHitpoints = RunMath::Add(MaxHitpoints, change);
    }
  }

  StatModController* controller = statModController.get();
  // Rebuilds the maximum from the default. Talent health is added after the modifiers, so they do
  // not act on it. With default 20, level 3 and 5 per level the base is 35, the same as the level
  // step above reaches, so without bonuses nothing is rescaled.
  if (controller || talentTree) {
    int32_t target = DefaultHitpoints;
    if (scaling) target = RunMath::Add(target, RunMath::Mul(level, hitpointsPerLevel));
    if (controller) target = controller->ModMaxHealth(target);
    target = RunMath::Add(target, TalentInt(u"health"));
    if (target != MaxHitpoints) {
      const int32_t m = MaxHitpoints;
      float f = fractionalHitpoints;
      if (m != 0) {
        // Keeps the share of health when the maximum changes: 25 of 40 with a new maximum of 50
        // becomes 31.25, shown as 31. Because the fraction is kept, a return to 40 gives 25 again.
        // The 64-bit subtraction cannot overflow.
        const float ratio = static_cast<float>(static_cast<int64_t>(target) - m) / static_cast<float>(m);
        f = f + f * ratio;
      } else if (f > 0) {
        // No old maximum to scale from: a living actor starts the new maximum full.
        f = static_cast<float>(target);
      }
      f = std::min(f, static_cast<float>(target));
      MaxHitpoints = target;
      hitpoints_ = engine::Mathf::RoundToInt(f);
      fractionalHitpoints = f;
    }
  }

  if (hitpointsPerSecond > 0 && hitpoints_ < MaxHitpoints) {
    // Collects thirtieths of the rate until whole points are due. At 45 a second each tic adds
    // 1.5: the first tic heals 1 and keeps 0.5, the second heals 2. At full health the remainder
    // waits unchanged.
    hitpointsRegenAccumulator += hitpointsPerSecond / 30.0f;
    if (hitpointsRegenAccumulator >= 1) {
      const float whole = std::floor(hitpointsRegenAccumulator);
      hitpointsRegenAccumulator -= whole;
      // Summed in 64 bits and capped before narrowing, so a large gain cannot wrap round.
      const int64_t raised = static_cast<int64_t>(hitpoints_) + engine::Mathf::FloorToInt(whole);
      SetHitpoints(static_cast<int32_t>(std::min<int64_t>(raised, MaxHitpoints)));
    }
  }
}

void Character::UpdateArmor() {
  float rate = armorPerSecond;
  // Starts from the default, not from MaxArmor, which already holds the bonuses of the previous
  // tic. Here talents come before the modifiers, so the modifiers act on the talent bonus too,
  // unlike in UpdateHitpoints.
  float max = DefaultMaxArmor;
  if (talentTree) {
    rate += TalentFloat(u"armor_regen");
    max += TalentFloat(u"armor");
    MaxArmor = max;
  }
  if (StatModController* controller = statModController.get()) {
    rate = controller->ModArmorPerSecond(rate);
    max = controller->ModMaxArmor(max);
    MaxArmor = max;
  }
  float a = Armor;
  // Decay takes precedence over regeneration. With armorDegen -3 a tic removes 0.1, or 0.2 while
  // armour is above MaxArmor plus MaxHitpoints.
  if (armorDegen < 0 && a > max) {
    float step = armorDegen * TIC_FACTOR;
    if (a > MaxArmor + static_cast<float>(MaxHitpoints)) step *= 2;
    a = std::max(a + step, 0.0f);
  } else if (rate > 0 && a < max) {
    // The event carries the full step, even if the cap below shortens it. Handlers still see the
    // old Armor, and whatever they write to it is replaced by the local value afterwards.
    FireOnArmorGained(this, rate * TIC_FACTOR);
    a = std::min(a + rate * TIC_FACTOR, max);
  } else if (rate < 0 && a > 0) {
    // A negative rate drains armour down to 0, and the event then carries a negative amount.
    FireOnArmorGained(this, rate * TIC_FACTOR);
    a = std::max(a + rate * TIC_FACTOR, 0.0f);
  }
  Armor = a;
  LimitArmorToCeiling(200);
}

float Character::GetArmorCeiling() const {
  return MaxArmor + static_cast<float>(MaxHitpoints);
}

// Only ever lowers Armor. With MaxArmor 50, MaxHitpoints 100 and the bonus of 200 that UpdateArmor
// passes, the limit is 350.
void Character::LimitArmorToCeiling(float bonusCeiling) {
  const float ceiling = MaxArmor + static_cast<float>(MaxHitpoints) + bonusCeiling;
  if (Armor > ceiling) Armor = ceiling;
}

void Character::SetLevel(int32_t newLevel) {
  int32_t proposed = std::max(newLevel, 0);
  EventController* events = EventController::instance();
  // While this event is running, its controller may replace the level, so everything below works
  // from the adjusted value.
  if (events && events->IsEventActiveAndStarted(u"hamartia")) {
    if (HamartiaEventController* hamartia = HamartiaEventController::instance())
      proposed = hamartia->ProcessEnemy(*this, proposed);
  }
  level = proposed;

  // The stored level counts from 0, and the item formula takes a display level one higher.
  const int32_t itemLevel = ItemFactory::CalculateItemLevelFromDisplayLevel(RunMath::Add(proposed, 1));
  for (Weapon* weapon : gameObject().GetComponentsInChildren<Weapon>(true)) weapon->level = itemLevel;

  // Applies the level at once instead of at the next tic. Both calls must come before the refill:
  // they bring MaxArmor up to date, and the armour step that UpdateArmor takes is overwritten by
  // it.
  UpdateHitpoints();
  UpdateArmor();
  Armor = MaxArmor;

  colorTint = ColorConstants::GetColorForDifficulty(RunMath::Add(proposed, 5));
  // White means no tint, so the accessories keep their own.
  if (!ColorConstants::Equal(colorTint, ColorConstants::white)) {
    for (SpriteAccessory* accessory : gameObject().GetComponentsInChildren<SpriteAccessory>(true))
      accessory->SetTint(colorTint);
  }
}

void Character::Die(DeathReason reason, const Damage* damage) {
  if (!Alive()) {
    Utils::LogWarning(GetDebugName() + u" already dead for reason of " + EnumToName(deathReason) +
                      u". Cannot be killed again by reason of " + EnumToName(reason));
    return;
  }
  // Cleared before the event, so a handler that calls Die again ends in the warning above instead
  // of raising a second death.
  alive_ = false;
  deathReason = reason;
  // Handlers run before Cleanse and can still inspect the modifiers the actor died with.
  OnCharacterDied.Raise(this, reason, damage);
  Cleanse();
  // With a longer duration the object stays, and UpdateTic counts down to the removal.
  if (deathDurationTics < 1) Cleanup();
}

void Character::Cleanup() {
  if (cleaningUp_) return;
  // Set before anything is called, so a handler that comes back here does nothing. Cleanup does
  // not need Die first; called alone, it removes the actor without raising OnCharacterDied.
  cleaningUp_ = true;
  OnCharacterCleanedUp.Raise(this);
  // The actor leaves the level before its object is destroyed, so the level does not go on listing
  // a destroyed actor.
  if (Level* run = RunningLevel()) run->RemoveCharacter(this);
  engine::World::Get().Destroy(&gameObject());
}

// The modifier is handed over for good: if the actor is dead or immune, its whole object is
// destroyed, so callers must not rely on the pointer afterwards. A null modifier throws.
void Character::AddStatModifier(StatModifier* modifier) {
  if (!modifier) throw engine::NullReferenceError("Character.AddStatModifier: no modifier.");
  if (!Alive()) {
    Utils::LogError(u"Cannot add modifier '" + modifier->id + u"' to dead " + GetDebugName());
    // Refused, it would keep its class-wide subscriptions without a holder.
    engine::World::Get().Destroy(&modifier->gameObject());
    return;
  }
  if (std::find(immuneTo.begin(), immuneTo.end(), modifier->id) != immuneTo.end()) {
    engine::World::Get().Destroy(&modifier->gameObject());
    return;
  }
  InitStatModController();
  statModController->AddStatModifier(modifier);
}

// Created on first need. Until then the handle is empty, and the tic, the upkeep and Draw skip
// their modifier steps.
void Character::InitStatModController() {
  if (statModController) return;
  StatModController* controller = gameObject().AddComponent<StatModController>();
  controller->character = engine::Handle<Character>(this);
  statModController = engine::Handle<StatModController>(controller);
}

void Character::Cleanse() {
  if (StatModController* controller = statModController.get()) controller->Cleanse();
  // Ends the hit colouring as well, which Draw derives from this counter.
  damagedTics = 0;
}

bool Character::IsStunned() const {
  const StatModController* controller = statModController.get();
  if (!controller) return false;
  for (const StatModController::Stack& stack : controller->debuffs) {
    // Only the first modifier of each debuff stack is examined; a stun further down a stack does
    // not count.
    if (stack.empty()) continue;
    const StatModifier* first = stack.front().get();
    if (first && first->statData && first->statData->type == ItemData::Stat::Type::Stun) return true;
  }
  return false;
}

bool Character::IsImmuneTo(std::u16string_view what) const {
  return std::find(immuneTo.begin(), immuneTo.end(), what) != immuneTo.end();
}

ItemData::Element Character::GetElement() const {
  // The first element tag in this order decides, so an actor tagged Ice and Fire is Ice.
  static constexpr std::pair<std::u16string_view, ItemData::Element> ORDER[] = {
      {u"Ice", ItemData::Element::Ice},       {u"Fire", ItemData::Element::Fire},
      {u"Poison", ItemData::Element::Poison}, {u"Vigor", ItemData::Element::Vigor},
      {u"AEther", ItemData::Element::AEther}, {u"Air", ItemData::Element::Air}};
  for (const auto& [tag, element] : ORDER) {
    if (HasTag(tag)) return element;
  }
  // Also covers an actor with no element tag. A Stone tag is not looked up, so Stone together with
  // Fire gives Fire.
  return ItemData::Element::Stone;
}

std::u16string Character::GetDebugName() const {
  return id + u" " + ToText(debugId);
}

int32_t Character::TalentInt(std::u16string_view talentId) const {
  return talentTree ? talentTree->GetTalent(talentId).CalculateInt() : 0;
}

float Character::TalentFloat(std::u16string_view talentId) const {
  return talentTree ? talentTree->GetTalent(talentId).CalculateFloat() : 0.0f;
}

void Character::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (hidden) return;
  // A dying actor blinks in a cycle of four tics: counts 0 and 1 are skipped, 2 and 3 are drawn.
  // Skipped draws leave lastDrawX and lastDrawY at their former values.
  if (!Alive() && blinkOnDeath && elapsedDeathTics % 4 < 2) return;
  const int screenX = RunMath::Add(offsetX, PositionX);
  // Depth and height share the screen row: PositionZ 10 with PositionY 3 lands on row 7 of the
  // offset.
  const int screenY = RunMath::Add(offsetY, RunMath::Sub(PositionZ, PositionY));
  if (AsciiSprite* sprite = mySprite.get()) {
    float multiplier = 1;
    // From damagedTics 4, a living actor is drawn at 0.55 for three tics, at 0.775 for the last
    // one and then normally. A dead actor stays at 0.55 except when the counter is exactly 1.
    if (!Alive() || damagedTics >= 1)
      multiplier = damagedTics == 1 ? DAMAGED_COLOR_MULT_HALF : DAMAGED_COLOR_MULT_FULL;
    lastDamageColorMultiply = multiplier;
    sprite->Draw(r, screenX, screenY, multiplier, colorTint);
  } else if (glyph != 0) {
    const int value = SpecialSymbols::Map(glyph);
    // A negative result means the character has no special symbol, so its own code is drawn.
    if (value >= 0) {
      r.SetCell(screenX, screenY, value);
    } else {
      r.SetCell(screenX, screenY, glyph);
    }
  }
  if (Alive()) {
    if (StatModController* controller = statModController.get()) controller->Draw(r, screenX, screenY, this);
  }
  lastDrawX = screenX;
  lastDrawY = screenY;
  if (drawDebugCollision) DrawDebugColisionBox(r, screenX, screenY);
}

void Character::DrawDebugColisionBox(AsciiRenderProcedural& r, int screenX, int screenY) const {
  // Integer halving sets the box: width 5 at column 20 covers 18 to 22, width 4 covers 18 to 21.
  // Columns for which the grid returns no cell are skipped.
  const int first = RunMath::Sub(screenX, collisionWidth / 2);
  for (int i = 0; i < collisionWidth; ++i) {
    if (AsciiCellProcedural* cell = r.GetCell(RunMath::Add(first, i), screenY))
      cell->SetBackground(debugCollisionColor);
  }
}

// Passes handlers the same cell that Draw computes, but does not test hidden or the death blink.
void Character::FireOnPostDraw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  OnPostDrawCharacter.Raise(this, r, RunMath::Add(offsetX, PositionX),
                            RunMath::Add(offsetY, RunMath::Sub(PositionZ, PositionY)));
}

FloatingText* Character::ShowFloatingText(std::u16string_view message, int32_t delay) {
  if (floatingTextPrefab.empty()) return nullptr;
  engine::GameObject* obj = Utils::InstantiatePrefab(floatingTextPrefab);
  if (!obj) return nullptr;
  auto* text = obj->GetComponent<FloatingText>();
  // The object already exists at this point, so it is destroyed rather than left behind without an
  // owner.
  if (!text) {
    Utils::LogError(u"Floating text template " + engine::Utf8ToUtf16(floatingTextPrefab) +
                    u" has no FloatingText.");
    engine::World::Get().Destroy(obj);
    return nullptr;
  }
  text->SetMessage(message);
  text->positionX = RunMath::Add(PositionX, headPivotX);
  text->positionY = RunMath::Sub(RunMath::Add(PositionZ, headPivotY), PositionY);
  text->initialDelay = delay;
  if (Level* run = RunningLevel()) run->AddObject(text);
  return text;
}

FloatingText* Character::ShowFloatingText(std::u16string_view message, const engine::Color& color,
                                          int32_t delay) {
  FloatingText* text = ShowFloatingText(message, delay);
  // The colour is stored in the message, so it is set once the other overload has filled that in;
  // a null result is passed on.
  if (text) text->message.color = color;
  return text;
}

}  // namespace glyphrun
