// Leuce's courtyard and the canopy above it: the first visit (the fall onto the canopy, the walk
// down, the name and the rusty sword) and every later one (Leuce's questions, the hub with
// Dunbarthe, the sight stone, the reunion and the faire unlock). Each line picks its speaker.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "actors/Decoration.h"
#include "content/act2/screens/StorySceneFrame.h"
#include "content/story/dialogue/NPCDialogSequence.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "game/GameStateId.h"

namespace glyphrun {

// Forward declarations are enough because the header names these types only through pointers,
// references and engine::Handle. Decoration is different: as the base class it has to be complete,
// so its header is included. Code that looks inside one of the types below needs that type's own
// header.
class AsciiAnimation;
class AsciiRenderProcedural;
class Character;
class DialogButton;
class Hero;
class Level;
class NameInputDialog;
class Neutral;
class NPCDialogBubble;

// One object carries both places and all the story states. ChooseState yields a state and location
// pair, the same two values SetState takes. Spoken lines go in through QueueLine with their
// speaker, and player answers come back through the methods that take a DialogButton.
class LeuceCourtyardLogic : public Decoration {
 public:
  enum class State : int32_t {
    None = 0,
    CanopyIntro = 1,
    LeuceCourtyardIntro = 2,
    LeuceCourtyardReturn = 3,
    LeuceCourtyardSightstone = 4,
    CourtyardReunion = 5,
    RuzavadorizFaireUnlock = 6,
  };
  // The values line up with the slots of backgroundPaths and foregroundPaths: Courtyard is 1 and
  // both arrays hold the courtyard art at index 1, Canopy is 2 and both hold the "above" art at
  // index 2. A new location needs an entry at its own number in each array, and their size of 3
  // raised.
  enum class Location : int32_t { None = 0, Courtyard = 1, Canopy = 2 };
  // There is no "nobody" value, and zero is Leuce, so a value-initialised Speaker means Leuce
  // rather than an unset one.
  enum class Speaker : int32_t { Leuce = 0, Dunbarthe = 1, Haevora = 2 };
  enum class LeuceDialogStage : int32_t { Ftue = 0, Rr = 1, Br = 2, Far = 3 };

  // Story ids are UTF-16 views, the type QueueLine and ReplyLineIds also take for text ids. Static
  // constexpr members are implicitly inline, so they need no definition in a source file.
  static constexpr std::u16string_view LeuceCourtyardQuestId = u"leuce_courtyard";
  static constexpr std::u16string_view StormStreetQuestId = u"storm_street";
  static constexpr std::u16string_view TidemarkQuestId = u"tidemark";
  static constexpr std::u16string_view SightStoneItemId = u"sight_stone";
  static constexpr std::u16string_view RustySwordItemId = u"rusty_sword";
  static constexpr std::u16string_view ArcmaesterSealItemId = u"arcmaester_seal";
  static constexpr std::u16string_view TalentStoneItemId = u"talent_stone";
  static constexpr std::u16string_view FissureStoneItemId = u"fissure_stone";
  static constexpr std::u16string_view TriskelionStoneItemId = u"triskelion_stone";
  static constexpr std::u16string_view ZidaRaderItemId = u"zida_rader";
  static constexpr std::u16string_view CourtyardReunionDoneFlag = u"courtyard_reunion_done";
  static constexpr std::u16string_view DunbartheIntroDoneFlag = u"dunb_intro_done";
  static constexpr std::u16string_view RuzavadorizFaireUnlockPendingFlag = u"faire_unlock_pending";
  static constexpr std::u16string_view RuzavadorizFaireUnlockedFlag = u"faire_unlocked";
  static constexpr std::u16string_view HaevoraIntroDoneFlag = u"haevora_intro_done";
  static constexpr std::u16string_view LaboratoryUnlockedFlag = u"lab_unlocked";
  static constexpr std::u16string_view RuzavadorizFaireQuestId = u"ruzavadoriz_faire";
  static constexpr std::u16string_view FactoryFloorQuestId = u"factory_floor";
  static constexpr std::u16string_view ThunderingFortressQuestId = u"thundering_fortress";
  // Animation names are narrow strings, unlike the ids above, because GetLeuceAnimation and
  // AnimationOf take std::string_view and the face map has std::string keys.
  static constexpr std::string_view SleepingFaceName = "sleeping_face";
  static constexpr std::string_view AwakeFaceName = "awake_face";
  static constexpr std::string_view IdleFaceName = "idle_face";
  static constexpr std::string_view StaringFaceName = "staring_face";
  static constexpr std::string_view DunbartheFlyIdleAnimationName = "FlyIdle";
  static constexpr std::string_view DunbartheShowSealAnimationName = "ShowSeal";

  // Plain C strings, matching the path parameter of Spawn and SpawnDecoration; a string_view would
  // not convert to const char* by itself.
  static constexpr const char* LeucePath = "Quests/_Act2/LeuceCourtyard/leuce";
  static constexpr const char* HaevoraPath = "Quests/_Act2/MoonblossomLibrary/Haevora";
  static constexpr const char* DunbarthePath = "Quests/_Act2/BloatedStoat/dunbarthe";
  static constexpr const char* FaceplantPath = "Quests/_Act2/LeuceCourtyard/faceplant";
  static constexpr const char* BushPath = "Quests/_Act2/LeuceCourtyard/bush";
  static constexpr const char* NameInputPath = "UI/NameInputDialog";

  // The shared scene frame: its queue is the courtyard's, its log line, bubble place and
  // sight-stone watch too; the several-speaker stepping is the courtyard's own.
  StorySceneFrame frame{"LeuceCourtyardLogic"};
  engine::Handle<Level> thisLevel;
  engine::Handle<Neutral> leuce;
  engine::Handle<AsciiAnimation> currentLeuceFace;
  engine::Handle<Decoration> leuceRootTemplate;
  engine::Handle<DialogButton> choiceButton1, choiceButton2, choiceButton3;
  engine::Handle<DialogButton> courtyardExitButton;
  // std::less<> makes the comparison transparent, so find accepts the string_view that
  // GetLeuceAnimation receives without building a std::string. With the default comparator such a
  // find would not compile. Indexing with [] still needs a real std::string key.
  std::map<std::string, engine::Handle<AsciiAnimation>, std::less<>> leuceFaceAnimations;
  engine::Handle<Neutral> dunbarthe;
  engine::Handle<Neutral> haevora;
  // Held apart from the named handles: emptying this list does not by itself change leuce,
  // dunbarthe or haevora.
  std::vector<engine::Handle<Character>> charactersToClean;
  // Indexed in Location order. Slot 0 belongs to None and is an empty path, which keeps the other
  // two at their enum values without subtracting one.
  std::array<std::u16string, 3> backgroundPaths{u"", u"_Act2/LeuceCourtyard/bg_leuce_courtyard",
                                                u"_Act2/LeuceCourtyard/bg_leuce_courtyard_above"};
  std::array<std::u16string, 3> foregroundPaths{u"", u"_Act2/LeuceCourtyard/fg_leuce_courtyard",
                                                u"_Act2/LeuceCourtyard/fg_leuce_courtyard_above"};
  engine::Handle<Hero> hero;
  // A second name for the frame's queue, not another queue: a line added through either is seen by
  // both. It has to stay declared after frame, since members are initialised in declaration order.
  // A reference member also means the class can have no defaulted assignment.
  NPCDialogSequence& dialogSequence = frame.dialogSequence;
  engine::Handle<NPCDialogBubble> dialogBubble;
  engine::Handle<Character> lastSpeaker;
  engine::Handle<NPCDialogBubble> lastDialogBubble;
  bool showNameInput = false;
  engine::Handle<NameInputDialog> nameInputDialog;
  bool hasShownFatigueDialog = false;
  State currentState = State::None;
  Location currentLocation = Location::None;

  // Returns a view, so the text behind it has to outlive the call; a literal does, a local string
  // would not.
  [[nodiscard]] static std::u16string_view StateName(State s);
  // The first frame's pick, first match wins.
  [[nodiscard]] static std::pair<State, Location> ChooseState();
  // Static and without parameters, so the stage is worked out from progress kept outside this
  // object and can be asked for before any instance exists.
  [[nodiscard]] static LeuceDialogStage GetLeuceDialogStage();
  [[nodiscard]] static std::u16string GetLeuceStagePrefix(LeuceDialogStage stage);
  // The caller supplies the stage, so button ids can be requested for any of the four stages. The
  // group is a number and the option a character, as in group 2, option 'b'.
  [[nodiscard]] static std::u16string GetLeuceSubchoiceButtonTid(LeuceDialogStage stage, int group,
                                                                 char option);
  [[nodiscard]] static std::u16string GetLeuceReplyBaseTid(LeuceDialogStage stage, int group, char option);
  // The reply's numbered lines the language sheet holds, up to the first gap.
  [[nodiscard]] static std::vector<std::u16string> ReplyLineIds(std::u16string_view replyId);
  [[nodiscard]] static std::u16string GetDunbartheGuideTid();
  [[nodiscard]] static bool IsFactoryProgressStarted();
  [[nodiscard]] static bool IsCourtyardHubAvailable();
  [[nodiscard]] static bool IsRuzavadorizFaireUnlockPending();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;

  void SetState(State newState, Location location);
  void PlayDialogSequence(Character* character, NPCDialogBubble* bubble);
  void QueueLine(std::u16string_view tid, Speaker speaker);
  // Same as the overload above, but the line also carries an animation.
  void QueueLine(AsciiAnimation* animation, std::u16string_view tid, Speaker speaker);
  void SetActiveSpeaker(Speaker speaker);
  [[nodiscard]] AsciiAnimation* GetLeuceAnimation(std::string_view name) const;
  void SetLeuceFace(AsciiAnimation* animation, bool play);
  void EndGeneric();
  void EndFTUE();
  [[nodiscard]] int32_t GetRootFrameCount() const;

  // Answers, public for the buttons and the tests.
  void FTUEIntro01a(DialogButton* b);
  // Answers with a DialogButton parameter fit the Handler type and can be given to SetupChoice.
  // Those without one, such as FTUEIntro02, do not fit it, but do fit the arrival parameter of
  // WalkHero.
  void FTUEIntro01b(DialogButton* b);
  void FTUEIntro02();
  void FTUEIntro03a(DialogButton* b);
  void FTUEIntro03b(DialogButton* b);
  void FTUEReadyToLeave(DialogButton* b);
  void NameInputComplete(const std::u16string& value);
  void FTUEQuestionsReturn();
  void FTUEPreQuestions(DialogButton* b);
  void FTUEQuestionsStart();
  void FTUEQuestions01(DialogButton* b);
  void FTUEQuestions02(DialogButton* b);
  void FTUEQuestions03(DialogButton* b);
  // Has no stage parameter, unlike the id helpers, so the stage must be settled inside the call.
  // Because it needs a group and an option, it cannot be a Handler and has to be wrapped in a
  // callable that holds both.
  void PlayLeuceQuestionReply(int group, char option);
  void ShowCourtyardHubChoice();
  void HideCourtyardHubChoice();
  void HandleCourtyardHubLeuce(DialogButton* b);
  void HandleCourtyardHubDunbarthe(DialogButton* b);
  void HandleCourtyardExit(DialogButton* b);
  void PlayDunbartheGuide();
  void LeuceSightstoneDialogStart();
  void LeuceSightstoneDialogCont(DialogButton* b);
  void LeuceSightstoneDialogEnd(DialogButton* b);
  void GrantArcmaesterSeal();
  void GrantRustySword();
  void CompleteRuzavadorizFaireUnlock();

 private:
  using Handler = void (LeuceCourtyardLogic::*)(DialogButton*);

  void HandlePostLevelDraw(Level* level, AsciiRenderProcedural& r);
  void HandleLeucePostDrawCharacter(Character* c, AsciiRenderProcedural& r, int x, int y);
  void EnterState(State s);
  void PinCamera();
  void PlaceHero(State s, Location location);
  // The points are taken by value, so the walk can use up its own copy without touching the
  // caller's route. What follows the walk belongs in arrival rather than after the call.
  void WalkHero(std::deque<std::tuple<int32_t, int32_t, int32_t>> points, bool lookRightAtEnd,
                void (LeuceCourtyardLogic::*arrival)());
  // T appears only in the return type, so it cannot be deduced and must be written out, as in
  // Spawn<Neutral>(LeucePath, x, z). Callers need the template's definition in view, or an
  // explicit instantiation to link against.
  template <class T>
  T* Spawn(const char* path, int32_t x, int32_t z);
  void SpawnLeuce();
  void SpawnDunbarthe();
  void SpawnHaevora();
  Decoration* SpawnDecoration(const char* path, int32_t x, int32_t z);
  void SetupLeuceChoiceButtons();
  void CleanupSpawnedCharacters();
  void CleanupUiHandlers();
  // The play-choice dialog's two buttons handed to a pair of answers; any earlier pair goes.
  void SetupChoice(std::u16string_view label1, std::u16string_view label2, Handler h1, Handler h2,
                   bool leaveKey);
  void ClearChoiceHandlers();
  void HideChoice();
  void ShowPlayerChoice();
  void ShowThreeChoice();
  void HideThreeChoice();
  void DisableThreeChoice();
  void ClearThreeChoiceOnPressed();
  // Label i goes with handler i, and both arrays hold exactly three entries. The handlers are
  // std::function rather than Handler, so a lambda can capture a group and option for
  // PlayLeuceQuestionReply.
  void SetThreeChoice(const std::array<std::u16string, 3>& labels,
                      const std::array<std::function<void()>, 3>& handlers);
  void OpenGroup(int group);
  void FTUEIntro03(std::u16string_view reply);
  void PlayRootAnimation();
  void ShowNameInput();
  void StartCanopy();
  void FTUEIntro();
  void StartLeuceSightstone();
  void StartReunion();
  void StartRuzavadorizFaireUnlock();
  [[nodiscard]] static NPCDialogBubble* BubbleOf(const Character* c);
  [[nodiscard]] static AsciiAnimation* AnimationOf(const Character* c, std::string_view name);

  // Members are destroyed in reverse order, so the subscriptions from here down go before the
  // handles, the face map and the frame above. Moving them higher would let a subscription outlive
  // state its callback uses.
  engine::ScopedSubscription postDrawSub_, leuceDrawSub_, nameSub_;
  StorySceneFrame::SightstoneWatch sightstoneWatch_;
  engine::ScopedSubscription choice1Sub_, choice2Sub_;
  // Kept apart from the two-button pair, so ending one kind of choice need not disturb the other.
  std::array<engine::ScopedSubscription, 3> threeSubs_;
};

}  // namespace glyphrun
