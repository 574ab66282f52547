// The reward visuals: the completion dialog's sizing, the runes' mask, the event treasure's
// icon effects, the live reward sprite's labels and the unique foes row.
#include "EventScreensFixture.h"
#include "events/EventTreasureItem.h"
#include "events/screens/EnchantBonusEventRewardSprite.h"
#include "events/screens/EventCompletedDialog.h"
#include "events/screens/EventTreasureIcon.h"
#include "events/screens/SpriteRunesMasked.h"
#include "events/screens/TitanicUniqueFoesRow.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPRainbow.h"
#include "render/sprites/AsciiSpritePPShiny.h"

namespace glyphrun::uitest {
namespace {

// Builds each reward visual, feeds it values through its setup calls, and reads back either its
// fields or what it draws into the fixture's grid. Dump() gives that grid as text and Cell() one
// cell of it, so tests that look at drawn output clear the grid first. The foes row takes its
// names from a static hook, which its test sets before making each row and empties at the end.
class RewardVisualsTest : public EventScreensTest {};

TEST_F(RewardVisualsTest, TheDialogGrowsForItsTitleAndIconAndShowsDotsWithoutATitle) {
  auto* dialog = FromTemplate<EventCompletedDialog>("UI/Popups/EventCompleted");
  Frame();
  const int baseY = dialog->initialPosY;
  dialog->Setup(u"", nullptr);
  EXPECT_EQ(dialog->titleText.Text(), u"...");
  // Sizes are counted from the height and position the dialog started with, not from the last
  // Setup, so repeated calls do not pile up. The icon below adds 3 rows to this height and moves
  // the dialog up by 2.
  EXPECT_EQ(dialog->Height, 1 + dialog->initialHeight + 2);
  EXPECT_EQ(dialog->PositionY, baseY);
  // Blanks are trimmed and leave an empty title, while a title that was empty from the start
  // becomes dots.
  dialog->Setup(u"   ", nullptr);
  EXPECT_EQ(dialog->titleText.Text(), u"");
  auto* icon = FromTemplate<AsciiSprite>("Sprites/Icons/treasure_gold");
  dialog->Setup(u"  The Winter Festival  ", icon);
  EXPECT_EQ(dialog->titleText.Text(), u"The Winter Festival");
  EXPECT_EQ(dialog->Height, 1 + 3 + dialog->initialHeight + 2);
  EXPECT_EQ(dialog->PositionY, baseY - 2);
  dialog->Show();
  for (int i = 0; i < 40; ++i) dialog->UpdateTic();
  r->Clear();
  dialog->Draw(*r, r->width / 2, r->height / 2);
  const std::string text = Dump();
  EXPECT_NE(text.find("The Winter Festival"), std::string::npos) << text;
  EXPECT_NE(text.find("Completed!"), std::string::npos) << text;
  dialog->okButton->OnPressed.Raise(dialog->okButton.get());
  EXPECT_EQ(dialog->CurrentState(), DialogNineSlice::State::Out);
}

TEST_F(RewardVisualsTest, RunesLightTheirMaskBitsTwoCellsApart) {
  auto* runes = Make<SpriteRunesMasked>();
  runes->Load();
  // Five runes at columns 0, 2, 4, 6 and 8 make a width of 9.
  EXPECT_EQ(runes->width, 9);
  struct Case {
    int mask;
    // Bit i lights rune i: 5 is binary 101, so runes 0 and 2 are green, at columns 10 and 14 when
    // drawn from 10.
    bool lit[5];
  } cases[] = {{0, {false, false, false, false, false}}, {5, {true, false, true, false, false}}};
  for (const Case& c : cases) {
    r->Clear();
    runes->DrawRunes(*r, 10, 4, c.mask);
    for (int i = 0; i < 5; ++i) {
      const engine::Color fg = Cell(10 + 2 * i, 4).foregroundColor;
      EXPECT_EQ(fg.g == ColorConstants::rewardGreen.g && fg.r == ColorConstants::rewardGreen.r, c.lit[i])
          << c.mask << " " << i;
    }
  }
  EXPECT_EQ(SpriteRunesMasked::ReadMask(), 0);
}

TEST_F(RewardVisualsTest, TheTreasureIconShinesUpToFifteenAndTurnsRainbowAbove) {
  auto* sprite = FromTemplate<AsciiSprite>("Sprites/Icons/treasure_event");
  Frame();
  auto* icon = sprite->GetComponent<EventTreasureIcon>();
  ASSERT_NE(icon, nullptr);
  struct Case {
    int bonus;
    bool shiny, rainbow;
    std::u16string label;
  } cases[] = {{15, true, false, u"+15"}, {16, false, true, u"+16"}, {0, true, false, u"+0"}};
  // One icon goes through all three cases, so the last one also proves that the shine comes back
  // and the rainbow goes off after a bonus above 15.
  for (const Case& c : cases) {
    icon->SetBonus(c.bonus);
    EXPECT_EQ(icon->bonusLabel.Value(), c.label);
    EXPECT_EQ(icon->shinyComponent->isEffectEnabled, c.shiny) << c.bonus;
    EXPECT_EQ(icon->rainbowComponent->isEffectEnabled, c.rainbow) << c.bonus;
    EXPECT_EQ(icon->bonusLabel.isRainbow, c.rainbow);
  }
  EXPECT_EQ(icon->bonusLabel.color.r, 1.0f);
  // The item hands its maxima to the icon.
  EventTreasureItem::applyIconMaxima(sprite, 7, 3);
  // The first maximum, 7, becomes the label; the 3 does not appear in it.
  EXPECT_EQ(icon->bonusLabel.Value(), u"+7");
}

TEST_F(RewardVisualsTest, TheLiveSpriteShowsItsEventsBonusAndLevel) {
  TableController& trial = Trial();
  auto* live = FromTemplate<EnchantBonusEventRewardSprite>("Sprites/UI/Events/LiveReward");
  live->eventId = u"trial";
  (void)trial;
  r->Clear();
  live->Draw(*r, 10, 5);
  EXPECT_EQ(live->lastRarityBonus, 0);
  // A bonus of zero draws no plus sign anywhere, unlike the treasure icon, which writes "+0".
  EXPECT_EQ(Dump().find('+'), std::string::npos);
}

TEST_F(RewardVisualsTest, TheFoesRowNumbersTheBooksNames) {
  TitanicUniqueFoesRow::uniqueFoeNames = [] { return std::optional<std::vector<std::u16string>>(); };
  auto* none = Make<TitanicUniqueFoesRow>();
  EXPECT_EQ(none->Height, 0);
  TitanicUniqueFoesRow::uniqueFoeNames = [] {
    return std::optional<std::vector<std::u16string>>({u"tid_event_winter_name", u"tid_event_summer_name", u"tid_event_spring_name"});
  };
  auto* three = Make<TitanicUniqueFoesRow>();
  // Three names take three lines and the row is one taller. Without a list it has no height at
  // all.
  EXPECT_EQ(three->Height, 4);
  EXPECT_EQ(three->textBox.Text(), u"1) Winter Festival\n2) " + Te::xt(u"tid_event_summer_name") + u"\n3) " +
                                       Te::xt(u"tid_event_spring_name"));
  // The hook is static and would outlive this test. The checks above are EXPECTs, which do not
  // return early, so this line is reached even when one of them fails.
  TitanicUniqueFoesRow::uniqueFoeNames = {};
}

}  // namespace
}  // namespace glyphrun::uitest
