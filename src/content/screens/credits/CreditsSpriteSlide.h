// A credits slide of ASCII pictures shown in turn, each for its own tics at its own offset from
// the centre; a press jumps twelve pictures ahead, or ends the slide on its last.
#pragma once

#include <string>
#include <vector>

#include "content/screens/credits/CreditsASlide.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiSprite;

class CreditsSpriteSlide : public CreditsASlide {
 public:
  struct SpriteEntry {
    engine::Handle<AsciiSprite> sprite;
    // The entry's tic at which the picture's animations restart; 0: when the entry begins.
    int anmPlayDelay = 0;
    int ticDuration = 30;
    int x = 0;
    int y = 0;
  };

  static constexpr int PRESS_JUMP = 12;

  bool showAllTogether = true;
  std::vector<SpriteEntry> spriteEntries;
  int elapsedTics = 0;
  int spriteIndex = -1;
  const SpriteEntry* currentSpriteEntry = nullptr;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void ResetSlide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // A slide without entries has nothing to wait for.
  [[nodiscard]] bool IsDone() override;

 private:
  void NextEntry();
  static void RestartAnimations(const SpriteEntry& entry);
  [[nodiscard]] bool OnLastEntry() const { return spriteIndex == static_cast<int>(spriteEntries.size()) - 1; }

  std::vector<std::string> spritePaths_;
  bool reportedEmpty_ = false;
};

}  // namespace glyphrun
