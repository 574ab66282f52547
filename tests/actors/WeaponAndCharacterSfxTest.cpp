// Weapon sounds on the attack cycle's changes, and a character's loop placed by its column
// while it is on screen and out of hearing otherwise.
#include <gtest/gtest.h>

#include <memory>

#include "actors/Character.h"
#include "actors/Character3DLoopSfx.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "actors/WeaponStateSfx.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "foundation/LoadingAccountant.h"
#include "game/GameStates.h"
#include "render/audio/AudioTestSupport.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"

namespace {

using glyphrun::Character;
using glyphrun::Weapon;
using glyphrun::WeaponStateSfx;

// Runs real templates through the sound controller and reads the outcome from the recording
// backend. Most steps advance frames of 0.1 s, so a delay in seconds is checked as a number of
// frames.
class WeaponAndCharacterSfxTest : public audiotest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // The one actor type its templates name; the rest of the actors stay out of the way.
    engine::ComponentRegistry::Register<WeaponStateSfx>("WeaponStateSfx");
    // Loads that the actors' other tests leave pending would hold the loop back.
    glyphrun::LoadingAccountant::ResetForTests();
    Tone("clips/cast", 0.2);
    Tone("clips/hit", 0.2);
    Tone("clips/burn", 0.2);
    Tone("clips/hum", 1);
    Write("sfx_cast.tmpl", "{type:Sfx,id:cast,components:[{type:AudioSource,clip:clips/cast}]}");
    Write("sfx_hit.tmpl", "{type:Sfx,id:hit,components:[{type:AudioSource,clip:clips/hit}]}");
    Write("sfx_burn.tmpl", "{type:Sfx,id:burn,components:[{type:AudioSource,clip:clips/burn}]}");
    // Only this sound loops and is spatial, which the test of the character's loop needs for its
    // gain and pan.
    Write("sfx_hum.tmpl",
          "{type:Sfx,id:hum,components:[{type:AudioSource,clip:clips/hum,loop:True,spatial:True}]}");
    Write("Controllers/Sfx.tmpl", "{type:SfxController,sfxList:[sfx_cast,sfx_hit,sfx_burn,sfx_hum]}");
    // The controller must exist before a test asks for a sound by its id, as the ids are resolved
    // through its list.
    ASSERT_NE(engine::Templates::Instantiate("Controllers/Sfx"), nullptr);
    Frames(1, 0.1f);
  }
  // A grid of 40 x 20 cells, built by its first frame.
  glyphrun::AsciiRenderProcedural* MakeGrid() {
    // The screen is sized to fit 40 cells of 12 and 20 cells of 24 exactly.
    engine::Screen::SetSize(40 * 12, 20 * 24);
    auto* grid =
        engine::World::Get().CreateGameObject("Grid")->AddComponent<glyphrun::AsciiRenderProcedural>();
    glyphrun::AsciiCellProcedural cell;
    cell.scaleX = 12;
    cell.scaleY = 24;
    grid->cellTemplates.push_back(cell);
    // Equal minimum and maximum leave the best fit no choice, so the grid has 40 columns and 20
    // rows.
    grid->bestFitMinCloumns = grid->bestFitMaxColumns = 40;
    grid->bestFitMinRows = grid->bestFitMaxRows = 20;
    Frames(1, 0.1f);
    return grid;
  }
};

// Between the two cast lengths the delay is interpolated: 20 tics lie halfway from 10 to 30 and
// give 0.4. Outside them it scales with the nearer end: 3 tics give 3 / 10 of 0.2, and 40 tics
// give 40 / 30 of 0.6.
TEST_F(WeaponAndCharacterSfxTest, CastDelayFollowsTheCastLength) {
  WeaponStateSfx w;
  w.minCastTics = 10;
  w.maxCastTics = 30;
  w.delayForMinCastTics = 0.2f;
  w.delayForMaxCastTics = 0.6f;
  struct Case {
    int tics;
    float delay;
  };
  for (const Case c :
       {Case{20, 0.4f}, Case{3, 0.06f}, Case{40, 0.8f}, Case{10, 0.2f}, Case{1, 0.02f}, Case{0, 0}}) {
    EXPECT_NEAR(w.CastDelay(c.tics), c.delay, 1e-6) << c.tics;
  }
  w.delayForMinCastTics = 0.9f;  // above the cast itself: kept within t / 30
  // Interpolation would give 0.9 - 0.3 * 5 / 20 = 0.825, which is later than the cast lasts, so
  // the result is cut to 15 / 30.
  EXPECT_NEAR(w.CastDelay(15), 0.5f, 1e-6);
  // With both ends equal there is nothing to interpolate. Casts up to that length take the first
  // delay and longer ones the second, exactly as set: 11 tics give 0.6 even though 11 / 30 is
  // less.
  w.maxCastTics = w.minCastTics = 10;
  EXPECT_FLOAT_EQ(w.CastDelay(11), 0.6f);
  EXPECT_FLOAT_EQ(w.CastDelay(10), 0.9f);
  w.maxCastTics = 5;  // no usable range
  EXPECT_FLOAT_EQ(w.CastDelay(20), 0);
}

TEST_F(WeaponAndCharacterSfxTest, WeaponPlaysItsCastAndHitSoundsWithElementVariants) {
  Write("weapon.tmpl",
        "{type:WeaponStateSfx,castSfx:cast,minCastTics:10,maxCastTics:30,delayForMinCastTics:0.2,"
        "delayForMaxCastTics:0.6,perfSfx:hit,alternativeSfx:[{sfxId:burn,elementType:Fire,maxDistance:5}]}");
  engine::GameObject* o = engine::Templates::Instantiate("weapon");
  ASSERT_NE(o, nullptr);
  auto* sounds = o->GetComponent<WeaponStateSfx>();
  // The weapon is held here and not by the component, so it outlives the component and its list of
  // subscribers can still be counted at the end.
  auto weapon = std::make_shared<Weapon>(u"sword", 1);
  sounds->SetWeapon(weapon.get());

  // A cast of 20 tics means a delay of 0.4 s, or four frames of 0.1 s.
  weapon->cast = 20;
  const int castFrame = engine::Time::frameCount();
  // The new state comes before the previous one in the arguments.
  weapon->OnStateChange.Raise(*weapon, Weapon::State::Casting, Weapon::State::Waiting);
  Frames(4, 0.1f);
  ASSERT_EQ(PlayedClips(), std::vector<std::string>{"clips/cast"});
  EXPECT_EQ(recording->plays()[0].frame, castFrame + 4);

  weapon->OnStateChange.Raise(*weapon, Weapon::State::Performing, Weapon::State::Casting);
  // Element and distance change after the event but before the next frame. The plain hit sound is
  // still the one played, so the choice is made when the event is raised.
  weapon->element = glyphrun::ItemData::Element::Fire;
  weapon->distanceToTargetX = 5;
  Frames(1, 0.1f);
  weapon->OnStateChange.Raise(*weapon, Weapon::State::Performing, Weapon::State::Casting);
  // The burn variant reaches up to and including a distance of 5. At 6 the fire weapon falls back
  // to its plain hit sound.
  weapon->distanceToTargetX = 6;
  Frames(1, 0.1f);
  weapon->OnStateChange.Raise(*weapon, Weapon::State::Performing, Weapon::State::Casting);
  // Entering the cooldown has no sound, so this event must add nothing to the list.
  weapon->OnStateChange.Raise(*weapon, Weapon::State::Cooldown, Weapon::State::Performing);
  // A disabled component ignores the next change to Performing, which is why the list ends after
  // four clips.
  sounds->SetEnabled(false);
  Frames(1, 0.1f);
  weapon->OnStateChange.Raise(*weapon, Weapon::State::Performing, Weapon::State::Casting);
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"clips/cast", "clips/hit", "clips/burn", "clips/hit"}));

  engine::World::Get().Destroy(o);
  // The frame lets the destruction go through, and the component must have left the weapon's event
  // by then. A subscriber left behind would be called on a dead object.
  Frames(1, 0.1f);
  EXPECT_EQ(weapon->OnStateChange.Count(), 0u);
}

TEST_F(WeaponAndCharacterSfxTest, CharacterLoopIsPlacedByColumnOnlyWhileOnScreen) {
  glyphrun::AsciiRenderProcedural* grid = MakeGrid();

  glyphrun::GameStates machine;
  auto* hero = engine::World::Get().CreateGameObject("Hero")->AddComponent<glyphrun::Hero>();
  hero->PositionX = 10;
  machine.hero = engine::Handle<glyphrun::Hero>(hero);
  // The singleton points at a local object, so it is reset to null at the end of the test, before
  // the machine goes out of scope.
  glyphrun::GameStates::SetSingleton(&machine);

  engine::GameObject* foe = engine::World::Get().CreateGameObject("Foe");
  auto* character = foe->AddComponent<Character>();
  character->PositionX = 30;
  auto* sprite = foe->AddComponent<glyphrun::AsciiSprite>();
  // The picture is two columns wide, which matters for the drawing positions at the left edge
  // below.
  sprite->Load(u"ab\ncd");
  auto* loop = foe->AddComponent<glyphrun::Character3DLoopSfx>();
  loop->sfxId = u"hum";
  glyphrun::SfxController::singleton()->Preload(u"hum");  // what Awake does for an id set in its template
  // The hero's hand-to-hand weapons are missing here: their loads retry before giving up.
  for (int i = 0; i < 100 && !loop->sfxLoop; ++i) Frames(1, 0.1f);
  ASSERT_TRUE(loop->sfxLoop);
  EXPECT_TRUE(recording->AudibleVoices().empty());  // not drawn yet: out of hearing

  // Being on screen is learned from drawing: the sprite records its place, the post-draw event
  // reports it, and the next frame applies it to the voice.
  auto drawAt = [&](int x) {
    sprite->Draw(*grid, x, 3);
    character->FireOnPostDraw(*grid, 0, 0);
    Frames(1, 0.1f);
  };
  drawAt(5);
  ASSERT_EQ(recording->AudibleVoices().size(), 1u);
  // Loudness and side follow the character's PositionX, 30 against the hero's 10. The picture is
  // drawn at column 5, left of column 10, and still the sound comes from the right.
  EXPECT_NEAR(recording->AudibleVoices()[0].gain, 1 - 10.0f / 90, 1e-5);  // 20 columns right
  EXPECT_GT(recording->AudibleVoices()[0].pan, 0);
  drawAt(-2);  // its right column still shows
  EXPECT_EQ(recording->AudibleVoices().size(), 1u);
  // One column further left the picture has gone and the loop falls silent, though the character's
  // PositionX has not changed.
  drawAt(-3);
  EXPECT_TRUE(recording->AudibleVoices().empty());
  // The last drawing was off screen and none follows, so the flag alone brings the sound back.
  loop->playOffScreen = true;
  Frames(1, 0.1f);
  EXPECT_EQ(recording->AudibleVoices().size(), 1u);

  // Disabling and enabling take effect at once, with no frame in between.
  loop->SetEnabled(false);
  EXPECT_TRUE(recording->AudibleVoices().empty());
  loop->SetEnabled(true);
  EXPECT_EQ(recording->AudibleVoices().size(), 1u);

  // The event is raised directly, with no damage attached. The loop is let go at once, and its
  // voice is checked two frames later.
  Character::OnCharacterDied.Raise(character, Character::DeathReason::DamageTaken, nullptr);
  EXPECT_FALSE(loop->sfxLoop);
  Frames(2, 0.1f);
  EXPECT_TRUE(recording->AudibleVoices().empty());
  glyphrun::GameStates::SetSingleton(nullptr);
}

TEST_F(WeaponAndCharacterSfxTest, SpriteFramePlaysItsSoundWithItsDelay) {
  glyphrun::AsciiRenderProcedural* grid = MakeGrid();
  Write("steps.tmpl",
        "{type:AsciiSprite,components:[{type:SpriteFrameSfx,frameToTrigger:2,sfxId:hit,delay:0.2}]}");
  engine::GameObject* o = engine::Templates::Instantiate("steps");
  ASSERT_NE(o, nullptr);
  auto* sprite = o->GetComponent<glyphrun::AsciiSprite>();
  // The lines of %% separate three frames, so the index 2 that triggers the sound is the last one.
  sprite->Load(u"0\n%%\n1\n%%\n2");
  Frames(1, 0.1f);  // the effect subscribes on its first frame
  // Each frame is drawn once and no engine frame runs in between, so the delay has not begun to
  // pass when the list is found empty.
  for (int f = 0; f < 3; ++f) {
    sprite->SetFrameIndex(f);
    sprite->Draw(*grid, 5, 5);
  }
  EXPECT_TRUE(recording->plays().empty());
  // Two frames of 0.1 s cover the delay of 0.2 s.
  Frames(2, 0.1f);
  EXPECT_EQ(PlayedClips(), std::vector<std::string>{"clips/hit"});
}

}  // namespace
