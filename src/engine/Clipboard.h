// The system clipboard behind a pluggable backend: in memory by default; the window front
// end installs the desktop's.
#pragma once

#include <memory>
#include <string>

namespace engine {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  [[nodiscard]] virtual std::u16string Get() = 0;
  virtual void Set(const std::u16string& text) = 0;
};

class Clipboard {
 public:
  [[nodiscard]] static std::u16string Get();
  static void Set(const std::u16string& text);
  // Null goes back to the in-memory clipboard.
  static void SetBackend(std::unique_ptr<ClipboardBackend> backend);
  static void Reset();
};

}  // namespace engine
