// Cosmetic collections: entries and keys, loading with its data faults, weighted drops, the
// final skin, sets and their pop-ups, the skins' names and colours, and the save section.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "engine/World.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/cosmetics/Cosmetic.h"
#include "items/cosmetics/CosmeticController.h"
#include "foundation/ColorConstants.h"
#include "ui/SequentialPopupManager.h"

namespace glyphrun {
namespace {

using itemtest::LogLines;
using itemtest::Prototypes;
using E = ItemData::Element;
using Entry = CosmeticController::ItemEntry;

// Next(n) answers are given by the test, in order; 0 once they run out.
class DrawsRandom : public engine::IRandom {
 public:
  // With no list given, the queue is empty and the generator answers 0 to any draw.
  explicit DrawsRandom(std::vector<int> draws = {}) : draws_(draws.begin(), draws.end()) {}
  int Next() override { return Take(); }
  // The bound is recorded so that a test can check the weights it was built from. The scripted
  // answer is not clamped to that bound, so the script itself must stay inside it.
  int Next(int maxExclusive) override {
    bounds.push_back(maxExclusive);
    return Take();
  }
  // The scripted value is an offset from the minimum here, and the bounds are not recorded.
  int Next(int minInclusive, int /*maxExclusive*/) override { return minInclusive + Take(); }
  double NextDouble() override { return 0; }
  void NextBytes(std::span<std::uint8_t> /*buffer*/) override {}
  std::vector<int> bounds;

 private:
  int Take() {
    if (draws_.empty()) return 0;
    const int d = draws_.front();
    draws_.pop_front();
    return d;
  }
  std::deque<int> draws_;
};

// Three commons, two rares, one set and the final skin make seven skins. The set "axe" is named
// after its reward, and its members sword and bow are also commons, so collecting those two
// commons completes it.
constexpr std::u16string_view GOLD =
    u"{id:gold,prefab:skins/gold,final_item:wand,commons:[sword,bow,shield],rares:[\"axe:Ice\",\"wand:Ice\"],"
    u"sets:[axe],axe:[sword,bow]}";

class CosmeticsTest : public testing::Test {
 protected:
  void SetUp() override {
    // These four carry an element placeholder in their names and have no element of their own. The
    // axe below has a fixed name and the element Fire, which the set reward takes over.
    for (const char16_t* id : {u"sword", u"bow", u"shield", u"wand"})
      protos.Add(u"{type:Weapon,id:" + std::u16string(id) + u",displayName:<element> Blade,isSocketed:True}");
    protos.Add(u"{type:Weapon,id:axe,displayName:Axe,element:Fire}");
    protos.Add(u"{type:GoldenCosmetic,id:gold,labelColor:#FFD000}");
    protos.Add(u"{type:PrismaticCosmetic,id:prism}");
    // The three components belong to objects in the world, so the fixture keeps plain pointers to
    // them.
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    popups = engine::World::Get().CreateGameObject("Popups")->AddComponent<SequentialPopupManager>();
    controller = engine::World::Get().CreateGameObject("Cosmetics")->AddComponent<CosmeticController>();
  }
  // Loads the collection on first use and returns the same one afterwards, so progress made
  // earlier in a test is still there. Tests that need the collection absent must run their checks
  // before calling this.
  CosmeticController::Collection& Gold() {
    if (!controller->GetCollection(u"gold")) controller->AddCollection(GOLD, "gold");
    return *controller->GetCollection(u"gold");
  }

  Prototypes protos;
  Inventory* inventory = nullptr;
  SequentialPopupManager* popups = nullptr;
  CosmeticController* controller = nullptr;
};

// A missing element reads as Stone and is left out again when written. The key is the id followed
// by the element, with "z" standing for Stone. The new mark is not part of the key, so "wand" and
// "wand;new" share the key wandz.
TEST_F(CosmeticsTest, EntriesHaveATextFormAndAKey) {
  struct Case {
    const char16_t* text;
    const char16_t* id;
    E element;
    bool isNew;
    const char16_t* key;
  };
  const Case cases[] = {
      {u"wand:Fire;new", u"wand", E::Fire, true, u"wandFire"},
      {u"wand", u"wand", E::Stone, false, u"wandz"},
      {u"wand;new", u"wand", E::Stone, true, u"wandz"},
      {u"bow:AEther", u"bow", E::AEther, false, u"bowAEther"},
  };
  for (const Case& c : cases) {
    const Entry e = Entry::FromString(c.text);
    EXPECT_EQ(e.itemId, c.id);
    EXPECT_EQ(e.element, c.element);
    EXPECT_EQ(e.isNew, c.isNew);
    EXPECT_EQ(e.GetDictionaryKey(), c.key);
    EXPECT_EQ(e.ToString(), c.text);
  }
}

TEST_F(CosmeticsTest, LoadingSizesTheCollectionAndSkipsBadData) {
  LogLines log;
  // "sword:All" expands to five entries, one per element from AEther at index 0 to Vigor at index
  // 4. The plain sword follows as the sixth, with Stone, and does not count as a repeat.
  controller->AddCollection(u"{id:all,prefab:skins/gold,final_item:wand,commons:[\"sword:All\",sword],rares:[],sets:[]}",
                            "all");
  const auto* all = controller->GetCollection(u"all");
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->commons.size(), 6u);
  EXPECT_EQ(all->commons[0].element, E::AEther);
  EXPECT_EQ(all->commons[4].element, E::Vigor);
  EXPECT_EQ(all->commons[5].element, E::Stone);
  EXPECT_EQ(Gold().totalCollectionSize, 7);  // 3 commons, 2 rares, 1 set, the final skin

  // The id is already taken, so this second definition is refused and the loaded gold collection
  // stays in place.
  controller->AddCollection(u"{id:gold,commons:[],rares:[],sets:[]}", "again");
  EXPECT_EQ(log.CountErrors("repeats or lacks its id 'gold'"), 1);
  // Three faults in one definition: a repeated common, no rares, and a set without its member
  // list. Each is logged once and the collection is still loaded.
  controller->AddCollection(u"{id:odd,commons:[bow,bow],sets:[x]}", "odd");
  EXPECT_EQ(log.CountErrors("repeats the entry bowz"), 1);
  EXPECT_EQ(log.CountErrors("has no \"rares\""), 1);
  EXPECT_EQ(log.CountErrors("has no \"x\""), 1);
  EXPECT_EQ(controller->GetCollection(u"odd")->totalCollectionSize, 3);
  // These are all, gold and odd; the refused second gold adds nothing.
  EXPECT_EQ(controller->collections.size(), 3u);
}

TEST_F(CosmeticsTest, DropsWeighRaresOneAndCommonsFourThenGiveTheFinalSkin) {
  auto& gold = Gold();
  // One scripted answer for each of the three draws that a drop makes.
  DrawsRandom first({0, 0, 0});
  Cosmetic* skin = controller->AddRandomCosmeticToInventory(first, std::nullopt);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(first.bounds, (std::vector<int>{5, 2 + 4 * 3, 2}));  // draw 0 of 14 is a rare
  // The third draw picks among the two rares, and index 0 is axe:Ice.
  EXPECT_EQ(skin->targetItem->GetDictionaryKey(), u"axeIce");
  EXPECT_EQ(skin->GetName(), u"Golden Axe");
  // The red part of the label colour #FFD000 is FF, which is 1.0 as a float.
  EXPECT_EQ(skin->GetLabelColor().r, 1.0f);
  EXPECT_EQ(inventory->cosmetics.size(), 1u);

  // With 2 commons and 1 rare left, 1 draw in 9 picks the rare.
  gold.remainingCommons.resize(2);
  gold.remainingRares.resize(1);
  int rares = 0;
  // Two commons of weight 4 and one rare of weight 1 give 9 possible answers. Trying each of them
  // once makes the count exact, with no statistics involved.
  for (int d = 0; d < 9; ++d) {
    DrawsRandom r({0, d, 0});
    Cosmetic* s = controller->AddRandomCosmeticToInventory(r, u"gold");
    // The wand is not among the commons, so its id alone tells that the rare was drawn.
    rares += s->targetItem->itemId == u"wand" ? 1 : 0;
    // Both lists are put back after each drop, so that every pass starts from the same total
    // weight of 9.
    gold.remainingCommons.assign(gold.commons.begin(), gold.commons.begin() + 2);
    // The first rare, axe:Ice, stays out because the first drop already gave it.
    gold.remainingRares.assign(gold.rares.begin() + 1, gold.rares.end());
  }
  EXPECT_EQ(rares, 1);

  // Six collected: the next drop is the final skin, and then nothing is left to drop.
  controller->ClearProgress();
  for (const Entry& e : gold.commons) controller->MarkAsCollected(e, gold);
  for (const Entry& e : gold.rares) controller->MarkAsCollected(e, gold);
  controller->MarkAsCollected(Entry(u"axe", E::Fire), gold);  // the set's reward
  ASSERT_EQ(gold.collectedItems.size(), 6u);
  // No scripted answers are needed: only the final skin is left, and any draw made would answer 0.
  DrawsRandom none;
  Cosmetic* final = controller->AddRandomCosmeticToInventory(none, std::nullopt);
  ASSERT_NE(final, nullptr);
  EXPECT_TRUE(final->IsFinalCollectionItem());
  // All seven skins are now owned. A further request returns null and logs an error naming the
  // collection, so callers must expect a null result.
  EXPECT_FALSE(controller->HasCosmeticsToDrop(true, std::nullopt));
  LogLines log;
  EXPECT_EQ(controller->AddRandomCosmeticToInventory(none, std::nullopt), nullptr);
  EXPECT_EQ(log.CountErrors("Couldn't find a valid cosmetic entry for collection gold"), 1);
}

TEST_F(CosmeticsTest, SetMembersQueueAPopUpEachAndCompleteTheReward) {
  auto& gold = Gold();
  // The sword is the first of the set's two members, so an unlock opens but the reward is still
  // pending.
  controller->MakeCosmeticAndAddToInventory(Entry(u"sword", E::Stone), gold);
  ASSERT_TRUE(controller->HasActiveSetUnlocks());
  EXPECT_FALSE(controller->activeUnlocks.front()->unlockReward);
  controller->MakeCosmeticAndAddToInventory(Entry(u"bow", E::Stone), gold);
  // Each drop queues its own pop-up although both share a single unlock record.
  EXPECT_EQ(popups->popupQueue.size(), 2u);
  ASSERT_EQ(controller->activeUnlocks.size(), 1u);  // both drops in the one pending unlock
  const auto unlock = controller->PopActiveSetUnlocks();
  // The indexes are positions in the set's member list [sword,bow], in the order gained.
  EXPECT_EQ(unlock->unlockIndexes, (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(unlock->unlockReward);
  EXPECT_EQ(unlock->rewardName, u"Golden Axe");
  EXPECT_TRUE(gold.GetOwnedCosmeticItemEntry(u"axe", E::Fire));  // the reward keeps its prototype's element
  // Only two skins were asked for. The third is the axe, added by completing the set.
  EXPECT_EQ(inventory->cosmetics.size(), 3u);
  EXPECT_FALSE(controller->HasActiveSetUnlocks());

  // A named collection drops before its release date; an unnamed request ignores it.
  gold.releaseDate = engine::DateTime::MaxValue();
  EXPECT_FALSE(controller->HasCosmeticsToDrop(false, std::nullopt));
  EXPECT_TRUE(controller->HasCosmeticsToDrop(false, u"gold"));
}

TEST_F(CosmeticsTest, SavedAndReadBackGiveTheSameSkinsColoursAndWornSkins) {
  // This collection has no sets, so the two skins made below bring no reward with them.
  controller->AddCollection(u"{id:prism,prefab:skins/prism,final_item:wand,commons:[sword,bow],rares:[],sets:[]}",
                            "prism");
  auto& prism = *controller->GetCollection(u"prism");
  auto* coloured = dynamic_cast<PrismaticCosmetic*>(controller->MakeCosmeticAndAddToInventory(Entry(u"sword", E::Stone), prism));
  auto* plain = dynamic_cast<PrismaticCosmetic*>(controller->MakeCosmeticAndAddToInventory(Entry(u"bow", E::Stone), prism));
  ASSERT_TRUE(coloured && plain);
  // A prismatic skin without a chosen colour falls back to grey for its label.
  EXPECT_EQ(plain->GetLabelColor().r, ColorConstants::thirdGrey.r);
  // The alpha of 0.5 differs from 1 on purpose of the check below: only red, green and blue
  // survive the save.
  coloured->SetCustomColor(engine::Color{1, 0, 0, 0.5f});
  // Interacting clears the new mark, which is how the entry read back can be expected not to be
  // new.
  coloured->SetHasInteracted(true);
  auto* worn = dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(u"sword"), 1, false));
  worn->cosmeticId = u"prism";
  auto* stale = dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(u"shield"), 1, false));
  // The collection holds no shield skin, so reading the save must take this id off the shield
  // again.
  stale->cosmeticId = u"prism";

  const std::u16string saved = controller->Serialize();
  EXPECT_EQ(saved.find(u'\n'), std::u16string::npos);
  // The skins are removed first, so whatever is found after Parse was rebuilt from the text.
  inventory->cosmetics.clear();
  controller->Parse(saved + u"");
  ASSERT_EQ(inventory->cosmetics.size(), 2u);
  // The saved order is kept: the coloured sword comes back first and the plain bow second.
  auto* back = dynamic_cast<PrismaticCosmetic*>(inventory->cosmetics[0].get());
  ASSERT_NE(back, nullptr);
  const engine::Color c = back->customColor;
  EXPECT_TRUE(c.r == 1 && c.g == 0 && c.b == 0 && c.a == 1);  // alpha comes back as 1
  EXPECT_FALSE(back->targetItem->isNew);
  EXPECT_TRUE(PrismaticCosmetic::IsNoColor(dynamic_cast<PrismaticCosmetic*>(inventory->cosmetics[1].get())->customColor));
  // The test set only the weapon's cosmeticId. The owned entry is found to carry the group id of
  // the weapon that wears it.
  EXPECT_EQ(prism.GetOwnedCosmeticItemEntry(u"sword", E::Stone)->appliedGroupId, worn->GetGroupId());
  EXPECT_EQ(worn->cosmeticId, std::u16string(u"prism"));
  EXPECT_FALSE(stale->cosmeticId);  // no longer owned

  LogLines log;
  // Parse replaces the progress instead of adding to it, so two owned skins become one. The
  // unknown collection "ghost" is skipped without an error.
  controller->Parse(u"{ghost:[sword],prism:[bow]}");
  EXPECT_EQ(prism.collectedItems.size(), 1u);
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(CosmeticsTest, MissingCollectionsAndTargetsAreLoggedNotFollowed) {
  // The same controller under another name, used before any collection is loaded. Gold() fills it
  // further down.
  CosmeticController* empty = controller;
  LogLines log;
  DrawsRandom r;
  EXPECT_EQ(empty->AddRandomCosmeticToInventory(r, std::nullopt), nullptr);
  EXPECT_EQ(log.CountErrors("No cosmetic collection is loaded"), 1);
  auto& gold = Gold();
  // An entry whose item has no prototype still yields a skin. The fault is logged, and the name
  // falls back to the raw id.
  Cosmetic* orphan = controller->MakeCosmeticAndAddToInventory(Entry(u"ghost", E::Stone), gold);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(log.CountErrors("targets an item without a prototype"), 1);
  EXPECT_EQ(orphan->GetName(), u"Golden ghost");  // named by its id
}

}  // namespace
}  // namespace glyphrun
