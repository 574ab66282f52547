// Spawn arguments of a level actor: one record, or an array of records, each doing the one
// thing its first known key asks (death and clean-up events, drops, treasure, bonus ki).
#include <string>

#include "actors/Character.h"
#include "actors/CharacterBurstSpawner.h"
#include "actors/CharacterCleanupEvent.h"
#include "actors/CharacterDeathEvent.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"
#include "game/level/RunMath.h"
#include "items/TreasureFactory.h"

namespace glyphrun {

namespace {

// Whether the template's object carries an actor.
bool HoldsActor(const engine::Template& prefab) {
  // An entry names its component type, so a throwaway instance is created to ask with dynamic_cast
  // whether it is a Character; derived actor classes count too, and a null probe just fails the
  // cast.
  for (const engine::Template::ComponentEntry& entry : prefab.components) {
    std::unique_ptr<engine::Component> probe = engine::ComponentRegistry::Create(entry.type);
    if (dynamic_cast<Character*>(probe.get())) return true;
  }
  return false;
}

}  // namespace

// A record its enumeration cannot read leaves no component behind, so nothing runs.
template <class T>
void Character::AddParsedComponent(std::u16string_view record) {
  T* component = gameObject().AddComponent<T>();
  try {
    component->Parse(record);
  } catch (const FormatError&) {
    engine::World::Get().Destroy(component);
    // Passed on so that ParseArgumentRecord logs it with the record's text.
    throw;
  }
}

void Character::ParseArguments(std::u16string_view sjson) {
  if (sjson.empty()) return;
  // Only a bracket as the very first character selects the array form; anything else is read as a
  // single record.
  if (sjson.front() != u'[') {
    ParseArgumentRecord(sjson);
    return;
  }
  std::optional<std::vector<std::u16string>> records;
  try {
    // ParseArray reads an array stored under a key, so the bare array is wrapped first: [a,b]
    // becomes {0:[a,b]} and is read back by key 0.
    records = SlimJson::ParseArray(u"{0:" + std::u16string(sjson) + u"}", u"0");
  } catch (const FormatError& e) {
    Utils::LogError(u"Bad spawn arguments for " + GetDebugName() + u": " + engine::Utf8ToUtf16(e.what()));
    // An array that cannot be split is dropped whole, whereas a bad record inside a readable array
    // costs only itself, because ParseArgumentRecord catches its own errors.
    return;
  }
  if (!records) return;
  for (const std::u16string& record : *records) ParseArgumentRecord(record);
}

void Character::ParseArgumentRecord(std::u16string_view record) {
  try {
    // The order of these tests is the precedence: a record with both deathEvent and drop adds the
    // death event and ignores the drop.
    if (auto value = SlimJson::Parse(record, u"deathEvent")) {
      AddParsedComponent<CharacterDeathEvent>(*value);
    } else if (auto cleanup = SlimJson::Parse(record, u"cleanupEvent")) {
      AddParsedComponent<CharacterCleanupEvent>(*cleanup);
    } else if (SlimJson::HasKey(record, u"drop")) {
      ParseDropArgument(record);
    } else if (SlimJson::HasKey(record, u"requiredForLevelCompletion")) {
      try {
        requiredForLevelCompletion = SlimJson::ParseBool(record, u"requiredForLevelCompletion", false);
      } catch (const FormatError&) {
        // An unreadable value counts as false and is not logged, unlike the other keys.
        requiredForLevelCompletion = false;
      }
    } else if (SlimJson::HasKey(record, u"treasureId")) {
      ParseTreasureArgument(record);
    } else if (SlimJson::HasKey(record, u"bonusKi")) {
      const int32_t bonus = SlimJson::ParseInt(record, u"bonusKi", 0);
      // Each record adds to Money, so several bonuses accumulate; zero and negative ones are
      // ignored.
      if (bonus > 0) Money = RunMath::Add(Money, bonus);
    }
  } catch (const FormatError& e) {
    Utils::LogError(u"Bad spawn argument " + std::u16string(record.substr(0, 200)) + u" for " +
                    GetDebugName() + u": " + engine::Utf8ToUtf16(e.what()));
  }
}

void Character::ParseDropArgument(std::u16string_view record) {
  const std::u16string path = SlimJson::Parse(record, u"drop", u"");
  const engine::Template* prefab = path.empty() ? nullptr : Utils::LoadPrefab(engine::Utf16ToUtf8(path));
  // A missing key or empty path also ends here, since no prefab is loaded for it. The check comes
  // before the spawner is added, so a bad drop leaves no component behind.
  if (!prefab || !HoldsActor(*prefab)) {
    Utils::LogError(u"Failed to load drop at " + path + u" for character " + GetDebugName());
    return;
  }
  // The spawner keeps its default Died event, so the drop belongs to this character's death. The
  // fields set below are read when the burst is triggered or runs, not in the spawner's Awake, so
  // filling them after AddComponent works.
  auto* spawner = gameObject().AddComponent<CharacterBurstSpawner>();
  spawner->fixedSpawns = {prefab};
  spawner->ticDelay = SlimJson::ParseInt(record, u"ticDelay", 30);
  spawner->positionOffset = IntPosition(SlimJson::ParseInt(record, u"offsetX", 4), 0, 0);
  AddTravelInfoToSpawner(*spawner, record);
}

void Character::ParseTreasureArgument(std::u16string_view record) {
  TreasureFactory* factory = TreasureFactory::singleton();
  if (!factory) {
    Utils::LogError(u"No treasure factory to add treasure to " + GetDebugName());
    return;
  }
  CharacterBurstSpawner* spawner =
      factory->AddTreasureToCharacter(SlimJson::Parse(record, u"treasureId", u""), *this);
  if (!spawner) return;
  spawner->exceptDeathReasons = SlimJson::ParseEnumArray<DeathReason>(record, u"exceptReasons");
  // Without the key the spawner keeps the offset it came with; with it, y and z become 0 as well.
  if (SlimJson::HasKey(record, u"offsetX"))
    spawner->positionOffset = IntPosition(SlimJson::ParseInt(record, u"offsetX", 0), 0, 0);
  AddTravelInfoToSpawner(*spawner, record);
}

void Character::AddTravelInfoToSpawner(CharacterBurstSpawner& spawner, std::u16string_view sjson) {
  // A missing key sets 0 and so switches the drift off, even if the spawner had one before.
  // travelX is then left alone, as AddTravel ignores it without tics.
  spawner.travelTics = SlimJson::ParseInt(sjson, u"travelTics", 0);
  if (spawner.travelTics > 0) spawner.travelX = SlimJson::ParseFloat(sjson, u"travelX", 0);
}

}  // namespace glyphrun
