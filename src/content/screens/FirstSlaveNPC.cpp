// The first slave's talk, his drift and his raised bubble.
#include "content/screens/FirstSlaveNPC.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = FirstSlaveNPC::State;

int N(S s) {
  return static_cast<int>(s);
}

constexpr const char16_t* VOICE = u"slave_npc";

}  // namespace

// The table follows the enum's order, and the bound of 12 must grow with both. A number outside it
// gives "?" and does not read past the table.
std::u16string_view FirstSlaveNPC::StateName(State s) {
  constexpr std::u16string_view names[] = {u"Waiting",         u"AsFastAsICan",        u"StopsPushing",
                                           u"WhoAreYou",       u"CallMePusher",        u"PreConfused",
                                           u"AWayOut",         u"IWouldGoToAcropolis", u"BewareTongue",
                                           u"IShouldContinue", u"ResumesPushing",      u"Done"};
  return N(s) >= 0 && N(s) < 12 ? names[N(s)] : u"?";
}

// Ties each template field name to the handle it fills. ReadFields and Awake both walk this list,
// and its order is also the index into animationPaths_, so all three stay in step. The pointers
// lead into this object.
std::array<std::pair<const char*, engine::Handle<AsciiAnimation>*>, 7> FirstSlaveNPC::Animations() {
  return {{{"pushingAnm", &pushingAnm},
           {"stopsPushingAnm", &stopsPushingAnm},
           {"confusedAnm", &confusedAnm},
           {"talkingAnm", &talkingAnm},
           {"preConfusedAnm", &preConfusedAnm},
           {"warningAnm", &warningAnm},
           {"resumesPushingAnm", &resumesPushingAnm}}};
}

// Positive while the hero is short of the trigger, and shrinking as he nears it. With PositionX
// 100 and an offset of -5, a hero at 65 gives 30 / 6 = 5 columns and one at 89 gives 1. Past the
// trigger it turns negative: at 101 it is -1. The 64-bit sum keeps far positions from overflowing.
int32_t FirstSlaveNPC::DriftOffset(int32_t heroX) const {
  // Integer division truncates toward zero: 5 columns short of the trigger still draws at the spot.
  return static_cast<int32_t>((static_cast<int64_t>(PositionX) + heroApproachOffsetX - heroX) / 6);
}

// A bubble is its lines plus two border rows. Nine lines are raised by 2, so the box of 11 rows
// ends on the same row as a seven-line box of 9.
int32_t FirstSlaveNPC::BubbleRaise(int32_t lineCount) {
  return lineCount > BUBBLE_RAISE_FROM_LINES ? lineCount - BUBBLE_RAISE_FROM_LINES : 0;
}

void FirstSlaveNPC::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  heroApproachOffsetX = f.Int("heroApproachOffsetX", heroApproachOffsetX);
  bubbleOffsetX = f.Int("bubbleOffsetX", bubbleOffsetX);
  bubbleOffsetY = f.Int("bubbleOffsetY", bubbleOffsetY);
  dialogBubblePrefab =
      engine::Utf16ToUtf8(f.String("dialogBubblePrefab", engine::Utf8ToUtf16(dialogBubblePrefab)));
  auto animations = Animations();
  // Only the paths are kept here; Awake turns them into handles.
  for (size_t i = 0; i < animations.size(); ++i) animationPaths_[i] = ReadPathField(f, animations[i].first);
}

void FirstSlaveNPC::Awake() {
  Decoration::Awake();
  auto animations = Animations();
  for (size_t i = 0; i < animations.size(); ++i) {
    // A handle that is already set is kept, and its path is not looked up.
    if (!*animations[i].second) {
      *animations[i].second = ResolveChild<AsciiAnimation>(*this, animations[i].first, animationPaths_[i]);
    }
  }
  // An existing bubble is kept, so a second Awake would neither make another nor replace doneSub_.
  if (dialogBubble) return;
  NPCDialogBubble* bubble = StoryScene::MakeBubble(this, dialogBubblePrefab, "FirstSlaveNPC", doneSub_,
                                                   [this] { HandleDialogDone(); });
  if (bubble) dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
}

void FirstSlaveNPC::Start() {
  Decoration::Start();
  // The pause before his confusion is loaded when first shown.
  for (AsciiAnimation* anm : {pushingAnm.get(), stopsPushingAnm.get(), confusedAnm.get(), talkingAnm.get(),
                              warningAnm.get(), resumesPushingAnm.get()}) {
    if (anm && anm->Sprite) anm->Sprite->Load();
  }
  // The state is already Waiting by default; setting it again runs the entry action, which starts
  // the pushing animation. It needs the handles that Awake filled.
  SetState(S::Waiting);
}

void FirstSlaveNPC::OnDestroy() {
  // Unsubscribed first, so the bubble's end cannot push the talk on to its next state while this
  // object is being torn down.
  doneSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  Decoration::OnDestroy();
}

void FirstSlaveNPC::PlayAnimation(AsciiAnimation* anm) {
  // A missing animation leaves the old one running, so the talk goes on with the last picture.
  // Asking for the current one does not restart it.
  if (!anm || anm == currentAnim.get()) return;
  if (AsciiAnimation* old = currentAnim.get()) old->Stop();
  currentAnim = engine::Handle<AsciiAnimation>(anm);
  // Draw places the bubble by mySprite, so it has to change together with the animation.
  mySprite = anm->Sprite;
  if (AsciiSprite* sprite = anm->Sprite.get(); sprite && !sprite->loaded()) sprite->Load();
  // Several states share an animation, such as talkingAnm in CallMePusher and IWouldGoToAcropolis.
  // Winding back to zero makes it start from the beginning each time.
  anm->Stop();
  anm->SetElapsedTime(0);
  anm->Play();
}

void FirstSlaveNPC::SetupDialog(const std::u16string& message) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  bubble->PositionX = 0;
  bubble->PositionY = 0;
  bubble->SetMessage(Te::xt(message));
  bubble->Show();
}

void FirstSlaveNPC::PlayVoice() {
  // A new line cuts the last one's voice short.
  if (Sfx* last = lastSfx.get()) last->Stop();
  // Cleared at once, since the new instance may arrive later or, without a controller, not at all.
  lastSfx = {};
  SfxController* sfx = SfxController::singleton();
  if (!sfx) return;
  // The first play of a sound loads it first: the instance comes back later, if this still exists.
  const engine::Handle<FirstSlaveNPC> self(this);
  (void)sfx->Play(VOICE, true, 0, [self](Sfx& played) {
    if (FirstSlaveNPC* me = self.get()) me->lastSfx = engine::Handle<Sfx>(&played);
  });
}

// The next state is the next number, so the enum's order is the order of the talk: the end of the
// bubble in AsFastAsICan (1) leads to StopsPushing (2). A state inserted in the enum becomes a
// step of the talk. Done has no successor and stays.
void FirstSlaveNPC::HandleDialogDone() {
  if (currentState != S::Done) SetState(static_cast<S>(N(currentState) + 1));
}

void FirstSlaveNPC::SetState(State newState) {
  auto line = [this](const std::u16string& text) {
    SetupDialog(text);
    PlayVoice();
  };
  // Traced before anything changes, because it reports the old state and how many tics that state
  // lasted.
  StoryScene::Trace("FirstSlaveNPC", StateName(newState), N(newState), StateName(currentState),
                    N(currentState), stateElapsedTics);
  switch (newState) {
    case S::Waiting:
      PlayAnimation(pushingAnm.get());
      break;
    case S::AsFastAsICan:
      StoryScene::StopHeroAI();
      line(u"tid_first_slave_00");
      break;
    case S::StopsPushing:
      PlayAnimation(stopsPushingAnm.get());
      break;
    case S::WhoAreYou:
      PlayAnimation(confusedAnm.get());
      line(u"tid_first_slave_01");
      break;
    case S::CallMePusher:
      PlayAnimation(talkingAnm.get());
      SetupDialog(StoryScene::WithHeroName(u"tid_first_slave_02"));
      PlayVoice();
      break;
    case S::PreConfused:
      PlayAnimation(preConfusedAnm.get());
      break;
    case S::AWayOut:
      PlayAnimation(confusedAnm.get());
      line(u"tid_first_slave_03");
      break;
    case S::IWouldGoToAcropolis:
      PlayAnimation(talkingAnm.get());
      line(u"tid_first_slave_04");
      break;
    case S::BewareTongue:
      PlayAnimation(warningAnm.get());
      line(u"tid_first_slave_05");
      break;
    case S::IShouldContinue:
      PlayAnimation(talkingAnm.get());
      line(u"tid_first_slave_06");
      break;
    case S::ResumesPushing:
      PlayAnimation(resumesPushingAnm.get());
      break;
    case S::Done:
      // Ends the hold on the hero's auto-play that began in AsFastAsICan.
      if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
      PlayAnimation(pushingAnm.get());
      break;
  }
  // Written after the entry actions, with the tic count back at zero, so the timed states measure
  // from their own entry.
  currentState = newState;
  stateElapsedTics = 0;
}

void FirstSlaveNPC::UpdateTic() {
  Decoration::UpdateTic();
  // Leaving here during a pause stops both the tic count and the tics passed to the bubble.
  if (ActorRun::State() == GameStateId::PlayPaused) return;
  ++stateElapsedTics;
  NPCDialogBubble* bubble = dialogBubble.get();
  switch (currentState) {
    case S::Waiting: {
      const Hero* hero = ActorRun::TheHero();
      if (hero &&
          static_cast<int64_t>(hero->PositionX) >= static_cast<int64_t>(PositionX) + heroApproachOffsetX) {
        SetState(S::AsFastAsICan);
        // This branch returns before the shared call at the end, so the opening line's bubble gets
        // its first tic here.
        if (bubble) bubble->UpdateTic();
      }
      return;
    }
    case S::StopsPushing:
      // The silent states have no line to end them and go by the clock. The count is 0 on entry
      // and rises before this test, so the change comes on the tenth unpaused tic after entry.
      if (stateElapsedTics >= 10) SetState(S::WhoAreYou);
      break;
    case S::PreConfused:
      if (stateElapsedTics >= 6) SetState(S::AWayOut);
      break;
    case S::ResumesPushing:
      if (stateElapsedTics >= 10) SetState(S::Done);
      break;
    default:
      break;
  }
  // currentState is read again after the switch. When StopsPushing has just given way to
  // WhoAreYou, the new line's bubble therefore gets a tic at once. The range test relies on the
  // enum's order and leaves out Waiting and Done.
  if (N(currentState) >= N(S::AsFastAsICan) && N(currentState) <= N(S::ResumesPushing) && bubble)
    bubble->UpdateTic();
}

void FirstSlaveNPC::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const Hero* hero = ActorRun::TheHero();
  const int drift = hero ? DriftOffset(hero->PositionX) : 0;
  // The current animation's sprite is the displayed sprite, drawn at the character's cell.
  Decoration::Draw(r, offsetX + drift, offsetY);
  // No bubble is booked before the talk or after it, and a booking lasts for one drawing, so the
  // bubble vanishes by itself.
  if (currentState == S::Waiting || currentState == S::Done) return;
  NPCDialogBubble* bubble = dialogBubble.get();
  const AsciiSprite* sprite = mySprite.get();
  if (!bubble || !sprite) return;
  bubble->SetNPCMouthPosition(sprite->lastDrawX() + mouthOffsetX, sprite->lastDrawY());
  // The sprite's last drawn column already holds the drift, so the bubble follows the figure. For
  // a sprite at row 10 and a message of nine lines, the default offset gives 10 + 3 - 2 = row 11.
  bubble->DrawOverLevel(sprite->lastDrawX() + bubbleOffsetX,
                        sprite->lastDrawY() + bubbleOffsetY - BubbleRaise(bubble->lineCount()));
}

}  // namespace glyphrun
