// libFuzzer's entry for one target, chosen when it is built (GLYPHRUN_FUZZ_ENTRY). The log goes
// to /dev/null unless GLYPHRUN_FUZZ_LOG names a file, and the data folder is a temporary one.
#include <stdlib.h>

#include <filesystem>
#include <span>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "glyphrun-fuzz-data-XXXXXX").string();
  if (mkdtemp(pattern.data())) setenv("GLYPHRUN_DATA_DIR", pattern.c_str(), 1);
  const char* log = std::getenv("GLYPHRUN_FUZZ_LOG");
  (void)engine::Log::RedirectToFile(log && *log ? log : "/dev/null");
  (void)engine::Clock::UseFake();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  glyphrun::fuzz::GLYPHRUN_FUZZ_ENTRY(std::span<const uint8_t>(data, size));
  return 0;
}
