// Watches, while enabled, for the hidden unlock typed on the keyboard or placed with five
// fingers, and raises OnCheat. The sequence and the arrangement come from the edition's
// configuration; without them nothing matches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace glyphrun {

class CheatUnlockRuneweave : public engine::Component {
 public:
  static constexpr size_t SEQUENCE_LENGTH = 6;

  engine::Event<> OnCheat;
  std::u16string keySequence;
  std::u16string KEYSEQUENCE;
  std::vector<int32_t> touchCells;
  int32_t sequenceIndex = 0;
  int32_t lastTouches = 0;

  // Takes the sequence and the arrangement from the edition's configuration.
  void Awake() override;
  void Update() override;

  void FireCheatCompleted();
  // One typed character against the sequence (the per-frame step calls it for each).
  void TestCharacter(char16_t c);
  // Whether five screen positions fill the arrangement's cells (width and height in pixels).
  [[nodiscard]] bool MatchesArrangement(const std::vector<std::pair<float, float>>& touches, int width,
                                        int height) const;
};

}  // namespace glyphrun
