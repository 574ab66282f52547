// Every input the fuzzers kept (their minimised corpora and the inputs of faults once found)
// run again through its target's entry function, under this build's sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "foundation/core/LogBudget.h"

namespace glyphrun::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SavedInputs(std::string_view target) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "crashes"}) {
    const fs::path folder = fs::path(GLYPHRUN_FUZZ_DIR) / kind / target;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

class SavedInputsTest : public ::testing::TestWithParam<Target> {
 protected:
  void SetUp() override { (void)engine::Clock::UseFake(); }
  void TearDown() override {
    (void)engine::Log::RedirectToFile("");
    LogBudget::ResetForTests();
  }
};

TEST_P(SavedInputsTest, EveryInputRunsCleanly) {
  const std::vector<fs::path> inputs = SavedInputs(GetParam().name);
  ASSERT_FALSE(inputs.empty()) << "no saved inputs for " << GetParam().name;
  // The readers log every fault they meet; thousands of lines would hide a real failure.
  ASSERT_TRUE(engine::Log::RedirectToFile("/dev/null"));
  for (const fs::path& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SCOPED_TRACE(path.string());
    EXPECT_NO_THROW(GetParam().entry(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, SavedInputsTest, ::testing::ValuesIn(Targets().begin(), Targets().end()),
                         [](const ::testing::TestParamInfo<Target>& target) { return std::string(target.param.name); });

}  // namespace
}  // namespace glyphrun::fuzz
