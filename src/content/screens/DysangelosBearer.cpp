// The bearer, the final boss's first form: its states, lines, theft, flash, fight and defeat.
#include "content/screens/DysangelosBearer.h"

#include <iterator>
#include <limits>

#include "actors/ActorRun.h"
#include "actors/BigHead.h"
#include "actors/Damage.h"
#include "actors/Decoration.h"
#include "actors/Hero.h"
#include "actors/OuroborosWeapon.h"
#include "actors/Weapon.h"
#include "content/screens/FinalBossSteps.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = DysangelosBearer::BearerState;

constexpr const char* SPEAKER = "DysangelosBearer";
// Each line is set up at this place by Talk. TalkDefeated, TalkEvolving and DevolvedTalking then
// shift the bubble's PositionY for their own line only.
constexpr int BUBBLE_X = 19, BUBBLE_Y = 7;
constexpr float FLASH_FADE_PER_SECOND = 0.5f;

int N(S s) {
  return static_cast<int>(s);
}

// Indexed by the number of the state, so the order must follow BearerState exactly: 28 names, from
// Waiting at 0 to DevolvedStealing at 27. A state added to the enum needs its name at the same
// place here.
constexpr std::u16string_view STATE_NAMES[] = {
    u"Waiting",
    u"Approach",
    u"PreEnterSmallPause",
    u"DysangelosEnter",
    u"PostEnterSmallPause",
    u"TalkGreetings",
    u"TalkNothingHappened",
    u"RevealsIn",
    u"TalkStonehead",
    u"RevealsOut",
    u"TalkTruePower",
    u"TalkUnmakingYou",
    u"TalkBelieveInLight",
    u"TalkYourMemories",
    u"TalkRealmOfDarkness",
    u"Stealing",
    u"WhiteFlash",
    u"WhiteFadeBack",
    u"PreFightPause",
    u"Fighting",
    u"TalkDefeated",
    u"ExperienceDialog",
    u"Completed",
    u"TalkEvolving",
    u"EvolvingToElementalist",
    u"EvolvingWhiteFlash",
    u"DevolvedTalking",
    u"DevolvedStealing",
};

// The animation fields in the order of the paths kept for them.
constexpr const char* ANIMATION_FIELDS[] = {
    "dysangelosEnterAnm",  "dysangelosIdleAnm",     "dysangelosRevealingAnm", "dysangelosTossingStoneAnm",
    "dysangelosHidingAnm", "dysangelosStealingAnm", "bearerClosingMouthAnm",  "defeatedTalkingAnm",
    "defeatedEvolvingAnm", "devolvedIdleAnm",       "devolvedStealingAnm",
};

// His lines. The English is the key a translation finds them by.
constexpr std::u16string_view GREETINGS = u"Greetings {0}. I bear some important news.";
constexpr std::u16string_view NOTHING_HAPPENED =
    u"You gathered nine Soul Stones, and nothing happened. That is because there are in fact ten Soul "
    u"Stones. I carry the last of them: the [color=#00ffff]Moondial[/color].";
constexpr std::u16string_view STONEHEAD =
    u"I chose you when I awoke you, and you gathered them all for me. Thank you. I knew I had chosen the "
    u"right stonehead.";
constexpr std::u16string_view TRUE_POWER = u"Now, let me show you their true power.";
constexpr std::u16string_view UNMAKING_YOU =
    u"You again? Then hear the truth. The Sight Stone is bound to you. Unmaking you is the only way to "
    u"release it.";
constexpr std::u16string_view BELIEVE_IN_LIGHT =
    u"Did you believe my tale of a world that was bright once? Did you picture its Light?";
// A line that holds {0} must be given to Talk with withName set to true, as TalkGreetings,
// TalkYourMemories, TalkEvolving and DevolvedTalking do. The other lines hold no placeholder and
// leave it false.
constexpr std::u16string_view YOUR_MEMORIES =
    u"Those are your memories, {0}. The Sight Stone showed them to you, from before you were stone.";
constexpr std::u16string_view REALM_OF_DARKNESS =
    u"Alas, this realm is of Darkness. With all ten stones I may yet find the Light realm you remember.";
constexpr std::u16string_view DEFEATED =
    u"Impressive, but futile... The Star Stone will only make me stronger.";
constexpr std::u16string_view EVOLVING = u"You will soon return to stone, {0}. Look upon my second form!";
constexpr std::u16string_view DEVOLVED =
    u"Greetings {0}! Thank you for visiting. Looking for a challenge? Let me borrow your stones again.";

}  // namespace

// A number outside the table gives "?" instead of reading past its end.
std::u16string_view DysangelosBearer::StateName(BearerState s) {
  const int n = N(s);
  return n >= 0 && n < static_cast<int>(std::size(STATE_NAMES)) ? STATE_NAMES[n] : u"?";
}

// Apart from the attacks and the animation paths, each field falls back to the member's present
// value, so a template that leaves one out keeps the default from the header.
void DysangelosBearer::ReadFields(const engine::TemplateFields& f) {
  Enemy::ReadFields(f);
  heroApproachOffsetX = f.Int("heroApproachOffsetX", heroApproachOffsetX);
  dialogBubblePrefab = ReadPathField(f, "dialogBubblePrefab", dialogBubblePrefab);
  elementalistPrefab = ReadPathField(f, "elementalistPrefab", elementalistPrefab);
  sunDogPrefab = ReadPathField(f, "sunDogPrefab", sunDogPrefab);
  summerParticlesPrefab = ReadPathField(f, "summerParticlesPrefab", summerParticlesPrefab);
  basicLoopsBeforeSuper = f.Int("basicLoopsBeforeSuper", basicLoopsBeforeSuper);
  superAttack.superAttackDamageBase = f.Int("superAttackDamageBase", superAttack.superAttackDamageBase);
  superAttack.superAttackDamagePerLevel =
      f.Int("superAttackDamagePerLevel", superAttack.superAttackDamagePerLevel);
  // Only the paths are kept here. Awake turns the path at index i into the animation for the field
  // at the same index.
  for (size_t i = 0; i < std::size(ANIMATION_FIELDS); ++i)
    animationPaths_[i] = ReadPathField(f, ANIMATION_FIELDS[i]);
  attacks = FinalBossSteps::ReadAttacks(f);
}

// The slots, ANIMATION_FIELDS and animationPaths_ share one index over 11 entries. Reordering one
// of them without the others would bind an animation to the wrong state.
void DysangelosBearer::Awake() {
  Enemy::Awake();
  engine::Handle<AsciiAnimation>* slots[] = {
      &dysangelosEnterAnm,  &dysangelosIdleAnm,     &dysangelosRevealingAnm, &dysangelosTossingStoneAnm,
      &dysangelosHidingAnm, &dysangelosStealingAnm, &bearerClosingMouthAnm,  &defeatedTalkingAnm,
      &defeatedEvolvingAnm, &devolvedIdleAnm,       &devolvedStealingAnm,
  };
  for (size_t i = 0; i < std::size(slots); ++i) {
    // A handle that is already set is kept; only empty ones are resolved from their path.
    if (!*slots[i]) *slots[i] = ResolveChild<AsciiAnimation>(*this, ANIMATION_FIELDS[i], animationPaths_[i]);
  }
  FinalBossSteps::ResolveAttacks(*this, attacks);
  // Between attacks he stands in his idle look.
  if (AsciiAnimation* idle = dysangelosIdleAnm.get(); idle && idle->Sprite) idleSprite = idle->Sprite;
  // The callback given here is what moves the talk on: when the bubble reports a line as done,
  // HandleDialogButtonDone picks the next state.
  if (!dialogBubble) {
    dialogBubble = engine::Handle<NPCDialogBubble>(StoryScene::MakeBubble(
        this, dialogBubblePrefab, SPEAKER, doneSub_, [this] { HandleDialogButtonDone(); }));
  }
  // The super attack gets to see damage before he takes it, and it receives the Damage by
  // reference. The subscription is kept in damageSub_ so that OnDestroy can end it.
  damageSub_ = OnCharacterGoingToTakeDamage.SubscribeScoped(this, [this](Character*, Damage& damage) {
    superAttack.HandleGoingToTakeDamage(this, weapon.get(), damage);
  });
}

void DysangelosBearer::Init() {
  Enemy::Init();
  // Beaten, he counts as dead but talks on: the base's clean-up of the dead must never come.
  deathDurationTics = std::numeric_limits<int32_t>::max();
  // Entering Waiting already picks his pose through HasMoondial, which needs devolvedIdleAnm, so
  // Awake must have resolved the animations before this runs.
  SetBearerState(S::Waiting);
}

// The flash and both subscriptions go before the bubble is destroyed, so nothing the bubble
// reports while it goes can still change the state. The bubble is a separate object and has to be
// destroyed explicitly.
void DysangelosBearer::OnDestroy() {
  StopFlash();
  doneSub_.Unsubscribe();
  damageSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  Enemy::OnDestroy();
}

// Both parts are needed: without the devolved idle animation, even a hero who holds the stone gets
// the ordinary entrance and talks.
bool DysangelosBearer::HasMoondial() const {
  return devolvedIdleAnm && Inventory::HasItemById(u"moon_stone");
}

// Level 1 is reported as 3, while 4 stays 4. PostEnterSmallPause, DevolvedTalking and Die all ask
// here and not the stage, so they agree on the level.
int32_t DysangelosBearer::QuestLevel() {
  const int32_t questLevel = FinalBossStage::QuestLevel();
  if (questLevel >= 3) return questLevel;
  // Below 3 a defeat would change nothing and the fight could never end.
  if (!lowLevelLogged_) {
    lowLevelLogged_ = true;
    Utils::LogError(u"DysangelosBearer in quest " + FinalBossStage::QuestId() + u" at level " +
                    engine::Utf8ToUtf16(std::to_string(questLevel)) +
                    u": he fights from level 3 on; level 3 is used.");
  }
  return 3;
}

// Relies on the order of the enum: a state numbered above Fighting (19) counts as not alive,
// whatever the base says. That covers the defeat, and also DevolvedTalking (26) and
// DevolvedStealing (27), after which WhiteFlash (16) lets the base's answer count again.
bool DysangelosBearer::Alive() const {
  return N(bearerState) <= N(S::Fighting) && Enemy::Alive();
}

bool DysangelosBearer::Playing(const AsciiAnimation* anm) const {
  return FinalBossSteps::IsPlaying(anm);
}

void DysangelosBearer::Show(AsciiAnimation* anm, bool play) {
  FinalBossSteps::ShowAnimation(*this, anm, play);
}

// Decides whether the bubble is ticked and drawn. A new talk state must be listed here and also in
// HandleDialogButtonDone, or its line would never be shown or never lead on.
bool DysangelosBearer::InTalkState() const {
  switch (bearerState) {
    case S::TalkGreetings:
    case S::TalkNothingHappened:
    case S::TalkStonehead:
    case S::TalkTruePower:
    case S::TalkUnmakingYou:
    case S::TalkBelieveInLight:
    case S::TalkYourMemories:
    case S::TalkRealmOfDarkness:
    case S::TalkDefeated:
    case S::TalkEvolving:
    case S::DevolvedTalking:
      return true;
    default:
      return false;
  }
}

// Drives the scene: the switch makes the changes that depend on time, distance or a finished
// animation, and the part after it runs the bubble, whose end makes the changes of the talks. The
// counter goes up before the switch, so a state sees 1 at its first full tic, and a limit of 20 is
// met on the 20th.
void DysangelosBearer::UpdateTic() {
  Enemy::UpdateTic();
  ++elapsedBearerTics;
  const Hero* hero = ActorRun::TheHero();
  // Without a hero the position is the lowest possible value, so neither distance test can pass
  // and he goes on waiting. The 64-bit sums also keep the offset from overflowing near the ends of
  // the int32 range.
  const int64_t heroX = hero ? static_cast<int64_t>(hero->PositionX) : INT64_MIN;
  const int64_t mark = static_cast<int64_t>(PositionX) + heroApproachOffsetX;
  switch (bearerState) {
    case S::Waiting:
      // With him at X 100 and the default offset of -18 the mark is 82: the scene takes hold of
      // the hero at 67 and the pause begins once he reaches 82.
      if (heroX >= mark - 15) SetBearerState(S::Approach);
      break;
    case S::Approach:
      if (heroX >= mark) SetBearerState(S::PreEnterSmallPause);
      break;
    case S::PreEnterSmallPause:
      // The two ways part here. With the Moondial he skips his entrance and the star level talks,
      // and the scene joins the common path again at WhiteFlash.
      if (elapsedBearerTics >= SMALL_PAUSE_TICS)
        SetBearerState(HasMoondial() ? S::DevolvedTalking : S::DysangelosEnter);
      break;
    case S::DysangelosEnter:
      if (!Playing(dysangelosEnterAnm.get())) SetBearerState(S::PostEnterSmallPause);
      break;
    case S::PostEnterSmallPause: {
      if (elapsedBearerTics < SMALL_PAUSE_TICS) break;
      const int32_t questLevel = QuestLevel();
      // Tests and sets the flag in one step, so a talk counts as given as soon as it is chosen,
      // not when it has been read to the end.
      auto once = [](std::u16string_view flag) {
        if (ProgressFlags::GetFlag(flag)) return false;
        ProgressFlags::SetFlag(flag, true);
        return true;
      };
      // The level is compared before once is called, so a visit at level 4 does not use up the
      // flags of levels 3 and 5. A second visit at level 4, or one at level 6, falls through to
      // Stealing without a talk.
      if (questLevel == 5 && once(DYSANGELOS_BEARER_BELIEVE_IN_LIGHT)) {
        SetBearerState(S::TalkBelieveInLight);
      } else if (questLevel == 4 && once(DYSANGELOS_BEARER_UNMAKING_YOU)) {
        SetBearerState(S::TalkUnmakingYou);
      } else if (questLevel == 3 && once(DYSANGELOS_BEARER_INTRO)) {
        SetBearerState(S::TalkGreetings);
      } else {
        SetBearerState(S::Stealing);
      }
      break;
    }
    case S::RevealsIn:
      if (!Playing(dysangelosRevealingAnm.get())) SetBearerState(S::TalkStonehead);
      break;
    case S::RevealsOut:
      if (!Playing(dysangelosHidingAnm.get())) SetBearerState(S::TalkTruePower);
      break;
    case S::Stealing:
    // Both thefts last 280 tics and end in the same flash, so from here on the two paths share
    // their states.
    case S::DevolvedStealing:
      if (elapsedBearerTics >= STEALING_TICS) SetBearerState(S::WhiteFlash);
      break;
    case S::WhiteFlash:
      if (elapsedBearerTics >= WHITE_FLASH_TICS) SetBearerState(S::WhiteFadeBack);
      break;
    case S::WhiteFadeBack:
      if (elapsedBearerTics >= FADE_BACK_TICS) SetBearerState(S::PreFightPause);
      break;
    case S::PreFightPause:
      if (elapsedBearerTics >= PRE_FIGHT_TICS) SetBearerState(S::Fighting);
      break;
    case S::Fighting:
      UpdateFighting();
      break;
    // Repeated on each tic of these talks, not just once on entry.
    case S::TalkDefeated:
    case S::TalkEvolving:
      FinalBossSteps::ClearHudEnemy();
      break;
    case S::ExperienceDialog:
      if (elapsedBearerTics >= EXPERIENCE_TICS) SetBearerState(S::Completed);
      break;
    case S::EvolvingToElementalist:
      if (elapsedBearerTics >= EVOLVING_TICS) SetBearerState(S::EvolvingWhiteFlash);
      break;
    case S::EvolvingWhiteFlash:
      // The comparison is strict, so with a limit of 14 the handover comes on the 15th tic. It may
      // be called again on later tics, which handedOver_ in Evolve makes harmless.
      if (elapsedBearerTics > EVOLVING_FLASH_TICS) Evolve();
      break;
    case S::DevolvedTalking: {
      NPCDialogBubble* bubble = dialogBubble.get();
      if (!bubble) break;
      // Above level 11 the greeting is cut short: the text is complete at tic 1 and the bubble is
      // hidden at tic 6. At lower levels it is hidden from tic 120 on, unless the player has
      // closed it before.
      const bool quick = QuestLevel() > 11;
      if (quick && elapsedBearerTics == 1) bubble->SkipToWaiting();
      if ((quick && elapsedBearerTics == 6) || elapsedBearerTics > DEVOLVED_GREETING_TICS) bubble->Hide();
      break;
    }
    default:
      break;
  }
  // Asked after the switch, so a talk entered during this tic already gets its first bubble update
  // now.
  if (!InTalkState()) return;
  if (NPCDialogBubble* bubble = dialogBubble.get()) {
    bubble->UpdateTic();
  } else {
    // Without a bubble (logged when it was made) each line counts as read at its first tic.
    HandleDialogButtonDone();
  }
}

// Runs on each tic of the fight, with the weapon and hero looked up afresh, as either may be gone.
void DysangelosBearer::UpdateFighting() {
  superAttack.UpdateFighting(this, weapon.get(), ActorRun::TheHero());
}

void DysangelosBearer::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Beaten, he blinks: two tics shown, two hidden.
  if (bearerState != S::TalkDefeated || elapsedBearerTics % 4 < 2) Enemy::Draw(r, offsetX, offsetY);
  if (!InTalkState()) return;
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  // Fallback for the point the bubble speaks from, used when the idle animation or its sprite is
  // missing.
  int mouthX = lastDrawX + 1, mouthY = lastDrawY;
  const bool devolved = bearerState == S::DevolvedTalking;
  const AsciiAnimation* face = devolved ? devolvedIdleAnm.get() : dysangelosIdleAnm.get();
  if (const AsciiSprite* sprite = face ? face->Sprite.get() : nullptr) {
    // The mouth is measured from where the sprite was last drawn. For a sprite at 40, 10 it lies
    // at 41, 10, or at 42, 12 in the devolved form.
    mouthX = sprite->lastDrawX() + (devolved ? 2 : 1);
    mouthY = sprite->lastDrawY() + (devolved ? 2 : 0);
  }
  FinalBossSteps::DrawBubble(*bubble, r, mouthX, mouthY, lastDrawY, 8);
}

void DysangelosBearer::StartFlash() {
  FinalBossSteps::StartWhiteFlash(flash_, *this);
}

void DysangelosBearer::StopFlash() {
  flash_.Stop(*this);
}

// The speed is chosen from the state at each call: 0 holds the white during the two flash states,
// and leaving them is all it takes to start the fade. It must be set before Apply, which works
// with it.
void DysangelosBearer::ApplyPostEffect(AsciiRenderProcedural& r) {
  const bool held = bearerState == S::WhiteFlash || bearerState == S::EvolvingWhiteFlash;
  flash_.flashSpeed = held ? 0 : FLASH_FADE_PER_SECOND;
  flash_.Apply(r, *this);
}

// Sets the line up in the bubble and plays the voice for it. The sound does not depend on there
// being a bubble.
void DysangelosBearer::Talk(std::u16string_view message, std::u16string_view sound, bool withName) {
  FinalBossSteps::SetupDialog(dialogBubble.get(), BUBBLE_X, BUBBLE_Y, message, withName, SPEAKER);
  StoryScene::PlaySound(sound);
}

// Shared by TalkDefeated, TalkEvolving and EvolvingToElementalist. On the way through TalkEvolving
// it runs twice, so it has to bear being repeated.
void DysangelosBearer::SetupDefeated() {
  FinalBossSteps::SetupDefeated(*this, heroApproachOffsetX);
  Show(defeatedTalkingAnm.get(), true);
}

// Hands over once only. The flag is set before the call, so even a call that came back here during
// the handover would do nothing. The flash and the summer decorations are passed along with it.
void DysangelosBearer::Evolve() {
  if (handedOver_) return;
  handedOver_ = true;
  FinalBossSteps::HandOver(*this, elementalistPrefab, SPEAKER, flash_, *this, sunDogInstance,
                           summerParticlesInstance);
}

void DysangelosBearer::HandleDialogButtonDone() {
  switch (bearerState) {
    case S::TalkTruePower:
    case S::TalkUnmakingYou:
    case S::TalkRealmOfDarkness:
      // These three talks end their chain, so the theft is named outright: one step on from
      // TalkTruePower (10) would be TalkUnmakingYou (11), a talk for another level.
      SetBearerState(S::Stealing);
      return;
    case S::TalkGreetings:
    case S::TalkNothingHappened:
    case S::TalkStonehead:
    case S::TalkBelieveInLight:
    case S::TalkYourMemories:
    case S::TalkDefeated:
    case S::TalkEvolving:
    case S::DevolvedTalking:
      // The next state is the next number, so these enum values must stay next to their followers:
      // TalkNothingHappened (6) leads to RevealsIn (7), TalkDefeated (20) to ExperienceDialog
      // (21), TalkEvolving (23) to EvolvingToElementalist (24).
      SetBearerState(static_cast<S>(N(bearerState) + 1));
      return;
    default:
      // A bubble closing outside a talk (a late hide) moves nothing.
      return;
  }
}

// Replaces the base's death with a state change and does not call Enemy::Die. A further deadly hit
// after the defeat stops at the first test, so the defeat cannot start twice.
void DysangelosBearer::Die(DeathReason /*reason*/, const Damage* /*damage*/) {
  if (N(bearerState) > N(S::Fighting)) return;
  const int32_t questLevel = QuestLevel();
  // Level 3 ends in the talk that completes the run. Level 4 gets the evolving talk the first time
  // only; later visits, and level 5 and above, go straight to the evolution.
  if (questLevel == 3) {
    SetBearerState(S::TalkDefeated);
  } else if (questLevel == 4 && !ProgressFlags::GetFlag(DYSANGELOS_BEARER_RETURN_TO_STONE)) {
    ProgressFlags::SetFlag(DYSANGELOS_BEARER_RETURN_TO_STONE, true);
    SetBearerState(S::TalkEvolving);
  } else {
    SetBearerState(S::EvolvingToElementalist);
  }
}

// The index starts at -1, so the first call begins the sequence. A negative result means there is
// nothing to use: no attack is started, but SetState still carries on into Attacking.
void DysangelosBearer::NextAttack() {
  attackIndex = FinalBossStage::NextAttackIndex(attackIndex, static_cast<int32_t>(attacks.size()),
                                                basicLoopsBeforeSuper, basicLoopCount);
  if (attackIndex < 0) return;
  FinalBossSteps::UseAttack(*this, attacks[static_cast<size_t>(attackIndex)]);
}

void DysangelosBearer::SetState(State newState) {
  // Keeps the base from waking him during the talks and the theft. PreFightPause has to be on the
  // list, since StartFighting runs while that is still the stored state.
  if (newState == State::WakingUp && bearerState != S::WhiteFadeBack && bearerState != S::PreFightPause &&
      bearerState != S::Fighting) {
    return;
  }
  // The attack is chosen before the base enters Attacking, so the base starts with the new one and
  // not the last.
  if (newState == State::Attacking) NextAttack();
  Enemy::SetState(newState);
}

// The scene's states are moved up by 100, from Waiting as 100 to DevolvedStealing as 127, to tell
// them from the base's own numbers. During the fight the base's state is reported instead.
int32_t DysangelosBearer::GetStateNumericRepresentation() const {
  if (bearerState == S::Fighting) return Enemy::GetStateNumericRepresentation();
  return N(bearerState) + 100;
}

// Must switch on the same condition as the state number, so that the time belongs to the state
// reported with it.
int32_t DysangelosBearer::GetStateTimeRepresentation() const {
  if (bearerState == S::Fighting) return Enemy::GetStateTimeRepresentation();
  return elapsedBearerTics;
}

// Runs the entry actions of the new state first and stores it last, so code called from the switch
// still sees the old state and its elapsed tics. Nothing stops a state from being entered again;
// its actions would simply run once more.
void DysangelosBearer::SetBearerState(BearerState newState) {
  switch (newState) {
    case S::Waiting:
      // The animation is shown but not played, so he stands in its pose until the hero arrives.
      Show(HasMoondial() ? devolvedIdleAnm.get() : dysangelosEnterAnm.get(), false);
      break;
    case S::Approach:
      FinalBossSteps::WalkHeroIn(*this, heroApproachOffsetX);
      // The HUD stays away through the talks and the theft, until PreFightPause brings up the one
      // for the fight.
      FinalBossSteps::HideHud();
      break;
    case S::PreEnterSmallPause:
      break;
    case S::DysangelosEnter:
      Show(dysangelosEnterAnm.get(), true);
      break;
    case S::PostEnterSmallPause:
      Show(dysangelosIdleAnm.get(), true);
      break;
    case S::TalkGreetings:
      Talk(GREETINGS, u"bearer3_talk", true);
      // Only the opening line of each level's talk starts the music; the lines that follow talk
      // over it.
      FinalBossSteps::PlayMusic(u"rocky_plateau_talk");
      break;
    case S::TalkNothingHappened:
      Talk(NOTHING_HAPPENED, u"bearer3_talk");
      break;
    case S::RevealsIn:
      Show(dysangelosRevealingAnm.get(), true);
      break;
    case S::TalkStonehead:
      Show(dysangelosTossingStoneAnm.get(), true);
      Talk(STONEHEAD, u"bearer3_talk");
      break;
    case S::RevealsOut:
      Show(dysangelosHidingAnm.get(), true);
      break;
    case S::TalkTruePower:
      Show(dysangelosIdleAnm.get(), false);
      Talk(TRUE_POWER, u"bearer3_talk");
      break;
    case S::TalkUnmakingYou:
      Talk(UNMAKING_YOU, u"bearer4_talk");
      FinalBossSteps::PlayMusic(u"rocky_plateau_talk");
      break;
    case S::TalkBelieveInLight:
      Talk(BELIEVE_IN_LIGHT, u"bearer5_talk");
      FinalBossSteps::PlayMusic(u"rocky_plateau_talk");
      break;
    case S::TalkYourMemories:
      Talk(YOUR_MEMORIES, u"bearer5_talk", true);
      break;
    case S::TalkRealmOfDarkness:
      Talk(REALM_OF_DARKNESS, u"bearer5_talk");
      break;
    case S::Stealing:
      Show(dysangelosStealingAnm.get(), true);
      StoryScene::PlaySound(u"bearer_stealing", 0.4f);
      break;
    case S::WhiteFlash:
      StartFlash();
      FinalBossSteps::FadeMusic(0.2f);
      FinalBossSteps::ResetLevelClock();
      break;
    case S::WhiteFadeBack:
      // The arena is swapped while the white is still held, since the fade begins only once this
      // state has been stored. Loading it any later would let the player see the change.
      FinalBossSteps::LoadArena(u"RockyPlateau/Boss/bg_rocky_plateau_boss",
                                u"RockyPlateau/Boss/fg_rocky_plateau_boss");
      Show(bearerClosingMouthAnm.get(), true);
      StoryScene::PlaySound(u"bearer_scream", 0.15f);
      BigHead::seeingBossTime = 2;
      FinalBossSteps::PlayMusic(u"rocky_plateau_fight");
      if (HasMoondial()) {
        // The instances are kept in members because Evolve passes them on to the next form.
        FinalBossSteps::SpawnSummerDecorations(sunDogPrefab, summerParticlesPrefab, PositionX, PositionY,
                                               RunMath::Add(PositionZ, 1), sunDogInstance,
                                               summerParticlesInstance);
        if (sunDogInstance || summerParticlesInstance) {
          // The sun shines on the arena: its snow is moved off the grid.
          engine::GameObject* snow = engine::World::Get().FindObject("SnowLayer");
          if (AsciiSprite* sprite = snow ? snow->GetComponent<AsciiSprite>() : nullptr) sprite->pivotY = 9999;
        }
      }
      break;
    case S::PreFightPause:
      FinalBossSteps::ShowFightHud(*this);
      break;
    case S::Fighting:
      // Entry runs before the state is stored: the wake-up still sees PreFightPause.
      FinalBossSteps::StartFighting(*this);
      break;
    case S::TalkDefeated:
      SetupDefeated();
      Talk(DEFEATED, u"bearer_death");
      // Comes after Talk, which gives the bubble its usual place for each line; moved before it,
      // the shift would be lost.
      if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->PositionY += 1;
      FinalBossSteps::FadeMusic(-1);
      break;
    case S::ExperienceDialog:
      FinalBossSteps::GrantExperience();
      break;
    case S::Completed:
      // Repeats the end of this method ahead of the action, because the early return skips it. The
      // trace and the stored state must be complete before the quest is.
      StoryScene::Trace(SPEAKER, StateName(newState), N(newState), StateName(bearerState), N(bearerState),
                        elapsedBearerTics);
      bearerState = newState;
      elapsedBearerTics = 0;
      // Completing may take the stage down with the level: nothing of it is touched after.
      FinalBossSteps::CompleteQuest();
      return;
    case S::TalkEvolving:
      SetupDefeated();
      Talk(EVOLVING, u"bearer4_talk_evolving", true);
      if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->PositionY += 1;
      // Lifted again on entry to EvolvingToElementalist, the state that follows this talk.
      OuroborosWeapon::healingBlocked = true;
      break;
    case S::EvolvingToElementalist:
      // Needed here too, because Die can lead straight to this state without a talk. Show comes
      // after it, so that the evolving animation replaces the defeated one.
      SetupDefeated();
      Show(defeatedEvolvingAnm.get(), true);
      StoryScene::PlaySound(u"bearer_evolving", 0.8f);
      OuroborosWeapon::healingBlocked = false;
      break;
    case S::EvolvingWhiteFlash:
      StartFlash();
      break;
    case S::DevolvedTalking:
      Talk(DEVOLVED, u"devolved_talk", true);
      if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->PositionY -= 8;
      break;
    case S::DevolvedStealing:
      Show(devolvedStealingAnm.get(), true);
      StoryScene::PlaySound(u"bearer_stealing", 0.4f);
      break;
  }
  StoryScene::Trace(SPEAKER, StateName(newState), N(newState), StateName(bearerState), N(bearerState),
                    elapsedBearerTics);
  bearerState = newState;
  // UpdateTic adds one before it looks, so the new state's first full tic reads 1, which the test
  // for tic 1 in DevolvedTalking counts on.
  elapsedBearerTics = 0;
}

}  // namespace glyphrun
