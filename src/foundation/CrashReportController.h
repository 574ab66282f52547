// Sends the first distinct error of the run home as a form (version, operating system and
// the breadcrumbs of the current tic), once per run unless sending fails.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "foundation/WebRequest.h"

namespace glyphrun {

class CrashReportController : public engine::Component, public engine::Singleton<CrashReportController> {
 public:
  static constexpr double REQUEST_TIMEOUT_SECONDS = 20.0;
  // The placeholder location lines of stack traces, removed before sending.
  static constexpr std::u16string_view PLACEHOLDER_LOCATION =
      u" [0x00000] in <00000000000000000000000000000000>:0";

  [[nodiscard]] static CrashReportController* singleton() { return instance(); }

  // The breadcrumbs of the singleton; without one these do nothing.
  static void AddBreadcrumb(std::u16string_view crumb);
  static void ClearBreadcrumbs();
  [[nodiscard]] static bool HasBreadcrumbs();
  // "Breadcrumbs:" followed by them joined with ",".
  [[nodiscard]] static std::u16string GetBreadcrumbsString();

  // Once per run: the report is posted to the server's "cs/crash.php" when one is
  // configured; a failed send (or no server) re-arms it for the next distinct error.
  void SendReport(std::u16string errorStack);
  void SetSaveData(std::u16string data) { saveData = std::move(data); }
  void DownloadReports() {}
  void ClearDatabase(std::u16string_view /*minVersionToRetain*/) {}

  // The request in flight, if any (tests wait on it).
  [[nodiscard]] WebRequest* pendingRequest() const { return request_.get(); }

  bool hasSentReport = false;
  std::vector<std::u16string> breadcrumbs;
  std::u16string saveData;

 private:
  std::unique_ptr<WebRequest> request_;
};

}  // namespace glyphrun
