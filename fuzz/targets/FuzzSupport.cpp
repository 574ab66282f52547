// Input conversion and the scratch folder.
#include "FuzzSupport.h"

#include <unistd.h>

#include "engine/Text.h"

namespace glyphrun::fuzz {

std::string_view Bytes(std::span<const uint8_t> input) {
  return {reinterpret_cast<const char*>(input.data()), input.size()};
}

std::u16string Text(std::span<const uint8_t> input) { return engine::Utf8ToUtf16(Bytes(input)); }

namespace {
// One folder per process, gone with it: runs of the targets left one behind each.
struct ScratchRoot {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("glyphrun_fuzz_" + std::to_string(::getpid()));
  ~ScratchRoot() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
};
}  // namespace

const std::filesystem::path& FreshScratchFolder() {
  static const ScratchRoot root;
  std::error_code error;
  std::filesystem::remove_all(root.path, error);
  std::filesystem::create_directories(root.path);
  return root.path;
}

}  // namespace glyphrun::fuzz
