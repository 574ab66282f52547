// The downloaded event data: records, schedule generators, base schedules and bonus collects.
// There is no event server on this desktop yet: nothing loads, so the scene's own defaults hold.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace glyphrun {

class RemoteEventDataController {
 public:
  // The arrays as record texts, each element one record; an absent array stays unset.
  struct RemoteData {
    std::optional<std::vector<std::u16string>> events;
    std::optional<std::vector<std::u16string>> scheduleGenerators;
    std::optional<std::vector<std::u16string>> baseSchedules;
    std::optional<std::vector<std::u16string>> bonusCollect;
  };

  // None: no download was ever started (the controller does not exist).
  static inline RemoteEventDataController* singleton = nullptr;

  bool isLoading = false;
  // Set when the downloaded data is newer than what the game holds.
  std::optional<RemoteData> remoteData;
  // Raised once when loading ends, with the data or none.
  engine::Event<const RemoteData*> OnLoadingComplete;
};

// Whether a newer game version is out. Nothing checks on this desktop: never.
class RemoteVersionCheckController {
 public:
  static inline RemoteVersionCheckController* singleton = nullptr;
  bool newVersionAvailable = false;
  std::u16string newVersionValue;  // the version's text, "4.33.0"
};

}  // namespace glyphrun
