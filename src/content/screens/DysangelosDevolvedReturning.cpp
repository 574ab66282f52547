// The devolved return: the flash, the fall, the treasures, the ki and the experience.
#include "content/screens/DysangelosDevolvedReturning.h"

#include <iterator>

#include "actors/ActorRun.h"
#include "actors/CharacterBurstTreasureById.h"
#include "actors/Hero.h"
#include "content/screens/FinalBossSteps.h"
#include "content/screens/StoryScene.h"
#include "engine/TemplateFields.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

namespace {

using S = DysangelosDevolvedReturning::State;

constexpr const char* SPEAKER = "DysangelosDevolvedReturning";
constexpr float FLASH_FADE_PER_SECOND = 1;

int N(S s) {
  return static_cast<int>(s);
}

// Indexed by the number of the state, so the order must match the enum.
constexpr std::u16string_view STATE_NAMES[] = {u"WhiteFadeBack", u"FallingToGround", u"ExperienceDialog",
                                               u"Completed"};

}  // namespace

std::u16string_view DysangelosDevolvedReturning::StateName(State s) {
  const int n = N(s);
  return n >= 0 && n < static_cast<int>(std::size(STATE_NAMES)) ? STATE_NAMES[n] : u"?";
}

// Level 0 or below gives dysangelos_5, levels 1 to 5 give dysangelos_cyan, and 6 and above give
// dysangelos_yellow.
std::u16string_view DysangelosDevolvedReturning::TreasureIdForLevel(int32_t level) {
  if (level < 1) return u"dysangelos_5";
  if (level <= 5) return u"dysangelos_cyan";
  return u"dysangelos_yellow";
}

bool DysangelosDevolvedReturning::HasMoondial() {
  return Inventory::HasItemById(u"moon_stone");
}

void DysangelosDevolvedReturning::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  heroApproachOffsetX = f.Int("heroApproachOffsetX", heroApproachOffsetX);
  dropTravelTics = f.Int("dropTravelTics", dropTravelTics);
  dropTravelX = f.Float("dropTravelX", dropTravelX);
}

// The second treasure is decided once, here: the hero must hold the Moondial and the summer event
// must be running. Without an event controller there is one treasure. A change during the scene
// has no effect.
void DysangelosDevolvedReturning::Init() {
  Decoration::Init();
  SetState(S::WhiteFadeBack);
  const EventController* events = EventController::instance();
  doubleTreasure = HasMoondial() && events && events->IsEventActiveAndStarted(u"summer");
}

void DysangelosDevolvedReturning::OnDestroy() {
  flash_.Stop(*this);
  Decoration::OnDestroy();
}

// Counts first, so a state's first tic reads 1. The steps of the fall compare with == to happen
// once each, and they stand before the FALLEN_TIC test, so a step due on that very tic still
// happens.
void DysangelosDevolvedReturning::UpdateTic() {
  Decoration::UpdateTic();
  ++elapsedStateTics;
  switch (currentState) {
    case S::WhiteFadeBack:
      if (elapsedStateTics >= FADE_BACK_TICS) SetState(S::FallingToGround);
      break;
    case S::FallingToGround:
      if (elapsedStateTics == FIRST_DROP_TIC) DropTreasure(-1);
      if (elapsedStateTics == SECOND_DROP_TIC && doubleTreasure) DropTreasure(1);
      if (elapsedStateTics == KI_TIC) AddKiReward();
      if (elapsedStateTics >= FALLEN_TIC) SetState(S::ExperienceDialog);
      break;
    case S::ExperienceDialog:
      if (elapsedStateTics >= EXPERIENCE_TICS) SetState(S::Completed);
      break;
    case S::Completed:
      break;
  }
}

// No state holds the white here, so the fade runs from the first call.
void DysangelosDevolvedReturning::ApplyPostEffect(AsciiRenderProcedural& r) {
  flash_.flashSpeed = FLASH_FADE_PER_SECOND;
  flash_.Apply(r, *this);
}

// The two treasures differ only in this offset, -1 and 1, so they come down on either side of the
// same point.
void DysangelosDevolvedReturning::DropTreasure(int32_t dropOffsetX) {
  const std::u16string treasure(TreasureIdForLevel(level));
  (void)CharacterBurstTreasureById::DropChest(
      treasure, RunMath::Add(RunMath::Add(PositionX, dropOffsetX), DROP_OFFSET_X), PositionY, PositionZ,
      dropTravelTics, dropTravelX, GetDebugName());
}

void DysangelosDevolvedReturning::AddKiReward() {
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, KI_REWARD);
  // The amount in the text is fixed and not built from KI_REWARD, so the two have to be changed
  // together.
  ShowFloatingText(u"+@20", ColorConstants::white, 0);
}

// The entry actions run before the state is stored, so the trace can still name the old state and
// its tics.
void DysangelosDevolvedReturning::SetState(State newState) {
  switch (newState) {
    case S::WhiteFadeBack:
      // Strength and colours are set before Start, so the scene opens fully covered and clears
      // from there.
      flash_.flashPercent = 1;
      flash_.flashColour = ColorConstants::offWhite;
      flash_.settingOffColour = engine::Color{0, 0, 0, 1};
      flash_.Start(*this);
      FinalBossSteps::WalkHeroIn(*this, heroApproachOffsetX);
      FinalBossSteps::HideHud();
      // A counter and not a switch: one is added for the length of this scene and Completed takes
      // it off again, leaving holds from elsewhere untouched. It keeps the run from completing
      // before the treasures and experience are given.
      if (Level* run = ActorRun::TheLevel())
        run->preventLevelComplete = RunMath::Add(run->preventLevelComplete, 1);
      break;
    case S::FallingToGround:
      if (AsciiAnimation* animation = GetComponent<AsciiAnimation>()) {
        // Stopped and set back to 0 before playing, so the fall is shown from its beginning even
        // if the animation was already running.
        animation->Stop();
        animation->SetElapsedTime(0);
        animation->Play();
      }
      break;
    case S::ExperienceDialog:
      FinalBossSteps::GrantExperience();
      break;
    case S::Completed:
      // Undoes what WhiteFadeBack set up: the hero gets his AI back, the HUD returns and the hold
      // on completing the level is released.
      if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
      GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::ShowHud, u"");
      if (Level* run = ActorRun::TheLevel())
        run->preventLevelComplete = RunMath::Sub(run->preventLevelComplete, 1);
      break;
  }
  StoryScene::Trace(SPEAKER, StateName(newState), N(newState), StateName(currentState), N(currentState),
                    elapsedStateTics);
  currentState = newState;
  elapsedStateTics = 0;
}

}  // namespace glyphrun
