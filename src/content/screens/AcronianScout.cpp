// The scout's scene states, its one super attack and the push of its cast, and the death it
// turns into a farewell.
#include "content/screens/AcronianScout.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = AcronianScout::ScoutState;

constexpr const char* SPEAKER = "AcronianScout";
constexpr float ARRIVAL_SOUND_DELAY = 0.4f;

int N(S s) {
  return static_cast<int>(s);
}

void Gameplay(GlobalGameplayEvent::Type type) {
  GlobalGameplayEvent::Execute(type, u"");
}

void HideHud() {
  Gameplay(GlobalGameplayEvent::Type::HideHud);
  Gameplay(GlobalGameplayEvent::Type::DisablePause);
}

void ShowHud() {
  Gameplay(GlobalGameplayEvent::Type::ShowHud);
  Gameplay(GlobalGameplayEvent::Type::EnablePause);
}

void WeaponToWaiting(Weapon* weapon) {
  if (weapon) weapon->SetState(Weapon::State::Waiting);
}

}  // namespace

std::u16string_view AcronianScout::StateName(ScoutState s) {
  // The names are indexed by the enum's value, so they must stay in the order of ScoutState; a
  // value outside the table gives "?".
  constexpr std::u16string_view names[] = {u"Waiting", u"Intro1", u"Intro2", u"Intro3",     u"Attacking",
                                           u"Outro1",  u"Outro2", u"Outro3", u"FlyingAway", u"Done"};
  return N(s) >= 0 && N(s) < 10 ? names[N(s)] : u"?";
}

void AcronianScout::ReadFields(const engine::TemplateFields& f) {
  Enemy::ReadFields(f);
  dialogBubblePrefab = ReadPathField(f, "dialogBubblePrefab", dialogBubblePrefab);
  bubbleOffsetX = f.Int("bubbleOffsetX", bubbleOffsetX);
  bubbleOffsetY = f.Int("bubbleOffsetY", bubbleOffsetY);
  showDialog = f.Bool("showDialog", showDialog);
  // Only the paths are read here; Awake resolves them to child objects.
  paths_[0] = ReadPathField(f, "superAttackWeapon");
  paths_[1] = ReadPathField(f, "superAttackCast");
  paths_[2] = ReadPathField(f, "superAttackFocusVFX");
  paths_[3] = ReadPathField(f, "superAttackParticlesVFX");
  attacksUntilSuperAttack = f.Int("attacksUntilSuperAttack", attacksUntilSuperAttack);
  focusVfxDelay = f.Int("focusVfxDelay", focusVfxDelay);
  pushDelay = f.Int("pushDelay", pushDelay);
  pushDistance = f.Int("pushDistance", pushDistance);
}

void AcronianScout::Awake() {
  Enemy::Awake();
  // A handle that is already set is kept; only empty ones are resolved from their paths.
  if (!superAttackWeapon) superAttackWeapon = ResolveChild<Weapon>(*this, "superAttackWeapon", paths_[0]);
  if (!superAttackCast) superAttackCast = ResolveChild<AsciiSprite>(*this, "superAttackCast", paths_[1]);
  if (!superAttackFocusVFX)
    superAttackFocusVFX = ResolveChild<AsciiAnimation>(*this, "superAttackFocusVFX", paths_[2]);
  if (!superAttackParticlesVFX)
    superAttackParticlesVFX = ResolveChild<AsciiSprite>(*this, "superAttackParticlesVFX", paths_[3]);
  for (AsciiSprite* sprite : {superAttackCast.get(), superAttackParticlesVFX.get()}) {
    if (sprite) sprite->Load();
  }
  if (AsciiAnimation* focus = superAttackFocusVFX.get(); focus && focus->Sprite) focus->Sprite->Load();
  if (!dialogBubble) {
    // The bubble reports a finished line to HandleDialogDone, which is what moves the conversation
    // forward.
    dialogBubble = engine::Handle<NPCDialogBubble>(
        StoryScene::MakeBubble(this, dialogBubblePrefab, SPEAKER, doneSub_, [this] { HandleDialogDone(); }));
  }
  attackEndedSub_ = OnCharacterAttackEnded.SubscribeScoped(
      this, [this](Character* attacker, Character*, Weapon*) { HandleCharacterAttackEnded(attacker); });
}

void AcronianScout::Init() {
  Enemy::Init();
  // The dialogue states walk the scout back to this column, and the hero's place in the farewell
  // is measured from it.
  startingX = PositionX;
}

void AcronianScout::OnDestroy() {
  // Both callbacks capture this object, so they are disconnected before anything is torn down. The
  // bubble is an object of its own and has to be destroyed explicitly.
  doneSub_.Unsubscribe();
  attackEndedSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  Enemy::OnDestroy();
}

bool AcronianScout::IsDialogState() const {
  switch (currentScoutState) {
    case S::Intro1:
    case S::Intro2:
    case S::Intro3:
    case S::Outro1:
    case S::Outro2:
    case S::Outro3:
      return true;
    default:
      return false;
  }
}

bool AcronianScout::SuperAttackFitted() const {
  // The first test keeps two empty handles from comparing equal and passing for a fitted super
  // attack.
  return superAttackWeapon && weapon.get() == superAttackWeapon.get();
}

void AcronianScout::SetupDialog(const std::u16string& message) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  bubble->PositionX = 0;
  bubble->PositionY = 0;
  bubble->SetMessage(message);
  bubble->Show();
}

void AcronianScout::Line(std::u16string_view textId) {
  SetupDialog(Te::xt(textId));
  StoryScene::PlaySound(u"scout_dialog");
}

void AcronianScout::StopHeroAI() {
  StoryScene::StopHeroAI();
}

void AcronianScout::RestoreHeroAI() {
  if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
}

// Saves the current weapon and cast before replacing them. A second call while the super weapon is
// fitted would save that weapon as the default, so SetState checks SuperAttackFitted first.
void AcronianScout::SetupSuperAttackWeapon() {
  defaultWeapon = weapon;
  defaultAttackCast = attackCastSprite;
  attackCastSprite = superAttackCast;
  weapon = superAttackWeapon;
  if (Weapon* w = weapon.get()) {
    w->Owner = engine::Handle<Character>(this);
    w->LoadAbilities();
  }
}

void AcronianScout::SetupDefaultWeapon() {
  attackCastSprite = defaultAttackCast;
  weapon = defaultWeapon;
}

void AcronianScout::HandleDialogDone() {
  // Relies on consecutive enum values: the intro lines lead into Attacking and the outro lines
  // into FlyingAway.
  if (IsDialogState()) SetScoutState(static_cast<ScoutState>(N(currentScoutState) + 1));
}

void AcronianScout::HandleCharacterAttackEnded(Character* attacker) {
  // The event also names its attacker, and only the scout's own attacks count towards the super
  // attack.
  if (attacker == this) attackCount = RunMath::Add(attackCount, 1);
}

void AcronianScout::SetState(State newState) {
  const State current = CurrentState();
  if (newState == State::WakingUp && current == State::Sleeping) {
    if (showDialog) {
      StoryScene::PlaySound(u"prompt_choice", ARRIVAL_SOUND_DELAY);
    } else {
      StoryScene::PlaySound(u"scout_arrives");
    }
  }
  // Leaving WakingUp for the first time opens the intro. The base state is entered first, and the
  // Waiting test keeps the intro from starting again later.
  if (showDialog && current == State::WakingUp && currentScoutState == S::Waiting) {
    Enemy::SetState(newState);
    SetScoutState(S::Intro1);
    return;
  }
  if (newState == State::Engaging && superAttackWeapon) {
    // The super attack comes once, because the count has to be equal. With attacksUntilSuperAttack
    // at 3, Engaging with a count of 3 fits the weapon; after that attack the count is 4, and the
    // next Engaging puts the default back.
    if (attackCount == attacksUntilSuperAttack && !SuperAttackFitted()) {
      // The swap precedes the base call, so Engaging is entered with the new weapon already in
      // hand.
      SetupSuperAttackWeapon();
      Enemy::SetState(newState);
      return;
    }
    if (attackCount > attacksUntilSuperAttack && SuperAttackFitted()) SetupDefaultWeapon();
  }
  Enemy::SetState(newState);
}

// Entry actions run while currentScoutState still holds the old state; it is replaced at the end.
// Calls made from here into SetState and Die therefore see the state being left.
void AcronianScout::SetScoutState(ScoutState newState) {
  switch (newState) {
    case S::Intro1:
      StopHeroAI();
      mySprite = idleSprite;
      Line(u"tid_scout_dialog_0");
      HideHud();
      break;
    case S::Intro2:
      Line(u"tid_scout_dialog_1");
      break;
    case S::Intro3:
      Line(u"tid_scout_dialog_2");
      break;
    case S::Attacking:
      RestoreHeroAI();
      mySprite = walkSprite ? walkSprite : idleSprite;
      ShowHud();
      break;
    case S::Outro1:
      // The farewell replaces a death, so the scout is put back to one hitpoint to live through
      // its last lines.
      SetHitpoints(1);
      Cleanse();
      if (Hero* hero = ActorRun::TheHero()) {
        hero->SetMoveDestination(RunMath::Add(startingX, HERO_OUTRO_OFFSET_X), PositionZ,
                                 LookDirection::Right);
        hero->StopAttacking();
      }
      // Puts the weapon back to waiting so that an attack under way does not carry on into the
      // farewell.
      WeaponToWaiting(weapon.get());
      SetState(State::Engaging);
      Line(u"tid_scout_dialog_3");
      HideHud();
      break;
    case S::Outro2:
      Line(u"tid_scout_dialog_4");
      break;
    case S::Outro3: {
      // The last line contains the hero's name, so it is formatted first and cannot go through
      // Line, which takes only a text id.
      std::u16string line = Te::xt(u"tid_scout_dialog_5");
      try {
        line = Format(line, HeroSettings::name);
      } catch (const FormatError&) {
        // A translation with broken braces still speaks, unformatted.
        Utils::LogError(u"AcronianScout: the line \"" + line + u"\" does not format.");
      }
      SetupDialog(line);
      StoryScene::PlaySound(u"scout_dialog");
      break;
    }
    case S::FlyingAway:
      Cleanse();
      WeaponToWaiting(weapon.get());
      // The base enemy is put to sleep for the flight; UpdateTic also skips its normal update
      // until Done.
      SetState(State::Sleeping);
      if (deathSprite) {
        mySprite = deathSprite;
        PlayAnimationIfAvailable(mySprite.get());
      }
      ShowHud();
      break;
    case S::Done:
      RestoreHeroAI();
      deathDurationTics = 0;
      // Traced before Die, while the old state and its elapsed tics are still there to report.
      // This case returns early so that the shared trace below does not repeat it.
      StoryScene::Trace(SPEAKER, StateName(newState), N(newState), StateName(currentScoutState),
                        N(currentScoutState), elapsedScoutTics);
      // The death runs while the state still reads FlyingAway, and may remove the scout.
      Die(DeathReason::Custom, nullptr);
      currentScoutState = newState;
      elapsedScoutTics = 0;
      return;
    case S::Waiting:
      break;
  }
  StoryScene::Trace(SPEAKER, StateName(newState), N(newState), StateName(currentScoutState),
                    N(currentScoutState), elapsedScoutTics);
  currentScoutState = newState;
  elapsedScoutTics = 0;
}

void AcronianScout::UpdateTic() {
  if (ActorRun::State() == GameStateId::PlayPaused) return;
  elapsedScoutTics = RunMath::Add(elapsedScoutTics, 1);
  // While a line is shown the base update is skipped, so the scout does not fight during dialogue.
  if (IsDialogState()) {
    if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->UpdateTic();
    // The bubble's update may finish the line and change the state through HandleDialogDone, so
    // the state is tested again before the scout is moved.
    if (!IsDialogState()) return;
    if (PositionX == startingX) {
      mySprite = idleSprite;
    } else {
      if (walkSprite) mySprite = walkSprite;
      // The walk back takes a step only on tics divisible by WALK_BACK_TICS; the idle sprite
      // returns once the starting column is reached.
      if (elapsedScoutTics % WALK_BACK_TICS == 0) PositionX = RunMath::StepToward(PositionX, startingX);
    }
    return;
  }
  if (currentScoutState == S::FlyingAway) {
    // The flight is timed by tics in this state, not by the end of the animation.
    if (elapsedScoutTics >= FLYING_AWAY_TICS) SetScoutState(S::Done);
    return;
  }
  Enemy::UpdateTic();
  TicSuperAttack();
}

void AcronianScout::TicSuperAttack() {
  if (!SuperAttackFitted() || !Alive()) return;
  const int32_t s = stateElapsedTics;
  // The equality starts the effect at a single tic of the state; Stop before Play restarts an
  // animation that is still running.
  if (s == focusVfxDelay) {
    if (AsciiAnimation* focus = superAttackFocusVFX.get()) {
      focus->Stop();
      focus->Play();
    }
    StoryScene::PlaySound(u"scout_focus");
  }
  Hero* hero = ActorRun::TheHero();
  // Pushes the hero one column left on every even tic after the delay, until the distance is
  // reached. With the scout at 40, pushDistance 15 and pushDelay 10, a hero at 27 moves to 26 on
  // tic 12 and to 25 on tic 14, then stays.
  if (hero && s > pushDelay && s % 2 == 0 && hero->PositionX > RunMath::Sub(PositionX, pushDistance))
    hero->PositionX = RunMath::Sub(hero->PositionX, 1);
}

void AcronianScout::Die(DeathReason reason, const Damage* damage) {
  // A real death happens when there is no dialogue to show or the farewell is over. SetScoutState
  // relies on this for Done, where the state still reads FlyingAway.
  if (!showDialog || currentScoutState == S::FlyingAway || currentScoutState == S::Done) {
    Enemy::Die(reason, damage);
    return;
  }
  // A fatal blow while fighting starts the farewell instead. In the remaining states, Waiting and
  // the spoken lines, the call has no effect, so the scout cannot die in mid-conversation.
  if (currentScoutState == S::Attacking) {
    Cleanse();
    SetScoutState(S::Outro1);
  }
}

void AcronianScout::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The base draws first, so the sprite's last draw position used below belongs to this frame.
  Enemy::Draw(r, offsetX, offsetY);
  if (currentScoutState != S::Waiting && currentScoutState != S::Done) {
    NPCDialogBubble* bubble = dialogBubble.get();
    const AsciiSprite* sprite = mySprite.get();
    if (bubble && sprite) {
      // Anchoring to the drawn position plus the pivot makes the bubble and its mouth point follow
      // the sprite as it moves.
      const int ax = sprite->lastDrawX() + sprite->pivotX;
      const int ay = sprite->lastDrawY() + sprite->pivotY;
      bubble->SetNPCMouthPosition(ax + mouthOffsetX, ay + mouthOffsetY);
      bubble->DrawOverLevel(ax + bubbleOffsetX, ay + bubbleOffsetY);
    }
  }
  // Height is subtracted from depth, so a larger PositionY draws the effects further up.
  const int x = offsetX + PositionX, y = offsetY + PositionZ - PositionY;
  if (const AsciiAnimation* focus = superAttackFocusVFX.get(); focus && focus->Playing()) {
    if (AsciiSprite* sprite = focus->Sprite.get()) sprite->Draw(r, x, y);
  }
  const Weapon* w = weapon.get();
  // The particles show only while the super weapon is casting, not through the whole Attacking
  // state.
  if (SuperAttackFitted() && CurrentState() == State::Attacking && w && w->IsCasting()) {
    if (AsciiSprite* particles = superAttackParticlesVFX.get()) particles->Draw(r, x, y);
  }
}

}  // namespace glyphrun
