// The reads of a dotted name after its first part, shared by the tree walker and the
// interpreter so both report the same failures.
#pragma once

#include <cstdint>
#include <string>

#include "script/results/ResultObject.h"
#include "script/types/Atom.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/Value.h"

namespace Runeweave {

inline std::u16string NotAnObject(const Atom* id) {
  return u"Variable " + id->Text() + u" is being accessed but is not an object.";
}

// Reads ids[1] to ids[count - 1], each in the value before it, into `current`; false with
// `failure` set at the first link that is no object or whose read fails.
inline bool ReadMemberChain(Value& current, const Atom* const* ids, std::uint32_t count,
                            std::u16string& failure) {
  for (std::uint32_t i = 1; i < count; ++i) {
    if (!current.IsObject()) {
      failure = NotAnObject(ids[i - 1]);
      return false;
    }
    Ref<RuneweaveObject> holder(current.AsObject());
    ResultObject read = holder->GetVariableResult(ids[i]);
    if (read.IsFailure()) {
      failure = std::move(read.ErrorMessage);
      return false;
    }
    current = std::move(read.Data);
  }
  return true;
}

}  // namespace Runeweave
