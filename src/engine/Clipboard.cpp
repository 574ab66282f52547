// The clipboard backend holder.
#include "engine/Clipboard.h"

namespace engine {

namespace {
// Forwards clipboard reads and writes to one process-wide backend slot. A null install or a reset
// refills the slot with an empty in-memory backend, so it is never null and needs no check before
// use.
class MemoryClipboard : public ClipboardBackend {
 public:
  std::u16string Get() override { return text_; }
  bool Set(const std::u16string& text) override {
    text_ = text;
    return true;
  }

 private:
  std::u16string text_;
};

std::unique_ptr<ClipboardBackend>& Backend() {
  // Never deleted, so it stays usable while other statics are destroyed.
  static auto* backend = new std::unique_ptr<ClipboardBackend>(std::make_unique<MemoryClipboard>());
  return *backend;
}
}  // namespace

std::u16string Clipboard::Get() {
  return Backend()->Get();
}
bool Clipboard::Set(const std::u16string& text) {
  return Backend()->Set(text);
}

void Clipboard::SetBackend(std::unique_ptr<ClipboardBackend> backend) {
  Backend() = backend ? std::move(backend) : std::make_unique<MemoryClipboard>();
}

void Clipboard::Reset() {
  Backend() = std::make_unique<MemoryClipboard>();
}

}  // namespace engine
