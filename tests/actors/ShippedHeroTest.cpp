// The hero the game ships: its template with body, animations and controllers, the fists, the
// bullets of the fists and of every weapon prototype, the sounds they name and the sprite files
// of hero, weapons and bullets, all without a logged error or warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/Bullet.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/HeroCinematicController.h"
#include "actors/Weapon.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "items/ItemComponents.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;

// Loads the shipped templates by path and fails a test when a part is missing, empty or
// accompanied by a logged message. Make instantiates a template and fetches one component from it;
// the Expect helpers then judge pictures, sounds and whole bullets, with ExpectBullet built on the
// other three. The tests walk from an owner to what it names: hero to fists to their bullets,
// weapon to its bullet, bullet to its sounds. Each test ends on the fixture's errors and warnings
// lists, so a load that succeeds but logs a complaint still fails.
class ShippedHeroTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    RegisterItemComponents();
    RegisterActorComponents();  // the actors' weapon kinds over the items' own
    RegisterAbilityComponents();  // the hero's ability slots
    UseShippedAssetsFirst();
    StartRun(MakeQuest("{id:t,seconds:600}"));
  }

  // Returns null after recording a failure, because the fatal ASSERT macros cannot be used in a
  // function that returns a value. Callers must test the result before using it. The object stays
  // in the world; nothing here destroys it.
  template <class T>
  T* Make(const std::string& path) {
    engine::GameObject* object = engine::Templates::Instantiate(path);
    EXPECT_NE(object, nullptr) << path;
    T* found = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return found;
  }

  // The ASSERT leaves this helper only, so the calling test goes on to its next picture after a
  // null sprite.
  static void ExpectPicture(AsciiSprite* sprite, const std::string& what) {
    ASSERT_NE(sprite, nullptr) << what;
    EXPECT_GT(sprite->FrameCount(), 0) << what;
  }

  void ExpectSound(const std::u16string& id, const std::string& what) {
    ASSERT_FALSE(id.empty()) << what;
    // The id is turned into a template path by prefix: an id of hit would load sfx_hit.
    const std::string path = "sfx_" + engine::Utf16ToUtf8(id);
    engine::GameObject* object = engine::Templates::Instantiate(path);
    ASSERT_NE(object, nullptr) << path;
    const auto sources = object->GetComponents<engine::AudioSource>();
    // Without this check a template with no audio source would pass, since the loop below would
    // have nothing to look at.
    ASSERT_FALSE(sources.empty()) << path;
    for (const engine::AudioSource* source : sources) EXPECT_NE(source->clip(), nullptr) << path;
    engine::World::Get().Destroy(object);
  }

  // The bullet template loads whole: its pictures and the sounds of its hit and its miss.
  void ExpectBullet(const std::string& path) {
    SCOPED_TRACE(path);
    auto* bullet = Make<Bullet>(path);
    // Make has already recorded the failure; returning here avoids reading through null.
    if (!bullet) return;
    ExpectPicture(bullet->impactDeathSprite.get(), path + " impact");
    // A picture in flight is optional, unlike the impact picture above: a bullet without one
    // passes, but one that exists must have at least one frame.
    if (AsciiSprite* own = bullet->mySprite.get()) ExpectPicture(own, path + " flight");
    EXPECT_TRUE(bullet->HasTag(u"blunt") || bullet->HasTag(u"slash") || bullet->HasTag(u"pierce"))
        << "the kind of hit a shield can stop";
    ExpectSound(bullet->impactSfx, path);
    ExpectSound(bullet->missSfx, path);
  }
};

TEST_F(ShippedHeroTest, TheHeroLoadsWithItsPicturesControllersAndFists) {
  auto* shipped = Make<Hero>("Game/Hero");
  ASSERT_NE(shipped, nullptr);
  ExpectPicture(shipped->mySprite.get(), "body");
  for (const auto* animation :
       {&shipped->walkingAnimation, &shipped->pickupAnimation, &shipped->pullAnimation}) {
    // The loop holds pointers to the hero's own handles, so this tests the handle itself before
    // the next line reaches through it to the sprite.
    ASSERT_TRUE(*animation);
    ExpectPicture((*animation)->Sprite.get(), (*animation)->name());
  }
  ExpectPicture(shipped->chockedSprite.get(), "choked");
  EXPECT_GE(shipped->pickupAnimation->Sprite->FrameCount(), 7) << "a page for each pick-up frame offset";
  EXPECT_EQ(shipped->Hitpoints(), 30);
  EXPECT_FALSE(shipped->floatingTextPrefab.empty());

  HeroAI* ai = shipped->AI();
  HeroCinematicController* cinematic = shipped->CinematicController();
  // Fatal, because the lines below call enabled() on both pointers.
  ASSERT_TRUE(ai && cinematic);
  EXPECT_TRUE(ai->enabled());
  EXPECT_NE(shipped->GetComponent<DynamicActivatedAbilityProvider>(), nullptr) << "the hero's ability slots";
  EXPECT_FALSE(cinematic->enabled()) << "a directed walk waits for its caller";

  // The fists may be missing straight after instantiation, so up to ten frames of a sixtieth of a
  // second are run until both handles are filled. The bound keeps a fist that never appears from
  // hanging the test; the assertion after the loop reports it instead.
  for (int i = 0; i < 10 && !(shipped->punchWeapon && shipped->kickWeapon); ++i)
    engine::World::Get().Frame(1.0f / 60);
  ASSERT_TRUE(shipped->punchWeapon && shipped->kickWeapon);
  EXPECT_EQ(shipped->idleSprite.get(), shipped->mySprite.get());
  for (Weapon* fist : {shipped->punchWeapon.get(), shipped->kickWeapon.get()}) {
    SCOPED_TRACE(engine::Utf16ToUtf8(fist->id));
    EXPECT_EQ(fist->Owner.get(), shipped);
    EXPECT_EQ(fist->handType, Weapon::HandType::CannotEquip);
    // A fist in its attack draws the whole body, so it needs both pictures.
    for (const char* child : {"Cast", "Perf"}) {
      // A missing child gives null, which ExpectPicture reports under the child's name instead of
      // crashing here.
      engine::GameObject* picture = fist->gameObject().Find(child);
      ExpectPicture(picture ? picture->GetComponent<AsciiSprite>() : nullptr, child);
    }
    ExpectBullet(fist->bulletPrefab);
  }
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ShippedHeroTest, EveryWeaponPrototypeHasItsPicturesAndABulletThatLoadsWhole) {
  for (const char* id : {"sword", "shield", "bow", "great_axe", "stones"}) {
    auto* weapon = Make<Weapon>(std::string("Items/Weapons/") + id);
    ASSERT_NE(weapon, nullptr) << id;
    // Weapon and bullet share the same last path part: Items/Weapons/sword must name
    // Bullets/sword.
    EXPECT_EQ(weapon->bulletPrefab, std::string("Bullets/") + id);
    for (const char* child : {"Idle", "Cast"}) {
      engine::GameObject* picture = weapon->gameObject().Find(child);
      ExpectPicture(picture ? picture->GetComponent<AsciiSprite>() : nullptr, std::string(id) + " " + child);
    }
    ExpectBullet(weapon->bulletPrefab);
  }
  EXPECT_TRUE(engine::Assets::ResolveFile("Bullets/README.md"));
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ShippedHeroTest, EverySpriteFileOfTheHeroItsWeaponsAndTheBulletsLoads) {
  int files = 0;
  for (const char* folder : {"Sprites/Hero", "Sprites/Bullets", "Sprites/Weapons"}) {
    for (const std::string& path : engine::Assets::ListFolder(folder)) {
      // Each file gets a fresh object and sprite, so frames left from one file cannot hide an
      // empty one after it. The source has to be set before Load is called.
      auto* sprite = engine::World::Get().CreateGameObject("Sprite")->AddComponent<AsciiSprite>();
      sprite->source = path;
      sprite->Load();
      EXPECT_GT(sprite->FrameCount(), 0) << path;
      ++files;
    }
  }
  // A floor on the count, since empty folder listings would otherwise pass with nothing checked.
  EXPECT_GE(files, 10);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
}  // namespace glyphrun
