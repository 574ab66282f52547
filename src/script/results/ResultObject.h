// The success-or-failure record of a lookup that must not throw: the value, or the message
// that the failed lookup would have raised.
#pragma once

#include <string>
#include <utility>

#include "script/types/Value.h"

namespace Runeweave {

class ResultObject {
 public:
  [[nodiscard]] static ResultObject Success(Value data) {
    ResultObject result;
    result.IsSuccess = true;
    result.Data = std::move(data);
    return result;
  }
  [[nodiscard]] static ResultObject Failure(std::u16string error) {
    ResultObject result;
    result.ErrorMessage = std::move(error);
    return result;
  }
  [[nodiscard]] bool IsFailure() const { return !IsSuccess; }

  bool IsSuccess = false;
  Value Data;
  std::u16string ErrorMessage;
};

}  // namespace Runeweave
