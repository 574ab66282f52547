// The counter of pending asynchronous loads that fades wait for. For now only what the
// foundation asks of it: a record per load that is marked complete; nothing is ever busy.
#pragma once

#include <string_view>

namespace glyphrun {

class LoadingAccountant {
 public:
  // Starts tracking a load; the caller marks the returned record complete when it ends.
  static LoadingAccountant& Add(std::string_view /*debugId*/) {
    static LoadingAccountant record;
    return record;
  }
  void MarkComplete() {}
  [[nodiscard]] static bool IsBusy() { return false; }
};

}  // namespace glyphrun
