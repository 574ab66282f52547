// The moon guardian's template fields; its fight is the plain foe cycle for now.
#include "content/part2/bosses/LunaGuardian.h"

#include <iterator>

#include "actors/ActorFields.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Reads the guardian's child object names and tuning numbers from its template, then, when the
// object wakes, turns the names into handles to its weapons and sprites. The names wait in
// partPaths_, which runs parallel to this table, so ReadFields has to come before Awake. The order
// of the table is part of the code: Awake picks entries by number, 0, 3 and 7 for weapons and the
// others for sprites.
constexpr const char* PART_KEYS[] = {"punchWeapon",
                                     "punchCast",
                                     "punchPerf",
                                     "defenciveWeapon",
                                     "defenciveCast",
                                     "defencivePerf",
                                     "defenciveTransitionOut",
                                     "jumpWeapon",
                                     "jumpCast",
                                     "jumpPerf",
                                     "jumpTransitionOut"};

}  // namespace

void LunaGuardian::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  for (size_t i = 0; i < std::size(PART_KEYS); ++i)
    partPaths_[i] = engine::Utf16ToUtf8(fields.String(PART_KEYS[i]));
  punchLoopsPerCycle = fields.Int("punchLoopsPerCycle", punchLoopsPerCycle);
  defencivePoseArmor = fields.Int("defencivePoseArmor", defencivePoseArmor);
  ActorFields::ReadPosition(fields, "leftSidePos", leftSidePos);
  ActorFields::ReadPosition(fields, "rightSidePos", rightSidePos);
}

void LunaGuardian::Awake() {
  Enemy::Awake();
  // Taken after Enemy::Awake, so it holds the flag as the base class leaves it.
  baseImmobile = immobile;
  engine::GameObject& root = gameObject();
  engine::Handle<Weapon>* weapons[] = {&punchWeapon, &defenciveWeapon, &jumpWeapon};
  // Entry n here belongs to entry n of weapons: jumpWeapon is third and gets 7, the place of
  // "jumpWeapon" in PART_KEYS. A key inserted further up shifts these numbers and those in
  // spriteKeys.
  const int weaponKeys[] = {0, 3, 7};
  for (size_t i = 0; i < std::size(weapons); ++i)
    *weapons[i] = BossParts::Find<Weapon>(root, partPaths_[weaponKeys[i]], PART_KEYS[weaponKeys[i]]);
  engine::Handle<AsciiSprite>* sprites[] = {
      &punchCast, &punchPerf, &defenciveCast,    &defencivePerf, &defenciveTransitionOut,
      &jumpCast,  &jumpPerf,  &jumpTransitionOut};
  const int spriteKeys[] = {1, 2, 4, 5, 6, 8, 9, 10};
  for (size_t i = 0; i < std::size(sprites); ++i) {
    *sprites[i] = BossParts::Find<AsciiSprite>(root, partPaths_[spriteKeys[i]], PART_KEYS[spriteKeys[i]]);
    // The search can leave the handle empty, so only a sprite that was found is loaded.
    if (AsciiSprite* sprite = sprites[i]->get()) sprite->Load();
  }
}

}  // namespace glyphrun
