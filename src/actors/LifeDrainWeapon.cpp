// The drain's burst from victim to holder and the holder's drain animation.
#include "actors/LifeDrainWeapon.h"

#include <utility>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/effects/BurstAndGatherEmitter.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Gives a weapon's drain its look by reacting to damage events. ReadFields keeps only the paths of
// child objects, and Awake turns them into handles and starts listening to damage on every
// character. The first such event that finds a holder also subscribes to that holder's drawing.
// From then on, damage dealt by the holder fires the burst and starts the animation, which
// HandleDraw paints after the holder is drawn.
template <class T>
engine::Handle<T> FindPart(engine::GameObject& root, const std::string& path, const char* field) {
  if (path.empty()) return {};
  engine::GameObject* child = root.Find(path);
  T* part = child ? child->GetComponent<T>() : nullptr;
  // Only a path that was given but leads nowhere is logged; an empty path means the part is not
  // wanted. Either way the handle is empty, and its users check for that.
  if (!part) Utils::LogError("Drain weapon '" + root.name + "' finds no " + field + " at \"" + path + "\"");
  return engine::Handle<T>(part);
}

// Uses the last drawn position plus the head pivot, so the burst lines up with what is on screen.
engine::Vector3 HeadCell(const Character& c) {
  return {static_cast<float>(c.lastDrawX + c.headPivotX), static_cast<float>(c.lastDrawY + c.headPivotY), 0};
}

// Prefers the sprite the animation refers to and falls back to one on the same object, so Awake
// and HandleDraw settle on a sprite by the same rule.
AsciiSprite* SpriteOf(AsciiAnimation* animation) {
  if (!animation) return nullptr;
  if (AsciiSprite* s = animation->Sprite.get()) return s;
  return animation->GetComponent<AsciiSprite>();
}

}  // namespace

void LifeDrainWeapon::ReadFields(const engine::TemplateFields& fields) {
  emitterPath_ = engine::Utf16ToUtf8(fields.String("burstEmitter"));
  vfxPath_ = engine::Utf16ToUtf8(fields.String("drainVFX"));
}

void LifeDrainWeapon::Awake() {
  myWeapon = engine::Handle<Weapon>(GetComponent<Weapon>());
  burstEmitter = FindPart<BurstAndGatherEmitter>(gameObject(), emitterPath_, "burstEmitter");
  drainVFX = FindPart<AsciiAnimation>(gameObject(), vfxPath_, "drainVFX");
  if (AsciiSprite* sprite = SpriteOf(drainVFX.get())) sprite->Load();
  tookDamage_ = Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleTookDamage(c, d); });
}

void LifeDrainWeapon::OnDestroy() {
  myWeapon.reset();
  // The exchange empties the member while handing its subscription over, so no stale one is left
  // behind.
  if (Character* owner = myOwner.get()) owner->OnPostDrawCharacter.Unsubscribe(std::exchange(postDraw_, {}));
  myOwner.reset();
  Character::OnCharacterTookDamage.Unsubscribe(std::exchange(tookDamage_, {}));
}

void LifeDrainWeapon::HandleTookDamage(Character* character, const Damage& damage) {
  if (!myOwner) {
    // Looked up here and not in Awake, where the weapon may have no owner yet. Any character's
    // damage event will do, and once a holder is known the block is skipped, so drawing is
    // subscribed once per holder.
    if (Weapon* w = myWeapon.get()) myOwner = w->Owner;
    if (Character* owner = myOwner.get()) {
      postDraw_ = owner->OnPostDrawCharacter.Subscribe(
          this, [this](Character*, AsciiRenderProcedural& r, int x, int y) { HandleDraw(r, x, y); });
    }
  }
  Character* owner = myOwner.get();
  if (!character || !owner || damage.Owner.get() != owner) return;
  if (BurstAndGatherEmitter* emitter = burstEmitter.get()) {
    emitter->MoveTo(HeadCell(*character));
    // The destination is set before Emit, at the holder's head as it was last drawn.
    emitter->gatherDestination = HeadCell(*owner);
    emitter->Emit();
  }
  if (AsciiAnimation* vfx = drainVFX.get()) vfx->Play();
}

void LifeDrainWeapon::HandleDraw(AsciiRenderProcedural& r, int x, int y) {
  AsciiAnimation* vfx = drainVFX.get();
  const Weapon* w = myWeapon.get();
  const Character* owner = w ? w->Owner.get() : nullptr;
  // The holder is read from the weapon on each draw, so nothing is painted once the weapon has no
  // owner or the owner is dead.
  if (!vfx || !owner || !owner->Alive()) return;
  if (AsciiSprite* sprite = SpriteOf(vfx)) sprite->Draw(r, x, y, 1.0f);
}

}  // namespace glyphrun
