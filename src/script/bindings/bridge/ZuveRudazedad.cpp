// The bridge's connection, its framing of requests and its turns. Everything here runs on the
// main thread inside the host's tic; every wait is bounded by the wall clock, and nothing the
// client sends can raise past the tic.
#include "script/bindings/bridge/ZuveRudazedad.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "engine/Text.h"
#include "foundation/Utils.h"
#include "script/bindings/ARuneweaveGameModel.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/Machine.h"
#include "script/types/DataTypes.h"
#include "script/types/RunLimits.h"

namespace glyphrun {

using Runeweave::Value;

namespace {

// A request is a run of fields split by SEPARATOR: an id, a count of entries, then for each entry
// a number k, a word and its parameters. END_OF_TURN counts only when it is the whole message.
constexpr char SEPARATOR = '\x1f';
constexpr char END_OF_TURN = '\x03';

// Later system calls may overwrite errno, so the text is taken before any clean-up such as
// close().
std::string Errno() {
  return std::strerror(errno);
}

// A decimal 32-bit integer, white space around it allowed.
bool ParseInt(std::u16string_view text, int32_t& out) {
  // The text is narrowed to ASCII first because from_chars reads plain chars.
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7f) return false;
    ascii.push_back(static_cast<char>(c));
  }
  size_t begin = ascii.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return false;
  size_t end = ascii.find_last_not_of(" \t\r\n") + 1;
  // from_chars takes no leading plus, so it is skipped here.
  if (ascii[begin] == '+') ++begin;
  const char* first = ascii.data() + begin;
  const char* last = ascii.data() + end;
  if (first == last) return false;
  const auto [ptr, ec] = std::from_chars(first, last, out);
  // The whole text must be used up: 12 with spaces around it gives 12, while 12x fails. A number
  // outside 32 bits fails through ec.
  return ec == std::errc() && ptr == last;
}

bool ParseInt(std::string_view text, int32_t& out) {
  // Bytes above 0x7f widen to values above 0x7f whether char is signed or not, so the other
  // overload refuses them.
  std::u16string wide(text.begin(), text.end());
  return ParseInt(std::u16string_view(wide), out);
}

// Gives at least one field, and an empty one after a trailing separator. The views point into the
// caller's bytes and hold only while those stay unchanged.
std::vector<std::string_view> SplitBytes(std::string_view bytes) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t at = bytes.find(SEPARATOR, start);
    if (at == std::string_view::npos) {
      fields.push_back(bytes.substr(start));
      return fields;
    }
    fields.push_back(bytes.substr(start, at - start));
    start = at + 1;
  }
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

int MillisecondsUntil(std::chrono::steady_clock::time_point until) {
  const auto left = until - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) return 0;
  // The extra millisecond makes up for the cast rounding down: 2.4 ms left becomes 3. A poll then
  // does not wake just before the deadline, and 0 is kept for a deadline that has passed.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1;
}

std::string Signal(std::u16string_view context) {
  // The contexts pre and post are named in the signal; for another context, such as async, the
  // version follows the first byte directly.
  std::string signal = "\x06";
  if (context == u"pre") signal += "pre";
  if (context == u"post") signal += "post";
  signal += engine::U8(ZuveRudazedad::PROTOCOL_VERSION);
  return signal;
}

}  // namespace

// Membership in this set also decides how a request is read: a command has k single parameters,
// while a variable or function has k pairs of type and value.
ZuveRudazedad::ZuveRudazedad() {
  setcommand_ = {u">",       u"play",     u"equipR", u"equipL",  u"equipF",  u"equip",
                 u"loadout", u"activate", u"enable", u"disable", u"profile", u"brew"};
}

ZuveRudazedad::~ZuveRudazedad() {
  Stop();
}

bool ZuveRudazedad::IsCommand(std::u16string_view word) const {
  for (const std::u16string& command : setcommand_)
    if (command == word) return true;
  return false;
}

// Sets up what answers need, without a socket; Start does the same once a client is accepted.
void ZuveRudazedad::Bind(Runeweave::Machine& machine, ARuneweaveGameModel& gameModel) {
  machine_ = &machine;
  gameModel_ = &gameModel;
  InitializeDictionaries();
}

// --- the connection -------------------------------------------------------------------------

void ZuveRudazedad::Start(Runeweave::Machine& machine, ARuneweaveGameModel& gameModel, int32_t port) {
  try {
    // The listener outlives a client and is opened only when there is none, so a repeated call
    // goes straight on to accepting.
    if (listener_ < 0) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (fd < 0) throw std::runtime_error(Errno());
      // SO_REUSEADDR lets bind succeed while closed connections on the port are still lingering in
      // the system.
      const int on = 1;
      ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(port));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        // The message is taken before close(), which could change errno.
        const std::string message = Errno();
        ::close(fd);
        throw std::runtime_error(message);
      }
      // Reads the port back, since binding to port 0 lets the system pick one.
      socklen_t length = sizeof address;
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
      listener_ = fd;
      listeningPort_ = ntohs(address.sin_port);
      listenFailureLogged_ = false;
    }
  } catch (const std::exception& e) {
    // Logged once until a listener starts; the host tries again every tic.
    if (!listenFailureLogged_)
      Utils::LogError("ZuveRudazedad Listener.Start failed: " + std::string(e.what()));
    listenFailureLogged_ = true;
    Stop();
    return;
  }
  try {
    pollfd waiting{listener_, POLLIN, 0};
    int timeout = 0;
    // Only a start event may wait for a client, for instance 1500 ms at 1.5 seconds. Otherwise the
    // timeout is 0 and the game does not pause.
    if (gameModel.IsStartEvent()) timeout = static_cast<int>(limits.acceptSeconds * 1000.0);
    int ready = 0;
    do {
      ready = ::poll(&waiting, 1, timeout);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) throw std::runtime_error(Errno());
    // No client yet. The listener stays open for the next call.
    if (ready == 0) return;
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd =
        ::accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // The waiting client can vanish between poll and accept, so these results are no failure and
      // the listener stays.
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED) return;
      throw std::runtime_error(Errno());
    }
    // Only a program on this device may take part; the listener is bound to loopback anyway.
    if (peer.sin_family != AF_INET || (ntohl(peer.sin_addr.s_addr) >> 24) != 127) {
      ::close(fd);
      return;
    }
    // Without this, small signals and replies could be held back to be joined into larger packets.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    client_ = fd;
    // Each connection starts with an empty inbox and with its own asynchronous signal still to
    // come.
    inbox_.clear();
    machine_ = &machine;
    connected_ = true;
    asyncSignalSent_ = false;
    gameModel_ = &gameModel;
    InitializeDictionaries();
  } catch (const std::exception& e) {
    Utils::LogError("ZuveRudazedad Accept failed: " + std::string(e.what()));
    Stop();
  }
}

// Closes the client but keeps the listener, so another can connect. It can be called repeatedly:
// setting client_ to -1 prevents a second close of a number the system may have reused.
void ZuveRudazedad::Disconnect() {
  connected_ = false;
  if (client_ >= 0) ::close(client_);
  client_ = -1;
  inbox_.clear();
}

void ZuveRudazedad::Stop() {
  Disconnect();
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
  listeningPort_ = 0;
}

// Sends everything or throws. The socket does not block, so a send may take only part, and a full
// buffer waits in poll until turnDeadline_, which Step or StepAsync must have set.
void ZuveRudazedad::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error result; without it SIGPIPE
    // would end the process by default.
    const ssize_t sent = ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{client_, POLLOUT, 0};
      const int wait = MillisecondsUntil(turnDeadline_);
      if (wait == 0 || ::poll(&out, 1, wait) == 0)
        throw std::runtime_error("timed out after " + SecondsText(limits.turnSeconds) +
                                 " s writing to the outside program");
      continue;
    }
    throw std::runtime_error(Errno());
  }
}

// --- turns ----------------------------------------------------------------------------------

void ZuveRudazedad::Step(std::u16string_view context) {
  if (!connected_) return;
  // One deadline is set for the whole turn and is shared by the signal, the waits for requests and
  // the replies.
  turnDeadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(limits.turnSeconds));
  try {
    WriteAll(Signal(context));
  } catch (const std::exception& e) {
    Utils::LogError("ZuveRudazedad Send Signal failed: " + std::string(e.what()));
    Disconnect();
    return;
  }
  // Runs until the client sends END_OF_TURN or the connection is dropped.
  while (ExecuteNext(Mode::Turn)) {
  }
}

// Answers what has already arrived, up to a fixed number of requests per tic, without waiting for
// more. The signal goes out once per connection. While inAsync_ is set, a throwing variable or
// function passes its exception on to the catch here, which drops the client.
void ZuveRudazedad::StepAsync() {
  if (!connected_ || client_ < 0) return;
  // A write that the client does not take is bounded like a turn's.
  turnDeadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(limits.turnSeconds));
  inAsync_ = true;
  try {
    if (!asyncSignalSent_) {
      WriteAll(Signal(u"async"));
      asyncSignalSent_ = true;
    }
    for (int32_t i = 0; i < limits.asyncRequestsPerTic && connected_; ++i) {
      if (!ExecuteNext(Mode::Async)) break;
    }
  } catch (const std::exception& e) {
    Utils::LogError("ZuveRudazedad Async failed: " + std::string(e.what()));
    Disconnect();
  }
  inAsync_ = false;
}

// False means that the connection is gone. A timeout or an interrupted call returns true without
// new bytes, and the caller decides whether to go on.
bool ZuveRudazedad::Receive(Mode mode, Clock::time_point until, bool& timedOut) {
  timedOut = false;
  pollfd in{client_, POLLIN, 0};
  const int wait = mode == Mode::Async ? 0 : MillisecondsUntil(until);
  int ready = ::poll(&in, 1, wait);
  if (ready < 0 && errno == EINTR) return true;
  if (ready < 0) {
    Disconnect();
    return false;
  }
  if (ready == 0) {
    timedOut = true;
    return true;
  }
  char buffer[16384];
  const ssize_t got = ::recv(client_, buffer, sizeof buffer, 0);
  if (got > 0) {
    inbox_.append(buffer, static_cast<size_t>(got));
    // Marks when the latest piece came; ExecuteNext measures the wait for the next one from here.
    lastBytes_ = Clock::now();
    return true;
  }
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
  // The client closed, or the connection broke: no log line.
  Disconnect();
  return false;
}

// A request is complete once its counts are met by its fields (or show it malformed), and its
// last byte is not a separator (a field may follow).
ZuveRudazedad::Framing ZuveRudazedad::Classify() const {
  // Fields 7, 1, 1, equip, sword are id 7 with one entry: k is 1 and equip is a command, so the
  // entry takes k + 1 = 2 fields and ends at the fifth. A function with k = 2 takes 2 * 2 + 1 = 5
  // fields, its name and two pairs.
  if (inbox_.size() == 1 && inbox_[0] == END_OF_TURN) return Framing::Complete;
  if (inbox_.empty() || inbox_.back() == SEPARATOR) return Framing::Incomplete;
  const std::vector<std::string_view> fields = SplitBytes(inbox_);
  if (fields.size() < 2) return Framing::Incomplete;
  int32_t count = 0;
  if (!ParseInt(fields[1], count)) return Framing::Malformed;
  size_t p = 2;
  for (int32_t i = 0; i < count; ++i) {
    if (p >= fields.size()) return Framing::Incomplete;
    int32_t k = 0;
    if (!ParseInt(fields[p], k) || k < 0) return Framing::Malformed;
    if (p + 1 >= fields.size()) return Framing::Incomplete;
    const std::u16string word = engine::U16(fields[p + 1]);
    // k is widened before it is doubled, so a large one does not overflow a 32-bit int.
    // MakeResponse uses the same formula, and the two must agree.
    const size_t length = IsCommand(word) ? static_cast<size_t>(k) + 1 : 2 * static_cast<size_t>(k) + 1;
    if (p + 1 + length > fields.size()) return Framing::Incomplete;
    p += 1 + length;
  }
  return Framing::Complete;
}

bool ZuveRudazedad::ExecuteNext(Mode mode) {
  if (!connected_ || client_ < 0) return false;
  const auto pieceWait =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.pieceSeconds));
  for (;;) {
    if (inbox_.size() > MAX_REQUEST_BYTES) {
      Utils::LogError("ZuveRudazedad: Malformed request packet. Closing connection.");
      Disconnect();
      return false;
    }
    const Framing framing = Classify();
    // An incomplete request whose bytes have stopped for pieceSeconds is processed as it stands,
    // so the client gets a protocol error instead of silence.
    const bool stale = !inbox_.empty() && Clock::now() - lastBytes_ >= pieceWait;
    if (framing != Framing::Incomplete || stale) break;
    // An incomplete request waits for its pieces, but never past the turn's bound.
    Clock::time_point until = turnDeadline_;
    // The nearer of the two limits counts: the end of the turn, or the wait for the next piece.
    if (!inbox_.empty()) until = std::min(until, lastBytes_ + pieceWait);
    bool timedOut = false;
    if (!Receive(mode, until, timedOut)) return false;
    // The asynchronous step does not wait. A partial request stays in inbox_ for a later tic,
    // unless its piece wait has run out.
    if (timedOut && mode == Mode::Async) {
      if (inbox_.empty() || Clock::now() - lastBytes_ < pieceWait) return false;
      break;
    }
    if (timedOut && Clock::now() >= turnDeadline_) {
      const std::string message =
          "timed out after " + SecondsText(limits.turnSeconds) + " s waiting for the outside program";
      if (mode == Mode::Async) throw std::runtime_error(message);
      Utils::LogError("ZuveRudazedad Read failed: " + message);
      Disconnect();
      return false;
    }
  }
  std::string packet;
  // Takes all received bytes as one request and leaves inbox_ empty for the next.
  packet.swap(inbox_);
  const std::u16string text = engine::U16(packet);
  if (text.size() == 1 && text[0] == u'\x03') return false;
  std::vector<std::u16string> fields;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(u'\x1f', start);
    fields.push_back(text.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start));
    if (at == std::u16string::npos) break;
    start = at + 1;
  }
  if (fields.size() < 2) {
    Utils::LogError("ZuveRudazedad: Malformed request packet. Closing connection.");
    Disconnect();
    return false;
  }
  // The id is split off here, so in words the entry count is at index 0, where Classify finds it
  // at index 1.
  const std::string reply = MakeResponse(fields[0], std::span<const std::u16string>(fields).subspan(1));
  try {
    WriteAll(reply);
  } catch (const std::exception& e) {
    // In the asynchronous step StepAsync does the logging and the disconnecting.
    if (mode == Mode::Async) throw;
    Utils::LogError("ZuveRudazedad Write failed: " + std::string(e.what()));
    Disconnect();
    return false;
  }
  return true;
}

// --- answers --------------------------------------------------------------------------------

std::string ZuveRudazedad::MakeResponse(std::u16string_view requestId,
                                        std::span<const std::u16string> words) {
  // The reply is the id followed by one result per entry, such as 7 and cmd_done for a single
  // command that worked. After a malformed entry the start of the next is unknown, so prt_err ends
  // the reply; entries before it have already run.
  std::u16string reply(requestId);
  int32_t count = 0;
  if (words.empty() || !ParseInt(words[0], count)) {
    reply += u"\x1fprt_err";
    return engine::U8(reply);
  }
  size_t p = 1;
  for (int32_t i = 0; i < count; ++i) {
    reply += u'\x1f';
    int32_t k = 0;
    if (p + 1 >= words.size() || !ParseInt(words[p], k) || k < 0) {
      reply += u"prt_err";
      break;
    }
    const std::u16string& word = words[p + 1];
    const bool command = IsCommand(word);
    const size_t length = command ? static_cast<size_t>(k) + 1 : 2 * static_cast<size_t>(k) + 1;
    if (p + 1 + length > words.size()) {
      reply += u"prt_err";
      break;
    }
    if (command) {
      // Only the first parameter reaches the command; others are skipped through length.
      const std::u16string parameter = k > 0 ? words[p + 2] : std::u16string();
      reply += ExecuteCommand(word, parameter) ? u"cmd_done" : u"cmd_err";
    } else {
      reply += ExecuteVarFunc(words.subspan(p + 1, length));
    }
    p += 1 + length;
  }
  return engine::U8(reply);
}

bool ZuveRudazedad::ExecuteCommand(std::u16string_view word, std::u16string_view parameter) {
  if (!machine_) return false;
  // Bridge commands share the tic's cap on results with the program's own.
  if (machine_->Results().size() >= Runeweave::RunLimits::MAX_RESULTS) return false;
  const std::u16string argument =
      word == u"brew" ? u" " + std::u16string(parameter) : std::u16string(parameter);
  Runeweave::Runtime::ExecutionContext context;
  context.machine = machine_;
  context.processor = &machine_->GetProcessor();
  try {
    (void)machine_->ExecuteCommand(word, argument, &context);
    return true;
  } catch (const std::exception& e) {
    // A failing command is reported to the machine and answered with an error, so the remaining
    // entries still run.
    machine_->HandleException(e);
    return false;
  }
}

std::u16string ZuveRudazedad::ExecuteVarFunc(std::span<const std::u16string> words) {
  if (words.empty()) return u"fnc_err3";
  const std::u16string& name = words[0];
  try {
    // Variables are looked up before functions, and a variable ignores any arguments.
    if (const auto var = dictvar_.find(name); var != dictvar_.end()) {
      return Runeweave::Types::DataTypes::TextOf(var->second());
    }
    const auto func = dictfunc_.find(name);
    if (func == dictfunc_.end()) return u"fnc_err3";
    Runeweave::ValueList args;
    // Arguments come as pairs of a type and a value: i, 5, s, axe gives the integer 5 and the text
    // axe. A bad integer answers fnc_err1, another type fnc_err2 and an unknown name fnc_err3.
    for (size_t i = 1; i + 1 < words.size(); i += 2) {
      if (words[i] == u"i") {
        int32_t value = 0;
        if (!ParseInt(words[i + 1], value)) return u"fnc_err1";
        args.emplace_back(value);
      } else if (words[i] == u"s") {
        args.emplace_back(words[i + 1]);
      } else {
        return u"fnc_err2";
      }
    }
    Runeweave::InvocationContext context;
    return Runeweave::Types::DataTypes::TextOf(func->second(args, context));
  } catch (const std::exception& e) {
    // The asynchronous step fails as a whole; a turn answers, so the client stays in step.
    if (inAsync_) throw;
    if (machine_) machine_->HandleException(e);
    return u"fnc_err4";
  }
}

}  // namespace glyphrun
