// The kinds of potion drink. Counts are tics of BottleMorphing after the base step; a kind
// that reaches the base's end at 450 sees Done and does nothing more.
#include "abilities/PotionActivationStates.h"

#include <algorithm>
#include <vector>

#include "abilities/Potion.h"
#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "render/effects/CameraShake.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

namespace {

// Plays out each potion's effects at fixed counts of the drinking animation. Every UpdateTic runs
// its base step first, then reads the count and compares it with the kind's own moments for
// healing, buffs, sounds, shakes and the end. The flashing kinds add a layer: a tic switches a
// post effect on, Draw ties it to the current renderer, and ApplyPostEffect recolours the grid
// until it removes itself. Lightning instead leaves the bottle animation for two states of its
// own, and does its work on entering them in SetState.
std::string ReadPath(const engine::TemplateFields& fields, const char* key, const std::string& fallback) {
  // The template holds UTF-16 and the paths are UTF-8, hence the conversion both ways. Callers
  // pass the member's present value as fallback, so a field the template lacks leaves it
  // unchanged.
  return engine::Utf16ToUtf8(fields.String(key, engine::Utf8ToUtf16(fallback)));
}

// Calls the function with every cell of the grid.
template <class F>
void ForEachCell(AsciiRenderProcedural& r, F&& f) {
  for (const auto& column : r.GetAllCells()) {
    for (AsciiCellProcedural* cell : column) {
      // Cells may be null and are skipped, so the callbacks can take a reference.
      if (cell) f(*cell);
    }
  }
}

}  // namespace

// ---- Healing.

bool HealingPotionActivationState::CanActivate() {
  // The base's refusal comes first and leaves errorMessage untouched here; the message below is
  // set only when the base would have allowed the drink.
  if (!BasePotionActivationState::CanActivate()) return false;
  const Hero* hero = TheHero();
  if (hero && hero->Hitpoints() < hero->MaxHitpoints) return true;
  errorMessage = Te::xt(HITPOINTS_ALREADY_FULL);
  return false;
}

void HealingPotionActivationState::Activate() {
  BasePotionActivationState::Activate();
  // The first healing drink offers the cauldron's upgrade; later ones find it offered or done.
  QuestController* quests = QuestController::singleton();
  // Both tests are needed: a task already offered is not offered again, and a completed one does
  // not come back.
  if (quests && !quests->HasCompleted(UPGRADE_CAULDRON) && !quests->IsAvailable(UPGRADE_CAULDRON)) {
    quests->MakeAvailable(UPGRADE_CAULDRON);
  }
}

void HealingPotionActivationState::UpdateTic() {
  BasePotionActivationState::UpdateTic();
  const int32_t count = MorphCount();
  if (count < 0) return;
  if (count == 0) {
    // The missing amount is worked out at this tic, not at Activate, so damage taken in between is
    // healed too: at 60 of 100 it heals 40.
    if (Hero* hero = TheHero()) Heal(*hero, hero->MaxHitpoints - hero->Hitpoints());
  }
  if (count == DONE_AT) SetState(Done);
}

// ---- Defensive.

void DefensivePotionActivationState::Activate() {
  BasePotionActivationState::Activate();
  const Hero* hero = TheHero();
  // Fixed at the start of the drink, so a later change of MaxHitpoints does not alter the armor
  // given.
  armorToGain = hero ? hero->MaxHitpoints : 0;
}

void DefensivePotionActivationState::UpdateTic() {
  BasePotionActivationState::UpdateTic();
  const int32_t count = MorphCount();
  Hero* hero = TheHero();
  if (count < 0 || !hero) return;
  if (count == 1) HealHalf(*hero);
  if (count == 15) {
    // Shows the full amount, as the countdown starts only at 25; a gain of 10 reads "[10.0]".
    hero->ShowFloatingText(u"[" + ToText(armorToGain) + u".0]", ColorConstants::grey, 0);
    ActorRun::PlaySfx(u"metal_drop");
  }
  // One point per tic, then Done on the tic after the last point. With 10 to gain, counts 25 to 34
  // add armor and 35 ends the drink; with 0 it ends at 25. The length therefore grows with the
  // hero's MaxHitpoints.
  if (count >= 25) {
    if (armorToGain >= 1) {
      hero->Armor += 1;
      --armorToGain;
    } else {
      SetState(Done);
    }
  }
}

// ---- Cleansing.

void CleansingPotionActivationState::ReadFields(const engine::TemplateFields& fields) {
  BasePotionActivationState::ReadFields(fields);
  sparkleVfxPrefab = ReadPath(fields, "sparkleVfxPrefab", sparkleVfxPrefab);
}

void CleansingPotionActivationState::Activate() {
  BasePotionActivationState::Activate();
  sparkles = 0;
}

void CleansingPotionActivationState::UpdateTic() {
  BasePotionActivationState::UpdateTic();
  const int32_t count = MorphCount();
  Hero* hero = TheHero();
  if (count < 0 || !hero) return;
  // True at 1, 5, 9 and so on up to 57, which makes 15 steps in a full drink.
  if (count % 4 == 1) {
    Level* level = ActorRun::TheLevel();
    engine::GameObject* obj =
        level && !sparkleVfxPrefab.empty() ? Utils::InstantiatePrefab(sparkleVfxPrefab) : nullptr;
    if (auto* sparkle = obj ? obj->GetComponent<Decoration>() : nullptr) {
      // The two tables form a ring walked one place per step: index 0 is three columns to the left
      // on the hero's row, index 4 three to the right.
      sparkle->PositionX = hero->PositionX + RING_X[sparkleIndex];
      sparkle->PositionY = hero->PositionY;
      sparkle->PositionZ = hero->PositionZ + RING_Z[sparkleIndex];
      // The level is known to be non-null here, because no object is made without one. The
      // position is set before the level receives the sparkle.
      level->AddCharacter(sparkle);
    } else if (obj) {
      // A prefab without a Decoration cannot join the level, so the object is destroyed rather
      // than left behind.
      engine::World::Get().Destroy(obj);
    }
    // Moves on even when nothing could be made. After a full drink of 15 steps from index 0 the
    // next one starts at 7.
    sparkleIndex = (sparkleIndex + 1) % 8;
    ++sparkles;
  }
  if (count == 45) {
    hero->Cleanse();
    HealHalf(*hero);
  }
  if (count == DONE_AT) SetState(Done);
}

// ---- One buff at one count: strength, invisibility.

void SingleBuffPotionActivationState::ReadFields(const engine::TemplateFields& fields) {
  BasePotionActivationState::ReadFields(fields);
  // The field name comes from the subclass, "strengthBuff" or "invisibilityBuff". Only the pointer
  // is stored, so it must be a string literal or something that lives as long.
  buff = ReadPath(fields, field_, buff);
}

void SingleBuffPotionActivationState::UpdateTic() {
  BasePotionActivationState::UpdateTic();
  const int32_t count = MorphCount();
  // No test for a negative count is needed, since the buff and end counts the subclasses pass are
  // positive. Strength adds its buff at 33, invisibility at 20, and both end at 45.
  if (count == buffAt_) AddBuff(buff);
  if (count == doneAt_) SetState(Done);
}

// ---- Lucky.

void LuckyPotionActivationState::ReadFields(const engine::TemplateFields& fields) {
  BasePotionActivationState::ReadFields(fields);
  criticalChanceBuff = ReadPath(fields, "criticalChanceBuff", criticalChanceBuff);
  criticalMultBuff = ReadPath(fields, "criticalMultBuff", criticalMultBuff);
}

void LuckyPotionActivationState::UpdateTic() {
  BasePotionActivationState::UpdateTic();
  const int32_t count = MorphCount();
  if (count == 37) {
    AddBuff(criticalChanceBuff);
    AddBuff(criticalMultBuff);
    CameraShake::ShakeCamera(4, 0.3f);
  }
  if (count == 45) SetState(Done);
}

// ---- The flashing kinds.

void FlashingPotionActivationState::Activate() {
  BasePotionActivationState::Activate();
  RemovePostEffect();
}

void FlashingPotionActivationState::Draw(AsciiRenderProcedural& r) {
  BasePotionActivationState::Draw(r);
  // Draw runs each frame, so the usual case, the same renderer as before, leaves at once.
  if (renderer_.get() == &r) return;
  // A new renderer (or the first): an effect that is on moves to it.
  const bool on = postEffectOn_;
  // Must come after the flag is saved, because it clears it, and before renderer_ changes, because
  // it detaches from the old one.
  RemovePostEffect();
  renderer_ = engine::Handle<AsciiRenderProcedural>(&r);
  postEffectOn_ = on;
  // Also completes an AddPostEffect made before the first draw, when only the flag could be set.
  if (on) r.AddPostEffect(this);
}

void FlashingPotionActivationState::OnDestroy() {
  BasePotionActivationState::OnDestroy();
  // The renderer was given a pointer to this object, so it has to be taken off before the object
  // goes.
  RemovePostEffect();
}

void FlashingPotionActivationState::AddPostEffect() {
  if (!AdditionalSettings::isScreenFlash()) return;
  postEffectOn_ = true;
  // Without a live renderer only the flag is kept, and Draw registers the effect later.
  if (AsciiRenderProcedural* r = renderer_.get()) r->AddPostEffect(this);
}

void FlashingPotionActivationState::RemovePostEffect() {
  // Cleared even when the renderer is gone, so that a later Draw does not switch the effect on
  // again.
  postEffectOn_ = false;
  if (AsciiRenderProcedural* r = renderer_.get()) r->RemovePostEffect(this);
}

engine::Color FlashingPotionActivationState::FlashColor(const engine::Color& c) {
  // An effect is added only with flashes on, so the halved colour serves the case where the
  // setting is turned off while one is running.
  return AdditionalSettings::isScreenFlash() ? c : c * 0.5f;
}

// ---- Vampiric.

void VampiricPotionActivationState::ReadFields(const engine::TemplateFields& fields) {
  FlashingPotionActivationState::ReadFields(fields);
  vampiricBuff = ReadPath(fields, "vampiricBuff", vampiricBuff);
}

void VampiricPotionActivationState::Activate() {
  FlashingPotionActivationState::Activate();
  // Any value above 3 means no flash; 99 is the resting value.
  orangeCount = 99;
}

void VampiricPotionActivationState::UpdateTic() {
  FlashingPotionActivationState::UpdateTic();
  const int32_t count = MorphCount();
  if (count == 29) {
    AddBuff(vampiricBuff);
    AddPostEffect();
    orangeCount = 0;
  } else if (count >= 30 && count <= 34) {
    // Counts tics since the flash began: 0 at count 29, then 1 at 30 up to 5 at 34.
    ++orangeCount;
  } else if (count == DONE_AT) {
    orangeCount = 99;
    SetState(Done);
  }
}

void VampiricPotionActivationState::ApplyPostEffect(AsciiRenderProcedural& r) {
  // The flash ends here, on the first frame drawn after orangeCount reaches 4 at count 33, and not
  // at Done.
  if (orangeCount > 3) {
    RemovePostEffect();
    return;
  }
  const engine::Color orange = FlashColor(engine::Color{1.0f, 0.5f, 0.0f, 1.0f});
  // Background and foreground are orange for counts 29 to 31 (values 0 to 2); at 32 only the
  // foreground is.
  const bool background = orangeCount <= 2;
  ForEachCell(r, [&](AsciiCellProcedural& cell) {
    cell.SetForeground(orange);
    if (background) cell.SetBackground(orange);
  });
}

// ---- Berserk.

void BerserkPotionActivationState::ReadFields(const engine::TemplateFields& fields) {
  FlashingPotionActivationState::ReadFields(fields);
  berserkBuff = ReadPath(fields, "berserkBuff", berserkBuff);
}

void BerserkPotionActivationState::Activate() {
  FlashingPotionActivationState::Activate();
  redPercent = -1;
}

void BerserkPotionActivationState::UpdateTic() {
  FlashingPotionActivationState::UpdateTic();
  const int32_t count = MorphCount();
  if (count == 15) {
    AddBuff(berserkBuff);
    // Starts a little above 1, and Clamp01 holds the first moment at full red. At 2.5 per second
    // it reaches zero after about 0.41 seconds.
    redPercent = 1.02f;
    AddPostEffect();
  } else if (count == 22) {
    CameraShake::ShakeCamera(3, 0.15f);
  } else if (count == DONE_AT) {
    redPercent = -1;
    SetState(Done);
  }
}

void BerserkPotionActivationState::Update() {
  FlashingPotionActivationState::Update();
  // Fades by frame time, not by tics, and keeps falling below zero between drinks; only a positive
  // value is ever drawn.
  redPercent -= 2.5f * engine::Time::deltaTime();
}

void BerserkPotionActivationState::ApplyPostEffect(AsciiRenderProcedural& r) {
  // Written as a negation so that a NaN also ends the effect. The second test takes the red off
  // whenever the run's state value is 38 or lower, however much fade is left.
  if (!(redPercent > 0) || static_cast<int32_t>(ActorRun::State()) <= 38) {
    RemovePostEffect();
    return;
  }
  const engine::Color red = FlashColor(ColorConstants::red);
  const float t = engine::Mathf::Clamp01(redPercent);
  ForEachCell(r, [&](AsciiCellProcedural& cell) {
    // Blends from the colours the cell has now, so at 0.5 each cell is halfway between its own
    // colour and red.
    cell.SetForeground(engine::Color::Lerp(cell.GetForeground(), red, t));
    cell.SetBackground(engine::Color::Lerp(cell.GetBackground(), red, t));
  });
}

// ---- Experience.

void ExperiencePotionActivationState::ReadFields(const engine::TemplateFields& fields) {
  FlashingPotionActivationState::ReadFields(fields);
  experienceBuff = ReadPath(fields, "experienceBuff", experienceBuff);
}

void ExperiencePotionActivationState::UpdateTic() {
  FlashingPotionActivationState::UpdateTic();
  const int32_t count = MorphCount();
  if (count == 12) {
    AddPostEffect();
  } else if (count == 15) {
    AddBuff(experienceBuff);
    // A second flash: the one added at 12 removes itself when drawn, so it has to be added again.
    AddPostEffect();
  } else if (count == DONE_AT) {
    SetState(Done);
  }
}

void ExperiencePotionActivationState::ApplyPostEffect(AsciiRenderProcedural& r) {
  // A flash of one frame.
  RemovePostEffect();
  const engine::Color white = FlashColor(ColorConstants::white);
  ForEachCell(r, [&](AsciiCellProcedural& cell) {
    cell.SetForeground(white);
    cell.SetBackground(white);
  });
}

// ---- Lightning.

void LightningPotionActivationState::ReadFields(const engine::TemplateFields& fields) {
  BasePotionActivationState::ReadFields(fields);
  lightningCloudPrefab = ReadPath(fields, "lightningCloudPrefab", lightningCloudPrefab);
}

void LightningPotionActivationState::SetState(const State& newState) {
  // The base makes the change first; the branches below are what happens on entering the new
  // state. States are compared by address, so each must remain a single shared object.
  BasePotionActivationState::SetState(newState);
  if (&newState == &LightningState::Sweeping) {
    Hero* hero = TheHero();
    Level* level = ActorRun::TheLevel();
    engine::GameObject* obj = hero && level && !lightningCloudPrefab.empty()
                                  ? Utils::InstantiatePrefab(lightningCloudPrefab)
                                  : nullptr;
    auto* made = obj ? obj->GetComponent<Decoration>() : nullptr;
    if (made) {
      made->PositionX = hero->PositionX;
      made->PositionY = hero->PositionY;
      // One row off the hero's own.
      made->PositionZ = hero->PositionZ + 1;
      level->AddCharacter(made);
    } else if (obj) {
      engine::World::Get().Destroy(obj);
    }
    // Empty when no cloud could be made; the sweep and the strike still run their course without
    // it.
    cloud = engine::Handle<Decoration>(made);
  } else if (&newState == &LightningState::Damaging) {
    StrikeFoes();
  } else if (&newState == &Done) {
    // Runs on every change to Done made through SetState, including one in the middle of the
    // sweep. The cloud may have died or gone already, hence the handle and the Alive test.
    if (Decoration* c = cloud.get(); c && c->Alive()) c->Die(Character::DeathReason::DecorationCleanup);
    cloud = engine::Handle<Decoration>();
  }
}

void LightningPotionActivationState::UpdateTic() {
  BasePotionActivationState::UpdateTic();
  // The else-if chain handles one state per tic, so a state entered here is first stepped on the
  // next tic. The drink takes 13 tics of animation, 90 of sweep and 10 of damage.
  if (currentState == &PotionState::BottleMorphing) {
    if (stateElapsedTics == SWEEP_AT) SetState(LightningState::Sweeping);
  } else if (currentState == &LightningState::Sweeping) {
    // The cloud moves one column right on even tics; 88 is the last that moves it, as 90 starts
    // the damage instead.
    if (stateElapsedTics % 2 == 0 && stateElapsedTics < SWEEP_TICS) {
      if (Decoration* c = cloud.get()) ++c->PositionX;
    }
    if (stateElapsedTics == SWEEP_TICS) SetState(LightningState::Damaging);
  } else if (currentState == &LightningState::Damaging) {
    if (stateElapsedTics == DAMAGE_TICS) SetState(Done);
  }
}

void LightningPotionActivationState::StrikeFoes() {
  Hero* hero = TheHero();
  Level* level = ActorRun::TheLevel();
  if (!hero || !level) return;
  // A copy: a foe that dies may leave the list.
  const std::vector<engine::Handle<Enemy>> foes = level->enemies;
  // Widened to 64 bits so that adding REACH cannot overflow. With the hero at column 10, a foe at
  // 79 is struck and one at 80 is not.
  const int64_t reach = static_cast<int64_t>(hero->PositionX) + REACH;
  for (const engine::Handle<Enemy>& handle : foes) {
    Enemy* foe = handle.get();
    // Checked at each turn of the loop, since an earlier hit may have killed or removed a foe
    // still in the copy.
    if (!foe || !foe->Alive() || foe->PositionX > reach) continue;
    Damage damage;
    damage.type = Damage::Type::Super;
    damage.amount = DAMAGE_AMOUNT;
    damage.isCritical = true;
    damage.Owner = engine::Handle<Character>(hero);
    damage.tags = TagList{u"lightning_potion"};
    foe->InflictDamage(damage);
  }
}

}  // namespace glyphrun
