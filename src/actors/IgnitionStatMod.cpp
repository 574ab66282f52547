// The shared list of ignitions, the restart and the pulses.
#include "actors/IgnitionStatMod.h"

#include "actors/Character.h"
#include "actors/DotStatModifier.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"
#include "items/Item.h"

namespace glyphrun {

// Deals a damage pulse each time its own counter reaches ticPeriod, and keeps itself in a list
// shared by all ignitions. A new ignition sets the elapsed time of those already listed back to 0,
// so they run on for longer. Ending or destroying one takes it off that list.
void IgnitionStatMod::ReadFields(const engine::TemplateFields& fields) {
  DebuffStatMod::ReadFields(fields);
  ticPeriod = fields.Int("ticPeriod", ticPeriod);
  damagePerPeriod = fields.Int("damagePerPeriod", damagePerPeriod);
}

// Runs before this one is listed, so only earlier ignitions restart. No character is compared, so
// those on other characters restart too.
void IgnitionStatMod::Init() {
  DebuffStatMod::Init();
  std::erase_if(allIgnitions, [](const engine::Handle<IgnitionStatMod>& h) { return !h; });
  for (size_t i = 0; i < allIgnitions.size(); ++i) {
    if (IgnitionStatMod* running = allIgnitions[i].get()) running->ElapsedTics = 0;
  }
  allIgnitions.push_back(engine::Handle<IgnitionStatMod>(this));
}

void IgnitionStatMod::UpdateTic() {
  DebuffStatMod::UpdateTic();
  if (done) return;
  dotElapsedTics = RunMath::Add(dotElapsedTics, 1);
  // With a ticPeriod of 10, pulses fall on tics 10, 20 and so on, counted from 0.
  if (dotElapsedTics != ticPeriod) return;
  dotElapsedTics = 0;
  const Item* item = sourceItem.get();
  DotStatModifier::DealPulse(
      character.get(), item, damagePerPeriod,
      {u"Ignition", u"magic", std::u16string(ItemData::NameForElement(item ? item->element : element))});
}

void IgnitionStatMod::End() {
  if (done) return;
  RemoveFromCollection();
  DebuffStatMod::End();
}

void IgnitionStatMod::OnDestroy() {
  RemoveFromCollection();
  DebuffStatMod::OnDestroy();
}

void IgnitionStatMod::RemoveFromCollection() {
  // Walks from the back so that erasing an entry does not shift those still to be visited.
  for (size_t i = allIgnitions.size(); i-- > 0;) {
    const IgnitionStatMod* entry = allIgnitions[i].get();
    if (!entry || entry == this) allIgnitions.erase(allIgnitions.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace glyphrun
