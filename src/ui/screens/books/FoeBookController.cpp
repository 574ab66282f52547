// The foe book's unlocks, totals, save section and craft rule.
#include "ui/screens/books/FoeBookController.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/SightstoneWeapon.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "foundation/Features.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/Version.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "ui/screens/books/FoeBookChapter.h"
#include "ui/screens/books/FoeBookPage.h"

namespace glyphrun {

namespace {

// Tracks which foes are unlocked and which of those are still unread, and lays the book's pages
// out in one flat list. SetUp has to run first: it subscribes to the events that lead to AddUnlock
// and CheckUnlockConditions, then fills chapters and allPages from the child objects, on which the
// page lookups, totals and marks rest. Foe unlocks are stored in unlockedIds and pass through
// Serialize and Parse, while location unlocks are worked out afresh from quests and items.
// AddUnlock adds to newIds, and MarkAsSeen takes ids out again.
bool Contains(const std::vector<std::u16string>& list, std::u16string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Past these the player has long found the book's other road.
constexpr size_t MAX_UNLOCKED_FOR_QUEST_CHECK = 9;
// Tested with <=, so a parchment still triggers the check at 10 unlocks, while the quest check
// uses < and stops at 9.
constexpr size_t MAX_UNLOCKED_FOR_PARCHMENT_CHECK = 10;
constexpr int32_t PARCHMENTS_NEEDED = 3;

}  // namespace

void FoeBookController::Start() { SetUp(); }

// The setUp_ flag makes later calls do nothing; without it each call would add the three handlers
// again.
void FoeBookController::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  SightstoneWeapon::OnSightstoneActivated.Subscribe(this, [this](Character* character) {
    if (character) AddUnlock(character->id);
  });
  if (QuestController* quests = QuestController::singleton()) {
    quests->OnQuestCompleted.Subscribe(this, [this](const Data::Quest&, bool) {
      if (unlockedIds.size() < MAX_UNLOCKED_FOR_QUEST_CHECK) CheckUnlockConditions();
    });
  }
  if (Inventory* inventory = Inventory::singleton()) {
    inventory->OnItemAdded.Subscribe(this, [this](Item* item, int32_t) {
      if (unlockedIds.size() <= MAX_UNLOCKED_FOR_PARCHMENT_CHECK && item && item->id == u"parchment")
        CheckUnlockConditions();
    });
  }
  chapters.clear();
  allPages.clear();
  const engine::Transform& self = transform();
  int32_t start = 2;
  for (int i = 0; i < self.childCount(); ++i) {
    FoeBookChapter* chapter = self.GetChild(i).gameObject().GetComponent<FoeBookChapter>();
    if (!chapter) continue;
    chapter->CollectPages();
    // An odd chapter puts every later one on the wrong side of its spreads.
    if (chapter->pages.size() % 2 != 0) {
      Utils::LogError(u"Foe book chapter " + chapter->id + u" has an odd number of pages (" +
                      ToText(static_cast<int32_t>(chapter->pages.size())) + u").");
    }
    // Positions 0 and 1 are the cover and the index, so the first chapter starts at 2. With 6
    // pages it fills 3 spreads, and the next chapter starts at 5.
    chapter->startingPageIndex = start;
    start += static_cast<int32_t>(chapter->pages.size()) / 2;
    chapters.emplace_back(chapter);
    // Same order as the starting pages: position 5 is content index 3, whose left page is
    // allPages[6], the first after a chapter of 6.
    allPages.insert(allPages.end(), chapter->pages.begin(), chapter->pages.end());
  }
}

bool FoeBookController::IsLocationUnlocked(std::u16string_view id) {
  if (id == u"rocky_plateau") return Inventory::HasItemById(u"zida_rader");
  const QuestController* quests = QuestController::singleton();
  return quests && quests->IsAvailable(id);
}

// For rocky_plateau an entry in unlockedIds does not count; other ids may be open by either road.
bool FoeBookController::HasUnlocked(std::u16string_view id) const {
  if (id == u"rocky_plateau") return IsLocationUnlocked(id);
  return IsLocationUnlocked(id) || Contains(unlockedIds, id);
}

bool FoeBookController::IsNew(std::u16string_view id) const { return Contains(newIds, id); }

void FoeBookController::MarkAsSeen(std::u16string_view id) {
  newIds.erase(std::remove(newIds.begin(), newIds.end(), id), newIds.end());
}

void FoeBookController::AddUnlock(std::u16string_view id) {
  // Stops duplicates, and keeps a foe already turned to from being marked new again.
  if (HasUnlocked(id)) return;
  unlockedIds.emplace_back(id);
  newIds.emplace_back(id);
  if (const Inventory* inventory = Inventory::singleton()) {
    if (Item* book = inventory->GetFirstItemWithId(u"foe_book")) book->SetHasInteracted(false);
  }
}

// Stored ids plus one for each chapter whose location is open: 5 ids and 2 open locations give 7.
int32_t FoeBookController::GetTotalUnlocked() const {
  int32_t total = static_cast<int32_t>(unlockedIds.size());
  for (const engine::Handle<FoeBookChapter>& chapter : chapters) {
    if (!chapter) continue;
    const std::optional<std::u16string> location = chapter->GetLocationUnlockId();
    if (location && IsLocationUnlocked(*location)) ++total;
  }
  return total;
}

int32_t FoeBookController::GetTotalContentAmount() {
  if (totalContentAmount < 1) {
    // Summing onto the initial -1 would come out one short. A total of 0 is worked out again on
    // the next call, so asking before SetUp does not fix it at 0.
    totalContentAmount = 0;
    for (const engine::Handle<FoeBookChapter>& chapter : chapters) {
      if (chapter) totalContentAmount += chapter->contentAmount;
    }
  }
  return totalContentAmount;
}

int32_t FoeBookController::GetPageCount() {
  if (totalPageCount < 1) totalPageCount = static_cast<int32_t>(allPages.size());
  return totalPageCount;
}

FoeBookPage* FoeBookController::PageAt(size_t index) const {
  if (index >= allPages.size()) {
    Utils::LogError(u"The foe book has no page " + ToText(static_cast<int32_t>(index)) + u".");
    return nullptr;
  }
  return allPages[index].get();
}

FoeBookPage* FoeBookController::GetLeftPageForIndex(int32_t contentIndex) const {
  // A negative index is turned into allPages.size(), one past the end, so PageAt logs it and
  // returns null. Content index 3 gives page 6 here and page 7 on the right.
  return contentIndex < 0 ? PageAt(allPages.size()) : PageAt(2 * static_cast<size_t>(contentIndex));
}

FoeBookPage* FoeBookController::GetRightPageForIndex(int32_t contentIndex) const {
  return contentIndex < 0 ? PageAt(allPages.size()) : PageAt(2 * static_cast<size_t>(contentIndex) + 1);
}

// Counts pages rather than ids, so two pages with the same new unlockId add 2.
int32_t FoeBookController::GetNewForChapter(const FoeBookChapter& chapter) const {
  int32_t count = 0;
  for (const engine::Handle<FoeBookPage>& page : chapter.pages) {
    if (page && IsNew(page->unlockId)) ++count;
  }
  return count;
}

std::vector<bool> FoeBookController::GetPageNumbersWithNewContent() const {
  std::vector<bool> marks(4, false);
  for (const engine::Handle<FoeBookChapter>& chapter : chapters) {
    if (!chapter) continue;
    // An empty page handle still adds a false, so the pages after it keep their printed numbers.
    for (const engine::Handle<FoeBookPage>& page : chapter->pages) marks.push_back(page && IsNew(page->unlockId));
  }
  return marks;
}

void FoeBookController::CheckUnlockConditions() {
  const Inventory* inventory = Inventory::singleton();
  QuestController* quests = QuestController::singleton();
  if (!inventory || !quests) return;
  const Item* parchment = inventory->GetFirstItemWithId(u"parchment");
  const bool enoughParchment = parchment && parchment->count >= PARCHMENTS_NEEDED;
  const bool starsReached = !inventory->GetLastTreasure() &&
                            quests->GetStarDifficultyForQuest(u"rocky_plateau") >= 2 &&
                            quests->GetStarDifficultyForQuest(u"virovova_valley") >= 3 &&
                            quests->GetStarDifficultyForQuest(u"caustic_caves") >= 3 &&
                            !Inventory::HasItemById(u"foe_book");
  if (enoughParchment || starsReached) quests->MakeAvailable(u"craft_foe_book");
}

std::u16string FoeBookController::Serialize() const {
  SlimJson::BeginSerialization();
  if (!unlockedIds.empty()) SlimJson::AddProperty(u"ids", unlockedIds);
  if (!newIds.empty()) SlimJson::AddProperty(u"new", newIds);
  return SlimJson::EndSerialization();
}

void FoeBookController::Parse(const std::optional<std::u16string>& text) {
  // Cleared before anything is read, because Serialize leaves out an empty list and a missing
  // array has to load as empty.
  unlockedIds.clear();
  newIds.clear();
  if (!text) return;
  if (auto ids = SlimJson::ParseArray(*text, u"ids")) unlockedIds = std::move(*ids);
  if (Features::PREV_VERSION >= Version(3, 67, 3)) {
    if (auto fresh = SlimJson::ParseArray(*text, u"new")) newIds = std::move(*fresh);
  }
}

// Chapters, pages and cached totals stay, as they come from the child objects and not from
// progress.
void FoeBookController::ClearProgress() {
  unlockedIds.clear();
  newIds.clear();
}

}  // namespace glyphrun
