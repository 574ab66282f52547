// A slave of the bronze mine: shuffles left a column at a time, comes round again from the
// right once off the screen, cheers when a slave master dies near him and cowers, or is seized
// by the tongue, once a tremor near the camera has lasted a while.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actors/Decoration.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;

class BronzeMineSlave : public Decoration {
 public:
  enum class State : int32_t { Normal = 0, Celebrating = 1, Afraid = 2, TonguePre = 3, Tongue = 4 };

  static constexpr std::u16string_view SLAVE_MASTER_ID = u"slave_master";
  // A tremor is felt this many columns right of the camera at most, for this many tics.
  static constexpr int32_t TREMOR_DISTANCE = 30;
  static constexpr int32_t TREMOR_TICS = 30;
  // Slaves deeper than this stay out of the tongue's reach.
  static constexpr int32_t TONGUE_MAX_Z = 11;

  int32_t ticsPerMove = 40;
  int32_t wrapAroundX = 100;
  bool wrapsAround = true;
  int32_t cheerDistance = 23;
  std::vector<engine::Handle<AsciiSprite>> celebratingSprites;
  engine::Handle<AsciiSprite> afraidSprite;
  engine::Handle<AsciiAnimation> tongueAnimation;
  State currentState = State::Normal;
  int32_t elapsedTics = 0;
  engine::Handle<AsciiSprite> defaultSprite;
  int32_t tremorCount = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  using Character::Die;
  void Die(DeathReason reason, const Damage* damage) override;

  void SetState(State newState);

 private:
  void Reset();
  void HandleCharacterDied(Character* character);

  std::vector<std::string> celebratingPaths_;
  std::string afraidPath_, tonguePath_;
  engine::ScopedSubscription died_;
};

}  // namespace glyphrun
