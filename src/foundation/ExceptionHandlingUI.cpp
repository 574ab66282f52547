// The error overlay: report book-keeping, the clipboard copy and the red notice.
#include "foundation/ExceptionHandlingUI.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

#include "engine/Clipboard.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/frontend/Gui.h"
#include "foundation/CrashReportController.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// Turns reported errors into a running total, a map of distinct texts and one growing message, and
// shows the player a notice about them. Both Report overloads end in the text one, which updates
// that shared class-wide state and then tries the clipboard, with the log as the way out when the
// copy fails. Update reads the same state each frame and either draws the notice or, in headless
// mode, logs it now and then. LogRepeats and OnDestroy keep the headless log short for errors that
// recur.
std::string ExceptionTypeName(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer is released with free rather
  // than delete.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
}

// 1 to 9 give 1, 10 to 99 give 2, and so on.
int32_t DecimalDigits(int32_t n) {
  int32_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// Strips trailing zeros while at least two digits remain: 1000 ends at 1 and passes, 20 ends at 2
// and fails, and 0 fails too.
bool IsPowerOfTen(int32_t n) {
  for (; n >= 10 && n % 10 == 0; n /= 10) {
  }
  return n == 1;
}

// A count line names the error by its first line, cut short: the full text was logged once.
constexpr size_t COUNT_LINE_TEXT = 200;

std::u16string FirstLine(std::u16string_view text) {
  // Without a line feed find gives npos, so the minimum is the 200 limit, and substr stops at the
  // end of a shorter text.
  return std::u16string(text.substr(0, std::min(text.find(u'\n'), COUNT_LINE_TEXT)));
}

}  // namespace

void ExceptionHandlingUI::Report(const std::exception& e) {
  Report(engine::Utf8ToUtf16(ExceptionTypeName(e) + ": " + e.what()));
}

void ExceptionHandlingUI::Report(std::u16string_view str) {
  const std::u16string text(str);
  if (auto it = stackTraces.find(text); it != stackTraces.end()) {
    ++it->second;
    if (headless) LogRepeats(text, it->second, false);
  } else if (stackTraces.size() < MAX_DISTINCT_ERRORS) {
    // The key is the bare text, without the diagnostics added below, so the same error under other
    // diagnostics still counts as a repeat.
    stackTraces.emplace(text, 1);
    if (CrashReportController* reporter = CrashReportController::singleton()) reporter->SendReport(text);
    std::u16string entry = text;
    if (const std::optional<std::u16string> lines = diagnosticsText ? diagnosticsText() : std::nullopt;
        lines && runningState && runningState() > 10) {
      entry += u"\n" + *lines;
    }
    // The 2 stands for the two line feeds. An entry that would pass the limit is left out whole,
    // though its text stays in the map and is still counted.
    if (fullMessage.size() + entry.size() + 2 <= MAX_MESSAGE_LENGTH) fullMessage += entry + u"\n\n";
    if (headless) Utils::LogError(u"Error reported: " + text);
  }
  ++errorCount;
  CopyToClipboard();
}

// loggedLength_ marks how far failed copies have written, so each failure logs only the tail:
// after 120 characters were logged, a message grown to 200 adds the last 80. A successful copy
// leaves the mark where it was.
void ExceptionHandlingUI::CopyToClipboard() {
  copied = engine::Clipboard::Set(fullMessage);
  if (copied || loggedLength_ >= fullMessage.size()) return;
  // The log bypasses the log budget: the notice tells the player the errors are there.
  engine::Log::Write(engine::LogSeverity::Error, "Critical errors (not copied to the clipboard):\n" +
                                                     engine::Utf16ToUtf8(fullMessage.substr(loggedLength_)));
  loggedLength_ = fullMessage.size();
}

std::u16string ExceptionHandlingUI::OverlayText() {
  std::u16string head;
  if (copied) {
    head =
        u" critical errors have been copied to your clipboard. Please report to the developer.\n"
        u"No screenshot needed. Paste the error directly to one of the following:\n";
  } else {
    const std::string file = engine::Log::FilePath();
    head = u" critical errors could not be copied to your clipboard; they are in the " +
           (file.empty() ? std::u16string(u"game's log (standard error)")
                         : u"log file " + engine::Utf8ToUtf16(file)) +
           u". Please report to the developer.\n"
           u"No screenshot needed. Send the errors from the log to one of the following:\n";
  }
  return ToText(errorCount) + head + chatLine + u"\n" + supportLine +
         u"\nSome progress may be lost. Reboot the game to continue.";
}

void ExceptionHandlingUI::Update() {
  if (!HasErrors()) return;
  using engine::Input;
  using engine::KeyCode;
  const bool modifier = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
                        Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand);
  if (modifier && Input::GetKeyDown(KeyCode::C)) CopyToClipboard();

  if (headless) {
    // When the first error comes and when the count gains a digit, not on every change.
    if (loggedCount_ <= 0 || DecimalDigits(errorCount) > DecimalDigits(loggedCount_)) {
      // With 3 errors logged first, the next notice comes once the total has two digits, be it 10
      // or a jump to 12.
      loggedCount_ = errorCount;
      Utils::LogError(OverlayText());
    }
    return;
  }
  // The 20 leaves a margin of 10 on either side; a screen smaller than that gives a size of 0
  // below, not a negative one.
  const float width = static_cast<float>(engine::Screen::width()) - 20.0f;
  const float height = static_cast<float>(engine::Screen::height()) - 20.0f;
  engine::Gui::Label(engine::Rect(10.0f, 10.0f, width > 0 ? width : 0, height > 0 ? height : 0),
                     OverlayText(), engine::Color(1, 0, 0, 1));
}

void ExceptionHandlingUI::LogRepeats(const std::u16string& text, int32_t count, bool runEnded) {
  if (!runEnded && !IsPowerOfTen(count)) return;
  // A text not seen here before gets an entry of 0, which no repeat count equals, so its first
  // line is written.
  int32_t& logged = loggedRepeats_[text];
  // An error that ends the run at 10 was already logged at 10 and gets no second line; one that
  // ends at 37 gets a last line.
  if (logged == count) return;
  logged = count;
  Utils::LogError(u"Error reported " + ToText(count) +
                  (runEnded ? u" times in this run: " : u" times so far: ") + FirstLine(text));
}

void ExceptionHandlingUI::OnDestroy() {
  if (!headless) return;
  for (const auto& [text, count] : stackTraces) {
    // A count of 1 needs no line, as the error was logged in full when it was first reported.
    if (count > 1) LogRepeats(text, count, true);
  }
}

void ExceptionHandlingUI::ResetForTests() {
  errorCount = 0;
  stackTraces.clear();
  fullMessage.clear();
  copied = false;
  headless = false;
  loggedCount_ = -1;
  loggedLength_ = 0;
  loggedRepeats_.clear();
}

}  // namespace glyphrun
