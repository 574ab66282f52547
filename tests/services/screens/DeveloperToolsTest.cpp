// The developer tools: the performance overlay's labels and smoothing, the timing aid's log
// entry outside the budget, the periodic keep's launches and the buff's damage tally.
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/StatModifier.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "engine/frontend/Gui.h"
#include "foundation/ColorConstants.h"
#include "foundation/core/LogBudget.h"
#include "services/dev/DestroyPeriodicPlayerPrefs.h"
#include "services/dev/Profiling.h"
#include "services/dev/TrackBuffDamageForBalance.h"
#include "services/screens/DevicePerformanceGUI.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Runs four developer aids through real frames or direct calls and checks the traces they leave:
// GUI labels, log lines, surviving objects and a damage sum. Labels, the timing switch, the log
// budget and the preferences are process-wide, so a test clears or switches back what it relies
// on. Components get their fields right after creation and before the first frame, in which they
// start to work.
class DeveloperToolsTest : public UiTest {
 protected:
  // The labels are cleared before the frame, so the list holds what this one frame drew. They stay
  // in Gui afterwards, which lets a test look at their position and colour too.
  std::vector<std::string> LabelsOfAFrame() {
    engine::Gui::Clear();
    Frame();
    std::vector<std::string> texts;
    for (const engine::GuiLabel& l : engine::Gui::Labels()) texts.push_back(engine::Utf16ToUtf8(l.text));
    return texts;
  }
};

TEST_F(DeveloperToolsTest, ThePerformanceOverlayShows999BeforeItsFirstFrameThenTheSmoothedRates) {
  auto* overlay = Make<DevicePerformanceGUI>("Overlay");
  EXPECT_EQ(DevicePerformanceGUI::singleton(), overlay);
  overlay->AddRuneweaveMilliseconds(2.0f);
  EXPECT_EQ(LabelsOfAFrame(), (std::vector<std::string>{"999.0 fps", "2.0ms Runeweave"}))
      << "the first report is the average at once";
  const engine::GuiLabel first = engine::Gui::Labels().at(0);
  EXPECT_FLOAT_EQ(first.rect.x, static_cast<float>(engine::Screen::width()) - 260.0f);
  EXPECT_FLOAT_EQ(engine::Gui::Labels().at(1).rect.y, 40.0f);
  EXPECT_TRUE(ColorConstants::Equal(first.color, ColorConstants::rewardGreen));
  // No script ran in the first frame, so the average falls a tenth of the way to 0.
  EXPECT_EQ(LabelsOfAFrame(), (std::vector<std::string>{"60.0 fps", "1.8ms Runeweave"}));
}

TEST_F(DeveloperToolsTest, TheTimingAidWritesTheElapsedSecondsOnlyWhenOnAndSpendsNoneOfTheLogBudget) {
  // This pair runs while the aid is off. If BeginTest stacked a start here, the EndTest after
  // Enable would find it and log "nothing stacked".
  Profiling::BeginTest();
  Profiling::EndTest(u"off");
  Profiling::Enable();
  Profiling::EndTest(u"nothing stacked");
  Profiling::BeginTest();
  clock->Advance(engine::TimeSpan::FromSeconds(1.5));
  // Read after the clock has moved and right before EndTest, so the comparison below covers the
  // log entry alone.
  const int64_t budget = LogBudget::LogSize();
  Profiling::EndTest(u"load");
  Profiling::Disable();
  EXPECT_EQ(infos, (std::vector<std::string>{"load : 1.5"}));
  EXPECT_EQ(LogBudget::LogSize(), budget);
}

TEST_F(DeveloperToolsTest, APeriodicKeepStaysOnEveryNthLaunchFromItsIndex) {
  struct Case {
    int period;
    int index;
    std::vector<int> kept;  // launches 1 to 9
  };
  // Launches count from 0 inside the rule: launch n stays when (n - 1) % period equals the index.
  // With period 3 and index 1, launch 5 gives 4 % 3 = 1 and stays.
  for (const Case& c : {Case{3, 1, {2, 5, 8}}, Case{2, 0, {1, 3, 5, 7, 9}}}) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << ", index " << c.index);
    // The launch count lives under this key, so without the deletion the second case would go on
    // from the first one's count.
    engine::PreferenceStore::Instance().DeleteKey("booth_scene");
    std::vector<int> kept;
    for (int launch = 1; launch <= 9; ++launch) {
      auto* keep = Make<DestroyPeriodicPlayerPrefs>("Scene");
      keep->playerPrefsKey = "booth_scene";
      keep->modulusPeriod = c.period;
      keep->keepAtIndex = c.index;
      // The handle turns false once the object is destroyed, whereas the raw pointer would dangle.
      engine::Handle<DestroyPeriodicPlayerPrefs> handle(keep);
      Frame();
      Frame();
      if (handle) {
        kept.push_back(launch);
        // A survivor is removed by hand so that the next launch begins with a single keep.
        engine::World::Get().Destroy(&handle->gameObject());
      }
    }
    EXPECT_EQ(kept, c.kept);
  }
  auto* unkeyed = Make<DestroyPeriodicPlayerPrefs>("Unkeyed");
  engine::Handle<DestroyPeriodicPlayerPrefs> handle(unkeyed);
  Frame();
  EXPECT_TRUE(handle) << "without a key it never acts";
}

TEST_F(DeveloperToolsTest, TheBuffTallySumsOnlyTheHitsItsCharacterDeals) {
  auto* hero = Make<Character>("Hero");
  auto* foe = Make<Character>("Foe");
  engine::GameObject* buff = engine::World::Get().CreateGameObject("Buff");
  buff->AddComponent<StatModifier>()->character = engine::Handle<Character>(hero);
  auto* tally = buff->AddComponent<TrackBuffDamageForBalance>();
  Frame();
  // The hero's 7 and 5 make 12. The foe's 100 reaches the same event but has another owner, so it
  // must not count.
  for (const auto& [owner, amount] : {std::pair{hero, 7}, std::pair{foe, 100}, std::pair{hero, 5}}) {
    Damage hit;
    hit.Owner = engine::Handle<Character>(owner);
    hit.amount = amount;
    Character::OnCharacterTookDamage.Raise(owner == hero ? foe : hero, hit);
  }
  EXPECT_EQ(tally->totalDamage, 12);
}

}  // namespace
}  // namespace glyphrun::uitest
