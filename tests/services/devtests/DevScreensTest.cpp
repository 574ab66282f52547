// The developer test scenes: the string test's one-time place in the level, the smite tally,
// the particle scenes' buttons, the screen-size table's ratios and the storage clearing.
#include <string>
#include <vector>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "engine/PreferenceStore.h"
#include "game/level/Level.h"
#include "persistence/PlayerPrefsStorage.h"
#include "persistence/devtests/TestStorage.h"
#include "services/screens/ServiceComponents.h"
#include "services/screens/devtests/AsciiStringTest.h"
#include "services/screens/devtests/ParticleSystemTestScreen.h"
#include "services/screens/devtests/SmiteDamageTest.h"
#include "services/tools/devtests/TestFontAndScreenSizes.h"
#include "ui/DialogButton.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Builds the developer scenes inside the widget fixture, then runs frames or calls their handlers
// directly and reads their public members. SetUp registers the service components after the base
// fixture is ready and before any scene is made. ActorRun::Running() is shared state that a test
// may fill with callbacks holding pointers to its own level, so TearDown empties it before the
// base fixture takes the world down. The screen-size test needs no world and works on static text
// alone.
class DevScreensTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterServiceComponents();
  }
  void TearDown() override {
    ActorRun::Running() = {};
    UiTest::TearDown();
  }
};

TEST_F(DevScreensTest, TheStringTestJoinsTheLevelOnceAndShowsItsText) {
  auto* test = Make<AsciiStringTest>("StringTest");
  Frame();
  // The first frame runs without a level, and the scene must wait rather than mark itself as done.
  EXPECT_FALSE(test->hasSet) << "no level yet";
  auto* level = Make<Level>("Level");
  // State and level are supplied as callbacks, which stand in for a running game.
  ActorRun::Running().state = [] { return GameStateId::Playing; };
  ActorRun::Running().level = [level] { return level; };
  const size_t before = level->asciiObjects.size();
  // Several frames pass but only one object may be added, since the scene joins the level a single
  // time.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(level->asciiObjects.size(), before + 1);
  test->Draw(*r, 3, 1);
  EXPECT_EQ(Cells(3, 1, 12), "hello world!");
}

TEST_F(DevScreensTest, ASmiteCountsWholeAndItsOverkillDoesNot) {
  auto* test = Make<SmiteDamageTest>("Smite");
  auto* hero = Make<Hero>("Hero");
  auto* foe = Make<Character>("Foe");
  foe->SetHitpoints(-7);  // 5 left, hit for 12
  Damage smite;
  smite.amount = 12;
  smite.Owner = engine::Handle<Character>(hero);
  smite.tags.push_back(u"magic");
  smite.tags.push_back(u"AEther");
  // The overkill is read from the hitpoints after the hit: 12 dealt with 7 below zero leaves 5
  // effective.
  test->HandleTookDamage(foe, smite);
  EXPECT_EQ(test->totalSmiteDamage, 12);
  EXPECT_EQ(test->totalEffectiveSmite, 5);
  Damage plain = smite;
  // The copy still carries both tags, so the list is emptied before "magic" goes back alone.
  plain.tags = TagList();
  plain.tags.push_back(u"magic");
  test->HandleTookDamage(foe, plain);
  EXPECT_EQ(test->totalSmiteDamage, 12) << "magic alone is no smite";
  // Changing to this state reports the totals and then sets them back to zero. The report goes
  // through the error log, which is why it appears as the last of the three captured errors.
  test->StateChanged(GameStateId::Soulstone);
  EXPECT_EQ(test->totalSmiteDamage, 0);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[2], "Total Smite damage = 12, total effective = 5");
  errors.clear();
}

TEST_F(DevScreensTest, TheChosenParticleSceneDisablesItsButtonAndChoosingItAgainChangesNothing) {
  auto* screen = FromTemplate<ParticleSystemTestScreen>("Dev/ParticleSystemTestScreen");
  Frame();
  ASSERT_TRUE(screen->buttons[0]);
  // The scene starts in its first state: that button is disabled and only its emitter group is
  // active.
  EXPECT_TRUE(screen->buttons[0]->isDisabledState());
  EXPECT_TRUE(screen->emitterGroups[0]->activeSelf());
  EXPECT_FALSE(screen->emitterGroups[2]->activeSelf());
  screen->ChangeState(ParticleSystemTestScreen::State::Rain);
  EXPECT_FALSE(screen->buttons[0]->isDisabledState());
  EXPECT_TRUE(screen->buttons[2]->isDisabledState());
  EXPECT_TRUE(screen->emitterGroups[2]->activeSelf());
  // Choosing the current state again must not enable its button or switch the emitters off.
  screen->ChangeState(ParticleSystemTestScreen::State::Rain);
  EXPECT_TRUE(screen->buttons[2]->isDisabledState());
  EXPECT_EQ(screen->currentState, ParticleSystemTestScreen::State::Rain);
  // Zeroed to drop the time left over from the frame before, so the remainder depends only on the
  // 0.1 s passed next.
  screen->loop.accumulatedTicTime = 0;
  screen->UpdateTics(0.1f);
  EXPECT_NEAR(screen->loop.accumulatedTicTime, 0.1f - 3 * 0.03333333f, 1e-5) << "three tics of 1/30 s";
}

TEST(TestFontAndScreenSizesTest, RatiosAndTheTableLines) {
  // Ratios match within a tolerance: 1334 / 750 is 1.7787 against 1.7778 for 16:9, and 1546 / 1152
  // is 1.342 against 1.333 for 4:3. With no near match the raw sizes are given, not reduced to
  // 10:3.
  EXPECT_EQ(TestFontAndScreenSizes::AspectRatio(1334, 750), u"16:9");
  EXPECT_EQ(TestFontAndScreenSizes::AspectRatio(1546, 1152), u"4:3");
  EXPECT_EQ(TestFontAndScreenSizes::AspectRatio(1000, 999), u"1:1");
  EXPECT_EQ(TestFontAndScreenSizes::AspectRatio(1000, 300), u"1000:300");
  // outputStr is static and collects the table's lines, so it is cleared for the new line to stand
  // first.
  TestFontAndScreenSizes::outputStr.clear();
  TestFontAndScreenSizes::Test(1280, 720, u"video");
  EXPECT_EQ(TestFontAndScreenSizes::outputStr.substr(0, 23), u"1280x720, 16:9 (video)\n");
}

TEST_F(DevScreensTest, ClearingAStoreWithoutALastIdStillDeletesTheFirstSlot) {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  // Two slots but no last id are stored, so the id counts as 0 and clearing stops after slot 0.
  // createdTime goes whatever the id is.
  store.SetString("save_file_0", u"slot");
  store.SetString("save_file_1", u"kept");
  store.SetString("createdTime", u"then");
  PlayerPrefsStorage storage;
  TestStorage::ClearStorage(storage);
  EXPECT_FALSE(store.HasKey("save_file_0"));
  EXPECT_TRUE(store.HasKey("save_file_1")) << "beyond the last id (0)";
  EXPECT_FALSE(store.HasKey("createdTime"));
  // The two key lists say which entries to store and as which type. gone is listed without a
  // value, so a 0 is really written and the default of -1 is not returned.
  TestStorage::SetStorageToSJson(storage, u"{STRING_KEYS:[name],INT_KEYS:[count,gone],name:Wren,count:3}");
  EXPECT_EQ(store.GetString("name"), u"Wren");
  EXPECT_EQ(store.GetInt("count", -1), 3);
  EXPECT_EQ(store.GetInt("gone", -1), 0) << "an absent integer is 0";
}

}  // namespace
}  // namespace glyphrun::uitest
