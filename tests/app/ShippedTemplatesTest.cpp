// Every object template the game ships builds with the game's own component types and reads
// its fields without a single logged error, so broken content never reaches a player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComponentTypes.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "support/GameStatics.h"

namespace glyphrun {
namespace {

TEST(ShippedTemplatesTest, EveryTemplateBuildsWithoutAnError) {
  ResetGameStatics();
  RegisterComponentTypes();
  std::vector<std::string> errors;
  engine::Log::SetListener([&](engine::LogSeverity s, std::string_view t) {
    if (s == engine::LogSeverity::Error) errors.emplace_back(t);
  });
  int built = 0;
  for (const std::string& path : engine::Assets::ListFolder("", true)) {
    const auto file = engine::Assets::ResolveFile(path);
    if (!file || file->extension() != ".tmpl") continue;
    SCOPED_TRACE(path);
    const size_t before = errors.size();
    engine::GameObject* object = engine::Templates::Instantiate(path);
    EXPECT_NE(object, nullptr);
    for (size_t i = before; i < errors.size(); ++i) ADD_FAILURE() << errors[i];
    engine::World::Reset();
    ++built;
  }
  EXPECT_GT(built, 150);
  engine::Log::SetListener({});
  ResetGameStatics();
}

}  // namespace
}  // namespace glyphrun
