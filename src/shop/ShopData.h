// What the state machine reads of a shop record: its name and icon.
#pragma once

#include <string>

namespace glyphrun {

struct ShopData {
  std::u16string id;
  std::u16string name;
  std::u16string iconId;
};

}  // namespace glyphrun
