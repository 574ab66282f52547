// The hammer event's parts: fused hammers, quick hits on armour, super-attack kills, fatigue
// on bosses, and the armour a fatigued boss did not regain.
#include "events/legacy/HeavyHammerEventController.h"

#include <array>
#include <cmath>

#include "abilities/HeavyHammerActivatedAbility.h"
#include "abilities/IAbilityActivationProvider.h"
#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "events/legacy/LostItemRewards.h"
#include "events/objectives/ObjectiveNews.h"
#include "events/objectives/ObjectiveRules.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/TreasureItem.h"

namespace glyphrun {

namespace {

// Counts a different feat in each part from 0 to 4. HandlePartStarted subscribes the handlers of
// one part, and these pass what they count to ImproveReward; IncreaseRarityBonus then sets the
// bonus for the part and moves to the next. The public fields carry state between handlers, and
// realtime serves both part 1 and part 4 with different meanings.
constexpr std::u16string_view HAMMER = u"heavy_hammer";
constexpr std::u16string_view FATIGUE = u"debuff_armor_fatigue";
// Seconds of real time in which two hits count, and the scripted window of part 4.
constexpr double HIT_WINDOW = 0.1;
constexpr double SCRIPT_WINDOW = 3.0;

// Damage without a bullet, or a bullet without a weapon, is not the hammer's.
bool FromHammer(const Damage& damage) {
  const Bullet* bullet = damage.bullet.get();
  const Weapon* weapon = bullet ? bullet->weapon() : nullptr;
  return weapon && weapon->id == HAMMER;
}

}  // namespace

void HeavyHammerEventController::IncreaseRarityBonus() {
  static constexpr std::array<int32_t, 5> BONUS_BY_PART = {3, 6, 8, 10, 12};
  // Read once, because SetPart changes the part at the end. Within 0 to 4 the bonus is replaced,
  // not raised: part 2 sets 8 and moves to part 3. Outside that range it grows by one and the part
  // stays.
  const int32_t now = part();
  if (now < 0 || now >= static_cast<int32_t>(BONUS_BY_PART.size())) {
    SetRarityBonus(rarityBonus() + 1);
    return;
  }
  SetRarityBonus(BONUS_BY_PART[static_cast<size_t>(now)]);
  if (now == 0) GiveStartingReward();
  SetPart(now + 1);
}

void HeavyHammerEventController::ProcessReward() {
  const int32_t bonus = rarityBonus();
  TreasureItem* chest = LostItemRewards::SignedShinyChest(u"treasure_3", SIGNATURE, bonus, 32);
  if (!chest) return;
  chest->itemsInTreasure->push_back(LostItemRewards::Record(u"ki_crystal", 1, bonus));
  AddAndAnnounce(chest);
}

void HeavyHammerEventController::GiveStartingReward() {
  if (HasReceivedReward()) return;
  const Inventory* inventory = Inventory::singleton();
  Item* hammer =
      inventory ? inventory->FindBestWeapon(u"heavy hammer", Inventory::TargetHand::DoubleHanded) : nullptr;
  if (!hammer && inventory) hammer = LostItemRewards::MakeLevel32(HAMMER);
  // Without an inventory the hammer is null here; SignGolden passes the null on and nothing is
  // given.
  Item* held = LostItemRewards::SignGolden(hammer, SIGNATURE);
  if (held) LostItemRewards::AddGoldenCosmeticOrGold(*held, HAMMER, ItemData::Element::Stone, true);
}

void HeavyHammerEventController::HandleHammerHit(double now) {
  // A counted hit leaves the remembered time where it was.
  if (now - realtime <= HIT_WINDOW) {
    ImproveReward();
  } else {
    realtime = now;
  }
}

void HeavyHammerEventController::HandlePartStarted(int32_t startedPart) {
  // Several parts share activated_, died_ and debuff_, so the previous part's handlers go before
  // new ones are set.
  Unsubscribe();
  switch (startedPart) {
    case 0:
      fuse_ = ObjectiveNews::OnFuse.SubscribeScoped([this](const ItemFactory::Result& result) {
        const Item* made = result.resultingItem;
        if (!made || made->id != HAMMER) return;
        const int32_t level = ItemFactory::GetLevelDisplayIntegerForItem(*made);
        const int32_t have = progress();
        // Progress follows the highest level fused, less one, not the number of fusions. With
        // progress 2, a level 5 hammer adds 2 to reach 4; another of level 5 or lower then adds
        // nothing.
        if (have < level - 1) ImproveReward(level - 1 - have, false);
      });
      break;
    case 1:
      going_ =
          Character::OnCharacterGoingToTakeDamage.SubscribeScoped([this](Character* actor, Damage& damage) {
            if (actor && !actor->id.empty() && actor->Armor > 0 && FromHammer(damage))
              HandleHammerHit(Realtime());
          });
      break;
    case 2:
      activated_ = ObjectiveNews::OnAbilityActivated.SubscribeScoped(
          [this](IAbilityActivationProvider* provider, SuperAbilityActivationState*, bool) {
            // Set to three rather than added to, so kills left over from one activation do not
            // carry into the next.
            if (provider && provider->HasId(HAMMER)) abilityKillsRemaining = 3;
          });
      died_ = Character::OnCharacterDied.SubscribeScoped([this](Character*, Character::DeathReason,
                                                                const Damage* damage) {
        if (!damage || abilityKillsRemaining <= 0 || !FromHammer(*damage) || !damage->tags.Contains(u"super"))
          return;
        // Only the third kill reports. The counter then rests at 0 and further kills are ignored
        // until the next activation.
        if (--abilityKillsRemaining == 0) ImproveReward();
      });
      break;
    case 3:
      debuff_ =
          StatModController::OnDebuffAdded.SubscribeScoped([this](Character* actor, StatModifier* modifier) {
            if (!actor || !modifier || modifier->id != FATIGUE) return;
            // A boss counts only if it regains armour; the named character counts without either
            // test.
            if ((ObjectiveRules::IsBoss(actor) && actor->armorPerSecond > 0) ||
                actor->id == u"dysangelos_perfected") {
              ImproveReward();
            }
          });
      break;
    case 4:
      activated_ = ObjectiveNews::OnAbilityActivated.SubscribeScoped(
          [this](IAbilityActivationProvider* provider, SuperAbilityActivationState*, bool withRuneweave) {
            if (provider && withRuneweave && provider->HasId(HAMMER)) realtime = Realtime();
          });
      debuff_ =
          StatModController::OnDebuffAdded.SubscribeScoped([this](Character* actor, StatModifier* modifier) {
            if (!actor || !modifier || modifier->id != FATIGUE || !ObjectiveRules::IsBoss(actor)) return;
            // Here realtime holds the last activation made with a runeweave, so fatigue added more
            // than three seconds after it is not tracked.
            if (Realtime() - realtime > SCRIPT_WINDOW) return;
            bossTracked = engine::Handle<Character>(actor);
            const Item* source = modifier->sourceItem.get();
            const auto* weapon = dynamic_cast<const Weapon*>(source);
            const auto* hammer =
                weapon ? weapon->gameObject().GetComponent<HeavyHammerActivatedAbility>() : nullptr;
            // The stat is a percentage: 25 becomes 0.25. Without the ability the share is 0, and
            // armour gains then add nothing.
            fatiguePercent = hammer ? hammer->ComputeStatWithId(u"armor_fatigue_power") / 100.0f : 0.0f;
            f_armorReduced = 0;
            // Once the debuff ends, the boss's armour gains are no longer reduced by it, so
            // tracking stops.
            ended_ = modifier->OnEnded.SubscribeScoped([this](StatModifier*) { bossTracked = {}; });
          });
      died_ = Character::OnCharacterDied.SubscribeScoped(
          [this](Character* actor, Character::DeathReason, const Damage*) {
            if (actor && actor == bossTracked.get()) bossTracked = {};
          });
      armor_ = Character::OnArmorGained.SubscribeScoped([this](Character* actor, float gained) {
        // A share of 1 or more is refused because the division below needs a positive divisor.
        if (!actor || actor != bossTracked.get() || gained <= 0 || fatiguePercent >= 1) return;
        // The gain arrives already reduced, so the full amount is worked back from it. With a
        // share of 0.25, a gain of 30 stands for 40, and 10 is added.
        f_armorReduced += gained / (1 - fatiguePercent) - gained;
        const float whole = std::floor(f_armorReduced);
        if (whole < 1) return;
        // The fraction is kept for later gains: 2.6 reports 2 and leaves 0.6, so small gains still
        // add up.
        f_armorReduced -= whole;
        ImproveReward(static_cast<int32_t>(whole), false);
      });
      break;
    default:
      break;
  }
}

void HeavyHammerEventController::HandlePartEnded(int32_t) {
  Unsubscribe();
}

void HeavyHammerEventController::Unsubscribe() {
  // HandlePartStarted runs this before subscribing anything, so each of these must accept being
  // empty. A new subscription member needs its own line here, or its handler outlives the part.
  fuse_.Unsubscribe();
  going_.Unsubscribe();
  activated_.Unsubscribe();
  died_.Unsubscribe();
  debuff_.Unsubscribe();
  armor_.Unsubscribe();
  ended_.Unsubscribe();
}

}  // namespace glyphrun
