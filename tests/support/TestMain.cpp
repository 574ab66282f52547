// The one main of every test program: each test starts from a fresh engine (objects,
// singletons, input, time, clock) so no test sees another's leftovers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "actors/ModelAnswers.h"
#include "engine/EngineReset.h"

namespace {

class FreshEngine : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { engine::ResetEngineForTests(); }
  void OnTestEnd(const testing::TestInfo&) override { engine::ResetEngineForTests(); }
};

}  // namespace

int main(int argc, char** argv) {
  // Nothing a test writes may reach the player's own data folder.
  std::string pattern = (std::filesystem::temp_directory_path() / "glyphrun-tests-XXXXXX").string();
  const std::filesystem::path dataDir = mkdtemp(pattern.data());
  setenv("GLYPHRUN_DATA_DIR", dataDir.c_str(), 1);
  // The slots through which render and foundation ask the model, filled as start-up fills them.
  glyphrun::InstallModelAnswers();
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return result;
}
