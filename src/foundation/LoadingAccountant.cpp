// Pending asynchronous loads: the records, their recycling and the time-out.
#include "foundation/LoadingAccountant.h"

#include <algorithm>

#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/Utils.h"

namespace glyphrun {

LoadingAccountant& LoadingAccountant::Add(std::string_view debugId) {
  LoadingAccountant* record = nullptr;
  if (!pool_.empty()) {
    record = pool_.back();
    pool_.pop_back();
  } else {
    records_.push_back(std::make_unique<LoadingAccountant>());
    record = records_.back().get();
  }
  record->isComplete = false;
  record->debugId = std::string(debugId);
  record->startTimestamp = engine::Time::realtimeSinceStartup();
  active_.push_back(record);
  return *record;
}

void LoadingAccountant::MarkComplete() {
  // A late completion of a timed-out load must not end a load that reuses the record, so
  // a record is recycled once only: a second call finds it complete and does nothing.
  if (isComplete) return;
  std::erase(active_, this);
  debugId.clear();
  isComplete = true;
  startTimestamp = 0;
  pool_.push_back(this);
}

bool LoadingAccountant::IsBusy() {
  const float now = engine::Time::realtimeSinceStartup();
  for (size_t i = active_.size(); i-- > 0;) {
    LoadingAccountant* record = active_[i];
    if (now - record->startTimestamp < TIMEOUT) continue;
    Utils::LogWarning(u"[Loading Accountant] Timeout when loading " + engine::Utf8ToUtf16(record->debugId));
    // Retired rather than pooled: its load may still finish and mark it complete later.
    std::erase(active_, record);
    record->debugId.clear();
    record->isComplete = true;
    record->startTimestamp = 0;
  }
  return !active_.empty();
}

void LoadingAccountant::ResetForTests() {
  // Pending records are retired as a time-out retires them.
  for (LoadingAccountant* record : active_) {
    record->debugId.clear();
    record->isComplete = true;
    record->startTimestamp = 0;
  }
  active_.clear();
}

}  // namespace glyphrun
