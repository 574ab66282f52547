// The moon library's states, lines and ends.
#include "content/act2/screens/MoonLibraryLogic.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Neutral.h"
#include "actors/SightstoneWeapon.h"
#include "actors/Weapon.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

namespace {

using S = MoonLibraryLogic::State;

int32_t N(S s) {
  return static_cast<int32_t>(s);
}

}  // namespace

std::u16string_view MoonLibraryLogic::StateName(State s) {
  constexpr std::u16string_view names[] = {
      u"None",          u"StoryIntro",       u"AwaitingQuestComplete", u"HaevoraLaboratoryUnlock",
      u"GenericReturn", u"HaevoraSightstone"};
  // The bound 6 must equal the length of the table above, whose order follows the enum's values: 5
  // gives "HaevoraSightstone", while 6 or a negative value gives "?" instead of reading past the
  // table.
  return N(s) >= 0 && N(s) < 6 ? names[N(s)] : u"?";
}

MoonLibraryLogic::State MoonLibraryLogic::ChooseState(bool introDone, bool holdsTalentStone, bool labUnlocked,
                                                      bool sightStoneEquipped) {
  if (!introDone) return S::StoryIntro;
  // Tested before the sight stone, so a hero who holds the talent stone and has the sight stone
  // equipped still gets the unlock first. Once the lab flag is set this test fails, and the same
  // hero falls through to HaevoraSightstone on the next visit.
  if (holdsTalentStone && !labUnlocked) return S::HaevoraLaboratoryUnlock;
  if (sightStoneEquipped) return S::HaevoraSightstone;
  if (holdsTalentStone) return S::GenericReturn;
  // Reached with the intro done, no talent stone and no sight stone equipped, even if the lab flag
  // is already set.
  return S::AwaitingQuestComplete;
}

void MoonLibraryLogic::Awake() {
  Decoration::Awake();
  thisLevel = engine::Handle<Level>(ActorRun::TheLevel());
  hero = engine::Handle<Hero>(ActorRun::TheHero());
  // The event is shared by every level, so the handler has to filter by the level it is given. The
  // lambda holds `this`, which is why OnDestroy drops the subscription.
  postDrawSub_ = Level::OnPostLevelDraw.SubscribeScoped(
      this, [this](Level* drawn, AsciiRenderProcedural& r) { HandlePostLevelDraw(drawn, r); });
}

void MoonLibraryLogic::Start() {
  Decoration::Start();
  // Awake may have run before the level or the hero existed, so empty handles get a second try
  // before the state is picked.
  if (!thisLevel) thisLevel = engine::Handle<Level>(ActorRun::TheLevel());
  if (!hero) hero = engine::Handle<Hero>(ActorRun::TheHero());
  StorySceneFrame::HoldLocation();
  const Hero* h = hero.get();
  SetState(ChooseState(ProgressFlags::GetFlag(MoonLibraryIntroDoneFlag),
                       Inventory::HasItemById(TalentStoneItemId), ProgressFlags::GetFlag(LabUnlockedFlag),
                       h && h->IsEquipped(SightStoneItemId)));
}

// The watch, the draw subscription and the queued callbacks all capture `this`, so they are
// dropped first, before the speaker is removed and the base class tears down.
void MoonLibraryLogic::OnDestroy() {
  sightstoneWatch_.Disarm();
  postDrawSub_.Unsubscribe();
  frame.dialogSequence.Clear();
  CleanupSpawnedCharacters();
  Decoration::OnDestroy();
}

void MoonLibraryLogic::UpdateTic() {
  Decoration::UpdateTic();
  frame.Tic(dialogBubble.get());
}

// Prepares the new state at once but leaves its lines to Run, which the hero's walk calls back.
// Until then the frame has no last speaker, so tics take no step and no bubble is drawn.
void MoonLibraryLogic::SetState(State newState) {
  frame.LogStateChange(StateName(currentState), N(currentState), StateName(newState), N(newState));
  // Without this, leaving the sight-stone screen later could still start the dialogue of a state
  // that has been replaced.
  sightstoneWatch_.Disarm();
  frame.ResetSteps();
  CleanupSpawnedCharacters();
  SpawnHaevora();
  if (newState != S::None) {
    if (Hero* h = hero.get()) {
      // The new state is captured by value, so the callback does not depend on when `currentState`
      // is assigned below. The hero keeps his Z and stops at x 50, facing right towards Haevora at
      // x 76.
      h->SetMoveDestination(HeroApproachX, h->PositionZ, LookDirection::Right,
                            [this, newState] { Run(newState); });
    } else {
      Utils::LogError(u"MoonLibraryLogic: no hero to walk up; the visit ends.");
      // Assigned here because the early return skips the assignment at the end.
      currentState = newState;
      Complete();
      return;
    }
  }
  currentState = newState;
}

void MoonLibraryLogic::Run(State state) {
  switch (state) {
    case S::StoryIntro:
      StoryIntro();
      break;
    case S::AwaitingQuestComplete:
      AwaitingQuestComplete();
      break;
    case S::HaevoraLaboratoryUnlock:
      HaevoraLaboratoryUnlock();
      break;
    case S::GenericReturn:
      GenericReturn();
      break;
    case S::HaevoraSightstone:
      StartHaevoraSightstone();
      break;
    case S::None:
      break;
  }
}

// Takes one step directly, without Play's check for a missing speaker or bubble.
void MoonLibraryLogic::PlayDialogSequence(Character* character, NPCDialogBubble* bubble) {
  frame.Step(character, bubble);
}

void MoonLibraryLogic::HandlePostLevelDraw(Level* drawn, AsciiRenderProcedural& r) {
  if (!drawn || drawn != thisLevel.get()) return;
  StorySceneFrame::DrawBubble(r, dialogBubble.get(), frame.lastSpeaker.get());
}

// `bubble` can stay null although a speaker was made. The handle is then empty, and Play reports
// it and goes on without lines.
void MoonLibraryLogic::SpawnHaevora() {
  NPCDialogBubble* bubble = nullptr;
  Neutral* spawned = frame.SpawnSpeaker(haevoraTemplate, HaevoraX, HaevoraZ, &bubble);
  haevora = engine::Handle<Neutral>(spawned);
  dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  // She stands on the first frame of "Idle", stopped, until a queued step changes her animation.
  if (spawned) SetHaevoraAnimation("Idle", false);
}

AsciiAnimation* MoonLibraryLogic::GetHaevoraAnimation(std::string_view animationName) const {
  return StorySceneFrame::FindAnimation(haevora.get(), animationName,
                                        u"MoonLibraryLogic: missing Haevora animation '", u"'");
}

void MoonLibraryLogic::SetHaevoraAnimation(std::string_view animationName, bool play) {
  StorySceneFrame::ShowAnimation(haevora.get(), GetHaevoraAnimation(animationName), play);
}

// The frame's handles point at the same speaker and bubble, so they are emptied too. Otherwise a
// later tic or draw could still use the removed speaker.
void MoonLibraryLogic::CleanupSpawnedCharacters() {
  StorySceneFrame::RemoveSpeaker(haevora.get());
  haevora = {};
  dialogBubble = {};
  frame.lastSpeaker = {};
  frame.lastDialogBubble = {};
}

void MoonLibraryLogic::Complete() {
  frame.Complete();
}

void MoonLibraryLogic::StartQuestStoneFTUETransition() {
  frame.QuestStoneTransition();
}

// A null animation queues none, so the step leaves the current one running; a null line queues a
// step without text. Animations are looked up now, not when the step plays, so Haevora must be
// spawned before lines are queued.
void MoonLibraryLogic::AddLine(const char* animation, const char16_t* line) {
  frame.dialogSequence.Add(animation ? GetHaevoraAnimation(animation) : nullptr, std::nullopt,
                           line ? std::optional<std::u16string>(line) : std::nullopt);
}

// Three lines become six entries: line one with "Talk", two lines that keep it running, "Idle"
// without text, a 15 tic delay and the callback to `end`. Only the first step is taken here;
// UpdateTic drives the rest.
void MoonLibraryLogic::PlayLines(std::initializer_list<const char16_t*> lines,
                                 void (MoonLibraryLogic::*end)()) {
  frame.dialogSequence.Clear();
  bool first = true;
  for (const char16_t* line : lines) {
    AddLine(first ? "Talk" : nullptr, line);
    first = false;
  }
  AddLine("Idle", nullptr);
  frame.dialogSequence.AddDelay(FinalDelayTics);
  frame.dialogSequence.AddCallback([this, end] { (this->*end)(); });
  frame.Play(haevora.get(), dialogBubble.get());
}

// Built by hand rather than with PlayLines because the stone is granted by a callback in the
// middle of the queue, between the fourth and fifth lines.
void MoonLibraryLogic::StoryIntro() {
  NPCDialogSequence& q = frame.dialogSequence;
  q.Clear();
  AddLine("Talk", u"tid_library_haevora_intro_01");
  AddLine(nullptr, u"tid_library_haevora_intro_02");
  AddLine(nullptr, u"tid_library_haevora_intro_03");
  AddLine("GrantQuestStone", u"tid_library_haevora_intro_04");
  q.AddDelay(FinalDelayTics);
  q.AddCallback([this] { GrantQuestStone(); });
  AddLine("Talk", u"tid_library_haevora_intro_05");
  AddLine(nullptr, u"tid_library_haevora_intro_06");
  AddLine("Idle", nullptr);
  q.AddDelay(FinalDelayTics);
  // Ends the visit through the quest stone's screen instead of Complete. Both share one guard, so
  // only the first of them takes effect.
  q.AddCallback([this] { StartQuestStoneFTUETransition(); });
  frame.Play(haevora.get(), dialogBubble.get());
}

void MoonLibraryLogic::AwaitingQuestComplete() {
  PlayLines(
      {u"tid_library_haevora_await_01", u"tid_library_haevora_await_02", u"tid_library_haevora_await_03"},
      &MoonLibraryLogic::Complete);
}

// The unlock is the queue's last callback, so a visit broken off before the lines end leaves the
// flag unset and this state is chosen again.
void MoonLibraryLogic::HaevoraLaboratoryUnlock() {
  PlayLines({u"tid_library_quest_done_01", u"tid_library_quest_done_02", u"tid_library_quest_done_03"},
            &MoonLibraryLogic::UnlockLaboratoryAndComplete);
}

void MoonLibraryLogic::GenericReturn() {
  PlayLines({u"tid_library_return_01", u"tid_library_return_02", u"tid_library_return_03"},
            &MoonLibraryLogic::Complete);
}

void MoonLibraryLogic::StartHaevoraSightstone() {
  Weapon* stone = SightstoneWeapon::GetEquippedSightstone();
  // Without a stone or a target there is no attack, so the sight-stone screen would not open and
  // nothing would start the dialogue; the visit ends instead.
  if (!stone || !haevora) {
    Complete();
    return;
  }
  // Armed before the attack, so a state change made inside Attack is not missed. The lines start
  // when the player leaves the sight-stone screen, not when it opens.
  sightstoneWatch_.Arm(this, [this] {
    if (currentState == S::HaevoraSightstone) HaevoraSightstoneDialog();
  });
  stone->Attack(haevora.get(), true);
}

void MoonLibraryLogic::HaevoraSightstoneDialog() {
  PlayLines(
      {u"tid_library_haevora_sight_01", u"tid_library_haevora_sight_02", u"tid_library_haevora_sight_03",
       u"tid_library_haevora_sight_04", u"tid_library_haevora_sight_05", u"tid_library_haevora_sight_06",
       u"tid_library_haevora_sight_07"},
      &MoonLibraryLogic::Complete);
}

void MoonLibraryLogic::GrantQuestStone() {
  // Set even when the stone is already held, since this flag is what keeps ChooseState from
  // picking StoryIntro again.
  ProgressFlags::SetFlag(MoonLibraryIntroDoneFlag, true);
  // Keeps a hero who already holds the stone from getting a second one.
  if (Inventory::HasItemById(QuestStoneItemId)) return;
  Item* stone = ItemFactory::MakeItem(QuestStoneItemId);
  if (!stone) {
    Utils::LogError(u"MoonLibraryLogic: no item \"quest_stone\" to give.");
    return;
  }
  // The pickup path is preferred; the inventory is used directly only when there is no GameStates.
  if (GameStates* game = GameStates::Singleton()) {
    game->AddItemFromPickup(stone, 1, false);
  } else if (Inventory* inventory = Inventory::singleton()) {
    inventory->AddItem(stone, 1, false);
  }
}

void MoonLibraryLogic::UnlockLaboratoryAndComplete() {
  // Written before Complete, which ends the run.
  ProgressFlags::SetFlag(LabUnlockedFlag, true);
  if (QuestController* quests = QuestController::singleton()) quests->TryToUnlock(LaboratoryQuestId);
  Complete();
}

}  // namespace glyphrun
