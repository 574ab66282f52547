// Input conversion and the scratch folder.
#include "FuzzSupport.h"

#include <unistd.h>

#include "engine/Text.h"

namespace glyphrun::fuzz {

std::string_view Bytes(std::span<const uint8_t> input) {
  return {reinterpret_cast<const char*>(input.data()), input.size()};
}

std::u16string Text(std::span<const uint8_t> input) { return engine::Utf8ToUtf16(Bytes(input)); }

const std::filesystem::path& FreshScratchFolder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("glyphrun_fuzz_" + std::to_string(::getpid()));
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace glyphrun::fuzz
