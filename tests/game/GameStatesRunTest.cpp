// A whole run through the real main loop: engine frames drive the machine, the fixture's
// three sections spawn as a scripted hero walks on (foes fall as it reaches them), the level
// completes and the machine returns to the location screen; the same seed draws the same grid.
#include <string>
#include <vector>

#include "GameStatesFixture.h"
#include "actors/Enemy.h"
#include "actors/HeroController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun::testing_states {
namespace {

struct RunRecord {
  std::vector<std::u16string> dumps;  // the grid every 60 frames while the run lasts
  std::vector<int> sectionsAtSpawn;   // the section index whenever it changed
  int completedAtFrame = -1;
  State finalState = State::None;
};

std::u16string Dump(AsciiRenderProcedural& r) {
  std::u16string text;
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      const AsciiCellProcedural* cell = r.GetCell(x, y);
      if (!cell) continue;
      text += cell->GetUnicodeValue() != 0 ? cell->GetUnicodeValue()
                                           : SpecialSymbols::ReverseMap(cell->GetValue());
    }
    text += u'\n';
  }
  return text;
}

class RunTest : public GameStatesTest {
 public:
  RunRecord Run(uint32_t seed) {
    engine::EngineRandom::ResetShared(seed);
    MakeQuests();
    MakeMachine();
    engine::World& world = engine::World::Get();
    world.Frame(1.0f / 60);  // the boot's first frame
    machine->SetState(State::MainMenu);
    for (const auto& controller : machine->heroControllers) controller->SetEnabled(false);
    machine->HandleOnQuestSelected(Quest(u"three_sections"));

    RunRecord record;
    int lastSection = -99;
    for (int frame = 1; frame <= 1800; ++frame) {
      if (machine->CurrentState() == State::Playing && frame % 2 == 0) WalkHero();
      world.Frame(1.0f / 60);
      Level& level = *machine->level;
      if (level.sectionIndex() != lastSection) {
        lastSection = level.sectionIndex();
        record.sectionsAtSpawn.push_back(lastSection);
      }
      if (record.completedAtFrame < 0 && level.levelComplete) record.completedAtFrame = frame;
      if (frame % 60 == 0 && record.completedAtFrame < 0)
        record.dumps.push_back(Dump(*machine->asciiRenderer));
      if (record.completedAtFrame >= 0 && machine->CurrentState() == State::QuestScreen &&
          !machine->isTransitioning) {
        break;
      }
    }
    record.finalState = machine->CurrentState();
    return record;
  }

 private:
  // One column on per tic; a foe that the hero reaches falls (the stand-in of a fight). With
  // nothing left to do the hero stands idle, which lets the machine complete the quest.
  void WalkHero() {
    Hero& hero = *machine->hero;
    if (machine->level->levelComplete) {
      hero.SetState(Hero::State::Idle);
      return;
    }
    for (const auto& foe : machine->level->enemies) {
      if (foe && foe->PositionX >= hero.PositionX && foe->PositionX - hero.PositionX <= 2) {
        foe->Die(Character::DeathReason::DamageTaken);
        return;
      }
    }
    ++hero.PositionX;
  }
};

TEST_F(RunTest, ThreeSectionRunSpawnsAdvancesAndCompletes) {
  const RunRecord record = Run(7);
  EXPECT_EQ(ExceptionHandlingUI::errorCount, 0) << engine::Utf16ToUtf8(ExceptionHandlingUI::fullMessage);
  // Before the run none; the reset reaches section 0 (with 1 spawned ahead), then 1 and 2.
  EXPECT_EQ(record.sectionsAtSpawn, (std::vector<int>{-2, 0, 1, 2}));
  EXPECT_GT(record.completedAtFrame, 0);
  EXPECT_EQ(record.finalState, State::QuestScreen);
  EXPECT_TRUE(quests->HasCompleted(u"three_sections"));
  ASSERT_FALSE(record.dumps.empty());
  EXPECT_NE(record.dumps.front().find(u'@'), std::u16string::npos) << "the hero is drawn";
}

TEST_F(RunTest, SameSeedDrawsTheSameRun) {
  const RunRecord first = Run(11);
  engine::World::Reset();
  ResetStatics();
  const RunRecord second = Run(11);
  ASSERT_FALSE(first.dumps.empty());
  EXPECT_EQ(first.completedAtFrame, second.completedAtFrame);
  ASSERT_EQ(first.dumps.size(), second.dumps.size());
  for (size_t i = 0; i < first.dumps.size(); ++i) EXPECT_EQ(first.dumps[i], second.dumps[i]) << "dump " << i;
}

}  // namespace
}  // namespace glyphrun::testing_states
