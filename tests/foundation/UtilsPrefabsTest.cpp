// Template loading through Utils: at once with its two errors for a miss, and preloading
// once per path with waiting callbacks, retries and the final failure message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "foundation/Utils.h"
#include "foundation/ColorConstants.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {
namespace {

namespace fs = std::filesystem;

// Loads templates from a temporary folder through Utils, both at once and by preloading, and
// checks how SlimJsonTemplateFormat splits their records. SetUp resets the engine and the preload
// table, writes one template file, and then points the assets and the template format at it.
// Preloads advance only while world frames run, so tests call Frames and then look at the
// callbacks. Errors are gathered through the log, and the final failure is read from
// GameplayActionMessages, whose last message is static and cleared first.
class UtilsPrefabsTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineForTests();
    Utils::ResetPreloadsForTests();
    // The process id keeps test processes that run side by side out of each other's folder.
    root = fs::temp_directory_path() / ("glyphrun_prefabs_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Things");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before anything loads it.
    std::ofstream(root / "Things/Box.tmpl") << "{name:Box}";
    engine::Assets::SetRoots({root});
    engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
    });
    GameplayActionMessages::lastMessage.clear();
  }
  void TearDown() override {
    // The listener goes first because it captures this, and the folder goes last, once the engine
    // has been reset.
    engine::Log::SetListener({});
    Utils::ResetPreloadsForTests();
    engine::ResetEngineForTests();
    engine::Assets::ResetRoots();
    fs::remove_all(root);
  }
  // Runs n world frames of a sixtieth of a second each, without real waiting.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(1.0f / 60.0f);
  }
  fs::path root;
  std::vector<std::string> errors;
};

TEST_F(UtilsPrefabsTest, LoadAtOnce) {
  const engine::Template* box = Utils::LoadPrefab("Things/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->name, "Box");
  engine::GameObject* made = Utils::InstantiatePrefab("Things/Box");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "Box");
  EXPECT_TRUE(errors.empty());

  EXPECT_EQ(Utils::LoadPrefab("Things/Nothing"), nullptr);
  EXPECT_EQ(errors.size(), 2u);  // failed to load, then no template
  // Instantiating a missing template gives null as well, so callers have to check the result.
  EXPECT_EQ(Utils::InstantiatePrefab("Things/Nothing"), nullptr);
}

TEST_F(UtilsPrefabsTest, OneLoadForManyWaitersLastCalledFirst) {
  std::vector<int> order;
  for (int i = 1; i <= 3; ++i) {
    // Each callback holds its own copy of i, while order is shared by reference and must outlive
    // the frames run below.
    Utils::PreloadAsyncPrefab("Things/Box", [&order, i](const engine::Template* t) {
      ASSERT_NE(t, nullptr);
      order.push_back(i);
    });
  }
  EXPECT_FALSE(Utils::IsAsyncPrefabLoaded("Things/Box"));
  EXPECT_TRUE(order.empty());  // never inside the call
  Frames(3);
  // Waiters are kept on a stack, so the last one added is called first: 1, 2, 3 are served as 3,
  // 2, 1.
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(Utils::IsAsyncPrefabLoaded("Things/Box"));
  // Once loaded: a new callback is called at once, and the synchronous load finds it too.
  Utils::PreloadAsyncPrefab("Things/Box", [&order](const engine::Template*) { order.push_back(4); });
  // No frame runs in between, so the callback must have been called inside PreloadAsyncPrefab.
  // Callers have to be ready for both timings.
  EXPECT_EQ(order.back(), 4);
  EXPECT_TRUE(Utils::GetCallbackStack("Things/Box").empty());
}

TEST_F(UtilsPrefabsTest, SixAttemptsThenTheRedMessageAndAFreshStart) {
  engine::Assets::FailLoads("Things/Box");
  int calls = 0;
  Utils::PreloadAsyncPrefab("Things/Box", [&calls](const engine::Template*) { ++calls; });
  // Thirty frames are enough for the attempts to run out and the message to appear.
  Frames(30);
  // A failed load does not call the waiter with null; it is simply not called.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Utils::IsAsyncPrefabLoaded("Things/Box"));
  EXPECT_EQ(GameplayActionMessages::lastMessage, u"Failed to load Things/Box");
  EXPECT_TRUE(ColorConstants::Equal(GameplayActionMessages::lastColor, ColorConstants::red));
  EXPECT_EQ(Utils::GetCallbackStack("Things/Box").size(), 1u);  // the waiter stays

  // The path was forgotten: a later preload starts again, and the old waiter is served.
  engine::Assets::ClearFailures();
  Utils::PreloadAsyncPrefab("Things/Box");
  Frames(3);
  // The second preload brings no callback of its own, so this one call is the waiter left from the
  // failed round.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Utils::IsAsyncPrefabLoaded("Things/Box"));
}

TEST_F(UtilsPrefabsTest, TemplateRecordsReadAsTheLookupsReadThem) {
  SlimJsonTemplateFormat format;
  // Line breaks, tabs, a quoted comma and nested brackets in one record: layout between pairs is
  // dropped, outer quotes are removed, and nested values stay raw text.
  const auto pairs =
      format.ParseRecord(u"{\n\ttype:Sprite,\n\tname:\"A, B\",\n\tlist:[1,{x:2}],\n\tsub:{a:1}\n}");
  ASSERT_TRUE(pairs.has_value());
  const engine::TemplateFormat::Pairs expected{
      {u"type", u"Sprite"}, {u"name", u"A, B"}, {u"list", u"[1,{x:2}]"}, {u"sub", u"{a:1}"}};
  EXPECT_EQ(*pairs, expected);
  // An empty record is valid and gives no pairs, unlike the broken texts below, which give an
  // empty optional.
  EXPECT_EQ(format.ParseRecord(u"{}")->size(), 0u);
  // Empty text, no brace, no closing brace, an open quote, a closed inner record in an open outer
  // one, and the wrong closing bracket. The format answers with an empty optional, not an
  // exception.
  for (auto bad : {u"", u"x", u"{a:1", u"{a:\"open}", u"{a:{b:1}", u"{a:1]"}) {
    EXPECT_FALSE(format.ParseRecord(bad).has_value());
  }
  // Whitespace around the brackets is accepted.
  EXPECT_EQ(format.ParseArray(u" [a, b]\n"), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_FALSE(format.ParseArray(u"{a:1}").has_value());
}

}  // namespace
}  // namespace glyphrun
