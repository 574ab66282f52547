// libcurl handles owned by RAII wrappers; the easy handle leaves the multi handle before
// either is cleaned up. libcurl is loaded on the first request: with it come TLS, Kerberos,
// LDAP and SSH libraries (4 MB resident) that a game which never goes online has no use for.
#include "foundation/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <type_traits>

#include "engine/Tasks.h"

namespace glyphrun {

namespace {

// Runs HTTP transfers step by step, with one multi and one easy handle per request, through
// function pointers taken from libcurl on first use. Post, Get and GetHttps check the address, let
// Begin create the handles, set options and pass on to Add, which makes the first Poll. After that
// the caller polls, or gives the request to Start, which polls from an engine task. A request that
// fails early is still returned, with its status and error text set.
struct CurlApi {
  decltype(&::curl_global_init) globalInit = nullptr;
  decltype(&::curl_multi_init) multiInit = nullptr;
  decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
  decltype(&::curl_multi_add_handle) multiAdd = nullptr;
  decltype(&::curl_multi_remove_handle) multiRemove = nullptr;
  decltype(&::curl_multi_perform) multiPerform = nullptr;
  decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&::curl_multi_poll) multiPoll = nullptr;
  decltype(&::curl_easy_init) easyInit = nullptr;
  decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&::curl_easy_setopt) easySetopt = nullptr;
  decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&::curl_easy_strerror) easyStrerror = nullptr;
  decltype(&::curl_slist_append) slistAppend = nullptr;
  decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
};

// Null when libcurl cannot be loaded: every request then fails at once, as with no server.
const CurlApi* Curl() {
  static std::once_flag once;
  static CurlApi api;
  static bool loaded = false;
  // Runs once for the whole process: threads arriving together wait for the same load, and a
  // failed load is not tried again.
  std::call_once(once, [] {
    // RTLD_NOW makes unresolved functions fail here rather than in the middle of a request. The
    // library is not closed again, because the pointers in api must stay valid.
    void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    bool all = true;
    auto bind = [library, &all](const char* name, auto& function) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
      // One missing function rejects the whole library, so callers need not test single pointers.
      all = all && function != nullptr;
    };
    bind("curl_global_init", api.globalInit);
    bind("curl_multi_init", api.multiInit);
    bind("curl_multi_cleanup", api.multiCleanup);
    bind("curl_multi_add_handle", api.multiAdd);
    bind("curl_multi_remove_handle", api.multiRemove);
    bind("curl_multi_perform", api.multiPerform);
    bind("curl_multi_info_read", api.multiInfoRead);
    bind("curl_multi_poll", api.multiPoll);
    bind("curl_easy_init", api.easyInit);
    bind("curl_easy_cleanup", api.easyCleanup);
    bind("curl_easy_setopt", api.easySetopt);
    bind("curl_easy_getinfo", api.easyGetinfo);
    bind("curl_easy_strerror", api.easyStrerror);
    bind("curl_slist_append", api.slistAppend);
    bind("curl_slist_free_all", api.slistFreeAll);
    // The && keeps globalInit from being called through a null pointer when a name was not found.
    loaded = all && api.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  });
  return loaded ? &api : nullptr;
}

bool IsHttp(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

// Owns the curl objects of one request. Null members are skipped on destruction, so a set that
// Begin could only half create is released too.
struct WebRequest::Handles {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool added = false;
  ~Handles() {
    const CurlApi* curl = Curl();
    if (!curl) return;
    // added is set only after the multi handle accepted the easy one; otherwise there is nothing
    // to remove.
    if (multi && easy && added) curl->multiRemove(multi, easy);
    if (headers) curl->slistFreeAll(headers);
    if (easy) curl->easyCleanup(easy);
    if (multi) curl->multiCleanup(multi);
  }
};

size_t WebRequest::Write(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  const size_t bytes = size * count;
  // The limit is tested before appending, so body_ does not grow past it. With a limit of 1000 and
  // 900 bytes held, a block of 100 fits, while one of 200 is refused whole.
  if (request->body_.size() + bytes > request->maxBody_) return 0;  // aborts the transfer
  request->body_.append(data, bytes);
  return bytes;
}

bool WebRequest::Begin(const std::string& url, double timeoutSeconds) {
  const CurlApi* curl = Curl();
  if (!curl) {
    status_ = Status::Failed;
    error_ = "libcurl could not be loaded";
    return false;
  }
  handles_ = std::make_unique<Handles>();
  Handles& h = *handles_;
  h.multi = curl->multiInit();
  h.easy = curl->easyInit();
  if (!h.multi || !h.easy) {
    status_ = Status::Failed;
    error_ = "curl could not be initialised";
    return false;
  }
  // 1.5 seconds become 1500. Fractions of a millisecond are cut, and a result of 0 means no
  // overall time limit to libcurl.
  const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0);
  Curl()->easySetopt(h.easy, CURLOPT_URL, url.c_str());
  Curl()->easySetopt(h.easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  Curl()->easySetopt(h.easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  Curl()->easySetopt(h.easy, CURLOPT_NOSIGNAL, 1L);
  Curl()->easySetopt(h.easy, CURLOPT_WRITEFUNCTION, &WebRequest::Write);
  // curl keeps this raw pointer for Write, so the request must stay at one address while the
  // transfer lives; the factories create it on the heap for that.
  Curl()->easySetopt(h.easy, CURLOPT_WRITEDATA, this);
  return true;
}

bool WebRequest::Add() {
  if (Curl()->multiAdd(handles_->multi, handles_->easy) != CURLM_OK) {
    status_ = Status::Failed;
    error_ = "curl refused the request";
    return false;
  }
  handles_->added = true;
  // Adding a handle moves no data; this first step starts the transfer. It may already end in
  // failure, and Add still returns true.
  Poll();
  return true;
}

std::string WebRequest::EncodeQueryValue(std::string_view utf8Value) {
  WebForm form;
  form.AddField("v", utf8Value);
  // The form encodes "a b" as "v=a+b"; dropping the two characters "v=" leaves the bare value.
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
    h.headers = Curl()->slistAppend(h.headers, line.c_str());
  }
  // An empty "Expect:" line keeps curl from waiting for a 100-continue on larger forms.
  if (noExpect) h.headers = Curl()->slistAppend(h.headers, "Expect:");
  // curl stores only the pointer to the list, which is why Handles keeps it until the request is
  // destroyed.
  if (h.headers) Curl()->easySetopt(h.easy, CURLOPT_HTTPHEADER, h.headers);
}

std::unique_ptr<WebRequest> WebRequest::Post(const std::string& url, const WebForm& form,
                                             const Options& options) {
  std::unique_ptr<WebRequest> request(new WebRequest());
  // The address is checked first, so a bad one fails without loading libcurl.
  if (!request->CheckHttpUrl(url) || !request->Begin(url, options.timeoutSeconds)) return request;
  Handles& h = *request->handles_;
  // Kept in the request because CURLOPT_POSTFIELDS does not copy the data; a local string would be
  // gone while curl still reads it.
  request->postData_ = form.Encode();
  Curl()->easySetopt(h.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl()->easySetopt(h.easy, CURLOPT_POST, 1L);
  Curl()->easySetopt(h.easy, CURLOPT_POSTFIELDS, request->postData_.c_str());
  Curl()->easySetopt(h.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->postData_.size()));
  request->SetHeaders(options.headers, true);
  request->Add();
  return request;
}

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, const Options& options) {
  std::unique_ptr<WebRequest> request(new WebRequest());
  if (!request->CheckHttpUrl(url) || !request->Begin(url, options.timeoutSeconds)) return request;
  Handles& h = *request->handles_;
  Curl()->easySetopt(h.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl()->easySetopt(h.easy, CURLOPT_HTTPGET, 1L);
  // Redirects are not followed: a 302 reply ends as Failed with "HTTP 302".
  Curl()->easySetopt(h.easy, CURLOPT_FOLLOWLOCATION, 0L);
  request->SetHeaders(options.headers, false);
  request->Add();
  return request;
}

void WebRequest::Start(std::unique_ptr<WebRequest> request, Done done, const engine::Object* owner) {
  // Shared ownership lets the task's function object hold the request, which a copyable callable
  // could not do with a unique_ptr.
  std::shared_ptr<WebRequest> shared(std::move(request));
  if (shared->status() != Status::Running) {
    // A request that has already ended calls done before Start returns, without creating a task.
    if (done) done(*shared);
    return;
  }
  engine::Tasks::Start(owner, [shared, done = std::move(done)]() mutable {
    if (shared->Poll() == Status::Running) return true;
    if (done) done(*shared);
    // Drops the callback, with whatever it captured, and then the request, without waiting for the
    // task object to be destroyed.
    done = nullptr;
    shared.reset();
    return false;
  });
}

std::unique_ptr<WebRequest> WebRequest::GetHttps(const std::string& url, double timeoutSeconds,
                                                 size_t maxBytes, const std::string& caFile) {
  std::unique_ptr<WebRequest> request(new WebRequest());
  // Set before the transfer starts, because Write compares every block with it.
  request->maxBody_ = maxBytes;
  if (url.rfind("https://", 0) != 0) {
    request->status_ = Status::Failed;
    request->error_ = "not an https address";
    return request;
  }
  if (!request->Begin(url, timeoutSeconds)) return request;
  Handles& h = *request->handles_;
  Curl()->easySetopt(h.easy, CURLOPT_PROTOCOLS_STR, "https");
  Curl()->easySetopt(h.easy, CURLOPT_FOLLOWLOCATION, 0L);
  Curl()->easySetopt(h.easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name, besides the chain check above.
  Curl()->easySetopt(h.easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Stops a reply whose announced size is too large; when no size is announced, the limit in Write
  // does it.
  Curl()->easySetopt(h.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  if (!caFile.empty()) Curl()->easySetopt(h.easy, CURLOPT_CAINFO, caFile.c_str());
  request->Add();
  return request;
}

// Defined here, where Handles is a complete type, as its unique_ptr needs for deletion.
WebRequest::~WebRequest() = default;

WebRequest::Status WebRequest::Poll() {
  // An ended request keeps its result, so further calls are harmless and do not touch curl.
  if (status_ != Status::Running || !handles_) return status_;
  int running = 0;
  if (Curl()->multiPerform(handles_->multi, &running) != CURLM_OK) {
    status_ = Status::Failed;
    error_ = "curl multi interface failed";
    return status_;
  }
  int queued = 0;
  while (CURLMsg* message = Curl()->multiInfoRead(handles_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != handles_->easy) continue;
    const CURLcode result = message->data.result;
    Curl()->easyGetinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    // Success needs both a finished transfer and a 2xx code: a 404 arrives with CURLE_OK and still
    // fails as "HTTP 404".
    if (result == CURLE_OK && responseCode_ >= 200 && responseCode_ < 300) {
      status_ = Status::Succeeded;
    } else {
      status_ = Status::Failed;
      error_ = result != CURLE_OK ? Curl()->easyStrerror(result) : "HTTP " + std::to_string(responseCode_);
    }
  }
  return status_;
}

void WebRequest::WaitForActivity(int milliseconds) {
  if (status_ != Status::Running || !handles_) return;
  int events = 0;
  // Sleeps until there is network activity or the time is up. It does not advance the transfer, so
  // Poll must be called afterwards.
  Curl()->multiPoll(handles_->multi, nullptr, 0, milliseconds, &events);
}

}  // namespace glyphrun
