// Terminal front end. Input bytes are parsed as they come; a lone ESC at the end of a read
// is the Escape key (terminals send a sequence in one write).
#include "engine/frontend/TerminalDisplay.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/frontend/Gui.h"

namespace engine {

namespace {

// Kept in plain globals so the signal handlers can give the terminal back and take it again.
termios g_savedTermios;
std::atomic<bool> g_terminalTaken{false};  // raw input and our screen modes are on
std::atomic<bool> g_suspended{false};      // given back on Ctrl+Z, to be taken again on fg
std::atomic<bool> g_redraw{false};         // the screen may hold anything: draw it all
std::atomic<bool> g_resized{false};
// A stop that came in the middle of a write waits for its end, so no sequence is cut.
std::atomic<bool> g_writing{false};
std::atomic<bool> g_stopPending{false};
constexpr char ENTER_SEQUENCE[] =
    "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?1004h\x1b=\x1b[>27u\x1b[?u\x1b[c";
constexpr char LEAVE_SEQUENCE[] =
    "\x1b[<u\x1b>\x1b[?1004l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1049l";
// Terminals drop control strings past about a megabyte.
constexpr size_t MAX_CLIPBOARD_SEQUENCE = 1 << 20;

bool WriteAll(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Frames and clipboard copies: a Ctrl+Z that arrives meanwhile takes effect after them.
bool WriteOutput(const std::string& bytes) {
  g_writing = true;
  const bool ok = WriteAll(bytes.data(), bytes.size());
  g_writing = false;
  if (g_stopPending.exchange(false)) std::raise(SIGTSTP);
  return ok;
}

termios RawMode(termios t) {
  // Signal keys stay on: Ctrl+C quits and Ctrl+Z suspends as in any program.
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | ISTRIP);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return t;
}

void TakeTerminal() {
  const termios raw = RawMode(g_savedTermios);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  g_terminalTaken = true;
  WriteAll(ENTER_SEQUENCE, sizeof(ENTER_SEQUENCE) - 1);
}

void RestoreTerminal() {
  if (!g_terminalTaken.exchange(false)) return;
  WriteAll(LEAVE_SEQUENCE, sizeof(LEAVE_SEQUENCE) - 1);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTermios);
}

void Handle(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(sig, &action, nullptr);
}

extern "C" void OnFatalSignal(int sig) {
  RestoreTerminal();
  Handle(sig, SIG_DFL);
  std::raise(sig);
}

extern "C" void OnStop(int) {
  const int savedErrno = errno;
  if (g_writing) {
    g_stopPending = true;
  } else {
    TerminalDisplay::Suspend();
    // The default action stops the process where a shell can resume it; for a process
    // group with no shell to resume it (an orphaned group) the kernel drops it, and the
    // game plays on instead of stopping for good.
    Handle(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(SIGTSTP);
    Handle(SIGTSTP, OnStop);
    TerminalDisplay::Resume();  // already done by SIGCONT after a stop
  }
  errno = savedErrno;
}

extern "C" void OnContinue(int) {
  const int savedErrno = errno;
  TerminalDisplay::Resume();
  errno = savedErrno;
}

extern "C" void OnResize(int) {
  g_resized = true;
}

// The terminal cannot be read back (most refuse it): Get returns what was last set.
class TerminalClipboard : public ClipboardBackend {
 public:
  std::u16string Get() override { return text_; }
  bool Set(const std::u16string& text) override {
    text_ = text;
    const std::string sequence = TerminalDisplay::ClipboardSequence(text);
    return g_terminalTaken && !sequence.empty() && WriteOutput(sequence);
  }

 private:
  std::u16string text_;
};

std::string Base64(std::string_view bytes) {
  static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? DIGITS[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

uint32_t Pack(const Color& c, const Color& under) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  auto ch = [&](float v, float u) {
    return static_cast<uint32_t>(std::clamp((v * a + u * (1 - a)), 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return ch(c.r, under.r) << 16 | ch(c.g, under.g) << 8 | ch(c.b, under.b);
}

int DisplayWidth(char32_t c) {
  const int w = ::wcwidth(static_cast<wchar_t>(c));
  return w < 0 ? 1 : w;
}

KeyCode KeyForAscii(char32_t c, bool& shifted) {
  shifted = false;
  if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
  if (c >= 'A' && c <= 'Z') {
    shifted = true;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
  }
  if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  switch (c) {
    case ' ':
      return KeyCode::Space;
    case '\r':
    case '\n':
      return KeyCode::Return;
    case '\t':
      return KeyCode::Tab;
    case 0x7f:
    case 0x08:
      return KeyCode::Backspace;
    case 0x1b:
      return KeyCode::Escape;
    case ',':
      return KeyCode::Comma;
    case '.':
      return KeyCode::Period;
    case '/':
      return KeyCode::Slash;
    case '\\':
      return KeyCode::Backslash;
    case ';':
      return KeyCode::Semicolon;
    case '\'':
      return KeyCode::Quote;
    case '`':
      return KeyCode::BackQuote;
    case '-':
      return KeyCode::Minus;
    case '=':
      return KeyCode::Equals;
    case '[':
      return KeyCode::LeftBracket;
    case ']':
      return KeyCode::RightBracket;
    default:
      break;
  }
  // Shifted punctuation on a US layout, so bindings of the base key still fire.
  static constexpr char SHIFTED[] = ")!@#$%^&*(";
  for (int d = 0; d < 10; ++d) {
    if (c == static_cast<char32_t>(SHIFTED[d])) {
      shifted = true;
      return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d);
    }
  }
  shifted = true;
  switch (c) {
    case '<':
      return KeyCode::Comma;
    case '>':
      return KeyCode::Period;
    case '?':
      return KeyCode::Slash;
    case '|':
      return KeyCode::Backslash;
    case ':':
      return KeyCode::Semicolon;
    case '"':
      return KeyCode::Quote;
    case '~':
      return KeyCode::BackQuote;
    case '_':
      return KeyCode::Minus;
    case '+':
      return KeyCode::Equals;
    case '{':
      return KeyCode::LeftBracket;
    case '}':
      return KeyCode::RightBracket;
    default:
      shifted = false;
      return KeyCode::None;
  }
}

// Keys of the kitty protocol's private-use range.
KeyCode KittyFunctionalKey(int code) {
  if (code >= 57399 && code <= 57408)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (code - 57399));
  switch (code) {
    case 57412:
      return KeyCode::KeypadMinus;
    case 57413:
      return KeyCode::KeypadPlus;
    case 57414:
      return KeyCode::KeypadEnter;
    case 57441:
      return KeyCode::LeftShift;
    case 57442:
      return KeyCode::LeftControl;
    case 57443:
      return KeyCode::LeftAlt;
    case 57444:
    case 57446:
      return KeyCode::LeftMeta;
    case 57447:
      return KeyCode::RightShift;
    case 57448:
      return KeyCode::RightControl;
    case 57449:
      return KeyCode::RightAlt;
    case 57450:
    case 57452:
      return KeyCode::RightMeta;
    default:
      return KeyCode::None;
  }
}

KeyCode CsiFinalKey(char final) {
  switch (final) {
    case 'A':
      return KeyCode::UpArrow;
    case 'B':
      return KeyCode::DownArrow;
    case 'C':
      return KeyCode::RightArrow;
    case 'D':
      return KeyCode::LeftArrow;
    case 'H':
      return KeyCode::Home;
    case 'F':
      return KeyCode::End;
    case 'P':
      return KeyCode::F1;
    case 'Q':
      return KeyCode::F2;
    case 'R':
      return KeyCode::F3;
    case 'S':
      return KeyCode::F4;
    case 'M':
      return KeyCode::KeypadEnter;
    case 'k':
      return KeyCode::KeypadPlus;
    case 'm':
      return KeyCode::KeypadMinus;
    default:
      if (final >= 'p' && final <= 'y')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (final - 'p'));
      return KeyCode::None;
  }
}

KeyCode TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return KeyCode::Home;
    case 2:
      return KeyCode::Insert;
    case 3:
      return KeyCode::Delete;
    case 4:
    case 8:
      return KeyCode::End;
    case 5:
      return KeyCode::PageUp;
    case 6:
      return KeyCode::PageDown;
    case 13:
      return KeyCode::F3;
    case 15:
      return KeyCode::F5;
    case 17:
      return KeyCode::F6;
    case 18:
      return KeyCode::F7;
    case 19:
      return KeyCode::F8;
    case 20:
      return KeyCode::F9;
    case 21:
      return KeyCode::F10;
    case 23:
      return KeyCode::F11;
    case 24:
      return KeyCode::F12;
    default:
      return KeyCode::None;
  }
}

// The protocol's modifier parameter (1 + bits: shift 1, alt 2, ctrl 4, super 8, meta 32) as
// the engine's bits; caps and num lock are left out.
int KittyModifiers(int parameter) {
  const int m = std::max(parameter - 1, 0);
  return (m & 1 ? MOD_SHIFT : 0) | (m & 2 ? MOD_ALT : 0) | (m & 4 ? MOD_CONTROL : 0) |
         (m & (8 | 32) ? MOD_META : 0);
}

// Splits "a;b:c;d" into fields of sub-fields; empty fields read as -1.
std::vector<std::vector<int>> ParseParams(const std::string& s) {
  std::vector<std::vector<int>> out(1, std::vector<int>(1, -1));
  for (char c : s) {
    if (c == ';') {
      out.emplace_back(1, -1);
    } else if (c == ':') {
      out.back().push_back(-1);
    } else if (c >= '0' && c <= '9') {
      int& v = out.back().back();
      if (v < 0) v = 0;
      if (v < 100000000) v = v * 10 + (c - '0');
    }
  }
  return out;
}

int Param(const std::vector<std::vector<int>>& p, size_t field, size_t sub, int fallback) {
  if (field >= p.size() || sub >= p[field].size() || p[field][sub] < 0) return fallback;
  return p[field][sub];
}

}  // namespace

TerminalDisplay::TerminalDisplay() = default;
TerminalDisplay::~TerminalDisplay() {
  Close();
}

bool TerminalDisplay::Open() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    Log::Write(LogSeverity::Error, "The terminal front end needs a terminal on standard input and output.");
    return false;
  }
  std::setlocale(LC_CTYPE, "C.UTF-8");
  if (::tcgetattr(STDIN_FILENO, &g_savedTermios) != 0) {
    Log::Write(LogSeverity::Error,
               std::string("Could not read the terminal settings: ") + std::strerror(errno));
    return false;
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    Handle(sig, OnFatalSignal);
  }
  // A suspend that the parent turned off (by ignoring SIGTSTP) stays off.
  struct sigaction stop {};
  if (::sigaction(SIGTSTP, nullptr, &stop) == 0 && stop.sa_handler != SIG_IGN) Handle(SIGTSTP, OnStop);
  Handle(SIGCONT, OnContinue);
  Handle(SIGWINCH, OnResize);
  std::atexit(RestoreTerminal);
  g_suspended = false;
  TakeTerminal();
  Clipboard::SetBackend(std::make_unique<TerminalClipboard>());
  open_ = true;
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0)
    SetTerminalSize(ws.ws_col, ws.ws_row);
  else
    SetTerminalSize(80, 24);
  return true;
}

void TerminalDisplay::Close() {
  if (!open_) return;
  open_ = false;
  Clipboard::SetBackend(nullptr);
  g_suspended = false;
  RestoreTerminal();
}

void TerminalDisplay::Suspend() {
  if (g_terminalTaken) {
    RestoreTerminal();
    g_suspended = true;
  }
}

void TerminalDisplay::Resume() {
  if (g_suspended.exchange(false)) {
    // The settings the shell has now are the ones to give back on exit.
    ::tcgetattr(STDIN_FILENO, &g_savedTermios);
    TakeTerminal();
  } else if (g_terminalTaken) {
    // Stopped and continued from outside: the shell may have reset the input modes.
    const termios raw = RawMode(g_savedTermios);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  } else {
    return;
  }
  g_redraw = true;
}

std::string TerminalDisplay::ClipboardSequence(const std::u16string& text) {
  std::string sequence = "\x1b]52;c;" + Base64(Utf16ToUtf8(text)) + "\x07";
  if (sequence.size() > MAX_CLIPBOARD_SEQUENCE) return {};
  return sequence;
}

void TerminalDisplay::SetTerminalSize(int columns, int rows) {
  if (std::max(columns, 1) != columns_ || std::max(rows, 1) != rows_ || sizeSetAt_ < 0) {
    sizeSetAt_ = Time::realtimeSinceStartup();
  }
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  // One terminal cell is one 12 x 24 grid cell; below the least grid the grid keeps its
  // least size and the terminal shows what fits.
  Screen::SetSize(std::max(columns_, MIN_COLUMNS) * CELL_WIDTH, std::max(rows_, MIN_ROWS) * CELL_HEIGHT);
  fullRedraw_ = true;
}

void TerminalDisplay::PollEvents() {
  BeginInputFrame();
  Input::BeginFrame();
  const bool resumed = g_redraw.exchange(false);
  if (resumed) {
    // Releases that came while the game was stopped are lost.
    Input::ReleaseAll();
    held_.clear();
    fullRedraw_ = true;
  }
  if (g_resized.exchange(false) || resumed) {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) SetTerminalSize(ws.ws_col, ws.ws_row);
  }
  const double now = Time::realtimeSinceStartup();
  char buffer[4096];
  std::string bytes;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer));
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > (1u << 20)) break;
  }
  Feed(bytes, now);
  EndOfInput(now);
}

void TerminalDisplay::Feed(const std::string& bytes, double now) {
  input_ += bytes;
  ParseBuffer(now, false);
}

void TerminalDisplay::EndOfInput(double now) {
  ParseBuffer(now, true);
  ReleaseStaleKeys(now);
}

void TerminalDisplay::ReleaseStaleKeys(double now) {
  for (auto it = held_.begin(); it != held_.end();) {
    const HeldKey& k = it->second;
    // Without key releases: a lone press ends on the next frame; a repeating key is held
    // while its auto-repeat keeps arriving.
    const bool stale = k.repeating ? now - k.lastTime > 0.12 : k.lastFrame < frame_;
    if (stale) {
      Input::KeyEvent(it->first, false);
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
}

void TerminalDisplay::LegacyPress(KeyCode code, double now, int modifiers) {
  if (code == KeyCode::None) return;
  Input::KeyEvent(code, true, modifiers);  // held already: an auto-repeat
  auto it = held_.find(code);
  if (it == held_.end()) {
    held_[code] = HeldKey{frame_, now, false};
  } else {
    it->second.repeating = true;
    it->second.lastFrame = frame_;
    it->second.lastTime = now;
  }
}

void TerminalDisplay::LegacyChar(char32_t c, double now) {
  if (c >= 1 && c <= 26 && c != '\t' && c != '\r' && c != '\n' && c != 8) {
    LegacyPress(KeyCode::LeftControl, now, MOD_CONTROL);
    LegacyPress(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(c - 1)), now,
                MOD_CONTROL);
    return;
  }
  bool shifted = false;
  const KeyCode code = c < 128 ? KeyForAscii(c, shifted) : KeyCode::None;
  if (shifted) LegacyPress(KeyCode::LeftShift, now, MOD_SHIFT);
  LegacyPress(code, now, shifted ? MOD_SHIFT : 0);
  if ((c >= 32 && c != 0x7f) || c == '\t') {
    std::string utf8;
    AppendUtf8(utf8, c);
    Input::Text(Utf8ToUtf16(utf8));
  } else if (c == '\r' || c == '\n' || c == 0x7f || c == 8) {
    Input::Text(std::u16string(1, c == '\n' || c == '\r' ? u'\n' : u'\b'));
  }
}

void TerminalDisplay::ParseBuffer(double now, bool final) {
  size_t i = 0;
  while (i < input_.size()) {
    const auto b = static_cast<unsigned char>(input_[i]);
    if (b == 0x1b) {
      const size_t used = ParseEscape(i, now, final);
      if (used == 0) break;  // incomplete; wait for more bytes
      i += used;
      continue;
    }
    // One UTF-8 character.
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + len > input_.size()) {
      if (!final) break;
      len = input_.size() - i;
    }
    const std::u16string u = Utf8ToUtf16(std::string_view(input_).substr(i, len));
    size_t k = 0;
    while (k < u.size()) LegacyChar(NextCodePoint(u, k), now);
    i += len;
  }
  input_.erase(0, i);
}

size_t TerminalDisplay::ParseEscape(size_t i, double now, bool final) {
  const size_t n = input_.size();
  if (i + 1 >= n) {
    if (!final) return 0;
    LegacyPress(KeyCode::Escape, now, 0);
    return 1;
  }
  const char next = input_[i + 1];
  if (next == '[') {
    size_t j = i + 2;
    while (j < n &&
           (static_cast<unsigned char>(input_[j]) < 0x40 || static_cast<unsigned char>(input_[j]) > 0x7e)) {
      if (j - i > 64) return j - i;  // garbage: drop it
      ++j;
    }
    if (j >= n) return final ? n - i : 0;
    HandleCsi(input_.substr(i + 2, j - i - 2), input_[j], now);
    return j - i + 1;
  }
  if (next == 'O') {
    if (i + 2 >= n) return final ? 2 : 0;
    LegacyPress(CsiFinalKey(input_[i + 2]), now, 0);
    return 3;
  }
  if (next == 0x1b) {
    LegacyPress(KeyCode::Escape, now, 0);
    return 1;
  }
  // Alt + a key.
  LegacyPress(KeyCode::LeftAlt, now, MOD_ALT);
  return 1;
}

void TerminalDisplay::HandleCsi(const std::string& params, char final, double now) {
  if (!params.empty() && params[0] == '<' && (final == 'M' || final == 'm')) {
    const auto p = ParseParams(params.substr(1));
    Mouse(Param(p, 0, 0, 0), Param(p, 1, 0, 1), Param(p, 2, 0, 1), final == 'm');
    return;
  }
  if (!params.empty() && params[0] == '?') {
    if (final == 'u') kitty_ = true;  // the terminal answered the keyboard protocol query
    return;
  }
  // Focus reports: the terminal window gained or lost the keyboard.
  if (params.empty() && (final == 'I' || final == 'O')) {
    Application::SetFocused(final == 'I');
    return;
  }
  const auto p = ParseParams(params);
  const int modifiers = Param(p, 1, 0, 1);
  const int event = Param(p, 1, 1, 1);
  if (final == 'u') {
    std::string text;
    if (p.size() > 2) {
      for (int cp : p[2]) {
        if (cp > 0) AppendUtf8(text, static_cast<char32_t>(cp));
      }
    }
    HandleKittyKey(Param(p, 0, 0, 0), modifiers, event, text, now);
    return;
  }
  KeyCode code = final == '~' ? TildeKey(Param(p, 0, 0, 0)) : CsiFinalKey(final);
  if (code == KeyCode::None) return;
  if (kitty_) {
    HandleKittyKey(-static_cast<int>(code), modifiers, event, "", now);
    return;
  }
  const int m = KittyModifiers(modifiers);
  if (m & MOD_SHIFT) LegacyPress(KeyCode::LeftShift, now, m);
  if (m & MOD_ALT) LegacyPress(KeyCode::LeftAlt, now, m);
  if (m & MOD_CONTROL) LegacyPress(KeyCode::LeftControl, now, m);
  LegacyPress(code, now, m);
}

void TerminalDisplay::HandleKittyKey(int code, int modifiers, int event, const std::string& text,
                                     double now) {
  (void)now;
  const int mods = KittyModifiers(modifiers);
  // With the protocol Ctrl+C and Ctrl+Z come as keys, not as the terminal's signals: they
  // quit and suspend as in a plain terminal, except while a text field takes typing
  // (copy and undo there).
  const bool onlyControl = ((modifiers - 1) & ~(64 | 128)) == 4;
  if (open_ && event == 1 && onlyControl && !Input::textInputActive() && (code == 'z' || code == 'c')) {
    std::raise(code == 'z' ? SIGTSTP : SIGINT);
    return;
  }
  KeyCode key = KeyCode::None;
  bool shifted = false;
  if (code < 0) {
    key = static_cast<KeyCode>(-code);
  } else if (code >= 57344) {
    key = KittyFunctionalKey(code);
  } else if (code > 0 && code < 128) {
    key = KeyForAscii(static_cast<char32_t>(code), shifted);
  }
  if (event == 3) {
    if (key != KeyCode::None) Input::KeyEvent(key, false);
    return;
  }
  // A repeat (event 2) joins the ordered presses; the key stays held.
  if (key != KeyCode::None) Input::KeyEvent(key, true, mods);
  const bool ctrlOrAlt = (mods & (MOD_ALT | MOD_CONTROL)) != 0;
  if (!text.empty()) {
    Input::Text(Utf8ToUtf16(text));
  } else if (!ctrlOrAlt && code >= 32 && code != 127 && code < 57344) {
    std::string t;
    char32_t c = static_cast<char32_t>(code);
    if (((modifiers - 1) & 1) && c >= 'a' && c <= 'z') c -= 32;
    AppendUtf8(t, c);
    Input::Text(Utf8ToUtf16(t));
  } else if (code == 9 && !ctrlOrAlt) {
    Input::Text(u"\t");
  } else if (code == 13 || code == 127 || code == 57414) {
    Input::Text(std::u16string(1, code == 127 ? u'\b' : u'\n'));
  }
}

void TerminalDisplay::Mouse(int button, int column, int row, bool release) {
  // The pointer sits at the centre of the grid cell drawn in the reported terminal cell,
  // so an odd number of spare columns or rows, which leaves the grid half a cell off the
  // terminal's cells, still maps to the cell shown; rows count from the top there and
  // from the bottom in Input. A report past the terminal's edge (garbage on the line) counts
  // as its edge cell.
  column = std::clamp(column, 1, columns_);
  row = std::clamp(row, 1, rows_);
  const float x = static_cast<float>((column - 1) * CELL_WIDTH) + CELL_WIDTH / 2.0f + gridOffset_.x;
  const float yTop = static_cast<float>((row - 1) * CELL_HEIGHT) + CELL_HEIGHT / 2.0f + gridOffset_.y;
  Input::MouseMove(x, static_cast<float>(Screen::height()) - yTop);
  if (button & 64) {
    // The wheel: 64 up, 65 down, 66 left, 67 right; shift, alt and ctrl add 4, 8 and 16.
    // Input counts y up and x to the right, as a window's wheel does.
    const int turn = button & 3;
    if (turn < 2) {
      Input::Scroll(0, turn == 0 ? 1.0f : -1.0f);
    } else {
      Input::Scroll(turn == 3 ? 1.0f : -1.0f, 0);
    }
    return;
  }
  if (button & 32) return;  // motion only
  const int b = button & 3;
  if (b == 3) return;
  // The terminal numbers the right button 2; the game numbers it 1.
  const int index = b == 0 ? 0 : b == 2 ? 1 : 2;
  Input::MouseButtonEvent(index, !release);
}

void TerminalDisplay::Put(std::vector<Cell>& frame, int x, int y, char32_t ch, uint32_t fg,
                          uint32_t bg) const {
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return;
  Cell& c = frame[static_cast<size_t>(y) * columns_ + x];
  // A wide character in the last column would wrap the line.
  if (DisplayWidth(ch) == 2 && x + 1 >= columns_) ch = U'?';
  c.ch = ch, c.marks.clear(), c.fg = fg, c.bg = bg, c.continuation = false;
  if (DisplayWidth(ch) == 2) {
    Cell& right = frame[static_cast<size_t>(y) * columns_ + x + 1];
    right = Cell{U' ', {}, fg, bg, true};
  }
}

void TerminalDisplay::PutOverlay(std::vector<Cell>& frame, const FrameView& view, int col0, int row0) const {
  if (!view.overlay || view.overlay->empty()) return;
  // The overlay entry on each terminal cell, or -1.
  std::vector<int> entry(frame.size(), -1);
  for (size_t k = 0; k < view.overlay->size(); ++k) {
    const OverlayText& o = (*view.overlay)[k];
    const int tx = col0 + o.column, ty = row0 + o.row;
    if (o.text.empty() || tx < 0 || ty < 0 || tx >= columns_ || ty >= rows_) continue;
    int& e = entry[static_cast<size_t>(ty) * columns_ + tx];
    if (e < 0) e = static_cast<int>(k);
  }
  // The grid gives a wide character one cell and the terminal needs two, so a run of them
  // spreads to the right over the blank cells after it. Glyphs never move, and characters
  // apart in the grid stay at least a column apart; a character with no room left is not
  // drawn (a stand-in '?' when its own cell is free).
  for (int y = 0; y < rows_; ++y) {
    const size_t rowStart = static_cast<size_t>(y) * columns_;
    int next = 0;       // first column the row's overlay has not used
    int previous = -1;  // grid cell of the row's previous overlay character
    for (int x = 0; x < columns_; ++x) {
      const int k = entry[rowStart + x];
      if (k < 0) continue;
      const OverlayText& o = (*view.overlay)[static_cast<size_t>(k)];
      size_t i = 0;
      char32_t base = NextCodePoint(o.text, i);
      std::u32string marks;
      while (i < o.text.size()) marks.push_back(NextCodePoint(o.text, i));
      if (::wcwidth(static_cast<wchar_t>(base)) == 0) {
        // A mark without a base sits on a space, so the cursor still moves one cell.
        marks.insert(marks.begin(), base);
        base = U' ';
      }
      const int width = DisplayWidth(base) == 2 ? 2 : 1;
      const int start = std::max(x, previous >= 0 && x > previous + 1 ? next + 1 : next);
      previous = x;
      bool fits = start + width <= columns_;
      for (int c = start; fits && c < start + width; ++c) {
        const Cell& cell = frame[rowStart + c];
        fits = entry[rowStart + c] >= 0 || (cell.ch == U' ' && cell.marks.empty());
      }
      const uint32_t fg = Pack(o.color, Color(0, 0, 0, 1));
      if (fits) {
        Put(frame, start, y, base, fg, frame[rowStart + start].bg);
        frame[rowStart + start].marks = std::move(marks);
        next = start + width;
      } else if (start == x) {
        Put(frame, x, y, U'?', fg, frame[rowStart + x].bg);
        next = x + 1;
      }
    }
  }
}

void TerminalDisplay::MendWideCharacters(std::vector<Cell>& frame) const {
  for (int y = 0; y < rows_; ++y) {
    for (int x = 0; x < columns_; ++x) {
      const size_t i = static_cast<size_t>(y) * columns_ + x;
      Cell& c = frame[i];
      if (c.continuation) {
        const bool owned = x > 0 && !frame[i - 1].continuation && DisplayWidth(frame[i - 1].ch) == 2;
        if (!owned) c.ch = U' ', c.marks.clear(), c.continuation = false;
      } else if (DisplayWidth(c.ch) == 2 && (x + 1 >= columns_ || !frame[i + 1].continuation)) {
        c.ch = U'?', c.marks.clear();
      }
    }
  }
}

void TerminalDisplay::Present(const FrameView& view) {
  std::vector<Cell> frame(static_cast<size_t>(columns_) * rows_);
  const Vector2 origin = view.CellToPixel(0, 0, Screen::width(), Screen::height());
  const int col0 = static_cast<int>(std::lround(origin.x / CELL_WIDTH));
  int row0 = static_cast<int>(std::lround(origin.y / CELL_HEIGHT));
  // One row short (80 x 24 is the most common size): the grid's top row is left out rather
  // than its bottom one, where the hit points and the pause button are.
  const bool oneRowShort = rows_ == MIN_ROWS - 1 && columns_ >= MIN_COLUMNS;
  if (oneRowShort) --row0;
  if (view.columns > 0 && view.rows > 0) {
    gridOffset_ = Vector2(origin.x - static_cast<float>(col0 * CELL_WIDTH),
                          origin.y - static_cast<float>(row0 * CELL_HEIGHT));
  }
  for (int y = 0; y < view.rows; ++y) {
    for (int x = 0; x < view.columns; ++x) {
      const int g = view.GlyphAt(x, y);
      char32_t ch = view.glyphChars ? (*view.glyphChars)[static_cast<size_t>(g)] : static_cast<char32_t>(g);
      if (ch < 32 || DisplayWidth(ch) != 1) ch = U'?';
      const Color bg = view.BackgroundAt(x, y);
      const uint32_t bgPacked = Pack(bg, Color(0, 0, 0, 1));
      Put(frame, col0 + x, row0 + y, ch, Pack(view.ForegroundAt(x, y), bg), bgPacked);
    }
  }
  PutOverlay(frame, view, col0, row0);
  for (const GuiLabel& l : Gui::Labels()) {
    int x = static_cast<int>(l.rect.x) / CELL_WIDTH;
    int y = static_cast<int>(l.rect.y) / CELL_HEIGHT - (oneRowShort ? 1 : 0);
    const int right = std::max(x + 1, static_cast<int>(l.rect.x + l.rect.width) / CELL_WIDTH);
    const int x0 = x;
    size_t k = 0;
    while (k < l.text.size()) {
      const char32_t c = NextCodePoint(l.text, k);
      if (c == U'\n' || x >= right) {
        x = x0, ++y;
        if (c == U'\n') continue;
      }
      Put(frame, x++, y, c, Pack(l.color, Color(0, 0, 0, 1)), 0);
    }
  }
  Gui::Clear();
  const std::string size = std::to_string(MIN_COLUMNS) + " x " + std::to_string(MIN_ROWS);
  std::string notice;
  int noticeRow = rows_ - 1;
  if (oneRowShort) {
    // Over the row that is out of the way, and only for a while.
    if (Time::realtimeSinceStartup() - sizeSetAt_ < SHORT_NOTICE_SECONDS) {
      notice = " Top row left out: make the terminal at least " + size + " ";
      noticeRow = 0;
    }
  } else if (columns_ < MIN_COLUMNS || rows_ < MIN_ROWS) {
    notice = " Please make the terminal at least " + size + " ";
  }
  if (!notice.empty()) {
    for (int x = 0; x < columns_; ++x) {
      const char32_t c = x < static_cast<int>(notice.size()) ? static_cast<char32_t>(notice[x]) : U' ';
      Put(frame, x, noticeRow, c, 0x000000, 0xFFFF55);
    }
  }
  MendWideCharacters(frame);

  out_.clear();
  if (fullRedraw_ || shown_.size() != frame.size()) {
    out_ += "\x1b[0m\x1b[2J";
    shown_.assign(frame.size(), Cell{0, {}, 0xFFFFFFFF, 0xFFFFFFFF, false});
    fullRedraw_ = false;
  }
  int cursorX = -1, cursorY = -1;
  uint32_t curFg = 0xFFFFFFFF, curBg = 0xFFFFFFFF;
  for (int y = 0; y < rows_; ++y) {
    for (int x = 0; x < columns_; ++x) {
      const size_t i = static_cast<size_t>(y) * columns_ + x;
      const Cell& c = frame[i];
      if (c == shown_[i]) continue;
      shown_[i] = c;
      if (c.continuation) continue;
      if (cursorX != x || cursorY != y) {
        out_ += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
      }
      if (c.fg != curFg) {
        out_ += "\x1b[38;2;" + std::to_string(c.fg >> 16) + ";" + std::to_string((c.fg >> 8) & 255) + ";" +
                std::to_string(c.fg & 255) + "m";
        curFg = c.fg;
      }
      if (c.bg != curBg) {
        out_ += "\x1b[48;2;" + std::to_string(c.bg >> 16) + ";" + std::to_string((c.bg >> 8) & 255) + ";" +
                std::to_string(c.bg & 255) + "m";
        curBg = c.bg;
      }
      AppendUtf8(out_, c.ch);
      for (char32_t m : c.marks) AppendUtf8(out_, m);
      cursorX = x + DisplayWidth(c.ch);
      cursorY = y;
    }
  }
  if (!out_.empty() && open_ && g_terminalTaken) WriteOutput(out_);
}

}  // namespace engine
