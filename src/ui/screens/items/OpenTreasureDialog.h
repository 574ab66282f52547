// The scroll in which a chest opens: its kind's chest animation plays, then each reward rises
// out of it with its name, a counting amount and a rarity sound, and a press moves on. After
// the last reward the rewards are granted and the scroll closes. It can open a queue by itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "items/ItemData.h"
#include "items/TreasureItem.h"
#include "render/grid/AsciiString.h"
#include "ui/ScrollBG.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiParticleEmitter;
class AsciiSprite;
class DialogButton;

class OpenTreasureDialog : public ScrollBG {
 public:
  enum class TreasureState : int32_t {
    WaitingToOpen = 0,
    InitialDelay = 1,
    Opening = 2,
    RewardPopUpDelay = 3,
    RewardPopsUp = 4,
    RewardNameAndCount = 5,
    DelayBeforeAutoSkip = 6,
    WaitingForPress = 7
  };
  static constexpr int MIN_TREASURES_FOR_FAST_FORWARD = 21;
  static constexpr int KIND_COUNT = 17;

  int treasurePosX = 1, treasurePosY = 1;
  int rewardX = 0, rewardStartY = 1, rewardEndY = -3;
  float rewardIconMoveLerp = 0.25f;
  int anyKeyTicDelay = 20, anyKeyBlinkPeriod = 6;
  // The chest of each kind, by TreasureItem::Type.
  std::array<engine::Handle<AsciiAnimation>, KIND_COUNT> chests;
  engine::Handle<AsciiParticleEmitter> fireworksEmitter;
  AsciiString title, amountLabel, anyKeyLabel, signature;
  engine::Handle<DialogButton> stopButton, skipButton;
  engine::Event<> OnStopOpenAll, OnSkipAll, OnComplete;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void Setup(TreasureItem* treasure, bool autoSkip);
  void Show() override;
  void SetState(State newState) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] TreasureItem* treasure() const { return treasure_.get(); }
  [[nodiscard]] TreasureState currentTreasureState() const { return treasureState_; }
  [[nodiscard]] int treasureStateElapsedTics() const { return treasureTics_; }
  [[nodiscard]] bool IsOut() const { return CurrentState() == State::Out; }
  [[nodiscard]] bool IsDisabled() const { return CurrentState() == State::Disabled; }
  [[nodiscard]] bool openedAll() const { return openedAll_; }
  [[nodiscard]] AsciiAnimation* openTreasureAnimation() const { return chest_.get(); }
  [[nodiscard]] int rewardY() const { return rewardY_; }
  [[nodiscard]] int displayedAmount() const { return displayedAmount_; }
  [[nodiscard]] bool autoSkip() const { return autoSkip_; }
  [[nodiscard]] bool IsSkippableState(TreasureState state) const;
  [[nodiscard]] static std::u16string_view RaritySound(ItemData::Rarity::Type rarity);

  // The counting amount row, also from tests.
  void SetupAmountLabel(int count);
  // The amount shown after this tic of the state: up to 9 one step every third tic, more in
  // tenths of the target.
  [[nodiscard]] static int NextAmount(int displayed, int target, int tic);
  // The rising icon's next row: the remaining distance shrinks by the share each tic.
  [[nodiscard]] static int StepRewardY(float& position, int end, float share);
  void UpdateAmountLabel();
  void SetTreasureState(TreasureState state);
  void BufferSkip() { skipBuffered_ = true; }
  // The burst above the chest where it was last drawn, in the reward's rarity colour.
  void EmitFireworks();
  // The first colour of particle i of a burst for a reward of that rarity.
  [[nodiscard]] static engine::Color FireworkColor(ItemData::Rarity::Type rarity, int index);

 private:
  void NextReward();
  void Skip();
  void CompleteTransactionAndHide();
  [[nodiscard]] AsciiAnimation* GetTreasureAnimation();
  [[nodiscard]] bool InputToSkip();
  [[nodiscard]] bool IsLastReward() const;
  [[nodiscard]] int RewardCount() const;

  engine::Handle<TreasureItem> treasure_;
  engine::Handle<AsciiAnimation> chest_;
  bool drawTreasureAfterItems_ = true;
  TreasureState treasureState_ = TreasureState::WaitingToOpen;
  int treasureTics_ = 0;
  int rewardIndex_ = -1;
  std::vector<TreasureItem::Reward> rewardsToAdd_;
  engine::Handle<AsciiSprite> rewardIcon_;
  int chestDrawX_ = 0, chestDrawY_ = 0;
  float fRewardY_ = 0;
  int rewardY_ = 0;
  bool hasSkipped_ = false, autoSkip_ = false, skipBuffered_ = false, openedAll_ = false;
  ItemData::Rarity::Type currentRarity_ = ItemData::Rarity::Type::Common;
  int currentRarityBonus_ = 0;
  bool currentIsLostItem_ = false, currentIsShiny_ = false;
  int displayedAmount_ = 0, targetAmount_ = 0;
  engine::Color initialTitleColor_{1, 1, 1, 1};
  std::array<std::string, KIND_COUNT> chestPaths_;
  std::string fireworksPath_, stopPath_, skipPath_;
};

}  // namespace glyphrun
