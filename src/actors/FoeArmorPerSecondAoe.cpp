// The aura's reach and armour rule, and its shields as a post effect of the game's grid.
#include "actors/FoeArmorPerSecondAoe.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

// Links a foe's tic to the armour of its neighbours and to what is drawn over them. UpdateArmor
// rebuilds affectedCharacters on each tic of the living owner, and ApplyPostEffect later reads
// that list to place the shields. ReadFields must run before Awake, which uses the stored path to
// find the shield sprite. The owner's death or this component's destruction takes the effect off
// the grid.
void FoeArmorPerSecondAoe::ReadFields(const engine::TemplateFields& fields) {
  aoeRange = fields.Int("aoeRange", aoeRange);
  armorGainPerTic = fields.Float("armorGainPerTic", armorGainPerTic);
  armorGainPerLevel = fields.Float("armorGainPerLevel", armorGainPerLevel);
  minTargetArmor = fields.Float("minTargetArmor", minTargetArmor);
  shieldPath_ = engine::Utf16ToUtf8(fields.String("targetShieldSprite"));
}

void FoeArmorPerSecondAoe::Awake() {
  myEnemy = engine::Handle<Enemy>(GetComponent<Enemy>());
  if (!shieldPath_.empty()) {
    engine::GameObject* child = gameObject().Find(shieldPath_);
    // When nothing is found the handle stays empty: ApplyPostEffect then draws nothing, while the
    // armour gain goes on.
    targetShieldSprite = engine::Handle<AsciiSprite>(child ? child->GetComponent<AsciiSprite>() : nullptr);
    if (!targetShieldSprite)
      Utils::LogError("Armour aura '" + name() + "' finds no sprite at \"" + shieldPath_ + "\"");
    if (AsciiSprite* shield = targetShieldSprite.get()) shield->Load();
  }
  if (Enemy* foe = myEnemy.get())
    tic_ = foe->OnUpdateTic.Subscribe(this, [this](Character*) { UpdateArmor(); });
  if (AsciiRenderProcedural* grid = ActorRun::TheRenderer()) {
    grid->AddPostEffect(this);
    // Kept so that LeaveRenderer removes the effect from the very grid it was added to.
    grid_ = engine::Handle<AsciiRenderProcedural>(grid);
  }
  died_ = Character::OnCharacterDied.Subscribe(
      this, [this](Character* c, Character::DeathReason, const Damage*) { HandleDied(c); });
}

void FoeArmorPerSecondAoe::OnDestroy() {
  LeaveRenderer();
  // The exchange empties the stored subscription as it is handed over. This has to happen before
  // myEnemy is reset, as the event belongs to that foe.
  if (Enemy* foe = myEnemy.get()) foe->OnUpdateTic.Unsubscribe(std::exchange(tic_, {}));
  Character::OnCharacterDied.Unsubscribe(std::exchange(died_, {}));
  myEnemy.reset();
}

void FoeArmorPerSecondAoe::LeaveRenderer() {
  if (AsciiRenderProcedural* grid = grid_.get()) grid->RemovePostEffect(this);
  // After death and then destruction, the second call finds no grid and does nothing.
  grid_.reset();
}

void FoeArmorPerSecondAoe::HandleDied(Character* character) {
  if (character && character == myEnemy.get()) LeaveRenderer();
}

void FoeArmorPerSecondAoe::UpdateArmor() {
  Enemy* own = myEnemy.get();
  if (!own || !own->Alive()) return;
  affectedCharacters.clear();
  const Level* level = ActorRun::TheLevel();
  if (!level) return;
  // With the default gains, a level 3 owner gives 10 + 3 = 13 per tic.
  const float gain = armorGainPerTic + armorGainPerLevel * static_cast<float>(own->level);
  // By index: a foe may join the list while the aura works.
  for (size_t i = 0; i < level->enemies.size(); ++i) {
    Enemy* foe = level->enemies[i].get();
    // Foes that share the owner's id are skipped, so auras of the same kind do not armour one
    // another.
    if (!foe || !foe->Alive() || foe == own || foe->id == own->id) continue;
    const float target = foe->MaxArmor > 0 ? foe->MaxArmor : minTargetArmor;
    if (std::llabs(static_cast<int64_t>(foe->PositionX) - own->PositionX) > aoeRange) continue;
    // A foe without a maximum, at 5 armour and a gain of 13, stops at the floor of 10. Armour
    // already above the target is left alone, not cut down to it.
    if (foe->Armor < target) foe->Armor = std::min(target, foe->Armor + gain);
    affectedCharacters.emplace_back(foe);
  }
}

void FoeArmorPerSecondAoe::ApplyPostEffect(AsciiRenderProcedural& r) {
  const GameStateId state = ActorRun::State();
  if (state != GameStateId::Playing && state != GameStateId::PlayPaused) return;
  AsciiSprite* shield = targetShieldSprite.get();
  if (!shield) return;
  for (const auto& handle : affectedCharacters) {
    // A foe may be gone between the aura's tic and this draw, so each handle is checked. The foe's
    // last drawn place is used, which keeps the shield on its image.
    if (const Enemy* foe = handle.get()) shield->Draw(r, foe->lastDrawX, foe->lastDrawY, 1.0f);
  }
}

}  // namespace glyphrun
