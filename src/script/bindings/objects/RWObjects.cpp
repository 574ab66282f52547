// Where engine objects hand out their binding objects: characters, items and sprites through
// the RWScriptableObject of their game object, a location record through the native wrapper it
// keeps for its whole life.
#include "actors/Character.h"
#include "engine/GameObject.h"
#include "foundation/records/Quest.h"
#include "items/Item.h"
#include "render/sprites/AsciiSprite.h"
#include "script/expose/RWNativeObject.h"
#include "script/expose/RWScriptableObject.h"

namespace glyphrun {

using Runeweave::Ref;
using Runeweave::RuneweaveObject;
using Runeweave::Value;

Value Character::rwObject() {
  return Value(RWScriptableObject::Of(gameObject()));
}

Value Item::rwObject() {
  return Value(RWScriptableObject::Of(gameObject()));
}

Value AsciiSprite::rwObject() {
  return Value(RWScriptableObject::Of(gameObject()));
}

Value Data::Quest::rwObject() const {
  if (!binding_.holder) {
    // The wrapper does not own the record that keeps it; the record marks it destroyed when
    // it goes, so scripts that still hold it see null.
    auto* record = const_cast<Data::Quest*>(this);
    RuneweaveObject* object = Runeweave::MakeRef<RWNativeObject<Data::Quest>>(
                                  std::shared_ptr<Data::Quest>(std::shared_ptr<void>(), record))
                                  .Detach();
    binding_.holder = std::shared_ptr<void>(object, [](void* p) {
      auto* held = static_cast<RuneweaveObject*>(p);
      held->SetDestroyed(true);
      held->Release();
    });
  }
  return Value(Ref<RuneweaveObject>(static_cast<RuneweaveObject*>(binding_.holder.get())));
}

}  // namespace glyphrun
