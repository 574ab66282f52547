// The crash report: prepared text, form fields in their fixed order, and a request polled
// once per frame by a task owned by the controller.
#include "foundation/CrashReportController.h"

#include "engine/Tasks.h"
#include "foundation/ServerConfig.h"
#include "foundation/Utils.h"
#include "foundation/Features.h"

namespace glyphrun {

// Gathers short crumbs until an error arrives, then posts them with the error as one form.
// hasSentReport is the gate: while it is set, new crumbs are dropped and further reports are
// ignored, and only a failed request opens it again. The request lives in request_ from posting
// until its result has been read.
void CrashReportController::AddBreadcrumb(std::u16string_view crumb) {
  CrashReportController* c = singleton();
  if (c && !c->hasSentReport) c->breadcrumbs.emplace_back(crumb);
}

void CrashReportController::ClearBreadcrumbs() {
  if (CrashReportController* c = singleton()) c->breadcrumbs.clear();
}

bool CrashReportController::HasBreadcrumbs() {
  const CrashReportController* c = singleton();
  return c && !c->breadcrumbs.empty();
}

std::u16string CrashReportController::GetBreadcrumbsString() {
  const CrashReportController* c = singleton();
  return u"Breadcrumbs:" + (c ? Utils::Join(u",", c->breadcrumbs) : std::u16string());
}

void CrashReportController::SendReport(std::u16string errorStack) {
  if (hasSentReport) return;
  hasSentReport = true;
  for (size_t at = errorStack.find(PLACEHOLDER_LOCATION); at != std::u16string::npos;
       at = errorStack.find(PLACEHOLDER_LOCATION, at)) {
    // The search resumes at the same index because the text after the removed part has moved
    // there.
    errorStack.erase(at, PLACEHOLDER_LOCATION.size());
  }
  if (!breadcrumbs.empty()) errorStack = GetBreadcrumbsString() + u"\n  " + errorStack;
  if (!saveData.empty()) errorStack = u" * Has save data\n" + errorStack;

  WebForm form = Utils::GetWWWForm(false);
  form.AddField("err", errorStack);
  form.AddField("v", Features::VERSION.ToString());
  form.AddField("os", std::u16string_view(Features::OPERATING_SYSTEM_GLYPH));
  if (!saveData.empty()) form.AddField("sd", saveData);
  // Cleared only now, since both the note in the error text and the "sd" field depend on it.
  saveData.clear();

  request_ = WebRequest::PostForm(ServerConfig::ServicesUrl("crash.php"), form, REQUEST_TIMEOUT_SECONDS);
  auto finish = [this] {
    if (request_->status() == WebRequest::Status::Failed)
      hasSentReport = false;  // the next distinct error goes
    // Comes after the status check, because it destroys the request.
    request_.reset();
  };
  // A request that has already ended is settled here, without starting a task.
  if (request_->status() != WebRequest::Status::Running) {
    finish();
    return;
  }
  // Returning true keeps the task polling; false ends it.
  engine::Tasks::Start(this, [this, finish] {
    if (!request_) return false;
    if (request_->Poll() == WebRequest::Status::Running) return true;
    finish();
    return false;
  });
}

}  // namespace glyphrun
