// The scene before the undead crypt's gate: three skulls, Scotty the talking one, and their
// shell game. The first win gives the gate's key and the hero walks in; later wins give a
// treasure when the crypt's clock (UndeadCryptIntro) allows one. Templates name it
// "UndeadCryptIntro": the class-wide progress keeps that name below the screens.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include "actors/Decoration.h"
#include "content/story/ScottyTheSkull.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;
class NPCDialogBubble;
class ReferralCodeInputDialog;
class UndeadCryptIntroSkull;

class UndeadCryptIntroScene : public Decoration {
 public:
  enum class State : int32_t {
    Approach1, ApproachPause, Approach2, Pulling, WakingUp, WakingUpSecondTime, NoTreasureNotificationAsk,
    NoTreasureNotificationSet, NotificationChoice, Talking, RevealingItemUp, RevealingItemPause, RevealingItemDown,
    Shuffling, ShufflingPause, WaitingForInput, RevealingChoiceUp, RevealingChoicePause1, RevealingChoicePause2,
    RevealingChoiceDown, SwappingSkulls, DroppingItem, ApproachingItem, PickingUpItem, ShowingTreasure,
    ApproachGateWithKey, UnlockingGate, OpeningGate, EnterGate, ReferralQuestion, ReferralYesNo, ReferralCodeInput,
    ReferralError, ReferralPending, ReferralSuccess1, ReferralSuccess2, ReferralExhausted, Done,
  };
  // Left swaps slots 0 and 1, Right slots 1 and 2.
  enum class ShufflingSide : int32_t { Right = 0, Left = 1 };
  enum class ShufflingDirection : int32_t { Clockwise = 0, CounterClockwise = 1 };
  enum class TreasureType : int32_t { Plain, Giant, Rare, Epic, Bone, Gold };
  struct Cell {
    int x = 0;
    int y = 0;
  };

  static constexpr int32_t approachPauseTics = 10, approach2Tics = 65, pullingTics = 60, wakingUpTics = 75,
                           revealingPause1Tics = 13, revealingPause2Tics = 17, revealingDownTics = 30,
                           droppingItemTics = 63, approachingItemTics = 27, pickingUpItemTics = 12,
                           approachGateWithKeyTics = 40, unlockingGateTics = 24, openingGateTics = 40,
                           enteringGateTics = 20, ticsPerRevealMove = 4, dropTicsPerFrame = 3;
  static constexpr int32_t heroStopOffsetX = 6, heroGateOffsetX = 25, heroPickupOffsetX = 14;
  static constexpr int32_t referralAnswerTimeoutTics = 150;

  static constexpr std::array<int, 3> shuffleTicsPerMovePerScore{4, 2, 1};
  static constexpr std::array<int, 3> shufflePauseTicsPerScore{5, 3, 2};
  static constexpr std::array<int, 4> shuffleMoveDataX{2, 4, 5, 6}, shuffleMoveDataY{0, 0, 1, 2};
  static constexpr std::array<int, 4> shuffleMoveDataXccw{0, 1, 2, 4}, shuffleMoveDataYccw{1, 2, 3, 3};
  // --trace-states: one line per state change of the scene, with the tics spent in the old one.
  static inline std::function<void(const std::string&)> sceneTrace;
  [[nodiscard]] static std::u16string_view StateName(State s);

  static const std::vector<int> dropItemFromPos0_X, dropItemFromPos0_Y, dropItemFromPos1_X, dropItemFromPos1_Y,
      dropItemFromPos2_X, dropItemFromPos2_Y;

  // ---- Template.
  std::string smallSkullPrefab, bigSkullPrefab;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  std::string referralCodeInputDialogPrefab;
  // The button that asks for a friend's code again (a DialogButton template); none: no button.
  std::string referralButtonPrefab;
  std::string keyPrefab;
  std::array<Cell, 3> skullPositions{{{0, 0}, {8, 0}, {16, 0}}};
  AsciiString timeRemainingLabel;
  bool isQuestControlled = false;
  // The column the camera holds, from the scene's own.
  int cameraOffsetX = 22;
  bool LIGHT_TORCHES_ALL_THE_TIME = false;
  bool DEBUG_SHOW_ITEM_POSITION_AT_ALL_TIMES = false;

  // ---- Treasure icons.
  std::string treasureIcon = "Treasure/treasure_icon_1", giantTreasureIcon = "Treasure/treasure_icon_2",
              rareTreasureIcon = "Treasure/treasure_icon_3", epicTreasureIcon = "Treasure/treasure_icon_4",
              boneTreasureIcon = "Treasure/treasure_icon_bone", goldTreasureIcon = "Treasure/treasure_icon_gold";

  // ---- Run time.
  State currentState = State::Approach1;
  State previousState = State::Approach1;
  int32_t stateElapsedTics = 0;
  int itemPosIndex = 1;
  int score = 0;
  bool scoreImproved = false, scoreWorsened = false;
  int smallSkull1PosIndex = 0, bigSkullPosIndex = 1, smallSkull2PosIndex = 2;
  int revealedItemCount = 0, revealPosIndex = 1, revealOffsetY = 0;
  int shuffleTicsPerMove = 4, shuffleMoveIndex = 0, shuffleCount = 0;
  ShufflingSide shufflingSide = ShufflingSide::Right;
  ShufflingDirection shufflingDirection = ShufflingDirection::Clockwise;
  bool hasGuessedBefore = false, hasSwapped = false;
  int inputChoice = -1;
  int dropOffsetX = 0, dropOffsetY = 0;
  engine::Handle<UndeadCryptIntroSkull> smallSkull1, smallSkull2, bigSkull;
  engine::Handle<NPCDialogBubble> dialogBubble;
  engine::Handle<ReferralCodeInputDialog> codeInputDialog;
  engine::Handle<DialogButton> referralButton;
  engine::Handle<AsciiSprite> itemSprite;
  bool specialCaseTreasureJustArrived = false;
  bool isReferralEnabled = false, referralButtonEnabled = true, referralManuallyScheduled = false,
       hasScottyAsked = false, isGoldenTreasure = false;
  std::u16string referralFriendName;
  bool hasWishedHappyHolidays = false;
  TreasureType treasureType = TreasureType::Bone;
  std::u16string selectedTreasureId;
  std::unique_ptr<ScottyTheSkull> scottyTheSkullNPC;
  ScottyTheSkull::DialogPtr dialogData;
  int64_t _lastSecondsRemaining = -1;
  engine::Handle<Decoration> gateDeco;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetState(State newState);
  // Whether the referral button would show this tic (the button itself waits for the service).
  [[nodiscard]] bool ShowReferralButton() const;
  // The referral button's press.
  void ScheduleReferralQuestion();
  // Made from its template when first needed; null (logged) when the template makes none.
  ReferralCodeInputDialog* CodeInputDialog();
  void HandleButton1(DialogButton* button);
  void HandleButton2(DialogButton* button);
  void HandleReferralKeyRedemptionComplete(bool success, const std::u16string& friendName);
  // The hit box of the skull on a slot, from its last drawn cell.
  [[nodiscard]] bool SlotContains(int slot, int x, int y) const;
  [[nodiscard]] UndeadCryptIntroSkull* SkullOnSlot(int slot) const;

 private:
  void SetupDialog();
  void ShowLine(const ScottyTheSkull::DialogPtr& line);
  [[nodiscard]] ScottyTheSkull::DialogPtr ChooseLine();
  void HandleDialogBubbleDone();
  void TicState();
  void TicCodeInput(int t);
  void DrawScene(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void TicLateStates();
  void TicShuffle();
  void TicGuess();
  void ScoreGuess();
  void DecideAfterReveal();
  void TicDrop();
  void TicGate();
  void SetTorches();
  void PreparePrize();
  void SetTreasureType(TreasureType type);
  void MakeAndGiveTreasure();
  void ChooseSideAndDirection();
  void SwapSide();
  void SkipWelcomeLines();
  void StopHero(int heroState);
  void WalkHero(int dx, int dz);
  void LeaveState(State old);
  [[nodiscard]] Decoration* FindDecoration(std::u16string_view decorationId);
  [[nodiscard]] UndeadCryptIntroSkull* MakeSkull(const std::string& path);

  engine::ScopedSubscription doneSub_, button1Sub_, button2Sub_;
  int32_t referralWaitTics_ = 0;
  bool referralAnswered_ = false;
  std::array<Cell, 3> drawnSkull_{};
  bool missingGateLogged_ = false;
  bool torchesLookedUp_ = false;
  std::array<engine::Handle<Decoration>, 2> torches_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphrun
