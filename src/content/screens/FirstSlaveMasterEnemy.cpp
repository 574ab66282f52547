// The slave master's one shout as the hero comes near, and its bubble over its picture.
#include "content/screens/FirstSlaveMasterEnemy.h"

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

using NS = FirstSlaveMasterEnemy::NpcState;
constexpr std::string_view SPEAKER = "The slave master";

}  // namespace

void FirstSlaveMasterEnemy::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  ActorFields::ReadPath(fields, "dialogBubblePrefab", dialogBubblePrefab);
  heroApproachOffsetX = fields.Int("heroApproachOffsetX", heroApproachOffsetX);
  bubbleOffsetX = fields.Int("bubbleOffsetX", bubbleOffsetX);
  bubbleOffsetY = fields.Int("bubbleOffsetY", bubbleOffsetY);
}

void FirstSlaveMasterEnemy::Awake() {
  Enemy::Awake();
  // The handle starts empty when no bubble could be made, so the methods below test it before use.
  // doneSub_ holds the link that brings the end of the talk back to HandleDialogDone.
  dialogBubble = engine::Handle<NPCDialogBubble>(
      StoryScene::MakeBubble(this, dialogBubblePrefab, SPEAKER, doneSub_, [this] { HandleDialogDone(); }));
}

void FirstSlaveMasterEnemy::OnDestroy() {
  Enemy::OnDestroy();
  // The link is cut before the bubble is destroyed, so nothing raised on the way down can call
  // back into this object.
  doneSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  dialogBubble.reset();
}

void FirstSlaveMasterEnemy::SetupDialog(std::u16string_view message) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  bubble->PositionX = 0;
  bubble->PositionY = 0;
  bubble->SetMessage(Te::xt(message));
  bubble->Show();
}

// The entry actions run first and currentNpcState is written last. Until then HandleDialogDone
// still sees the old state, and ignores a call unless that state is GetBackToWork.
void FirstSlaveMasterEnemy::SetState(NpcState newState) {
  switch (newState) {
    case NS::GetBackToWork:
      StoryScene::StopHeroAI();
      SetupDialog(LINE);
      StoryScene::PlaySound(u"first_controller");
      break;
    case NS::Done:
      // Gives back the auto-play that GetBackToWork stopped. The hero is looked up afresh because
      // he may be gone by now.
      if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
      break;
    case NS::Waiting:
      break;
  }
  currentNpcState = newState;
}

void FirstSlaveMasterEnemy::UpdateTic() {
  Enemy::UpdateTic();
  if (ActorRun::State() == GameStateId::PlayPaused) return;
  switch (currentNpcState) {
    case NS::Waiting: {
      const Hero* hero = ActorRun::TheHero();
      // With the default offset of -5, a master at column 40 shouts once the hero is at column 35
      // or beyond. A dead master does not start the line.
      if (hero && Alive() && hero->PositionX >= RunMath::Add(PositionX, heroApproachOffsetX))
        SetState(NS::GetBackToWork);
      break;
    }
    case NS::GetBackToWork:
      if (NPCDialogBubble* bubble = dialogBubble.get()) {
        bubble->UpdateTic();
      } else {
        // Without a bubble (logged when it was made) the line counts as heard at once.
        HandleDialogDone();
      }
      break;
    case NS::Done:
      break;
  }
}

void FirstSlaveMasterEnemy::HandleDialogDone() {
  // The state test makes a repeated call harmless: once Done is reached, RestoreAI is not run
  // again from here.
  if (currentNpcState == NS::GetBackToWork) SetState(NS::Done);
}

void FirstSlaveMasterEnemy::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Enemy::Draw(r, offsetX, offsetY);
  NPCDialogBubble* bubble = dialogBubble.get();
  const AsciiSprite* sprite = mySprite.get();
  // The base draw above comes first, since the positions below are read back from the sprite's
  // last drawing.
  if (currentNpcState != NS::GetBackToWork || !bubble || !sprite) return;
  bubble->SetNPCMouthPosition(RunMath::Add(mouthOffsetX, sprite->lastDrawX()),
                              RunMath::Add(mouthOffsetY, sprite->lastDrawY()));
  // This only books the place: the bubble is painted after the level. A sprite at column 30 with
  // the default offset of -12 asks for column 18, which the bubble may still shift to stay on the
  // grid.
  bubble->DrawOverLevel(RunMath::Add(bubbleOffsetX, sprite->lastDrawX()),
                        RunMath::Add(bubbleOffsetY, sprite->lastDrawY()));
}

}  // namespace glyphrun
