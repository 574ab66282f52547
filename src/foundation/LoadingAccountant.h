// The counter of pending asynchronous loads that fades wait for: one pooled record per load,
// marked complete when the load ends, and dropped with a warning after TIMEOUT seconds.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glyphrun {

class LoadingAccountant {
 public:
  static constexpr float TIMEOUT = 10.0f;

  bool isComplete = false;
  std::string debugId;
  // Seconds since the application started, when tracking began.
  float startTimestamp = 0;

  // Starts tracking a load; the caller marks the returned record complete when it ends. The
  // record stays valid for the whole run.
  static LoadingAccountant& Add(std::string_view debugId);
  // Ends tracking and recycles the record; a record already complete is left alone.
  void MarkComplete();
  // True while loads are pending, after timing out (with a warning) those older than TIMEOUT.
  [[nodiscard]] static bool IsBusy();

  [[nodiscard]] static const std::vector<LoadingAccountant*>& activeObjects() { return active_; }
  static void ResetForTests();

 private:
  // Every record ever made; the active list and the pool point into it.
  static inline std::vector<std::unique_ptr<LoadingAccountant>> records_;
  static inline std::vector<LoadingAccountant*> active_;
  static inline std::vector<LoadingAccountant*> pool_;
};

}  // namespace glyphrun
