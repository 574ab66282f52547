// A developer screen (--text-sample) of text lines in many scripts, drawn with the text
// primitives so that the Unicode overlay can be looked at and tested in every front end.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiRenderProcedural;

class TextSample : public engine::Component {
 public:
  AsciiRenderProcedural* renderer = nullptr;

  TextSample();
  void Start() override;
  void Update() override;

 private:
  std::vector<AsciiString> lines_;
  AsciiMultiColorTextBox box_;
};

}  // namespace glyphrun
