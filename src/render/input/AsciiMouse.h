// The pointer on the grid. For now only which half of its cell the pointer is in, which
// the grid's interaction layer reads; the pointer's per-tic state comes with its input.
#pragma once

namespace glyphrun {

class AsciiMouse {
 public:
  static inline AsciiMouse* singleton = nullptr;

  bool subCellIsCursorLeft = false;
  bool subCellIsCursorRight = false;
  bool subCellIsCursorTop = false;
  bool subCellIsCursorBottom = false;
};

}  // namespace glyphrun
