// The modifiers only the staffs put on the hero: frozen (hits from attackers do nothing),
// the infernal burn, berserk (every owned hit grows, the hero's and the foes'), the protection
// that swallows the next debuff, and the lock on changing weapons.
#pragma once

#include "actors/DebuffStatMod.h"
#include "actors/DotStatModifier.h"

namespace glyphrun {

class BuffFrozenStatMod : public DebuffStatMod {
 public:
  void Init() override;
  void End() override;
};

// A kind of its own for the infernal template; it burns like any damage over time.
class BuffInfernal : public DotStatModifier {};

class BuffStaffBerserkStatMod : public DebuffStatMod {
 public:
  void Init() override;
  void End() override;
  // ceil(base / 100 x amount) more; only owned hits of at least 1 that are not damage over time.
  [[nodiscard]] static int32_t Amplified(int32_t amount, float baseValue);
};

class BuffStaffProtectionStatMod : public DebuffStatMod {
 public:
  void Init() override;
  void End() override;
};

class DebuffWeaponSwapLockStatMod : public DebuffStatMod {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
