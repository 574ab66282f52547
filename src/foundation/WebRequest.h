// One HTTP(S) form POST or GET over libcurl's multi interface: started at once, advanced
// without blocking by Poll() once per frame, ended by its time-out at the latest.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/WebForm.h"

namespace engine {
class Object;
}

namespace glyphrun {

class WebRequest {
 public:
  enum class Status { Running, Succeeded, Failed };

  // libcurl waits for ever by default: every request carries a time-out.
  struct Options {
    double timeoutSeconds = 15.0;
    // "Name: value" lines sent with the request.
    std::vector<std::string> headers;
  };
  // "Cache-Control", "Pragma" and "Expires" lines that keep every cache out of a request.
  [[nodiscard]] static std::vector<std::string> NoCacheHeaders();
  // One value encoded for a query, as a form encodes its values.
  [[nodiscard]] static std::string EncodeQueryValue(std::string_view utf8Value);

  // A form POST over http or https, without the 100-continue handshake. An empty URL (no
  // server configured) or one that is not http(s) fails at once.
  [[nodiscard]] static std::unique_ptr<WebRequest> Post(const std::string& url, const WebForm& form,
                                                        const Options& options);
  // A GET over http or https; fails at once like Post.
  [[nodiscard]] static std::unique_ptr<WebRequest> Get(const std::string& url, const Options& options);
  // Polls the request once per frame (starting now) and calls done once, on the main thread,
  // when it has ended; the request is released after the callback. The owner, when given,
  // drops the request (without a call) when it is destroyed first.
  using Done = std::function<void(const WebRequest& request)>;
  static void Start(std::unique_ptr<WebRequest> request, Done done, const engine::Object* owner = nullptr);


  // An empty URL or one that is not http(s) fails at once.
  [[nodiscard]] static std::unique_ptr<WebRequest> PostForm(const std::string& url, const WebForm& form,
                                                            double timeoutSeconds) {
    return Post(url, form, Options{timeoutSeconds, {}});
  }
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
  [[nodiscard]] bool succeeded() const { return status_ == Status::Succeeded; }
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
  // Fails the request at once unless the URL is http(s).
  bool CheckHttpUrl(const std::string& url);
  void SetHeaders(const std::vector<std::string>& headers, bool noExpect);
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
