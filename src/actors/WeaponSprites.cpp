// A weapon's pictures: the sets chosen by distance, the picture and hero body for each state,
// the frame of a timed phase, the normal, pick-up, choke and shield-swing drawings, and loading
// with the rarity colour, rainbow, shine and the element's character.
#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "foundation/Utils.h"
#include "items/cosmetics/Cosmetic.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPRainbow.h"
#include "render/sprites/AsciiSpritePPShiny.h"

namespace glyphrun {

namespace {

// Shown and hidden with its object; an object that carries a weapon is never switched off.
void ShowSprite(AsciiSprite* sprite, bool visible) {
  if (!sprite) return;
  engine::GameObject& object = sprite->gameObject();
  if (object.GetComponent<Weapon>()) return;
  // SetActive is called only on a real change, so the repeated calls made while drawing do nothing
  // once the state is right.
  if (object.activeSelf() != visible) object.SetActive(visible);
}

// The candidates of the last choice; one list for all weapons, cleared after each choice.
std::vector<size_t>& CandidateList() {
  // The callers share this one list, so a choice must be finished, and the list no longer needed,
  // before another begins.
  static std::vector<size_t> list;
  return list;
}

}  // namespace

// Hides the three attack pictures of the set; its hero hand and full body are left as they are.
void Weapon::AttackSprites::DisableSprites() const {
  ShowSprite(idleSprite.get(), false);
  ShowSprite(castSprite.get(), false);
  ShowSprite(perfSprite.get(), false);
}

// Turns the configured paths into sprite handles. It has to run before the first load: LoadSprite
// skips an empty handle, and EnsureSpritesLoaded does not load a second time.
void Weapon::ResolveSprites() {
  auto find = [this](const std::string& path) {
    // An empty path means the picture is not wanted and gives an empty handle quietly. A path that
    // leads to no sprite also gives an empty handle, but is logged.
    if (path.empty()) return engine::Handle<AsciiSprite>();
    engine::GameObject* child = gameObject().Find(path);
    AsciiSprite* sprite = child ? child->GetComponent<AsciiSprite>() : nullptr;
    if (!sprite) Utils::LogError("Weapon '" + name() + "' finds no sprite at \"" + path + "\"");
    return engine::Handle<AsciiSprite>(sprite);
  };
  // Each entry pairs a pointer to a handle member with its path, so one loop fills all the single
  // pictures.
  for (const auto& [member, path] : spritePaths_) this->*member = find(path);
  for (auto* sets : {&leftHandSprites, &rightHandSprites}) {
    for (AttackSprites& set : *sets) {
      set.heroHand = find(set.heroHandPath);
      set.heroFullBody = find(set.heroFullBodyPath);
      set.idleSprite = find(set.idlePath);
      set.castSprite = find(set.castPath);
      set.perfSprite = find(set.perfPath);
    }
  }
}

// The choice is kept as an index and looked up on each call. The result is null when nothing is
// chosen or the index no longer fits the list, and it points into the vector, so it must not be
// kept across a change of the sets.
const Weapon::AttackSprites* Weapon::CurrentAttackSprites() const {
  if (!currentAttackSprites_) return nullptr;
  // The hand remembered with the choice decides the list, not the present hand: the index has a
  // meaning only in the list it was drawn from.
  const auto& sets = currentAttackSpritesRight_ ? rightHandSprites : leftHandSprites;
  return *currentAttackSprites_ < sets.size() ? &sets[*currentAttackSprites_] : nullptr;
}

// Draws one set at random among those whose range holds the target's distance, both ends included.
// Only the choice is stored here; the picture on show changes at the next UpdateSelectedSprite.
void Weapon::UpdateCurrentAttackSprites() {
  const std::vector<AttackSprites>& sets = HandSprites();
  if (sets.empty()) return;
  std::vector<size_t>& candidates = CandidateList();
  candidates.clear();
  for (size_t i = 0; i < sets.size(); ++i) {
    if (sets[i].minDistance <= distanceToTargetX && sets[i].maxDistance >= distanceToTargetX) candidates.push_back(i);
  }
  if (candidates.empty()) {
    // With no set in range the choice is cleared, and StateSprite falls back to the weapon's
    // single pictures.
    currentAttackSprites_.reset();
    return;
  }
  const int candidateCount = static_cast<int>(candidates.size());
  // The number is a position among the candidates. With three candidates and 2 as the last
  // position, drawing 2 again gives (2 + 1) % 3 = 0; a lone candidate gives 1 % 1 = 0 and is used
  // again.
  int index = engine::EngineRandom::Shared().Range(0, candidateCount);
  // Never the same set twice in a row while there is a choice.
  if (index == lastRandomAttackSpriteIndex_) index = (index + 1) % candidateCount;
  lastRandomAttackSpriteIndex_ = index;
  // Turns the position among the candidates back into an index into the hand's sets.
  currentAttackSprites_ = candidates[static_cast<size_t>(index)];
  currentAttackSpritesRight_ = IsOnRightHand;
  candidates.clear();
}

AsciiSprite* Weapon::StateSprite(State state) const {
  const AttackSprites* set = CurrentAttackSprites();
  auto pick = [&](const engine::Handle<AsciiSprite>& ofSet, const engine::Handle<AsciiSprite>& left,
                  const engine::Handle<AsciiSprite>& right) -> AsciiSprite* {
    // A chosen set answers for itself even when its picture is missing; the single pictures do not
    // fill the gap.
    if (set) return ofSet.get();
    if (!IsOnRightHand && left) return left.get();
    // The right-hand picture also serves the left hand when that has none of its own.
    return right.get();
  };
  switch (state) {
    case State::Waiting:
    case State::Cooldown:
      return pick(set ? set->idleSprite : nullptr, leftHandIdleSprite, idleSprite);
    case State::Casting:
      return pick(set ? set->castSprite : nullptr, leftHandCastSprite, castSprite);
    case State::Performing:
      return pick(set ? set->perfSprite : nullptr, leftHandPerfSprite, perfSprite);
    case State::UI:
      break;
  }
  // The UI state has no picture of its own and keeps the current one.
  return currentSprite_.get();
}

void Weapon::UpdateSelectedSprite(State state) {
  // The old picture must be hidden before the handle is replaced, or it would stay on show beside
  // the new one. If both are the same sprite, it is simply shown again.
  ShowSprite(currentSprite_.get(), false);
  currentSprite_ = engine::Handle<AsciiSprite>(StateSprite(state));
  ShowSprite(currentSprite_.get(), true);

  const AttackSprites* set = CurrentAttackSprites();
  const bool attacking = state == State::Casting || state == State::Performing;
  if (attacking && set) {
    // During an attack the set alone decides the body, the full body before the hand. If it has
    // neither, the handle is empty and Draw leaves the body out.
    currentHeroBodySprite_ = set->heroFullBody ? set->heroFullBody : set->heroHand;
  } else if (drawsArmDuring.idle || (drawsArmDuring.cast && state == State::Casting) ||
             (drawsArmDuring.perf && state == State::Performing)) {
    // The idle flag is tested without a state, so it brings the arm in during an attack too when
    // no set is chosen.
    currentHeroBodySprite_ = IsOnRightHand ? heroRightHand : heroLeftHand;
  } else {
    currentHeroBodySprite_.reset();
  }
}

// Spreads the sprite's frames evenly over a phase. With 4 frames over 10 tics, tics 0 to 2 show
// frame 0, tic 3 shows 3 * 4 / 10 = 1, tic 5 shows 2, and tics 8 and 9 show 3.
void Weapon::SetSpriteFrame(AsciiSprite* sprite, int32_t totalStateTics, int32_t elapsedTics) {
  if (!sprite) return;
  // A phase without length shows its first frame; this also keeps the division below from dividing
  // by zero.
  if (totalStateTics < 1) {
    sprite->SetFrameIndex(0);
    return;
  }
  const int64_t frames = sprite->FrameCount();
  // The last tic, and any later one, shows the last frame, even when there are more frames than
  // tics: 5 frames over 3 tics show 0, 1 and 4. A phase of one tic shows the last frame at once.
  if (static_cast<int64_t>(elapsedTics) >= static_cast<int64_t>(totalStateTics) - 1) {
    sprite->SetFrameIndex(static_cast<int>(std::max<int64_t>(frames - 1, 0)));
    return;
  }
  // The frame count is 64 bits wide, so the product cannot overflow; a negative elapsed time
  // counts as 0.
  sprite->SetFrameIndex(static_cast<int>(std::max<int64_t>(elapsedTics, 0) * frames / totalStateTics));
}

void Weapon::MirrorByOwner(AsciiSprite* sprite) const {
  const Character* holder = owner();
  // The flip is set both ways each time, so a sprite loses its mirroring when the holder turns
  // back. Without a holder it is not mirrored.
  if (sprite) sprite->SetFlipX(holder && holder->lookDirection == Character::LookDirection::Left);
}

void Weapon::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Draw(r, offsetX, offsetY, engine::Color(1, 1, 1, 1));
}

// Draws the weapon first and the hero's body over it at the same offset. The colour applies to the
// body alone.
void Weapon::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& bodyColor) {
  EnsureSpritesLoaded();
  AsciiSprite* sprite = currentSprite_.get();
  if (!sprite) return;
  // Only the timed phases set a frame here; in other states the sprite keeps the frame it has.
  if (currentState_ == State::Performing) {
    SetSpriteFrame(sprite, GetPerfTics(), stateElapsedTics_);
  } else if (currentState_ == State::Casting) {
    SetSpriteFrame(sprite, GetCastTics(), stateElapsedTics_);
  }
  // Undoes what DrawPickupFrame leaves behind: the current picture hidden and the pick-up picture
  // shown.
  ShowSprite(sprite, true);
  ShowSprite(leftHandPickingUpSprite.get(), false);
  MirrorByOwner(sprite);
  sprite->Draw(r, offsetX, offsetY);

  AsciiSprite* body = currentHeroBodySprite_.get();
  if (!body) return;
  const AttackSprites* set = CurrentAttackSprites();
  AsciiSprite* castPicture = set ? set->castSprite.get() : (IsOnRightHand ? castSprite : leftHandCastSprite).get();
  AsciiSprite* perfPicture = set ? set->perfSprite.get() : (IsOnRightHand ? perfSprite : leftHandPerfSprite).get();
  // The body's frame is counted from the cast and perform pictures, so without both of them no
  // body is drawn.
  if (!castPicture || !perfPicture) return;
  // The body holds all phases in one row: frame 0 at rest, then the cast frames, then the perform
  // frames. With 3 cast and 2 perform frames, casting uses 1 to 3 and performing 4 and 5. The
  // picture's frame must therefore be set before this point.
  int frame = 0;
  if (currentState_ == State::Casting) {
    frame = castPicture->GetFrameIndex() + 1;
  } else if (currentState_ == State::Performing) {
    frame = castPicture->FrameCount() + perfPicture->GetFrameIndex() + 1;
  }
  body->SetFrameIndex(frame);
  MirrorByOwner(body);
  body->Draw(r, offsetX, offsetY, bodyColor);
}

// Shows the pick-up picture in place of the current one. Without such a picture it draws nothing
// and leaves the current one on show.
void Weapon::DrawPickupFrame(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  EnsureSpritesLoaded();
  AsciiSprite* pickup = leftHandPickingUpSprite.get();
  if (!pickup) return;
  ShowSprite(currentSprite_.get(), false);
  ShowSprite(pickup, true);
  MirrorByOwner(pickup);
  pickup->Draw(r, offsetX, offsetY);
}

void Weapon::DrawChokeFrame(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  EnsureSpritesLoaded();
  AsciiSprite* sprite = (IsOnRightHand ? rightChokeSprite : leftChokeSprite).get();
  if (!sprite) sprite = currentSprite_.get();
  // Drawn at offsetY - 1, with whatever frame and mirroring the sprite already has.
  if (sprite) sprite->Draw(r, offsetX, offsetY - 1);
}

// Plays this weapon's swing by the clock of the left-hand weapon: its cast, perform and cooldown
// become one running position. Without a swing picture or a left-hand weapon it is an ordinary
// Draw.
void Weapon::DrawShieldRotation(AsciiRenderProcedural& r, int offsetX, int offsetY, const Weapon* leftHandWeapon,
                                const engine::Color& armColor) {
  EnsureSpritesLoaded();
  AsciiSprite* swing = shieldRotationSprite.get();
  if (!swing || !leftHandWeapon) {
    Draw(r, offsetX, offsetY, armColor);
    return;
  }
  const int64_t c = leftHandWeapon->GetCastTics();
  const int64_t p = leftHandWeapon->GetPerfTics();
  // With a cast of 10 and a perform of 5 there are 21 steps. The cast starts at position 2, the
  // perform at 12 and the cooldown at 17; the last frame comes at 20, three tics into the
  // cooldown.
  const int64_t steps = c + p + 6;
  const int64_t elapsed = leftHandWeapon->StateElapsedTics();
  int64_t position = 0;
  if (leftHandWeapon->IsCasting()) {
    position = elapsed + 2;
  } else if (leftHandWeapon->IsPerforming()) {
    position = c + elapsed + 2;
  } else if (leftHandWeapon->IsOnCooldown()) {
    const GameStateId state = ActorRun::State();
    const bool onItemScreen = state == GameStateId::ItemScreen || state == GameStateId::PlayItemScreen;
    // On the item screens a weapon on cooldown shows the swing as finished, whatever its elapsed
    // tics.
    position = onItemScreen ? steps : c + p + elapsed + 2;
  }
  // A cooldown longer than the rest of the swing is held at the end.
  position = std::clamp<int64_t>(position, 0, steps);
  SetSpriteFrame(swing, static_cast<int32_t>(std::min<int64_t>(steps, INT32_MAX)), static_cast<int32_t>(position));
  MirrorByOwner(swing);
  swing->Draw(r, offsetX, offsetY);
  if (AsciiSprite* hand = heroRightHand.get()) {
    // The arm copies the swing's frame number, so its frames must match the swing's one for one.
    hand->SetFrameIndex(swing->GetFrameIndex());
    MirrorByOwner(hand);
    hand->Draw(r, offsetX, offsetY, armColor);
  }
}

bool Weapon::IsDrawingArm() const {
  switch (currentState_) {
    case State::UI:
      return false;
    case State::Casting:
      return drawsArmDuring.cast;
    case State::Performing:
      return drawsArmDuring.perf;
    case State::Waiting:
    case State::Cooldown:
      return drawsArmDuring.idle;
  }
  return false;
}

// True under the same conditions in which UpdateSelectedSprite takes the set's full body.
bool Weapon::IsDrawingFullBody() const {
  if (currentState_ != State::Casting && currentState_ != State::Performing) return false;
  const AttackSprites* set = CurrentAttackSprites();
  return set && set->heroFullBody;
}

// Loads once, at the first draw. A later change of element, rarity or skin shows only after
// ReloadSprites is called.
void Weapon::EnsureSpritesLoaded() {
  if (!spritesLoaded_) ReloadSprites();
}

void Weapon::ReloadSprites() {
  // Set before the work, so a draw asked for while loading does not start a second load.
  spritesLoaded_ = true;
  std::optional<AsciiData::StringReplacement> replacement;
  // For any element but Stone, each "o" in the weapon's pictures becomes the element's character.
  if (element != ItemData::Element::Stone) {
    replacement = AsciiData::StringReplacement{u"o", std::u16string(1, ItemData::CharForElement(element))};
  }
  const ItemData::Rarity::Type rarityType = GetRarityType();
  // The hero's hands take neither the element's character nor, apart from the cult_mask's right
  // hand, the effects.
  LoadSprite(heroLeftHand.get(), false, std::nullopt, rarityType);
  if (id == u"cult_mask") {
    LoadSprite(heroRightHand.get(), true, std::nullopt, rarityType);
  } else {
    LoadSprite(heroRightHand.get(), false, std::nullopt, rarityType);
  }
  for (const auto* handle : {&leftHandIdleSprite, &leftHandCastSprite, &leftHandPerfSprite, &leftHandPickingUpSprite,
                             &fullBodyPickupReplacement, &idleSprite, &castSprite, &perfSprite, &shieldRotationSprite}) {
    LoadSprite(handle->get(), true, replacement, rarityType);
  }
  LoadSprites(leftHandSprites, replacement, rarityType);
  LoadSprites(rightHandSprites, replacement, rarityType);
  LoadSprite(leftChokeSprite.get(), true, replacement, rarityType);
  LoadSprite(rightChokeSprite.get(), true, replacement, rarityType);

  // Loading ends with the state and attack pictures hidden; Draw or UpdateSelectedSprite shows the
  // current one again.
  for (const auto* handle : {&leftHandIdleSprite, &leftHandCastSprite, &leftHandPerfSprite, &idleSprite, &castSprite,
                             &perfSprite}) {
    ShowSprite(handle->get(), false);
  }
  for (const AttackSprites& set : leftHandSprites) set.DisableSprites();
  for (const AttackSprites& set : rightHandSprites) set.DisableSprites();
}

void Weapon::LoadSprites(const std::vector<AttackSprites>& attackSprites,
                         const std::optional<AsciiData::StringReplacement>& additionalStringReplacement,
                         ItemData::Rarity::Type rarityType) {
  for (const AttackSprites& set : attackSprites) {
    LoadSprite(set.idleSprite.get(), true, additionalStringReplacement, rarityType);
    LoadSprite(set.castSprite.get(), true, additionalStringReplacement, rarityType);
    LoadSprite(set.perfSprite.get(), true, additionalStringReplacement, rarityType);
  }
}

void Weapon::LoadSprite(AsciiSprite* spriteToLoad, bool applyEffects,
                        const std::optional<AsciiData::StringReplacement>& additionalStringReplacement,
                        ItemData::Rarity::Type rarityType) {
  if (!spriteToLoad) return;
  if (additionalStringReplacement) {
    auto& list = spriteToLoad->stringReplacements;
    if (!list) list.emplace();
    // The list outlives a reload, so without this check each reload would add the same replacement
    // again.
    const bool known = std::any_of(list->begin(), list->end(), [&](const AsciiData::StringReplacement& s) {
      return s.find == additionalStringReplacement->find && s.replaceWith == additionalStringReplacement->replaceWith;
    });
    if (!known) list->push_back(*additionalStringReplacement);
  }
  // The replacement has to be in the list by now to take part in this load.
  spriteToLoad->Reload();
  if (!applyEffects) return;

  engine::GameObject& object = spriteToLoad->gameObject();
  auto* rainbow = object.GetComponent<AsciiSpritePPRainbow>();
  auto* shine = object.GetComponent<AsciiSpritePPShiny>();
  // Both effects are switched off first and back on only if still due, so a reload after a change
  // of rarity or skin keeps no old effect. The components stay on the object and are reused.
  if (rainbow) rainbow->isEffectEnabled = false;
  if (shine) shine->SetEffectEnabled(false);

  // A skin may forbid the rarity colour, add effects of its own and force or tune the shine.
  Cosmetic* skin = GetCosmetic();
  if (skin && !skin->AllowsRarityColor(*this)) {
    spriteToLoad->colorOverride = ColorConstants::white;
  } else if (rarityType == ItemData::Rarity::Type::Transcendent) {
    if (!rainbow) rainbow = object.AddComponent<AsciiSpritePPRainbow>();
    rainbow->isEffectEnabled = true;
  } else if (rarityType != ItemData::Rarity::Type::Common) {
    spriteToLoad->colorOverride = ItemData::Rarity::GetColorForRarity(rarityType);
  }
  if (skin) skin->ApplyCustomEffects(*spriteToLoad);
  // A skin that does not allow the shine wins over both the weapon's own shine and a forced one.
  // Without a skin the weapon's own flag decides.
  const bool shines = skin ? skin->AllowsShiny(*this) && (isShiny || skin->ForcesShiny(*this)) : isShiny;
  if (shines) {
    if (!shine) shine = object.AddComponent<AsciiSpritePPShiny>();
    shine->SetEffectEnabled(true);
    if (skin) skin->ModifyShinyComponent(*shine);
  }
}

// Call it while the skin is still in place: once GetCosmetic returns null, nothing is removed.
void Weapon::RemoveCosmeticFromSprites() {
  Cosmetic* skin = GetCosmetic();
  if (!skin) return;
  for (AsciiSprite* sprite : gameObject().GetComponentsInChildren<AsciiSprite>(true)) skin->RemoveCustomEffects(*sprite);
}

}  // namespace glyphrun
