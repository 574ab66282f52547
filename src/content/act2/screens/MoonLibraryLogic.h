// The moon library: Haevora hands the hero the quest stone on the first visit, waits for the
// quest to be done, then unlocks the laboratory once the talent stone is held, and talks to a
// held sight stone. One state a visit, picked on the first frame from the flags and the
// inventory; every state walks the hero up, lets her speak and ends the visit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Decoration.h"
#include "content/act2/screens/StorySceneFrame.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class Hero;
class Level;
class Neutral;
class NPCDialogBubble;

class MoonLibraryLogic : public Decoration {
 public:
  enum class State : int32_t {
    None = 0,
    StoryIntro = 1,
    AwaitingQuestComplete = 2,
    HaevoraLaboratoryUnlock = 3,
    GenericReturn = 4,
    HaevoraSightstone = 5,
  };

  static constexpr const char16_t* SightStoneItemId = u"sight_stone";
  static constexpr const char16_t* QuestStoneItemId = u"quest_stone";
  static constexpr const char16_t* TalentStoneItemId = u"talent_stone";
  static constexpr const char16_t* LaboratoryQuestId = u"laboratory";
  static constexpr const char* HaevoraTemplate = "Quests/_Act2/MoonblossomLibrary/Haevora";
  static constexpr const char16_t* MoonLibraryIntroDoneFlag = u"haevora_intro_done";
  static constexpr const char16_t* LabUnlockedFlag = u"lab_unlocked";
  static constexpr int32_t HeroApproachX = 50;
  static constexpr int32_t HaevoraX = 76;
  static constexpr int32_t HaevoraZ = 20;
  static constexpr int32_t FinalDelayTics = 15;

  [[nodiscard]] static std::u16string_view StateName(State s);
  // The visit's state from the flags, the inventory and the hero's hands (first match).
  [[nodiscard]] static State ChooseState(bool introDone, bool holdsTalentStone, bool labUnlocked,
                                         bool sightStoneEquipped);

  // The speaker's template; a location (or a test) may name another.
  std::string haevoraTemplate = HaevoraTemplate;

  engine::Handle<Level> thisLevel;
  engine::Handle<Hero> hero;
  engine::Handle<Neutral> haevora;
  engine::Handle<NPCDialogBubble> dialogBubble;
  State currentState = State::None;
  StorySceneFrame frame{"MoonLibraryLogic"};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;

  void SetState(State newState);
  void PlayDialogSequence(Character* character, NPCDialogBubble* bubble);
  void HandlePostLevelDraw(Level* drawn, AsciiRenderProcedural& r);
  void SpawnHaevora();
  [[nodiscard]] AsciiAnimation* GetHaevoraAnimation(std::string_view animationName) const;
  void SetHaevoraAnimation(std::string_view animationName, bool play);
  void CleanupSpawnedCharacters();
  void Complete();
  void StartQuestStoneFTUETransition();

  // The states' methods.
  void StoryIntro();
  void AwaitingQuestComplete();
  void HaevoraLaboratoryUnlock();
  void GenericReturn();
  void StartHaevoraSightstone();
  void HaevoraSightstoneDialog();
  void GrantQuestStone();
  void UnlockLaboratoryAndComplete();

 private:
  // Clears the queue, queues anim "Talk" with the first line, the rest, "Idle", the pause and
  // the end, and plays the first step.
  void PlayLines(std::initializer_list<const char16_t*> lines, void (MoonLibraryLogic::*end)());
  void AddLine(const char* animation, const char16_t* line);
  void Run(State state);

  StorySceneFrame::SightstoneWatch sightstoneWatch_;
  engine::ScopedSubscription postDrawSub_;
};

}  // namespace glyphrun
