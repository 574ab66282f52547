// Round trips of data records: record -> text -> record, and the writer's text read and
// written again. Log lines of the writer (null texts) are kept out of the test output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Text.h"
#include "foundation/core/LogBudget.h"

namespace glyphrun::Data::testing {

// Collects log entries for the test's lifetime.
class LogCapture {
 public:
  LogCapture() {
    LogBudget::ResetForTests();
    engine::Log::SetListener([this](engine::LogSeverity severity, std::string_view text) {
      if (severity == engine::LogSeverity::Error) errors.emplace_back(text);
    });
  }
  ~LogCapture() { engine::Log::SetListener({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> errors;
};

// Writes, reads back and compares with what should come back; the text written from the
// record read back must equal the first text unless the read changed the record.
template <class R>
void ExpectRoundTrip(const R& record, const R& expected, bool textStable = true) {
  const std::u16string text = record.ToString();
  const R back = R::FromString(text);
  EXPECT_TRUE(back == expected) << "written: " << engine::Utf16ToUtf8(text)
                                << "\nread back and written: " << engine::Utf16ToUtf8(back.ToString());
  if (textStable) {
    EXPECT_EQ(engine::Utf16ToUtf8(back.ToString()), engine::Utf16ToUtf8(text));
  }
}

template <class R>
void ExpectRoundTrip(const R& record) {
  ExpectRoundTrip(record, record);
}

}  // namespace glyphrun::Data::testing
