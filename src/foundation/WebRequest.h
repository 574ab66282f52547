// One HTTP form POST or HTTPS GET over libcurl's multi interface: started at once, advanced
// without blocking by Poll() once per frame, ended by its time-out at the latest.
#pragma once

#include <memory>
#include <string>

#include "foundation/WebForm.h"

namespace glyphrun {

class WebRequest {
 public:
  enum class Status { Running, Succeeded, Failed };

  // An empty URL or one that is not http(s) fails at once.
  [[nodiscard]] static std::unique_ptr<WebRequest> PostForm(const std::string& url, const WebForm& form,
                                                            double timeoutSeconds);
  // A GET over https only: certificates checked (against `caFile` when one is named, else the
  // system's), no redirects, at most `maxBytes` of reply.
  [[nodiscard]] static std::unique_ptr<WebRequest> GetHttps(const std::string& url, double timeoutSeconds,
                                                            size_t maxBytes, const std::string& caFile = {});
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Advances the transfer; Succeeded needs a 2xx reply.
  Status Poll();
  // Waits up to the given milliseconds for network activity (tests and tools; the game polls).
  void WaitForActivity(int milliseconds);
  [[nodiscard]] Status status() const { return status_; }
  [[nodiscard]] long responseCode() const { return responseCode_; }
  // At most MAX_BODY bytes; a longer reply fails.
  [[nodiscard]] const std::string& body() const { return body_; }
  [[nodiscard]] const std::string& error() const { return error_; }

  static constexpr size_t MAX_BODY = 1 << 20;

 private:
  WebRequest() = default;
  struct Handles;
  static size_t Write(char* data, size_t size, size_t count, void* self);
  // The handles with the options every request shares; false (and failed) when curl refuses.
  bool Begin(const std::string& url, double timeoutSeconds);
  bool Add();

  size_t maxBody_ = MAX_BODY;

  std::unique_ptr<Handles> handles_;
  std::string postData_;
  std::string body_;
  std::string error_;
  long responseCode_ = 0;
  Status status_ = Status::Running;
};

}  // namespace glyphrun
