// The base of every actor in a run. For now the fields and calls that the location run
// relies on, with neutral behaviour: dying raises the death event and leaves the level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/records/Resource.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class FloatingText;
struct Damage;

class Character : public engine::Component {
 public:
  enum class LookDirection : int32_t { None = 0, Left = 1, Right = 2 };
  enum class DeathReason : int32_t {
    Unknown = 0,
    DamageTaken = 1,
    ProjectileImpacted = 2,
    LifetimeEnded = 3,
    DecorationCleanup = 4,
    Unmake = 5,
    SharedDeath = 6,
    Custom = 7,
  };

  std::u16string id;
  std::u16string instanceId;
  std::vector<std::u16string> tags;
  int32_t PositionX = 0;
  int32_t PositionY = 0;
  int32_t PositionZ = 0;
  int32_t sortTiebreaker = 0;
  int32_t Money = 0;
  Data::Resource moneyType = Data::Resource::Xi;
  bool Alive = true;
  bool requiredForLevelCompletion = false;
  int32_t headPivotX = 0;
  int32_t headPivotY = 0;
  LookDirection lookDirection = LookDirection::Right;
  bool hidden = false;
  // The actor's current sprite, or none; it may change while the actor lives.
  engine::Handle<AsciiSprite> mySprite;
  int32_t Hitpoints = 1;
  float Armor = 0;
  float MaxHitpoints = 1;
  int32_t level = 0;
  int32_t lastDrawX = 0;
  int32_t lastDrawY = 0;
  // Template of the texts shown over the actor; none means it shows no text.
  std::string floatingTextPrefab;
  // What the stand-in draws at its feet (0: nothing), so a run can be seen in a grid dump.
  char16_t glyph = 0;

  // Raised on each of the actor's tics.
  engine::Event<Character*> OnUpdateTic;
  engine::Event<Character*, AsciiRenderProcedural&, int, int> OnPostDrawCharacter;
  engine::Event<Character*> OnAddedToLevel;

  // Raised once when any actor dies.
  static inline engine::Event<Character*, DeathReason, const Damage*> OnCharacterDied;
  // Raised for every hit of any actor (after its final hitpoints and armour are recorded) and
  // for every heal.
  static inline engine::Event<Character*, const Damage&> OnCharacterTookDamage;
  static inline engine::Event<Character*, const Damage&> OnCharacterWasHealed;
  // Raised before any actor takes damage; a handler may change the amount (0 cancels the hit).
  static inline engine::Event<Character*, Damage&> OnCharacterGoingToTakeDamage;

  void ReadFields(const engine::TemplateFields& fields) override;

  virtual void Init() {}
  virtual void UpdateTic() { OnUpdateTic.Raise(this); }
  virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void FireOnPostDraw(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void FireOnAddedToLevel();
  // Spawn arguments in record text; the stand-in reads only "requiredForLevelCompletion".
  void ParseArguments(std::u16string_view sjson);
  // Negative levels are kept as 0.
  void SetLevel(int32_t newLevel) { level = newLevel < 0 ? 0 : newLevel; }
  // Removes the actor's buffs and debuffs; it has none until stat modifiers exist.
  void Cleanse() {}
  // Raises the death event once, then leaves the running level and destroys the actor.
  void Die(DeathReason reason);
  // Made from floatingTextPrefab at the actor's head and handed to the running level.
  FloatingText* ShowFloatingText(std::u16string_view message, int32_t delay);

  [[nodiscard]] bool HasTag(std::u16string_view tag) const;
};

}  // namespace glyphrun
