// The reward card's entry, counting and level-up, and its drawing.
#include "ui/screens/RewardProgressCard.h"

#include <algorithm>
#include <cmath>

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "items/TreasureItem.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/CardFrame.h"
#include "ui/FilledProgressBar.h"
#include "ui/UiFields.h"
#include "ui/screens/QuestRowStarString.h"

namespace glyphrun {

namespace {

using S = RewardProgressCard::RewardCardState;

// Works out the bonus label and runs the reward card through its states: Setup loads the figures
// and starts the entry or a new count, UpdateTic moves the state on by tics, and Draw picks what
// to show from that state. A call to SetupNext queues the following reward and has to come after
// Setup, which clears the queue. UpdateContents puts the bar at the current progress, and
// SetRewardCardState later gives it the target to count toward. When the count ends, a queued
// reward or a pending flag leads to the level-up phases; otherwise the card goes idle.
int32_t EnchantBonusOf(Item& item) {
  int32_t bonus = item.GetRarityBonus();
  if (bonus != 0) return bonus;
  // A treasure with no bonus of its own takes the best one inside it: contents of 2, 5 and 3 give
  // 5.
  if (const auto* treasure = dynamic_cast<const TreasureItem*>(&item); treasure && treasure->itemsInTreasure) {
    for (const Data::ItemInTreasure& inside : *treasure->itemsInTreasure) bonus = std::max(bonus, inside.rarityBonus);
  }
  return bonus;
}

}  // namespace

void RewardProgressCard::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  LEVEL_UP_DURATION = f.Int("LEVEL_UP_DURATION", LEVEL_UP_DURATION);
  iconPosX = f.Int("iconPosX", iconPosX);
  iconPosY = f.Int("iconPosY", iconPosY);
  barPath_ = ReadPathField(f, "progressBar");
  autosizeProgressBar = f.Bool("autosizeProgressBar", autosizeProgressBar);
  ReadStringField(f, "starTotalLabel", starTotalLabel);
  difficultyStarsX = f.Int("difficultyStarsX", difficultyStarsX);
  ReadStringField(f, "enchantBonusLabel", enchantBonusLabel);
  ReadTextBoxField(f, "descriptionBox", descriptionBox);
}

// The template's size is kept as the base for UpdateContents, so this has to run before the first
// Setup.
void RewardProgressCard::Awake() {
  progressBar = ResolveChild<FilledProgressBar>(*this, "progressBar", barPath_);
  initialWidth = Width;
  initialHeight = Height;
}

// Relies on the numeric order of the states, In through LevelUp3. It turns false once LevelUp2 has
// swapped the queued reward in.
bool RewardProgressCard::IsLevelingUpToNext() const {
  return nextItem && currentRewardCardState >= S::In && currentRewardCardState <= S::LevelUp3;
}

void RewardProgressCard::Setup(Item* rewardItem, int32_t current, int32_t target, int32_t max, int32_t stars) {
  // A report that arrives while a queued reward is still waiting is dropped; going on would clear
  // nextItem and lose the level-up.
  if (IsLevelingUpToNext()) return;
  // The maximum is a divisor and goes into a logarithm in UpdateContents, so zero and negative
  // values become 1.
  if (max < 1) {
    Utils::LogError(u"A reward card's maximum must be at least 1, not " + ToText(max));
    max = 1;
  }
  item = engine::Handle<Item>(rewardItem);
  currentProgress = current;
  targetProgress = target;
  maxProgress = max;
  showStars = stars;
  if (stars >= 1) {
    starTotalLabel.SetValue(u"☆ " + ToText(stars));
  } else {
    starTotalLabel.Clear();
  }
  nextItem = {};
  UpdateContents();
  // During the entry and the pause the new figures are already loaded, and UpdateTic will start
  // the count with them. A hidden card begins its entry; in the other states the count restarts at
  // once.
  if (currentRewardCardState == S::In || currentRewardCardState == S::PreIncrementPause) return;
  if (currentRewardCardState == S::Hidden) {
    currentRewardCardState = S::In;
    elapsedRewardCardTics = 0;
  } else {
    SetRewardCardState(S::Incrementing);
  }
}

void RewardProgressCard::Setup(Item* rewardItem, int32_t current, int32_t target, int32_t max,
                               std::u16string_view description) {
  // Stored first because Setup calls UpdateContents, which reads it for the text and the height.
  // The overload without a description keeps the previous text.
  desc = std::u16string(description);
  Setup(rewardItem, current, target, max, 0);
}

void RewardProgressCard::Setup(Item* rewardItem, int32_t current, int32_t target, int32_t max,
                               std::u16string_view description, int32_t stars) {
  desc = std::u16string(description);
  Setup(rewardItem, current, target, max, stars);
}

void RewardProgressCard::SetupNext(Item* next, int32_t nextTarget, int32_t nextMax) {
  nextItem = engine::Handle<Item>(next);
  nextTargetProgress = nextTarget;
  // Kept at 1 or more because it becomes maxProgress at the swap, where it is a divisor.
  nextMaxProgress = std::max(1, nextMax);
}

void RewardProgressCard::SetRewardCardState(RewardCardState newState) {
  // With current 20, target 35 and maximum 50, UpdateContents left the bar at 0.4 and this sends
  // it to 0.7. In LevelUp3 the figures are those of the swapped-in reward, if there was one.
  if ((newState == S::Incrementing || newState == S::LevelUp3) && progressBar) {
    progressBar->SetTargetPercent(static_cast<float>(targetProgress) / static_cast<float>(maxProgress));
  }
  if (newState == S::LevelUp1) {
    // Cleared on entry, so one LevelUpAnim call plays one level-up.
    levelUpPending = false;
    if (SfxController* sounds = SfxController::singleton()) sounds->Play(u"level_up");
  }
  // The stars go while the card is at full brightness, so their removal is covered by the flash.
  if (newState == S::LevelUp2) showStars = 0;
  currentRewardCardState = newState;
  elapsedRewardCardTics = 0;
}

void RewardProgressCard::UpdateContents() {
  Item* it = item.get();
  icon = engine::Handle<AsciiSprite>(it ? it->GetIcon() : nullptr);
  FilledProgressBar* bar = progressBar.get();
  const float fraction = static_cast<float>(currentProgress) / static_cast<float>(maxProgress);
  if (bar) {
    bar->percent = fraction;
    bar->SetTargetPercent(fraction);
  }
  const std::u16string count = ToText(currentProgress) + u"/" + ToText(maxProgress);
  if (autosizeProgressBar && bar) {
    // Two columns per digit of the maximum plus five: 50 gives 2 * 1 + 7 = 9, and 100 gives 11.
    // The card's template width fits a one-digit maximum, whose bar is 7 wide, so the card grows
    // by whatever the bar has beyond 7.
    bar->Width = 2 * static_cast<int>(std::floor(std::log10(static_cast<double>(maxProgress)))) + 7;
    Width = bar->Width + initialWidth - 7;
    if (IsMaxedOut()) {
      bar->label.SetValue(Te::xt(u"tid_ui_max_xp"));
      bar->label.alignment = AsciiString::Alignment::Center;
      bar->label.PositionX = bar->Width / 2;
    } else {
      bar->label.SetValue(count);
      bar->label.alignment = AsciiString::Alignment::Right;
      bar->label.PositionX = bar->Width - 3;
    }
  } else if (bar) {
    bar->label.SetValue(count);
  }
  descriptionBox.SetText(desc.value_or(u""));
  // Added to the template height rather than the current one, so repeated calls don't make the
  // card grow.
  Height = initialHeight + descriptionBox.lineCount();
}

void RewardProgressCard::UpdateTic() {
  if (currentRewardCardState == S::Hidden) return;
  ++elapsedRewardCardTics;
  const FilledProgressBar* bar = progressBar.get();
  switch (currentRewardCardState) {
    case S::In:
      if (elapsedRewardCardTics >= 15) {
        currentRewardCardState = S::PreIncrementPause;
        elapsedRewardCardTics = 0;
      }
      break;
    case S::PreIncrementPause:
      if (elapsedRewardCardTics >= 15) SetRewardCardState(S::Incrementing);
      break;
    case S::Incrementing:
      // The count lasts at least 30 tics and until the bar arrives; the small tolerance keeps
      // float rounding from holding the card here. Without a bar only the tics count.
      if (elapsedRewardCardTics >= 30 && (!bar || bar->percent >= bar->targetPercent() - 0.001f)) {
        if (nextItem || levelUpPending) {
          SetRewardCardState(S::LevelUp1);
        } else {
          currentRewardCardState = S::Idle;
          elapsedRewardCardTics = 0;
        }
      }
      break;
    case S::LevelUp1:
      if (elapsedRewardCardTics >= LEVEL_UP_DURATION) SetRewardCardState(S::LevelUp2);
      break;
    case S::LevelUp2:
      // The swap happens halfway through the bright phase, at tic 7 of 15, where the flash hides
      // it. With no queued reward the level-up plays on the same item.
      if (elapsedRewardCardTics == LEVEL_UP_DURATION / 2 && nextItem) {
        item = nextItem;
        nextItem = {};
        // Starting at the new maximum keeps the bar full through the flash; LevelUp3 then sends it
        // to the new target.
        currentProgress = nextMaxProgress;
        targetProgress = nextTargetProgress;
        maxProgress = nextMaxProgress;
        UpdateContents();
      }
      if (elapsedRewardCardTics >= LEVEL_UP_DURATION) SetRewardCardState(S::LevelUp3);
      break;
    case S::LevelUp3:
      if (elapsedRewardCardTics >= LEVEL_UP_DURATION) SetRewardCardState(S::Idle);
      break;
    case S::Hidden:
    case S::Idle:
      break;
  }
}

void RewardProgressCard::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentRewardCardState == S::Hidden) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  DrawBorder(r, x, y);
  if (AsciiSprite* sprite = icon.get()) sprite->Draw(r, x + iconPosX, y + iconPosY);
  FilledProgressBar* bar = progressBar.get();
  const bool counting = currentRewardCardState == S::Incrementing || currentRewardCardState == S::LevelUp3 ||
                        currentRewardCardState == S::Idle;
  // The label follows the moving bar: 0.5 of 50 reads 25/50. A maxed-out card keeps the text set
  // by UpdateContents.
  if (bar && counting && !IsMaxedOut()) {
    const auto shown = static_cast<int32_t>(std::nearbyint(bar->percent * static_cast<float>(maxProgress)));
    bar->label.SetValue(ToText(shown) + u"/" + ToText(maxProgress));
  }
  const int lines = descriptionBox.lineCount();
  if (bar) bar->Draw(r, x, y + lines);
  descriptionBox.Draw(r, x, y);
  if (showStars > 0) {
    const int x2 = x + (bar ? bar->Width : 0) / 2 + 4;
    const int y2 = y + lines + 3;
    // The star row shows until the count ends, then the total label replaces it in LevelUp1 or,
    // without a level-up, in Idle.
    if (currentRewardCardState == S::In || currentRewardCardState == S::PreIncrementPause ||
        currentRewardCardState == S::Incrementing) {
      QuestRowStarString::Draw(r, x2 + difficultyStarsX, y2, showStars);
    } else {
      starTotalLabel.Draw(r, x2, y2);
    }
  }
  if (Item* it = item.get()) {
    const int32_t bonus = EnchantBonusOf(*it);
    if (bonus > 0) {
      enchantBonusLabel.SetValue(u"+" + ToText(bonus));
      enchantBonusLabel.isRainbow = bonus >= 16;
      if (bonus >= 16) {
        enchantBonusLabel.Draw(r, x, y);
      } else {
        enchantBonusLabel.Draw(r, x, y, ItemData::Rarity::GetColorForBonus(bonus));
      }
    }
  }
  // Brightness rises in LevelUp1, holds in LevelUp2 and falls in LevelUp3: tic 5 of 15 gives about
  // 0.33 on the way up and 0.67 on the way down. It is applied last, over what has been drawn.
  const auto t = static_cast<float>(elapsedRewardCardTics) / static_cast<float>(std::max(1, LEVEL_UP_DURATION));
  if (currentRewardCardState == S::LevelUp1) SetBrightness(r, x, y, t);
  if (currentRewardCardState == S::LevelUp2) SetBrightness(r, x, y, 1);
  if (currentRewardCardState == S::LevelUp3) SetBrightness(r, x, y, 1 - t);
}

void RewardProgressCard::DrawBorder(AsciiRenderProcedural& r, int x, int y) const {
  CardFrame::DrawBorder(r, x, y, Width, Height);
}

void RewardProgressCard::SetBrightness(AsciiRenderProcedural& r, int x, int y, float percent) const {
  CardFrame::SetBrightness(r, x, y, Width, Height, percent);
}

}  // namespace glyphrun
