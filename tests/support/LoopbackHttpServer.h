// A stand-in HTTP server on 127.0.0.1 for tests: answers every request with one fixed
// status and a body ("ok", or the one set for the request's path) and keeps what it
// received. It stops by itself when destroyed.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace glyphrun::testing_support {

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string body;
  // The request line's and headers' text, as received.
  std::string headers;
  // The body read as a form (application/x-www-form-urlencoded), in field order.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> FormFields() const;
};

class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(int status = 200);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  [[nodiscard]] std::vector<ReceivedRequest> Requests() const;
  // The body of the replies to requests for the path ("/cs/redeem.php").
  void SetReply(const std::string& path, std::string body);
  // The status of later replies; a delay holds each reply back (the server stops it early).
  void SetStatus(int status) { status_ = status; }
  void SetDelay(double seconds) { delaySeconds_ = seconds; }

 private:
  void Serve();
  void Handle(int client);

  std::atomic<int> status_;
  std::atomic<double> delaySeconds_{0};
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::map<std::string, std::string> replies_;
  std::thread thread_;
};

}  // namespace glyphrun::testing_support
