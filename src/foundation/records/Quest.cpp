// Reading, writing and completing quest records.
#include "foundation/records/Quest.h"

#include "engine/Text.h"
#include "foundation/DateWrapper.h"
#include "foundation/Features.h"
#include "foundation/Utils.h"
#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Turns quest text into Quest values and back, fills the gaps of one record from another, and
// looks up encounters by id. FromString gives each absent key a default, then may derive a timer
// and request the icon. CopyUnsetValuesFrom sees a gap in an unset value, a zero, Resource::None
// or NO_LIMIT, so those defaults decide what a record can inherit. It also drops the encounter
// cache, which GetEncounter builds again at its next call from the sequel root's list and the
// record's own.
bool Quest::IsReleased() const {
  return DateWrapper::Now() >= releaseDate;
}

// A quest read from text without the keys differs from a default-constructed one: seconds is 0
// instead of 10, and the walk-to-spawn distances are 0 instead of 3 and 20.
Quest Quest::FromString(std::u16string_view sjson) {
  using detail::ParseRecord;
  using detail::ParseRecords;
  Quest q;
  q.name = SlimJson::Parse(sjson, u"name");
  q.id = SlimJson::Parse(sjson, u"id");
  q.sequel = SlimJson::Parse(sjson, u"sequel");
  q.level = SlimJson::ParseInt(sjson, u"level", 0);
  q.releaseDate = SlimJson::ParseDateTime(sjson, u"releaseDate", Features::RELEASE_DATE);
  q.lockedMessage = SlimJson::Parse(sjson, u"lockedMessage");
  q.procGenLevel = SlimJson::ParseInt(sjson, u"procGenLevel", 0);
  q.iconId = SlimJson::Parse(sjson, u"iconId");
  q.seconds = SlimJson::ParseInt(sjson, u"seconds", 0);
  q.resourceCollected = SlimJson::ParseEnum<Resource>(sjson, u"resourceCollected");
  q.costs = ParseRecords<Cost>(sjson, u"costs");
  q.rewards = ParseRecords<Cost>(sjson, u"rewards");
  q.firstRewards = ParseRecords<Cost>(sjson, u"firstRewards");
  q.deathHeadstone = SlimJson::ParseBool(sjson, u"deathHeadstone", true);
  q.requiredQuests = SlimJson::ParseArray(sjson, u"requiredQuests");
  q.requiredFlags = SlimJson::ParseArray(sjson, u"requiredFlags");
  q.requiredItems = SlimJson::ParseArray(sjson, u"requiredItems");
  q.onPlay = ParseRecord<FlagChanges>(sjson, u"onPlay");
  q.onLeave = ParseRecord<FlagChanges>(sjson, u"onLeave");
  q.onDeath = ParseRecord<FlagChanges>(sjson, u"onDeath");
  q.onComplete = ParseRecord<FlagChanges>(sjson, u"onComplete");
  // Read only when the key is there, so that an explicit false stays distinct from an absent key:
  // CopyUnsetValuesFrom keeps the first and fills the second.
  if (SlimJson::HasKey(sjson, u"safe")) q.safe = SlimJson::ParseBool(sjson, u"safe", false);
  q.oneShot = SlimJson::ParseBool(sjson, u"oneShot", false);
  q.workstation = SlimJson::ParseBool(sjson, u"workstation", false);
  q.isGate = SlimJson::ParseBool(sjson, u"isGate", false);
  q.isGateShop = SlimJson::ParseBool(sjson, u"isGateShop", false);
  q.restoreAIonInventoryBack = SlimJson::ParseBool(sjson, u"restoreAIonInventoryBack", true);
  q.customCompletionLogic = SlimJson::ParseBool(sjson, u"customCompletionLogic", false);
  q.hideHUD = SlimJson::ParseBool(sjson, u"hideHUD", false);
  q.hideTopHUD = SlimJson::ParseBool(sjson, u"hideTopHUD", false);
  q.twoWay = SlimJson::ParseBool(sjson, u"twoWay", false);
  q.hideTwoWay = SlimJson::ParseBool(sjson, u"hideTwoWay", false);
  q.showNewIndicator = SlimJson::ParseBool(sjson, u"showNewIndicator", true);
  q.customIndicator = SlimJson::Parse(sjson, u"customIndicator");
  q.markAsSeen = SlimJson::ParseBool(sjson, u"markAsSeen", false);
  q.sort = SlimJson::ParseInt(sjson, u"sort", 0);
  q.background = SlimJson::Parse(sjson, u"background");
  q.foreground = SlimJson::Parse(sjson, u"foreground");
  q.walkLimitTop = SlimJson::ParseInt(sjson, u"walkLimitTop", 0);
  q.walkLimitBot = SlimJson::ParseInt(sjson, u"walkLimitBot", 0);
  q.initialHeroX = SlimJson::ParseInt(sjson, u"initialHeroX", 0);
  q.initialHeroZ = SlimJson::ParseInt(sjson, u"initialHeroZ", 0);
  // Absence is NO_LIMIT here, not 0, so a camera limit of 0 is a real value that is kept when gaps
  // are filled.
  q.cameraLimitX = SlimJson::ParseInt(sjson, u"cameraLimitX", NO_LIMIT);
  q.cameraLimitSection = SlimJson::ParseInt(sjson, u"cameraLimitSection", NO_LIMIT);
  q.minWalkToSpawn = SlimJson::ParseInt(sjson, u"minWalkToSpawn", 0);
  q.maxWalkToSpawn = SlimJson::ParseInt(sjson, u"maxWalkToSpawn", 0);
  // The list moves into a shared constant vector, so copying the quest later copies a pointer and
  // not the encounters.
  if (auto list = ParseRecords<Encounter>(sjson, u"encounters"))
    q.encounters = SharedRecords<Encounter>(std::move(*list));
  q.fixedEncounters = ParseRecords<Encounter>(sjson, u"fixedEncounters");
  q.emptyAreas = ParseRecords<Range>(sjson, u"emptyAreas");
  q.triggers = ParseRecords<Trigger>(sjson, u"triggers");
  q.expectedTreasureId = SlimJson::Parse(sjson, u"expectedTreasureId");
  q.eliteIds = SlimJson::ParseArray(sjson, u"eliteIds");
  q.eliteEncounters = SlimJson::ParseInt(sjson, u"eliteEncounters", 0);
  q.sections = ParseRecords<QuestSection>(sjson, u"sections");
  q.outro = ParseRecord<StoryBit>(sjson, u"outro");
  q.progressBar = SlimJson::Parse(sjson, u"progressBar");
  q.timeProgress = ParseRecord<TimeProgress>(sjson, u"timeProgress");
  // One-shot and workstation quests with a time limit run on a timer.
  if (!q.timeProgress && (q.oneShot || q.workstation) && q.seconds >= 1) {
    // A timeProgress given in the text takes precedence, and seconds of 0 or less make no timer.
    // Once stored, the derived timer is treated like one from the text by ToString and
    // CopyUnsetValuesFrom.
    TimeProgress timer;
    // The test comes before the multiplication because signed overflow is undefined. With 90
    // seconds the result is 90000; 2147483 is the largest count that is multiplied, and 2147484
    // gives NO_LIMIT.
    timer.durationMilliseconds = q.seconds <= NO_LIMIT / 1000 ? q.seconds * 1000 : NO_LIMIT;
    q.timeProgress = timer;
  }
  // Reading a quest has this side effect: it requests the icon's prefab by its UTF-8 name. An icon
  // id taken over later by CopyUnsetValuesFrom makes no such request there.
  if (q.iconId && !q.iconId->empty()) Utils::PreloadAsyncPrefab(engine::Utf16ToUtf8(*q.iconId));
  return q;
}

// SlimJson holds the text being built, so every property must be added between BeginSerialization
// and EndSerialization.
std::u16string Quest::ToString() const {
  using detail::AddIfSet;
  using detail::AddRecordIfSet;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"name", name);
  SlimJson::AddProperty(u"id", id);
  SlimJson::AddProperty(u"sequel", sequel);
  SlimJson::AddProperty(u"level", level);
  // An earlier date is left out, and reading the text back then gives RELEASE_DATE in its place.
  if (releaseDate >= Features::RELEASE_DATE) SlimJson::AddProperty(u"releaseDate", releaseDate);
  AddIfSet(u"lockedMessage", lockedMessage);
  SlimJson::AddProperty(u"procGenLevel", procGenLevel);
  SlimJson::AddProperty(u"seconds", seconds);
  SlimJson::AddProperty(u"resourceCollected", std::u16string_view(EnumToName(resourceCollected)));
  SlimJson::AddProperty(u"costs", costs);
  SlimJson::AddProperty(u"rewards", rewards);
  AddIfSet(u"firstRewards", firstRewards);
  if (!deathHeadstone) SlimJson::AddProperty(u"deathHeadstone", false);
  AddIfSet(u"requiredQuests", requiredQuests);
  AddIfSet(u"requiredFlags", requiredFlags);
  AddIfSet(u"requiredItems", requiredItems);
  // Tests whether the value is set, not whether it is true: an explicit false is written, and an
  // unset value stays unset after reading.
  if (safe) SlimJson::AddProperty(u"safe", *safe);
  SlimJson::AddProperty(u"oneShot", oneShot);
  SlimJson::AddProperty(u"workstation", workstation);
  SlimJson::AddProperty(u"isGate", isGate);
  SlimJson::AddProperty(u"isGateShop", isGateShop);
  SlimJson::AddProperty(u"restoreAIonInventoryBack", restoreAIonInventoryBack);
  SlimJson::AddProperty(u"customCompletionLogic", customCompletionLogic);
  SlimJson::AddProperty(u"hideHUD", hideHUD);
  SlimJson::AddProperty(u"hideTopHUD", hideTopHUD);
  if (twoWay) SlimJson::AddProperty(u"twoWay", true);
  if (hideTwoWay) SlimJson::AddProperty(u"hideTwoWay", true);
  SlimJson::AddProperty(u"showNewIndicator", showNewIndicator);
  SlimJson::AddProperty(u"customIndicator", customIndicator);
  SlimJson::AddProperty(u"markAsSeen", markAsSeen);
  SlimJson::AddProperty(u"sort", sort);
  SlimJson::AddProperty(u"background", background);
  SlimJson::AddProperty(u"foreground", foreground);
  SlimJson::AddProperty(u"walkLimitTop", walkLimitTop);
  SlimJson::AddProperty(u"walkLimitBot", walkLimitBot);
  SlimJson::AddProperty(u"initialHeroX", initialHeroX);
  SlimJson::AddProperty(u"initialHeroZ", initialHeroZ);
  // NO_LIMIT is what the reader assumes for a missing key, so it need not be written.
  if (cameraLimitX != NO_LIMIT) SlimJson::AddProperty(u"cameraLimitX", cameraLimitX);
  if (cameraLimitSection != NO_LIMIT) SlimJson::AddProperty(u"cameraLimitSection", cameraLimitSection);
  SlimJson::AddProperty(u"minWalkToSpawn", minWalkToSpawn);
  SlimJson::AddProperty(u"maxWalkToSpawn", maxWalkToSpawn);
  // An empty SharedRecords holds a null pointer, so it must be tested before it is dereferenced.
  if (encounters) SlimJson::AddProperty(u"encounters", *encounters);
  AddIfSet(u"fixedEncounters", fixedEncounters);
  AddIfSet(u"emptyAreas", emptyAreas);
  AddIfSet(u"triggers", triggers);
  SlimJson::AddProperty(u"expectedTreasureId", expectedTreasureId);
  AddIfSet(u"eliteIds", eliteIds);
  if (eliteEncounters != 0) SlimJson::AddProperty(u"eliteEncounters", eliteEncounters);
  AddIfSet(u"sections", sections);
  SlimJson::AddProperty(u"iconId", iconId);
  AddRecordIfSet(u"outro", outro);
  SlimJson::AddProperty(u"progressBar", progressBar);
  AddRecordIfSet(u"timeProgress", timeProgress);
  return SlimJson::EndSerialization();
}

namespace {

// Only a missing value counts as unset. An empty text or an empty list is a value and stays, which
// lets a record override the other's list with nothing.
template <class T>
void TakeIfUnset(std::optional<T>& mine, const std::optional<T>& theirs) {
  if (!mine) mine = theirs;
}

// Copies the pointer alone; both records then refer to the same constant list.
template <class R>
void TakeIfUnset(SharedRecords<R>& mine, const SharedRecords<R>& theirs) {
  if (!mine) mine = theirs;
}

// Zero stands for unset, so an explicit 0 cannot be told from a gap: 0 and 5 give 5, while 3 and 5
// give 3. Negative numbers count as set.
void TakeIfZero(int32_t& mine, int32_t theirs) {
  if (mine == 0) mine = theirs;
}

}  // namespace

// Call it with the closest source first: for the values filled as gaps, what an earlier call has
// supplied is no longer a gap for the next one.
void Quest::CopyUnsetValuesFrom(const Quest& quest) {
  // Records are values here, so what the other record holds is copied rather than shared.
  TakeIfUnset(name, quest.name);
  TakeIfUnset(id, quest.id);
  TakeIfUnset(sequel, quest.sequel);
  TakeIfUnset(lockedMessage, quest.lockedMessage);
  TakeIfUnset(iconId, quest.iconId);
  TakeIfUnset(costs, quest.costs);
  TakeIfUnset(rewards, quest.rewards);
  TakeIfUnset(requiredQuests, quest.requiredQuests);
  TakeIfUnset(requiredFlags, quest.requiredFlags);
  TakeIfUnset(requiredItems, quest.requiredItems);
  TakeIfUnset(onPlay, quest.onPlay);
  TakeIfUnset(onComplete, quest.onComplete);
  TakeIfUnset(background, quest.background);
  TakeIfUnset(foreground, quest.foreground);
  TakeIfUnset(encounters, quest.encounters);
  TakeIfUnset(fixedEncounters, quest.fixedEncounters);
  TakeIfUnset(emptyAreas, quest.emptyAreas);
  TakeIfUnset(triggers, quest.triggers);
  TakeIfUnset(expectedTreasureId, quest.expectedTreasureId);
  TakeIfUnset(eliteIds, quest.eliteIds);
  TakeIfUnset(progressBar, quest.progressBar);
  // A timer derived from the source's seconds comes along although seconds itself is not copied: a
  // one-shot source of 30 seconds hands over 30000 milliseconds.
  TakeIfUnset(timeProgress, quest.timeProgress);
  if (!sections) sections = QuestSection::Copy(quest.sections);

  TakeIfZero(level, quest.level);
  if (resourceCollected == Resource::None) resourceCollected = quest.resourceCollected;
  TakeIfZero(sort, quest.sort);
  TakeIfZero(walkLimitTop, quest.walkLimitTop);
  TakeIfZero(walkLimitBot, quest.walkLimitBot);
  TakeIfZero(initialHeroX, quest.initialHeroX);
  TakeIfZero(initialHeroZ, quest.initialHeroZ);
  TakeIfZero(eliteEncounters, quest.eliteEncounters);
  if (cameraLimitX == NO_LIMIT) cameraLimitX = quest.cameraLimitX;
  if (cameraLimitSection == NO_LIMIT) cameraLimitSection = quest.cameraLimitSection;

  // Takes the resolved answer, so safe is set after this call even if the source left it unset.
  // That false then holds against a later source that is safe.
  if (!safe) safe = quest.IsSafe();
  deathHeadstone = quest.deathHeadstone;
  // These flags have no unset state, so true on either side wins, and an explicit false here does
  // not hold back the source's true.
  oneShot = oneShot || quest.oneShot;
  workstation = workstation || quest.workstation;
  isGate = isGate || quest.isGate;
  isGateShop = isGateShop || quest.isGateShop;
  customCompletionLogic = customCompletionLogic || quest.customCompletionLogic;
  hideHUD = hideHUD || quest.hideHUD;
  hideTopHUD = hideTopHUD || quest.hideTopHUD;
  twoWay = twoWay || quest.twoWay;
  showNewIndicator = showNewIndicator || quest.showNewIndicator;
  markAsSeen = markAsSeen || quest.markAsSeen;
  // Joined with "and" because its default is true: false on either side must survive.
  restoreAIonInventoryBack = restoreAIonInventoryBack && quest.restoreAIonInventoryBack;
  // The assignment empties the cache. Without it, a map built before this call would miss
  // encounters that were just taken over.
  encounterDict_ = EncounterCache();
}

// Returns a copy, so the caller's encounter does not depend on the cache. After the first call,
// changes made directly to encounters or sequelRoot go unnoticed until the cache is dropped, by
// CopyUnsetValuesFrom or by assigning to the record.
std::optional<Encounter> Quest::GetEncounter(std::u16string_view encounterId) const {
  // A null map means not built yet. A quest without encounters gets an empty map, which is not
  // null, so it is not built again.
  if (!encounterDict_.byId) {
    auto byId = std::make_unique<std::unordered_map<std::u16string, Encounter>>();
    auto addAll = [&byId](const SharedRecords<Encounter>& list) {
      if (!list) return;
      for (const Encounter& e : *list) {
        // Encounters without an id cannot be looked up and are skipped; of several with one id in
        // a list, the last stays.
        if (e.id) (*byId)[*e.id] = e;  // own encounters, added last, replace the root's
      }
    };
    // The locked pointer keeps the root alive while its list is copied. An unset or expired link
    // gives null, and only the own list counts. With a and b in the root and b and c here, a comes
    // from the root, b and c from this quest.
    if (auto root = sequelRoot.lock()) addAll(root->encounters);
    addAll(encounters);
    encounterDict_.byId = std::move(byId);
  }
  if (auto it = encounterDict_.byId->find(std::u16string(encounterId)); it != encounterDict_.byId->end()) {
    return it->second;
  }
  // A miss is not remembered, so each further request for the same id warns again.
  Utils::LogWarning(u"No encounter with id " + std::u16string(encounterId) + u" found for quest " +
                    id.value_or(u"") + u"|" + sequel.value_or(u""));
  return std::nullopt;
}

}  // namespace glyphrun::Data
