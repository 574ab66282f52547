// The stand-in server: one thread, one connection at a time, bounded reads, polling its
// listener so that it notices the stop flag within a tenth of a second.
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace glyphrun::testing_support {

namespace {

// Accepts loopback connections on one background thread, reads a request from each, records it and
// sends back the body set for its path. The constructor opens the listener and starts the thread;
// Serve polls and passes each client to Handle, and the destructor stops and joins. The replies
// and the recorded requests are shared with the test's thread under one mutex, while status, delay
// and the stop flag are atomics. Reading ends once a request has reached 1 << 20 = 1048576 bytes.
constexpr size_t MAX_REQUEST = 1 << 20;

// Undoes form encoding: "a+b%21" becomes "a b!". A percent sign without two characters after it is
// kept as it is.
std::string Decode(const std::string& s) {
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

}  // namespace

// Splits at each "&" before decoding, so an encoded "&" or "=" stays inside its value. "a=1&b"
// gives (a, 1) and (b, empty); an empty body gives no fields.
std::vector<std::pair<std::string, std::string>> ReceivedRequest::FormFields() const {
  std::vector<std::pair<std::string, std::string>> fields;
  size_t start = 0;
  while (start <= body.size() && !body.empty()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    const size_t eq = pair.find('=');
    fields.emplace_back(Decode(pair.substr(0, eq)),
                        eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
    start = end + 1;
  }
  return fields;
}

LoopbackHttpServer::LoopbackHttpServer(int status) : status_(status) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back for port(), so
  // servers can run side by side.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    // The listener is closed by hand before the throw, because the destructor does not run for an
    // object whose constructor fails.
    throw std::runtime_error("could not listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, once the listener and port are set.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  // The join comes before the close, so the thread does not poll a descriptor that is already
  // gone.
  thread_.join();
  ::close(listener_);
}

std::vector<ReceivedRequest> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Serve() {
  while (!stop_) {
    pollfd fd{listener_, POLLIN, 0};
    if (::poll(&fd, 1, 100) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    Handle(client);
    ::close(client);
  }
}

void LoopbackHttpServer::SetReply(const std::string& path, std::string body) {
  std::lock_guard lock(mutex_);
  replies_[path] = std::move(body);
}

void LoopbackHttpServer::Handle(int client) {
  std::string data;
  size_t headerEnd = std::string::npos;
  size_t contentLength = 0;
  char buffer[4096];
  while (data.size() < MAX_REQUEST) {
    pollfd fd{client, POLLIN, 0};
    // A client silent for two seconds is dropped with no reply and no record, so it does not block
    // the only thread.
    if (::poll(&fd, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    data.append(buffer, static_cast<size_t>(n));
    if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      const size_t at = data.find("Content-Length:");
      // A match after the headers would belong to the body and is ignored. 15 is the length of
      // "Content-Length:".
      if (at != std::string::npos && at < headerEnd)
        contentLength = std::strtoul(data.c_str() + at + 15, nullptr, 10);
    }
    // The 4 is the blank line's "\r\n\r\n": with headers ending at 100 and a length of 20, the
    // request is whole at 124 bytes.
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
  }
  if (headerEnd == std::string::npos) return;
  ReceivedRequest request;
  const size_t space = data.find(' ');
  request.method = data.substr(0, space);
  request.path = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
  request.body = data.substr(headerEnd + 4, contentLength);
  request.headers = data.substr(0, headerEnd);
  std::string body = "ok";
  {
    std::lock_guard lock(mutex_);
    auto it = replies_.find(request.path);
    // A reply set for a path also answers it with a query.
    if (it == replies_.end()) it = replies_.find(request.path.substr(0, request.path.find('?')));
    if (it != replies_.end()) body = it->second;
    // Recorded before the delay and the reply, so a client that has its answer will find its
    // request in Requests().
    requests_.push_back(std::move(request));
  }
  // Sleeps in steps of 50 ms to notice a stop; the reply is still sent then.
  for (double waited = 0; waited < delaySeconds_ && !stop_; waited += 0.05) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One request per connection. MSG_NOSIGNAL keeps a client that has hung up from killing the test
  // program with SIGPIPE.
  const std::string reply = "HTTP/1.1 " + std::to_string(status_.load()) + " X\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

}  // namespace glyphrun::testing_support
