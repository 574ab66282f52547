// Script storage: iterations, the file's JSON and cipher, the reading rules, failed loads kept
// aside, and the file store on disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/Text.h"
#include "foundation/core/StringCipher.h"
#include "script/HostLog.h"
#include "script/storage/FileStorage.h"
#include "script/storage/RuneweaveStorage.h"
#include "script/types/RuneweaveObject.h"

namespace Runeweave {
namespace {

// The same kind and the same content (texts by their text).
bool Same(const Value& a, const Value& b) {
  // Only a pair of strings takes this path; a string set against any other kind falls through to
  // SameAs.
  if (a.IsString() && b.IsString()) return a.AsString() == b.AsString();
  return a.SameAs(b);
}
// The C++ type of the expected literal picks the kind compared, so a float has to be written as
// one: 100.0f, not 100.
#define EXPECT_VALUE(actual, expected) EXPECT_PRED2(Same, actual, Value(expected))

// A back end in memory that can refuse to save.
class MemoryStorage : public AStorage {
 public:
  bool Exists(std::u16string_view path) override { return files.count(std::u16string(path)) != 0; }
  std::optional<std::u16string> LoadTextFile(std::u16string_view path) override {
    auto found = files.find(std::u16string(path));
    // A missing path gives nullopt while a stored empty text gives an empty string, and the
    // empty-file test depends on that difference.
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  void SaveTextFile(std::u16string_view path, std::u16string_view text) override {
    // The throw comes before the map is touched, so a refused save leaves the earlier content of
    // the path in place.
    if (failSaves) throw std::runtime_error("disk full");
    files[std::u16string(path)] = std::u16string(text);
  }
  void Delete(std::u16string_view path) override { files.erase(std::u16string(path)); }
  engine::DateTime GetModifiedTime(std::u16string_view) override { return {}; }
  std::u16string GetStoragePath() override { return {}; }

  // Deciphers with the pass phrase in force at the time of the call, which has to be the one the
  // file was saved with. A path with no file throws from at().
  [[nodiscard]] std::string Plain(const std::u16string& path) {
    return engine::U8(glyphrun::StringCipher::Decrypt(files.at(path), RuneweaveStorage::Passphrase()));
  }

  std::map<std::u16string, std::u16string> files;
  bool failSaves = false;
};

class StorageTest : public testing::Test {
 protected:
  StorageTest() {
    // Only errors are collected, so the tests that count them are not disturbed by lines of lower
    // severity.
    HostLog::SetSink([this](engine::LogSeverity severity, std::string_view text) {
      if (severity == engine::LogSeverity::Error) errors.emplace_back(text);
    });
  }
  // The sink holds a pointer to this fixture, so it is taken out before the errors vector it fills
  // is destroyed.
  ~StorageTest() override { HostLog::SetSink({}); }

  MemoryStorage back;
  std::vector<std::string> errors;
  // The file of save id 3. The tests read and write it directly, so it has to agree with the id
  // given to each store.
  const std::u16string path = u"Runeweave/save_3.txt";
};

TEST_F(StorageTest, AFreshStoreReadsNothingAndSavesNothingUntilChanged) {
  RuneweaveStorage store(back, u"3");
  EXPECT_FALSE(store.Exists(u"g", u"k"));
  EXPECT_VALUE(store.Get(u"g", u"k", Value(7)), 7);
  store.Save();
  EXPECT_TRUE(back.files.empty());
  // -1 stands for nothing read or written yet; the first real save then gets iteration 0.
  EXPECT_EQ(store.Iteration(), -1);
}

TEST_F(StorageTest, EachChangedSaveWritesTheNextIterationEnciphered) {
  RuneweaveStorage store(back, u"3");
  store.Set(u"main", u"gold", 5);
  store.Save();
  ASSERT_TRUE(back.Exists(path));
  // A text that starts with a brace is plain JSON, which the store also reads, so the first
  // character tells the two forms apart.
  EXPECT_NE(back.files[path][0], u'{');
  EXPECT_EQ(back.Plain(path), R"({"version":"0.2","iteration":0,"data":{"main":{"gold":5}}})");
  store.Save();  // unchanged: no write
  EXPECT_EQ(store.Iteration(), 0);
  store.Set(u"main", u"gold", 6);
  store.Save();
  EXPECT_EQ(back.Plain(path), R"({"version":"0.2","iteration":1,"data":{"main":{"gold":6}}})");
}

TEST_F(StorageTest, ValuesComeBackWithTheirKinds) {
  {
    RuneweaveStorage store(back, u"3");
    // A whole float is written with its fraction, 2.0, which is what brings it back as a float and
    // not as the int 2.
    store.Set(u"g", u"f", 2.0f);
    store.Set(u"g", u"third", 0.1f);
    // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would
    // apply to a wider literal.
    store.Set(u"g", u"i", -2147483647 - 1);
    store.Set(u"g", u"s", u"quote \" and \u00e9");
    store.Set(u"g", u"b", true);
    store.Set(u"other", u"big", 3.5e30f);
    store.Save();
    EXPECT_EQ(
        back.Plain(path),
        "{\"version\":\"0.2\",\"iteration\":0,\"data\":{\"g\":{\"f\":2.0,\"third\":0.1,\"i\":-2147483648,"
        "\"s\":\"quote \\\" and \u00e9\",\"b\":true},\"other\":{\"big\":3.5e+30}}}");
  }
  // A second store has nothing in memory, so all it returns comes from the file.
  RuneweaveStorage reloaded(back, u"3");
  EXPECT_VALUE(reloaded.Get(u"g", u"f", {}), 2.0f);
  EXPECT_VALUE(reloaded.Get(u"g", u"third", {}), 0.1f);
  EXPECT_VALUE(reloaded.Get(u"g", u"i", {}), -2147483647 - 1);
  EXPECT_VALUE(reloaded.Get(u"g", u"s", {}), u"quote \" and \u00e9");
  EXPECT_VALUE(reloaded.Get(u"g", u"b", {}), true);
  EXPECT_VALUE(reloaded.Get(u"other", u"big", {}), 3.5e30f);
  // Keys come back in the order they were set, not sorted: "third" stands before "i".
  EXPECT_EQ(reloaded.Keys(u"g"), (std::vector<std::u16string>{u"f", u"third", u"i", u"s", u"b"}));
  EXPECT_EQ(reloaded.Iteration(), 0);
}

TEST_F(StorageTest, IncrementCountsFromZeroWrapsAndRefusesOtherKinds) {
  RuneweaveStorage store(back, u"3");
  // A key that does not exist counts as 0, and the call returns the new value: 0 + 5 = 5.
  EXPECT_EQ(store.Increment(u"g", u"n", 5), 5);
  store.Set(u"g", u"max", 2147483647);
  // 2147483647 + 1 wraps to -2147483648 and raises no error.
  EXPECT_EQ(store.Increment(u"g", u"max", 1), -2147483647 - 1);
  store.Set(u"g", u"x", u"x");
  try {
    (void)store.Increment(u"g", u"x", 1);
    // Reached only when Increment did not throw.
    ADD_FAILURE();
  } catch (const RuneweaveRuntimeException& error) {
    EXPECT_STREQ(error.what(), "Storage cannot increment key \"x\" because it is not an integer");
  }
  EXPECT_VALUE(store.Get(u"g", u"x", {}), u"x");
  // A null is refused and the key is not created, although a null already in a file can be read.
  EXPECT_THROW(store.Set(u"g", u"none", nullptr), RuneweaveRuntimeException);
  EXPECT_FALSE(store.Exists(u"g", u"none"));
}

TEST_F(StorageTest, EmptyGroupsAreWrittenAndOnlyNoGroupsDeletesTheFile) {
  RuneweaveStorage store(back, u"3");
  store.Set(u"g", u"k", 1);
  store.Save();
  // This removes the last key of the group, but the group itself stays and is written as an empty
  // object.
  store.Delete(u"g", u"k");
  store.Delete(u"g", u"missing");
  EXPECT_TRUE(store.IsDirty());
  store.Save();
  EXPECT_EQ(back.Plain(path), R"({"version":"0.2","iteration":1,"data":{"g":{}}})");
  // Asking for the keys of an unknown group neither creates it nor marks the store as changed.
  EXPECT_TRUE(store.Keys(u"new").empty());
  EXPECT_FALSE(store.IsDirty());
  // Data without a single group deletes the file instead of writing one, so no iteration is used
  // up and the number stays 1.
  store.Save(RuneweaveStorage::Data());
  EXPECT_FALSE(back.Exists(path));
  EXPECT_EQ(store.Iteration(), 1);
}

TEST_F(StorageTest, AReloadTakesOnlyALaterIteration) {
  RuneweaveStorage first(back, u"3");
  RuneweaveStorage second(back, u"3");
  first.Set(u"g", u"k", 1);
  first.Save();  // iteration 0
  // The second store was built before the file existed and loads only now. It takes over iteration
  // 0 and then puts 2 over the 1 it read.
  second.Set(u"g", u"k", 2);
  EXPECT_EQ(second.Iteration(), 0);  // its first load adopted the file
  second.Save();                     // iteration 1
  // The first store stands at iteration 0 and the file at 1, so the file's data is taken.
  first.Load(true);
  EXPECT_VALUE(first.Get(u"g", u"k", {}), 2);
  first.Set(u"g", u"k", 3);
  first.Load(true);  // the file is not newer: the change in memory stays
  EXPECT_VALUE(first.Get(u"g", u"k", {}), 3);
  EXPECT_TRUE(first.IsDirty());
}

TEST_F(StorageTest, PlainJsonIsReadWithoutDeciphering) {
  back.files[path] =
      u"{\"version\":\"0.2\",\"iteration\":4,\"data\":{\"g\":{\"a\":1,\"b\":1.5,\"c\":1e2,\"d\":null}}}";
  RuneweaveStorage store(back, u"3");
  EXPECT_VALUE(store.Get(u"g", u"a", {}), 1);
  EXPECT_VALUE(store.Get(u"g", u"b", {}), 1.5f);
  // An exponent makes the number a float even when its value is whole: 1e2 is 100.0, not the int
  // 100.
  EXPECT_VALUE(store.Get(u"g", u"c", {}), 100.0f);
  // A stored null counts as present, so the default of 9 is not used.
  EXPECT_TRUE(store.Get(u"g", u"d", Value(9)).IsNull());
  EXPECT_EQ(store.Iteration(), 4);
  EXPECT_TRUE(errors.empty());
}

TEST_F(StorageTest, AFileThatFailsToLoadIsKeptAsideBeforeTheStoreStartsEmpty) {
  // In order: text that is neither JSON nor enciphered, no iteration, an int one past the largest,
  // a number of 24 digits, a list as a value, and JSON that breaks off.
  const std::u16string bad[] = {
      u"not enciphered at all",
      u"{\"version\":\"0.2\",\"data\":{}}",
      u"{\"version\":\"0.2\",\"iteration\":0,\"data\":{\"g\":{\"n\":2147483648}}}",
      u"{\"version\":\"0.2\",\"iteration\":0,\"data\":{\"g\":{\"n\":123456789012345678901234}}}",
      u"{\"iteration\":0,\"data\":{\"g\":{\"n\":[1]}}}",
      u"{\"iteration\":0,\"data\":",
  };
  for (const std::u16string& content : bad) {
    // Without this the copy from the round before would still hold the first name, and the next
    // copy would get a numbered one.
    back.files.clear();
    errors.clear();
    back.files[path] = content;
    RuneweaveStorage store(back, u"3");
    // The first access loads the file, so the error and the copy checked below come from this
    // call.
    EXPECT_FALSE(store.Exists(u"g", u"n")) << engine::U8(content);
    EXPECT_EQ(errors.size(), 1u) << engine::U8(content);
    ASSERT_EQ(store.KeptAsidePath(), u"Runeweave/save_3.unreadable.txt");
    EXPECT_EQ(back.files[store.KeptAsidePath()], content);
    store.Set(u"g", u"n", 1);
    store.Save();
    EXPECT_EQ(back.files[store.KeptAsidePath()], content);  // the next save does not touch the copy
  }
}

TEST_F(StorageTest, AnotherUnreadableFileGetsANameOfItsOwn) {
  back.files[u"Runeweave/save_3.unreadable.txt"] = u"older";
  back.files[path] = u"garbage";
  RuneweaveStorage store(back, u"3");
  store.Load(false);
  // The first name has no number; when it is taken, numbering starts at 1.
  EXPECT_EQ(store.KeptAsidePath(), u"Runeweave/save_3.unreadable-1.txt");
  EXPECT_EQ(back.files[u"Runeweave/save_3.unreadable.txt"], u"older");
  EXPECT_EQ(back.files[u"Runeweave/save_3.unreadable-1.txt"], u"garbage");
}

TEST_F(StorageTest, AnEmptyFileLeavesTheStoreEmptyWithAnError) {
  back.files[path] = u"";
  RuneweaveStorage store(back, u"3");
  EXPECT_TRUE(store.Keys(u"g").empty());
  EXPECT_EQ(errors.size(), 1u);
  // An empty file has no content worth keeping, so there is an error but no copy.
  EXPECT_TRUE(store.KeptAsidePath().empty());
}

TEST_F(StorageTest, WhenTheCopyCannotBeMadeTheFileIsNeverReplaced) {
  back.files[path] = u"garbage";
  back.failSaves = true;
  RuneweaveStorage store(back, u"3");
  // The load happens inside this call, while saves are refused, so the attempt to copy the garbage
  // fails here.
  store.Set(u"g", u"k", 1);
  // Saves work again from here, so the exception below is the store's own refusal and not the back
  // end's "disk full".
  back.failSaves = false;
  EXPECT_THROW(store.Save(), std::runtime_error);
  EXPECT_EQ(back.files[path], u"garbage");
}

TEST_F(StorageTest, AFailedWriteKeepsTheChangesForTheNextSave) {
  RuneweaveStorage store(back, u"3");
  store.Set(u"g", u"k", 1);
  back.failSaves = true;
  EXPECT_THROW(store.Save(), std::runtime_error);
  EXPECT_TRUE(store.IsDirty());
  back.failSaves = false;
  store.Save();
  // The failed attempt used up no iteration: the first write that succeeds is still number 0.
  EXPECT_EQ(back.Plain(path), R"({"version":"0.2","iteration":0,"data":{"g":{"k":1}}})");
}

TEST_F(StorageTest, FilesReadBackOnlyWithThePassPhraseThatWroteThem) {
  RuneweaveStorage::SetPassphrase(u"another20characters0");
  {
    RuneweaveStorage store(back, u"3");
    store.Set(u"g", u"k", 1);
    store.Save();
  }
  // The pass phrase is shared by all stores, so the default has to be back before the read below
  // and for the tests that follow.
  RuneweaveStorage::SetPassphrase(std::u16string(RuneweaveStorage::DEFAULT_PASSPHRASE));
  RuneweaveStorage store(back, u"3");
  EXPECT_FALSE(store.Exists(u"g", u"k"));
  // A wrong pass phrase is reported like any other unreadable file.
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(StorageTest, TheFirstFreeIdIsTheFirstWithoutAFile) {
  EXPECT_EQ(RuneweaveStorage::FindAvailableSaveId(back), 0);
  back.files[u"Runeweave/save_0.txt"] = u"x";
  back.files[u"Runeweave/save_1.txt"] = u"x";
  back.files[u"Runeweave/save_3.txt"] = u"x";
  // Ids 0 and 1 are taken, so the gap at 2 is found before the file of 3 matters.
  EXPECT_EQ(RuneweaveStorage::FindAvailableSaveId(back), 2);
  for (int i = 0; i < 1000; ++i)
    back.files[RuneweaveStorage::FilePath(engine::U16(std::to_string(i)))] = u"x";
  // With ids 0 to 999 taken the search gives up and returns -1, so a caller has to check for it
  // before using the id.
  EXPECT_EQ(RuneweaveStorage::FindAvailableSaveId(back), -1);
}

TEST(FileStorage, KeepsFilesUnderItsRootAndNothingOutside) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path root =
      std::filesystem::path(std::getenv("GLYPHRUN_DATA_DIR") ? std::getenv("GLYPHRUN_DATA_DIR") : "/tmp") /
      ("file_storage_" + std::to_string(::getpid()));
  FileStorage files(root);
  EXPECT_FALSE(files.Exists(u"Runeweave/a.txt"));
  EXPECT_FALSE(files.LoadTextFile(u"Runeweave/a.txt").has_value());
  // The test creates no folder itself, so saving has to make the missing ones on the way.
  files.SaveTextFile(u"Runeweave/a.txt", u"h\u00e9llo");
  EXPECT_TRUE(files.Exists(u"Runeweave/a.txt"));
  EXPECT_EQ(files.LoadTextFile(u"Runeweave/a.txt"), std::u16string(u"h\u00e9llo"));
  EXPECT_GT(files.GetModifiedTime(u"Runeweave/a.txt").Year(), 2000);
  // The third path starts inside the root and climbs out of it, and the empty one names no file.
  // Asking whether they exist answers false, while saving throws.
  for (const char16_t* outside : {u"../a.txt", u"/etc/passwd", u"Runeweave/../../a.txt", u""}) {
    EXPECT_FALSE(files.Exists(outside));
    EXPECT_THROW(files.SaveTextFile(outside, u"x"), std::runtime_error);
  }
  files.Delete(u"Runeweave/a.txt");
  // Deleting a file that is already gone is not an error.
  files.Delete(u"Runeweave/a.txt");
  EXPECT_FALSE(files.Exists(u"Runeweave/a.txt"));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Runeweave
