// The typed sequence and the five-finger gesture.
#include "persistence/screens/CheatUnlockRuneweave.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "game/GameConfig.h"

namespace glyphrun {

// Raises OnCheat when the configured sequence is typed or five fingers rest in the configured
// cells. Awake takes both from the configuration; Update then feeds typed characters to
// TestCharacter or, on a frame without a new key press, checks the touches when a fifth finger
// joins four. sequenceIndex carries the typing progress from frame to frame, and lastTouches the
// previous touch count.
void CheatUnlockRuneweave::Awake() {
  const GameConfig* config = GameConfig::singleton();
  if (!config) return;
  const GameConfig::AccessCodes& codes = config->accessCodes;
  // Both forms must be whole sequences, or the typed sequence is off.
  if (codes.keySequence.size() == SEQUENCE_LENGTH && codes.keySequenceUpper.size() == SEQUENCE_LENGTH) {
    keySequence = codes.keySequence;
    KEYSEQUENCE = codes.keySequenceUpper;
  }
  if (codes.touchCells.size() == 5) touchCells = codes.touchCells;
}

void CheatUnlockRuneweave::FireCheatCompleted() {
  if (OnCheat.Count() > 0) OnCheat.Raise();
}

void CheatUnlockRuneweave::TestCharacter(char16_t c) {
  if (keySequence.size() != SEQUENCE_LENGTH || KEYSEQUENCE.size() != SEQUENCE_LENGTH) return;
  const auto at = static_cast<size_t>(sequenceIndex);
  // Either form is accepted at each place, so the two may be mixed within one run.
  if (at < SEQUENCE_LENGTH && (c == keySequence[at] || c == KEYSEQUENCE[at])) {
    if (at == SEQUENCE_LENGTH - 1) {
      sequenceIndex = 0;
      FireCheatCompleted();
    } else {
      ++sequenceIndex;
    }
    return;
  }
  // Only a wrong lower-case letter restarts; digits, capitals and the rest keep the place.
  if (c >= u'a' && c <= u'z') sequenceIndex = 0;
}

bool CheatUnlockRuneweave::MatchesArrangement(const std::vector<std::pair<float, float>>& touches, int width,
                                              int height) const {
  if (touchCells.size() != 5 || touches.size() != 5 || width <= 0 || height <= 0) return false;
  std::vector<int32_t> cells;
  for (const auto& [x, y] : touches) {
    // At width 900, x = 450 gives column 1, while x = 900 gives 3 and is clamped to 2. The cells
    // are numbered 0 to 8, row by row.
    const int column = std::clamp(static_cast<int>(x * 3 / static_cast<float>(width)), 0, 2);
    const int row = std::clamp(static_cast<int>(y * 3 / static_cast<float>(height)), 0, 2);
    cells.push_back(row * 3 + column);
  }
  std::vector<int32_t> wanted = touchCells;
  // Sorting makes the order of the fingers irrelevant but keeps repeats: two fingers in one cell
  // match only if the arrangement lists that cell twice.
  std::sort(cells.begin(), cells.end());
  std::sort(wanted.begin(), wanted.end());
  return cells == wanted;
}

void CheatUnlockRuneweave::Update() {
  using engine::Input;
  const int touches = Input::touchCount();
  if (Input::anyKeyDown()) {
    for (const char16_t c : Input::inputString()) TestCharacter(c);
  } else if (lastTouches == 4 && touches == 5) {
    std::vector<std::pair<float, float>> positions;
    for (int i = 0; i < touches; ++i) {
      const engine::Touch t = Input::GetTouch(i);
      // Rows count from the top edge; touch positions from the bottom.
      positions.emplace_back(t.position.x, static_cast<float>(engine::Screen::height()) - t.position.y);
    }
    if (MatchesArrangement(positions, engine::Screen::width(), engine::Screen::height())) FireCheatCompleted();
  }
  // Stored on every frame, also after key input, so a hand held down is tested once and not again
  // each frame.
  lastTouches = touches;
}

}  // namespace glyphrun
