// The published event data: asked of the web service when the controller is created,
// accepted only when newer than the game and signed with the shared salt, kept in the
// preferences and used from there only when the service cannot be reached.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "foundation/Version.h"

namespace glyphrun {

class RemoteEventDataController : public engine::Component, public engine::Singleton<RemoteEventDataController> {
 public:
  // The record; its arrays hold each element's own record text, as the events read them.
  struct RemoteData {
    Version version;
    std::optional<std::u16string> checksum;
    std::optional<std::vector<std::u16string>> events;
    std::optional<std::vector<std::u16string>> bonusCollect;
    std::optional<std::vector<std::u16string>> scheduleGenerators;
    std::optional<std::vector<std::u16string>> baseSchedules;

    // Raises FormatError for a malformed array.
    [[nodiscard]] static RemoteData FromString(std::u16string_view text);
    [[nodiscard]] std::u16string ToString() const;
  };
  using RemoteEventData = RemoteData;
  using Callback = std::function<void(bool isRemoteDataNewer, const RemoteData* eventData)>;

  static constexpr const char* PLAYER_PREFS_KEY = "remote_event_data";
  static constexpr double REQUEST_TIMEOUT_SECONDS = 6.0;

  // None: no controller was made (tests that build no start-up); the shipped data serves.
  static inline RemoteEventDataController* singleton = nullptr;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void GetEventData(Callback callback);
  [[nodiscard]] std::u16string ComputeChecksum(const RemoteData& data) const;
  // A developer check with no caller in the game: the record of the data in memory writes,
  // reads back and writes again to the same text.
  void Test();

  // The reply salt of the checksum; a template value shared with the service, never logged.
  std::u16string outputSalt;
  bool isLoading = false;
  std::optional<RemoteData> remoteData;
  engine::Event<const RemoteData*> OnLoadingComplete;
};

// Private values of a build; none on this one.
struct PrivateValues {
  [[nodiscard]] static std::u16string GetValue(std::u16string_view /*key*/) { return {}; }
};

}  // namespace glyphrun
