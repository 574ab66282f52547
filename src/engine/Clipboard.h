// The system clipboard behind a pluggable backend: in memory by default; the window front
// end installs the desktop's, the terminal front end one that goes through the terminal.
#pragma once

#include <memory>
#include <string>

namespace engine {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  [[nodiscard]] virtual std::u16string Get() = 0;
  // False when the text could not be handed to the clipboard.
  [[nodiscard]] virtual bool Set(const std::u16string& text) = 0;
};

class Clipboard {
 public:
  [[nodiscard]] static std::u16string Get();
  // Whether a copy was made; the in-memory clipboard always takes it.
  [[nodiscard]] static bool Set(const std::u16string& text);
  // Null goes back to the in-memory clipboard.
  static void SetBackend(std::unique_ptr<ClipboardBackend> backend);
  static void Reset();
};

}  // namespace engine
