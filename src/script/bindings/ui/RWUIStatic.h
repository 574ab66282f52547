// The `ui` object of every machine: the script-built controls' entry point. Until the script
// UI layer lands it has no members.
#pragma once

#include "script/types/RuneweaveObject.h"

namespace glyphrun {

class RWUIStatic : public Runeweave::RuneweaveObject {
 public:
  RWUIStatic() : RuneweaveObject(u"ui", nullptr) {}
};

}  // namespace glyphrun
