// The actor stand-in: reading its template, drawing its one glyph, and dying.
#include "actors/Character.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/FloatingText.h"
#include "game/level/Level.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/SpecialSymbols.h"

namespace glyphrun {

void Character::ReadFields(const engine::TemplateFields& fields) {
  id = fields.String("id", id);
  instanceId = fields.String("instanceId", instanceId);
  for (const std::u16string& tag : fields.Array("tags")) tags.push_back(tag);
  PositionX = fields.Int("x", PositionX);
  PositionY = fields.Int("y", PositionY);
  PositionZ = fields.Int("z", PositionZ);
  sortTiebreaker = fields.Int("sortTiebreaker", sortTiebreaker);
  Money = fields.Int("money", Money);
  Hitpoints = fields.Int("hitpoints", Hitpoints);
  requiredForLevelCompletion = fields.Bool("requiredForLevelCompletion", requiredForLevelCompletion);
  headPivotX = fields.Int("headPivotX", headPivotX);
  headPivotY = fields.Int("headPivotY", headPivotY);
  floatingTextPrefab =
      engine::Utf16ToUtf8(fields.String("floatingTextPrefab", engine::Utf8ToUtf16(floatingTextPrefab)));
  const std::u16string g = fields.String("glyph");
  if (!g.empty()) glyph = g[0];
}

void Character::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  lastDrawX = offsetX + PositionX;
  lastDrawY = offsetY + PositionZ - PositionY;
  if (hidden || glyph == 0) return;
  const int value = SpecialSymbols::Map(glyph);
  if (value >= 0) {
    r.SetCell(lastDrawX, lastDrawY, value);
  } else {
    r.SetCell(lastDrawX, lastDrawY, glyph);
  }
}

void Character::FireOnPostDraw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  OnPostDrawCharacter.Raise(this, r, offsetX + PositionX, offsetY + PositionZ - PositionY);
}

void Character::FireOnAddedToLevel() {
  if (OnAddedToLevel.Count() > 0) OnAddedToLevel.Raise(this);
}

void Character::ParseArguments(std::u16string_view sjson) {
  if (sjson.empty()) return;
  requiredForLevelCompletion =
      SlimJson::ParseBool(sjson, u"requiredForLevelCompletion", requiredForLevelCompletion);
}

void Character::Die(DeathReason reason) {
  if (!Alive) return;
  Alive = false;
  OnCharacterDied.Raise(this, reason, nullptr);
  if (GameStates* gs = GameStates::Singleton(); gs && gs->level) gs->level->RemoveCharacter(this);
  engine::World::Get().Destroy(&gameObject());
}

FloatingText* Character::ShowFloatingText(std::u16string_view message, int32_t delay) {
  if (floatingTextPrefab.empty()) return nullptr;
  engine::GameObject* obj = Utils::InstantiatePrefab(floatingTextPrefab);
  if (!obj) return nullptr;
  auto* text = obj->GetComponent<FloatingText>();
  if (!text) {
    Utils::LogError(u"Floating text template " + engine::Utf8ToUtf16(floatingTextPrefab) +
                    u" has no FloatingText.");
    engine::World::Get().Destroy(obj);
    return nullptr;
  }
  text->SetMessage(message);
  text->positionX = PositionX + headPivotX;
  text->positionY = PositionZ + headPivotY - PositionY;
  text->initialDelay = delay;
  if (GameStates* gs = GameStates::Singleton(); gs && gs->level) gs->level->AddObject(text);
  return text;
}

bool Character::HasTag(std::u16string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace glyphrun
