// The temple's serpent as the built game plays it: a seasoned hero with a blade walks the
// temple, strikes the serpent in the delay after each wrap, beats it, finds the zida rader
// behind it, whose scroll completes the temple; the praying cultist has fled by then.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/core/StringCipher.h"
#include "persistence/SaveFiles.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

// Player level of the hero that walks the temple.
constexpr int SEASONED_LEVEL = 99;

HeadlessRun Play(const fs::path& data, const std::string& arguments) {
  TempDir scratch;
  const fs::path out = scratch.path / "out.txt", log = scratch.path / "log.txt";
  HeadlessRun r;
  r.exitCode = Shell(Quote(GameBinary()) + " --headless --seed 3 --trace-states --data-dir " + Quote(data) +
                     " " + arguments + " >" + Quote(out) + " 2>" + Quote(log));
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  return r;
}

std::pair<std::string, size_t> ProgressSpan(const std::string& file) {
  const std::string key = "progress_data:";
  const size_t at = file.find(key);
  if (at == std::string::npos) return {file, std::string::npos};
  const size_t begin = at + key.size();
  return {file.substr(begin, file.find_first_of(",}\n", begin) - begin), begin};
}

std::u16string Progress(const fs::path& data) {
  const auto [cipher, at] = ProgressSpan(ReadFile(data / "primary_save.txt"));
  return at == std::string::npos
             ? u""
             : StringCipher::Decrypt(engine::Utf8ToUtf16(cipher), SaveFiles::Passphrase());
}

// The save's hero raised to a player level that lasts the temple's fights.
void Season(const fs::path& data, int level) {
  std::string file = ReadFile(data / "primary_save.txt");
  const auto [cipher, begin] = ProgressSpan(file);
  ASSERT_NE(begin, std::string::npos);
  std::u16string progress = StringCipher::Decrypt(engine::Utf8ToUtf16(cipher), SaveFiles::Passphrase());
  const std::u16string key = u"currentLevel:";
  const size_t at = progress.find(key);
  ASSERT_NE(at, std::u16string::npos) << engine::Utf16ToUtf8(progress);
  const size_t end = progress.find_first_of(u",}", at);
  progress.replace(at, end - at, key + engine::Utf8ToUtf16(std::to_string(level)));
  file.replace(begin, cipher.size(),
               engine::Utf16ToUtf8(StringCipher::Encrypt(progress, SaveFiles::Passphrase())));
  std::ofstream(data / "primary_save.txt", std::ios::binary) << file;
  std::ofstream(data / "backup.txt", std::ios::binary) << file;
}

void ExpectInOrder(const std::string& out, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after position " << at << " in\n" << out;
    at = found;
  }
}

TEST(TempleSerpentRunTest, TheSerpentIsBeatenTheZidaRaderFoundAndTheTempleCompleted) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  fs::create_directories(data / "Runeweave" / "Quests");
  // The board's first quest, the player's own copy, hands over a blade.
  std::ofstream(data / "Runeweave" / "Quests" / "FirstSteps.txt")
      << "func OnLocStart()\n"
         "  CollectItem(\"blade_of_god\", 1, Got)\n"
         "func Got()\n"
         "  SetStatus(\"got\")\n";
  const HeadlessRun plateau = Play(data, "--frames 36000 --quest rocky_plateau");
  ASSERT_NE(plateau.out.find("quest rocky_plateau: completed"), std::string::npos) << plateau.out;
  Season(data, SEASONED_LEVEL);

  const fs::path program = dir.path / "program.txt";
  std::ofstream(program) << "equipR blade_of_god\n";
  // The player closes each line and scroll with Return and answers the sweeper's chant No.
  const fs::path input = dir.path / "input.txt";
  {
    std::ofstream in(input);
    for (int frame = 30; frame < 60000; frame += 30) {
      in << frame << " key down Return\n" << frame + 2 << " key up Return\n";
      in << frame + 15 << " key down N\n" << frame + 17 << " key up N\n";
    }
  }
  const HeadlessRun temple =
      Play(data, "--frames 60000 --quest temple --program " + Quote(program) + " --input " + Quote(input));
  ASSERT_EQ(temple.exitCode, 0) << temple.log;
  ExpectInOrder(
      temple.out,
      {"scene CultistDeco Delay (1) <- Praying (0)", "scene Nagaraja IdleIntoTongue (1) <- Asleep (0)",
       "scene Nagaraja TongueAttackDelay (5)", "scene Nagaraja TongueDamaged (8) <- TongueAttackDelay (5)",
       "scene Nagaraja Dead (13)", "state Soulstone (12)", "quest temple: completed"});
  EXPECT_EQ(temple.out.find("TongueAttackLift"), std::string::npos) << "struck in every delay";
  EXPECT_EQ(temple.log.find("[error]"), std::string::npos) << temple.log;
  const auto items = SlimJson::Parse(Progress(data), u"inventory_data", u"");
  EXPECT_NE(items.find(u"zida_rader"), std::u16string::npos) << engine::Utf16ToUtf8(items);
  const std::u16string quests = SlimJson::Parse(Progress(data), u"quest_data", u"");
  const auto done = SlimJson::ParseArray(quests, u"has_completed").value_or(std::vector<std::u16string>{});
  EXPECT_NE(std::find(done.begin(), done.end(), u"temple"), done.end());
}

}  // namespace
