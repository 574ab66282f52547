// Finding a weapon by a description text: the descriptions, the scoring of words, name tags,
// hands, ties, rebuilding after the weapon set changed, and the bounded split cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "engine/World.h"
#include "foundation/core/Format.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"

namespace glyphrun {
namespace {

using itemtest::Prototypes;
using Hand = Inventory::TargetHand;

class WeaponSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    protos.Add(u"{type:Weapon,id:sword,displayName:<element> Sword,isSocketed:True,handType:LeftOrRight}");
    protos.Add(u"{type:Weapon,id:shield,displayName:Shield,handType:LeftOnly}");
    protos.Add(u"{type:Weapon,id:bow,displayName:Bow,handType:DoubleHanded}");
    protos.Add(u"{type:Weapon,id:dagger,displayName:Dagger,handType:RightOnly}");
    protos.Add(u"{type:Weapon,id:punch,displayName:Punch,handType:CannotEquip}");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  }
  Weapon* Add(std::u16string_view id, int32_t level = 1) {
    Item* item = ItemFactory::MakeItemWithLevel(id, 1);
    item->level = level;
    return dynamic_cast<Weapon*>(inventory->AddItem(item, 1, false));
  }

  Prototypes protos;
  Inventory* inventory = nullptr;
};

TEST_F(WeaponSearchTest, DescriptionsCarryNameElementStarsBonusesAndMarks) {
  Weapon* top = Add(u"sword", 1024);
  Weapon* mid = Add(u"sword", 16);
  mid->isShiny = true;
  mid->SetRarity(ItemData::Rarity(4));
  inventory->CacheWeaponDescriptions();
  EXPECT_NE(top->cachedSearchDescription.find(u" Stone sword *10*max* +0/0 "), std::u16string::npos)
      << std::string(top->cachedSearchDescription.begin(), top->cachedSearchDescription.end());
  EXPECT_NE(mid->cachedSearchDescription.find(u" *4* +4/0  shiny"), std::u16string::npos);
  EXPECT_EQ(inventory->allWeaponDescriptions.size(), 2u);
  // Same description twice: only the first in sorted order is searchable.
  Add(u"shield");
  Weapon* twin = dynamic_cast<Weapon*>(ItemFactory::MakeItem(u"shield"));
  twin->signature = u"x";  // a stack of its own, the same text
  inventory->AddItem(twin, 1, false);
  inventory->CacheWeaponDescriptions();
  EXPECT_EQ(inventory->allWeaponDescriptions.size(), 3u);
}

TEST_F(WeaponSearchTest, WordsScoreByCaseAndNegativeTermsZeroTheScore) {
  struct Case {
    const char16_t* criteria;
    const char16_t* nameTag;
    int32_t score;
  };
  const std::u16string d = u"Fire Sword Fire sword *2* +0/0  shiny";
  const Case cases[] = {
      {u"Sword", u"", 30},          // same case, after a space
      {u"sWORD", u"", 10},          // wrong case only
      {u"axe", u"", -10},
      {u"-shiny", u"", 0},
      {u"sword -shiny", u"", 0},
      {u"sword -axe", u"", 30},
      {u"-", u"", -10},             // a lone dash is a word
      {u"Sword", u"Blade", 19},     // the name tag lacks the word
      {u"Sword", u"Swordfish", 30},
      {u"sword*2", u"", 60},        // the star mark becomes a word of its own
      {u"", u"", 0},
      {u"a b c g j k l m p q t u Sword", u"", -120},  // the thirteenth word does not count
  };
  for (const Case& c : cases) {
    const auto& words = inventory->SplitTheCriteria(c.criteria);
    EXPECT_EQ(Inventory::ScoreWeaponDescriptionForSearchCriteria(d, c.nameTag, words), c.score)
        << std::string(std::u16string_view(c.criteria).begin(), std::u16string_view(c.criteria).end());
  }
  EXPECT_EQ(Inventory::InsertSpaceInFrontOfGlyph(u"sword+3", u'+'), u"sword +3");
  EXPECT_EQ(Inventory::InsertSpaceInFrontOfGlyph(u"sword 3+", u'+'), u"sword 3+");
  EXPECT_EQ(Inventory::InsertSpaceInFrontOfGlyph(u"+3", u'+'), u"+3");
  EXPECT_EQ(inventory->SplitTheCriteria(u"a  b"), (std::vector<std::u16string>{u"a", u"", u"b"}));
}

TEST_F(WeaponSearchTest, FindsByNameTagScoreAndHand) {
  Weapon* plain = Add(u"sword", 2);
  Weapon* shiny = Add(u"sword", 4);
  shiny->isShiny = true;
  Weapon* shield = Add(u"shield");
  Weapon* bow = Add(u"bow");
  Weapon* dagger = Add(u"dagger");
  Add(u"punch");
  EXPECT_EQ(inventory->FindBestWeapon(u"-shiny", Hand::LeftOrRight), nullptr);
  EXPECT_EQ(inventory->FindBestWeapon(u"sword -shiny", Hand::LeftOrRight), plain);
  EXPECT_EQ(inventory->FindBestWeapon(u"sword shiny", Hand::LeftOrRight), shiny);
  EXPECT_EQ(inventory->FindBestWeapon(u"punch", Hand::LeftOrRight), nullptr);

  struct HandCase {
    const char16_t* criteria;
    Hand hand;
    Weapon* found;
  };
  const HandCase hands[] = {
      {u"bow", Hand::RightOnly, nullptr},  {u"bow", Hand::LeftOrRight, bow},
      {u"shield", Hand::RightOnly, nullptr}, {u"shield", Hand::LeftOnly, shield},
      {u"dagger", Hand::RightOnly, dagger}, {u"dagger", Hand::LeftOnly, nullptr},
      {u"sword -shiny", Hand::RightOnly, plain},
  };
  for (const HandCase& c : hands)
    EXPECT_EQ(inventory->FindBestWeapon(c.criteria, c.hand), c.found) << static_cast<int>(c.hand);

  // A name tag wins at once, in any case, even for a hand it does not fit.
  shield->nameTag = u"Old Guard";
  inventory->ClearWeaponSearchResults();
  EXPECT_EQ(inventory->FindBestWeapon(u"old guard", Hand::RightOnly), shield);

  // A new weapon is searchable at the next search.
  Weapon* axe = dynamic_cast<Weapon*>(ItemFactory::MakeItem(u"bow"));
  axe->secondaryId = u"longbow";
  axe->signature = u"Ann";  // a stack of its own
  inventory->AddItem(axe, 1, false);
  EXPECT_EQ(inventory->FindBestWeapon(u"longbow", Hand::LeftOrRight), axe);
}

TEST_F(WeaponSearchTest, TheSplitCacheStaysBounded) {
  Add(u"sword");
  for (int i = 0; i < 100000; ++i) {
    const std::u16string text = u"sword " + ToText(i);
    (void)inventory->FindBestWeapon(text, Hand::LeftOrRight);
    ASSERT_LE(inventory->splitCriteria.size(), Inventory::MAX_CACHED_CRITERIA);
  }
  EXPECT_EQ(inventory->SplitTheCriteria(u"sword 5").size(), 2u);
}

}  // namespace
}  // namespace glyphrun
