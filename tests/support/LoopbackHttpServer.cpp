// The stand-in server: a listening thread and one worker per connection, bounded reads,
// polling so that every thread notices the stop flag within a tenth of a second.
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace glyphrun::testing_support {

namespace {

constexpr size_t MAX_REQUEST = 1 << 20;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::vector<std::pair<std::string, std::string>> SplitPairs(const std::string& text);

}  // namespace

std::string LoopbackHttpServer::Decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out.push_back(' ');
    } else if (s[i] == '%' && i + 2 < s.size()) {
      out.push_back(static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

namespace {

std::vector<std::pair<std::string, std::string>> SplitPairs(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> fields;
  size_t start = 0;
  while (start <= body.size() && !body.empty()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    const size_t eq = pair.find('=');
    fields.emplace_back(LoopbackHttpServer::Decode(pair.substr(0, eq)),
                        eq == std::string::npos ? "" : LoopbackHttpServer::Decode(pair.substr(eq + 1)));
    start = end + 1;
  }
  return fields;
}

std::string Lookup(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& name) {
  for (const auto& [key, value] : pairs)
    if (key == name) return value;
  return {};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ReceivedRequest::FormFields() const { return SplitPairs(body); }

std::optional<std::string> ReceivedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (Lower(key) == Lower(name)) return value;
  return std::nullopt;
}

std::string ReceivedRequest::QueryValue(const std::string& name) const { return Lookup(SplitPairs(query), name); }

std::string ReceivedRequest::Field(const std::string& name) const { return Lookup(FormFields(), name); }

LoopbackHttpServer::LoopbackHttpServer(int status, int port) : status_(status) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    throw std::runtime_error("could not listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  thread_.join();
  for (std::thread& worker : workers_) worker.join();
  ::close(listener_);
}

std::vector<ReceivedRequest> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<ReceivedRequest> LoopbackHttpServer::RequestsFor(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<ReceivedRequest> found;
  for (const ReceivedRequest& r : requests_)
    if (r.path == path) found.push_back(r);
  return found;
}

void LoopbackHttpServer::Serve() {
  while (!stop_) {
    pollfd fd{listener_, POLLIN, 0};
    if (::poll(&fd, 1, 100) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    workers_.emplace_back([this, client] {
      Handle(client);
      ::close(client);
    });
  }
}

void LoopbackHttpServer::SetReply(const std::string& path, std::string body) {
  std::lock_guard lock(mutex_);
  replies_[path] = ScriptedReply{status_, std::move(body), 0};
}

void LoopbackHttpServer::Script(const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

void LoopbackHttpServer::SetResponder(Responder responder) {
  std::lock_guard lock(mutex_);
  responder_ = std::move(responder);
}

void LoopbackHttpServer::Handle(int client) {
  std::string data;
  size_t headerEnd = std::string::npos;
  size_t contentLength = 0;
  char buffer[4096];
  while (data.size() < MAX_REQUEST) {
    pollfd fd{client, POLLIN, 0};
    if (::poll(&fd, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    data.append(buffer, static_cast<size_t>(n));
    if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      const size_t at = data.find("Content-Length:");
      if (at != std::string::npos && at < headerEnd)
        contentLength = std::strtoul(data.c_str() + at + 15, nullptr, 10);
    }
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
  }
  if (headerEnd == std::string::npos) return;
  ReceivedRequest request;
  const size_t space = data.find(' ');
  request.method = data.substr(0, space);
  const std::string target = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
  const size_t question = target.find('?');
  request.path = target.substr(0, question);
  if (question != std::string::npos) request.query = target.substr(question + 1);
  for (size_t line = data.find("\r\n") + 2; line < headerEnd;) {
    const size_t next = data.find("\r\n", line);
    const std::string header = data.substr(line, next - line);
    const size_t colon = header.find(':');
    if (colon != std::string::npos) {
      const size_t valueAt = header.find_first_not_of(' ', colon + 1);
      request.headers.emplace_back(header.substr(0, colon),
                                   valueAt == std::string::npos ? "" : header.substr(valueAt));
    }
    line = next + 2;
  }
  request.body = data.substr(headerEnd + 4, contentLength);
  ScriptedReply reply{status_, "ok", 0};
  Responder responder;
  {
    std::lock_guard lock(mutex_);
    if (const auto it = replies_.find(request.path); it != replies_.end()) reply = it->second;
    else responder = responder_;
    requests_.push_back(request);
  }
  if (responder) {
    if (std::optional<ScriptedReply> answer = responder(request)) reply = std::move(*answer);
  }
  for (int waited = 0; waited < reply.delayMilliseconds && !stop_; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (stop_) return;
  const std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                           std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
  (void)::send(client, text.data(), text.size(), MSG_NOSIGNAL);
}

}  // namespace glyphrun::testing_support
