// The item-found scroll: its rows, ability letters, closing rules and the stones' hand-over.
#include "ui/screens/items/ItemFoundDialog.h"

#include <cmath>

#include "actors/OuroborosWeapon.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "items/ItemFactory.h"
#include "items/TreasureItem.h"
#include "persistence/progress/XPController.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/ABTesting.h"
#include "ui/UiFields.h"
#include "ui/screens/SoulstoneScreen.h"

namespace glyphrun {

// Shows a found item on a scroll and, when closed, starts whatever that item leads to. Setup fills
// the title, amount, level and ability letters and then places the labels, using colours and a row
// that Start must already have captured. Keys in LateUpdate, and the mouse and automatic closing
// in UpdateTic, all pass MayClose before calling Hide. Hide picks the next screen by item id and
// sends the scroll to its Out state. Draw only reads what Setup left behind.
void ItemFoundDialog::ReadFields(const engine::TemplateFields& f) {
  ScrollBG::ReadFields(f);
  itemPosX = f.Int("itemPosX", itemPosX);
  itemPosY = f.Int("itemPosY", itemPosY);
  ReadStringField(f, "title", title);
  ReadStringField(f, "amountLabel", amountLabel);
  ReadStringField(f, "anyKeyLabel", anyKeyLabel);
  ReadStringField(f, "levelLabel", levelLabel);
  lostItemCombineStarAndCount = f.Bool("lostItemCombineStarAndCount", lostItemCombineStarAndCount);
  abbreviationsX = f.Int("abbreviationsX", abbreviationsX);
  abbreviationsY = f.Int("abbreviationsY", abbreviationsY);
  closeTicDelay = f.Int("closeTicDelay", closeTicDelay);
  anyKeyTicDelay = f.Int("anyKeyTicDelay", anyKeyTicDelay);
  anyKeyBlinkPeriod = f.Int("anyKeyBlinkPeriod", anyKeyBlinkPeriod);
}

void ItemFoundDialog::Start() {
  ScrollBG::Start();
  anyKeyLabel.Init();
  // Setup multiplies item colours into these captured values, so each item tints the template
  // colour and not the last item's result.
  initialTitleColor = title.color;
  initialLevelLabelColor = levelLabel.color;
  initialLevelLabelY = levelLabel.PositionY;
  SetCurrentState(State::Disabled);
}

// The fields are set before the label updates read them. AdjustLayout comes last because it needs
// both levelShowing and amountShowing. A null item is allowed: the title, level and letters are
// then cleared.
void ItemFoundDialog::Setup(Item* foundItem, int32_t itemCount, bool autoUpgraded) {
  item = engine::Handle<Item>(foundItem);
  count = itemCount;
  wasAutoUpgraded = autoUpgraded;
  UpdateTitleLabel();
  UpdateAmountLabel();
  UpdateLevelString();
  UpdateAbilityAbbreviations();
  AdjustLayout();
}

void ItemFoundDialog::UpdateTitleLabel() {
  Item* found = item.get();
  if (!found) {
    icon = {};
    title.Clear();
    return;
  }
  icon = engine::Handle<AsciiSprite>(found->GetIcon());
  // A missing icon is only logged; Draw skips the sprite and the rest of the scroll still shows.
  if (!icon.get()) Utils::LogError(u"couldn't load icon for item " + found->id);
  // An upgraded item gets a prefix and yellow in place of its own label colour.
  if (wasAutoUpgraded) {
    title.SetValue(Te::xt(u"tid_w2e_upgraded") + found->GetName());
    title.color = initialTitleColor * ColorConstants::yellow;
  } else {
    title.SetValue(found->GetName());
    title.color = initialTitleColor * found->GetLabelColor();
  }
}

void ItemFoundDialog::UpdateAmountLabel() {
  if (count < 2) {
    amountLabel.Clear();
    amountShowing = false;
  } else {
    amountLabel.SetValue(u"x" + ToText(count));
    amountShowing = true;
  }
}

void ItemFoundDialog::UpdateLevelString() {
  levelShowing = true;
  const Item* found = item.get();
  // A display value of 1 or less gets no level label, so the amount can take the centre.
  if (!found || ItemFactory::GetLevelDisplayValueForItem(*found, true) <= 1.0f) {
    levelLabel.Clear();
    levelShowing = false;
    return;
  }
  const int display = ItemFactory::GetLevelDisplayIntegerForItem(*found);
  isMaxLevel = display == ItemFactory::MAX_DISPLAY_LEVEL;
  // The single-piece case below moves the label down a row, so the row is reset first for the next
  // item.
  levelLabel.PositionY = initialLevelLabelY;
  // Lost items show progress here. At the top level they show stars, with one piece a fixed text a
  // row lower, and otherwise the piece count against the next goal.
  if (found->isLost && lostItemCombineStarAndCount) {
    if (isMaxLevel) {
      levelLabel.SetValue(ItemFactory::GetStarRatingStringForItem(*found));
    } else if (found->lostCount == 1) {
      levelLabel.SetValue(Te::xt(u"tid_anvil_11"));
      levelLabel.PositionY = initialLevelLabelY + 1;
    } else {
      const int goal = found->GetNextLostCountGoal();
      const std::u16string inner = ToText(found->lostCount) + u"/" + ToText(goal);
      // Goals of one digit are padded: 3 of 5 reads "[ 3/5 ]", while 12 of 15 reads "[12/15]".
      levelLabel.SetValue(goal < 10 ? u"[ " + inner + u" ]" : u"[" + inner + u"]");
    }
  } else if (found->showLevelInTitle) {
    levelLabel.SetValue(ItemFactory::GetStarRatingStringForItem(*found));
  } else {
    levelLabel.Clear();
    levelShowing = false;
  }
  // At the top level the item's colour is used alone, without the template colour mixed in.
  levelLabel.color = isMaxLevel ? found->GetLabelColor() : initialLevelLabelColor * found->GetLabelColor();
}

// The two lists are parallel and Draw indexes both, so symbols and colours must be added together.
void ItemFoundDialog::AddAbbreviation(int symbol, const engine::Color& color) {
  abbreviationSymbols.push_back(symbol);
  abbreviationColors.push_back(color);
}

// The old letters are cleared before the early return, so an item without generated abilities does
// not inherit them.
void ItemFoundDialog::UpdateAbilityAbbreviations() {
  abbreviationSymbols.clear();
  abbreviationColors.clear();
  const Item* found = item.get();
  if (!found || !found->abilities || !found->procGenAbilities) return;
  for (const ItemData::Ability& ability : *found->abilities) {
    if (!ability.abbreviation || ability.abbreviation->empty()) continue;
    engine::Color color = ColorConstants::lightGrey;
    // When both flags are set, the second rarity decides the colour. With neither, the letter
    // stays light grey.
    if (ability.applyRarity2 || ability.applyRarity) {
      const ItemData::Rarity::Type rarity =
          ability.applyRarity2 ? found->GetSecondRarityType() : found->GetRarityType();
      // Black stands for the rainbow of the highest rarity.
      color = rarity == ItemData::Rarity::Type::Transcendent
                  ? ColorConstants::black
                  : ColorConstants::lightGrey * ItemData::Rarity::GetColorForRarity(rarity);
    }
    // Only the first symbol of the abbreviation is used, which is why empty ones were skipped
    // above.
    AddAbbreviation(ability.abbreviation->front(), color);
  }
}

void ItemFoundDialog::AdjustLayout() {
  // True when exactly one label shows, which is then centred. With neither showing the
  // side-by-side layout below is set too, but Draw leaves both out.
  if (levelShowing != amountShowing) {
    AsciiString& shown = levelShowing ? levelLabel : amountLabel;
    shown.alignment = AsciiString::Alignment::Center;
    shown.PositionX = 0;
    return;
  }
  // Side by side: the stars end where the amount begins, two columns apart.
  levelLabel.alignment = AsciiString::Alignment::Right;
  levelLabel.PositionX = 0;
  amountLabel.alignment = AsciiString::Alignment::Left;
  amountLabel.PositionX = 2;
}

// Chooses by item id what follows the scroll. Branches that open a screen play no closing sound;
// any other item falls through to the sound at the end. That includes "xi_stone" on the storm
// street quest and "quest_stone" under Tidemark.
void ItemFoundDialog::Hide() {
  GameStates* states = GameStates::Singleton();
  const Item* found = item.get();
  const std::u16string id = found ? found->id : std::u16string();
  using Type = SoulstoneScreen::Type;
  using S = GameStates::State;
  const Level* run = states ? states->level.get() : nullptr;
  const bool stormStreet = run && run->questData && run->questData->id == std::u16string(u"endeavor_storm_street");
  const GameConfig* config = GameConfig::singleton();
  // Tested first so the branches below can use states without checking it again.
  if (!states) {
    if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"treasure_close");
  } else if (id == u"star_stone") {
    states->ShowSoulstoneScreen(Type::StarStone, S::StarstoneQuestTransition);
  } else if (id == u"xi_stone" && !stormStreet) {
    // The flag, the five Xi and the workstation quest are granted before the current quest is
    // completed and the screen opens.
    ProgressFlags::SetFlag(u"show_xi", true);
    InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, 5);
    if (QuestController* quests = QuestController::singleton()) quests->MakeAvailable(u"upgrade_workstation_3");
    states->CompleteQuest(false);
    states->ShowSoulstoneScreen(Type::XiStone, S::SoulstoneQuestTransition);
  } else if (id == u"xp_stone") {
    states->ShowSoulstoneScreen(Type::XpStone, S::SoulstonePlayTransition);
    states->ScheduleXpDialog();
    const XPController* xp = XPController::singleton();
    // Assigned, not added: the run's earned XP becomes exactly the next threshold, replacing what
    // it held.
    if (Level* level = states->level.get(); level && xp) level->XpEarned = xp->nextXpThreshold();
  } else if (id == u"ouroboros_stone") {
    states->ShowSoulstoneScreen(Type::OuroborosStone, S::OuroborosPlayTransition);
  } else if (id == u"quest_stone" && !(config && config->IsTidemark())) {
    states->CompleteQuest(false);
    states->ShowSoulstoneScreen(Type::QuestStone, S::QuestStoneFTUETransition);
  } else if (id == u"fissure_stone") {
    states->ShowSoulstoneScreen(Type::FissureStone, S::SoulstonePlayTransition);
  } else if (id == u"triskelion_stone") {
    states->ShowSoulstoneScreen(Type::TriskelionStone, S::SoulstonePlayTransition);
  } else if (id == u"zida_rader") {
    states->CompleteQuest(false);
    states->ShowSoulstoneScreen(Type::ZidaRader, S::SoulstoneQuestTransition);
  } else if (id == u"moon_stone") {
    states->CompleteQuest(false);
    // The screen is the same either way; only the state that follows it depends on the test group.
    states->ShowSoulstoneScreen(Type::MoonStone, ABTesting::ShowCreditsAfterFinalBoss() ? S::EpilogueCredits
                                                                                        : S::SoulstonePlayTransition);
  } else if (SfxController* sfx = SfxController::singleton()) {
    sfx->Play(u"treasure_close");
  }
  // Each branch ends here. Once the scroll is out of Idle, MayClose is false and neither input
  // path can start the hand-over twice.
  SetState(State::Out);
}

// The delay keeps a key or click meant for the game from closing the scroll as soon as it opens.
bool ItemFoundDialog::MayClose() const {
  return CurrentState() == State::Idle && ElapsedStateTics() >= closeTicDelay;
}

void ItemFoundDialog::LateUpdate() {
  using engine::KeyCode;
  if (!MayClose()) return;
  if (engine::Input::GetKeyDown(KeyCode::Space) || engine::Input::GetKeyDown(KeyCode::Return) ||
      engine::Input::GetKeyDown(KeyCode::KeypadEnter))
    Hide();
}

void ItemFoundDialog::UpdateTic() {
  ScrollBG::UpdateTic();
  if (!MayClose()) return;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (mouse && mouse->up0) {
    Hide();
    // Returns so that the automatic rule below cannot call Hide again in the same tic.
    return;
  }
  // Treasure found while the ouroboros replays a location goes by itself.
  const GameStates* states = GameStates::Singleton();
  // MayClose has already passed, so the scroll closes after 20 tics or closeTicDelay, whichever is
  // longer.
  if (mode == DialogMode::Normal && ElapsedStateTics() >= 20 && states &&
      states->previousState == GameStates::State::Playing && dynamic_cast<const TreasureItem*>(item.get()) &&
      OuroborosWeapon::IsEnabled())
    Hide();
}

void ItemFoundDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  ScrollBG::Draw(r, offsetX, offsetY);
  const float scale = GetScaleX();
  // Below a tenth of full width only the scroll itself is drawn.
  if (scale >= 0.1f) {
    // The contents show as the scroll unrolls.
    const int margin = offsetX + PositionX + (Width - static_cast<int>(std::floor(scale * Width))) / 2;
    // The margin follows the unrolled width: with Width 40 and scale 0.5, 20 columns are open and
    // 10 stay hidden on each side. This push needs the PopClip at the end of the block.
    r.PushClip(AsciiRenderProcedural::Clip{0, 0, margin, margin}, true);
    if (AsciiSprite* sprite = icon.get()) sprite->Draw(r, offsetX + itemPosX, offsetY + itemPosY);
    title.Draw(r, offsetX, offsetY);
    if (amountShowing) amountLabel.Draw(r, offsetX, offsetY);
    if (levelShowing) levelLabel.Draw(r, offsetX, offsetY);
    for (size_t k = 0; k < abbreviationSymbols.size(); ++k) {
      engine::Color color = abbreviationColors[k];
      // Black is the marker set in UpdateAbilityAbbreviations. The letter's index is passed along,
      // and the stored colour stays black for the next draw.
      if (color.r == 0 && color.g == 0 && color.b == 0) color = AsciiString::GetRainbowColor(static_cast<int>(k), 2);
      const int x = offsetX + abbreviationsX + static_cast<int>(k);
      const int y = offsetY + abbreviationsY;
      // Cells are set directly here, so the position is checked against the grid first.
      if (r.CheckLimits(x, y)) r.SetCell(x, y, abbreviationSymbols[k], color);
    }
    r.PopClip();
  }
  // With a period of 30 the prompt shows for tics 0 to 14 after the delay and hides for 15 to 29.
  // A period of 0 turns it off, and testing that first avoids a remainder by zero.
  if (CurrentState() == State::Idle && ElapsedStateTics() >= anyKeyTicDelay && anyKeyBlinkPeriod > 0 &&
      (ElapsedStateTics() - anyKeyTicDelay) % anyKeyBlinkPeriod < anyKeyBlinkPeriod / 2)
    anyKeyLabel.Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
