// The foe book's model: the layout of its chapters, unlocks by the sight stone and by the
// locations, its save section across versions, and the two roads to the craft quest.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/SightstoneWeapon.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "content/QuestExceptions.h"
#include "foundation/Features.h"
#include "foundation/SlimJson.h"
#include "foundation/Version.h"
#include "game/quests/QuestTestSupport.h"
#include "items/Inventory.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureItem.h"
#include "persistence/ProgressSections.h"
#include "ui/UiComponents.h"
#include "ui/screens/books/FoeBookChapter.h"
#include "ui/screens/books/FoeBookController.h"
#include "ui/screens/books/FoeBookPage.h"

namespace glyphrun {
namespace {

// The first two ids are also the chapters that MakePlain builds, so a chapter's location can be
// looked up as a quest. The third has no chapter there and serves the star conditions.
constexpr std::u16string_view QUESTS =
    u"{quests:[{id:rocky_plateau},{id:virovova_valley},{id:caustic_caves}]}";
// The craft quest goes to Load as its second text, apart from the locations. CraftOpen asks
// whether it is available.
constexpr std::u16string_view WORKSTATION = u"{quests:[{id:craft_foe_book,workstation:True,oneShot:True}]}";

// A chapter's pages from their unlock ids ("-" for an empty one).
std::u16string Chapter(std::u16string_view id, const std::vector<std::u16string>& unlockIds) {
  // Chapter(u"a", {u"a", u"-"}) gives
  // {type:FoeBookChapter,id:a,children:[{type:FoeBookPage,unlockId:a},{type:FoeBookPage,unlockId:""}]}.
  std::u16string text = u"{type:FoeBookChapter,id:" + std::u16string(id) + u",children:[";
  for (size_t i = 0; i < unlockIds.size(); ++i) {
    if (i > 0) text += u",";
    text += u"{type:FoeBookPage,unlockId:" + (unlockIds[i] == u"-" ? std::u16string(u"\"\"") : unlockIds[i]) + u"}";
  }
  return text + u"]}";
}

// Joins the quest fixture with an inventory and item prototypes, so that the book's model can be
// tested without its screen. Make builds the controller from text, and the tests then feed it
// through Give, Sight and the quests' stars and availability. Results are read from the
// controller's lists or, for the craft quest, through CraftOpen.
class FoeBookControllerTest : public testing_quests::QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    // Any version from 3.67.3 on lets Parse read the new ids. The round trip below depends on
    // that, and the version test sets its own values.
    Features::PREV_VERSION = Version(3, 70, 0);
    RegisterUiComponents();
    protos = std::make_unique<itemtest::Prototypes>();
    for (const char* id : {"parchment", "zida_rader", "foe_book"}) protos->AddPlain(engine::Utf8ToUtf16(id));
    // The chest is a TreasureItem and not a plain item, so that GetLastTreasure can find it.
    protos->Add(u"{type:TreasureItem,id:chest}");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    Load(QUESTS, WORKSTATION);
  }
  void TearDown() override {
    // The version and the progress sections are static and would otherwise carry over into the
    // next test.
    Features::PREV_VERSION = {};
    ProgressSections::ResetForTests();
    engine::World::Reset();
    QuestTest::TearDown();
  }

  // The controller made from its template text and set up as on its first frame.
  FoeBookController* Make(const std::vector<std::u16string>& chapters) {
    std::u16string text = u"{type:FoeBookController,children:[";
    for (size_t i = 0; i < chapters.size(); ++i) text += (i > 0 ? u"," : u"") + chapters[i];
    text += u"]}";
    std::string error;
    // The parsed template is kept in a member, so it lives as long as the test and not just until
    // Make returns. A second call replaces it.
    parsed_ = engine::Templates::Parse(text, "FoeBookTest", error);
    EXPECT_TRUE(parsed_) << error;
    engine::GameObject* object = engine::Templates::Instantiate(*parsed_);
    auto* controller = object->GetComponent<FoeBookController>();
    controller->SetUp();
    return controller;
  }
  // Eight pages in two chapters, the last one blank. Spread i shows pages 2i and 2i + 1, so the
  // valid spread indexes are 0 to 3. The first two pages of a chapter carry the chapter's own id,
  // which makes them its location spread.
  FoeBookController* MakePlain() {
    return Make({Chapter(u"rocky_plateau", {u"rocky_plateau", u"rocky_plateau", u"rock_lizard", u"vulture"}),
                 Chapter(u"virovova_valley", {u"virovova_valley", u"virovova_valley", u"field_rat", u"-"})});
  }
  void Give(std::u16string_view id, int count = 1) {
    // The reward is made from a prototype, so the id must be one that protos holds. The parchment
    // tests call nothing on the controller after this, so the gift alone has to lead to the check
    // for the craft quest.
    inventory->AddItem(inventory->MakeReward(id, 1, false), count, false);
  }
  void Sight(std::u16string_view foeId) {
    // A new foe is made on every call, so two calls with one id stand for two foes of the same
    // kind.
    auto* foe = engine::World::Get().CreateGameObject("Foe")->AddComponent<Character>();
    foe->id = std::u16string(foeId);
    SightstoneWeapon::OnSightstoneActivated.Raise(foe);
  }
  bool CraftOpen() const { return quests->IsAvailable(u"craft_foe_book"); }

  std::unique_ptr<itemtest::Prototypes> protos;
  Inventory* inventory = nullptr;

 private:
  std::optional<engine::Template> parsed_;
};

TEST_F(FoeBookControllerTest, ChaptersStartAfterTheirPredecessorsHalvedPageCounts) {
  FoeBookController* book = Make({Chapter(u"a", {u"a", u"a", u"x", u"y"}),
                                  Chapter(u"b", {u"b", u"b", u"p", u"p", u"-", u"q"}),
                                  Chapter(u"c", {u"c", u"c"})});
  ASSERT_EQ(book->chapters.size(), 3U);
  // The first chapter starts at 2 and the next ones add half the page counts before them: 2 + 4/2
  // = 4, then 4 + 6/2 = 7. The last chapter takes one more index, up to 8, and the index count of
  // 9 is one above that.
  EXPECT_EQ(book->chapters[0]->startingPageIndex, 2);
  EXPECT_EQ(book->chapters[1]->startingPageIndex, 4);
  EXPECT_EQ(book->chapters[2]->startingPageIndex, 7);
  EXPECT_EQ(book->GetPageCount(), 12);
  EXPECT_EQ(book->GetBookPageIndexCount(), 9);
  // Runs of equal ids: the location spread once, "p" over two pages once, the blank skipped.
  EXPECT_EQ(book->chapters[0]->contentAmount, 3);
  EXPECT_EQ(book->chapters[1]->contentAmount, 3);
  EXPECT_EQ(book->GetTotalContentAmount(), 7);
  // Here the index counts spreads from the first chapter on, without the 2 that startingPageIndex
  // adds. Spread 2 starts at page 4, the first of chapter b, and the right page of spread 3 is
  // page 7.
  EXPECT_EQ(book->GetLeftPageForIndex(2)->unlockId, u"b");
  EXPECT_EQ(book->GetRightPageForIndex(3)->unlockId, u"p");
  EXPECT_EQ(*book->chapters[1]->GetLocationUnlockId(), u"b");
}

TEST_F(FoeBookControllerTest, ContentCountsRunsOfEqualIdsAcrossBlanks) {
  struct Case {
    std::vector<std::u16string> ids;
    int runs;
  };
  // A blank is skipped without ending a run, so a, blank, a is one run. Another id does end it, so
  // a, b, a makes three although a comes twice.
  const std::vector<Case> cases = {{{}, 0},
                                   {{u""}, 0},
                                   {{u"a", u"a"}, 1},
                                   {{u"a", u"", u"a"}, 1},
                                   {{u"a", u"b", u"a"}, 3},
                                   {{u"", u"a", u"b", u"b"}, 2}};
  for (const Case& c : cases) EXPECT_EQ(FoeBookChapter::CountContent(c.ids), c.runs);
}

TEST_F(FoeBookControllerTest, AnOddChapterIsAnErrorAndStillStartsTheNextByHalf) {
  FoeBookController* book = Make({Chapter(u"a", {u"a", u"a", u"x"}), Chapter(u"b", {u"b", u"b"})});
  EXPECT_TRUE(log.HasError("Foe book chapter a has an odd number of pages (3)."));
  // Half of 3 rounds down to 1, so the second chapter starts at 2 + 1 = 3.
  EXPECT_EQ(book->chapters[1]->startingPageIndex, 3);
  EXPECT_EQ(book->GetBookPageIndexCount(), 5);
}

TEST_F(FoeBookControllerTest, APageOutsideTheBookIsAnErrorAndNoPage) {
  FoeBookController* book = MakePlain();
  // With eight pages, the left page of spread 4 would be page 8, one past the end. Spread -1 lies
  // before the start.
  EXPECT_EQ(book->GetLeftPageForIndex(4), nullptr);
  EXPECT_EQ(book->GetRightPageForIndex(-1), nullptr);
  EXPECT_TRUE(log.HasError("The foe book has no page"));
}

TEST_F(FoeBookControllerTest, TheSightStoneUnlocksAFoeOnceAndMarksTheBookNew) {
  FoeBookController* book = MakePlain();
  Give(u"foe_book");
  Item* owned = inventory->GetFirstItemWithId(u"foe_book");
  // The item is marked as handled first, so the check below can tell that the sighting took the
  // mark back.
  owned->SetHasInteracted(true);
  Sight(u"vulture");
  Sight(u"vulture");
  EXPECT_EQ(book->unlockedIds, std::vector<std::u16string>{u"vulture"});
  EXPECT_EQ(book->newIds, std::vector<std::u16string>{u"vulture"});
  EXPECT_FALSE(owned->hasInteracted());
  EXPECT_TRUE(book->HasUnlocked(u"vulture"));
  EXPECT_EQ(book->GetNewForChapter(*book->chapters[0]), 1);
  const std::vector<bool> marks = book->GetPageNumbersWithNewContent();
  // The marks have four more entries than the book's eight pages, two for each index before the
  // first chapter. allPages[3] therefore lands at 3 + 4 = 7.
  ASSERT_EQ(marks.size(), 12U);
  EXPECT_TRUE(marks[7]);  // allPages[3], printed page 3 + 4
  EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 1);
  // Seeing a page removes its id from the new ones and leaves the unlock in place.
  book->MarkAsSeen(u"vulture");
  EXPECT_FALSE(book->IsNew(u"vulture"));
  EXPECT_TRUE(book->HasUnlocked(u"vulture"));
}

TEST_F(FoeBookControllerTest, LocationsCountByTheirOwnRule) {
  FoeBookController* book = MakePlain();
  EXPECT_EQ(book->GetTotalUnlocked(), 0);
  // An available quest is enough to unlock this location. Together with the field rat it makes 2.
  quests->MakeAvailable(u"virovova_valley");
  Sight(u"field_rat");
  EXPECT_EQ(book->GetTotalUnlocked(), 2);
  // Rocky plateau only by the zida rader, available or not.
  quests->MakeAvailable(u"rocky_plateau");
  EXPECT_FALSE(book->HasUnlocked(u"rocky_plateau"));
  EXPECT_EQ(book->GetTotalUnlocked(), 2);
  Give(u"zida_rader");
  // The quest is closed again on purpose: with the zida rader held, the location stays unlocked
  // without it.
  quests->MakeUnavailable(u"rocky_plateau");
  EXPECT_TRUE(book->HasUnlocked(u"rocky_plateau"));
  EXPECT_EQ(book->GetTotalUnlocked(), 3);
  // A location the sight stone once named does not count twice.
  Sight(u"virovova_valley");
  // The list still holds only field_rat, because the location's id is not entered among the foes.
  EXPECT_TRUE(book->unlockedIds.size() == 1);
}

TEST_F(FoeBookControllerTest, TheSectionWritesOnlyWhatItHasAndReadsNewFrom3673On) {
  FoeBookController* book = MakePlain();
  // With no unlocks the section leaves both keys out and does not write empty lists.
  EXPECT_FALSE(SlimJson::HasKey(book->Serialize(), u"ids"));
  EXPECT_FALSE(SlimJson::HasKey(book->Serialize(), u"new"));
  Sight(u"vulture");
  Sight(u"field_rat");
  // The field rat stays in the ids but leaves the new ones, so the two lists in the text differ.
  book->MarkAsSeen(u"field_rat");
  const std::u16string text = book->Serialize();
  struct Case {
    Version version;
    std::vector<std::u16string> fresh;
  };
  for (const Case& c : {Case{Version(3, 67, 2), {}}, Case{Version(3, 67, 3), {u"vulture"}},
                        Case{Version(4, 0, 0), {u"vulture"}}}) {
    // The version has to be set before Parse, which decides by it whether the new ids are read.
    // The unlocked ids are read at every version: 3.67.2 gives both foes and nothing new, 3.67.3
    // also gives the vulture as new.
    Features::PREV_VERSION = c.version;
    book->Parse(text);
    EXPECT_EQ(book->unlockedIds, (std::vector<std::u16string>{u"vulture", u"field_rat"}));
    EXPECT_EQ(book->newIds, c.fresh) << c.version.minor << "." << c.version.revision;
  }
  // A missing section empties both lists, so nothing from the last loaded text remains.
  book->Parse(std::nullopt);
  EXPECT_TRUE(book->unlockedIds.empty() && book->newIds.empty());
  book->Parse(u"{}");
  EXPECT_TRUE(book->unlockedIds.empty());
}

TEST_F(FoeBookControllerTest, TheSectionRoundTripsThroughTheProgressData) {
  FoeBookController* book = MakePlain();
  Sight(u"vulture");
  std::u16string progress = u"{";
  for (const auto& [key, text] : ProgressSections::SerializeAll()) {
    // SerializeAll returns the sections as key and text. Only the foe book's is put back into the
    // progress text, under its own key.
    if (key == u"foe_book") progress += u"foe_book:" + text;
  }
  progress += u"}";
  // Clearing first proves that the ids checked below come from the parsed text and are not left
  // over.
  ProgressSections::ClearAll();
  EXPECT_TRUE(book->unlockedIds.empty());
  ProgressSections::ParseAll(progress);
  EXPECT_EQ(book->unlockedIds, std::vector<std::u16string>{u"vulture"});
  EXPECT_EQ(book->newIds, std::vector<std::u16string>{u"vulture"});
}

TEST_F(FoeBookControllerTest, TheThirdParchmentOpensTheCraft) {
  MakePlain();
  Give(u"parchment");
  Give(u"parchment");
  EXPECT_FALSE(CraftOpen());
  Give(u"parchment");
  EXPECT_TRUE(CraftOpen());
}

TEST_F(FoeBookControllerTest, ParchmentsNoLongerCountPastTenFoes) {
  FoeBookController* book = MakePlain();
  // Eleven made-up ids, foe_0 to foe_10, none of them on a page of the book. They still count
  // towards the limit.
  for (int i = 0; i < 11; ++i) book->AddUnlock(u"foe_" + engine::Utf8ToUtf16(std::to_string(i)));
  Give(u"parchment", 3);
  EXPECT_FALSE(CraftOpen());
}

TEST_F(FoeBookControllerTest, TheStarsOpenTheCraftOnAQuestCompletedUnlessAChestIsHeld) {
  MakePlain();
  quests->SetStarDifficultyForQuest(2, u"rocky_plateau");
  quests->SetStarDifficultyForQuest(3, u"virovova_valley");
  quests->SetStarDifficultyForQuest(3, u"caustic_caves");
  Give(u"chest");
  // The test needs a held treasure, so it stops here if the chest was not taken as one.
  ASSERT_NE(inventory->GetLastTreasure(), nullptr);
  quests->FireOnComplete(*quests->GetQuestById(u"caustic_caves"), false);
  EXPECT_FALSE(CraftOpen());
  inventory->RemoveItemById(u"chest");
  // Removing the chest is followed by another completed quest, and it is that completion that
  // repeats the check.
  quests->FireOnComplete(*quests->GetQuestById(u"caustic_caves"), false);
  EXPECT_TRUE(CraftOpen());
}

TEST_F(FoeBookControllerTest, TheStarsDoNotOpenTheCraftBelowTheirMarksOrWithTheBookOwned) {
  FoeBookController* book = MakePlain();
  quests->SetStarDifficultyForQuest(2, u"rocky_plateau");
  quests->SetStarDifficultyForQuest(3, u"virovova_valley");
  // The stars 2, 3 and 3 open the craft in the test above. Here the last is one short, which is
  // enough to keep it closed.
  quests->SetStarDifficultyForQuest(2, u"caustic_caves");
  book->CheckUnlockConditions();
  EXPECT_FALSE(CraftOpen());
  quests->SetStarDifficultyForQuest(3, u"caustic_caves");
  // The stars now suffice, so the owned book is the one thing left that can keep the craft closed.
  Give(u"foe_book");
  book->CheckUnlockConditions();
  EXPECT_FALSE(CraftOpen());
}

TEST_F(FoeBookControllerTest, CompletingTheCraftTurnsTheParchmentsIntoTheBook) {
  MakePlain();
  // One parchment more than the three that open the craft, to show that the whole stack goes.
  Give(u"parchment", 4);
  int intros = 0;
  QuestExceptions::scheduleFoeBookIntro = [&intros] { ++intros; };
  QuestExceptions::AfterQuestCompleted(*quests->GetQuestById(u"craft_foe_book"));
  // The hook is static and its lambda refers to the local intros, so it must be emptied before the
  // test returns.
  QuestExceptions::scheduleFoeBookIntro = {};
  EXPECT_TRUE(Inventory::HasItemById(u"foe_book"));
  EXPECT_FALSE(Inventory::HasItemById(u"parchment"));
  EXPECT_EQ(intros, 1);
}

TEST_F(FoeBookControllerTest, WithoutABookToMakeTheParchmentsStay) {
  // The old set is destroyed before the new one is built. A plain assignment would build the new
  // one first, and both would exist for a moment.
  protos.reset();
  protos = std::make_unique<itemtest::Prototypes>();
  protos->AddPlain(u"parchment");
  Give(u"parchment", 3);
  QuestExceptions::AfterQuestCompleted(*quests->GetQuestById(u"craft_foe_book"));
  EXPECT_TRUE(log.HasError("Could not make the foe book"));
  // The parchments are used up only once the book could be made, so the failure leaves all 3.
  EXPECT_EQ(inventory->GetFirstItemWithId(u"parchment")->count, 3);
}

}  // namespace
}  // namespace glyphrun
