// The timestamp request: a GET whose plain decimal reply is the service's Unix milliseconds.
#include "services/web/RemoteTimeCheckController.h"

#include <cctype>
#include <charconv>

#include "engine/Text.h"
#include "foundation/ServerConfig.h"
#include "foundation/WebRequest.h"

namespace glyphrun {

// Asks the service for its time as soon as the controller wakes and stores the answer in the
// class-wide timestamp. A failed request or a reply that is not a whole number leaves the earlier
// value as it was.
void RemoteTimeCheckController::Awake() {
  singleton = this;
  GetRemoteTimestamp([](const std::u16string& remote) { HandleRemoteTimestamp(remote); });
}

void RemoteTimeCheckController::OnDestroy() {
  if (singleton == this) singleton = nullptr;
}

void RemoteTimeCheckController::GetRemoteTimestamp(std::function<void(const std::u16string&)> callback) {
  WebRequest::Start(WebRequest::Get(ServerConfig::Url("cs/", "timestamp.php"), WebRequest::Options{}),
                    [callback = std::move(callback)](const WebRequest& done) {
                      if (done.succeeded() && callback) callback(engine::Utf8ToUtf16(done.body()));
                    },
                    this);
}

void RemoteTimeCheckController::HandleRemoteTimestamp(std::u16string_view remote) {
  std::string text = engine::Utf16ToUtf8(remote);
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return;
  const size_t last = text.find_last_not_of(" \t\r\n");
  // Both ends were found, so the trimmed text has at least one character and reading *begin below
  // is valid.
  text = text.substr(first, last - first + 1);
  int64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (*begin == '+') ++begin;  // a plain sign is an integer too; "-" is read by from_chars
  const auto [at, error] = std::from_chars(begin, end, value);
  // " +1700000000000\n" is taken as 1700000000000. "12.5" stops at the point, short of the end,
  // and a number too large for 64 bits gives an error, so both are dropped.
  if (error != std::errc() || at != end || begin == end) return;
  timestamp = value;
}

}  // namespace glyphrun
