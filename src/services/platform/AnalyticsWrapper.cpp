// The parameter list and the recording sink.
#include "services/platform/AnalyticsWrapper.h"


namespace glyphrun {

// Collects event parameters in one static list and passes finished events to a replaceable
// service. AddEventParam appends, CustomEvent sends the list and empties it, and NamedEvent goes
// past it untouched. The default service keeps recent events in memory and can trace them as text,
// built from the ToString methods here.
std::string AnalyticsParam::ToString() const {
  struct Writer {
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(const std::string& v) const { return v; }
    // std::to_string prints six decimals, so 0.5 reads "0.500000".
    std::string operator()(double v) const { return std::to_string(v); }
  };
  return key + "=" + std::visit(Writer{}, value);
}

std::string AnalyticsEvent::ToString() const {
  std::string line = name;
  for (const AnalyticsParam& p : params) line += " " + p.ToString();
  return line;
}

void RecordingAnalyticsService::LogEvent(const AnalyticsEvent& event) {
  // Added first, then trimmed from the front: the 257th event pushes out the oldest.
  events.push_back(event);
  while (events.size() > KEPT) events.pop_front();
  if (trace) trace("analytics: " + event.ToString());
}

std::shared_ptr<IAnalyticsService>& AnalyticsWrapper::ServicePtr() {
  static std::shared_ptr<IAnalyticsService> service = std::make_shared<RecordingAnalyticsService>();
  return service;
}

IAnalyticsService& AnalyticsWrapper::Service() { return *ServicePtr(); }

void AnalyticsWrapper::SetService(std::shared_ptr<IAnalyticsService> service) {
  // Null installs a new recording sink, with no events and no trace set.
  ServicePtr() = service ? std::move(service) : std::make_shared<RecordingAnalyticsService>();
}

RecordingAnalyticsService* AnalyticsWrapper::Recording() {
  return dynamic_cast<RecordingAnalyticsService*>(ServicePtr().get());
}

void AnalyticsWrapper::ResetForTests() {
  params.clear();
  SetService(nullptr);
}

void AnalyticsWrapper::AddEventParam(const std::string& key, int32_t value) {
  // Widened because the variant holds int64_t as its only integer type.
  params.push_back({key, static_cast<int64_t>(value)});
}

void AnalyticsWrapper::AddEventParam(const std::string& key, const std::string& value) {
  params.push_back({key, value});
}

void AnalyticsWrapper::AddEventParam(const std::string& key, double value) { params.push_back({key, value}); }

void AnalyticsWrapper::NamedEvent(const std::string& eventName) { Service().LogEvent({eventName, {}}); }

void AnalyticsWrapper::CustomEvent(const std::string& eventName) {
  if (params.empty()) {
    Service().LogEvent({eventName, {}});
    return;
  }
  AnalyticsEvent event{eventName, params};
  // Emptied before the service is called, on the strength of the copy in event: a service that
  // throws or sends events itself leaves no old parameters behind.
  params.clear();
  Service().LogEvent(event);
}

}  // namespace glyphrun
