// The staff and wand events' boss drops and their counters.
#include "events/controllers/AbilityBossDrops.h"

#include "actors/ActorRun.h"
#include "actors/CharacterBurstTreasureById.h"
#include "actors/CharacterTravelComponent.h"
#include "actors/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "events/EventDrops.h"
#include "events/EventHooks.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "items/Pickup.h"

namespace glyphrun {

// Fills the table with one template per element, and only the Stone path varies between the two
// events. The text function is stored and called each time a weapon's card is shown, not here, so
// it must not be null.
AbilityBossDrops::AbilityBossDrops(std::u16string weaponDropPath, std::u16string (*weaponCardText)())
    : dropTemplates{{Element::Stone, std::move(weaponDropPath)},
                    {Element::AEther, u"Quests/aether_rune_drop"},
                    {Element::Fire, u"Quests/fire_rune_drop"},
                    {Element::Ice, u"Quests/ice_rune_drop"},
                    {Element::Poison, u"Quests/poison_rune_drop"},
                    {Element::Vigor, u"Quests/vigor_rune_drop"}},
      weaponCardText_(weaponCardText) {}

// Hooks the three steps of a drop: a quest start arms it, a boss defeat places it, and the
// clean-up of the dropped character counts it. The handlers capture this object, and Deactivated
// ends all three subscriptions.
void AbilityBossDrops::Activated() {
  starting_ = ActorRun::OnQuestStarting.SubscribeScoped(
      [this](const std::shared_ptr<Data::Quest>& quest) { HandleLocationStarting(quest); });
  bossDefeated_ = Enemy::OnBossDefeated.SubscribeScoped(
      [this](Enemy* boss, DeathReason reason, const Damage* dmg) { HandleBossDefeated(boss, reason, dmg); });
  cleanedUp_ = Character::OnCharacterCleanedUp.SubscribeScoped([this](Character* c) { HandleCharacterCleanedUp(c); });
  for (const auto& entry : dropTemplates) Utils::PreloadAsyncPrefab(engine::Utf16ToUtf8(entry.second));
}

void AbilityBossDrops::Deactivated() {
  starting_.Unsubscribe();
  bossDefeated_.Unsubscribe();
  cleanedUp_.Unsubscribe();
}

void AbilityBossDrops::ClearProgress() {
  totalWandsDropped = 0;
  totalRunesDropped = 0;
}

void AbilityBossDrops::ParseMore(std::u16string_view sjson) {
  try {
    // The keys must match those in SerializeMore; a counter missing from the text starts at 0.
    totalWandsDropped = SlimJson::ParseInt(sjson, u"twd", 0);
    totalRunesDropped = SlimJson::ParseInt(sjson, u"trd", 0);
  } catch (const std::exception&) {
    Utils::LogError(u"Unreadable boss drop counters");
    // Both counters go back to 0 together, so a failure on the second does not leave the first one
    // loaded alone.
    totalWandsDropped = 0;
    totalRunesDropped = 0;
  }
}

void AbilityBossDrops::SerializeMore() const {
  SlimJson::AddProperty(u"twd", totalWandsDropped);
  SlimJson::AddProperty(u"trd", totalRunesDropped);
}

// Returns a pointer into dropTemplates, so it holds only while that list is unchanged; null means
// the element has no entry.
const std::u16string* AbilityBossDrops::TemplateFor(Element element) const {
  for (const auto& [e, path] : dropTemplates) {
    if (e == element) return &path;
  }
  return nullptr;
}

void AbilityBossDrops::HandleLocationStarting(const std::shared_ptr<Data::Quest>&) {
  lastCharacterDropped = nullptr;
  canDropThisLoop = true;
}

void AbilityBossDrops::HandleBossDefeated(Enemy* deadChar, DeathReason, const Damage*) {
  Level* level = ActorRun::TheLevel();
  // A custom quest does not use up the run's drop.
  if (!canDropThisLoop || !deadChar || (level && level->questData && level->questData->isCustomQuest)) return;
  // Cleared before the cap is tested, so a boss whose kind is already full still uses up the run,
  // and later bosses drop nothing until the next quest starts.
  canDropThisLoop = false;
  const Element element = deadChar->GetElement();
  // A "dysangelos" counts as a weapon boss whatever its element: a Fire one takes the Stone
  // template and is held to the weapon cap, not the rune cap.
  const bool weapon = element == Element::Stone || deadChar->id.find(u"dysangelos") != std::u16string::npos;
  if ((weapon ? totalWandsDropped : totalRunesDropped) >= MAX_DROP_COUNT) return;
  const std::u16string* path = TemplateFor(weapon ? Element::Stone : element);
  // Without a path or a level nothing is made, so past the check below both can be dereferenced.
  Character* drop = path && level ? EventDrops::Make(engine::Utf16ToUtf8(*path)) : nullptr;
  if (!drop) {
    Utils::LogError(u"[WandAbilitiesEventController] Could not drop " + std::u16string(EnumToName(element)));
    return;
  }
  if (auto* pickup = dynamic_cast<Pickup*>(drop)) pickup->showItemFoundDialog = false;
  int32_t x = deadChar->PositionX;
  int32_t y = deadChar->PositionY;
  int32_t z = deadChar->PositionZ;
  // A boss with a burst component passes its offset and motion on to the drop: at x 10 with an
  // offset of 2, the drop is placed at x 12 and then travels.
  if (const auto* burst = deadChar->gameObject().GetComponent<CharacterBurstTreasureById>()) {
    x += burst->positionOffset.x;
    y += burst->positionOffset.y;
    z += burst->positionOffset.z;
    auto* travel = drop->gameObject().AddComponent<CharacterTravelComponent>();
    travel->durationTics = burst->travelTics;
    travel->velocityX = burst->travelX;
  }
  EventDrops::Place(*drop, *level, x, y, z);
  // Remembered so that the clean-up handler can tell this drop from every other character.
  lastCharacterDropped = engine::Handle<Character>(drop);
  EventHooks::Trace("event boss drop: " + engine::Utf16ToUtf8(*path));
}

// The null test comes first because an empty handle would otherwise match a null character.
// Forgetting the drop at once keeps it from being counted twice. The kind is read from the drop's
// own element, not from the boss that left it.
void AbilityBossDrops::HandleCharacterCleanedUp(Character* c) {
  if (!c || c != lastCharacterDropped.get()) return;
  lastCharacterDropped = nullptr;
  const Element element = c->GetElement();
  const bool weapon = element == Element::Stone;
  int32_t& counter = weapon ? totalWandsDropped : totalRunesDropped;
  const int32_t old = counter;
  ++counter;
  const std::u16string text = weapon ? weaponCardText_() : Te::xt(u"tid_item_08b");
  // The card gets the count before and after, and its last argument is true once the cap is
  // reached: going from 1023 to 1024 passes true.
  if (EventHooks::showProgressCard) {
    EventHooks::showProgressCard(EnumToName(element), old, old + 1, MAX_DROP_COUNT, text, 0,
                                 old + 1 >= MAX_DROP_COUNT);
  }
}

}  // namespace glyphrun
