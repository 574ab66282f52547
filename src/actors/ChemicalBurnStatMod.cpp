// The pulses still to come, the duration that shows the time to the last of them, and the
// hand-over of a new application's pulses.
#include "actors/ChemicalBurnStatMod.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/DotStatModifier.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"
#include "items/Item.h"

namespace glyphrun {

// Runs a burn as a count of pulses rather than a fixed time, and derives ticDuration from that
// count. Init works out the pulses from the source, registers them in the shared
// pendingApplications list and adds them to its own count. When an earlier burn is reapplied, it
// takes the pulses of a matching entry from that list. UpdateTic spends them one per period and
// ends the burn when none remain.
void ChemicalBurnStatMod::ReadFields(const engine::TemplateFields& fields) {
  DebuffStatMod::ReadFields(fields);
  ticPeriod = fields.Int("ticPeriod", ticPeriod);
  damagePerPeriod = fields.Int("damagePerPeriod", damagePerPeriod);
}

int32_t ChemicalBurnStatMod::ComputeBurnTicsFromSource() const {
  if (!statData) return 0;
  return engine::Mathf::FloorToInt(statData->Compute(DotStatModifier::SourceLevel(*this), 1));
}

// With 3 pulses left, a period of 30, 10 tics into it and ElapsedTics at 40, left is 80 and
// ticDuration becomes 120. The 64-bit sum is clamped, so large counts cannot overflow.
void ChemicalBurnStatMod::UpdateTicDuration() {
  const int64_t left = static_cast<int64_t>(remainingBurnTics) * ticPeriod - elapsedTicsInPeriod;
  ticDuration = static_cast<int32_t>(std::clamp<int64_t>(
      static_cast<int64_t>(ElapsedTics) + std::max<int64_t>(0, left), INT32_MIN, INT32_MAX));
}

void ChemicalBurnStatMod::AddBurnTics(int32_t burnTics) {
  if (burnTics < 1) return;
  remainingBurnTics = RunMath::Add(remainingBurnTics, burnTics);
  UpdateTicDuration();
}

void ChemicalBurnStatMod::Init() {
  DebuffStatMod::Init();
  // Must be set before registering, since another burn reads it through the list.
  pendingBurnTics = ComputeBurnTicsFromSource();
  RegisterPendingApplication();
  AddBurnTics(pendingBurnTics);
}

void ChemicalBurnStatMod::RegisterPendingApplication() {
  for (const auto& h : pendingApplications) {
    if (h.get() == this) return;
  }
  pendingApplications.push_back(engine::Handle<ChemicalBurnStatMod>(this));
}

// Progress within the current period is kept, so reapplying does not postpone the next pulse.
// Without a matching entry the pulses come from this burn's own source.
void ChemicalBurnStatMod::ResetFromReapplying() {
  int32_t burnTics = 0;
  if (!TryConsumePendingApplication(burnTics)) burnTics = ComputeBurnTicsFromSource();
  AddBurnTics(burnTics);
}

bool ChemicalBurnStatMod::TryConsumePendingApplication(int32_t& burnTics) {
  burnTics = 0;
  // Walking backwards finds the newest match first and keeps the index valid when dead handles are
  // erased on the way.
  for (size_t i = pendingApplications.size(); i-- > 0;) {
    ChemicalBurnStatMod* entry = pendingApplications[i].get();
    if (!entry) {
      pendingApplications.erase(pendingApplications.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (entry == this || entry->character.get() != character.get() || entry->id != id) continue;
    burnTics = entry->pendingBurnTics;
    pendingApplications.erase(pendingApplications.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

void ChemicalBurnStatMod::UpdateTic() {
  if (done) return;
  if (remainingBurnTics < 1) {
    End();
    return;
  }
  ElapsedTics = RunMath::Add(ElapsedTics, 1);
  elapsedTicsInPeriod = RunMath::Add(elapsedTicsInPeriod, 1);
  if (elapsedTicsInPeriod >= ticPeriod) {
    elapsedTicsInPeriod = 0;
    DealDamage();
    // The damage may have finished this burn; stopping here avoids ending it a second time.
    if (done) return;
    remainingBurnTics = RunMath::Sub(remainingBurnTics, 1);
    if (remainingBurnTics < 1) {
      End();
      return;
    }
  }
  UpdateTicDuration();
}

void ChemicalBurnStatMod::DealDamage() {
  const Item* item = sourceItem.get();
  DotStatModifier::DealPulse(character.get(), item, damagePerPeriod,
                             {std::u16string(ItemData::NameForElement(item ? item->element : element))});
}

// Removes this burn's entry, and dead ones with it, so no other burn takes pulses from it.
void ChemicalBurnStatMod::OnDestroy() {
  std::erase_if(pendingApplications, [this](const engine::Handle<ChemicalBurnStatMod>& h) {
    const ChemicalBurnStatMod* entry = h.get();
    return !entry || entry == this;
  });
  DebuffStatMod::OnDestroy();
}

}  // namespace glyphrun
