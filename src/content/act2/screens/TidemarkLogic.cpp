// The opening's states, its climb, the canoe over the hero, the engine room's spray and the skip.
#include "content/act2/screens/TidemarkLogic.h"

#include <vector>

#include "actors/ActorRun.h"
#include "actors/Background.h"
#include "actors/Hero.h"
#include "content/screens/EngineRoomFgEjector.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestPlayRecord.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = TidemarkLogic::State;

// Runs a fixed sequence as a state machine counted in tics. Awake resolves the child animations
// and arms the skip button, Start enters BridgeWalk, and UpdateTic moves to the next state number
// once stateTime reaches stateDuration. State changes go through SetState, which lets LeaveState
// clean up the old state before it loads scenery and places the hero. The hero's own drawing is
// off from BridgeWalk on; the canoe animations are drawn at its position from its post-draw event.
// The icon ejector is preloaded in small steps from the first tics. The last state and a skip both
// end in StartCourtyard.
constexpr std::array<std::u16string_view, 11> kSceneries{
    u"2_moon",     u"1_clouds", u"3_portal", u"4_acropolis_pan", u"5_under_city",      u"6_clothes",
    u"7_machines", u"8_djinn",  u"9_engine", u"10_tube_out",     u"11_acropolis_close"};

// Scene values read as `key:ChildName`, in this order.
constexpr std::array<const char*, 6> kChildFields{"canoeWalk", "canoeThrow",  "canoeDeploy",
                                                  "canoeJump", "canoeAscend", "skipButton"};

}  // namespace

// Expands kRuns into one flat list, in order: an entry with a slash is kept whole, any other is
// split into letters. The list thus starts with the canoe icon, then sword, crossbow, sword,
// crossbow, wand from "SCSCW".
std::vector<std::string> TidemarkLogic::EngineIconSequence() {
  const auto letter = [](char c) -> std::string {
    switch (c) {
      case 'S':
        return "Weapons/Sword/sword_icon";
      case 'C':
        return "Weapons/Crossbow/crossbow_icon";
      case 'W':
        return "Weapons/Wands/wand_icon";
      case 'Q':
        return "Weapons/Staffs/quarterstaff_icon";
      case 'H':
        return "Weapons/Hammer/hammer_icon";
      case 'D':
        return "Weapons/Shields/shield_icon";
      // A letter outside the six would put an empty path into the sequence, so a new letter needs
      // its own case here.
      default:
        return {};
    }
  };
  // Single letters stand for the common weapons above; everything else is a path.
  static const std::vector<std::string> kRuns{"Quests/FTUE/craft_canoe_icon",
                                              "SCSCWQCWHSWDQCH",
                                              "Weapons/Sword/long_sword_icon",
                                              "W",
                                              "Weapons/Crossbow/heavy_crossbow_icon",
                                              "Weapons/Bows/longbow_icon",
                                              "DQS",
                                              "Weapons/Bardiche/bardiche_icon",
                                              "CHW",
                                              "Relics/GoalBook/goal_book_icon",
                                              "D",
                                              "Relics/Keys/bronze_key_icon",
                                              "QS",
                                              "Relics/FoeBook/foe_book_icon",
                                              "WQHDCS",
                                              "Relics/Shiny/shiny_icon",
                                              "Relics/StarStone/star_stone_icon",
                                              "CW",
                                              "Relics/FishingRod/fishing_rod_icon",
                                              "QHDS",
                                              "Relics/Shovel/shovel_lv1_icon",
                                              "SWC",
                                              "Relics/Hatchet/hatchet_lv1_icon",
                                              "DQWH",
                                              "Relics/UtilityBelt/utility_belt_icon",
                                              "CW",
                                              "Relics/Ouroboros/ouroboros_stone_weapon_icon",
                                              "QS",
                                              "Relics/XpStone/xp_stone_weapon_icon",
                                              "DWCHQ",
                                              "Weapons/Hammer/heavy_hammer_icon",
                                              "Relics/XiStone/xi_stone_weapon_icon",
                                              "DWCSQ",
                                              "Relics/FissureStone/fissure_stone_icon",
                                              "DHWC",
                                              "Relics/Triskelion/triskelion_weapon_icon",
                                              "WQD",
                                              "Relics/ZidaRader/zida_rader_weapon_icon",
                                              "HCDQSW",
                                              "Weapons/Crossbow/repeating_crossbow_icon",
                                              "QHCDSWQ",
                                              "Relics/MoonStone/moon_stone_weapon_icon",
                                              "HDC",
                                              "Relics/QuestStone/quest_stone_weapon_icon",
                                              "QW"};
  std::vector<std::string> sequence;
  for (const std::string& run : kRuns) {
    if (run.find('/') != std::string::npos) {
      sequence.push_back(run);
    } else {
      for (char c : run) sequence.push_back(letter(c));
    }
  }
  return sequence;
}

// The names are indexed by the state's number, so their order must follow the enum. A value out of
// range, a negative one included (it turns into a huge size_t), reads as "None".
std::u16string_view TidemarkLogic::StateName(State s) {
  static constexpr std::array<std::u16string_view, STATE_COUNT> kNames{
      u"None",   u"BridgeWalk", u"BridgeThrow",  u"BridgeJump",      u"BridgeAscend", u"Moon",
      u"Clouds", u"Portal",     u"AcropolisPan", u"UnderCity",       u"Clothes",      u"Machines",
      u"Djinn",  u"Engine",     u"PipeOut",      u"AcropolisCloseup"};
  const auto i = static_cast<size_t>(s);
  return i < kNames.size() ? kNames[i] : u"None";
}

TidemarkLogic::TidemarkLogic() {
  // The sceneries start at Moon, state 5, hence the shift: entry 0 gives backgroundPaths[5] the
  // name ending in bg_tidem_2_moon, and entry 10 fills slot 15. Slots 0 to 4 stay empty, and
  // SetState loads nothing for those states.
  for (size_t i = 0; i < kSceneries.size(); ++i) {
    backgroundPaths[i + 5] = u"_Act2/Tidemark/bg_tidem_" + std::u16string(kSceneries[i]);
    foregroundPaths[i + 5] = u"_Act2/Tidemark/fg_tidem_" + std::u16string(kSceneries[i]);
  }
}

TidemarkLogic::~TidemarkLogic() = default;

// Each number passes its present value as the fallback, so the defaults in the header hold for
// keys the template leaves out. The child paths are only stored here; Awake resolves them.
void TidemarkLogic::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  for (size_t i = 0; i < kChildFields.size(); ++i) paths_[i] = ReadPathField(f, kChildFields[i]);
  heroMoveUpPerFrame = f.Float("heroMoveUpPerFrame", heroMoveUpPerFrame);
  defaultStateDuration = f.Int("defaultStateDuration", defaultStateDuration);
  resetPositionY = f.Int("resetPositionY", resetPositionY);
  portalStateDuration = f.Int("portalStateDuration", portalStateDuration);
  portalPosYOffset = f.Int("portalPosYOffset", portalPosYOffset);
  djinnStateDuration = f.Int("djinnStateDuration", djinnStateDuration);
  engineStateDuration = f.Int("engineStateDuration", engineStateDuration);
  pipeOutStateDuration = f.Int("pipeOutStateDuration", pipeOutStateDuration);
  acropolisCloseupStateDuration = f.Int("acropolisCloseupStateDuration", acropolisCloseupStateDuration);
  pauseTimer = f.Bool("pauseTimer", pauseTimer);
}

void TidemarkLogic::Awake() {
  Decoration::Awake();
  // Must keep the order of the first five kChildFields, because the same index picks the name and
  // the path. A handle that is already set is left alone.
  engine::Handle<AsciiAnimation>* animations[] = {&canoeWalk, &canoeThrow, &canoeDeploy, &canoeJump,
                                                  &canoeAscend};
  for (size_t i = 0; i < std::size(animations); ++i)
    if (!*animations[i]) *animations[i] = ResolveChild<AsciiAnimation>(*this, kChildFields[i], paths_[i]);
  if (!skipButton) skipButton = ResolveChild<DialogButton>(*this, "skipButton", paths_[5]);

  thisLevel = engine::Handle<Level>(ActorRun::TheLevel());
  CacheHero();
  engineEjector = std::make_unique<AsciiEjector>();
  engineEjector->sequence = EngineIconSequence();
  // Only a returning viewer's press skips; a first one's shows the button and does nothing.
  if (QuestPlayRecord::PlayedBeforeThisVisit(TidemarkQuestId)) {
    ArmSkipButton(this, [this] { StartCourtyard(); });
  } else {
    ArmSkipButton(this, nullptr);
    ActorRun::ShowMouse(false);
  }
}

// Called from Awake and again from Start. It returns early only when the hero is the same and the
// subscription is live; otherwise it drops the old subscription first, so the canoe isn't drawn
// twice or over a former hero.
void TidemarkLogic::CacheHero() {
  Hero* running = ActorRun::TheHero();
  if (hero.get() == running && heroDrawSub_.subscription()) return;
  hero = engine::Handle<Hero>(running);
  heroDrawSub_.Unsubscribe();
  // The hero's own post-draw: raised at its draw position even while its drawing is off.
  if (running)
    heroDrawSub_ = running->OnPostDrawHero.SubscribeScoped(
        this, [this](Hero* c, AsciiRenderProcedural& r, int x, int y) { HandleHeroPostDraw(c, r, x, y); });
}

void TidemarkLogic::Start() {
  Decoration::Start();
  // The run's hero may be made after the level's encounters: the one of the first frame counts.
  CacheHero();
  // A state set before Start is kept rather than restarted from the bridge.
  if (currentState == S::None) SetState(S::BridgeWalk);
}

void TidemarkLogic::OnDestroy() {
  // The callback captures this object, so it must not outlive it.
  heroDrawSub_.Unsubscribe();
  DropSkipButton();
  hero = {};
  if (engineEjector) engineEjector->Cleanup();
  Decoration::OnDestroy();
}

// Sets up a state from scratch: the cases override the default duration and position, and the
// shared tail applies them. Also works for jumps out of order, since LeaveState goes by the state
// being left.
void TidemarkLogic::SetState(State newState) {
  frame.LogStateChange(StateName(currentState), static_cast<int32_t>(currentState), StateName(newState),
                       static_cast<int32_t>(newState));
  stateDuration = defaultStateDuration;
  int32_t heroY = resetPositionY;
  // A leftover fraction of a row must not carry over into the next state's climb.
  f_heroAccumulatedMove = 0;
  // Has to come before the scenery is loaded: leaving BridgeAscend loads the blank foreground,
  // which would otherwise wipe out the Moon's.
  LeaveState(currentState);

  int32_t x = 138;
  // keepX and keepY leave the hero where it stands on that axis; climbs becomes isHeroAscending.
  // States that say nothing put the hero at x 138 and resetPositionY, and let it climb.
  bool keepX = false, keepY = false, climbs = true;
  switch (newState) {
    case S::None:
      keepX = keepY = true;
      climbs = false;
      break;
    case S::BridgeWalk:
      // The canoe walk freezes at tic 620, so the last ten tics of this state show a still frame.
      stateDuration = 630;
      keepX = keepY = true;
      climbs = false;
      if (Hero* h = hero.get()) {
        h->SetLeftHand(nullptr);
        h->SetRightHand(nullptr);
        // Only the hero's own picture goes; its post-draw event still comes and HandleHeroPostDraw
        // puts the canoe animation there.
        h->renderingEnabled = false;
        // Over the bridge to the throw; its AI has no foe to walk towards here.
        h->SetMoveDestination(BRIDGE_END_X, h->PositionZ, Character::LookDirection::Right);
      }
      break;
    case S::BridgeThrow:
      stateDuration = 75;
      // Only x is set, which moves the hero from the walk's end at 136 to the mark at 138; its
      // height on the bridge stays.
      keepY = true;
      climbs = false;
      if (AsciiAnimation* a = canoeThrow.get()) a->Play();
      break;
    case S::BridgeJump:
      stateDuration = 35;
      x = 149;
      heroY = -4;
      climbs = false;
      if (AsciiAnimation* a = canoeDeploy.get()) a->Play();
      if (AsciiAnimation* a = canoeJump.get()) a->Play();
      break;
    case S::BridgeAscend:
      stateDuration = 120;
      // The same spot as in BridgeJump, so the climb starts without a jump. At 0.2 rows a tic, 120
      // tics lift the hero by about 24 rows.
      x = 149;
      heroY = -4;
      if (AsciiAnimation* a = canoeAscend.get()) a->Play();
      break;
    case S::Moon:
      stateDuration = 120;
      break;
    case S::Clouds:
    case S::UnderCity:
    case S::Clothes:
    case S::Machines:
      break;
    case S::Portal:
      stateDuration = portalStateDuration;
      // With the defaults the hero starts at -11 + -10 = -21, ten rows lower than in the other
      // scenes, and climbs about 36 rows in 180 tics.
      heroY = resetPositionY + portalPosYOffset;
      break;
    case S::AcropolisPan:
      stateDuration = 240;
      climbs = false;
      break;
    case S::Djinn:
      stateDuration = djinnStateDuration;
      break;
    case S::Engine:
      stateDuration = engineStateDuration;
      // The hero stands still at first; EngineRoomTic turns the climb on at ENGINE_CLIMB_TIC.
      climbs = false;
      break;
    case S::PipeOut:
      stateDuration = pipeOutStateDuration;
      climbs = false;
      break;
    case S::AcropolisCloseup:
      stateDuration = acropolisCloseupStateDuration;
      climbs = false;
      break;
  }
  const auto i = static_cast<size_t>(newState);
  if (newState >= S::Moon && i < backgroundPaths.size()) {
    if (Level* running = thisLevel.get()) {
      running->LoadBackground(backgroundPaths[i]);
      running->LoadForeground(foregroundPaths[i]);
    }
  }
  currentState = newState;
  stateTime = 0;
  isHeroAscending = climbs;
  // Placed last, so the position holds whatever the old state's cleanup did to the hero.
  if (Hero* h = hero.get()) {
    if (!keepX) h->PositionX = x;
    if (!keepY) h->PositionY = heroY;
  }
}

// Undoes what the old state left running. It is called while currentState still names that state.
void TidemarkLogic::LeaveState(State old) {
  switch (old) {
    case S::Engine:
      if (engineEjector) {
        engineEjector->Stop();
        engineEjector->Cleanup();
      }
      break;
    case S::BridgeAscend:
      if (Level* running = thisLevel.get()) {
        // A copy: each death takes the decoration out of the level's list.
        const std::vector<engine::Handle<Decoration>> decorations = running->decorations;
        for (const engine::Handle<Decoration>& d : decorations) {
          Decoration* other = d.get();
          // This object is itself a decoration and has to survive the sweep, or the sequence would
          // end here. The handle is read again for each entry, as an earlier death may have
          // emptied it.
          if (other && other != this) other->Die(Character::DeathReason::DecorationCleanup);
        }
        running->LoadForeground(BlankForegroundPath);
      }
      break;
    case S::BridgeWalk:
      // Ends the walk ordered in BridgeWalk, so that the positions set by the later states are not
      // walked away from.
      if (Hero* h = hero.get()) h->PauseAI(99999);
      StopCanoeWalk();
      break;
    default:
      break;
  }
}

// Runs at tic 620 and again when BridgeWalk is left, so the canoe walk ends on the same frame even
// if the state is cut short.
void TidemarkLogic::StopCanoeWalk() {
  AsciiAnimation* a = canoeWalk.get();
  if (!a) return;
  a->Stop();
  if (AsciiSprite* s = a->Sprite.get()) s->SetFrameIndex(CANOE_WALK_STOP_FRAME);
}

void TidemarkLogic::UpdateTic() {
  Decoration::UpdateTic();
  // Comes before the pause check, so the button still works while pauseTimer holds the sequence.
  // The pause also halts the preload and the climb.
  SkipButtonTic();
  if (pauseTimer) return;
  frame.Tic(nullptr);
  // Counted up before the checks, so a state's first tic is 1 and a duration of 75 lasts exactly
  // 75 tics.
  ++stateTime;
  if (!engineEjectorPreloaded && engineEjector) {
    // One PreloadNext call every third tic spreads the loading out. A false result ends the
    // preload, and Draw shows no icons until then.
    if (++preloadTickAccumulator >= PRELOAD_INTERVAL_TICS) {
      preloadTickAccumulator = 0;
      if (!engineEjector->PreloadNext()) engineEjectorPreloaded = true;
    }
  }
  // The hero moves by whole rows, so the fraction is saved up: 0.2 a tic gives a row about every
  // fifth tic. The loop also handles rates above 1; 2.5 would move two rows, then three.
  if (isHeroAscending) {
    f_heroAccumulatedMove += heroMoveUpPerFrame;
    while (f_heroAccumulatedMove >= 1) {
      f_heroAccumulatedMove -= 1;
      if (Hero* h = hero.get()) h->PositionY += 1;
    }
  }
  if (currentState == S::Engine) {
    EngineRoomTic();
  } else if (currentState == S::BridgeWalk && stateTime == CANOE_WALK_STOP_TIC) {
    StopCanoeWalk();
  }
  if (stateTime >= stateDuration) {
    // Relies on the enum's values being consecutive and in playing order. The last state has no
    // successor, so it calls StartCourtyard on each tic past its end.
    if (currentState < S::AcropolisCloseup) {
      SetState(static_cast<State>(static_cast<int32_t>(currentState) + 1));
    } else {
      StartCourtyard();
    }
  }
}

// Follows the engine room's timetable by stateTime: play at 65, stop at 170, climb from 220. The
// exact matches work because stateTime grows by one each tic. With a duration of 330 the hero gets
// 110 climbing tics, about 22 rows.
void TidemarkLogic::EngineRoomTic() {
  if (stateTime < ENGINE_PLAY_TIC || !engineEjector) return;
  // Goes on after the stop at 170, for as long as the state lasts.
  engineEjector->UpdateTic();
  if (stateTime == ENGINE_PLAY_TIC) {
    const Level* running = thisLevel.get();
    const Background* fg = running ? running->foreground.get() : nullptr;
    EngineRoomFgEjector* sprite =
        fg ? fg->gameObject().GetComponentInChildren<EngineRoomFgEjector>(true) : nullptr;
    if (sprite) {
      // Hands the foreground's sprite a handle to the ejector, which stays owned here. Without
      // such a sprite the error is logged and the ejector plays anyway.
      sprite->ejector = engine::Handle<AsciiEjector>(engineEjector.get());
    } else {
      Utils::LogError(u"TidemarkLogic: the engine room's foreground has no EngineRoomFgEjector");
    }
    engineEjector->Play();
  } else if (stateTime == ENGINE_STOP_TIC) {
    engineEjector->Stop();
  } else if (stateTime == ENGINE_CLIMB_TIC) {
    isHeroAscending = true;
  }
}

// Reached from the timer and from the skip button, whichever comes first. If the quest isn't found
// the flag stays clear, so a later call tries again.
void TidemarkLogic::StartCourtyard() {
  if (courtyardStarted_) return;
  const QuestController* quests = QuestController::singleton();
  const auto quest = quests ? quests->GetQuestById(CourtyardQuestId) : nullptr;
  if (!quest) {
    Utils::LogError(u"TidemarkLogic: no quest " + std::u16string(CourtyardQuestId));
    return;
  }
  // Set before the quest starts, so a further call from the timer or the button returns at once.
  courtyardStarted_ = true;
  ActorRun::StartQuest(quest, true);
}

void TidemarkLogic::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  // Centred on the render area, not on this object, so the offsets go unused. The button is drawn
  // afterwards and lies on top of the icons.
  if (engineEjectorPreloaded && engineEjector) engineEjector->Draw(r, r.width / 2, r.height / 2);
  DrawSkipButton(r);
}

// Draws the animation's sprite as it stands and doesn't advance it. A missing animation or sprite
// draws nothing.
void TidemarkLogic::DrawAnimation(const AsciiAnimation* animation, AsciiRenderProcedural& r, int x, int y) {
  if (!animation) return;
  if (AsciiSprite* s = animation->Sprite.get()) s->Draw(r, x, y);
}

void TidemarkLogic::HandleHeroPostDraw(Character* /*c*/, AsciiRenderProcedural& r, int x, int y) {
  switch (currentState) {
    case S::BridgeJump:
      // Order matters: the deploy animation is drawn over the jump.
      DrawAnimation(canoeJump.get(), r, x, y);
      DrawAnimation(canoeDeploy.get(), r, x, y);
      break;
    case S::BridgeThrow:
      DrawAnimation(canoeThrow.get(), r, x, y);
      break;
    case S::BridgeWalk:
      DrawAnimation(canoeWalk.get(), r, x, y);
      break;
    default:
      // Covers BridgeAscend and every later scene, so the animation started there accompanies the
      // rest of the climb.
      DrawAnimation(canoeAscend.get(), r, x, y);
      break;
  }
}

}  // namespace glyphrun
