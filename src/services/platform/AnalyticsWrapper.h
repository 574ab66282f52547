// Hands named events, with the parameters gathered for them, to the analytics service. On
// this desktop the service is a recording sink (and, with --trace-analytics, a trace line).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace glyphrun {

struct AnalyticsParam {
  std::string key;
  std::variant<int64_t, std::string, double> value;
  // "k=v".
  [[nodiscard]] std::string ToString() const;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;
  // "NAME k=v k=v".
  [[nodiscard]] std::string ToString() const;
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void LogEvent(const AnalyticsEvent& event) = 0;
};

// Keeps the latest events (a bounded list) and passes each to the trace, when set.
class RecordingAnalyticsService : public IAnalyticsService {
 public:
  static constexpr size_t KEPT = 256;
  void LogEvent(const AnalyticsEvent& event) override;
  std::deque<AnalyticsEvent> events;
  std::function<void(const std::string&)> trace;
};

class AnalyticsWrapper {
 public:
  static void AddEventParam(const std::string& key, int32_t value);
  static void AddEventParam(const std::string& key, const std::string& value);
  static void AddEventParam(const std::string& key, double value);
  // The gathered parameters go with the event and the list empties.
  static void CustomEvent(const std::string& eventName);
  // An event of no parameters: a pending list stays for the next event that carries some.
  static void NamedEvent(const std::string& eventName);

  static inline std::vector<AnalyticsParam> params;
  // The service the events go to; the recording sink unless a test or the start-up swaps it.
  [[nodiscard]] static IAnalyticsService& Service();
  static void SetService(std::shared_ptr<IAnalyticsService> service);
  // The recording sink in use, or null when another service stands in.
  [[nodiscard]] static RecordingAnalyticsService* Recording();
  static void ResetForTests();

 private:
  static std::shared_ptr<IAnalyticsService>& ServicePtr();
};

}  // namespace glyphrun
