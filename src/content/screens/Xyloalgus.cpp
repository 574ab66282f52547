// Xyloalgus's talk after a sight-stone look, its death line, its guard while it talks and the
// hatchet's bonus.
#include "content/screens/Xyloalgus.h"

#include <algorithm>
#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/OuroborosWeapon.h"
#include "actors/Weapon.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/RunMath.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

using XS = Xyloalgus::XyloState;
constexpr std::string_view SPEAKER = "Xyloalgus";

// Compares whole tags, so a tag that merely contains the text does not match.
bool Tagged(const std::vector<std::u16string>& tags, std::u16string_view tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace

// Each number and flag is read with its present value as the default, so a template that leaves a
// key out keeps the value from the class.
void Xyloalgus::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  ActorFields::ReadPath(fields, "dialogBubblePrefab", dialogBubblePrefab);
  includeDeathMessage = fields.Bool("includeDeathMessage", includeDeathMessage);
  dialogPosOffsetX = fields.Int("dialogPosOffsetX", dialogPosOffsetX);
  dialogPosOffsetY = fields.Int("dialogPosOffsetY", dialogPosOffsetY);
}

// Sets up the three ways in from outside: the bubble's done event, which moves the talk on, and
// the two character events. Those two report a character with each call, so their handlers first
// check that it is this one.
void Xyloalgus::Awake() {
  Enemy::Awake();
  dialogBubble = engine::Handle<NPCDialogBubble>(StoryScene::MakeBubble(
      this, dialogBubblePrefab, SPEAKER, doneSub_, [this] { HandleDialogButtonDone(); }));
  died_ = OnCharacterDied.Subscribe(
      this, [this](Character* c, DeathReason, const Damage*) { HandleCharacterDied(c); });
  damage_ = OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
}

void Xyloalgus::OnDestroy() {
  Enemy::OnDestroy();
  // The bubble's event is cut off before the bubble is destroyed, so its end cannot move the talk
  // on during teardown.
  doneSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  dialogBubble.reset();
  // The exchange leaves an empty subscription behind, so the same one cannot be given back twice.
  OnCharacterDied.Unsubscribe(std::exchange(died_, {}));
  OnCharacterGoingToTakeDamage.Unsubscribe(std::exchange(damage_, {}));
}

// Puts a line in the bubble and shows it. The position is zeroed because Draw supplies the place
// on screen each time. Without a bubble nothing is shown, and UpdateTic then steps through the
// states by itself.
void Xyloalgus::SetupDialog(std::u16string_view message) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  bubble->PositionX = 0;
  bubble->PositionY = 0;
  bubble->SetMessage(Te::xt(message));
  bubble->Show();
}

void Xyloalgus::StopHeroAI() {
  StoryScene::StopHeroAI();
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::DisablePause, u"");
}

void Xyloalgus::RestoreHeroAI() {
  if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
}

// Runs the entry work, then stores the state and restarts its counter. Talking2 does not stop the
// hero again, since he has been held since Talking1; Done is where his AI is given back.
void Xyloalgus::SetXyloState(XyloState newState) {
  switch (newState) {
    case XS::Talking1:
      SetupDialog(LINE_1);
      StopHeroAI();
      break;
    case XS::Talking2:
      SetupDialog(LINE_2);
      break;
    case XS::DeathTalk:
      SetupDialog(DEATH_LINE);
      StopHeroAI();
      break;
    case XS::Done:
      RestoreHeroAI();
      break;
    case XS::Waiting:
      break;
  }
  xyloState = newState;
  xyloStateElapsedTics = 0;
}

// True for a single tic, the first one after the look ends. The other conditions for talking must
// hold on that very tic, or the chance passes until the next look.
bool Xyloalgus::JustLookedThroughSightstone() {
  const GameStates* game = GameStates::Singleton();
  return game && game->previousState == GameStateId::SightstoneCharacterDialog && game->stateElapsedTics == 1;
}

void Xyloalgus::UpdateTic() {
  Enemy::UpdateTic();
  xyloStateElapsedTics = RunMath::Add(xyloStateElapsedTics, 1);
  NPCDialogBubble* bubble = dialogBubble.get();
  switch (xyloState) {
    case XS::Waiting: {
      const Hero* hero = ActorRun::TheHero();
      const auto quest = ActorRun::RunningQuest();
      // The distance is signed and has no lower bound: with this foe at x 100, a hero at 60 is 40
      // away and counts, one at 59 does not, and one who has gone past it always does. Widening to
      // 64 bits keeps the subtraction from overflowing.
      if (hero && Alive() && static_cast<int64_t>(PositionX) - hero->PositionX <= TALK_DISTANCE &&
          JustLookedThroughSightstone() && quest && quest->level <= MAX_TALK_LEVEL) {
        SetXyloState(XS::Talking1);
      }
      break;
    }
    case XS::Talking1:
    case XS::Talking2:
      // It stands and holds its weapon while it talks.
      if (Alive()) {
        // Repeated on each talking tic, because Enemy::UpdateTic has already run and may have
        // picked another state.
        Enemy::SetState(State::Engaging);
        if (Weapon* w = weapon.get()) w->SetState(Weapon::State::Waiting);
      }
      if (bubble) {
        bubble->UpdateTic();
      } else {
        // Without a bubble (logged when it was made) each line counts as read at its first tic.
        HandleDialogButtonDone();
      }
      break;
    case XS::DeathTalk:
      if (!bubble) {
        HandleDialogButtonDone();
        break;
      }
      bubble->UpdateTic();
      // The bubble's own tic can report that the line is done, which moves the state to Done
      // through the handler. Without this second look the body's time would be changed again after
      // the handler had set it to 0.
      if (xyloState != XS::DeathTalk) break;
      // From tic 120 on the bubble is told to hide. Before that, each tic in which it is idle adds
      // one to the death duration.
      if (xyloStateElapsedTics >= DEATH_TALK_HIDE_TICS) {
        bubble->Hide();
      } else if (bubble->CurrentState() == NPCDialogBubble::State::Idle) {
        // The body stays while the line is shown.
        deathDurationTics = RunMath::Add(deathDurationTics, 1);
      }
      break;
    case XS::Done:
      break;
  }
}

void Xyloalgus::HandleDialogButtonDone() {
  switch (xyloState) {
    case XS::Talking1:
      SetXyloState(XS::Talking2);
      break;
    case XS::DeathTalk:
      // With the last line over, the body no longer needs to be kept.
      deathDurationTics = 0;
      SetXyloState(XS::Done);
      break;
    // In a normal talk this is the end of Talking2, which gives back the pause that StopHeroAI
    // took at Talking1.
    default:
      GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::EnablePause, u"");
      SetXyloState(XS::Done);
      break;
  }
}

void Xyloalgus::HandleCharacterDied(Character* character) {
  if (character != this) return;
  // The last line needs both the template's flag and the Ouroboros. Otherwise a death in the
  // middle of a talk goes to Done, so that the hero's AI is restored. The defeat is reported on
  // either path.
  if (includeDeathMessage && OuroborosWeapon::IsEnabled()) {
    SetXyloState(XS::DeathTalk);
  } else if (Talking()) {
    SetXyloState(XS::Done);
  }
  AchievementController::singleton().ReportXyloDefeated();
}

void Xyloalgus::HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) {
  if (character != this) return;
  // Returning here matters as much as the zero: going on could add the hatchet bonus and turn 0
  // into 3.
  if (Talking()) {
    damage.amount = 0;
    return;
  }
  const Bullet* bullet = damage.bullet.get();
  const Weapon* source = bullet ? bullet->weapon() : nullptr;
  // The tag may sit on the damage itself or on the weapon behind the bullet. The bonus is added
  // once even when both carry it, so a hit of 5 becomes 8.
  if (damage.tags.Contains(u"hatchet") || (source && Tagged(source->tags, u"hatchet")))
    damage.amount = RunMath::Add(damage.amount, HATCHET_BONUS);
}

void Xyloalgus::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The body is drawn first, so the bubble lies over it and can use the position just drawn.
  Enemy::Draw(r, offsetX, offsetY);
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble || !Talking()) return;
  bubble->SetNPCMouthPosition(RunMath::Add(lastDrawX, mouthOffsetX), RunMath::Add(lastDrawY, mouthOffsetY));
  // Centres the bubble and then shifts it: in a view 100 wide, a bubble 40 wide starts at 30 - 12
  // = 18. Its top is set so that its foot ends dialogPosOffsetY rows from the body's drawn y.
  const int x = dialogPosOffsetX + ((r.width - bubble->Width) >> 1);
  const int y = lastDrawY + dialogPosOffsetY - bubble->Height;
  bubble->DrawOverLevel(x, y);
}

}  // namespace glyphrun
