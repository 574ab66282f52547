// The hero's template fields, creation and first frame, states and tic, pick-ups, hit points,
// death, and the calls that pause, restore and redirect its controllers.
#include "actors/Hero.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "actors/ActorRun.h"
#include "actors/BigHead.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Faerie.h"
#include "actors/HeroAI.h"
#include "actors/HeroCinematicController.h"
#include "actors/StatModController.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/level/FloatingText.h"
#include "game/level/RunMath.h"
#include "items/Inventory.h"
#include "items/Pickup.h"
#include "persistence/progress/XPController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "script/expose/RWScriptableObject.h"

namespace glyphrun {

namespace {

// Runs the hero from template to death. ReadFields keeps child paths, Awake turns them into
// handles through this finder, and Start loads the pictures and hand-to-hand weapons. From then on
// UpdateTic advances weapons and companions and lets StateTic end states that have run their time.
// States change through SetState, which keeps picture, animation and elapsed tics in step with
// currentState. Steering belongs either to HeroAI or to the cinematic controller, and the movement
// calls at the end hand it from one to the other.
template <class T>
engine::Handle<T> FindChild(engine::GameObject& root, const std::string& path, const char* what) {
  // An empty path means the template does without this child and passes silently; a path that
  // leads to nothing is logged and also gives an empty handle.
  if (path.empty()) return {};
  engine::GameObject* child = root.Find(path);
  T* found = child ? child->GetComponent<T>() : nullptr;
  if (!found) Utils::LogError("Hero finds no " + std::string(what) + " at \"" + path + "\"");
  return engine::Handle<T>(found);
}

}  // namespace

void Hero::ReadFields(const engine::TemplateFields& fields) {
  Character::ReadFields(fields);
  auto path = [&fields](const char* key) { return engine::Utf16ToUtf8(fields.String(key)); };
  walkingAnimationPath_ = path("walkingAnimation");
  pickupAnimationPath_ = path("pickupAnimation");
  pullAnimationPath_ = path("pullAnimation");
  chockedSpritePath_ = path("chockedSprite");
  mountPath_ = path("mount");
  pickupTicDuration = fields.Int("pickupTicDuration", pickupTicDuration);
  disablePickupTicCount = fields.Int("disablePickupTicCount", disablePickupTicCount);
  maxSummons = fields.Int("maxSummons", maxSummons);
}

void Hero::Awake() {
  Character::Awake();
  engine::GameObject& self = gameObject();
  walkingAnimation = FindChild<AsciiAnimation>(self, walkingAnimationPath_, "walking animation");
  pickupAnimation = FindChild<AsciiAnimation>(self, pickupAnimationPath_, "pickup animation");
  pullAnimation = FindChild<AsciiAnimation>(self, pullAnimationPath_, "pull animation");
  chockedSprite = FindChild<AsciiSprite>(self, chockedSpritePath_, "choke sprite");
  mount = FindChild<AsciiSprite>(self, mountPath_, "mount");
  if (!faerie) faerie = engine::Handle<Faerie>(self.GetComponentInChildren<Faerie>(true));
  if (!bigHead) bigHead = engine::Handle<BigHead>(self.GetComponentInChildren<BigHead>(true));
  canChangeEquipment = true;
  // Scripts always find the hero's binding object on it.
  if (!self.GetComponent<RWScriptableObject>()) self.AddComponent<RWScriptableObject>();
}

void Hero::Start() {
  if (sortTiebreaker < 0) sortTiebreaker = 10;
  LoadHandToHand(PUNCH_PREFAB, punchWeapon);
  LoadHandToHand(KICK_PREFAB, kickWeapon);
  // Taken before any state swaps mySprite, since SetState returns to this picture for Idle,
  // Attacking and Store.
  idleSprite = mySprite;
  for (const auto* animation : {&walkingAnimation, &pickupAnimation, &pullAnimation}) {
    if (AsciiSprite* sprite = AnimationSprite(animation->get())) sprite->Load();
  }
  if (AsciiSprite* m = mount.get()) m->Load();
  Bullet::OnLifetimeEnded.Subscribe(this, [this](Bullet* b) { HandleBulletLifetimeEnded(b); });
  // A pending script callback never outlives its run.
  if (engine::Event<>* endQuest = ActorRun::EndQuestEvent()) {
    endQuest->Subscribe(this, [this] { DropScriptCallback(); });
  }
  lookDirection = LookDirection::Right;
  // These speeds are what ResetMovementValues later puts back, so a change made before the first
  // frame becomes part of the default.
  if (const HeroAI* ai = AI()) defaultBaseMovesPerSecondX = ai->baseMovesPerSecondX;
  if (const HeroCinematicController* cinematic = CinematicController()) {
    defaultCinematicTicsPerMoveH = cinematic->ticsPerMoveH;
  }
}

// Loads a weapon prefab and hangs it under the hero. By the time the load answers, the hero may be
// gone or the slot filled, and then nothing is created. An object without a Weapon is destroyed
// again and the slot stays empty. The path is captured as a view, so its text must outlive the
// load.
void Hero::LoadHandToHand(std::string_view path, engine::Handle<Weapon>& slot) {
  // The slot is this hero's member, and the callback runs only while the hero lives.
  engine::Handle<Hero> self(this);
  Utils::PreloadAsyncPrefab(path, [self, &slot, path](const engine::Template* loaded) {
    Hero* hero = self.get();
    if (!hero || !loaded || slot) return;
    engine::GameObject* object = engine::Templates::Instantiate(*loaded, &hero->transform());
    Weapon* weapon = object ? object->GetComponent<Weapon>() : nullptr;
    if (!weapon) {
      Utils::LogError(std::string(path) + " is not a Weapon");
      if (object) engine::World::Get().Destroy(object);
      return;
    }
    weapon->Owner = engine::Handle<Character>(hero);
    slot = engine::Handle<Weapon>(weapon);
  });
}

void Hero::OnDestroy() {
  DropScriptCallback();
  // The bullet subscription is owned by the hero and ends with it.
  leftHand_.reset();
  rightHand_.reset();
}

AsciiSprite* Hero::AnimationSprite(const AsciiAnimation* animation) const {
  return animation ? animation->Sprite.get() : nullptr;
}

void Hero::Update() {
  if (frozenTics > 0) return;
  const bool playing = ActorRun::State() == GameStateId::Playing;
  AsciiAnimation* animation = nullptr;
  if (currentState == State::PickingUp) animation = pickupAnimation.get();
  if (currentState == State::Walking) animation = walkingAnimation.get();
  if (!animation) return;
  // Pausing asks for a running animation and resuming for a paused one, so an animation that
  // SetState stopped is not started again here.
  if (!playing && animation->Playing() && !animation->Paused()) {
    animation->Pause();
  } else if (playing && animation->Paused()) {
    animation->Play();
  }
}

void Hero::HandleBulletLifetimeEnded(Bullet* bullet) {
  if (!bullet || bullet->Owner.get() != this || !bullet->HasTag(u"melee")) return;
  if (FloatingText* text = ShowFloatingText(Te::xt(u"MISSED"), 0)) text->positionX = bullet->PositionX;
}

// ---- States.

void Hero::SetState(State newState) {
  // Asking for the state already held changes nothing, so repeated calls to Walk neither restart
  // the animation nor reset the elapsed tics.
  if (newState == currentState) return;
  if (newState == State::PickingUp) {
    Weapon* right = RightHand();
    if (right && right->fullBodyPickupReplacement) {
      mySprite = right->fullBodyPickupReplacement;
    } else if (AsciiSprite* sprite = AnimationSprite(pickupAnimation.get())) {
      mySprite = engine::Handle<AsciiSprite>(sprite);
    }
    if (AsciiAnimation* a = pickupAnimation.get()) a->Play();
  } else {
    // Any state other than PickingUp drops an item not yet taken: a hero choked before the pick-up
    // tic does not get it.
    pickupTarget.reset();
    if (AsciiAnimation* a = pickupAnimation.get()) a->Stop();
    switch (newState) {
      case State::Choked:
        if (chockedSprite) mySprite = chockedSprite;
        if (Weapon* w = LeftHand()) w->SetState(Weapon::State::Cooldown);
        if (Weapon* w = RightHand()) w->SetState(Weapon::State::Cooldown);
        break;
      case State::Pulling:
      case State::Walking: {
        AsciiAnimation* a = (newState == State::Pulling ? pullAnimation : walkingAnimation).get();
        // Without an animation sprite the previous picture stays, so mySprite is not emptied by a
        // missing child.
        if (AsciiSprite* sprite = AnimationSprite(a)) mySprite = engine::Handle<AsciiSprite>(sprite);
        if (a) a->Play();
        break;
      }
      case State::Idle:
      case State::Attacking:
      case State::Store:
      // PickingUp was dealt with in the branch above and cannot arrive here; it is listed so that
      // the switch names every state.
      case State::PickingUp:
        if (idleSprite) {
          mySprite = idleSprite;
          idleSprite->SetFrameIndex(0);
        }
        if (AsciiAnimation* a = walkingAnimation.get()) a->Stop();
        break;
    }
  }
  currentState = newState;
  stateElapsedTics = 0;
}

void Hero::Pickup(glyphrun::Pickup* pickup) {
  // One item at a time: a second is refused while the first still waits to be taken.
  if (pickupTarget) return;
  SetState(State::PickingUp);
  pickupTarget = engine::Handle<glyphrun::Pickup>(pickup);
}

bool Hero::CanMove() const {
  if (currentState == State::PickingUp) return false;
  for (const Weapon* w : {LeftHand(), RightHand()}) {
    // A hand holds the hero in place while its weapon is neither waiting nor cooling down; an
    // empty hand does not.
    if (w && !w->IsWaiting() && !w->IsOnCooldown()) return false;
  }
  return true;
}

void Hero::Walk() {
  if (CanMove()) SetState(State::Walking);
}

// ---- The tic.

void Hero::UpdateTic() {
  // The test uses the value from before the countdown, so a freeze of 2 skips two tics and the
  // third runs. The count goes on below zero, and the lower bound keeps it from overflowing.
  const int32_t frozen = frozenTics;
  if (frozenTics > INT32_MIN) --frozenTics;
  if (frozen > 0) return;
  Character::UpdateTic();
  // A stun lets the Character part of the tic run but holds weapons, companions and the state's
  // elapsed tics where they are.
  if (IsStunned()) return;
  if (enableHandToHand) {
    if (Weapon* w = punchWeapon.get()) w->UpdateTic();
    if (Weapon* w = kickWeapon.get()) w->UpdateTic();
  }
  // Weapons move before StateTic, so an attack that finishes on this tic can also end the
  // Attacking state on it.
  if (Weapon* w = LeftHand()) w->UpdateTic();
  if (Weapon* w = RightHand()) w->UpdateTic();
  if (Faerie* f = faerie.get()) f->UpdateTic();
  if (BigHead* head = bigHead.get()) head->UpdateTic();
  stateElapsedTics = RunMath::Add(stateElapsedTics, 1);
  StateTic();
}

void Hero::StateTic() {
  switch (currentState) {
    case State::Walking:
      if (PositionX == lastPosX && PositionY == lastPosY && PositionZ == lastPosZ) {
        stationaryTics = RunMath::Add(stationaryTics, 1);
        // Five tics without a change of position keep the hero walking and the sixth makes it
        // idle; a change in any coordinate starts the count again.
        if (stationaryTics >= 6) SetState(State::Idle);
      } else {
        lastPosX = PositionX;
        lastPosY = PositionY;
        lastPosZ = PositionZ;
        stationaryTics = 0;
      }
      break;
    case State::Attacking:
      if (enableHandToHand) {
        const Weapon* punch = punchWeapon.get();
        const Weapon* kick = kickWeapon.get();
        // A weapon that is not there counts as finished. Punch and kick must both be back to
        // waiting, while held weapons need only have stopped casting.
        if ((!punch || punch->IsWaiting()) && (!kick || kick->IsWaiting())) SetState(State::Idle);
      } else {
        const Weapon* left = LeftHand();
        const Weapon* right = RightHand();
        if ((!left || !left->IsCasting()) && (!right || !right->IsCasting())) SetState(State::Idle);
      }
      break;
    case State::PickingUp:
      // With the star_stone equipped the state ends as soon as no item is pending, instead of
      // lasting the full duration.
      if (!pickupTarget && HasItemEquipped(u"star_stone")) {
        SetState(State::Idle);
      } else if (stateElapsedTics >= pickupTicDuration) {
        SetState(State::Idle);
      } else if (stateElapsedTics == disablePickupTicCount && pickupTarget) {
        glyphrun::Pickup* target = pickupTarget.get();
        // Emptied before the call, so whatever ExecutePickUp sets off finds no item still pending
        // on the hero.
        pickupTarget.reset();
        target->ExecutePickUp(*this);
      }
      break;
    case State::Store:
    case State::Idle:
    case State::Pulling:
    case State::Choked:
      break;
  }
}

// ---- Hit points and death.

void Hero::UpdateHitpoints() {
  const XPController* xp = XPController::singleton();
  // Set before the base call, so that Character works out hit points with the current experience
  // level; without a controller the level is 0.
  level = xp ? xp->currentLevel : 0;
  Character::UpdateHitpoints();
}

bool Hero::UsesLevelHitpointScaling() const {
  const Inventory* inventory = Inventory::singleton();
  // A missing inventory counts as not holding the stone, which leaves the scaling on.
  return !inventory || !inventory->HasItemByGroupId(u"talent_stone_lv1");
}

void Hero::ReplenishHitpoints() {
  UpdateHitpoints();
  // Fills up but never takes away: 120 hit points against a maximum of 100 stay 120.
  SetHitpoints(std::max(Hitpoints(), MaxHitpoints));
  fractionalHitpoints = static_cast<float>(Hitpoints());
  // Starts from the talent's value each time rather than from the old MaxArmor, so modifiers do
  // not pile up over repeated calls.
  float maxArmor = TalentFloat(u"armor");
  if (StatModController* controller = statModController.get()) maxArmor = controller->ModMaxArmor(maxArmor);
  MaxArmor = maxArmor;
  Armor = MaxArmor;
}

void Hero::Die(DeathReason /*reason*/, const Damage* /*damage*/) {
  // During a run the state machine's guard cancels this hit and plays the death scene. Outside
  // one nothing cancels it, and the hit would ask for the hero's death again: that second
  // request ends here, and the hero stays, to be healed when the next run starts.
  if (dying_) return;
  dying_ = true;
  // The death is put through as an ordinary hit, so it passes the same damage handling as any
  // other; the reason and damage handed in are not used.
  Damage hit;
  hit.type = Damage::Type::Super;
  hit.amount = 99999;
  InflictDamage(hit);
  dying_ = false;
}

// ---- Controllers.

HeroAI* Hero::AI() const {
  return GetComponent<HeroAI>();
}

HeroCinematicController* Hero::CinematicController() const {
  return GetComponent<HeroCinematicController>();
}

void Hero::PauseAI(float seconds) {
  if (HeroAI* ai = AI()) ai->PauseForSeconds(seconds);
}

void Hero::RestoreAI() {
  if (HeroAI* ai = AI()) {
    ai->SetEnabled(true);
    // Whatever was left of a pause is replaced by a thousandth of a second, so the AI takes over
    // almost at once.
    ai->remainingPause = 0.001f;
  }
  if (HeroCinematicController* cinematic = CinematicController()) cinematic->SetEnabled(false);
}

void Hero::SetMoveDestination(int32_t x, int32_t z, LookDirection lookDirectionOnArrival) {
  SetMoveDestination(x, z, lookDirectionOnArrival, {});
}

void Hero::SetMoveDestination(int32_t x, int32_t z, LookDirection lookDirectionOnArrival,
                              std::function<void()> callback) {
  // The AI goes off before the cinematic controller comes on, so the two do not steer together;
  // RestoreAI makes the opposite exchange.
  if (HeroAI* ai = AI()) ai->SetEnabled(false);
  if (HeroCinematicController* cinematic = CinematicController()) {
    cinematic->SetEnabled(true);
    cinematic->SetDestination(x, z, lookDirectionOnArrival, std::move(callback));
  }
}

void Hero::SetMoveDestination(DestinationQueue queue, LookDirection lookDirectionOnArrival,
                              std::function<void()> finalCallback) {
  if (HeroAI* ai = AI()) ai->SetEnabled(false);
  if (HeroCinematicController* cinematic = CinematicController()) {
    cinematic->SetEnabled(true);
    // The queue and the callback are moved into the controller, so this call keeps neither.
    cinematic->SetDestination(std::move(queue), lookDirectionOnArrival, std::move(finalCallback));
  }
}

void Hero::ResetMovementValues() {
  if (HeroAI* ai = AI()) {
    // The base speed is put back first, so the AI's own reset runs with the default already in
    // place.
    ai->baseMovesPerSecondX = defaultBaseMovesPerSecondX;
    ai->ResetMovementValues();
  }
  if (HeroCinematicController* cinematic = CinematicController()) {
    cinematic->ticsPerMoveH = defaultCinematicTicsPerMoveH;
  }
}

}  // namespace glyphrun
