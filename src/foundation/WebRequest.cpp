// libcurl handles owned by RAII wrappers; the easy handle leaves the multi handle before
// either is cleaned up.
#include "foundation/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/Tasks.h"

namespace glyphrun {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHttp(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

struct WebRequest::Handles {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool added = false;
  ~Handles() {
    if (multi && easy && added) curl_multi_remove_handle(multi, easy);
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }
};

size_t WebRequest::Write(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  const size_t bytes = size * count;
  if (request->body_.size() + bytes > request->maxBody_) return 0;  // aborts the transfer
  request->body_.append(data, bytes);
  return bytes;
}

bool WebRequest::Begin(const std::string& url, double timeoutSeconds) {
  GlobalInit();
  handles_ = std::make_unique<Handles>();
  Handles& h = *handles_;
  h.multi = curl_multi_init();
  h.easy = curl_easy_init();
  if (!h.multi || !h.easy) {
    status_ = Status::Failed;
    error_ = "curl could not be initialised";
    return false;
  }
  const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0);
  curl_easy_setopt(h.easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h.easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h.easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h.easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h.easy, CURLOPT_WRITEFUNCTION, &WebRequest::Write);
  curl_easy_setopt(h.easy, CURLOPT_WRITEDATA, this);
  return true;
}

bool WebRequest::Add() {
  if (curl_multi_add_handle(handles_->multi, handles_->easy) != CURLM_OK) {
    status_ = Status::Failed;
    error_ = "curl refused the request";
    return false;
  }
  handles_->added = true;
  Poll();
  return true;
}

std::string WebRequest::EncodeQueryValue(std::string_view utf8Value) {
  WebForm form;
  form.AddField("v", utf8Value);
  return form.Encode().substr(2);
}

std::vector<std::string> WebRequest::NoCacheHeaders() {
  return {"Cache-Control: no-cache, no-store, must-revalidate", "Pragma: no-cache", "Expires: 0"};
}

bool WebRequest::CheckHttpUrl(const std::string& url) {
  if (!url.empty() && IsHttp(url)) return true;
  status_ = Status::Failed;
  error_ = url.empty() ? "no server address is configured" : "not an http(s) address";
  return false;
}

void WebRequest::SetHeaders(const std::vector<std::string>& headers, bool noExpect) {
  Handles& h = *handles_;
  for (const std::string& line : headers) {
    // A line break inside a header would start a header of the caller's choosing.
    if (line.find_first_of("\r\n") != std::string::npos) continue;
    h.headers = curl_slist_append(h.headers, line.c_str());
  }
  // An empty "Expect:" line keeps curl from waiting for a 100-continue on larger forms.
  if (noExpect) h.headers = curl_slist_append(h.headers, "Expect:");
  if (h.headers) curl_easy_setopt(h.easy, CURLOPT_HTTPHEADER, h.headers);
}

std::unique_ptr<WebRequest> WebRequest::Post(const std::string& url, const WebForm& form,
                                             const Options& options) {
  std::unique_ptr<WebRequest> request(new WebRequest());
  if (!request->CheckHttpUrl(url) || !request->Begin(url, options.timeoutSeconds)) return request;
  Handles& h = *request->handles_;
  request->postData_ = form.Encode();
  curl_easy_setopt(h.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h.easy, CURLOPT_POST, 1L);
  curl_easy_setopt(h.easy, CURLOPT_POSTFIELDS, request->postData_.c_str());
  curl_easy_setopt(h.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->postData_.size()));
  request->SetHeaders(options.headers, true);
  request->Add();
  return request;
}

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, const Options& options) {
  std::unique_ptr<WebRequest> request(new WebRequest());
  if (!request->CheckHttpUrl(url) || !request->Begin(url, options.timeoutSeconds)) return request;
  Handles& h = *request->handles_;
  curl_easy_setopt(h.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h.easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h.easy, CURLOPT_FOLLOWLOCATION, 0L);
  request->SetHeaders(options.headers, false);
  request->Add();
  return request;
}

void WebRequest::Start(std::unique_ptr<WebRequest> request, Done done, const engine::Object* owner) {
  std::shared_ptr<WebRequest> shared(std::move(request));
  if (shared->status() != Status::Running) {
    if (done) done(*shared);
    return;
  }
  engine::Tasks::Start(owner, [shared, done = std::move(done)]() mutable {
    if (shared->Poll() == Status::Running) return true;
    if (done) done(*shared);
    done = nullptr;
    shared.reset();
    return false;
  });
}

std::unique_ptr<WebRequest> WebRequest::GetHttps(const std::string& url, double timeoutSeconds,
                                                 size_t maxBytes, const std::string& caFile) {
  std::unique_ptr<WebRequest> request(new WebRequest());
  request->maxBody_ = maxBytes;
  if (url.rfind("https://", 0) != 0) {
    request->status_ = Status::Failed;
    request->error_ = "not an https address";
    return request;
  }
  if (!request->Begin(url, timeoutSeconds)) return request;
  Handles& h = *request->handles_;
  curl_easy_setopt(h.easy, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h.easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h.easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h.easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  if (!caFile.empty()) curl_easy_setopt(h.easy, CURLOPT_CAINFO, caFile.c_str());
  request->Add();
  return request;
}

WebRequest::~WebRequest() = default;

WebRequest::Status WebRequest::Poll() {
  if (status_ != Status::Running || !handles_) return status_;
  int running = 0;
  if (curl_multi_perform(handles_->multi, &running) != CURLM_OK) {
    status_ = Status::Failed;
    error_ = "curl multi interface failed";
    return status_;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(handles_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != handles_->easy) continue;
    const CURLcode result = message->data.result;
    curl_easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    if (result == CURLE_OK && responseCode_ >= 200 && responseCode_ < 300) {
      status_ = Status::Succeeded;
    } else {
      status_ = Status::Failed;
      error_ = result != CURLE_OK ? curl_easy_strerror(result) : "HTTP " + std::to_string(responseCode_);
    }
  }
  return status_;
}

void WebRequest::WaitForActivity(int milliseconds) {
  if (status_ != Status::Running || !handles_) return;
  int events = 0;
  curl_multi_poll(handles_->multi, nullptr, 0, milliseconds, &events);
}

}  // namespace glyphrun
