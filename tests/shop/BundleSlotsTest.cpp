// The bundle slots (the clock's texts and colours, the header lines, the beginner's centred
// title, the seasonal slot's place in its sequence and its icon) and the bundle dialog's
// layout and clip.
#include <gtest/gtest.h>

#include <map>

#include "engine/Text.h"
#include "foundation/LocalizationFile.h"
#include "foundation/Te.h"
#include "items/ItemTestSupport.h"
#include "render/sprites/AsciiSprite.h"
#include "shop/LimitedTimeBundlesController.h"
#include "shop/ShopController.h"
#include "shop/ShopStatics.h"
#include "shop/bundles/LimitedTimeBundleFactory.h"
#include "shop/screens/BundleSlotVariants.h"
#include "shop/screens/LimitedTimeBundleConfirmationDialog.h"
#include "shop/screens/ShopComponents.h"
#include "ui/UiFixture.h"

namespace glyphrun {
namespace {

using engine::DateTime;
using Bundle = std::shared_ptr<ShopData::LimitedTimeBundle>;

// A fixed moment makes the remaining times exact: a bundle of one day started here ends on 16
// March at 10:00.
const DateTime START = DateTime::FromParts(2024, 3, 15, 10, 0);

// Slots are built from the shipped templates, with the clock, the texts and the shop's statics
// under the test's control. The usual order is texts, then clock, then bundle, then slot, because
// a slot lays itself out from all of them in its first frame.
class BundleSlotsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    shoptest::ResetShopStatics();
    RegisterShopComponents();
    // Must come before OneDay, whose bundles start at whatever time the clock shows.
    clock->SetLocalNow(START);
    English({});
  }
  void TearDown() override {
    UiTest::TearDown();
    shoptest::ResetShopStatics();
  }
  // The shop's English texts plus the given pairs.
  static void English(std::vector<std::u16string> extra) {
    std::map<std::u16string, std::u16string> byId = {{u"tid_shop_limited_time", u"Limited time"},
                                                     {u"tid_shop_last_chance", u"Last chance!"},
                                                     {u"tid_shop_staff", u"Staff"},
                                                     {u"tid_shop_blade_of_god", u"Blade of God"},
                                                     {u"tid_x_of_y", u"{0} of {1}"}};
    // A pair with an id from the list above replaces its text, which is how tests change the
    // header. The bound i + 1 skips a last id that has no text.
    for (size_t i = 0; i + 1 < extra.size(); i += 2) byId[extra[i]] = extra[i + 1];
    std::vector<std::u16string> texts;
    // The table takes one flat list in which ids and texts alternate.
    for (const auto& [id, text] : byId) texts.insert(texts.end(), {id, text});
    // English can be called several times in one test, so the texts of the call before are cleared
    // first.
    Te::ResetAll();
    Te::InitEnglish({u"EN", u"Items", u"English", texts});
  }
  // A bundle of one day that started at START.
  static Bundle OneDay(std::u16string_view text) {
    auto b = std::make_shared<ShopData::LimitedTimeBundle>();
    // Parsed first, because the length of the offer, limitedDays, comes from the text.
    b->ParseEntry(text);
    b->StartClock();
    return b;
  }
  // Half a second to spare: the first frame moves the clock on.
  void LeftSeconds(int64_t s) { clock->SetLocalNow(START.AddSeconds(static_cast<double>(86400 - s) - 0.5)); }
  // A slot of a shipped template with its bundle, after its first frame.
  template <class T = LimitedTimeBundleSlot>
  T* Slot(const std::string& name, const Bundle& bundle) {
    T* slot = FromTemplate<T>(LimitedTimeBundleFactory::PrefabPath(name));
    if (!slot) return nullptr;
    // Set before the first frame, which is when the slot reads its bundle. Callers check for null,
    // which is returned when the template can't be had as a T.
    slot->bundleData = bundle;
    Frame();
    return slot;
  }
  // The template's own height.
  int TemplateHeight(const std::string& name) {
    // This copy has had no bundle and no frame, so its height is the one before any shortening. A
    // missing template gives -1, which matches no real slot.
    auto* fresh = FromTemplate<LimitedTimeBundleSlot>(LimitedTimeBundleFactory::PrefabPath(name));
    return fresh ? fresh->Height : -1;
  }
};

// The blink starts below 300 seconds: 299 is in, 300 is not. The limit for running out depends on
// the slot: the adaptive one already counts a whole day as short, while the other is still calm at
// 11 hours and red at 9.
TEST_F(BundleSlotsTest, TheClockBlinksInTheLastFiveMinutesAndTurnsMidRedBelowItsRunningOutTime) {
  struct Case {
    const char* slot;
    int64_t left;
    bool lastChance;
    bool runningOut;
  };
  const Case cases[] = {
      {"AdaptiveBundleSlot", 299, true, false},
      {"AdaptiveBundleSlot", 300, false, true},
      {"AdaptiveBundleSlot", 86399, false, true},  // below 48 hours
      {"PoisonsEdgeBundleSlot", 11 * 3600, false, false},
      {"PoisonsEdgeBundleSlot", 9 * 3600, false, true},
  };
  for (const Case& c : cases) {
    // The case before moved the clock close to the end, so it goes back before a new bundle
    // starts.
    clock->SetLocalNow(START);
    const Bundle bundle = OneDay(u"{id:b,limitedDays:1,title:T}");
    // For 299 the clock is set to 86100.5 seconds after START, which leaves 299.5. The first frame
    // can then use up a little time and the whole seconds are still 299.
    LeftSeconds(c.left);
    LimitedTimeBundleSlot* slot = Slot(c.slot, bundle);
    ASSERT_NE(slot, nullptr);
    const std::string what = std::string(c.slot) + " " + std::to_string(c.left);
    EXPECT_EQ(slot->isLastChance, c.lastChance) << what;
    if (c.lastChance) {
      EXPECT_EQ(slot->limitedTimeClock.Value(), u"Last chance!");
      // One blink lasts 30 tics, 15 in each colour. The first frame leaves the slot at some tic,
      // so the expected colour is worked out from there: at 4 it is red, and 15 tics later, at 19,
      // dark red.
      const int32_t at = slot->ElapsedStateTics() % 30;
      EXPECT_TRUE(ColorConstants::Equal(slot->ClockColor(), at < 15 ? ColorConstants::red : ColorConstants::darkRed));
      for (int i = 0; i < 15; ++i) slot->UpdateTic();
      EXPECT_TRUE(ColorConstants::Equal(slot->ClockColor(), at < 15 ? ColorConstants::darkRed : ColorConstants::red)) << what;
      continue;
    }
    EXPECT_EQ(slot->limitedTimeClock.Value(), Utils::FormatTimeCasual(static_cast<int32_t>(c.left), true)) << what;
    EXPECT_EQ(ColorConstants::Equal(slot->ClockColor(), ColorConstants::midRed), c.runningOut) << what;
  }
}

TEST_F(BundleSlotsTest, TheClockStepsOnlyEvery15Tics) {
  const Bundle bundle = OneDay(u"{id:b,limitedDays:1}");
  LimitedTimeBundleSlot* slot = Slot("AdaptiveBundleSlot", bundle);
  ASSERT_NE(slot, nullptr);
  while (slot->ElapsedStateTics() % 15 != 14) slot->UpdateTic();
  // The loop stopped at a count of 14 modulo 15, one tic before the next step.
  const std::u16string before = slot->limitedTimeClock.Value();
  // Moving the clock alone changes nothing on the slot; the text follows with the tic that reaches
  // a multiple of 15. It then shows 86400 - 3600 = 82800 seconds.
  clock->SetLocalNow(START.AddSeconds(3600));
  EXPECT_EQ(slot->limitedTimeClock.Value(), before);
  slot->UpdateTic();
  EXPECT_EQ(slot->limitedTimeClock.Value(), Utils::FormatTimeCasual(86400 - 3600, true));
}

// When the header fits on one line, its first label is empty and the clock moves up into that row;
// otherwise the clock sits one row lower. Only the small slots give the saved row back by getting
// one row shorter, the full-sized ones keep the template's height.
TEST_F(BundleSlotsTest, AOneLineHeaderGivesTheClockItsRowAndShortensTheSmallSlots) {
  const Bundle bundle = OneDay(u"{id:b,limitedDays:1}");
  struct Case {
    const char* header;
    bool oneLine;
  };
  for (const Case c : {Case{"Limited time", true}, Case{"For a limited time only", false}}) {
    English({u"tid_shop_limited_time", engine::Utf8ToUtf16(c.header)});
    for (const char* name : {"GhostSlayerBundleSlotSmall", "TitanicBundleSlotSmall", "TitanicBundleSlot", "AdaptiveBundleSlot"}) {
      const bool small = std::string(name).ends_with("Small");
      LimitedTimeBundleSlot* slot = Slot(name, bundle);
      ASSERT_NE(slot, nullptr);
      const std::string what = std::string(name) + " " + c.header;
      EXPECT_EQ(slot->HeaderIsOneLine(), c.oneLine) << what;
      EXPECT_EQ(slot->limitedTimeClock.PositionY, slot->limitedTimeHeader1.PositionY + (c.oneLine ? 0 : 1)) << what;
      EXPECT_EQ(slot->limitedTimeHeader1.Value().empty(), c.oneLine) << what;
      EXPECT_EQ(slot->Height, TemplateHeight(name) - (small && c.oneLine ? 1 : 0)) << what;
    }
  }
  // The two-line header is still loaded here, and the item names don't depend on it. A name that
  // fits leaves the second line empty, and the small staff slot shows its title without the stars.
  auto* titanic = Slot<TitanicBundleSlot>("TitanicBundleSlot", bundle);
  EXPECT_EQ(titanic->itemName1.Value(), u"Blade of God");
  EXPECT_TRUE(titanic->itemName2.Value().empty());
  auto* ghost = Slot<GhostSlayerBundleSlot>("GhostSlayerBundleSlot", bundle);
  EXPECT_EQ(ghost->itemName.Value(), u"☆☆☆☆☆ Staff +11");
  EXPECT_EQ(Slot("GhostSlayerBundleSlotSmall", bundle)->title.Value(), u"Staff +11");
}

// Width and picture positions are taken from a template that has had no frame, because laying out
// a slot moves the pictures. Measured on the finished slot, the lift would already be part of the
// expected value.
TEST_F(BundleSlotsTest, TheBeginnerTitleIsCentredAndOneLineLiftsThePictures) {
  auto* probe = FromTemplate<BeginnerBundleSlot>(LimitedTimeBundleFactory::PrefabPath("PoisonsEdgeBundleSlot"));
  ASSERT_NE(probe, nullptr);
  const int w = probe->Width;
  const std::vector<int> pivots = probe->defaultContentPivots;
  ASSERT_FALSE(pivots.empty());
  struct Case {
    const char16_t* title;
    int column;
    bool oneLine;
  };
  // A title wider than Width - 2 breaks; the longer line's parity moves the column.
  const Case cases[] = {
      {u"Odd", w / 2, true},
      {u"Even", w / 2 + 1, true},
      {u"A first bundle for new heroes", w / 2 + 1, false},  // "A first bundle for new" (22)
  };
  // Centring depends on parity: "Odd" has 3 letters and sits at w / 2, "Even" has 4 and sits one
  // column further right. A title broken in two uses the longer line for both rows, so title and
  // subtitle share a column.
  for (const Case& c : cases) {
    English({u"tid_t", c.title});
    auto* slot = Slot<BeginnerBundleSlot>("PoisonsEdgeBundleSlot", OneDay(u"{id:b,limitedDays:1,isBeginner:True,title:tid_t}"));
    ASSERT_NE(slot, nullptr);
    const std::string what = engine::Utf16ToUtf8(c.title);
    EXPECT_EQ(slot->title.PositionX, c.column) << what;
    EXPECT_EQ(slot->subtitle.PositionX, c.column) << what;
    EXPECT_EQ(slot->subtitle.Value().empty(), c.oneLine) << what;
    // A title on one line leaves a row free, and a pivot one higher moves the picture up into it.
    EXPECT_EQ(slot->contentSprites.front()->pivotY, pivots.front() + (c.oneLine ? 1 : 0)) << what;
    EXPECT_EQ(slot->limitedTimeClock.PositionY, slot->Height - 2);
    const size_t clockLength = slot->limitedTimeClock.Value().size();
    // The clock follows the same parity rule with its own length, so its column can differ from
    // the title's.
    EXPECT_EQ(slot->limitedTimeClock.PositionX, w / 2 + (clockLength % 2 == 0 ? 1 : 0));
  }
}

// The place is counted over the event bundles of the shop file: e3 is the third of five entries,
// and the text "{0} of {1}" makes that "3 of 5".
TEST_F(BundleSlotsTest, ASeasonalSlotShowsItsPlaceInTheSequenceItsPriceAndItsIcon) {
  ShopController::LoadShopFile(
      u"{id:halloween_shop,entries:[{id:e1,isEventBundle:True},{id:e2,isEventBundle:True},"
      u"{id:e3,isEventBundle:True,baseCost:700,res:candy,title:tid_t,iconId:Sprites/Icons/candy},"
      u"{id:e4,isEventBundle:True},{id:e5,isEventBundle:True}]}");
  English({u"tid_t", u"Sweet Bundle"});
  const Bundle third = LimitedTimeBundlesController::singleton().GetSpecificBundle(u"halloween_shop", u"e3");
  ASSERT_TRUE(third);
  auto* slot = Slot<HalloweenBundleSlot>("HalloweenBundleSlot", third);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->progressLabel.Value(), u"3 of 5");
  EXPECT_EQ(slot->title.Value(), u"Sweet Bundle");
  // Only the amount is looked for, so whatever else the label holds is free to change.
  EXPECT_NE(slot->costLabel.Value().find(u"700"), std::u16string::npos);
  EXPECT_TRUE(slot->limitedTimeClock.Value().empty());
  // Thirty tics cover two of the clock's 15-tic steps, so the empty text isn't just a step that
  // had yet to come.
  for (int i = 0; i < 30; ++i) slot->UpdateTic();
  EXPECT_TRUE(slot->limitedTimeClock.Value().empty()) << "no clock on a seasonal slot";
  const AsciiSprite* standIn = slot->contentSprites.back().get();
  for (int i = 0; i < 3; ++i) Frame();
  const AsciiSprite* icon = slot->contentSprites.back().get();
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon, standIn);
  // The sprite's path is the entry's iconId with "_ascii" added.
  EXPECT_EQ(icon->source, "Sprites/Icons/candy_ascii");
  EXPECT_EQ(icon->pivotX, standIn ? standIn->pivotX : 0) << "in the stand-in's place";
  EXPECT_TRUE(errors.empty()) << errors.front();

  // A template without content sprites places no icon and says so once.
  auto* bare = FromTemplate<HalloweenBundleSlot>(LimitedTimeBundleFactory::PrefabPath("HalloweenBundleSlot"));
  // Built without Slot(), which would run a frame before the sprites could be taken away.
  bare->contentSprites.clear();
  bare->bundleData = third;
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(bare->contentSprites.empty());
  // The errors were empty up to here and four frames have run, so a size of 1 shows that the
  // message isn't repeated with each frame.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no content sprite"), std::string::npos);
  // Nothing is compared afterwards: the point is that drawing copes with an empty sprite list.
  bare->Draw(*r, 0, 0);
}

TEST_F(BundleSlotsTest, TheDialogLaysOutOnTheGridsHeightAndClipsToItsScale) {
  itemtest::Prototypes protos;
  // The bundle's id is "sword", and the dialog needs an item to show for it.
  protos.Add(u"{type:Item,id:sword,displayName:Sword}");
  auto* dialog = FromTemplate<LimitedTimeBundleConfirmationDialog>(
      LimitedTimeBundleFactory::PrefabPath("AdaptiveBundleConfirmationDialog"));
  ASSERT_NE(dialog, nullptr);
  Frame();
  dialog->Setup(OneDay(u"{id:sword,limitedDays:1,copies:1,baseCost:10}"), nullptr);
  struct Case {
    int rows;
    const char16_t* text;
    int iconPadTop;
    bool trimIconTop;
  };
  const Case cases[] = {
      {25, u"1\\n2\\n3\\n4\\n5", 7, true},
      {26, u"1\\n2\\n3\\n4\\n5", 7, false},
      {25, u"1\\n2\\n3\\n4", 6, false},
      {27, u"1\\n2", 4, false},
  };
  const int fullHeight = r->height;
  // In these cases the padding above the icon is the number of text lines plus 2: five lines give
  // 7, two give 4. The icon's top is trimmed only for five lines on 25 rows; one more row or one
  // line less is enough to keep it whole. The doubled backslash puts the two characters \n into
  // the text, and the dialog breaks the line there.
  for (const Case& c : cases) {
    dialog->specialDescription.SetText(std::u16string(c.text));
    // A changed height re-runs the layout on the next draw; the same height does not.
    r->height = c.rows == fullHeight ? fullHeight - 1 : fullHeight;
    // Drawn once at another height so that the next draw sees a change. SetText doesn't lay the
    // dialog out, so without this a case with the same height as the last would keep its old
    // values.
    dialog->Draw(*r, 0, 0);
    r->height = c.rows;
    dialog->Draw(*r, 0, 0);
    EXPECT_EQ(dialog->lastScreenHeight, c.rows);
    EXPECT_EQ(dialog->iconPadTop, c.iconPadTop) << c.rows;
    EXPECT_EQ(dialog->trimIconTop, c.trimIconTop) << c.rows;
    EXPECT_TRUE(dialog->trimSeparator);
    EXPECT_EQ(dialog->Height, c.rows);
    EXPECT_EQ(dialog->Width, r->width);
  }
  // The renderer belongs to the fixture, so it gets its own height back.
  r->height = fullHeight;
  // Half of 92 columns leaves 46 to hide, 23 on each side. A quarter of 27 rows is 6.75, cut to 6,
  // and half of the remaining 21 is cut to 10.
  const auto half = LimitedTimeBundleConfirmationDialog::ClipForScale(0.5f, 0.25f, 92, 27);
  EXPECT_EQ(half.left, 23);
  EXPECT_EQ(half.right, 23);
  EXPECT_EQ(half.top, 10);  // (27 - 6) / 2
  EXPECT_EQ(half.bottom, 10);
  // At full scale nothing is hidden, neither at the top nor on the left.
  const auto full = LimitedTimeBundleConfirmationDialog::ClipForScale(1, 1, 92, 27);
  EXPECT_EQ(full.top + full.left, 0);
}

}  // namespace
}  // namespace glyphrun
