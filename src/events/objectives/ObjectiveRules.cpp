// The shared rules of the objective families.
#include "events/objectives/ObjectiveRules.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "events/EventHooks.h"
#include "events/EventObjectiveBase.h"
#include "events/objectives/ObjectiveNews.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/FormatError.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "items/Inventory.h"
#include "script/InvariantCase.h"
#include "script/WhiteSpace.h"

namespace glyphrun::ObjectiveRules {

// Answers what objectives ask about a run: whether a death counts, which quest record is played,
// what a hit took off, what the hero holds and which script lines match a cosmetic. The answers
// are read afresh from the running level, hero or event controller, so they hold for the moment of
// the call, and a missing source gives zero, empty or false. AddCount and PlaceInvader act on the
// objective or level passed in. CosmeticPattern keeps state: its constructor turns a line into
// tokens, which IsMatch then tries at each position of a script line through MatchAt.
const std::vector<std::u16string>& FirstPartLocationIds() {
  static const std::vector<std::u16string> ids = {u"rocky_plateau", u"virovova_valley", u"caustic_caves",
                                                  u"fungus_forest", u"undead_crypt",    u"bronze_mine",
                                                  u"icy_ridge",     u"temple"};
  return ids;
}

bool IsCountedDeath(Character::DeathReason reason) {
  return reason == Character::DeathReason::DamageTaken || reason == Character::DeathReason::Unmake;
}

// Null gives false, because a dynamic_cast of a null pointer is null.
bool IsFoe(const Character* actor) { return dynamic_cast<const Enemy*>(actor) != nullptr; }

bool IsBoss(const Character* actor) { return actor != nullptr && actor->HasTag(u"boss"); }

namespace {
// The pointer is borrowed from the level's questData, so the callers below read it at once and do
// not keep it.
const Data::Quest* RunningRecord() {
  const Level* level = ActorRun::TheLevel();
  return level && level->questData ? level->questData.get() : nullptr;
}
}  // namespace

int32_t RunningStarLevel() {
  const Data::Quest* quest = RunningRecord();
  return quest ? quest->level : 0;
}

// A record without an id gives the same empty text as no running level, so callers cannot tell the
// two apart.
std::u16string RunningQuestId() {
  const Data::Quest* quest = RunningRecord();
  return quest && quest->id ? *quest->id : std::u16string();
}

bool RunningQuestIsCustom() {
  const Data::Quest* quest = RunningRecord();
  return quest && quest->isCustomQuest;
}

// By difficulty, a location of 5 stars adds 5 points shown as 5 stars; without a running record
// the star level is 0 and so is the amount added.
void AddCount(EventObjectiveBase& objective, bool byDifficulty) {
  if (byDifficulty) {
    const int32_t stars = RunningStarLevel();
    objective.AddProgress(stars, stars);
  } else {
    objective.AddProgress(1, 0);
  }
}

// The id test is a substring test, so variants whose id merely contains foeId count too. Custom is
// added here and not in IsCountedDeath, which keeps scripted ends out of ordinary kill counts.
bool IsInvaderDefeat(const Character* actor, Character::DeathReason reason, std::u16string_view foeId) {
  if (!actor || !Contains(actor->id, foeId)) return false;
  return IsCountedDeath(reason) || reason == Character::DeathReason::Custom;
}

Character* PlaceInvader(Level& level, const Data::Quest& quest,
                        const std::vector<engine::Handle<Character>>& spawned,
                        std::u16string_view templatePath, int32_t minLevel) {
  const Character* reference = nullptr;
  bool anyFoe = false;
  int32_t invaderLevel = minLevel;
  for (const engine::Handle<Character>& h : spawned) {
    const Character* c = h.get();
    if (!c) continue;
    // Returns before anything is made, so a section with a boss stays as it was, wherever in the
    // list the boss stands.
    if (c->HasTag(u"boss")) return nullptr;
    anyFoe = anyFoe || IsFoe(c);
    // Characters that are no foes can be the reference too. The >= lets a later one win a tie:
    // with x of 10, 24 and 24 the third is taken.
    if (!reference || c->PositionX >= reference->PositionX) reference = c;
    // Starts from minLevel and only rises: minLevel 3 with section levels 2 and 5 gives 5, with
    // levels 1 and 2 it stays 3.
    invaderLevel = std::max(invaderLevel, c->level);
  }
  if (!anyFoe || !reference) return nullptr;
  // Taken before the template is made: making it may run code that changes the section.
  const int32_t x = reference->PositionX;
  const int32_t y = reference->PositionY;
  engine::GameObject* made = Utils::InstantiatePrefab(engine::Utf16ToUtf8(templatePath));
  Character* invader = made ? made->GetComponent<Character>() : nullptr;
  if (!invader) {
    // The template made an object without a Character; it is destroyed so that it does not stay
    // behind in the world.
    if (made) engine::World::Get().Destroy(made);
    return nullptr;
  }
  invader->PositionX = x;
  invader->PositionY = y;
  // Whole-number middle of the band: limits 4 and 9 give 6.
  invader->PositionZ = (quest.walkLimitTop + quest.walkLimitBot) / 2;
  level.AddCharacter(invader);
  invader->SetLevel(invaderLevel);
  EventHooks::Trace("event objective: invader " + engine::Utf16ToUtf8(invader->id) + " at level " +
                    std::to_string(invaderLevel));
  return invader;
}

int32_t DamageDealt(const Damage& damage) {
  if (damage.startHitpoints <= 0) return 0;
  if (damage.endHitpoints < 0) {
    // endHitpoints is negative here and holds the overkill, so adding it removes the excess: 20
    // hitpoints hit for 30 end at -10, and 30 + -10 gives 20. The sum is done unsigned because
    // signed overflow would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(damage.amount) + static_cast<uint32_t>(damage.endHitpoints));
  }
  return damage.amount;
}

std::u16string Te_xt(std::u16string_view tid) { return Te::xt(tid); }

std::u16string FormatText(std::u16string_view formatText, std::span<const FormatArg> args) {
  try {
    return FormatWith(formatText, args);
  } catch (const FormatError&) {
    // The exception ends here, so one bad text costs its arguments but does not stop the objective
    // from being built.
    Utils::LogError(u"An objective's text is no valid format: " + std::u16string(formatText));
    return std::u16string(formatText);
  }
}

std::u16string ReplaceAll(std::u16string text, std::u16string_view what, std::u16string_view with) {
  // An empty piece is found at every position, so without this return the loop below would never
  // end.
  if (what.empty()) return text;
  // The search resumes behind the inserted text, so a replacement that contains the piece is not
  // replaced again: "a" by "aa" in "ba" gives "baa" and stops.
  for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

std::u16string ElementName(ItemData::Element element) { return EnumToName(element); }

std::u16string ElementLowerName(ItemData::Element element) {
  return Runeweave::ToLowerInvariant(EnumToName(element));
}

Hero* TheHero() { return ActorRun::TheHero(); }

namespace {
// Runs the test on the left weapon and goes on to the right one only if the left is missing or
// fails. An empty hand is skipped, so the test gets a real weapon each time.
template <class Test>
bool AnyHand(Test test) {
  const Hero* hero = TheHero();
  if (!hero) return false;
  const Weapon* left = hero->LeftHand();
  if (left && test(*left)) return true;
  const Weapon* right = hero->RightHand();
  return right && test(*right);
}
}  // namespace

bool HeroHoldsContaining(std::u16string_view idFragment) {
  return AnyHand([&](const Weapon& w) { return Contains(w.id, idFragment); });
}

bool HeroHoldsExactly(std::u16string_view itemId) {
  return AnyHand([&](const Weapon& w) { return w.id == itemId; });
}

bool InventoryHas(std::u16string_view itemId) { return Inventory::HasItemById(itemId); }

bool EventObjectiveActive(std::u16string_view objectiveId, bool partial) {
  const EventController* events = EventController::instance();
  return events != nullptr && events->IsObjectiveActive(objectiveId, partial);
}

// Each character feeds two results: tokens_, which the matching uses, and regex_, which is only
// text to read. A change to the rules must be made in both, or the reported pattern no longer
// describes the real one.
CosmeticPattern::CosmeticPattern(std::u16string_view cosmeticLine) {
  static constexpr std::u16string_view META = u".$^{[(|)*+?";
  for (const char16_t c : cosmeticLine) {
    if (c == u'/' || c == u'\\') {
      tokens_.push_back({Kind::Slash, c});
      regex_ += u"[\\\\/]";
    } else if (c == u' ') {
      tokens_.push_back({Kind::Space, c});
      regex_ += u"\\s+";
    } else {
      const std::u16string lower = Runeweave::ToLowerInvariant(std::u16string_view(&c, 1));
      // Stored in lower case because IsMatch lowers the script line before comparing; a capital
      // kept here could not match.
      tokens_.push_back({Kind::Literal, lower.empty() ? c : lower[0]});
      // The escape goes into regex_ alone. The token keeps the plain character, so "Mr.Boo" needs
      // a real dot.
      if (META.find(c) != std::u16string_view::npos) regex_ += u'\\';
      regex_ += c;
    }
  }
}

// Tries to match the tokens from the given index on against the text starting exactly at the given
// position, one token per call. Text left over after the last token does not matter.
bool CosmeticPattern::MatchAt(std::u16string_view text, size_t at, size_t token) const {
  // Tested before the end of the text, so that a match may finish on the line's last character.
  if (token == tokens_.size()) return true;
  const Token& t = tokens_[token];
  if (at >= text.size()) return false;
  switch (t.kind) {
    case Kind::Slash:
      return (text[at] == u'/' || text[at] == u'\\') && MatchAt(text, at + 1, token + 1);
    case Kind::Literal:
      return text[at] == t.c && MatchAt(text, at + 1, token + 1);
    case Kind::Space: {
      // With no white space at this position the run is empty, the loop does not start and the
      // match fails. Two space tokens in a row need at least two characters: the first takes both,
      // the second fails, and the first then gives one back.
      size_t end = at;
      while (end < text.size() && Runeweave::IsWhiteSpace(text[end])) ++end;
      // Longest run first, then shorter ones, as the regular expression backtracks.
      for (size_t stop = end; stop > at; --stop) {
        if (MatchAt(text, stop, token + 1)) return true;
      }
      return false;
    }
  }
  return false;
}

bool CosmeticPattern::IsMatch(std::u16string_view line) const {
  size_t begin = 0;
  size_t end = line.size();
  while (begin < end && Runeweave::IsWhiteSpace(line[begin])) ++begin;
  while (end > begin && Runeweave::IsWhiteSpace(line[end - 1])) --end;
  const std::u16string lower = Runeweave::ToLowerInvariant(line.substr(begin, end - begin));
  // A pattern without tokens matches every line, a blank one included; the loop below would not
  // run for an empty text and would say no.
  if (tokens_.empty()) return true;
  for (size_t at = 0; at < lower.size(); ++at) {
    if (MatchAt(lower, at, 0)) return true;
  }
  return false;
}

// A script that is switched off gives no lines and so 0. With firstOnly the result is 0 or 1,
// which suits callers that only ask whether there is a match.
int32_t MatchingProgramLines(const CosmeticPattern& pattern, bool firstOnly) {
  const auto lines = ObjectiveNews::ProgramLines();
  if (!lines) return 0;
  int32_t count = 0;
  for (const std::u16string& line : *lines) {
    if (!pattern.IsMatch(line)) continue;
    ++count;
    if (firstOnly) break;
  }
  return count;
}

}  // namespace glyphrun::ObjectiveRules
