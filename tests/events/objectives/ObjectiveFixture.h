// A small run for the objective families: the level fixture's hero and level, foes made with
// an id and tags, weapons, hits, and the program lines and events the screens would send.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "engine/World.h"
#include "events/EventHooks.h"
#include "events/objectives/ObjectiveNews.h"
#include "game/level/LevelFixture.h"

namespace glyphrun::testing_support {

// Gives objective tests actors and events without a played fight: the makers create bare objects
// in the world, and Die, Took and StartQuest raise the static events that objectives listen to.
// Nothing is simulated in between, so a handler sees just the values a test put in. The hooks set
// or used during a test are static and are cleared again in TearDown.
class ObjectiveFixture : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // The lambda reads the members at each call, so a test may change them after SetUp. No running
    // script gives nullopt, which differs from a running script with an empty program.
    ObjectiveNews::programLines = [this]() -> std::optional<std::vector<std::u16string>> {
      if (!scriptOn) return std::nullopt;
      return program;
    };
  }
  // The program hook captures this fixture, so it must be gone before the fixture is; the other
  // two are cleared so that a test's own hook does not reach the next test.
  void TearDown() override {
    ObjectiveNews::programLines = nullptr;
    ObjectiveNews::currentShopId = nullptr;
    EventHooks::showProgressCard = nullptr;
    LevelFixture::TearDown();
  }

  // The foe is not entered in the level's characters; a test that needs it in a section passes it
  // there.
  Enemy* Foe(std::u16string id, std::vector<std::u16string> tags = {u"enemy"}, int x = 0, int lvl = 0) {
    auto* foe = engine::World::Get().CreateGameObject("Foe")->AddComponent<Enemy>();
    foe->id = std::move(id);
    foe->tags = std::move(tags);
    foe->PositionX = x;
    foe->level = lvl;
    return foe;
  }
  Weapon* MakeWeapon(std::u16string id, ItemData::Element element = ItemData::Element::Stone) {
    auto* w = engine::World::Get().CreateGameObject("Weapon")->AddComponent<Weapon>();
    w->id = std::move(id);
    w->element = element;
    return w;
  }
  // A bullet fired by the weapon, of its element.
  Bullet* Shot(Weapon* weapon) {
    auto* b = engine::World::Get().CreateGameObject("Bullet")->AddComponent<Bullet>();
    // Without a weapon the bullet still counts as a bullet, for hits where only its presence
    // matters.
    if (weapon) b->SetWeapon(weapon);
    return b;
  }
  // Only announces the death: hitpoints stay as they are and the actor is not destroyed here.
  static void Die(Character* actor, Character::DeathReason reason, const Damage* damage = nullptr) {
    Character::OnCharacterDied.Raise(actor, reason, damage);
  }
  // The damage is not applied; handlers go by the start and end values written in it.
  static void Took(Character* actor, const Damage& damage) { Character::OnCharacterTookDamage.Raise(actor, damage); }
  StatModifier* Modifier(std::u16string id, ItemData::Element element = ItemData::Element::Stone) {
    auto* m = engine::World::Get().CreateGameObject("Mod")->AddComponent<StatModifier>();
    m->id = std::move(id);
    m->element = element;
    return m;
  }
  void StartQuest(std::string_view record) {
    quest = MakeQuest(record);
    // Set before the event, so a handler finds the same quest in the level as in its argument.
    level->questData = quest;
    ActorRun::OnQuestStarting.Raise(quest);
  }

  bool scriptOn = true;
  std::vector<std::u16string> program;
  std::shared_ptr<Data::Quest> quest;
};

}  // namespace glyphrun::testing_support
