// The dark caves of the Bolesh event: three darkness debuffs for a torchless run, lifted and
// put back with the torch in hand, lifted when the event ends; torches from the temple's
// humanoids (75 % until the first, 13 % after); the spider boss burning one; and the light.
#include <gtest/gtest.h>

#include "SeasonalFixture.h"
#include "actors/DebuffStatMod.h"
#include "actors/StatModController.h"
#include "game/level/GameCamera.h"
#include "events/controllers/Bolesh2xEventController.h"
#include "events/controllers/BoleshTorch.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {
namespace {

using R = Character::DeathReason;

// Plays the event through the singleton controller with the darkness templates written as small
// records. Tests change the hero's hands, the quest or a foe, then count debuffs, pickups and
// torches; nothing waits for a frame, so the rules have to react at once.
class BoleshTorchTest : public testing_support::SeasonalFixture {
 protected:
  void SetUp() override {
    SeasonalFixture::SetUp();
    WriteAsset("Weapons/Torch/torch_drop", "{type:Pickup,id:torch_drop,grantItemId:torch_lv1}");
    for (const char* path : BoleshTorch::DARKNESS_PATHS) {
      // Leaves out the one template a derived fixture names, so that loading it fails.
      if (std::string_view(path) == missing) continue;
      // The id is the last part of the path. Darkness() finds the debuffs by the start of that id,
      // so the two have to stay in step.
      const std::string id = std::string(path).substr(std::string(path).rfind('/') + 1);
      WriteAsset(path, "{type:DebuffStatMod,id:" + id + ",replacementStat:{type:TicsPerMove,baseValue:2}}");
    }
    // The event is marked as started and the templates are written before the controller is
    // activated.
    registry->started.insert(u"bolesh_2x");
    torch = &Bolesh2xEventController::singleton().torch;
    Bolesh2xEventController::singleton().Activated();
  }
  void TearDown() override {
    // Deactivating lifts the darkness from the hero, so it has to happen while the base fixture's
    // hero still exists.
    Bolesh2xEventController::singleton().Deactivated();
    SeasonalFixture::TearDown();
  }
  // The darkness debuffs the hero carries.
  int Darkness() const {
    int n = 0;
    if (StatModController* mods = hero->statModController.get()) {
      for (const auto& m : mods->statModifiers) {
        // A lifted debuff may still be in the list, marked as done, so those are not counted.
        if (m && !m->done && m->id.starts_with(u"debuff_darkness_")) ++n;
      }
    }
    return n;
  }
  void Enter(std::string_view record) { StartQuest(record); }

  BoleshTorch* torch = nullptr;
  std::string_view missing;
};

class BoleshTorchMissingTest : public BoleshTorchTest {
 protected:
  // Set in the constructor because SetUp, which runs after it, already reads the name while
  // writing the templates.
  BoleshTorchMissingTest() { missing = "Weapons/StatModifiers/debuff_darkness_range"; }
};

TEST_F(BoleshTorchTest, ATorchlessCavesRunIsDarkAndTheTorchInHandLiftsIt) {
  Enter("{id:caustic_caves}");
  EXPECT_EQ(Darkness(), 3);
  EXPECT_FALSE(torch->isTorchRun);
  Weapon* lit = MakeWeapon(u"torch_lv1");
  hero->SetRightHand(lit);
  EXPECT_EQ(Darkness(), 0);
  EXPECT_TRUE(torch->isTorchRun);
  hero->SetRightHand(nullptr);
  EXPECT_EQ(Darkness(), 3) << "taken off: dark again";
  hero->SetLeftHand(lit);
  EXPECT_EQ(Darkness(), 0);
  hero->SetLeftHand(nullptr);
  EXPECT_EQ(Darkness(), 3);
  // Ended while the hero stands in the dark without a torch, so there are three debuffs to lift.
  Bolesh2xEventController::singleton().Deactivated();
  EXPECT_EQ(Darkness(), 0) << "the event's end lifts the darkness it laid";
  // Switched on again so that the deactivation in TearDown has an activation to match.
  Bolesh2xEventController::singleton().Activated();
}

TEST_F(BoleshTorchTest, EnteringWithTheTorchInEitherHandIsATorchRunAndOtherPlacesStayLit) {
  for (bool left : {true, false}) {
    Weapon* lit = MakeWeapon(u"torch_lv1");
    if (left) hero->SetLeftHand(lit);
    else hero->SetRightHand(lit);
    Enter("{id:caustic_caves}");
    EXPECT_EQ(Darkness(), 0);
    EXPECT_TRUE(torch->isTorchRun);
    hero->SetLeftHand(nullptr);
    hero->SetRightHand(nullptr);
    // Emptying the hands inside the caves lays the darkness again, so it is taken off here to let
    // the next entry start with none.
    torch->RemoveDarkness();
  }
  Enter("{id:temple}");
  EXPECT_FALSE(torch->isCaves);
  EXPECT_EQ(Darkness(), 0);
  hero->SetLeftHand(MakeWeapon(u"torch_lv1"));
  hero->SetLeftHand(nullptr);
  EXPECT_EQ(Darkness(), 0) << "outside the caves the hands change nothing";
}

TEST_F(BoleshTorchTest, TemplesHumanoidsDropTorchesAtThreeQuartersThenRarely) {
  Enter("{id:temple}");
  // A draw between the two chances: it drops before the first torch, not after.
  SeedDrawWhere(100, [](float d) { return d >= 13 && d < 75; });
  // A draw of 40, say, is under 75 and drops a torch now, but is not under 13 and drops nothing
  // once the first torch has been seen.
  Die(Foe(u"cultist", {u"enemy", u"humanoid"}, 10), R::DamageTaken);
  ASSERT_EQ(Pickups().size(), 1u);
  EXPECT_EQ(Pickups()[0]->PositionX, 24);
  EXPECT_TRUE(Pickups()[0]->showItemFoundDialog) << "no torch owned yet";
  // The flag is up as soon as the first torch has dropped; no step here collects it.
  EXPECT_TRUE(torch->pickedUp);
  SeedDrawWhere(100, [](float d) { return d >= 13 && d < 75; });
  Die(Foe(u"cultist", {u"enemy", u"humanoid"}), R::DamageTaken);
  EXPECT_EQ(Pickups().size(), 1u) << "13 % now";
  SeedDrawWhere(100, [](float d) { return d < 13; });
  Die(Foe(u"cultist", {u"enemy", u"humanoid"}), R::Unmake);
  EXPECT_EQ(Pickups().size(), 2u);

  struct Case {
    const char* name;
    const char* quest;
    std::vector<std::u16string> tags;
    R reason;
  };
  // Each case changes one thing about a death that would drop a torch. The custom quest even keeps
  // the id temple, so it is being custom that rules it out.
  const Case never[] = {
      {"projectile", "{id:temple}", {u"enemy", u"humanoid"}, R::ProjectileImpacted},
      {"boss", "{id:temple}", {u"enemy", u"humanoid", u"boss"}, R::DamageTaken},
      {"not humanoid", "{id:temple}", {u"enemy"}, R::DamageTaken},
      {"custom quest", "custom", {u"enemy", u"humanoid"}, R::DamageTaken},
      {"elsewhere", "{id:icy_ridge}", {u"enemy", u"humanoid"}, R::DamageTaken},
  };
  for (const Case& k : never) {
    level->questData = std::string_view(k.quest) == "custom" ? CustomQuest("{id:temple}") : MakeQuest(k.quest);
    // The draw is one that passes even the lower chance, so a missing torch is due to the case and
    // not to luck.
    SeedDrawWhere(100, [](float d) { return d < 13; });
    Die(Foe(u"cultist", k.tags), k.reason);
    EXPECT_EQ(Pickups().size(), 2u) << k.name;
  }
}

TEST_F(BoleshTorchTest, TheSpiderBossBurnsOneTorchOfATorchRunOnly) {
  // Two torches, so that burning one can be told from losing them all. Owning them is not enough
  // for a torch run: one has to be in hand.
  Give(u"torch_lv1", 2);
  Enter("{id:caustic_caves}");
  Die(Foe(u"spider_boss", {u"enemy", u"boss"}), R::DamageTaken);
  EXPECT_EQ(Count(u"torch_lv1"), 2) << "not a torch run";
  hero->SetRightHand(MakeWeapon(u"torch_lv1"));
  Die(Foe(u"grunt"), R::DamageTaken);
  EXPECT_EQ(Count(u"torch_lv1"), 2);
  Die(Foe(u"spider_boss", {u"enemy", u"boss"}), R::DamageTaken);
  EXPECT_EQ(Count(u"torch_lv1"), 1);
  // The torch is still in the hero's hand, yet the run no longer counts as a torch run. That is
  // why the next spider boss burns nothing.
  EXPECT_FALSE(torch->isTorchRun);
  Die(Foe(u"spider_boss", {u"enemy", u"boss"}), R::DamageTaken);
  EXPECT_EQ(Count(u"torch_lv1"), 1) << "once a run";
}

TEST_F(BoleshTorchTest, TheCavesAreDimmedAndATorchLightsARingAroundTheHero) {
  AsciiRenderProcedural* r = MakeGrid();
  clock = &engine::Clock::UseFake();  // the grid installed a clock of its own
  auto fill = [&] {
    for (int x = 0; x < r->width; ++x) {
      for (int y = 0; y < r->height; ++y) r->GetCell(x, y, true)->SetForeground({1, 1, 1, 1});
    }
  };
  // Reading one channel is enough, as each cell starts white; the value read is then the light
  // factor itself.
  auto fg = [&](int x, int y) { return r->GetCell(x, y, true)->GetForeground().r; };

  fill();
  level->questData = MakeQuest("{id:temple}");
  Level::OnPostLevelDraw.Raise(level, *r);
  EXPECT_FLOAT_EQ(fg(0, 0), 1) << "outside the caves nothing changes";

  Enter("{id:caustic_caves}");
  fill();
  Level::OnPostLevelDraw.Raise(level, *r);
  EXPECT_FLOAT_EQ(fg(0, 0), 0.3f);
  EXPECT_FLOAT_EQ(fg(r->width / 2, r->height / 2), 0.3f) << "no torch: dim everywhere";

  // Any weapon called a torch lights the way, though the run stays torchless and dark.
  hero->SetRightHand(MakeWeapon(u"torch_of_the_deep"));
  EXPECT_FALSE(torch->isTorchRun);
  EXPECT_EQ(Darkness(), 3);
  // With the hero and the camera at 0, the centre of the light depends on the size of the grid
  // alone.
  hero->PositionX = 0;
  hero->PositionY = 0;
  hero->PositionZ = 0;
  level->gameCamera().PositionX = 0;
  level->gameCamera().PositionZ = 0;
  clock->SetRealtime(0);  // sin(0): a radius of exactly 17
  fill();
  Level::OnPostLevelDraw.Raise(level, *r);
  // The centre is two columns past the middle and two rows before it: (42, 18) on a grid of 80 by
  // 40 cells.
  const int cx = 2 + r->width / 2;
  const int cy = r->height / 2 - 2;
  EXPECT_FLOAT_EQ(fg(cx, cy), 1);
  EXPECT_FLOAT_EQ(fg(cx + 17, cy), 1) << "on the ring";
  EXPECT_FLOAT_EQ(fg(cx + 18, cy), 0.3f) << "one cell out: dark";
  // A row counts as two columns: 8 rows are 16 and lie inside the radius of 17, while 9 rows are
  // 18 and lie outside.
  EXPECT_FLOAT_EQ(fg(cx, cy + 8), 1) << "rows count double: 16";
  EXPECT_FLOAT_EQ(fg(cx, cy - 9), 0.3f) << "18";

  // Half a cell past the ring: half the light.
  fill();
  // The light fades over the one cell beyond the radius. Column 17 is 0.5 past 16.5, so it keeps
  // half of the 0.7 above the dim level: 0.3 + 0.35 = 0.65.
  BoleshTorch::ApplyLighting(*r, true, 0, 0, 16.5f);
  EXPECT_NEAR(fg(17, 0), 0.3f + 0.7f * 0.5f, 1e-5);
}

TEST_F(BoleshTorchMissingTest, AMissingDarknessTemplateLogsItsNameOnceAndAddsNothing) {
  errors.clear();
  Enter("{id:caustic_caves}");
  // One template that fails to load does not stop the others: the remaining two debuffs are still
  // laid.
  EXPECT_EQ(Darkness(), 2);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("debuff_darkness_range"), std::string::npos);
}

}  // namespace
}  // namespace glyphrun
