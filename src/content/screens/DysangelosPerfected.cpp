// The perfected form, the final boss's third: his states, attack rhythm, adaptive defence,
// energy ball, defeat and hand-over.
#include "content/screens/DysangelosPerfected.h"

#include <iterator>

#include "abilities/HeavyHammerActivatedAbility.h"
#include "actors/ActorRun.h"
#include "actors/AdaptiveDefenseStatMod.h"
#include "actors/BigHead.h"
#include "actors/Bullet.h"
#include "actors/DebuffStatMod.h"
#include "actors/Decoration.h"
#include "actors/Hero.h"
#include "actors/ModifierTemplates.h"
#include "actors/OuroborosWeapon.h"
#include "actors/StatModController.h"
#include "content/screens/DysangelosSuperEnergyBall.h"
#include "content/screens/FinalBossSteps.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/level/FloatingText.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/effects/CameraShake.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = DysangelosPerfected::PerfectedState;

// Serves as the dialog's speaker, the trace tag and the prefix of error messages, so changing it
// changes all of them.
constexpr const char* SPEAKER = "DysangelosPerfected";
constexpr int BUBBLE_X = 19, BUBBLE_Y = 8;
// Units of flash level per second; ApplyPostEffect negates it once he is beaten, so the same rate
// serves for fading the white out and for raising it.
constexpr float FLASH_PER_SECOND = 0.5f;
// The adaptive defence's name floats up this long after the swing.
constexpr int32_t DEFENSE_TEXT_DELAY = 15;
constexpr float DEFENSE_TEXT_FADE = 1.5f;

// The number indexes STATE_NAMES and, raised by 100, is what GetStateNumericRepresentation
// reports, so reordering the states shifts both.
int N(S s) {
  return static_cast<int>(s);
}

// Looked up by state number: the entries must stay in the order of PerfectedState, with one for
// each state, or traces show the wrong name.
constexpr std::u16string_view STATE_NAMES[] = {
    u"Waiting",          u"WhiteFadeBack",
    u"TalkIAmPerfect",   u"TalkAcropolisWillKneel",
    u"PreFightPause",    u"Fighting",
    u"ArmedOut",         u"Unarmed",
    u"ArmedIn",          u"PreSuperAttackPause",
    u"SuperAttackIn",    u"SuperAttackLoopA",
    u"SuperAttackLoopB", u"SuperAttackLoopC",
    u"SuperAttackOut",   u"PostSuperAttackPause",
    u"Defeated",
};

// The position in this list is shared by animationPaths_ and by the slots array in Awake. Add,
// remove or move an entry in all of them together, or an animation lands in the wrong handle.
constexpr const char* ANIMATION_FIELDS[] = {
    "idleArmedAnm",  "idleUnarmedAnm",  "armedInAnm",     "armedOutAnm",
    "superAttackIn", "superAttackLoop", "superAttackOut", "superAttackSummon",
};

// His lines. The English is the key a translation finds them by.
constexpr std::u16string_view I_AM_PERFECT = u"Ahh, yes. Now, I am perfect.";
constexpr std::u16string_view ACROPOLIS_WILL_KNEEL =
    u"With ten stones in me the Acropolis will fall, and Vodevorur will kneel to my rule.";

}  // namespace

// A number outside the table gives "?" instead of reading past its end.
std::u16string_view DysangelosPerfected::StateName(PerfectedState s) {
  const int n = N(s);
  return n >= 0 && n < static_cast<int>(std::size(STATE_NAMES)) ? STATE_NAMES[n] : u"?";
}

// Members already hold their defaults and are passed as fallbacks, so a template needs to name
// just the fields it changes. The animation paths have no such fallback here; Awake turns them
// into handles later.
void DysangelosPerfected::ReadFields(const engine::TemplateFields& f) {
  Enemy::ReadFields(f);
  heroApproachOffsetX = f.Int("heroApproachOffsetX", heroApproachOffsetX);
  dialogBubblePrefab = ReadPathField(f, "dialogBubblePrefab", dialogBubblePrefab);
  defenseArmorBase = f.Int("defenseArmorBase", defenseArmorBase);
  defenseArmorPerLevel = f.Int("defenseArmorPerLevel", defenseArmorPerLevel);
  unarmedLoopCount = f.Int("unarmedLoopCount", unarmedLoopCount);
  superAttackDurationA = f.Int("superAttackDurationA", superAttackDurationA);
  superAttackDurationB = f.Int("superAttackDurationB", superAttackDurationB);
  superAttackDurationC = f.Int("superAttackDurationC", superAttackDurationC);
  adaptiveAEtherBuff = ReadPathField(f, "adaptiveAEtherBuff", adaptiveAEtherBuff);
  adaptiveFireBuff = ReadPathField(f, "adaptiveFireBuff", adaptiveFireBuff);
  adaptiveIceBuff = ReadPathField(f, "adaptiveIceBuff", adaptiveIceBuff);
  adaptivePoisonBuff = ReadPathField(f, "adaptivePoisonBuff", adaptivePoisonBuff);
  adaptiveVigorBuff = ReadPathField(f, "adaptiveVigorBuff", adaptiveVigorBuff);
  energyBallPrefab = ReadPathField(f, "energyBallPrefab", energyBallPrefab);
  epiloguePrefab = ReadPathField(f, "epiloguePrefab", epiloguePrefab);
  devolvedPrefab = ReadPathField(f, "devolvedPrefab", devolvedPrefab);
  sunDogPrefab = ReadPathField(f, "sunDogPrefab", sunDogPrefab);
  summerParticlesPrefab = ReadPathField(f, "summerParticlesPrefab", summerParticlesPrefab);
  for (size_t i = 0; i < std::size(ANIMATION_FIELDS); ++i)
    animationPaths_[i] = ReadPathField(f, ANIMATION_FIELDS[i]);
  attacks = FinalBossSteps::ReadAttacks(f);
}

// The order matters: attacks are resolved before the defence weapon is looked up, because
// DefenseWeapon reads the third entry of that list. The subscriptions made here are released in
// OnDestroy.
void DysangelosPerfected::Awake() {
  Enemy::Awake();
  engine::Handle<AsciiAnimation>* slots[] = {
      &idleArmedAnm,  &idleUnarmedAnm,  &armedInAnm,     &armedOutAnm,
      &superAttackIn, &superAttackLoop, &superAttackOut, &superAttackSummon,
  };
  for (size_t i = 0; i < std::size(slots); ++i) {
    // A handle that is already set is kept; the path is used only to fill an empty one.
    if (!*slots[i]) *slots[i] = ResolveChild<AsciiAnimation>(*this, ANIMATION_FIELDS[i], animationPaths_[i]);
  }
  FinalBossSteps::ResolveAttacks(*this, attacks);
  if (!dialogBubble) {
    // The bubble reports a finished line through doneSub_, which is what moves the two talk states
    // forward. If no bubble results, UpdateTic steps through the lines instead.
    dialogBubble = engine::Handle<NPCDialogBubble>(StoryScene::MakeBubble(
        this, dialogBubblePrefab, SPEAKER, doneSub_, [this] { HandleDialogButtonDone(); }));
  }
  // The two damage events do different jobs: this one comes before the hit and may change the
  // damage, the next one feeds the tally that picks the elemental defence. Both handlers ignore
  // characters other than him.
  goingToTakeSub_ = OnCharacterGoingToTakeDamage.SubscribeScoped(
      this, [this](Character* c, Damage& damage) { HandleCharacterGoingToTakeDamage(c, damage); });
  tookSub_ = OnCharacterTookDamage.SubscribeScoped(
      this, [this](Character* c, const Damage& damage) { HandleCharacterTookDamage(c, damage); });
  // With fewer than three attacks there is no defence weapon, so neither the armour gain nor the
  // elemental buff ever happens.
  if (Weapon* defense = DefenseWeapon()) {
    defenseSub_ = defense->OnStateChange.SubscribeScoped(
        this, [this](Weapon& w, Weapon::State now, Weapon::State before) {
          HandleDefenseWeaponStateChange(w, now, before);
        });
  }
}

void DysangelosPerfected::Init() {
  Enemy::Init();
  // The armed pose becomes the idle sprite only if the animation has one; otherwise the idle
  // sprite set earlier stays. PostSuperAttackPause returns to this sprite.
  if (AsciiAnimation* idle = idleArmedAnm.get(); idle && idle->Sprite) idleSprite = idle->Sprite;
  // Starts the whole sequence; from here on UpdateTic and the dialog callback choose the next
  // state.
  SetPerfectedState(S::WhiteFadeBack);
  FinalBossSteps::ResetLevelClock();
  if (SfxController* sfx = SfxController::singleton()) sfx->Preload(u"perfected_fly_loop");
}

// The looping sound, the flash, the subscriptions and the bubble all reach beyond this object, so
// they are released before the base class cleans up.
void DysangelosPerfected::OnDestroy() {
  StopUnarmedLoopSfx();
  flash_.Stop(*this);
  doneSub_.Unsubscribe();
  goingToTakeSub_.Unsubscribe();
  tookSub_.Unsubscribe();
  defenseSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  Enemy::OnDestroy();
}

// The third attack is the defence by position alone, and SetState relies on the same index 2 to
// start the flight. Reordering the attacks in the template changes both.
Weapon* DysangelosPerfected::DefenseWeapon() const {
  return attacks.size() >= 3 ? attacks[2].weapon.get() : nullptr;
}

// Asked at two moments: on entry, to decide on the summer decorations, and at the hand-over, to
// choose between the devolved form and the epilogue.
bool DysangelosPerfected::HasMoondial() const {
  return Inventory::HasItemById(u"moon_stone");
}

bool DysangelosPerfected::InTalkState() const {
  return perfectedState == S::TalkIAmPerfect || perfectedState == S::TalkAcropolisWillKneel;
}

bool DysangelosPerfected::InSuperAttackLoop() const {
  return perfectedState == S::SuperAttackLoopA || perfectedState == S::SuperAttackLoopB ||
         perfectedState == S::SuperAttackLoopC;
}

void DysangelosPerfected::UpdateTic() {
  Enemy::UpdateTic();
  // Counted before the switch, so the first tic spent in a state sees 1. SetPerfectedState puts
  // the counter back to 0.
  ++elapsedPerfectedTics;
  const int32_t n = elapsedPerfectedTics;
  switch (perfectedState) {
    case S::WhiteFadeBack:
      // The comparison is strict, unlike the other waits, so the fade lasts one tic longer than
      // its constant.
      if (n > FADE_BACK_TICS) {
        if (ProgressFlags::GetFlag(DYSANGELOS_PERFECTED_INTRO)) {
          SetPerfectedState(S::PreFightPause);
        } else {
          // Set before the first line is spoken, so later fights go straight from the fade to
          // PreFightPause even if this talk is cut short.
          ProgressFlags::SetFlag(DYSANGELOS_PERFECTED_INTRO, true);
          SetPerfectedState(S::TalkIAmPerfect);
        }
      }
      break;
    case S::PreFightPause:
      if (n >= PRE_FIGHT_TICS) SetPerfectedState(S::Fighting);
      break;
    case S::ArmedOut:
      if (n >= ARMED_OUT_TICS) SetPerfectedState(S::Unarmed);
      break;
    case S::Unarmed:
      // The flight lasts a whole number of animation loops: a count of 3 gives three times
      // UNARMED_LOOP_TICS, so the loop is not cut in the middle.
      if (n >= RunMath::Mul(UNARMED_LOOP_TICS, unarmedLoopCount)) SetPerfectedState(S::ArmedIn);
      break;
    case S::ArmedIn:
      if (n >= ARMED_IN_TICS) SetPerfectedState(S::Fighting);
      break;
    case S::PreSuperAttackPause:
      if (n >= PRE_SUPER_TICS) SetPerfectedState(S::SuperAttackIn);
      break;
    case S::SuperAttackIn:
      if (n >= SUPER_IN_TICS) SetPerfectedState(S::SuperAttackLoopA);
      break;
    case S::SuperAttackLoopA:
      if (n >= superAttackDurationA) SetPerfectedState(S::SuperAttackLoopB);
      break;
    case S::SuperAttackLoopB:
      if (n >= superAttackDurationB) SetPerfectedState(S::SuperAttackLoopC);
      break;
    case S::SuperAttackLoopC:
      if (n >= superAttackDurationC) SetPerfectedState(S::SuperAttackOut);
      break;
    case S::SuperAttackOut:
      if (n >= SUPER_OUT_TICS) SetPerfectedState(S::PostSuperAttackPause);
      break;
    case S::PostSuperAttackPause:
      if (n >= POST_SUPER_TICS) SetPerfectedState(S::Fighting);
      break;
    case S::Defeated:
      FinalBossSteps::ClearHudEnemy();
      // Shakes on tics 4, 9, 14 and so on, every fifth tic up to and including LAST_SHAKE_TIC.
      if (n % 5 == 4 && n <= LAST_SHAKE_TIC) CameraShake::ShakeCamera(2, 0.2f);
      if (n == REPORT_TIC) AchievementController::singleton().ReportDysangelosDefeated();
      // An equality test is enough because the counter rises by one each tic. Devolve may destroy
      // this object, so the method must return without touching a member again.
      if (n == DEVOLVE_TIC) {
        FinalBossSteps::ResumeHeroWalking();
        Devolve();
        return;
      }
      break;
    default:
      break;
  }
  // Tests the state after the switch, so a talk entered in this tic is already served in it.
  // Without a bubble the first line therefore passes in the tic the fade ends and the second one
  // in the next tic.
  if (!InTalkState()) return;
  if (NPCDialogBubble* bubble = dialogBubble.get()) {
    bubble->UpdateTic();
  } else {
    // Without a bubble (logged when it was made) each line counts as read at its first tic.
    HandleDialogButtonDone();
  }
}

void DysangelosPerfected::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Beaten, he blinks: two tics shown, two hidden.
  if (perfectedState != S::Defeated || elapsedPerfectedTics % 4 < 2) Enemy::Draw(r, offsetX, offsetY);
  // The summoning animation is a second sprite drawn over him during loop B only. The height
  // PositionY is subtracted from the row, so a greater height draws it further up the screen.
  if (perfectedState == S::SuperAttackLoopB) {
    if (AsciiAnimation* summon = superAttackSummon.get(); summon && summon->Sprite) {
      summon->Sprite->Draw(r, RunMath::Add(offsetX, PositionX),
                           RunMath::Sub(RunMath::Add(offsetY, PositionZ), PositionY));
    }
  }
  if (!InTalkState()) return;
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  // Where the bubble points: his last drawn position is the fallback, replaced by that of the
  // armed idle sprite when there is one.
  int mouthX = lastDrawX + 16, mouthY = lastDrawY;
  if (const AsciiSprite* sprite = idleArmedAnm ? idleArmedAnm->Sprite.get() : nullptr) {
    mouthX = sprite->lastDrawX() + 16;
    mouthY = sprite->lastDrawY();
  }
  FinalBossSteps::DrawBubble(*bubble, r, mouthX, mouthY, lastDrawY, 7);
}

void DysangelosPerfected::StartFlash(float from) {
  flash_.flashPercent = from;
  flash_.flashColour = ColorConstants::offWhite;
  flash_.settingOffColour = engine::Color{0, 0, 0, 1};
  flash_.Start(*this);
}

void DysangelosPerfected::ApplyPostEffect(AsciiRenderProcedural& r) {
  // Beaten, the white rises out of nothing: it stays on while still below 0.
  const bool defeated = perfectedState == S::Defeated;
  // Both values are set again from the current state at each application, so the direction follows
  // the state and StartFlash needs to give only the starting level.
  flash_.keepWhileDark = defeated;
  flash_.flashSpeed = defeated ? -FLASH_PER_SECOND : FLASH_PER_SECOND;
  flash_.Apply(r, *this);
}

void DysangelosPerfected::Talk(std::u16string_view message) {
  FinalBossSteps::SetupDialog(dialogBubble.get(), BUBBLE_X, BUBBLE_Y, message, false, SPEAKER);
  StoryScene::PlaySound(u"perfected_talk");
}

// Moves one line forward for each finished bubble; the last line leads into the pause before the
// fight.
void DysangelosPerfected::HandleDialogButtonDone() {
  if (perfectedState == S::TalkIAmPerfect) {
    SetPerfectedState(S::TalkAcropolisWillKneel);
  } else if (perfectedState == S::TalkAcropolisWillKneel) {
    SetPerfectedState(S::PreFightPause);
  }
  // A bubble closing outside a talk (a late hide) moves nothing.
}

void DysangelosPerfected::NextAttack() {
  if (attacks.empty()) return;
  // An index of -1 means no attack made yet in this round: adding 1 first makes the next one 0.
  // With three attacks the order is 0, 1, 2.
  attackIndex = static_cast<int32_t>((static_cast<size_t>(attackIndex + 1)) % attacks.size());
  FinalBossSteps::UseAttack(*this, attacks[static_cast<size_t>(attackIndex)]);
}

// Sets the rhythm of the fight on top of the base states. Attacks 0, 1, 2 end in the flight, which
// arms superAttackPending; the next round then stops after 0, 1 for the super attack, which clears
// it, and the round after runs to 2 again. Both detours return before the base class sees
// Engaging, since entering them has already put him to sleep.
void DysangelosPerfected::SetState(State newState) {
  // Keeps the base class from waking him in the middle of a flight, a super attack, a talk or his
  // defeat.
  if (newState == State::WakingUp && perfectedState != S::PreFightPause && perfectedState != S::Fighting)
    return;
  if (newState == State::Engaging) {
    // After an attack: the third sends him flying unarmed, the second after that charges the ball.
    if (superAttackPending && attackIndex == 1) {
      superAttackPending = false;
      attackIndex = -1;
      SetPerfectedState(S::PreSuperAttackPause);
      return;
    }
    if (attackIndex == 2) {
      superAttackPending = true;
      attackIndex = -1;
      SetPerfectedState(S::ArmedOut);
      return;
    }
  }
  // The attack is chosen before the base class enters Attacking, so that state begins with the new
  // attack already selected.
  if (newState == State::Attacking) NextAttack();
  Enemy::SetState(newState);
}

// During the fight the base state is reported. The other states are shifted by 100 to keep them
// apart from it: ArmedOut, at place 6 in the name table, becomes 106.
int32_t DysangelosPerfected::GetStateNumericRepresentation() const {
  if (perfectedState == S::Fighting) return Enemy::GetStateNumericRepresentation();
  return N(perfectedState) + 100;
}

// Follows the same split as the state number, so the reported time belongs to the reported state.
int32_t DysangelosPerfected::GetStateTimeRepresentation() const {
  if (perfectedState == S::Fighting) return Enemy::GetStateTimeRepresentation();
  return elapsedPerfectedTics;
}

void DysangelosPerfected::HandleDefenseWeaponStateChange(Weapon& /*weapon*/, Weapon::State newState,
                                                         Weapon::State /*oldState*/) {
  // Reacts only as the defence swing starts performing, so one swing gives armour once; other
  // changes of the weapon's state pass by.
  if (newState != Weapon::State::Performing || !Alive()) return;
  const float gain =
      static_cast<float>(RunMath::Add(defenseArmorBase, RunMath::Mul(defenseArmorPerLevel, level)));
  // Fatigue takes its share from the gain before it is added. A base of 10, 2 per level and level
  // 5 give 20; with 5 lost, 15 is added and reported.
  const float lost = HeavyHammerActivatedAbility::CalculateArmorLostToFatigue(*this, gain);
  const float net = gain - lost;
  Armor += net;
  MaxArmor = net;
  FireOnArmorGained(this, net);
  AddElementalDefenseBuff();
}

// Ice is the fallback: it also answers for Stone and for an element without a case of its own.
const std::string& DysangelosPerfected::BuffFor(ItemData::Element element) const {
  switch (element) {
    case ItemData::Element::Fire:
      return adaptiveFireBuff;
    case ItemData::Element::Poison:
      return adaptivePoisonBuff;
    case ItemData::Element::Vigor:
      return adaptiveVigorBuff;
    case ItemData::Element::AEther:
      return adaptiveAEtherBuff;
    default:
      return adaptiveIceBuff;
  }
}

// Answers the damage tallied in elementalDamage with a matching defence. If the tally yields no
// element, the current defence stays and no text is shown.
void DysangelosPerfected::AddElementalDefenseBuff() {
  const std::optional<ItemData::Element> strongest = elementalDamage.TakeStrictLargest();
  if (!strongest) return;
  const ItemData::Element element = *strongest;
  const std::u16string name = u"[" + Te::xt(ItemData::NameForElement(element)) + u"]";
  if (FloatingText* text = ShowFloatingText(name, ColorConstants::green, DEFENSE_TEXT_DELAY)) {
    text->fadeOutDuration = DEFENSE_TEXT_FADE;
    text->positionX = RunMath::Add(text->positionX, 2);
    text->positionY = RunMath::Add(text->positionY, 3);
  }
  // Stone here means that no adaptive defence has been chosen yet, so there is nothing to end.
  // When the same element wins again the old modifiers also stay, and the new one joins them.
  if (element != lastAdaptiveDefenseType && lastAdaptiveDefenseType != ItemData::Element::Stone) {
    // The old defence goes whole: every group led by an adaptive defence ends.
    std::vector<engine::Handle<StatModifier>> ending;
    if (StatModController* controller = statModController.get()) {
      // Modifiers are gathered first and ended afterwards, so ending one cannot disturb the stacks
      // while they are being walked. Only the front of a stack is tested; the rest of it goes
      // along.
      for (const StatModController::Stack& stack : controller->debuffs) {
        if (stack.empty() || !dynamic_cast<AdaptiveDefenseStatMod*>(stack.front().get())) continue;
        ending.insert(ending.end(), stack.begin(), stack.end());
      }
    }
    for (const engine::Handle<StatModifier>& modifier : ending) {
      if (StatModifier* m = modifier.get()) m->End();
    }
  }
  // Remembered before the buff is loaded, so the choice counts even if loading fails below.
  lastAdaptiveDefenseType = element;
  const std::string& path = BuffFor(element);
  const engine::Template* prefab = path.empty() ? nullptr : Utils::LoadPrefab(path);
  // An empty path, a prefab that is not found and a failed instantiation all end in the one error
  // message below, and he goes on without a new buff.
  DebuffStatMod* buff = prefab ? ModifierTemplates::InstantiateDebuff(prefab, path, this) : nullptr;
  if (!buff) {
    Utils::LogError(u"Could not instantiate debuff " + engine::Utf8ToUtf16(path) + u" for " +
                        engine::Utf8ToUtf16(gameObject().name),
                    this);
    return;
  }
  // Source, owner and stat data are filled in before Init, and the buff joins his modifiers only
  // once it is initialised.
  buff->SetSourceItem(weapon.get());
  buff->character = engine::Handle<Character>(this);
  buff->statData = buff->replacementStat;
  buff->Init();
  AddStatModifier(buff);
}

void DysangelosPerfected::HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) {
  if (character != this) return;
  // Copied before the critical bonus below, so the record handed to the defeat event holds the
  // damage as it arrived here.
  lastDamageTaken = damage;
  // Critical hits count for more only in super attack loops A to C. The multiplier is raised along
  // with the amount: 2.0 becomes 3.0.
  if (!damage.isCritical || !InSuperAttackLoop()) return;
  damage.amount = FinalBossStage::LoopCriticalAmount(damage.amount);
  damage.criticalMultiplier *= 1.5f;
}

void DysangelosPerfected::HandleCharacterTookDamage(Character* character, const Damage& damage) {
  if (character != this) return;
  AddDamageForElementalDefenseCalculation(damage);
}

// Only damage from a bullet with a weapon behind it is tallied, under that weapon's element. Zero
// or negative amounts and damage without such a source leave the tally alone.
void DysangelosPerfected::AddDamageForElementalDefenseCalculation(const Damage& damage) {
  const Bullet* bullet = damage.bullet.get();
  const Weapon* source = bullet ? bullet->weapon() : nullptr;
  if (damage.amount <= 0 || !source) return;
  elementalDamage.Add(source->element, damage.amount);
}

// Called on entering loop C. If the ball cannot be made, the error is logged and the super attack
// still runs to its end, because its states advance by time.
void DysangelosPerfected::SummonEnergyBall() {
  Level* run = ActorRun::TheLevel();
  engine::GameObject* object =
      energyBallPrefab.empty() ? nullptr : engine::Templates::Instantiate(energyBallPrefab);
  auto* ball = object ? object->GetComponent<DysangelosSuperEnergyBall>() : nullptr;
  if (!ball || !run) {
    // The object may exist yet lack the ball component, or there may be no level to take it; it is
    // destroyed so it does not linger in the world.
    if (object) engine::World::Get().Destroy(object);
    Utils::LogError(std::string(SPEAKER) + ": the energy ball \"" + energyBallPrefab + "\" does not load.");
    return;
  }
  ball->level = level;
  ball->PositionX = RunMath::Add(PositionX, 10);
  ball->PositionY = PositionY;
  ball->PositionZ = RunMath::Add(PositionZ, 1);
  // Level, position and the link to him are all set before the ball is handed to the run.
  ball->SetDysangelos(this);
  run->AddCharacter(ball);
}

// Does not pass the death on to the base class: he stays in the level for the defeat scene, and
// UpdateTic hands over at DEVOLVE_TIC. Further deaths during that scene are ignored.
void DysangelosPerfected::Die(DeathReason /*reason*/, const Damage* /*damage*/) {
  if (perfectedState == S::Defeated) return;
  SetPerfectedState(S::Defeated);
}

void DysangelosPerfected::SetupDefeated() {
  FinalBossSteps::SetupDefeated(*this, heroApproachOffsetX, DEFEAT_FREEZE_TICS);
  if (deathSprite) {
    mySprite = deathSprite;
    PlayAnimationIfAvailable(mySprite.get());
  }
  StartFlash(-1);
  StoryScene::PlaySound(u"perfected_death");
  FinalBossSteps::FadeMusic(-1);
  OnDefeated.Raise(this);
  // Sends the hit remembered by HandleCharacterGoingToTakeDamage as the cause of the defeat.
  FireBossDefeated(DeathReason::DamageTaken, &lastDamageTaken);
}

// Replaces him with the next stage. The flag lets this happen once, so a repeated call cannot add
// a second stage.
void DysangelosPerfected::Devolve() {
  if (handedOver_) return;
  handedOver_ = true;
  FinalBossSteps::LoadArena(u"RockyPlateau/bg_rocky_plateau_3", u"RockyPlateau/fg_rocky_plateau_3");
  // Holding the moon stone leads to the devolved form; without it the epilogue follows.
  const bool devolved = HasMoondial();
  const bool added =
      FinalBossSteps::AddNextStage(*this, devolved ? devolvedPrefab : epiloguePrefab, SPEAKER, devolved);
  // Both quests are opened together, and only while "mutate" is not yet available.
  if (QuestController* quests = QuestController::singleton(); quests && !quests->IsAvailable(u"mutate")) {
    quests->MakeAvailable(u"make_bowl");
    quests->MakeAvailable(u"mutate");
  }
  flash_.Stop(*this);
  FinalBossSteps::DismissSummerDecorations(sunDogInstance, summerParticlesInstance);
  if (!added) {
    // Completing may take the stage down with the level: nothing of it is touched after.
    FinalBossSteps::CompleteQuest();
    return;
  }
  // He is taken out of the level's characters before the object is destroyed, so the level is not
  // left holding him.
  if (Level* run = ActorRun::TheLevel()) run->RemoveCharacter(this);
  engine::World::Get().Destroy(&gameObject());
}

// Clearing the handle as well makes repeated calls harmless; both a state change and OnDestroy
// come through here.
void DysangelosPerfected::StopUnarmedLoopSfx() {
  if (Sfx* loop = unarmedLoopSfx.get()) loop->Stop();
  unarmedLoopSfx = {};
}

// Runs the entry actions first and stores the state last, so code called from them still sees the
// old state and its elapsed tics. An entry action must not change the state itself: the assignment
// at the end would overwrite it.
void DysangelosPerfected::SetPerfectedState(PerfectedState newState) {
  // Stopped on every change, so the flight sound cannot outlast Unarmed, whichever state follows.
  StopUnarmedLoopSfx();
  switch (newState) {
    case S::Waiting:
      break;
    case S::WhiteFadeBack:
      StartFlash(1);
      FinalBossSteps::WalkHeroIn(*this, heroApproachOffsetX);
      FinalBossSteps::ShowAnimation(*this, idleArmedAnm.get(), true);
      BigHead::seeingBossTime = 2;
      FinalBossSteps::PlayMusic(u"rocky_plateau_fight");
      if (HasMoondial()) {
        FinalBossSteps::SpawnSummerDecorations(
            sunDogPrefab, summerParticlesPrefab, RunMath::Add(PositionX, 1), RunMath::Sub(PositionY, 2),
            RunMath::Sub(PositionZ, 1), sunDogInstance, summerParticlesInstance);
      }
      break;
    case S::TalkIAmPerfect:
      Talk(I_AM_PERFECT);
      // Healing stays blocked through both lines. PreFightPause lifts the block, and since the
      // path without a talk passes there too, the fight always starts with healing allowed.
      OuroborosWeapon::healingBlocked = true;
      break;
    case S::TalkAcropolisWillKneel:
      Talk(ACROPOLIS_WILL_KNEEL);
      break;
    case S::PreFightPause:
      FinalBossSteps::ShowFightHud(*this);
      OuroborosWeapon::healingBlocked = false;
      break;
    case S::Fighting:
      // Entry runs before the state is stored: from the flights and the super attack the
      // wake-up is refused, and the foe wakes by its distance later.
      FinalBossSteps::StartFighting(*this);
      break;
    case S::ArmedOut:
      // Calls the base class directly, past the rhythm rules in this class's SetState, which may
      // itself be what started this change. He sleeps until Fighting wakes him.
      Enemy::SetState(State::Sleeping);
      FinalBossSteps::ShowAnimation(*this, armedOutAnm.get(), true);
      StoryScene::PlaySound(u"perfected_fly_start");
      break;
    case S::Unarmed:
      FinalBossSteps::ShowAnimation(*this, idleUnarmedAnm.get(), true);
      if (SfxController* sfx = SfxController::singleton()) unarmedLoopSfx = sfx->Play(u"perfected_fly_loop");
      break;
    case S::ArmedIn:
      FinalBossSteps::ShowAnimation(*this, armedInAnm.get(), true);
      StoryScene::PlaySound(u"perfected_fly_end");
      break;
    case S::PreSuperAttackPause:
      Enemy::SetState(State::Sleeping);
      break;
    case S::SuperAttackIn:
      FinalBossSteps::ShowAnimation(*this, superAttackIn.get(), true);
      StoryScene::PlaySound(u"perfected_summon", 0.2f);
      break;
    case S::SuperAttackLoopA:
      FinalBossSteps::ShowAnimation(*this, superAttackLoop.get(), true);
      break;
    case S::SuperAttackLoopB:
      if (AsciiAnimation* summon = superAttackSummon.get()) {
        // Stopped and rewound before playing, so each super attack shows the summoning from its
        // first frame.
        summon->Stop();
        summon->SetElapsedTime(0);
        summon->Play();
      }
      break;
    case S::SuperAttackLoopC:
      SummonEnergyBall();
      break;
    case S::SuperAttackOut:
      FinalBossSteps::ShowAnimation(*this, superAttackOut.get(), true);
      break;
    case S::PostSuperAttackPause:
      mySprite = idleSprite;
      break;
    case S::Defeated:
      SetupDefeated();
      break;
  }
  // Traced before the assignment below, while the old state and the time spent in it are still
  // known.
  StoryScene::Trace(SPEAKER, StateName(newState), N(newState), StateName(perfectedState), N(perfectedState),
                    elapsedPerfectedTics);
  perfectedState = newState;
  elapsedPerfectedTics = 0;
}

}  // namespace glyphrun
