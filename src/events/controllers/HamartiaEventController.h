// The controller of the "hamartia" event: each day one of the first part's eight locations is
// weak and the seven others strong. While the event runs, strong bosses come five levels higher
// with immunities and weak ones get weaknesses, drawn from a seed shared by every player.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "events/BaseEventController2.h"

namespace glyphrun {

class Character;
class EventObjectiveBase;

class HamartiaEventController : public BaseEventController2,
                                public BaseEventController2::Singleton<HamartiaEventController> {
 public:
  static constexpr std::array<std::u16string_view, 8> WEAKNESS_ORDER = {
      u"fungus_forest", u"icy_ridge",       u"caustic_caves", u"undead_crypt",
      u"temple",        u"virovova_valley", u"bronze_mine",   u"rocky_plateau"};
  static constexpr std::array<std::u16string_view, 13> IMMUNITIES = {
      u"ranged", u"melee",  u"magic", u"physical", u"critical", u"debuff_damage", u"debuff_chill",
      u"Stone",  u"Poison", u"Vigor", u"AEther",   u"Fire",     u"Ice"};
  static constexpr std::array<std::u16string_view, 11> WEAKNESSES = {
      u"ranged", u"melee", u"magic", u"physical", u"critical", u"Stone", u"Poison", u"Vigor", u"AEther", u"Fire", u"Ice"};
  static constexpr float WEAKNESS_DAMAGE_MULTIPLY = 2.0f;
  // Most rejected draws of one call before it gives up.
  static constexpr int32_t MAX_REJECTIONS = 8;

  [[nodiscard]] std::u16string GetEventId() const override { return u"hamartia"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 5; }
  void InitObjectives() override;
  void Activated() override { SetFirstObjectiveTitle(); }
  [[nodiscard]] bool IsRestricted() const override;
  [[nodiscard]] std::u16string GetRestrictionText() const override;
  void ParseMore(std::u16string_view sjson) override;

  // year x 1000 + day of year + 2 of the local date; read anew at every call, so the weak
  // location changes at midnight.
  [[nodiscard]] static int32_t GetChallengeDayIndex();
  [[nodiscard]] static std::u16string GetWeakQuest();
  [[nodiscard]] static bool IsWeakQuest(std::u16string_view questId);
  [[nodiscard]] static bool IsWeakQuest() { return IsWeakQuest(GetCurrentQuestId()); }
  [[nodiscard]] virtual bool IsStrongQuest(std::u16string_view questId) const;
  [[nodiscard]] bool IsStrongQuest() const { return IsStrongQuest(GetCurrentQuestId()); }
  // The parent quest's id while a sub-quest runs, else that of the level's quest.
  [[nodiscard]] static std::u16string GetCurrentQuestId();

  [[nodiscard]] virtual int32_t ProcessEnemy(Character& actor, int32_t proposedLevel);
  [[nodiscard]] bool IsValidEnemy(std::u16string_view characterId);
  [[nodiscard]] int32_t GetEnemyRNGSeed(std::u16string_view characterId);
  void AddImmunities(Character& actor, int32_t amount);
  void AddWeaknesses(Character& actor, int32_t amount);
  void InitEnemyData();
  void SetFirstObjectiveTitle();

  // The one made so far (none before the registry first asks for "hamartia"); tests may put
  // their own in its place.
  [[nodiscard]] static HamartiaEventController* instance() {
    if (replacement) return replacement;
    return Singleton<HamartiaEventController>::instance.get();
  }
  static inline HamartiaEventController* replacement = nullptr;

 private:
  [[nodiscard]] static int32_t GetLocationIndex();
  // An actor is drawn for once: a second SetLevel would otherwise stack its multipliers.
  [[nodiscard]] bool AlreadyDrawn(Character& actor);

  EventObjectiveBase* clearElitesObjective = nullptr;
  std::vector<std::vector<std::u16string>> enemyGroups;
  std::set<std::u16string, std::less<>> validEnemies;
  std::map<std::u16string, int32_t, std::less<>> enemyRngSeeds;
  std::vector<engine::Handle<Character>> drawn_;
};

}  // namespace glyphrun
