// The loose stone in the bronze gate's picture: each tap shows its next page, a tap on the
// last lets it fall and shows the boomerang behind it, and a tap once that has been seen for
// a moment takes the boomerang and leaves an empty hole. The gate screen ticks and draws it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class AsciiSprite;

class BronzeGateLooseStone : public engine::Component {
 public:
  enum class State : int32_t { WaitingForPress = 0, Boomerang = 1, Empty = 2 };

  static constexpr std::u16string_view FLAG_STONE_OPENED = u"bronze_gate_loose_stone_0";
  static constexpr std::u16string_view FLAG_BOOMERANG_COLLECTED = u"bronze_gate_loose_stone_1";
  // A boomerang shown for fewer tics than this cannot be taken yet.
  static constexpr int32_t BOOMERANG_TICS = 10;

  engine::Handle<AsciiSprite> boomerangSprite;
  engine::Handle<AsciiAnimation> stoneFallingAnm;
  engine::Handle<AsciiSprite> mySprite;
  State currentState = State::WaitingForPress;
  int32_t stateElapsedTics = 0;
  bool showFallingStone = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  virtual void UpdateTic();
  virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

  void SetState(State newState);
  // Whether the cell lies in the tap box: from one column left of where the stone was last
  // drawn to seven right of it, from its top row to four below.
  [[nodiscard]] bool InTapBox(int x, int y) const;

 private:
  std::string boomerangPath_, fallingPath_;
};

}  // namespace glyphrun
