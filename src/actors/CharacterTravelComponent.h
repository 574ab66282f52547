// A drift with a fixed velocity in cells per tic, for a set number of tics (and one more):
// fractions carry over between tics and whole cells are stepped one by one.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;

class CharacterTravelComponent : public engine::Component {
 public:
  int32_t durationTics = 0;
  float velocityX = 0;
  float velocityY = 0;
  float velocityZ = 0;
  float f_x = 0;
  float f_y = 0;
  float f_z = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // One tic of the drift.
  void Travel();

 protected:
  // The actor it moves, on its own object.
  [[nodiscard]] virtual Character* FindMoved() const;

 private:
  engine::Handle<Character> moved_;
};

}  // namespace glyphrun
