// Adding and refreshing modifiers, their stacks and the shared pool of stack lists, the tic,
// cleansing, the oldest buff and debuff, and the hooks folded through the list in order.
#include "actors/StatModController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/DebuffStatMod.h"
#include "actors/StatModRenderer.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// Keeps each modifier both in an ordered list, through which stats are folded, and in a stack for
// its id, which decides between adding and refreshing. AddStatModifier fills both and subscribes
// to the modifier's end; HandleModifierEnded then takes it out of every list. The debuffs list
// only refers to stacks owned by statModifierDict, so a stack must leave it before being recycled
// into the pool that all controllers share. Modifiers may end during a pass, which is why passes
// go by index or over a copy.
bool IsDebuffKind(const StatModifier* modifier) {
  return dynamic_cast<const DebuffStatMod*>(modifier) != nullptr;
}

}  // namespace

std::vector<std::unique_ptr<StatModController::Stack>>& StatModController::StackPool() {
  static std::vector<std::unique_ptr<Stack>> pool = [] {
    std::vector<std::unique_ptr<Stack>> p;
    // Reserves room only; the pool starts empty and may grow past this size, as RecycleStack sets
    // no limit.
    p.reserve(STACK_POOL_SIZE);
    return p;
  }();
  return pool;
}

std::unique_ptr<StatModController::Stack> StatModController::TakeStack() {
  auto& pool = StackPool();
  if (pool.empty()) {
    auto fresh = std::make_unique<Stack>();
    fresh->reserve(1);
    return fresh;
  }
  std::unique_ptr<Stack> stack = std::move(pool.back());
  pool.pop_back();
  return stack;
}

void StatModController::RecycleStack(std::unique_ptr<Stack> stack) {
  if (!stack) return;
  // Clearing keeps the capacity, so a reused stack can take its first modifier without allocating,
  // and TakeStack can hand it out as it is.
  stack->clear();
  StackPool().push_back(std::move(stack));
}

void StatModController::Refresh(StatModifier* member) {
  member->ResetFromReapplying();
  Character* holder = character.get();
  // The reset itself happens for every kind; the event needs a holder, a debuff-kind member and at
  // least one listener.
  if (holder && IsDebuffKind(member) && OnDebuffReset.Count() > 0) OnDebuffReset.Raise(holder, member);
}

// Ends in one of three ways: the new modifier is ended in favour of a member of a full stack,
// ended in favour of the first copy of a kind that does not stack, or listed. Null and no longer
// alive modifiers are ignored.
void StatModController::AddStatModifier(StatModifier* modifier) {
  if (!modifier || !modifier->alive()) return;
  // The id is the key of the stacks, so modifiers without one would all be taken for copies of
  // each other.
  if (modifier->id.empty()) {
    Utils::LogWarning(u"Stat modifier " + ActorRun::ObjectText(*modifier) + u" cannot be added to " +
                      ActorRun::ObjectText(*this) + u" because it doesn't have a valid id.");
    return;
  }
  const auto found = statModifierDict.find(modifier->id);
  Stack* existing =
      found != statModifierDict.end() && !found->second->empty() ? found->second.get() : nullptr;

  // A maxStack of 0 or less sets no limit. With a limit of 3 and members that have 40, 12 and 25
  // tics left, the one with 12 is refreshed and the newcomer ended, so the stack stays at 3.
  if (existing && modifier->stacks && modifier->maxStack > 0 &&
      existing->size() >= static_cast<size_t>(modifier->maxStack)) {
    StatModifier* fewest = nullptr;
    int32_t fewestRemaining = 999999;
    for (const auto& handle : *existing) {
      StatModifier* member = handle.get();
      // The strict comparison keeps the earlier member on a tie. Members with 999999 tics or more
      // are never picked; if there are no others, nothing is refreshed and the newcomer still
      // ends.
      if (member && member->GetRemainingTics() < fewestRemaining) {
        fewest = member;
        fewestRemaining = member->GetRemainingTics();
      }
    }
    if (fewest) Refresh(fewest);
    modifier->End();
    return;
  }
  if (existing && !modifier->stacks) {
    if (StatModifier* first = existing->front().get()) Refresh(first);
    // Ended before any subscription is made, so this end does not reach HandleModifierEnded.
    modifier->End();
    return;
  }

  modifier->transform().SetParent(&transform(), false);
  // This entry also marks the modifier as listed: HandleModifierEnded does nothing without it.
  endedSubscriptions_[modifier] =
      modifier->OnEnded.Subscribe(this, [this](StatModifier* m) { HandleModifierEnded(m); });
  // A modifier whose object is destroyed without ending leaves the lists all the same.
  modifier->OnDestroyed.Subscribe(this, [this](StatModifier* m) { HandleModifierEnded(m); });
  statModifiers.push_back(engine::Handle<StatModifier>(modifier));

  // A new id yields an empty slot, and only then is the stack entered in debuffs, which keeps it
  // to one entry per id. The first modifier's kind decides for the whole stack. The stack sits
  // behind a pointer, so the reference in debuffs survives a rehash of the map.
  std::unique_ptr<Stack>& slot = statModifierDict[modifier->id];
  if (!slot) {
    slot = TakeStack();
    if (IsDebuffKind(modifier)) debuffs.emplace_back(*slot);
  }
  slot->push_back(engine::Handle<StatModifier>(modifier));

  // The renderer is listed before the event, so a modifier that a listener ends at once
  // (a tenacious buff) leaves both lists and is never drawn.
  if (auto* renderer = modifier->gameObject().GetComponent<StatModRenderer>()) {
    statModRenderers.push_back(engine::Handle<StatModRenderer>(renderer));
  }
  Character* holder = character.get();
  if (holder && IsDebuffKind(modifier) && OnDebuffAdded.Count() > 0) OnDebuffAdded.Raise(holder, modifier);
}

void StatModController::HandleModifierEnded(StatModifier* modifier) {
  const auto sub = endedSubscriptions_.find(modifier);
  // Ending and destruction both lead here; whichever comes first removes the entry, and the second
  // notice returns at once.
  if (sub == endedSubscriptions_.end()) return;
  modifier->OnEnded.Unsubscribe(sub->second);
  endedSubscriptions_.erase(sub);

  // Destroyed modifiers read null and leave with it.
  auto gone = [modifier](const engine::Handle<StatModifier>& h) {
    StatModifier* m = h.get();
    return m == modifier || m == nullptr;
  };
  // Looked up by the id the modifier has now, so an id must not change while the modifier is
  // listed.
  const auto found = statModifierDict.find(modifier->id);
  if (found != statModifierDict.end()) {
    Stack& stack = *found->second;
    stack.erase(std::remove_if(stack.begin(), stack.end(), gone), stack.end());
    if (stack.empty()) {
      // Compared by address, since the entry for this very stack is wanted. Left in place, it
      // would refer to a pooled stack that another controller can take.
      debuffs.erase(
          std::remove_if(debuffs.begin(), debuffs.end(),
                         [&stack](const std::reference_wrapper<Stack>& s) { return &s.get() == &stack; }),
          debuffs.end());
      RecycleStack(std::move(found->second));
      statModifierDict.erase(found);
    }
  }
  statModifiers.erase(std::remove_if(statModifiers.begin(), statModifiers.end(), gone), statModifiers.end());
  // A renderer is matched through the modifier on its own object; destroyed renderers go in the
  // same sweep.
  statModRenderers.erase(std::remove_if(statModRenderers.begin(), statModRenderers.end(),
                                        [modifier](const engine::Handle<StatModRenderer>& r) {
                                          const StatModRenderer* renderer = r.get();
                                          return renderer == nullptr ||
                                                 renderer->GetComponent<StatModifier>() == modifier;
                                        }),
                         statModRenderers.end());
}

void StatModController::OnDestroy() {
  StatModifier::OnDestroy();
  // Each End can remove entries from statModifiers through the handler, so the walk uses a copy,
  // newest first.
  const std::vector<engine::Handle<StatModifier>> listed = statModifiers;
  for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
    if (StatModifier* m = it->get()) m->End();
  }
  statModifiers.clear();
  statModRenderers.clear();
  // The references go before the stacks they point to are recycled.
  debuffs.clear();
  for (auto& entry : statModifierDict) RecycleStack(std::move(entry.second));
  statModifierDict.clear();
  endedSubscriptions_.clear();
}

void StatModController::UpdateTic() {
  // A modifier that ends in its tic leaves at once, so the one after it waits for the next tic.
  for (size_t i = 0; i < statModifiers.size(); ++i) {
    if (StatModifier* m = statModifiers[i].get()) m->UpdateTic();
  }
}

void StatModController::Cleanse() {
  if (statModifiers.empty()) return;
  // Gathered first, because End shrinks the list being read.
  std::vector<engine::Handle<StatModifier>> toEnd;
  for (const auto& h : statModifiers) {
    if (h && h->cleansable) toEnd.push_back(h);
  }
  for (const auto& h : toEnd) {
    // Read again from the handle, as a listener or an earlier End may have destroyed this one.
    StatModifier* m = h.get();
    if (!m) continue;
    // Raised before End, while the modifier is still listed.
    if (OnCleanse.Count() > 0) OnCleanse.Raise(character.get(), m);
    m->End();
  }
}

void StatModController::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, Character* holder) {
  for (size_t i = 0; i < statModRenderers.size(); ++i) {
    if (StatModRenderer* renderer = statModRenderers[i].get()) renderer->Draw(r, offsetX, offsetY, holder);
  }
}

StatModifier* StatModController::GetOldest(bool positive) const {
  StatModifier* oldest = nullptr;
  float oldestTime = std::numeric_limits<float>::infinity();
  for (const Stack& stack : debuffs) {
    for (const auto& h : stack) {
      StatModifier* m = h.get();
      if (!m || m->isPositiveBuff != positive) continue;
      // The first match is accepted whatever its timestamp; later ones must be strictly earlier,
      // so a tie keeps the one found first.
      if (!oldest || m->initializationTimestamp < oldestTime) {
        oldest = m;
        oldestTime = m->initializationTimestamp;
      }
    }
  }
  return oldest;
}

StatModifier* StatModController::GetOldestBuff() const {
  return GetOldest(true);
}

StatModifier* StatModController::GetOldestDebuff() const {
  return GetOldest(false);
}

ItemData::Rarity::Type StatModController::ModRarityForStatType(ItemData::Rarity::Type rarityType,
                                                               ItemData::Stat::Type statType) const {
  for (const auto& h : statModifiers) {
    const StatModifier* m = h.get();
    // Stops at the first rarer modifier, not the rarest: given 1, with 2 listed before 4, the
    // result is 2.
    if (m && m->statData && m->statData->type == statType && m->rarity && m->rarity->type > rarityType) {
      return m->rarity->type;
    }
  }
  return rarityType;
}

// Each hook: one pass over the list in order, each result feeding the next.
template <class T>
T StatModController::Fold(T (StatModifier::*hook)(T), T value) {
  // Order matters: a hook that adds 10 followed by one that doubles turns 20 into 60, while the
  // reverse gives 50. An empty list returns the value unchanged.
  for (size_t i = 0; i < statModifiers.size(); ++i) {
    if (StatModifier* m = statModifiers[i].get()) value = (m->*hook)(value);
  }
  return value;
}

int32_t StatModController::ModMaxHealth(int32_t value) {
  // The member pointer names a virtual method, so each modifier's own override runs, also when
  // that modifier is itself a controller.
  return Fold(&StatModifier::ModMaxHealth, value);
}

int32_t StatModController::ModAttackSpeed(int32_t value) {
  return Fold(&StatModifier::ModAttackSpeed, value);
}

float StatModController::ModArmorPerSecond(float value) {
  return Fold(&StatModifier::ModArmorPerSecond, value);
}

float StatModController::ModMaxArmor(float value) {
  return Fold(&StatModifier::ModMaxArmor, value);
}

int32_t StatModController::ModMovesPerSecond(int32_t value) {
  return Fold(&StatModifier::ModMovesPerSecond, value);
}

float StatModController::ModChanceToEvade(float value) {
  return Fold(&StatModifier::ModChanceToEvade, value);
}

float StatModController::ModChanceToAOE(float value) {
  return Fold(&StatModifier::ModChanceToAOE, value);
}

float StatModController::ModChanceToLifesteal(float value) {
  return Fold(&StatModifier::ModChanceToLifesteal, value);
}

float StatModController::ModCriticalChance(float value) {
  return Fold(&StatModifier::ModCriticalChance, value);
}

float StatModController::ModCriticalMultiplier(float value) {
  return Fold(&StatModifier::ModCriticalMultiplier, value);
}

int32_t StatModController::ModRange(int32_t value) {
  return Fold(&StatModifier::ModRange, value);
}

float StatModController::ModChanceToMiss(float value) {
  return Fold(&StatModifier::ModChanceToMiss, value);
}

float StatModController::ModUnmakeResist(float value) {
  return Fold(&StatModifier::ModUnmakeResist, value);
}

int32_t StatModController::ModPierceCount(int32_t value) {
  return Fold(&StatModifier::ModPierceCount, value);
}

int32_t StatModController::ModBulletWidth(int32_t value) {
  return Fold(&StatModifier::ModBulletWidth, value);
}

float StatModController::ModCooldownReduction(float value) {
  return Fold(&StatModifier::ModCooldownReduction, value);
}

// Works in place instead of through Fold, because the hook takes a reference and a target; each
// modifier sees the damage as the earlier ones left it.
void StatModController::ModDamage(Damage& damage, Character* target) {
  for (size_t i = 0; i < statModifiers.size(); ++i) {
    if (StatModifier* m = statModifiers[i].get()) m->ModDamage(damage, target);
  }
}

}  // namespace glyphrun
