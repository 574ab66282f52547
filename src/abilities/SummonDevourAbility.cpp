// The devour's common part: its clock, its rune, the HUD slot it takes and the cost label.
#include "abilities/SummonDevourAbility.h"

#include <algorithm>
#include <cmath>

#include "abilities/AbilityClock.h"
#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/Summon.h"
#include "abilities/WeaponActivatedAbility.h"
#include "actors/ActorFields.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "game/level/FloatingText.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Map gives a negative value for a character without a special symbol; that character is then
// drawn as itself. Zero counts as a valid symbol.
void PutGlyph(AsciiRenderProcedural& r, int x, int y, char16_t c) {
  const int value = SpecialSymbols::Map(c);
  if (value >= 0) {
    r.SetCell(x, y, value, ColorConstants::grey);
  } else {
    r.SetCell(x, y, c, ColorConstants::grey);
  }
}

}  // namespace

// Each numeric field passes its current value as the fallback, so a template that omits one keeps
// the default from the class. The icon is only remembered as a path here; Awake turns it into a
// sprite, so the fields have to be read first.
void SummonDevourAbility::ReadFields(const engine::TemplateFields& fields) {
  abilityId = fields.String("abilityId", abilityId);
  ActorFields::ReadEnum(fields, "runeConsumed", runeConsumed);
  runeCostX = fields.Int("runeCostX", runeCostX);
  runeCostY = fields.Int("runeCostY", runeCostY);
  cooldown = fields.Int("cooldown", cooldown);
  iconPath_ = engine::Utf16ToUtf8(fields.String("abilityIcon"));
}

void SummonDevourAbility::Awake() {
  // An empty path means the template names no icon, which is not logged. A path that leads to no
  // child, or to a child without a sprite, leaves the handle empty and is logged.
  if (!iconPath_.empty()) {
    engine::GameObject* child = gameObject().Find(iconPath_);
    abilityIcon = engine::Handle<AsciiSprite>(child ? child->GetComponent<AsciiSprite>() : nullptr);
    if (!abilityIcon) Utils::LogError("Devour '" + name() + "' finds no icon at \"" + iconPath_ + "\"");
  }
  // The clock is looked up by id, so abilityId must already hold the template's value.
  clock = AbilityClock::GetClockForAbility(abilityId);
  if (AsciiSprite* icon = abilityIcon.get()) {
    icon->Load();
    // The label hangs on the icon's draw event, so it follows the icon wherever that is drawn.
    // Without an icon there is no label.
    icon->OnDraw.Subscribe(
        this, [this](AsciiSprite& s, AsciiRenderProcedural& r, int x, int y) { PostIconDraw(s, r, x, y); });
  }
}

Summon* SummonDevourAbility::MySummon() const {
  return GetComponent<Summon>();
}

// This is the weapon that summoned the ally, not the weapon the summon itself fights with.
Item* SummonDevourAbility::GetSourceItem() const {
  const Summon* summon = MySummon();
  return summon ? summon->sourceWeapon.get() : nullptr;
}

namespace {

// The inventory's stack of runestones of the element. The inventory's own runestone lookup
// searches the lost-item boost material, which holds no runestone of an element.
Item* RuneStack(ItemData::Element element) {
  const Inventory* inventory = Inventory::instance();
  if (!inventory) return nullptr;
  // Entries whose item is gone are skipped, and the first stack that fits wins. The count test
  // keeps an emptied stack from passing as a held rune.
  for (const engine::Handle<Item>& h : inventory->items) {
    Item* item = h.get();
    if (item && item->id == u"runestone" && item->element == element && item->count >= 1) return item;
  }
  return nullptr;
}

}  // namespace

// Answers only for the rune; the cooldown is reported separately by IsWaiting.
bool SummonDevourAbility::IsEnabled() const {
  return RuneStack(runeConsumed) != nullptr;
}

// True when the cooldown is over, that is, when the ability waits to be used. Without a clock it
// is true as well.
bool SummonDevourAbility::IsWaiting() const {
  return !clock || clock->GetPercent() >= 1;
}

// A fraction of the cooldown, not tics: with the clock at 0.25 it returns 0.75, and at 1 it
// returns 0.
float SummonDevourAbility::GetCooldownRemaining() const {
  return clock ? 1 - clock->GetPercent() : 0;
}

// Follows the chain from summon to summoning weapon to that weapon's ability; a gap at any link
// gives 0 instead of an error.
float SummonDevourAbility::ComputeStatWithId(std::u16string_view id) const {
  const Summon* summon = MySummon();
  const Weapon* source = summon ? summon->sourceWeapon.get() : nullptr;
  const auto* ability = source ? source->GetComponent<WeaponActivatedAbility>() : nullptr;
  return ability ? ability->ComputeStatWithId(id) : 0.0f;
}

// Starts the cooldown, takes the rune, then shows the cost over the owner. Neither IsEnabled nor
// IsWaiting is tested here: without a rune the clock still restarts and nothing leaves the
// inventory.
SuperAbilityActivationState* SummonDevourAbility::ActivateAbility() {
  if (clock) {
    // The duration is worked out anew at each activation and set before Play, so a cooldown the
    // summon has rewritten since the last use takes effect now.
    clock->duration = ComputeCooldown();
    clock->Play();
  }
  // RuneStack returns a stack only when an inventory exists, so the instance needs no second
  // check.
  if (Item* runes = RuneStack(runeConsumed)) Inventory::instance()->RemoveItem(runes, 1);
  const Summon* summon = MySummon();
  if (Character* owner = summon ? summon->owner.get() : nullptr) {
    const std::u16string text = std::u16string(u"-") + ItemData::CharForElement(runeConsumed);
    if (FloatingText* shown = owner->ShowFloatingText(text, 0)) {
      // Slower than a hit's number, so the spent rune stays readable.
      shown->velocity *= 0.7f;
      // The text also gets more distance, travel time and fade to match its slower speed.
      shown->targetDistance += 1;
      shown->maxTravelTime += 2.5f;
      shown->fadeOutDuration += 1;
    }
  }
  return nullptr;
}

namespace {

// The dynamic ability slots of the summon's owner (the hero).
DynamicActivatedAbilityProvider* OwnersSlots(const Summon* summon) {
  const Character* owner = summon ? summon->owner.get() : nullptr;
  return owner ? owner->GetComponent<DynamicActivatedAbilityProvider>() : nullptr;
}

}  // namespace

// The slots are reached through the summon's owner, so the owner must be set before this call;
// without one nothing happens.
void SummonDevourAbility::AddToHud() {
  DynamicActivatedAbilityProvider* slots = OwnersSlots(MySummon());
  if (!slots) return;
  const auto& list = slots->activatedAbilities;
  // Compared by component identity, not by ability id, so repeated calls do not list this devour
  // twice.
  const bool listed =
      std::any_of(list.begin(), list.end(),
                  [this](const engine::Handle<engine::Component>& h) { return h.get() == this; });
  if (!listed) slots->Add(this);
}

void SummonDevourAbility::RemoveFromHud() {
  if (DynamicActivatedAbilityProvider* slots = OwnersSlots(MySummon())) slots->Remove(this);
}

// The pivot offset changes sign with the icon's flip, but the rune cost offset does not. With x
// 10, pivotX 3 and runeCostX 2 the label starts at column 15, or at 9 when the icon is flipped.
void SummonDevourAbility::PostIconDraw(AsciiSprite& icon, AsciiRenderProcedural& r, int x, int y) const {
  const int px = x + (icon.flipX() ? -icon.pivotX : icon.pivotX) + runeCostX;
  const int py = y + (icon.flipY() ? -icon.pivotY : icon.pivotY) + runeCostY;
  const char16_t letter = ItemData::CharForElement(runeConsumed);
  // In all three forms the last glyph stands at px + 2, so the label keeps its right edge as it
  // changes.
  if (IsEnabled()) {
    PutGlyph(r, px, py, u'-');
    PutGlyph(r, px + 1, py, u'1');
    PutGlyph(r, px + 2, py, letter);
  } else if (static_cast<int64_t>(std::floor(engine::Time::realtimeSinceStartup())) % 2 == 0) {
    PutGlyph(r, px + 1, py, u'\u2193');
    PutGlyph(r, px + 2, py, letter);
  } else {
    PutGlyph(r, px + 2, py, u'x');
  }
}

}  // namespace glyphrun
