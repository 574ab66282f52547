// The shuffle's own generator.
#include "foundation/ListExtensions.h"

namespace glyphrun {

namespace {
// Holds the one generator the shuffles share, made when rng first finds none.
std::unique_ptr<engine::IRandom>& Generator() {
  static std::unique_ptr<engine::IRandom> generator;
  return generator;
}
}  // namespace

engine::IRandom& ListExtensions::rng() {
  auto& generator = Generator();
  if (!generator)
    generator = std::make_unique<engine::SubtractiveRandom>(engine::EngineRandom::Shared().Next());
  return *generator;
}

// Destroys the previous generator, so references from earlier rng calls dangle; null makes the
// next call seed anew.
void ListExtensions::SetRng(std::unique_ptr<engine::IRandom> generator) {
  Generator() = std::move(generator);
}

}  // namespace glyphrun
