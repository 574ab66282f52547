// Shared helpers of the engine tests: a fixture that resets engine state, log capture,
// temporary folders and a small stand-in for the game's record text format.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetEngineForTests(); }
  void TearDown() override { engine::ResetEngineForTests(); }
};

// Collects log entries while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  [[nodiscard]] int Errors() const;
  [[nodiscard]] bool Contains(const std::string& part) const;
  std::vector<std::pair<engine::LogSeverity, std::string>> entries;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& relative, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

// {key:value,...} with bare keys, values quoted with "..." (no escapes) or bare, nested
// records and arrays kept as their whole text. Enough of the game's format for tests.
class FakeTemplateFormat : public engine::TemplateFormat {
 public:
  [[nodiscard]] std::optional<Pairs> ParseRecord(std::u16string_view text) const override;
  [[nodiscard]] std::optional<std::vector<std::u16string>> ParseArray(
      std::u16string_view text) const override;
};

}  // namespace enginetest
