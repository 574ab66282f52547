// A helmet over the foe's head that must be broken: drawn over the pivot symbol of the foe's
// picture, it breaks once the foe's armour is gone, which heals the foe to full once.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class Character;
class Enemy;
struct Damage;

class EnemyHelmet : public engine::Component {
 public:
  enum class State : int32_t { Normal = 0, Broken = 1 };

  std::u16string pivotSymbol = u"@";
  std::u16string replacementSymbol = u"\u00AF";
  // Child objects of the foe holding the two animations.
  engine::Handle<AsciiAnimation> helmetAnm;
  engine::Handle<AsciiAnimation> brokenAnm;
  std::u16string brokenSfx;
  int32_t searchOffsetX = 0;
  int32_t searchOffsetY = 0;
  int32_t searchOffsetWidth = 0;
  int32_t searchOffsetHeight = 0;
  State currentState = State::Normal;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  void HandleTookDamage(Character* character, const Damage& damage);
  void HandlePostDraw(AsciiRenderProcedural& r);

 private:
  engine::Handle<Enemy> foe_;
  std::string helmetPath_;
  std::string brokenPath_;
};

}  // namespace glyphrun
