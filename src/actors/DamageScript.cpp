// What scripts read and change of a hit record: amount and critical flag, its type, the hit
// points and armour before and after, who dealt it, with which weapon, and its tags.
#include <cstddef>
#include <string>

#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Weapon.h"
#include "foundation/core/EnumNames.h"
#include "script/expose/RWNativeObject.h"
#include "script/expose/UiValues.h"

namespace glyphrun {

using Runeweave::Value;

NativeMemberTable<Damage> NativeMembers<Damage>::Table() {
  NativeMemberTable<Damage> m;
  m.AddGetter(u"amount", [](Damage& d) { return Value(d.amount); })
      .AddGetter(u"isCritical", [](Damage& d) { return Value(d.isCritical); })
      .AddGetter(u"type", [](Damage& d) { return Value(EnumToName(d.type)); })
      .AddGetter(u"startHitpoints", [](Damage& d) { return Value(d.startHitpoints); })
      .AddGetter(u"endHitpoints", [](Damage& d) { return Value(d.endHitpoints); })
      .AddGetter(u"hitpointsLost", [](Damage& d) { return Value(d.hitpointsLost); })
      .AddGetter(u"startArmor", [](Damage& d) { return Value(d.startArmor); })
      .AddGetter(u"endArmor", [](Damage& d) { return Value(d.endArmor); })
      .AddGetter(u"armorLost", [](Damage& d) { return Value(d.armorLost); })
      // Without an owner the read gives nothing rather than failing.
      .AddGetter(u"owner",
                 [](Damage& d) {
                   Character* owner = d.Owner.get();
                   return owner ? owner->rwObject() : Value();
                 })
      .AddGetter(u"weapon",
                 [](Damage& d) {
                   const Bullet* bullet = d.bullet.get();
                   Weapon* weapon = bullet ? bullet->weapon() : nullptr;
                   return weapon ? weapon->rwObject() : Value();
                 })
      .AddGetter(u"tags",
                 [](Damage& d) {
                   std::u16string joined;
                   for (std::size_t i = 0; i < d.tags.size(); ++i) {
                     if (i > 0) joined += u',';
                     joined += d.tags[i];
                   }
                   return Value(joined);
                 })
      .AddSetter(u"amount", [](Damage& d, const Value& v) { d.amount = UiValues::Int(v); })
      .AddSetter(u"isCritical", [](Damage& d, const Value& v) { d.isCritical = UiValues::Bool(v); });
  return m;
}

}  // namespace glyphrun
