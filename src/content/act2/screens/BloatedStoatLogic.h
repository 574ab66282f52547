// The Bloated Stoat, the tavern of Tidemark: each visit plays one scene picked from the story
// flags, the hero's hands and the inventory (Gemson's welcome, Dunbarthe's errand and the crystal
// powder, the sight stone's visions) and, once Dunbarthe's story is done, the bartending game.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "actors/Decoration.h"
#include "content/act2/screens/StorySceneFrame.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class AsciiSprite;
class CharacterAnimationManager;
class DialogButton;
class Hero;
class Level;
class Neutral;
class NPCDialogBubble;
class Weapon;

// Where a customer holds the mug, from its draw position; x is for a customer looking right.
struct MugOffset {
  int32_t x = 0;
  int32_t y = 0;
  [[nodiscard]] int32_t GetX(bool flipX) const { return flipX ? x : -x; }
};

struct BartendingMugDrawData {
  engine::Handle<Character> anchor;
  MugOffset offset;
  [[nodiscard]] bool IsActive() const { return static_cast<bool>(anchor); }
  void Set(Character* holder, MugOffset at) {
    anchor = engine::Handle<Character>(holder);
    offset = at;
  }
  void Clear() { anchor = {}; }
};

struct BartendingCustomerDefinition {
  std::u16string id;
  std::string templatePath;
  MugOffset mugOffset;
  std::vector<std::u16string> dialogIds;
  std::vector<std::u16string> remainingDialogIds;
  [[nodiscard]] int32_t RemainingDialogCount() const {
    return static_cast<int32_t>(remainingDialogIds.size());
  }
};

class BloatedStoatLogic : public Decoration {
 public:
  enum class State : int32_t {
    None = 0,
    BloatedStoatIntro = 1,
    GemsonSightstone = 2,
    DunbartheIntro = 3,
    DunbartheSightstone = 4,
    DunbartheReturnNoKi = 5,
    DunbartheReturnWithKi = 6,
    Bartend = 7,
  };
  enum class Direction : int32_t { Left = 1, Right = 2 };
  using Waypoints = std::deque<std::tuple<int32_t, int32_t, int32_t>>;

  static constexpr std::u16string_view GemsonShopQuestId = u"gemson_shop";
  static constexpr std::u16string_view CrystalPowderItemId = u"crystal_powder";
  static constexpr std::u16string_view SightStoneItemId = u"sight_stone";
  static constexpr std::u16string_view UniversityQuestId = u"university_of_the_moon";
  static constexpr std::u16string_view LeuceCourtyardQuestId = u"leuce_courtyard";
  static constexpr std::u16string_view BloatIntroFlag = u"bloat_intro";
  static constexpr std::u16string_view DunbartheIntroFlag = u"dunb_intro";
  static constexpr std::u16string_view DunbartheIntroDoneFlag = u"dunb_intro_done";
  static constexpr const char* RootPath = "Quests/_Act2/BloatedStoat/root";
  static constexpr const char* GemsonPath = "Quests/_Act2/BloatedStoat/gemson_bar";
  static constexpr const char* DunbarthePath = "Quests/_Act2/BloatedStoat/dunbarthe";
  static constexpr const char* MugPath = "Relics/Misc/mug_icon";
  static constexpr int32_t BARTEND_COIN_REWARD = 4;

  // ---- The scenes.
  StorySceneFrame frame{"BloatedStoatLogic"};
  engine::Handle<Level> thisLevel;
  engine::Handle<Hero> hero;
  engine::Handle<Neutral> gemson;
  engine::Handle<Neutral> dunbarthe;
  engine::Handle<Decoration> root;
  engine::Handle<CharacterAnimationManager> rootAnimationManager;
  NPCDialogSequence& dialogSequence = frame.dialogSequence;
  engine::Handle<NPCDialogBubble> dialogBubble;
  State currentState = State::None;

  // ---- Bartending.
  engine::Handle<Neutral> customer;
  std::vector<BartendingCustomerDefinition> bartendingCustomers;
  // Indexes into bartendingCustomers; -1: no customer in the room.
  std::vector<int32_t> availableBartendingCustomers;
  int32_t currentBartendingCustomer = -1;
  engine::Handle<AsciiSprite> bartendingMugSprite;
  BartendingMugDrawData bartendingMugDrawData;
  engine::Handle<Weapon> _leftHand;
  engine::Handle<Weapon> _rightHand;
  bool _hasBartendingLoadout = false;

  [[nodiscard]] static std::u16string_view StateName(State s);
  // The first frame's pick, first match wins.
  [[nodiscard]] static State ChooseState();
  // floor(frames x 30 / fps) with frames per second above 0, else floor(duration x 30).
  [[nodiscard]] static int32_t AnimationLengthTics(AsciiAnimation* animation);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;

  void SetState(State newState);
  void PlayDialogSequence(Character* speaker, NPCDialogBubble* bubble);
  void Complete();

  // ---- Bartending (BloatedStoatBartending.cpp).
  void EnterBartending();
  void BartendingChoice();
  void BartendingStart(DialogButton* button);
  void BartendingEnd(DialogButton* button);
  void CleanupBartendingState();
  // Null when every customer is out of lines even after the refill (none registered).
  [[nodiscard]] BartendingCustomerDefinition* PickCustomer();
  [[nodiscard]] static std::optional<std::u16string> TakeLine(BartendingCustomerDefinition& definition);
  void RemoveCustomer();
  void DrawMug(AsciiRenderProcedural& r);

 private:
  void HandlePostLevelDraw(Level* drawn, AsciiRenderProcedural& r);
  void PinCamera();
  void PlaceHero(int32_t x, int32_t z, Direction facing);
  void WalkHero(int32_t x, int32_t z, Direction facing, std::function<void()> onArrival);
  void WalkHero(Waypoints points, Direction facing, std::function<void()> onArrival);
  void WalkSpeaker(Neutral* speaker, int32_t x, int32_t z, Direction facing, std::function<void()> onArrival);
  void Idle(Neutral* speaker);
  // Clears the queue, queues `lines` then `then` (when given) and plays the first step.
  void Say(Neutral* speaker, std::initializer_list<const char16_t*> lines, std::function<void()> then);
  void Speak(Neutral* speaker);
  [[nodiscard]] AsciiAnimation* AnimationOf(const Neutral* speaker, std::string_view name) const;
  Decoration* SpawnRoot(bool clean);
  Neutral* SpawnGemson();
  Neutral* SpawnDunbarthe();
  void RemoveActorsOf(State left);
  void ShowCleanRoot();
  void LoadMug();
  void ClearChoiceHandlers();

  // The states' scenes.
  void GemsonIntro();
  void GemsonIntroAtCounter();
  void GemsonIntroAtDoor();
  void GemsonIntroOutside();
  void StartSightstone(Neutral* speaker, const char16_t* line);
  void DunbartheIntroScene();
  void DunbartheReturnNoKiScene();
  void DunbartheReturnWithKiScene();
  void DunbartheUsesPowder();
  // Bartending's walks and steps.
  void CustomerArrived();
  void CustomerPays();
  void CustomerLeaves();
  void WalkCustomer(Waypoints points, Direction facing, std::function<void()> onArrival);

  StorySceneFrame::SightstoneWatch sightstoneWatch_;
  engine::ScopedSubscription postDrawSub_;
  engine::ScopedSubscription choice1Sub_, choice2Sub_;
};

}  // namespace glyphrun
