// The section owners of the progress data.
#include "persistence/ProgressSections.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <utility>

#include "actors/OuroborosWeapon.h"
#include "content/quests/CustomQuestsController.h"
#include "content/UndeadCryptIntro.h"
#include "events/EventController.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "foundation/HeroSettings.h"
#include "foundation/SlimJson.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/TreasureFactory.h"
#include "items/cosmetics/CosmeticController.h"
#include "persistence/progress/GoalController.h"
#include "persistence/progress/TalentTreeController.h"
#include "persistence/UISaveState.h"
#include "persistence/progress/XPController.h"
#include "services/platform/AchievementController.h"
#include "services/leaderboards/LeaderboardController.h"
#include "shop/ShopController.h"
#include "ui/screens/books/CraftBookScreen.h"
#include "ui/screens/books/FoeBookController.h"
#include "ui/screens/workstations/MoondialScreen.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"

namespace glyphrun {

namespace {

using Text = ProgressSections::Text;

// Writes, reads and clears the progress data section by section, each through an owner looked up
// by its key. Owners() lists the owners in the order of writing, while READ_ORDER and CLEAR_ORDER
// hold the same keys in orders of their own. Parse and clear report whether the owner existed;
// when it did not, ParseAll puts the section's text into Kept(), from where SerializeAll writes it
// back. Owners from higher layers register through Offer and are looked up at each call, so they
// may arrive after the table is built.
struct Owner {
  std::u16string_view key;
  // Nothing when the owner does not exist.
  std::function<Text()> serialize;
  // False when the owner does not exist.
  std::function<bool(const Text&)> parse;
  std::function<bool()> clear;
};

// Only the getter is stored, and it runs again at each operation, so an owner made or destroyed
// after the table was built is still seen correctly.
template <class T>
Owner InstanceOwner(std::u16string_view key, T* (*get)()) {
  ProgressSections::Operations operations = ProgressSections::OfInstance(get);
  return Owner{key, std::move(operations.serialize), std::move(operations.parse), std::move(operations.clear)};
}

std::map<std::u16string, ProgressSections::Operations, std::less<>>& OfferedOperations() {
  // A static inside the function is built on first use, so Offer works even when it is called
  // during the start-up of another source file.
  static std::map<std::u16string, ProgressSections::Operations, std::less<>> offered;
  return offered;
}

// An owner above the saves: the operations it offered, or those of an owner that does not exist.
Owner OfferedOwner(std::u16string_view key) {
  // The lambda holds a view, not a copy, of the key, so the key's characters must outlive the
  // table; the string literal passed in Owners() does.
  const auto find = [key]() -> const ProgressSections::Operations* {
    const auto it = OfferedOperations().find(key);
    return it != OfferedOperations().end() ? &it->second : nullptr;
  };
  return Owner{key,
               [find]() -> Text {
                 const ProgressSections::Operations* offered = find();
                 return offered ? offered->serialize() : std::nullopt;
               },
               [find](const Text& text) {
                 const ProgressSections::Operations* offered = find();
                 // False means either that nothing was offered or that the offered parse found no
                 // owner. ParseAll treats both alike and keeps the text.
                 return offered && offered->parse(text);
               },
               [find] {
                 const ProgressSections::Operations* offered = find();
                 return offered && offered->clear();
               }};
}

// Owners whose section is class-wide, with the three operations as static members.
template <class T>
Owner StaticOwner(std::u16string_view key) {
  return Owner{key, [] { return Text(T::Serialize()); },
               [](const Text& text) {
                 // The optional is passed on as it is, so T itself decides what a missing section
                 // means. Class-wide state needs no instance, hence the fixed true, and nothing is
                 // ever kept for these sections.
                 T::Parse(text);
                 return true;
               },
               [] {
                 T::ClearProgress();
                 return true;
               }};
}

// Adapts a singleton() that returns a reference to the pointer getter InstanceOwner takes. The
// pointer is never null, so such an owner always counts as existing.
template <class T>
T* Always() {
  return &T::singleton();
}

// The order of this list is the order of the written sections. A new section needs an entry here
// and its key in both order arrays below. The plus before the leaderboard lambda turns it into a
// plain function pointer, which InstanceOwner needs to deduce its type.
const std::vector<Owner>& Owners() {
  static const std::vector<Owner> owners = {
      StaticOwner<HeroSettings>(u"hero_settings"),
      {u"progress_flags", [] { return Text(ProgressFlags::Serialize()); },
       [](const Text& t) {
         // ProgressFlags::Parse takes a text rather than an optional, so the missing section is
         // handled here by clearing the flags.
         if (t) {
           ProgressFlags::Parse(*t);
         } else {
           ProgressFlags::ClearProgress();
         }
         return true;
       },
       [] {
         ProgressFlags::ClearProgress();
         return true;
       }},
      InstanceOwner<QuestController>(u"quest_data", &QuestController::singleton),
      InstanceOwner<Inventory>(u"inventory_data", &Inventory::singleton),
      InstanceOwner<CosmeticController>(u"cosmetics", &CosmeticController::instance),
      InstanceOwner<TreasureFactory>(u"treasure_factory", &TreasureFactory::singleton),
      InstanceOwner<FoeBookController>(u"foe_book", &FoeBookController::singleton),
      StaticOwner<UISaveState>(u"ui_state"),
      {u"shop_states", [] { return Text(ShopController::SerializeShopStates()); },
       [](const Text& t) {
         ShopController::ParseShopStates(t);
         return true;
       },
       [] {
         ShopController::ClearProgress();
         return true;
       }},
      StaticOwner<UndeadCryptIntro>(u"crypt_intro"),
      InstanceOwner<XPController>(u"xp", &XPController::singleton),
      StaticOwner<OuroborosWeapon>(u"ouroboros"),
      InstanceOwner<UtilityBeltKeyShortcuts>(u"utility_belt", &UtilityBeltKeyShortcuts::singleton),
      InstanceOwner<CraftBookScreen>(u"craft_book", &CraftBookScreen::singleton),
      InstanceOwner<AchievementController>(u"achievements", &Always<AchievementController>),
      StaticOwner<MoondialScreen>(u"mutator"),
      InstanceOwner<EventController>(u"events", &EventController::instance),
      InstanceOwner<CustomQuestsController>(u"custom_quests", &CustomQuestsController::singleton),
      InstanceOwner<WeeklyQuestsController>(u"weekly_quest", &WeeklyQuestsController::singleton),
      InstanceOwner<GoalController>(u"goals", &GoalController::singleton),
      InstanceOwner<ILeaderboardService>(u"leaderboards", +[] { return LeaderboardController::singleton; }),
      InstanceOwner<TalentTreeControllerBase>(u"talents", &TalentTreeControllerBase::singleton),
      OfferedOwner(u"zida_rader"),
  };
  return owners;
}

// Differs from the writing order in two places: progress_flags comes before hero_settings, and
// zida_rader comes between events and custom_quests instead of last. The size is fixed, so it must
// grow with the list; raising it without adding a key leaves an entry that matches no owner, and
// OwnerOf throws.
constexpr std::array<std::u16string_view, 23> READ_ORDER = {u"progress_flags",
                                                            u"hero_settings",
                                                            u"quest_data",
                                                            u"inventory_data",
                                                            u"cosmetics",
                                                            u"treasure_factory",
                                                            u"foe_book",
                                                            u"ui_state",
                                                            u"shop_states",
                                                            u"crypt_intro",
                                                            u"xp",
                                                            u"ouroboros",
                                                            u"utility_belt",
                                                            u"craft_book",
                                                            u"achievements",
                                                            u"mutator",
                                                            u"events",
                                                            u"zida_rader",
                                                            u"custom_quests",
                                                            u"weekly_quest",
                                                            u"goals",
                                                            u"leaderboards",
                                                            u"talents"};

// The same as the reading order except that zida_rader is cleared last, after the quests, goals,
// leaderboards and talents.
constexpr std::array<std::u16string_view, 23> CLEAR_ORDER = {
    u"progress_flags", u"hero_settings",    u"quest_data",   u"inventory_data",
    u"cosmetics",      u"treasure_factory", u"foe_book",     u"ui_state",
    u"shop_states",    u"crypt_intro",      u"xp",           u"ouroboros",
    u"utility_belt",   u"craft_book",       u"achievements", u"mutator",
    u"events",         u"custom_quests",    u"weekly_quest", u"goals",
    u"leaderboards",   u"talents",          u"zida_rader"};

// The texts of owners that did not exist when their section was read or cleared.
std::map<std::u16string, std::u16string, std::less<>>& Kept() {
  static std::map<std::u16string, std::u16string, std::less<>> kept;
  return kept;
}

const Owner& OwnerOf(std::u16string_view key) {
  for (const Owner& owner : Owners()) {
    if (owner.key == key) return owner;
  }
  // Reached only when an order array names a key that Owners() lacks, which is a mistake in the
  // tables and not in the save being read.
  throw std::logic_error("no owner for a progress section");
}

}  // namespace

std::vector<std::pair<std::u16string_view, std::u16string>> ProgressSections::SerializeAll() {
  std::vector<std::pair<std::u16string_view, std::u16string>> sections;
  for (const Owner& owner : Owners()) {
    Text text;
    {
      // An owner that raises leaves the shared writer as it found it.
      const SlimJson::WriterCheckpoint checkpoint;
      text = owner.serialize();
    }
    // An absent owner falls back in steps. If xp has no controller but a text was kept for it,
    // that text is written again unchanged; with nothing kept it becomes an empty object. For
    // talents with nothing kept, the section is left out altogether.
    if (!text) {
      const auto kept = Kept().find(owner.key);
      if (kept != Kept().end()) {
        text = kept->second;
      } else if (owner.key != u"talents") {
        text = std::u16string(u"{}");
      }
    }
    // The returned keys are views of the literals in the owner table, so they stay valid after
    // this call, while the texts are moved out to the caller.
    if (text) sections.emplace_back(owner.key, std::move(*text));
  }
  return sections;
}

void ProgressSections::Offer(std::u16string_view key, Operations operations) {
  // A second offer under the same key replaces the first. Offering does not replay a text read
  // earlier: the owner receives its section at the next ParseAll.
  OfferedOperations().insert_or_assign(std::u16string(key), std::move(operations));
}

bool ProgressSections::IsKey(std::u16string_view key) {
  // These two keys have no owner in the table, so they are named here beside the sections.
  return key == u"version" || key == u"rng" ||
         std::find(READ_ORDER.begin(), READ_ORDER.end(), key) != READ_ORDER.end();
}

void ProgressSections::ParseAll(std::u16string_view progressData) {
  for (std::u16string_view key : READ_ORDER) {
    const Text text = SlimJson::Parse(progressData, key);
    // The owner is called even when the section is missing, so that it can reset itself instead of
    // carrying over values from the progress loaded before.
    if (OwnerOf(key).parse(text)) continue;
    if (text) {
      Kept().insert_or_assign(std::u16string(key), *text);
    } else {
      // Without this, a text kept from an earlier load would be written into progress that never
      // had the section.
      Kept().erase(std::u16string(key));
    }
  }
}

void ProgressSections::ClearAll() {
  for (std::u16string_view key : CLEAR_ORDER) {
    // For an absent owner the kept text is its progress, so clearing means forgetting it. The next
    // SerializeAll then writes an empty object for that section, or nothing for talents.
    if (!OwnerOf(key).clear()) Kept().erase(std::u16string(key));
  }
}

void ProgressSections::ResetForTests() {
  ClearAll();
  // ClearAll drops kept texts only where the owner is absent; this also drops those whose owner
  // has come into being since.
  Kept().clear();
}

}  // namespace glyphrun
