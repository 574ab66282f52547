// The steal and the stacks: halved hits while it runs, a stack per bullet between steals, the
// reward rolled on the engine's general source, and the stacks spent at the end.
#include "abilities/SkeletonArmActivationState.h"

#include <cmath>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/ModifierTemplates.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/records/ResourceTexts.h"
#include "game/level/FloatingText.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

using Element = ItemData::Element;

// Runs the arm's steal and builds up the pick-pocket stacks that decide its reward. In Done, each
// arm bullet that hits gives the hero a stack; entering Starting reads the stack count, picks a
// row of reward weights and hands over the reward at once. UpdateTic then drives the swing, the
// sound and the report of a stolen item, while Draw shows the reward's icon. Returning to Done
// removes this arm's stacks, so the count must be read on entering Starting.
SkeletonArmActivationState::RewardSet SkeletonArmActivationState::RewardSet::Read(
    const engine::TemplateFields& f) {
  RewardSet r;
  r.resource = f.Int("resource");
  r.basicItem = f.Int("basicItem");
  r.complexItem = f.Int("complexItem");
  r.runestone = f.Int("runestone");
  r.runestoneItem = f.Int("runestoneItem");
  r.runestone2 = f.Int("runestone2");
  r.runestone3 = f.Int("runestone3");
  r.enchant = f.Int("enchant");
  r.enchant2 = f.Int("enchant2");
  return r;
}

void SkeletonArmActivationState::ReadFields(const engine::TemplateFields& fields) {
  SuperAbilityActivationState::ReadFields(fields);
  ActorFields::ReadPath(fields, "pickPocketPrefab", pickPocketPrefab);
  // A list in the template replaces the present rows as a whole. Without one they stay as they
  // are, like the fields below that fall back to their current value.
  if (fields.Has("allRewardSets")) {
    allRewardSets.clear();
    for (const engine::TemplateFields& row : fields.Records("allRewardSets"))
      allRewardSets.push_back(RewardSet::Read(row));
  }
  resourceIcon = fields.String("resourceIcon", resourceIcon);
  iconOffsetX = fields.Int("iconOffsetX", iconOffsetX);
  iconOffsetY = fields.Int("iconOffsetY", iconOffsetY);
  drawBeginTime = fields.Int("drawBeginTime", drawBeginTime);
  drawEndTime = fields.Int("drawEndTime", drawEndTime);
}

void SkeletonArmActivationState::Awake() {
  SuperAbilityActivationState::Awake();
  // Between steals (and before the first) the state rests in Done, so the arm's hits stack.
  currentState = &Done;
  Character::OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
  Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
}

Weapon* SkeletonArmActivationState::Arm() const {
  return dynamic_cast<Weapon*>(sourceItem.get());
}

// The damage must belong to the arm's owner and its bullet to this very arm, so hits from another
// weapon of the same owner don't count.
bool SkeletonArmActivationState::IsArmHit(const Damage& damage) const {
  const Weapon* arm = Arm();
  const Bullet* bullet = damage.bullet.get();
  const Character* owner = damage.Owner.get();
  return arm && bullet && owner && owner == arm->Owner.get() && bullet->weapon() == arm;
}

void SkeletonArmActivationState::HandleCharacterGoingToTakeDamage(Character* /*character*/,
                                                                  Damage& damage) const {
  if (currentState == &Starting && IsArmHit(damage)) damage.amount /= 2;
}

// Gives at most one stack per bullet, however many characters it hits: the first hit tags the
// bullet, and later ones stop at that tag.
void SkeletonArmActivationState::HandleCharacterTookDamage(Character* /*character*/, const Damage& damage) {
  if (!IsArmHit(damage)) return;
  Bullet* bullet = damage.bullet.get();
  if (bullet->HasTag(PICK_POCKET_ID)) return;
  // The taker raises its own record of the hit; the tags mark what the goals look for.
  auto& tags = const_cast<Damage&>(damage).tags;
  auto tag = [&](std::u16string_view t) {
    bullet->AddTag(t);
    if (!tags.Contains(t)) tags.push_back(std::u16string(t));
  };
  tag(PICK_POCKET_ID);
  // Hits of the steal's own swing are tagged as the ability's but add no stack, so the swing can't
  // feed the stacks it is about to spend.
  if (currentState == &Starting) {
    tag(u"activated_ability");
    return;
  }
  Hero* hero = ActorRun::TheHero();
  if (!hero || !hero->Alive()) return;
  const engine::Template* prefab = pickPocketPrefab.empty() ? nullptr : Utils::LoadPrefab(pickPocketPrefab);
  DebuffStatMod* stack =
      prefab ? ModifierTemplates::InstantiateDebuff(prefab, pickPocketPrefab, this) : nullptr;
  if (!stack) {
    Utils::LogError(u"Could not instantiate buff " + engine::Utf8ToUtf16(pickPocketPrefab) +
                        u" for super ability " + ActorRun::ObjectText(*this),
                    this);
    return;
  }
  stack->SetSourceItem(Arm());
  stack->character = engine::Handle<Character>(hero);
  ItemData::Stat stat = stack->replacementStat;
  // An ability record on the item may replace the stat's type and prefab; the amount is computed
  // below in either case.
  if (const ItemData::Ability* record = FindAbilityWithId(u"pick_pocket_buff"); record && record->stat) {
    stat.type = record->stat->type;
    stat.prefab = record->stat->prefab;
  }
  stat.baseValue = static_cast<float>(ComputePickPocketStatBonus());
  // Both copies of the stat, the duration and the maximum are set before Init and before the hero
  // receives the modifier.
  stack->replacementStat = stat;
  stack->statData = stat;
  stack->ticDuration = ComputePickPocketDuration();
  stack->maxStack = ComputePickPocketStackSize();
  stack->Init();
  const auto* before = GetPickPocketBuffStack();
  // The size is copied now because adding the modifier may change or move the stacks; afterwards
  // the old pointer is only tested for null.
  const size_t sizeBefore = before ? before->size() : 0;
  hero->AddStatModifier(stack);
  const auto* after = GetPickPocketBuffStack();
  // Raised for a first stack or a longer one. A hit that leaves the size as it was, as at the
  // maximum, raises nothing.
  if (!before || (after && after->size() > sizeBefore)) OnPickPocketGained.Raise();
}

int32_t SkeletonArmActivationState::ComputePickPocketStatBonus() const {
  return static_cast<int32_t>(std::floor(ComputeStatWithId(u"pick_pocket_buff")));
}

// The fraction is dropped before the conversion to tics: 4.7 seconds become 4 * 30 = 120 tics, not
// 141.
int32_t SkeletonArmActivationState::ComputePickPocketDuration() const {
  // Whole seconds only.
  return static_cast<int32_t>(std::floor(ComputeStatWithId(u"pick_pocket_duration"))) * 30;
}

int32_t SkeletonArmActivationState::ComputePickPocketStackSize() const {
  return static_cast<int32_t>(std::floor(ComputeStatWithId(u"pick_pocket_max_stack")));
}

// The result points into the hero's live debuff list, so don't keep it across a change to that
// list. A stack that is returned has at least one entry, because its first modifier was used to
// recognise it.
const std::vector<engine::Handle<StatModifier>>* SkeletonArmActivationState::GetPickPocketBuffStack() const {
  const Hero* hero = ActorRun::TheHero();
  const StatModController* controller = hero ? hero->statModController.get() : nullptr;
  if (!controller) return nullptr;
  for (const StatModController::Stack& stack : controller->debuffs) {
    const StatModifier* first = stack.empty() ? nullptr : stack.front().get();
    if (first && first->id == PICK_POCKET_ID) return &stack;
  }
  return nullptr;
}

// Stacks that came from another item count as 0, so this arm can't spend them.
int32_t SkeletonArmActivationState::GetPickPocketCount() const {
  const auto* stack = GetPickPocketBuffStack();
  if (!stack) return 0;
  const StatModifier* first = stack->front().get();
  if (!first || first->sourceItem.get() != sourceItem.get()) return 0;
  return static_cast<int32_t>(stack->size());
}

const SkeletonArmActivationState::RewardSet* SkeletonArmActivationState::RowForCount(int32_t count) const {
  // The row is the count less one: another item's stack (0) has none, and a maximum stack
  // larger than the table has none past its end.
  if (count < 1) return nullptr;
  if (static_cast<size_t>(count) > allRewardSets.size()) {
    Utils::LogError(u"The skeleton arm " + ActorRun::ObjectText(*this) + u" has no reward row for " +
                        engine::Utf8ToUtf16(std::to_string(count)) + u" stacks (" +
                        engine::Utf8ToUtf16(std::to_string(allRewardSets.size())) + u" rows).",
                    this);
    return nullptr;
  }
  return &allRewardSets[static_cast<size_t>(count - 1)];
}

// Walks the weights, taking each one off the roll until the rest fits. With 50 for resource and 30
// for basicItem, a roll of 60 leaves 10 after the first and lands on the second. A roll at or
// above the sum of all weights gives None. The array must keep the order of Kind's values, because
// the index is cast straight to Kind.
SkeletonArmActivationState::Kind SkeletonArmActivationState::PickReward(const RewardSet& row, int32_t roll) {
  const int32_t weights[] = {row.resource,      row.basicItem, row.complexItem,
                             row.runestoneItem, row.runestone, row.runestone2,
                             row.runestone3,    row.enchant,   row.enchant2};
  int64_t r = roll;
  for (int i = 0; i < 9; ++i) {
    if (r < weights[i]) return static_cast<Kind>(i);
    r -= weights[i];
  }
  return Kind::None;
}

Data::Resource SkeletonArmActivationState::ResourceForElement(Element element) {
  switch (element) {
    case Element::Stone:
    case Element::Vigor:
      return Data::Resource::Wood;
    case Element::Fire:
      return Data::Resource::Bronze;
    case Element::Poison:
    case Element::AEther:
      return Data::Resource::Tar;
    default:
      return Data::Resource::Stone;
  }
}

// Hands the reward over as well as choosing it. Without a target the steal still yields one Stone,
// whatever the stacks.
void SkeletonArmActivationState::SelectReward() {
  const Weapon* arm = Arm();
  if (!arm || !arm->Owner) return;
  // The last steal's results are cleared before the early returns, so a steal that yields nothing
  // doesn't show an old icon.
  resourceIcon.clear();
  itemIcon.reset();
  lastReward = Kind::None;
  lastRewardText.clear();
  const Hero* hero = ActorRun::TheHero();
  const HeroAI* ai = hero ? hero->AI() : nullptr;
  const Enemy* target = ai ? ai->targetEnemy.get() : nullptr;
  if (!target) {
    RewardResource(Data::Resource::Stone);
    lastReward = Kind::Resource;
    return;
  }
  const Element e = target->GetElement();
  // Until the flag is set, the first steal from a foe of any element but Stone gives one runestone
  // of that element. This comes before the row lookup, so neither the stack count nor the roll
  // matters.
  if (e != Element::Stone && !ProgressFlags::GetFlag(FTUE_FLAG)) {
    ProgressFlags::SetFlag(FTUE_FLAG, true);
    RewardRunestone(e, 1);
    lastReward = Kind::Runestone;
    return;
  }
  const RewardSet* row = RowForCount(GetPickPocketCount());
  if (!row) return;
  const int32_t roll = engine::EngineRandom::Shared().Range(0, 100);
  lastReward = PickReward(*row, roll);
  const bool stone = e == Element::Stone;
  switch (lastReward) {
    case Kind::Resource:
      RewardResource(ResourceForElement(e));
      break;
    case Kind::BasicItem:
      RewardBasicItem();
      break;
    case Kind::ComplexItem:
      RewardComplexItem();
      break;
    case Kind::RunestoneItem:
      RewardRunestoneItem(e);
      break;
    case Kind::Runestone:
      // Stone foes give wands in place of runestones, 2, 3 or 5 where other elements give 1, 2 or
      // 3.
      stone ? RewardWand(2) : RewardRunestone(e, 1);
      break;
    case Kind::Runestone2:
      stone ? RewardWand(3) : RewardRunestone(e, 2);
      break;
    case Kind::Runestone3:
      stone ? RewardWand(5) : RewardRunestone(e, 3);
      break;
    case Kind::Enchant:
      RewardEnchantment(1);
      break;
    case Kind::Enchant2:
      RewardEnchantment(2);
      break;
    case Kind::None:
      break;
  }
}

// Resources go straight into the resource counts and have no item, so their icon is a piece of
// text that Draw uses when no item icon is set.
void SkeletonArmActivationState::RewardResource(Data::Resource type) {
  InventoryResources::singleton().AddResourceOfType(type, 1);
  switch (type) {
    case Data::Resource::Stone:
      resourceIcon = u"o";
      break;
    case Data::Resource::Wood:
      resourceIcon = u"_/`";
      break;
    case Data::Resource::Tar:
      resourceIcon = u"\u2248";
      break;
    case Data::Resource::Bronze:
      resourceIcon = u":.";
      break;
    case Data::Resource::Coin:
      resourceIcon = u"\u00ba";
      break;
    default:
      resourceIcon.clear();
      break;
  }
  ShowFlyupText(ResourceTexts::GetResourceCostFormatted(type, 1));
}

void SkeletonArmActivationState::RewardRunestone(Element element, int32_t count) {
  RewardItem(u"runestone", element, count);
}

void SkeletonArmActivationState::RewardBasicItem() {
  RewardItem(RandomID(BASIC_ITEMS), 1);
}

void SkeletonArmActivationState::RewardComplexItem() {
  RewardItem(RandomID(COMPLEX_ITEMS), 1);
}

void SkeletonArmActivationState::RewardRunestoneItem(Element element) {
  RewardItem(RandomID(RUNESTONE_ITEMS), element, 1);
}

void SkeletonArmActivationState::RewardWand(int32_t count) {
  RewardItem(u"wand", count);
}

// The type, level, quality and perfect flag all follow from the bonus; only the stat seed is
// random. The item is not marked for the stolen report.
void SkeletonArmActivationState::RewardEnchantment(int32_t rarityBonus) {
  ItemData::Rarity rarity;
  rarity.type = ItemData::Rarity::GetTypeForBonus(rarityBonus);
  rarity.selectedStatSeed = engine::EngineRandom::Shared().Range(0, MAX_SEED);
  rarity.SetLevelBonus(rarityBonus);
  rarity.quality = ItemData::Rarity::GetQualityThreshold(rarityBonus);
  rarity.isPerfect = ItemData::Rarity::IsBonusPerfect(rarityBonus);
  TakeReward(ItemFactory::MakeItemWithLevel(u"enchantment", 1, rarity), 1, false);
}

void SkeletonArmActivationState::RewardItem(std::u16string_view itemId, int32_t count) {
  Inventory* inventory = Inventory::singleton();
  TakeReward(inventory ? inventory->MakeReward(itemId, 1, false) : nullptr, count, false);
}

// Unlike the overload without an element, this one draws a seed and marks the item for the stolen
// report. The seed is drawn before the inventory is tested, so the shared random source advances
// even if nothing is made.
void SkeletonArmActivationState::RewardItem(std::u16string_view itemId, Element element, int32_t count) {
  Inventory* inventory = Inventory::singleton();
  const int32_t seed = engine::EngineRandom::Shared().Range(0, MAX_SEED);
  TakeReward(inventory ? inventory->MakeReward(itemId, 1, element, seed, false) : nullptr, count, true);
}

// Adds the item and prepares what the player sees. The count goes to AddItem, while the item
// itself is made only once; a count of 2 also puts " x2" after the name.
void SkeletonArmActivationState::TakeReward(Item* made, int32_t count, bool reportStolen) {
  Inventory* inventory = Inventory::singleton();
  if (!made || !inventory) return;
  // A made item that joins a stack is destroyed: the icon and name are the stack's.
  Item* held = inventory->AddItem(made, count, true);
  if (!held) return;
  itemIcon = engine::Handle<AsciiSprite>(held->GetIcon());
  // Only remembered here; UpdateTic raises the event later in the steal.
  if (reportStolen) itemToReportStolen = engine::Handle<Item>(held);
  std::u16string text = held->GetName();
  if (count > 1) text += u" x" + engine::Utf8ToUtf16(std::to_string(count));
  ShowFlyupText(text);
}

void SkeletonArmActivationState::ShowFlyupText(std::u16string_view rewardStr) {
  lastRewardText = std::u16string(rewardStr);
  Hero* hero = ActorRun::TheHero();
  FloatingText* text = hero ? hero->ShowFloatingText(rewardStr, engine::Color(1, 1, 1, 1), 30) : nullptr;
  if (!text) return;
  text->positionX += iconOffsetX;
  text->positionY += iconOffsetY + 2;
}

// The order matters. The pending report is dropped first because SelectReward may set a new one,
// which a later reset would lose. Leaving the steal before its report tic therefore drops the
// report, though the item has already been handed over.
void SkeletonArmActivationState::SetState(const State& newState) {
  itemToReportStolen.reset();
  if (&newState == &Starting) SelectReward();
  if (&newState == &Done) RemovePickPocketBuffs();
  SuperAbilityActivationState::SetState(newState);
}

void SkeletonArmActivationState::UpdateTic() {
  SuperAbilityActivationState::UpdateTic();
  if (currentState != &Starting) return;
  // The base class has run by now and may have changed the state, hence the test above. The same
  // tic value serves all the steps below.
  const int32_t t = stateElapsedTics;
  // The level stands still: the arm's swing advances on the state's tic.
  if (Weapon* arm = Arm()) arm->UpdateTic();
  if (t == 1) ActorRun::PlaySfx(u"skeleton_arm_pickpocket");
  if (t == REPORT_AT && itemToReportStolen) {
    OnItemStolen.Raise(itemToReportStolen.get());
    // Cleared after the event so that the same item is not reported twice.
    itemToReportStolen.reset();
  }
  if (t == STEAL_TICS) SetState(Done);
}

// Ends only stacks whose first modifier came from this arm; pick-pocket stacks of another item
// stay.
void SkeletonArmActivationState::RemovePickPocketBuffs() {
  const Hero* hero = ActorRun::TheHero();
  const StatModController* controller = hero ? hero->statModController.get() : nullptr;
  if (!controller) return;
  std::vector<engine::Handle<StatModifier>> ending;
  for (const StatModController::Stack& stack : controller->debuffs) {
    const StatModifier* first = stack.empty() ? nullptr : stack.front().get();
    if (!first || first->id != PICK_POCKET_ID || first->sourceItem.get() != sourceItem.get()) continue;
    // Collects from the last entry to the first. The test compares before it decrements, so the
    // unsigned index stops at 0 and an empty stack is skipped.
    for (size_t i = stack.size(); i-- > 0;) ending.push_back(stack[i]);
  }
  // Collected first: ending a modifier changes the stacks being walked.
  for (const auto& handle : ending) {
    // Ending one modifier may finish or remove others in the list, so each handle is looked up
    // again and finished ones are passed over.
    if (StatModifier* m = handle.get(); m && !m->done) m->End();
  }
}

void SkeletonArmActivationState::Draw(AsciiRenderProcedural& r) {
  const Weapon* arm = Arm();
  const Character* owner = arm ? arm->Owner.get() : nullptr;
  if (!owner || currentState != &Starting) return;
  // Both ends are included: with a begin of 10 and an end of 20 the icon shows on 11 tics.
  if (stateElapsedTics < drawBeginTime || stateElapsedTics > drawEndTime) return;
  const int x = owner->lastDrawX + iconOffsetX;
  const int y = owner->lastDrawY + iconOffsetY;
  // An item's sprite takes precedence over the resource text. A steal that gave neither draws
  // nothing.
  if (AsciiSprite* icon = itemIcon.get()) {
    icon->Draw(r, x, y);
  } else if (!resourceIcon.empty()) {
    r.SetCell(x, y, resourceIcon, engine::Color(1, 1, 1, 1));
  }
}

}  // namespace glyphrun
