// The error overlay and the crash report: counting by text, the clipboard, the notice, and
// the one report per run sent to a stand-in server on 127.0.0.1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/LoopbackHttpServer.h"
#include "engine/Clipboard.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/frontend/Gui.h"
#include "foundation/CrashReportController.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/ServerConfig.h"
#include "foundation/core/LogBudget.h"

namespace glyphrun {
namespace {

using testing_support::LoopbackHttpServer;

// Sends errors through the static overlay and the crash report component, and collects the log
// lines they cause in a list. An error enters by ExceptionHandlingUI::Report, which counts it by
// its text and copies the collected message to the clipboard; if a CrashReportController exists
// and a server is set, a new error can also start a request, which ends only while frames run. The
// overlay, the log budget, the labels and the server address are static state, so SetUp puts them
// in order before each test.
class ErrorReportingTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineForTests();
    ExceptionHandlingUI::ResetForTests();
    LogBudget::ResetForTests();
    engine::Gui::Clear();
    ServerConfig::SetBaseAddress("");
    engine::Log::SetListener([this](engine::LogSeverity, std::string_view t) { log.emplace_back(t); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it is removed first: the resets below can then log
    // without reaching the test's list.
    engine::Log::SetListener({});
    ServerConfig::SetBaseAddress("");
    ExceptionHandlingUI::ResetForTests();
    engine::ResetEngineForTests();
  }
  CrashReportController* MakeReporter() {
    return engine::World::Get().CreateGameObject("Crash")->AddComponent<CrashReportController>();
  }
  // Runs frames until the report's request has ended (bounded; waits on the socket, not a clock).
  static void FinishRequest(CrashReportController* reporter) {
    // Each round needs both steps: the wait lets the socket make progress, and the frame lets the
    // component notice it and drop the finished request.
    for (int i = 0; i < 500 && reporter->pendingRequest(); ++i) {
      reporter->pendingRequest()->WaitForActivity(20);
      engine::World::Get().Frame(1.0f / 60.0f);
    }
    // A fatal assertion leaves only this helper, so after 500 fruitless rounds the calling test is
    // marked as failed but still runs on.
    ASSERT_EQ(reporter->pendingRequest(), nullptr);
  }
  std::vector<std::string> log;
};

TEST_F(ErrorReportingTest, RepeatedErrorIsKeptOnceAndCounted) {
  for (int i = 0; i < 3; ++i) ExceptionHandlingUI::Report(u"same");
  ExceptionHandlingUI::Report(std::runtime_error("other"));
  EXPECT_TRUE(ExceptionHandlingUI::HasErrors());
  EXPECT_EQ(ExceptionHandlingUI::errorCount, 4);
  EXPECT_EQ(ExceptionHandlingUI::stackTraces[u"same"], 3);
  // Each distinct text is followed by a blank line, and an exception is written with its type name
  // in front. The three equal errors add to the count of 4 but appear here once.
  EXPECT_EQ(ExceptionHandlingUI::fullMessage, u"same\n\nstd::runtime_error: other\n\n");
  EXPECT_EQ(engine::Clipboard::Get(), ExceptionHandlingUI::fullMessage);
}

TEST_F(ErrorReportingTest, NoticeIsDrawnAndCtrlCCopiesAgain) {
  auto* ui = engine::World::Get().CreateGameObject("Errors")->AddComponent<ExceptionHandlingUI>();
  ui->Update();
  EXPECT_TRUE(engine::Gui::Labels().empty());  // nothing to tell yet
  ExceptionHandlingUI::Report(u"boom");
  // Report has already copied the error, so the clipboard is overwritten; otherwise the check
  // after Ctrl+C would pass even if the keys did nothing.
  ASSERT_TRUE(engine::Clipboard::Set(u"something else"));
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::RightControl, true);
  engine::Input::KeyEvent(engine::KeyCode::C, true);
  ui->Update();
  EXPECT_EQ(engine::Clipboard::Get(), u"boom\n\n");
  ASSERT_EQ(engine::Gui::Labels().size(), 1u);
  const engine::GuiLabel& label = engine::Gui::Labels()[0];
  EXPECT_EQ(label.rect.x, 10.0f);
  EXPECT_EQ(label.rect.y, 10.0f);
  EXPECT_EQ(label.color.r, 1.0f);
  EXPECT_EQ(label.color.g, 0.0f);
  // Only the first 72 characters are compared, exactly the length of the expected text, which
  // therefore stops in the middle of a word.
  EXPECT_EQ(label.text.substr(0, 72),
            u"1 critical errors have been copied to your clipboard. Please report to t");
  EXPECT_NE(label.text.find(u"Some progress may be lost. Reboot the game to continue."),
            std::u16string::npos);
}

TEST_F(ErrorReportingTest, NoticeSaysCopiedOnlyWhenTheClipboardTookTheErrors) {
  // Refuses every write by returning false, which is how the overlay learns that a copy failed.
  class RefusingClipboard : public engine::ClipboardBackend {
   public:
    std::u16string Get() override { return {}; }
    bool Set(const std::u16string&) override { return false; }
  };
  ExceptionHandlingUI::Report(u"boom");
  EXPECT_TRUE(ExceptionHandlingUI::copied);
  EXPECT_EQ(ExceptionHandlingUI::OverlayText().substr(0, 52),
            u"1 critical errors have been copied to your clipboard");
  EXPECT_TRUE(log.empty());

  // No clipboard takes them: the errors go to the log, each once, and the notice says so.
  engine::Clipboard::SetBackend(std::make_unique<RefusingClipboard>());
  ExceptionHandlingUI::Report(u"bang");
  EXPECT_FALSE(ExceptionHandlingUI::copied);
  const std::u16string notice = ExceptionHandlingUI::OverlayText();
  EXPECT_EQ(notice.substr(0, notice.find(u'\n')),
            u"2 critical errors could not be copied to your clipboard; they are in the game's log "
            u"(standard error). Please report to the developer.");
  EXPECT_EQ(notice.find(u"Paste"), std::u16string::npos);
  // The first error was copied and not logged at the time. Once a copy fails, both texts are
  // logged together in one entry, so nothing depends on the older clipboard contents.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("boom\n\nbang"), std::string::npos);
  ExceptionHandlingUI::Report(u"bang");
  ExceptionHandlingUI::Report(u"crash");
  // The repeated "bang" adds no entry and "crash" adds one that holds only itself, so the log
  // grows from 1 to 2 and texts already written are not written again.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].find("bang"), std::string::npos);
  EXPECT_NE(log[1].find("crash"), std::string::npos);

  // The process id in the name keeps test processes that run at the same time from sharing one
  // file.
  const auto file =
      std::filesystem::temp_directory_path() / ("glyphrun-errors-" + std::to_string(::getpid()) + ".log");
  ASSERT_TRUE(engine::Log::RedirectToFile(file.string()));
  // While the log goes to a file, the notice names that file's path in place of the standard error
  // wording checked above.
  EXPECT_NE(ExceptionHandlingUI::OverlayText().find(u"they are in the log file " +
                                                    engine::Utf8ToUtf16(file.string()) + u"."),
            std::u16string::npos);
  ASSERT_TRUE(engine::Log::RedirectToFile(""));
  std::filesystem::remove(file);

  // Ctrl+C copies again, to a clipboard that takes it now.
  engine::Clipboard::SetBackend(nullptr);
  auto* ui = engine::World::Get().CreateGameObject("Errors")->AddComponent<ExceptionHandlingUI>();
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::LeftControl, true);
  engine::Input::KeyEvent(engine::KeyCode::C, true);
  ui->Update();
  EXPECT_TRUE(ExceptionHandlingUI::copied);
  // The message kept growing while copies failed, so one successful copy delivers all three texts,
  // with "bang" once although it was reported twice.
  EXPECT_EQ(engine::Clipboard::Get(), u"boom\n\nbang\n\ncrash\n\n");
}

TEST_F(ErrorReportingTest, HeadlessLogNamesARepeatedErrorByItsCountOnly) {
  auto* ui = engine::World::Get().CreateGameObject("Errors")->AddComponent<ExceptionHandlingUI>();
  ExceptionHandlingUI::headless = true;
  ui->Update();  // nothing to tell yet
  // Update runs after each report, so a notice lands directly behind the error line that brought
  // the total to the same power of ten.
  for (int i = 0; i < 1234; ++i) {
    ExceptionHandlingUI::Report(u"boom\nat Hero");
    ui->Update();
  }
  // No Update runs between these reports. The total goes from 1234 to 1245, while "again" has a
  // count of its own and gets lines at 1 and at 10.
  for (int i = 0; i < 10; ++i) ExceptionHandlingUI::Report(u"again");
  ExceptionHandlingUI::Report(u"once");
  ui->Update();  // 1245: no new digit, no notice
  EXPECT_TRUE(engine::Gui::Labels().empty());
  const auto notice = [](const std::string& count) {
    return count + " critical errors have been copied to your clipboard.";
  };
  // A text is logged in full the first time; the later lines at 10, 100 and 1000 carry only its
  // first line, without "at Hero".
  const std::vector<std::string> during = {"Error reported: boom\nat Hero",
                                           notice("1"),
                                           "Error reported 10 times so far: boom",
                                           notice("10"),
                                           "Error reported 100 times so far: boom",
                                           notice("100"),
                                           "Error reported 1000 times so far: boom",
                                           notice("1000"),
                                           "Error reported: again",
                                           "Error reported 10 times so far: again",
                                           "Error reported: once"};
  const auto Prefixes = [this](size_t from) {
    std::vector<std::string> out;
    // Cuts the notices before " Please". In a line without that word, find returns npos and substr
    // keeps the whole line.
    for (size_t i = from; i < log.size(); ++i) out.push_back(log[i].substr(0, log[i].find(" Please")));
    return out;
  };
  EXPECT_EQ(Prefixes(0), during);
  // At the end of the run only the count that moved since its last line is logged.
  const size_t before = log.size();
  // Resetting the world ends the component's run and brings out the closing lines. "boom" was last
  // logged at 1000 and stands at 1234; "again" stands at 10 and "once" at 1, both already told, so
  // they get no line.
  engine::World::Reset();
  EXPECT_EQ(Prefixes(before), std::vector<std::string>{"Error reported 1234 times in this run: boom"});
}

TEST_F(ErrorReportingTest, HeadlessNoticeFollowsTheCountsDigitsWhenItJumps) {
  auto* ui = engine::World::Get().CreateGameObject("Errors")->AddComponent<ExceptionHandlingUI>();
  ExceptionHandlingUI::headless = true;
  // Builds nine different texts, "xa" to "xi", so the total reaches 9 without any of them
  // repeating.
  for (int i = 0; i < 9; ++i)
    ExceptionHandlingUI::Report(u"x" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
  ui->Update();
  ExceptionHandlingUI::Report(u"y");
  ExceptionHandlingUI::Report(u"z");
  ui->Update();  // 9 to 11 in one frame: the new digit is told once
  ui->Update();
  std::vector<std::string> notices;
  for (const std::string& line : log) {
    // Keeps what stands before the first space, which in a notice is the count.
    if (line.find("critical errors") != std::string::npos) notices.push_back(line.substr(0, line.find(' ')));
  }
  EXPECT_EQ(notices, (std::vector<std::string>{"9", "11"}));
}

TEST_F(ErrorReportingTest, FirstDistinctErrorIsSentOnceWithBreadcrumbs) {
  LoopbackHttpServer server(200);
  ServerConfig::SetBaseAddress(server.BaseAddress());
  CrashReportController* reporter = MakeReporter();
  CrashReportController::AddBreadcrumb(u"tic");
  CrashReportController::AddBreadcrumb(u"hero");
  // The bracketed part after "boom" is missing from the posted text expected below, while the line
  // "at Hero" stays.
  ExceptionHandlingUI::Report(u"boom [0x00000] in <00000000000000000000000000000000>:0\nat Hero");
  CrashReportController::AddBreadcrumb(u"late");  // a report has started: ignored
  EXPECT_EQ(CrashReportController::GetBreadcrumbsString(), u"Breadcrumbs:tic,hero");
  FinishRequest(reporter);
  EXPECT_TRUE(reporter->hasSentReport);
  // After a successful send even a new text starts no request, so the server sees exactly one.
  ExceptionHandlingUI::Report(u"second");
  EXPECT_EQ(reporter->pendingRequest(), nullptr);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/cs/crash.php");
  const auto fields = requests[0].FormFields();
  ASSERT_EQ(fields.size(), 4u);
  // Only the name of this field is checked, not its value; the three after it are compared whole,
  // in the order they were posted.
  EXPECT_EQ(fields[0].first, "t");
  EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"err", "Breadcrumbs:tic,hero\n  boom\nat Hero"}));
  EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"v", "4.33.0"}));
  EXPECT_EQ(fields[3], (std::pair<std::string, std::string>{"os", "a"}));
}

TEST_F(ErrorReportingTest, FailedSendReArmsForTheNextDistinctError) {
  LoopbackHttpServer server(500);
  ServerConfig::SetBaseAddress(server.BaseAddress());
  CrashReportController* reporter = MakeReporter();
  reporter->SetSaveData(u"{save:1}");
  ExceptionHandlingUI::Report(u"first");
  FinishRequest(reporter);
  // The 500 answer counts as a failed send: the flag is false again, which lets the next new error
  // start a request. The save data is dropped all the same.
  EXPECT_FALSE(reporter->hasSentReport);
  EXPECT_TRUE(reporter->saveData.empty());
  ExceptionHandlingUI::Report(u"second");
  FinishRequest(reporter);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const auto first = requests[0].FormFields();
  ASSERT_EQ(first.size(), 5u);
  // With no breadcrumbs, the save data mark alone precedes the error text.
  EXPECT_EQ(first[1].second, " * Has save data\nfirst");
  EXPECT_EQ(first[4], (std::pair<std::string, std::string>{"sd", "{save:1}"}));
  // The save data went out with the first attempt, so the second form lacks "sd" and has 4 fields,
  // not 5.
  EXPECT_EQ(requests[1].FormFields().size(), 4u);
}

TEST_F(ErrorReportingTest, WithoutAServerNothingIsPosted) {
  CrashReportController* reporter = MakeReporter();
  ExceptionHandlingUI::Report(u"boom");
  // No frame runs after the error, so the attempt has to be over by the time Report returns.
  EXPECT_EQ(reporter->pendingRequest(), nullptr);
  EXPECT_FALSE(reporter->hasSentReport);  // failed at once, so the next error may try again
}

}  // namespace
}  // namespace glyphrun
