// The redemption requests: form POSTs polled once per frame.
#include "services/CodeRedemptionServices.h"

#include "engine/Tasks.h"
#include "engine/Text.h"
#include "foundation/ServerConfig.h"
#include "foundation/Utils.h"
#include "foundation/WebForm.h"
#include "foundation/WebRequest.h"
#include "foundation/Features.h"

namespace glyphrun {

// Posts a redemption code to the server and hands the outcome to a callback. Both public requests
// go through Send, which polls its request until it ends; neither keeps state in the component.
std::string CodeRedemptionServices::Url(std::string_view endpoint) {
  return ServerConfig::ServicesUrl(endpoint);
}

// Calls done without testing it, so a callable must be passed, even an empty lambda. A failed
// request is logged and reported as false with an empty body.
void CodeRedemptionServices::Send(std::string_view endpoint, const std::u16string& code,
                                  std::function<void(bool ok, const std::string& body)> done) {
  WebForm form = Utils::GetWWWForm(false);
  form.AddField("code", code);
  form.AddField("version", Features::VERSION.ToString());
  std::shared_ptr<WebRequest> request = WebRequest::PostForm(Url(endpoint), form, REQUEST_TIMEOUT_SECONDS);
  // Holds the request by shared pointer, so it outlives this call while the task polls it.
  const auto finish = [request, done] {
    const bool ok = request->status() == WebRequest::Status::Succeeded;
    if (!ok) Utils::LogError("[CodeRedemptionServices] " + request->error());
    done(ok, ok ? request->body() : std::string());
  };
  // A request that has already ended calls done before Send returns; callers must be ready for
  // that.
  if (request->status() != WebRequest::Status::Running) {
    finish();
    return;
  }
  // Requests are not retried and may overlap: each polls on its own.
  engine::Tasks::Start(this, [request, finish] {
    if (request->Poll() == WebRequest::Status::Running) return true;
    finish();
    return false;
  });
}

void CodeRedemptionServices::SetCode(const std::u16string& code) {
  Send("code.php", code, [](bool, const std::string&) {});
}

// A successful but empty reply reaches the callback as the same empty text as a failure.
void CodeRedemptionServices::GetRedemptionToken(const std::u16string& code,
                                                std::function<void(const std::u16string&)> callback) {
  Send("redeem.php", code, [callback = std::move(callback)](bool ok, const std::string& body) {
    if (callback) callback(ok ? engine::Utf8ToUtf16(body) : std::u16string());
  });
}

}  // namespace glyphrun
