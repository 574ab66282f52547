// The treasure scroll's states, rewards, counting, sounds and drawing.
#include "ui/screens/items/OpenTreasureDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Format.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "render/audio/SfxController.h"
#include "render/effects/AsciiParticle.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using TS = OpenTreasureDialog::TreasureState;
using Kind = TreasureItem::Type;

// Runs a chest opening as a state machine that advances in UpdateTic while the scroll is Idle.
// Setup has to come before Show, because it binds the chest, its animation and the auto mode;
// reaching Idle through SetState then starts InitialDelay. NextReward takes one reward at a time
// and collects it in rewardsToAdd_, and nothing is granted until CompleteTransactionAndHide. State
// changes go through SetTreasureState, which plays the entry effects and clears the tic counter
// and the buffered press. Draw reads the same state and records where the chest stands, which
// EmitFireworks uses later.
void PlaySfx(std::u16string_view id, float delay = 0) {
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(id, true, delay);
}

// These kinds stay in Opening for 60 tics instead of 20 and get a later drop sound, so a new gem
// kind has to be added here to get both.
bool IsGemKind(Kind k) { return k == Kind::Emerald || k == Kind::Sapphire || k == Kind::Ruby || k == Kind::Gem; }

}  // namespace

void OpenTreasureDialog::ReadFields(const engine::TemplateFields& f) {
  ScrollBG::ReadFields(f);
  treasurePosX = f.Int("treasurePosX", treasurePosX);
  treasurePosY = f.Int("treasurePosY", treasurePosY);
  rewardX = f.Int("rewardX", rewardX);
  rewardStartY = f.Int("rewardStartY", rewardStartY);
  rewardEndY = f.Int("rewardEndY", rewardEndY);
  rewardIconMoveLerp = f.Float("rewardIconMoveLerp", rewardIconMoveLerp);
  anyKeyTicDelay = f.Int("anyKeyTicDelay", anyKeyTicDelay);
  anyKeyBlinkPeriod = f.Int("anyKeyBlinkPeriod", anyKeyBlinkPeriod);
  for (int k = 0; k < KIND_COUNT; ++k) {
    // The key ends in the enumerator's name, so renaming a kind changes the template key it reads.
    // The loop needs the kinds numbered from 0 to KIND_COUNT - 1 without gaps.
    const std::string key = "openTreasureAnimation" + engine::U8(EnumToName(static_cast<Kind>(k)));
    chestPaths_[static_cast<size_t>(k)] = ReadPathField(f, key);
  }
  fireworksPath_ = ReadPathField(f, "fireworksEmitter");
  stopPath_ = ReadPathField(f, "stopButton");
  skipPath_ = ReadPathField(f, "skipButton");
  ReadStringField(f, "title", title);
  ReadStringField(f, "amountLabel", amountLabel);
  ReadStringField(f, "anyKeyLabel", anyKeyLabel);
  ReadStringField(f, "signature", signature);
}

// Turns the paths kept by ReadFields into handles. The code that uses them tests for null, so an
// unresolved child loses its own part of the dialog and the rest keeps working.
void OpenTreasureDialog::Awake() {
  ScrollBG::Awake();
  for (int k = 0; k < KIND_COUNT; ++k) {
    const std::string& path = chestPaths_[static_cast<size_t>(k)];
    chests[static_cast<size_t>(k)] = ResolveChild<AsciiAnimation>(*this, "openTreasureAnimation", path);
  }
  fireworksEmitter = ResolveChild<AsciiParticleEmitter>(*this, "fireworksEmitter", fireworksPath_);
  stopButton = ResolveChild<DialogButton>(*this, "stopButton", stopPath_);
  skipButton = ResolveChild<DialogButton>(*this, "skipButton", skipPath_);
}

void OpenTreasureDialog::Start() {
  ScrollBG::Start();
  SetCurrentState(State::Disabled);
  // NextReward overwrites title.color with a tinted one, so the template's colour is kept here;
  // tinting the current colour again would darken it from reward to reward.
  initialTitleColor_ = title.color;
  if (DialogButton* b = stopButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) {
      // With auto mode off, the chest now open goes on at normal pace and waits for presses, and
      // neither button is ticked or drawn any longer.
      autoSkip_ = false;
      OnStopOpenAll.Raise();
    });
  }
  if (DialogButton* b = skipButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton* button) {
      button->gameObject().SetActive(false);
      OnSkipAll.Raise();
    });
  }
  if (AsciiParticleEmitter* e = fireworksEmitter.get()) {
    e->OnParticlesEmitted.Subscribe(this, [this](const std::vector<AsciiParticle*>& batch) {
      for (size_t i = 0; i < batch.size(); ++i) {
        AsciiParticle* p = batch[i];
        // Particles without a colour progression keep their own colours.
        if (!p || p->colorProgression.empty()) continue;
        p->colorProgression[0] = FireworkColor(currentRarity_, static_cast<int>(i));
      }
    });
  }
}

// Transcendent bursts run through seven hues and then repeat: index 7 gives 7 / 7 = 1, which wraps
// to hue 0. Each channel is then moved 60% of the way to white, so pure red (1, 0, 0) becomes (1,
// 0.6, 0.6).
engine::Color OpenTreasureDialog::FireworkColor(ItemData::Rarity::Type rarity, int index) {
  if (rarity != ItemData::Rarity::Type::Transcendent) return ItemData::Rarity::GetColorForRarity(rarity);
  const float hue = static_cast<float>(index) / 7.0f;
  const engine::Color c = engine::Color::HSVToRGB(hue - std::floor(hue), 1, 1);
  return engine::Color{c.r + (1 - c.r) * 0.6f, c.g + (1 - c.g) * 0.6f, c.b + (1 - c.b) * 0.6f, c.a};
}

void OpenTreasureDialog::EmitFireworks() {
  AsciiParticleEmitter* e = fireworksEmitter.get();
  if (!e) return;
  const engine::Vector3 at = e->transform().position();
  // The position comes from the last Draw that got past its scale check; a chest drawn at (10, 20)
  // bursts at (10.5, 16.5). The emitter keeps its own z.
  e->MoveTo({static_cast<float>(chestDrawX_) + 0.5f, static_cast<float>(chestDrawY_) - 3.5f, at.z});
  e->Emit();
}

// The button handlers are owned by the dialog and end with it.
void OpenTreasureDialog::OnDestroy() {}

// Latches the key until the next UpdateTic consumes it through InputToSkip, so a press that falls
// between two tics is not lost.
void OpenTreasureDialog::LateUpdate() {
  using engine::KeyCode;
  if (engine::Input::GetKeyDown(KeyCode::Space) || engine::Input::GetKeyDown(KeyCode::Return) ||
      engine::Input::GetKeyDown(KeyCode::KeypadEnter))
    skipBuffered_ = true;
}

AsciiAnimation* OpenTreasureDialog::GetTreasureAnimation() {
  const TreasureItem* t = treasure_.get();
  drawTreasureAfterItems_ = true;
  const Kind kind = t ? t->type : Kind::Common;
  int index = static_cast<int>(kind);
  switch (kind) {
    case Kind::Humble:
    case Kind::Giant:
    case Kind::Rare:
    case Kind::Epic:
    case Kind::Bone:
    case Kind::Lost:
    case Kind::Ki:
    case Kind::Gold:
    case Kind::Skullnata:
    case Kind::Emerald:
    case Kind::Sapphire:
    case Kind::Ruby:
    case Kind::Prismatic:
    case Kind::Glitch:
    case Kind::Gem:
      break;
    default:
      // Element chests without a chest of their own, and every other kind, open as Common.
      index = static_cast<int>(Kind::Common);
      break;
  }
  AsciiAnimation* chest = chests[static_cast<size_t>(index)].get();
  if (!chest && t) Utils::LogError("The treasure dialog has no chest for the kind " + engine::U8(EnumToName(kind)));
  return chest;
}

// Binds a chest and rewinds all per-chest progress. The order matters: GetTreasureAnimation reads
// treasure_, and SetTreasureState rewinds chest_, so both must be set before they are used.
void OpenTreasureDialog::Setup(TreasureItem* t, bool autoSkip) {
  treasure_ = engine::Handle<TreasureItem>(t);
  hasSkipped_ = false;
  rewardIndex_ = -1;
  autoSkip_ = autoSkip;
  // Stays true over later chests once one was set up in auto mode, until SetState(State::In)
  // assigns it afresh.
  openedAll_ = openedAll_ || autoSkip;
  rewardsToAdd_.clear();
  chest_ = engine::Handle<AsciiAnimation>(GetTreasureAnimation());
  if (t && t->isSigned()) {
    signature.SetValue(t->signature);
  } else {
    signature.Clear();
  }
  SetTreasureState(TS::WaitingToOpen);
  if (DialogButton* b = skipButton.get()) {
    const Inventory* inventory = Inventory::singleton();
    const bool enabled = autoSkip && inventory &&
                         static_cast<int>(inventory->GetTreasures().size()) >= MIN_TREASURES_FOR_FAST_FORWARD;
    b->gameObject().SetActive(enabled);
  }
}

void OpenTreasureDialog::Show() {
  PlaySfx(u"treasure_close");
  ScrollBG::SetState(State::In);
}

// Adds the dialog's own steps to the scroll's states. Calls written as ScrollBG::SetState bypass
// this override, and with it the sound and the start of InitialDelay.
void OpenTreasureDialog::SetState(State newState) {
  if (newState == State::Disabled && CurrentState() != State::Disabled) {
    ScrollBG::SetState(newState);
    return;
  }
  ScrollBG::SetState(newState);
  if (newState == State::Out) PlaySfx(u"treasure_close");
  if (newState == State::Idle) SetTreasureState(TS::InitialDelay);
  if (newState == State::In) openedAll_ = autoSkip_;
}

// Enters a state: plays its entry effects, then restarts the tic count, so the tic numbers in
// UpdateTic count from this call. Entering the same state again repeats the effects.
void OpenTreasureDialog::SetTreasureState(TreasureState state) {
  AsciiAnimation* chest = chest_.get();
  const Kind kind = treasure_ ? treasure_->type : Kind::Common;
  switch (state) {
    case TS::WaitingToOpen:
      if (chest) {
        // Chest animations are shared by all chests of a kind, so one that has already played must
        // be rewound before it is shown closed.
        chest->Stop();
        chest->SetElapsedTime(0);
      }
      break;
    case TS::Opening:
      if (kind != Kind::Skullnata) {
        if (chest) chest->Play();
        if (IsGemKind(kind)) {
          PlaySfx(u"metal_drop", 1.47f);
        } else {
          PlaySfx(u"treasure_open", 0.35f);
        }
      }
      break;
    case TS::RewardPopUpDelay:
      // This kind does not animate in Opening. It restarts here instead, once for each reward, as
      // NextReward enters this state every time.
      if (kind == Kind::Skullnata) {
        if (chest) chest->Stop(), chest->Play();
        PlaySfx(u"treasure_drop");
      }
      break;
    case TS::RewardPopsUp:
      PlaySfx(u"treasure_item_pop");
      break;
    default:
      break;
  }
  treasureState_ = state;
  treasureTics_ = 0;
  // A press buffered in the previous state must not carry over and skip the new one as well.
  skipBuffered_ = false;
}

int OpenTreasureDialog::RewardCount() const {
  const TreasureItem* t = treasure_.get();
  return t && t->itemsInTreasure ? static_cast<int>(t->itemsInTreasure->size()) : 0;
}

// Also true with no rewards (-1 >= -1) and after NextReward has run past the end, so Skip can
// finish the dialog in both cases.
bool OpenTreasureDialog::IsLastReward() const { return rewardIndex_ >= RewardCount() - 1; }

// Decides whether a press or auto mode may cut a state short. A shiny or lost reward, or a
// non-Common one whose bonus beats the inventory's best, plays out: with a best of 5, an Epic at 7
// must be watched and an Epic at 5 can be skipped.
bool OpenTreasureDialog::IsSkippableState(TreasureState state) const {
  const Inventory* inventory = Inventory::singleton();
  const int best = inventory ? inventory->GetBestRarityBonus() : 0;
  const bool rewardSkippable = !currentIsShiny_ && !currentIsLostItem_ &&
                               (currentRarity_ == ItemData::Rarity::Type::Common || currentRarityBonus_ <= best);
  switch (state) {
    case TS::InitialDelay:
    case TS::RewardPopUpDelay:
    case TS::RewardPopsUp:
      return rewardSkippable;
    case TS::WaitingForPress:
      return true;
    default:
      return false;
  }
}

// Clears the latch even when the current state cannot be skipped, so a press during Opening is
// dropped and not saved for later.
bool OpenTreasureDialog::InputToSkip() {
  const bool buffered = skipBuffered_;
  skipBuffered_ = false;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  return buffered || (mouse && mouse->up0);
}

// Moves on to the next reward and fills the current* fields that skipping, drawing and sounds
// depend on. Past the last reward it leaves them as they are and waits for the closing press.
void OpenTreasureDialog::NextReward() {
  hasSkipped_ = false;
  ++rewardIndex_;
  if (rewardIndex_ >= RewardCount()) {
    SetTreasureState(TS::WaitingForPress);
    return;
  }
  TreasureItem* chest = treasure_.get();
  const TreasureItem::Reward reward = chest ? chest->MakeRewardAt(static_cast<size_t>(rewardIndex_)) : TreasureItem::Reward{};
  // Collected even when the item is null; such a reward counts as Common and has no title or icon.
  rewardsToAdd_.push_back(reward);
  const Item* item = reward.item.get();
  currentRarity_ = item ? item->GetRarityType() : ItemData::Rarity::Type::Common;
  currentRarityBonus_ = item ? item->GetRarityBonus() : 0;
  currentIsShiny_ = item && item->isShiny;
  currentIsLostItem_ = item && item->isLost;
  if (item) {
    std::u16string name = item->GetName();
    if (item->level > 0 && item->showLevelInTitle && !item->isLost) {
      const std::u16string stars = ItemFactory::GetStarRatingStringForItem(*item);
      if (!stars.empty()) name = stars + u" " + name + u" " + stars;
    }
    title.SetValue(name);
    title.color = initialTitleColor_ * item->GetLabelColor();
  } else {
    title.Clear();
  }
  rewardIcon_ = engine::Handle<AsciiSprite>(item ? const_cast<Item*>(item)->GetIcon() : nullptr);
  SetupAmountLabel(reward.count);
  fRewardY_ = static_cast<float>(rewardStartY);
  rewardY_ = rewardStartY;
  SetTreasureState(TS::RewardPopUpDelay);
}

void OpenTreasureDialog::SetupAmountLabel(int count) {
  amountLabel.Clear();
  displayedAmount_ = 0;
  targetAmount_ = count;
}

// A first step from 0 is immediate; after that, targets up to 9 wait for tics 2, 5, 8 and so on. A
// target of 35 moves by 3 each tic and the last step is cut from 36 to 35. Targets from 10 to 19
// move by 1, since a tenth would round down to 1.
int OpenTreasureDialog::NextAmount(int displayed, int target, int tic) {
  if (displayed >= target) return displayed;
  if (target <= 9 && displayed > 0 && tic % 3 != 2) return displayed;
  const int step = target / 10 < 2 ? 1 : target / 10;
  return std::min(target, displayed + step);
}

// The fraction stays in position while the rounded row is returned; rounding the stored value
// could stall the icon short of its end. From 1 to -3 with a share of 0.25 the position goes 0,
// -0.75, -1.31 and so on, and first rounds to -3 on the eighth step.
int OpenTreasureDialog::StepRewardY(float& position, int end, float share) {
  position += (static_cast<float>(end) - position) * std::clamp(share, 0.0f, 1.0f);
  return static_cast<int>(std::nearbyint(position));
}

void OpenTreasureDialog::UpdateAmountLabel() {
  const int next = NextAmount(displayedAmount_, targetAmount_, treasureTics_);
  if (next == displayedAmount_) return;
  displayedAmount_ = next;
  amountLabel.SetValue(u"x" + ToText(displayedAmount_));
}

std::u16string_view OpenTreasureDialog::RaritySound(ItemData::Rarity::Type rarity) {
  using R = ItemData::Rarity::Type;
  switch (rarity) {
    case R::Uncommon:
      return u"treasure_item_cyan";
    case R::Rare:
      return u"treasure_item_yellow";
    case R::Heroic:
      return u"treasure_item_green";
    case R::Epic:
      return u"treasure_item_blue";
    case R::Legendary:
      return u"treasure_item_red";
    case R::Transcendent:
      return u"treasure_item_rainbow";
    default:
      return u"treasure_item_show";
  }
}

void OpenTreasureDialog::Skip() {
  hasSkipped_ = true;
  switch (treasureState_) {
    case TS::InitialDelay:
    case TS::Opening:
      if (AsciiAnimation* chest = chest_.get()) chest->Stop();
      NextReward();
      // Replaces the RewardPopUpDelay that NextReward has just entered, so the reward shows with
      // its name at once and stays for a short fixed delay.
      SetTreasureState(TS::DelayBeforeAutoSkip);
      break;
    case TS::RewardPopUpDelay:
    case TS::RewardPopsUp:
    case TS::RewardNameAndCount:
      SetTreasureState(TS::DelayBeforeAutoSkip);
      break;
    case TS::DelayBeforeAutoSkip:
      if (IsLastReward()) {
        CompleteTransactionAndHide();
      } else {
        NextReward();
        SetTreasureState(TS::DelayBeforeAutoSkip);
      }
      break;
    case TS::WaitingForPress:
      // A lost item stays up for at least 35 tics, against presses and auto mode alike.
      if (currentIsLostItem_ && treasureTics_ < 35) break;
      if (IsLastReward()) {
        CompleteTransactionAndHide();
      } else {
        PlaySfx(u"click");
        NextReward();
      }
      break;
    case TS::WaitingToOpen:
      break;
  }
}

// The one place that grants rewards. OnComplete comes last, so a handler that sets up and shows
// the next chest does not have its state overwritten by State::Out.
void OpenTreasureDialog::CompleteTransactionAndHide() {
  if (TreasureItem* t = treasure_.get()) t->GrantRewards(rewardsToAdd_);
  rewardsToAdd_.clear();
  // The base call skips the override, which would play the closing sound a second time.
  ScrollBG::SetState(State::Out);
  PlaySfx(u"treasure_close");
  OnComplete.Raise();
}

void OpenTreasureDialog::UpdateTic() {
  ScrollBG::UpdateTic();
  if (autoSkip_) {
    if (DialogButton* b = stopButton.get()) b->UpdateTic();
    if (DialogButton* b = skipButton.get(); b && b->gameObject().activeSelf()) b->UpdateTic();
  }
  if (CurrentState() != State::Idle) return;
  // A chest destroyed while shown (opened at once by a fast-forward) closes the scroll.
  if (!treasure_) {
    // Closes without granting anything or raising OnComplete; the collected rewards are dropped by
    // the next Setup.
    ScrollBG::SetState(State::Out);
    return;
  }
  const int t = ++treasureTics_;
  const bool press = InputToSkip();
  if ((autoSkip_ || press) && IsSkippableState(treasureState_)) {
    // A manual press during InitialDelay only starts the opening early, so the player still sees
    // the chest open. Auto mode goes straight to the first reward.
    if (!autoSkip_ && (treasureState_ == TS::WaitingToOpen || treasureState_ == TS::InitialDelay)) {
      SetTreasureState(TS::Opening);
    } else {
      Skip();
      // Skip may already have moved to the next reward, and then it is that reward's amount that
      // is filled in without counting. An amount below 2 writes no label here.
      displayedAmount_ = targetAmount_;
      if (targetAmount_ >= 2) amountLabel.SetValue(u"x" + ToText(targetAmount_));
    }
    return;
  }
  const Kind kind = treasure_->type;
  switch (treasureState_) {
    case TS::WaitingToOpen:
      break;
    case TS::InitialDelay:
      if (t == 10) SetTreasureState(TS::Opening);
      break;
    case TS::Opening:
      if (t == (IsGemKind(kind) ? 60 : 20)) NextReward();
      break;
    case TS::RewardPopUpDelay:
      // Lost items sound here, during the delay, and are left out of the rarity sound played when
      // the icon arrives.
      if (currentIsLostItem_ && t == 10) PlaySfx(u"treasure_item_lost");
      if (t >= 20) SetTreasureState(TS::RewardPopsUp);
      break;
    case TS::RewardPopsUp:
      if (t >= 15) SetTreasureState(TS::RewardNameAndCount);
      break;
    case TS::RewardNameAndCount:
      // An unfinished count continues in WaitingForPress, where the tics start again at 1.
      if (t < 10) UpdateAmountLabel();
      if (t == 10) SetTreasureState(TS::WaitingForPress);
      break;
    case TS::DelayBeforeAutoSkip:
      if (t >= 8) NextReward();
      break;
    case TS::WaitingForPress:
      UpdateAmountLabel();
      break;
  }
  // Relies on the order of the enum: the icon keeps rising in RewardPopsUp and all states after
  // it. Once the row equals rewardEndY the block is closed, so burst and sound come once per
  // reward.
  if (treasureState_ >= TS::RewardPopsUp && rewardY_ != rewardEndY) {
    rewardY_ = StepRewardY(fRewardY_, rewardEndY, rewardIconMoveLerp);
    if (rewardY_ == rewardEndY) {
      EmitFireworks();
      if (!currentIsLostItem_) PlaySfx(RaritySound(currentRarity_));
    }
  }
}

void OpenTreasureDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  ScrollBG::Draw(r, offsetX, offsetY);
  if (GetScaleX() < 0.1f) return;
  const bool clip = GetScaleX() < 0.95f;
  if (clip) {
    // Half of the columns still missing while the scroll unrolls: Width 40 at scale 0.5 leaves 20,
    // so the margin is 10 plus the dialog's position.
    const int margin = offsetX + PositionX + (Width - static_cast<int>(std::floor(GetScaleX() * Width))) / 2;
    r.PushClip(AsciiRenderProcedural::Clip{0, 0, margin, margin}, true);
  }
  AsciiSprite* chestSprite = chest_ ? chest_->Sprite.get() : nullptr;
  chestDrawX_ = offsetX + treasurePosX, chestDrawY_ = offsetY + treasurePosY;
  if (chestSprite && !drawTreasureAfterItems_) chestSprite->Draw(r, offsetX + treasurePosX, offsetY + treasurePosY);
  if (treasureState_ >= TS::RewardPopsUp) {
    if (AsciiSprite* icon = rewardIcon_.get()) icon->Draw(r, offsetX + rewardX, offsetY + rewardY_);
  }
  signature.Draw(r, offsetX, offsetY);
  if (treasureState_ >= TS::RewardNameAndCount || hasSkipped_) {
    title.Draw(r, offsetX, offsetY);
    if (!currentIsLostItem_ && !currentIsShiny_) amountLabel.Draw(r, offsetX, offsetY);
  }
  // Drawn over the icon, so the reward appears to come out of the chest.
  if (chestSprite && drawTreasureAfterItems_) chestSprite->Draw(r, offsetX + treasurePosX, offsetY + treasurePosY);
  // With a delay of 20 and a period of 6 the label shows at tics 21 and 22, hides from 23 to 25
  // and shows again from 26 to 28. The test for a positive period prevents a division by zero.
  if (treasureState_ == TS::WaitingForPress && treasureTics_ > anyKeyTicDelay && anyKeyBlinkPeriod > 0 &&
      (treasureTics_ - anyKeyTicDelay) % anyKeyBlinkPeriod < anyKeyBlinkPeriod / 2)
    anyKeyLabel.Draw(r, offsetX, offsetY);
  // Must match the PushClip above, and comes before the buttons because they are placed on the
  // whole render area, outside the scroll.
  if (clip) r.PopClip();
  if (autoSkip_) {
    if (DialogButton* b = stopButton.get()) b->Draw(r, r.width, r.height);
    if (DialogButton* b = skipButton.get(); b && b->gameObject().activeSelf())
      b->Draw(r, (r.width - b->Width) / 2, r.height - b->Height);
  }
}

}  // namespace glyphrun
