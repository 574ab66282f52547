// A number that counts toward its target in the resource bar's steps, shown with "," between
// groups of three digits.
#pragma once

#include <cstdint>

#include "render/grid/AsciiString.h"

namespace glyphrun {

class IncreasingNumberString : public AsciiString {
 public:
  int64_t displayedValue = 0;
  int64_t targetValue = 0;

  // Shows value at once and counts from there.
  void Set(int64_t value, int64_t target);
  void UpdateTic();

 private:
  void Show();
};

}  // namespace glyphrun
