// What scripts read of a weapon beyond an item's members: its hand type by name.
#include "actors/Weapon.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

void Weapon::CollectRuneweaveMembers(RuneweaveMembers& members) {
  Item::CollectRuneweaveMembers(members);
  members.getters.push_back(
      {u"handType", [weapon = engine::Handle<Weapon>(this)] { return Runeweave::Value(EnumToName((*weapon).handType)); }});
}

}  // namespace glyphrun
