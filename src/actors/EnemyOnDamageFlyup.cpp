// The fly-up text and the arrow, which bobs over three rows with the engine's game time.
#include "actors/EnemyOnDamageFlyup.h"

#include <cmath>

#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

// Reacts to a hit on the foe in two ways: a text floats up from the attacker at once, and doArrow
// makes every later drawing of the foe add a red arrow. Damage without an owner triggers neither.
void EnemyOnDamageFlyup::Awake() {
  foe_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  Enemy* foe = foe_.get();
  if (!foe) return;
  Character::OnCharacterTookDamage.Subscribe(this, [this](Character* c, const Damage& damage) {
    Character* attacker = damage.Owner.get();
    if (!foe_ || c != foe_.get() || !attacker) return;
    std::u16string text;
    try {
      text = Format(Te::xt(u"tid_ability_damage_flyup"), u"-1");
    } catch (const FormatError& e) {
      Utils::LogError(u"tid_ability_damage_flyup: " + engine::Utf8ToUtf16(e.what()));
    }
    if (!text.empty()) attacker->ShowFloatingText(text, 0);
    doArrow = true;
  });
  foe->OnPostDrawCharacter.Subscribe(this, [this](Character*, AsciiRenderProcedural& r, int, int) {
    if (doArrow) DrawArrow(r);
  });
}

void EnemyOnDamageFlyup::DrawArrow(AsciiRenderProcedural& r) const {
  // The sine lies between -1 and 1, so k is -1, 0 or 1: on a grid 20 high the arrow moves between
  // rows 16 and 18.
  const int k = engine::Mathf::RoundToInt(std::sin(4.0f * engine::Time::time()));
  r.SetCell(11, r.height - 3 + k, SpecialSymbols::Map(u'\u2193'), ColorConstants::red);
}

}  // namespace glyphrun
