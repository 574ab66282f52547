// The temple's serpent as the built game plays it: a seasoned hero walks the temple with its
// own weapon (a blade would fell the serpent before its first wrap), strikes the serpent in the
// delay after each wrap, beats it, finds the zida rader behind it, whose scroll completes the
// temple; the praying cultist has fled by then.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

// Player level of the hero that walks the temple.
constexpr int SEASONED_LEVEL = 99;

HeadlessRun Play(const fs::path& data, const std::string& arguments) {
  return RunHeadlessIn(data, "--seed 3 --trace-states " + arguments);
}

// The save's hero raised to a player level that lasts the temple's fights.
bool Season(const fs::path& data, int level) {
  return EditProgress(data, [level](std::u16string& progress) {
    const std::u16string key = u"currentLevel:";
    const size_t at = progress.find(key);
    if (at == std::u16string::npos) return false;
    const size_t end = progress.find_first_of(u",}", at);
    progress.replace(at, end - at, key + engine::Utf8ToUtf16(std::to_string(level)));
    return true;
  });
}

TEST(TempleSerpentRunTest, TheSerpentIsBeatenTheZidaRaderFoundAndTheTempleCompleted) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  const HeadlessRun plateau = Play(data, "--frames 36000 --quest rocky_plateau");
  ASSERT_NE(plateau.out.find("quest rocky_plateau: completed"), std::string::npos) << plateau.out;
  ASSERT_TRUE(Season(data, SEASONED_LEVEL)) << engine::Utf16ToUtf8(Progress(data));
  ASSERT_TRUE(HoldQuestStone(data));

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
      Play(data, "--frames 60000 --quest temple --input " + Quote(input));
  ASSERT_EQ(temple.exitCode, 0) << temple.log;
  ExpectInOrder(
      temple.out, "",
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
