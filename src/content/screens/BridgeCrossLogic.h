// The mended bridge's location: it offers the skip button once the temple has been played.
#pragma once

#include <string>
#include <string_view>

#include "actors/Decoration.h"
#include "content/screens/SceneSkipButton.h"

namespace glyphrun {

class BridgeCrossLogic : public Decoration, public SceneSkipButton {
 public:
  static constexpr std::u16string_view SKIP_AFTER_QUEST = u"temple";

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string skipPath_;
};

}  // namespace glyphrun
