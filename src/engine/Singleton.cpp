// The registry of singleton slots and the report of expected ones that are missing.
#include "engine/Singleton.h"

#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {
// Lists the slots of the singleton types so they can be cleared and checked without knowing the
// types. A type's slot joins on its first use, through registration, instance() or Expect.
std::vector<detail::SingletonSlot*>& Slots() {
  static auto* slots = new std::vector<detail::SingletonSlot*>;
  return *slots;
}
}  // namespace

bool detail::missingReportsOn = false;

void detail::AddSingletonSlot(SingletonSlot* slot) {
  Slots().push_back(slot);
}

void detail::ReportMissing(SingletonSlot& slot) {
  // Marked before logging, so a read of the same type during the write cannot report again.
  slot.reported = true;
  Log::Write(LogSeverity::Error,
             "The start-up did not make the " + slot.expectedName + " that the game reads.");
}

void Singletons::ResetAll() {
  detail::missingReportsOn = false;
  for (auto* slot : Slots()) {
    slot->Clear();
    // expectedName is kept, so the type stays expected and can be reported afresh.
    slot->reported = false;
  }
}

void Singletons::ReportMissing(bool on) {
  detail::missingReportsOn = on;
  if (!on) return;
  for (auto* slot : Slots()) {
    if (!slot->expectedName.empty() && !slot->reported && !slot->Exists()) detail::ReportMissing(*slot);
  }
}

std::vector<std::string> Singletons::MissingExpected() {
  std::vector<std::string> names;
  for (const auto* slot : Slots()) {
    if (!slot->expectedName.empty() && !slot->Exists()) names.push_back(slot->expectedName);
  }
  return names;
}

}  // namespace engine
