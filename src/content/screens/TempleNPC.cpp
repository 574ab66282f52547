/*
 * Plays a scripted talk with a temple sweeper as a state machine: SetState does the entry work of
 * a state, and the tic timers, the bubble's done event or the Yes / No buttons pick the next one.
 * It starts when the hero comes near, holds the hero still, and then either sings twelve verses
 * over a looping chant or ends on a short refusal. States are compared and stepped by number, so
 * the order of the enum is part of the logic. Done gives back the hero's AI, the HUD and the
 * pause.
 */
#include "content/screens/TempleNPC.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/GlobalGameplayEvent.h"
#include "render/audio/Music.h"
#include "render/audio/MusicController.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = TempleNPC::State;

constexpr const char16_t* TALK_SFX = u"temple_npc_talk";
constexpr const char16_t* CHANT_SFX = u"temple_npc_chant";
// The object the sound controller makes for the chant's template.
constexpr const char* CHANT_OBJECT_NAME = "sfx_temple_npc_chant";

int N(S s) { return static_cast<int>(s); }

void PlaySound(std::u16string_view id) { StoryScene::PlaySound(id); }

void Gameplay(GlobalGameplayEvent::Type type) { GlobalGameplayEvent::Execute(type, u""); }

// The twelve verses, in the order they are sung.
constexpr const char16_t* VERSES[] = {
    u"tid_sweeper_verse_01", u"tid_sweeper_verse_02", u"tid_sweeper_verse_03", u"tid_sweeper_verse_04",
    u"tid_sweeper_verse_05", u"tid_sweeper_verse_06", u"tid_sweeper_verse_07", u"tid_sweeper_verse_08",
    u"tid_sweeper_verse_09", u"tid_sweeper_verse_10", u"tid_sweeper_verse_11", u"tid_sweeper_verse_12",
};

}  // namespace

// Ties template field names to handles. ReadFields and Awake both walk this table, and a row's
// index is also its slot in animationPaths_, so the two sizes must match.
std::array<std::pair<const char*, engine::Handle<AsciiAnimation>*>, 16> TempleNPC::Animations() {
  return {{{"sweepingAnm", &sweepingAnm},
           {"sweepingWithMaskAnm", &sweepingWithMaskAnm},
           {"stopSweepingAnm", &stopSweepingAnm},
           {"helloAnm", &helloAnm},
           {"helloOutAnm", &helloOutAnm},
           {"shhAnm", &shhAnm},
           {"vestingMaskAnm", &vestingMaskAnm},
           {"thoughtsAnm", &thoughtsAnm},
           {"clearThroatAnm", &clearThroatAnm},
           {"mopUpAnm", &mopUpAnm},
           {"mopDownAnm", &mopDownAnm},
           {"wailAnm", &wailAnm},
           {"rotatingAnm", &rotatingAnm},
           {"unionAnm", &unionAnm},
           {"smashAnm", &smashAnm},
           {"growAnm", &growAnm}}};
}

void TempleNPC::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  heroApproachOffsetX = f.Int("heroApproachOffsetX", heroApproachOffsetX);
  bubbleOffsetX = f.Int("bubbleOffsetX", bubbleOffsetX);
  bubbleOffsetY = f.Int("bubbleOffsetY", bubbleOffsetY);
  dialogBubblePrefab = engine::Utf16ToUtf8(f.String("dialogBubblePrefab", engine::Utf8ToUtf16(dialogBubblePrefab)));
  auto animations = Animations();
  for (size_t i = 0; i < animations.size(); ++i) animationPaths_[i] = ReadPathField(f, animations[i].first);
}

void TempleNPC::Awake() {
  Decoration::Awake();
  auto animations = Animations();
  for (size_t i = 0; i < animations.size(); ++i) {
    if (!*animations[i].second) {
      *animations[i].second = ResolveChild<AsciiAnimation>(*this, animations[i].first, animationPaths_[i]);
    }
  }
  if (dialogBubble) return;
  NPCDialogBubble* bubble =
      StoryScene::MakeBubble(this, dialogBubblePrefab, "TempleNPC", doneSub_, [this] { HandleDialogDone(); });
  if (!bubble) return;
  dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  // Closing the sweeper's bubble makes no sound.
  bubble->userTapSfx.clear();
}

void TempleNPC::Start() {
  Decoration::Start();
  if (SfxController* sfx = SfxController::singleton()) {
    for (const char16_t* sound : {TALK_SFX, CHANT_SFX, u"temple_npc_clear_throat", u"prompt_choice"}) sfx->Preload(sound);
  }
  // Entered here and not in Awake, because Waiting plays the sweeping animation, which Awake has
  // to resolve first.
  SetState(S::Waiting);
}

void TempleNPC::OnDestroy() {
  // The callbacks capture this, so the subscriptions end before the bubble, which this object made
  // and owns, is destroyed.
  UnregisterDialogCallbacks();
  doneSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  Decoration::OnDestroy();
}

bool TempleNPC::Talking() const { return N(currentState) >= N(S::Hello) && N(currentState) <= N(S::ResumesSweeping); }

// Any missing link between the sound and its source counts as not playing, so the last verse can
// still end when the chant never started.
bool TempleNPC::ChantPlaying() const {
  const Sfx* chant = chantingSfx.get();
  const engine::AudioSource* source = chant ? chant->currentSfx.get() : nullptr;
  return source && source->isPlaying();
}

// Tells whether the state may end by itself. States that wait for the player, such as Hello or
// ChantYesNo, give false and are left through HandleDialogDone or a button.
bool TempleNPC::ExitTestPasses() const {
  const int t = stateElapsedTics;
  const NPCDialogBubble* bubble = dialogBubble.get();
  switch (currentState) {
    case S::StopSweeping: return t >= 50;
    case S::HelloOut:
    case S::ResumesSweeping: return t >= 6;
    case S::VestMask: return t >= 45;
    case S::PreTravelPause: return t >= 5;
    // Left once the line is written out, without waiting for it to be closed, so the question can
    // come up while the bubble still stands. A missing bubble counts as Done, and the scene goes
    // on after 5 tics.
    case S::ThoughtsOfTravel: {
      if (t < 5) return false;
      // A question skipped and closed in its first tics is Out or Done: it still leads on.
      const auto s = bubble ? bubble->npcDialogState() : NPCDialogBubble::NPCDialogState::Done;
      return s != NPCDialogBubble::NPCDialogState::In && s != NPCDialogBubble::NPCDialogState::WritingMessage;
    }
    case S::ClearsThroat: return t >= 60;
    // Needs both the minimum time for the verse and the end of the chant, whose loop was switched
    // off at PoemANewWorld.
    case S::PoemOhGreatNagaraja: return t >= LAST_VERSE_MIN_TICS && !ChantPlaying();
    default:
      if (N(currentState) >= N(S::PoemLeadUsToNewWorld) && N(currentState) <= N(S::PoemANewWorld)) {
        return t >= CHANT_AUTO_SKIP_DURATION;
      }
      return false;
  }
}

void TempleNPC::UpdateTic() {
  Decoration::UpdateTic();
  // Returning before the count freezes the state timers and the bubble's writing during a pause.
  if (ActorRun::State() == GameStateId::PlayPaused) return;
  ++stateElapsedTics;
  if (currentState == S::ClearsThroat && stateElapsedTics == 20) PlaySound(u"temple_npc_clear_throat");
  if (currentState == S::Waiting) {
    const Hero* hero = ActorRun::TheHero();
    // Widened to 64 bits so that adding the offset cannot overflow. With the sweeper at 100 and an
    // offset of -12, for example, the hero sets off the scene at 88 or beyond.
    if (hero && static_cast<int64_t>(hero->PositionX) >= static_cast<int64_t>(PositionX) + heroApproachOffsetX) {
      SetState(S::StopSweeping);
    }
  } else if (ExitTestPasses()) {
    // The last verse jumps over PoemDone to SeeTheSacrifice; the other timed states step to the
    // next number.
    SetState(currentState == S::PoemOhGreatNagaraja ? S::SeeTheSacrifice : static_cast<S>(N(currentState) + 1));
  }
  if (Talking() && dialogBubble) dialogBubble->UpdateTic();
}

void TempleNPC::Update() {
  MusicController* music = MusicController::singleton();
  Music* track = music ? music->currentMusic() : nullptr;
  if (!track) return;
  const bool scene = N(currentState) >= N(S::StopSweeping) && N(currentState) <= N(S::SeeTheSacrifice);
  // The lower of the controller's volume and the cap scales the track's own level: under a cap of
  // 0.5, a volume of 0.3 gives 0.3 of the default and a volume of 0.9 gives 0.5.
  track->targetVolume = track->defaultVolume * std::min(music->volume(), scene ? MUSIC_CAP_TALKING : MUSIC_CAP);
}

void TempleNPC::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The current animation's sprite is the displayed sprite, drawn at the character's cell.
  Decoration::Draw(r, offsetX, offsetY);
  if (currentState == S::Waiting || currentState == S::Done) return;
  NPCDialogBubble* bubble = dialogBubble.get();
  const AsciiSprite* sprite = mySprite.get();
  if (!bubble || !sprite) return;
  // Read after the base draw has placed the sprite, so the bubble follows this frame's position
  // and not the last one's.
  bubble->SetNPCMouthPosition(sprite->lastDrawX() + mouthOffsetX, sprite->lastDrawY());
  bubble->DrawOverLevel(sprite->lastDrawX() + bubbleOffsetX, sprite->lastDrawY() + bubbleOffsetY);
}

void TempleNPC::PlayAnimation(AsciiAnimation* anm) {
  // Asking for the animation already running does nothing, so going from MuchToClean to Done does
  // not restart the sweep. Null keeps the current one too.
  if (!anm || anm == currentAnim.get()) return;
  if (AsciiAnimation* old = currentAnim.get()) old->Stop();
  currentAnim = engine::Handle<AsciiAnimation>(anm);
  mySprite = anm->Sprite;
  anm->Stop();
  anm->SetElapsedTime(0);
  anm->Play();
}

void TempleNPC::SetupDialog(const std::u16string& message) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  bubble->PositionX = 0;
  bubble->PositionY = 0;
  bubble->SetMessage(Te::xt(message));
  bubble->Show();
}

void TempleNPC::StopHeroAI() { StoryScene::StopHeroAI(); }

void TempleNPC::RestoreHeroAI() {
  if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
}

void TempleNPC::RegisterDialogCallbacks() {
  choice_.Register(
      this, [this](DialogButton* pressed) { HandleButton1(pressed); },
      [this](DialogButton* pressed) { HandleButton2(pressed); });
}

void TempleNPC::UnregisterDialogCallbacks() { choice_.Unregister(); }

void TempleNPC::HandleButton1(DialogButton* /*button*/) {
  // Unsubscribes both buttons first so the question cannot be answered twice, then sets the game
  // to Playing and takes the Yes branch into the poem.
  UnregisterDialogCallbacks();
  if (GameStates* game = GameStates::Singleton()) game->SetState(GameStates::State::Playing);
  SetState(S::ClearsThroat);
}

void TempleNPC::HandleButton2(DialogButton* /*button*/) {
  UnregisterDialogCallbacks();
  if (GameStates* game = GameStates::Singleton()) game->SetState(GameStates::State::Playing);
  SetState(S::MuchToClean);
}

void TempleNPC::HandleDialogDone() {
  const int s = N(currentState);
  // ExitTestPasses moves these states on; a closed bubble must not step them a second time or cut
  // a verse short.
  if (currentState == S::ThoughtsOfTravel || (s >= N(S::ClearsThroat) && s <= N(S::PoemDone))) return;
  if (currentState == S::MuchToClean) {
    SetState(S::Done);
    return;
  }
  if (currentState != S::Done) SetState(static_cast<S>(s + 1));
}

// Clearing the loop flag lets the current pass of the chant run out instead of cutting it. The
// last verse waits for that end, which a looping source would not reach.
void TempleNPC::StopChantLooping() {
  if (!chantingSfx) {
    if (engine::GameObject* object = engine::World::Get().FindObject(CHANT_OBJECT_NAME)) {
      chantingSfx = engine::Handle<Sfx>(object->GetComponent<Sfx>());
    }
  }
  Sfx* chant = chantingSfx.get();
  if (engine::AudioSource* source = chant ? chant->currentSfx.get() : nullptr) source->SetLoop(false);
}

void TempleNPC::SetState(State newState) {
  auto talk = [this](const std::u16string& line) {
    SetupDialog(line);
    PlaySound(TALK_SFX);
  };
  const int n = N(newState);
  switch (newState) {
    case S::Waiting: PlayAnimation(sweepingAnm.get()); break;
    case S::StopSweeping:
      PlayAnimation(stopSweepingAnm.get());
      // Undone in Done, as is the stop of the hero's AI in Hello. Any new way out of the scene has
      // to pass through Done, or the player stays without HUD and pause.
      Gameplay(GlobalGameplayEvent::Type::DisablePause);
      Gameplay(GlobalGameplayEvent::Type::HideHud);
      break;
    case S::Hello:
      StopHeroAI();
      PlayAnimation(helloAnm.get());
      talk(u"tid_sweeper_hello");
      break;
    case S::HelloOut: PlayAnimation(helloOutAnm.get()); break;
    case S::WorryNot:
      PlayAnimation(shhAnm.get());
      talk(u"tid_sweeper_01");
      break;
    case S::VestMask: PlayAnimation(vestingMaskAnm.get()); break;
    case S::YouShouldWear: talk(u"tid_sweeper_wear_mask"); break;
    case S::PreTravelPause: break;
    case S::ThoughtsOfTravel:
      PlayAnimation(thoughtsAnm.get());
      talk(u"tid_sweeper_thoughts");
      break;
    case S::ChantYesNo:
      RegisterDialogCallbacks();
      StoryScene::YesNo::Show();
      break;
    case S::MuchToClean:
      PlayAnimation(sweepingWithMaskAnm.get());
      talk(u"tid_sweeper_much_to_clean");
      break;
    case S::ClearsThroat:
      PlayAnimation(clearThroatAnm.get());
      // The bubble of ThoughtsOfTravel may still stand open behind the question, so it is hidden
      // before the poem.
      if (dialogBubble) dialogBubble->Hide();
      break;
    case S::SeeTheSacrifice:
      PlayAnimation(thoughtsAnm.get());
      talk(u"tid_sweeper_sacrifice");
      break;
    case S::ResumesSweeping: PlayAnimation(sweepingWithMaskAnm.get()); break;
    case S::Done:
      RestoreHeroAI();
      PlayAnimation(sweepingWithMaskAnm.get());
      Gameplay(GlobalGameplayEvent::Type::EnablePause);
      Gameplay(GlobalGameplayEvent::Type::ShowHud);
      break;
    case S::PoemDone: break;
    default:
      if (n >= N(S::PoemLeadUsToNewWorld) && n <= N(S::PoemOhGreatNagaraja)) {
        // One entry per verse, in the order of VERSES. The sixth is null, so PlayAnimation leaves
        // the fifth verse's unionAnm running through it.
        AsciiAnimation* const verseAnims[] = {mopUpAnm.get(),   mopDownAnm.get(), wailAnm.get(),  rotatingAnm.get(),
                                              unionAnm.get(),   nullptr,          smashAnm.get(), mopUpAnm.get(),
                                              wailAnm.get(),    growAnm.get(),    mopDownAnm.get(), wailAnm.get()};
        // Has to stay within 0 to 11, as it indexes both twelve-entry tables; a verse state added
        // to the enum needs a row in each.
        const int verse = n - N(S::PoemLeadUsToNewWorld);
        PlayAnimation(verseAnims[verse]);
        if (newState == S::PoemLeadUsToNewWorld) {
          SfxController* sfx = SfxController::singleton();
          chantingSfx = sfx ? sfx->Play(CHANT_SFX) : engine::Handle<Sfx>();
        }
        if (newState == S::PoemANewWorld) StopChantLooping();
        SetupDialog(VERSES[verse]);
      }
      break;
  }
  // Set last, so the entry work above still runs under the old state. The count restarts even when
  // the same state is entered again.
  currentState = newState;
  stateElapsedTics = 0;
}

}  // namespace glyphrun
