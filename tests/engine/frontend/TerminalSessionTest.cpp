// The terminal front end in a child process on a pseudo-terminal, with the test as the
// terminal and the shell: Ctrl+Z and fg through the real signal handlers, and the clipboard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/Clipboard.h"
#include "engine/Input.h"
#include "engine/frontend/Gui.h"
#include "engine/frontend/TerminalDisplay.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto DEADLINE = std::chrono::seconds(20);

constexpr char ALTERNATE_SCREEN_ON[] = "\x1b[?1049h";
constexpr char ALTERNATE_SCREEN_OFF[] = "\x1b[?1049l";

// The child: the front end on the terminal, a frame whenever input comes or 10 ms pass,
// "Playing" on the screen; C copies "boom" to the clipboard, Q quits.
[[noreturn]] void RunGame(const char* terminal) {
  ::setpgid(0, 0);  // a job of its own, as a shell starts it
  std::signal(SIGTSTP, SIG_DFL);
  const int fd = ::open(terminal, O_RDWR | O_NOCTTY);
  if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0 || ::dup2(fd, STDOUT_FILENO) < 0) std::_Exit(2);
  TerminalDisplay display;
  if (!display.Open()) std::_Exit(3);
  for (int frame = 0; frame < 5000; ++frame) {
    display.PollEvents();
    if (Input::GetKeyDown(KeyCode::Q)) {
      display.Close();
      std::_Exit(0);
    }
    if (Input::GetKeyDown(KeyCode::C) && !Clipboard::Set(u"boom")) std::_Exit(4);
    Gui::Label(Rect(0, 0, 120, 24), u"Playing");
    display.Present(FrameView{});
    pollfd in{STDIN_FILENO, POLLIN, 0};
    ::poll(&in, 1, 10);
  }
  std::_Exit(5);
}

class TerminalSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
      GTEST_SKIP() << "no pseudo-terminals";
    name_ = ::ptsname(master_);
    // Held open here too, so the terminal's modes can be read while the child is stopped.
    terminal_ = ::open(name_.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_, 0);
    const winsize size{30, 100, 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &size);
  }
  void TearDown() override {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    if (terminal_ >= 0) ::close(terminal_);
    if (master_ >= 0) ::close(master_);
  }

  void StartGame() {
    child_ = ::fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) RunGame(name_.c_str());
    ASSERT_TRUE(ReadUntil(ALTERNATE_SCREEN_ON));
    ASSERT_TRUE(ReadUntil("Playing"));
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads what the child writes until `expected` has come; read_ is what came up to its
  // end since the last call.
  bool ReadUntil(const std::string& expected) {
    const auto end = Clock::now() + DEADLINE;
    for (;;) {
      if (const size_t at = pending_.find(expected); at != std::string::npos) {
        read_ = pending_.substr(0, at + expected.size());
        pending_.erase(0, at + expected.size());
        return true;
      }
      if (Clock::now() >= end) break;
      pollfd out{master_, POLLIN, 0};
      if (::poll(&out, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      pending_.append(buffer, static_cast<size_t>(n));
    }
    read_ = pending_;
    return false;
  }
  // Waits for the child to stop (true) or end (false).
  bool Stopped() {
    const auto end = Clock::now() + DEADLINE;
    while (Clock::now() < end) {
      int status = 0;
      const pid_t p = ::waitpid(child_, &status, WUNTRACED | WNOHANG);
      if (p == child_) {
        if (WIFSTOPPED(status)) return true;
        child_ = -1;
        return false;
      }
      ::poll(nullptr, 0, 5);
    }
    return false;
  }
  int ExitStatus() {
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Raw() {
    termios t{};
    ::tcgetattr(terminal_, &t);
    return (t.c_lflag & (ICANON | ECHO)) == 0;
  }

  int master_ = -1;
  int terminal_ = -1;
  std::string name_;
  pid_t child_ = -1;
  std::string pending_;
  std::string read_;
};

TEST_F(TerminalSessionTest, CtrlZGivesTheTerminalBackAndFgTakesItAgain) {
  // The suspend signal as the terminal sends it for Ctrl+Z, and Ctrl+Z as a key report of
  // the kitty keyboard protocol (after the terminal has answered the protocol's query).
  const char* ways[] = {"signal", "\x1b[?27u\x1b[122;5u"};
  for (const char* w : ways) {
    const std::string way = w;
    SCOPED_TRACE(way);
    pending_.clear();
    StartGame();
    EXPECT_TRUE(Raw());
    if (way == "signal")
      ::kill(child_, SIGTSTP);
    else
      Type(way);
    ASSERT_TRUE(ReadUntil(ALTERNATE_SCREEN_OFF)) << read_;
    ASSERT_TRUE(Stopped());
    // Mouse reports, the keyboard protocol and the cursor are back as they were.
    for (const char* off : {"\x1b[?1003l", "\x1b[?1006l", "\x1b[?1000l", "\x1b[<u", "\x1b[?25h"}) {
      EXPECT_NE(read_.find(off), std::string::npos) << off;
    }
    EXPECT_FALSE(Raw());

    ::kill(child_, SIGCONT);  // fg
    ASSERT_TRUE(ReadUntil(ALTERNATE_SCREEN_ON)) << read_;
    ASSERT_TRUE(ReadUntil("\x1b[?1006h"));  // mouse reports on again
    ASSERT_TRUE(ReadUntil("Playing"));  // drawn again in full
    EXPECT_NE(read_.find("\x1b[2J"), std::string::npos);
    EXPECT_TRUE(Raw());
    Type("q");  // raw input: the key comes without a line feed
    ASSERT_TRUE(ReadUntil(ALTERNATE_SCREEN_OFF));
    EXPECT_EQ(ExitStatus(), 0);
  }
}

TEST_F(TerminalSessionTest, ClipboardCopyIsSentToTheTerminal) {
  StartGame();
  Type("c");
  ASSERT_TRUE(ReadUntil("\x1b]52;c;Ym9vbQ==\x07")) << read_;
  Type("q");
  EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
}  // namespace engine
