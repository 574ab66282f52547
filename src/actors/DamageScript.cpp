// What scripts read and change of a hit record: amount and critical flag, its type, the hit
// points and armour before and after, who dealt it, with which weapon, and its tags.
#include <cstddef>
#include <string>

#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Weapon.h"
#include "foundation/core/EnumNames.h"
#include "script/bindings/objects/RWNativeObject.h"
#include "script/bindings/ui/UiValues.h"

namespace glyphrun {

using Runeweave::Value;

void NativeMembers<Damage>::Collect(Damage& record, RuneweaveMembers& m) {
  Damage* d = &record;
  m.getters.push_back({u"amount", [d] { return Value(d->amount); }});
  m.getters.push_back({u"isCritical", [d] { return Value(d->isCritical); }});
  m.getters.push_back({u"type", [d] { return Value(EnumToName(d->type)); }});
  m.getters.push_back({u"startHitpoints", [d] { return Value(d->startHitpoints); }});
  m.getters.push_back({u"endHitpoints", [d] { return Value(d->endHitpoints); }});
  m.getters.push_back({u"hitpointsLost", [d] { return Value(d->hitpointsLost); }});
  m.getters.push_back({u"startArmor", [d] { return Value(d->startArmor); }});
  m.getters.push_back({u"endArmor", [d] { return Value(d->endArmor); }});
  m.getters.push_back({u"armorLost", [d] { return Value(d->armorLost); }});
  // Without an owner the read gives nothing rather than failing.
  m.getters.push_back({u"owner", [d] {
                         Character* owner = d->Owner.get();
                         return owner ? owner->rwObject() : Value();
                       }});
  m.getters.push_back({u"weapon", [d] {
                         const Bullet* bullet = d->bullet.get();
                         Weapon* weapon = bullet ? bullet->weapon() : nullptr;
                         return weapon ? weapon->rwObject() : Value();
                       }});
  m.getters.push_back({u"tags", [d] {
                         std::u16string joined;
                         for (std::size_t i = 0; i < d->tags.size(); ++i) {
                           if (i > 0) joined += u',';
                           joined += d->tags[i];
                         }
                         return Value(joined);
                       }});
  m.setters.push_back({u"amount", [d](const Value& v) { d->amount = UiValues::Int(v); }});
  m.setters.push_back({u"isCritical", [d](const Value& v) { d->isCritical = UiValues::Bool(v); }});
}

}  // namespace glyphrun
