// The bridge's requests: the input sent by a client over loopback, answered by an
// asynchronous step and then by a turn (which ends when the client stops sending), against a
// game model with no location, as between runs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/bindings/bridge/ZuveRudazedad.h"
#include "script/runtime/Machine.h"

namespace glyphrun::fuzz {
namespace {

// A client connected to the listener at the port, or -1.
int Connect(int32_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

void Bridge(std::span<const uint8_t> input) {
  ::Runeweave::Machine machine;
  ZidaRaderGameModel model;
  ZuveRudazedad bridge;
  bridge.limits.acceptSeconds = 0;
  bridge.limits.turnSeconds = 1;
  bridge.limits.pieceSeconds = 0;
  bridge.Start(machine, model, 0);  // listens only: no client waits yet
  const int client = Connect(bridge.ListeningPort());
  if (client < 0) return;
  bridge.Start(machine, model, 0);
  size_t sent = 0;
  while (sent < input.size()) {
    const ssize_t n = ::send(client, input.data() + sent, input.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::shutdown(client, SHUT_WR);
  bridge.StepAsync();
  bridge.Step(u"pre");
  // Reset rather than closed, so a million connections leave no ports waiting to time out.
  const linger reset{1, 0};
  ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  ::close(client);
  bridge.Stop();
}

}  // namespace glyphrun::fuzz
