// The final boss's epilogue as the shipped game plays it on the plateau at five stars: placed
// where the perfected form falls, it gives the stones back, drops the Moondial, and the hero's
// own play picks it up; its pop-up, the stone's screen and the credits run, play comes back,
// the hero grows its big head and the run completes, the big head saved. Nothing logs an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShippedGameHarness.h"
#include "content/screens/DysangelosEpilogue.h"
#include "content/story/ReturningSoulstonesSprite.h"
#include "content/screens/credits/CreditsScreen.h"
#include "engine/Templates.h"
#include "foundation/HeroSettings.h"

namespace glyphrun {
namespace {

class EpilogueInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}
};

TEST_F(EpilogueInPlayTest, TheMoondialTheCreditsAndTheBigHeadEndTheRun) {
  options.questId = "rocky_plateau";
  options.stars = 5;
  Start();
  ASSERT_TRUE(RunUntil([this] { return state() == State::Playing && machine().hero; }, 3000));
  ASSERT_EQ(machine().RunningQuest()->level, 5);
  GiveAndEquip(u"sword");
  Hero* hero = machine().hero.get();

  // Where the perfected form is beaten: the epilogue takes its place, the hero before it.
  engine::GameObject* object = engine::Templates::Instantiate("Level/Story/DysangelosEpilogue");
  ASSERT_NE(object, nullptr);
  auto* epilogue = object->GetComponent<DysangelosEpilogue>();
  ASSERT_NE(epilogue, nullptr);
  epilogue->PositionX = hero->PositionX + 24;
  epilogue->PositionZ = hero->PositionZ;
  machine().level->AddCharacter(epilogue);
  const engine::Handle<DysangelosEpilogue> stage(epilogue);

  std::vector<State> seen;
  engine::ScopedSubscription states =
      machine().OnStateChanged.SubscribeScoped([&](State now, State) { seen.push_back(now); });
  bool stonesShown = false, handsEmpty = false, bigHeadInPlay = false;
  for (int frame = 0; frame < 40000 && !BackOnATab(); ++frame) {
    if (state() == State::Playing) {
      if (hero->Alive()) hero->SetHitpoints(hero->MaxHitpoints);
      if (const DysangelosEpilogue* e = stage.get()) {
        if (const AsciiAnimation* anm = e->returningStonesAnm.get(); anm && e->mySprite == anm->Sprite)
          stonesShown = true;
        if (e->currentState == DysangelosEpilogue::State::HeroEvolves) {
          handsEmpty = handsEmpty || (!hero->LeftHand() && !hero->RightHand());
          bigHeadInPlay = bigHeadInPlay || HeroSettings::bigHeadEnabled;
        }
      }
    }
    if (frame % 30 == 15 && TapMoondialScreen()) continue;
    if (frame % 30 == 25 && TapBesideTheChatSlide()) continue;
    Frame(PromptKey());
  }
  ASSERT_TRUE(BackOnATab()) << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()));
  EXPECT_TRUE(stonesShown);
  EXPECT_TRUE(handsEmpty);
  EXPECT_TRUE(bigHeadInPlay);
  EXPECT_TRUE(Inventory::HasItemById(u"moon_stone"));
  // The pick-up's way: the stone's screen, the credits, back to play, and the end on the tab.
  auto at = [&](State s, size_t from) {
    for (size_t i = from; i < seen.size(); ++i)
      if (seen[i] == s) return i;
    return seen.size();
  };
  const size_t stone = at(State::Soulstone, 0);
  const size_t credits = at(State::EpilogueCredits, stone);
  const size_t play = at(State::Playing, credits);
  const size_t tab = at(State::QuestScreen, play);
  EXPECT_LT(tab, seen.size()) << "Soulstone, EpilogueCredits, Playing, QuestScreen in order";
  for (const std::string& e : errors) ADD_FAILURE() << e;

  // The big head outlives the session.
  HeroSettings::bigHeadEnabled = false;
  Start();
  ASSERT_TRUE(RunUntil([this] { return state() == State::QuestScreen || state() == State::Playing; }, 3000));
  EXPECT_TRUE(HeroSettings::bigHeadEnabled);
}

}  // namespace
}  // namespace glyphrun
