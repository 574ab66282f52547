// Asset lookup by path, async loads on later frames, failure injection, atomic files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "EngineTestSupport.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/World.h"

namespace {

using engine::Assets;

// Runs the asset loader on two temporary root folders, then tests atomic file writes and the
// choice of the data folder. SetUp writes files whose names clash on purpose, within one root and
// across both, before it hands the roots over in order of priority. The tests then look paths up,
// list folders, inject failures and run a frame to finish async loads.
class EngineAssetsTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    first.Write("Music/rocky.ogg", "ogg");
    first.Write("Music/rocky.txt", "text wins by extension order");
    first.Write("sfx_click.wav", "wav");
    first.Write("Quests/a.sjson", "a");
    first.Write("Quests/b.txt", "b");
    first.Write("Quests/Gates/g.txt", "g");
    first.Write("data.bin", "\x01\x02");
    second.Write("sfx_click.wav", "second root loses");
    second.Write("only_second.txt", "second");
    Assets::SetRoots({first.path(), second.path()});
  }
  enginetest::TempDir first;
  enginetest::TempDir second;
};

TEST_F(EngineAssetsTest, ResolvesExactPathThenExtensionsThenLaterRoots) {
  struct Case {
    const char* path;
    std::optional<std::string> text;
  };
  // One expected text drives both the load and the existence check. A leading slash is ignored,
  // while a folder, a path that climbs out with "..", and an empty path all count as absent.
  const Case cases[] = {
      {"Music/rocky", "text wins by extension order"},
      {"Music/rocky.ogg", "ogg"},
      {"sfx_click", "wav"},
      {"only_second", "second"},
      {"/Quests/a", "a"},
      {"data.bin", std::string("\x01\x02")},
      {"Music", std::nullopt},
      {"missing", std::nullopt},
      {"../etc/passwd", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Assets::LoadText(c.path), c.text) << c.path;
    EXPECT_EQ(Assets::Exists(c.path), c.text.has_value()) << c.path;
  }
  EXPECT_EQ(Assets::ResolveFile("sfx_click"), first.path() / "sfx_click.wav");
  EXPECT_EQ(Assets::LoadBytes("data.bin"), (std::vector<std::uint8_t>{1, 2}));
}

TEST_F(EngineAssetsTest, ListsFoldersWithoutExtensions) {
  EXPECT_EQ(Assets::ListFolder("Quests"), (std::vector<std::string>{"Quests/a", "Quests/b"}));
  // The recursive list adds the subfolder and accepts a trailing slash. Its order is by character
  // code, so the capital G comes before a.
  EXPECT_EQ(Assets::ListFolder("Quests/", true),
            (std::vector<std::string>{"Quests/Gates/g", "Quests/a", "Quests/b"}));
  EXPECT_TRUE(Assets::ListFolder("Nothing").empty());
}

TEST_F(EngineAssetsTest, FailuresMatchPathsAndPrefixes) {
  // The trailing slash makes this a prefix for the whole folder; the next call names a single
  // path.
  Assets::FailLoads("Quests/");
  Assets::FailLoads("sfx_click");
  EXPECT_EQ(Assets::LoadText("Quests/a"), std::nullopt);
  EXPECT_EQ(Assets::ResolveFile("sfx_click"), std::nullopt);
  EXPECT_TRUE(Assets::Exists("Quests/a"));  // it is there; only loading fails
  EXPECT_EQ(Assets::LoadText("Music/rocky.ogg"), "ogg");
  Assets::ClearFailures();
  EXPECT_EQ(Assets::LoadText("Quests/a"), "a");
}

// Has no behaviour of its own: the test only needs a component whose lifetime can end before the
// load does.
class Owner : public engine::Component {};

TEST_F(EngineAssetsTest, AsyncLoadCompletesOnALaterFrameAndSkipsDestroyedOwners) {
  engine::World& world = engine::World::Get();
  std::vector<std::optional<std::string>> results;
  auto* owner = world.CreateGameObject("o")->AddComponent<Owner>();
  Assets::LoadTextAsync("Quests/a", [&](std::optional<std::string> t) { results.push_back(t); });
  // Set before the second request but after the first, which is for another path and still
  // succeeds.
  Assets::FailLoads("Quests/b");
  Assets::LoadTextAsync("Quests/b", [&](std::optional<std::string> t) { results.push_back(t); });
  Assets::LoadTextAsync(
      "Quests/a", [&](std::optional<std::string> t) { results.push_back(t); }, owner);
  // The owner goes before the frame runs, so the third callback is skipped and two results arrive
  // instead of three.
  world.Destroy(owner);
  EXPECT_TRUE(results.empty());
  world.Frame(0.1f);
  EXPECT_EQ(results, (std::vector<std::optional<std::string>>{"a", std::nullopt}));
}

TEST_F(EngineAssetsTest, WriteAtomicReplacesAndLeavesNoTemporaryFiles) {
  enginetest::TempDir dir;
  const auto file = dir.path() / "save.txt";
  ASSERT_TRUE(engine::Files::WriteAtomic(file, "one"));
  ASSERT_TRUE(engine::Files::WriteAtomic(file, "two"));
  EXPECT_EQ(engine::Files::ReadAll(file), "two");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // Only save.txt may remain; a leftover temporary file would make it 2.
  EXPECT_EQ(entries, 1);
  std::string error;
  // The parent folders do not exist and are not created, so the write fails and fills in the
  // error.
  EXPECT_FALSE(engine::Files::WriteAtomic(dir.path() / "no" / "such" / "x", "y", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(engine::Files::ReadAll(dir.path() / "absent"), std::nullopt);
}

// A pipe stands for a device such as /dev/null: written in place, it stays what it was.
TEST_F(EngineAssetsTest, WriteAtomicWritesIntoAPipeAndRefusesAFolder) {
  enginetest::TempDir dir;
  const auto pipe = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  // Opening a pipe for writing waits until someone opens it for reading, so the reader needs its
  // own thread. It reads until the writer closes the pipe.
  std::thread reader([&] {
    std::ifstream in(pipe, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), {});
  });
  const bool written = engine::Files::WriteAtomic(pipe, "frame");
  // Joined before any check: received must not be read while the thread may still write it, and
  // destroying a thread that was not joined ends the program.
  reader.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(received, "frame");
  // Replacing the target by a rename would have left a regular file here.
  EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
  std::string error;
  EXPECT_FALSE(engine::Files::WriteAtomic(dir.path(), "x", &error));
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  // Only the pointer to the name is kept, so the name must outlive the guard, as a literal does.
  // The old value is copied, since a later setenv may invalidate what getenv returned. An empty
  // old_ means the variable was not set, which differs from set to an empty text.
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~EnvGuard() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(EngineAssetsTest, DataFolderPrefersTheFlagThenTheEnvironment) {
  // Both guards come before any change, so the variables are restored even if the test ends early.
  EnvGuard dataDir("GLYPHRUN_DATA_DIR");
  EnvGuard xdg("XDG_DATA_HOME");
  enginetest::TempDir dir;
  const auto fromEnv = dir.path() / "env";
  const auto fromFlag = dir.path() / "flag";
  setenv("GLYPHRUN_DATA_DIR", fromEnv.c_str(), 1);
  EXPECT_EQ(engine::DataFolder::Path(), fromEnv);
  // The test did not create this folder; asking for the path did.
  EXPECT_TRUE(std::filesystem::is_directory(fromEnv));
  engine::DataFolder::Set(fromFlag);
  EXPECT_EQ(engine::DataFolder::Path(), fromFlag);
  // With this variable and the flag both gone, the path can come from XDG_DATA_HOME, which gets
  // the program's own subfolder added.
  unsetenv("GLYPHRUN_DATA_DIR");
  engine::DataFolder::Reset();
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(engine::DataFolder::Path(), dir.path() / "glyphrun");
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
