// A stand-in HTTP server on 127.0.0.1: answers each path with its scripted status, body and
// delay (one thread per connection, so a slow reply is overtaken by a quick one) and keeps
// what it received. It stops by itself when destroyed.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace glyphrun::testing_support {

struct ReceivedRequest {
  std::string method;
  // Without the query ("/cs/events.php").
  std::string path;
  // After "?", as sent.
  std::string query;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The body read as a form (application/x-www-form-urlencoded), in field order.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> FormFields() const;
  // The value of a header (name without regard to case); none when absent.
  [[nodiscard]] std::optional<std::string> Header(const std::string& name) const;
  // The decoded value of a query parameter, or of a form field; empty when absent.
  [[nodiscard]] std::string QueryValue(const std::string& name) const;
  [[nodiscard]] std::string Field(const std::string& name) const;
};

struct ScriptedReply {
  int status = 200;
  std::string body = "ok";
  int delayMilliseconds = 0;
};

class LoopbackHttpServer {
 public:
  // Answers a request that no path is scripted for; none: the default reply.
  using Responder = std::function<std::optional<ScriptedReply>(const ReceivedRequest&)>;

  explicit LoopbackHttpServer(int status = 200, int port = 0);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  [[nodiscard]] std::vector<ReceivedRequest> Requests() const;
  // The requests received for one path, in order.
  [[nodiscard]] std::vector<ReceivedRequest> RequestsFor(const std::string& path) const;
  // The body of the replies to requests for the path ("/cs/redeem.php"), at the server's status.
  void SetReply(const std::string& path, std::string body);
  void Script(const std::string& path, ScriptedReply reply);
  void SetResponder(Responder responder);
  [[nodiscard]] static std::string Decode(const std::string& s);

 private:
  void Serve();
  void Handle(int client);

  int status_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::map<std::string, ScriptedReply> replies_;
  Responder responder_;
  std::vector<std::thread> workers_;
  std::thread thread_;
};

}  // namespace glyphrun::testing_support
