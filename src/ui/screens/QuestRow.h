// One location row of the location screen: its quest and the star difficulty it shows.
#pragma once

#include <cstdint>
#include <memory>

namespace glyphrun {

namespace Data {
struct Quest;
}

class QuestRow {
 public:
  // The quest whose run the player left the screen for, shown as in progress.
  static inline std::shared_ptr<Data::Quest> questInProgress;

  std::shared_ptr<Data::Quest> questData;
  int32_t shownStarDifficulty = 0;

  void SetStarDifficulty(int32_t difficulty, bool /*animated*/) { shownStarDifficulty = difficulty; }
};

}  // namespace glyphrun
