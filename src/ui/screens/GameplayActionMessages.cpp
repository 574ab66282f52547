// The action message's count-down and drawing.
#include "ui/screens/GameplayActionMessages.h"

#include <vector>

#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/GridText.h"

namespace glyphrun {

void GameplayActionMessages::Update() {
  if (remainingTime > 0) remainingTime -= Utils::deltaTime();
}

void GameplayActionMessages::Draw(AsciiRenderProcedural& r) {
  if (remainingTime <= 0 || lastMessage.empty()) return;
  const std::vector<std::u16string> lines = Utils::BreakIntoLines(lastMessage, r.width > 2 ? r.width - 2 : 1);
  int y = 1;
  for (const std::u16string& line : lines) GridText::WriteCentered(r, r.width / 2, y++, line, lastColor);
}

}  // namespace glyphrun
