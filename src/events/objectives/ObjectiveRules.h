// The rules every objective family shares: counted deaths, the foe and boss tests, points by
// the running location's star level, damage dealt, descriptions formatted once, the first
// part's eight locations, the hero's hands, and the matcher of script lines against a
// cosmetic line.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Character.h"
#include "engine/Handle.h"
#include "foundation/core/Format.h"
#include "items/ItemData.h"

namespace glyphrun {

class EventObjectiveBase;
class Hero;
class Level;
class Weapon;
struct Damage;
namespace Data {
struct Quest;
}

namespace ObjectiveRules {

// The first part's locations, in the order the objectives scan them.
[[nodiscard]] const std::vector<std::u16string>& FirstPartLocationIds();

// Reasons DamageTaken and Unmake count; every other reason does not.
[[nodiscard]] bool IsCountedDeath(Character::DeathReason reason);
// An actor of class Enemy or derived.
[[nodiscard]] bool IsFoe(const Character* actor);
[[nodiscard]] bool IsBoss(const Character* actor);
// Ordinal, case-sensitive substring test of the first text for the second.
[[nodiscard]] inline bool Contains(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

// The star level of the location record the running level plays; 0 without one.
[[nodiscard]] int32_t RunningStarLevel();
// The running level's location record id; empty without one.
[[nodiscard]] std::u16string RunningQuestId();
[[nodiscard]] bool RunningQuestIsCustom();
// Adds the running star level, shown as stars, when byDifficulty; else 1 without stars.
void AddCount(EventObjectiveBase& objective, bool byDifficulty);

// An invading foe's defeat: DamageTaken, Unmake or Custom (a scripted end still takes it out of
// the run), of an actor whose id holds the fragment.
[[nodiscard]] bool IsInvaderDefeat(const Character* actor, Character::DeathReason reason,
                                   std::u16string_view foeId);
// Joins the invader to a section that has just spawned: made from the template at the x and y of
// the rightmost character (the later of a tie), in the middle of the record's walkable band, then
// levelled to the highest of minLevel and the section's levels. None in a section holding a boss
// or no foe, or when the template makes no character; returns the invader placed.
Character* PlaceInvader(Level& level, const Data::Quest& quest,
                        const std::vector<engine::Handle<Character>>& spawned,
                        std::u16string_view templatePath, int32_t minLevel);

// What a hit took off: nothing on an actor already down, and no overkill.
[[nodiscard]] int32_t DamageDealt(const Damage& damage);

// Te::xt, without its header here.
[[nodiscard]] std::u16string Te_xt(std::u16string_view tid);
// The text of a text id used as a composite format; a sheet text that is no valid format is
// logged and shown as it stands.
[[nodiscard]] std::u16string FormatText(std::u16string_view formatText, std::span<const FormatArg> args);
template <typename... Args>
[[nodiscard]] std::u16string Describe(std::u16string_view tid, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatText(Te_xt(tid), std::span<const FormatArg>(list.data(), list.size()));
}
// The text with every occurrence of one piece replaced ("<element>" in an item's name).
[[nodiscard]] std::u16string ReplaceAll(std::u16string text, std::u16string_view what, std::u16string_view with);
// "Fire", "AEther": the element's member name, also its damage tag; and in lower case.
[[nodiscard]] std::u16string ElementName(ItemData::Element element);
[[nodiscard]] std::u16string ElementLowerName(ItemData::Element element);

// The running game's hero, or none.
[[nodiscard]] Hero* TheHero();
// A hand (left first) holds a weapon whose id contains the fragment.
[[nodiscard]] bool HeroHoldsContaining(std::u16string_view idFragment);
// A hand (left first) holds a weapon whose id equals the id.
[[nodiscard]] bool HeroHoldsExactly(std::u16string_view itemId);
[[nodiscard]] bool InventoryHas(std::u16string_view itemId);
// The running event has an active objective of that id (or containing it, when partial).
[[nodiscard]] bool EventObjectiveActive(std::u16string_view objectiveId, bool partial);

// A cosmetic line such as "import Pets/Boo" turned into a pattern in one pass: a slash or a
// backslash matches either, a space matches any run of white space, every other character
// stands for itself; letters match in either case. (Escaping first and mapping slashes after
// would also turn the escape's own backslash into a slash class: "Mr.Boo" would never match.)
class CosmeticPattern {
 public:
  CosmeticPattern() = default;
  explicit CosmeticPattern(std::u16string_view cosmeticLine);
  // The line, trimmed, contains a match anywhere.
  [[nodiscard]] bool IsMatch(std::u16string_view line) const;
  // The pattern in regular-expression form, for the record.
  [[nodiscard]] const std::u16string& regexPattern() const { return regex_; }

 private:
  enum class Kind : uint8_t { Literal, Slash, Space };
  struct Token {
    Kind kind;
    char16_t c;
  };
  [[nodiscard]] bool MatchAt(std::u16string_view text, size_t at, size_t token) const;
  std::vector<Token> tokens_;
  std::u16string regex_;
};

// How many program lines match, while the player's script is switched on; stops at the first
// when firstOnly.
[[nodiscard]] int32_t MatchingProgramLines(const CosmeticPattern& pattern, bool firstOnly);

}  // namespace ObjectiveRules
}  // namespace glyphrun
