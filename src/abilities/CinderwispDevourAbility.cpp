// The devour of the ignitions: one hit per burning foe, gathered now and struck when the
// Cinderwisp's devour lands.
#include "abilities/CinderwispDevourAbility.h"

#include <memory>
#include <utility>
#include <vector>

#include "abilities/Cinderwisp.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/IgnitionStatMod.h"
#include "game/level/RunMath.h"

namespace glyphrun {

SuperAbilityActivationState* CinderwispDevourAbility::ActivateAbility() {
  SummonDevourAbility::ActivateAbility();
  Cinderwisp* wisp = GetComponent<Cinderwisp>();
  // One record per bearer, in the order the bearers are met.
  struct Hit {
    engine::Handle<Character> bearer;
    Damage damage;
  };
  auto hits = std::make_shared<std::vector<Hit>>();
  const std::vector<engine::Handle<IgnitionStatMod>> burning = IgnitionStatMod::allIgnitions;
  for (size_t i = burning.size(); i-- > 0;) {
    IgnitionStatMod* ignition = burning[i].get();
    if (!ignition || ignition->done) continue;
    // Every ignition is devoured, but only foes are hit: a burning hero or summon is spared.
    Character* bearer = ignition->character.get();
    if (dynamic_cast<Enemy*>(bearer)) {
      Hit* hit = nullptr;
      for (Hit& h : *hits) {
        if (h.bearer.get() == bearer) hit = &h;
      }
      if (hit) {
        hit->damage.amount = RunMath::Add(hit->damage.amount, damagePerIgnite);
      } else {
        Hit fresh{engine::Handle<Character>(bearer), Damage{}};
        fresh.damage.Owner = engine::Handle<Character>(wisp);
        fresh.damage.type = Damage::Type::Super;
        fresh.damage.amount = damagePerIgnite;
        fresh.damage.isCritical = true;
        for (const char16_t* tag : {u"Fire", u"magic", u"Devour", u"activated_ability"})
          fresh.damage.tags.push_back(tag);
        hits->push_back(std::move(fresh));
      }
    }
    ignition->End();
  }
  if (!wisp) return nullptr;
  wisp->PlaySuperAbilityState([hits]() {
    for (Hit& hit : *hits) {
      if (Character* bearer = hit.bearer.get(); bearer && bearer->Alive()) bearer->InflictDamage(hit.damage);
    }
  });
  return nullptr;
}

}  // namespace glyphrun
