// The actor fixture with what the modifier and component tests share: fixture templates of a
// stun and a plain debuff, and modifiers made the way the game makes them (Init, then added).
#pragma once

#include <string>

#include "ActorFixture.h"
#include "actors/DebuffStatMod.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace glyphrun::testing_support {

class ModifierFixture : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    WriteAsset("Mods/Stun", "{type:DebuffStatMod,id:stun,ticDuration:30,statData:{type:Stun}}");
    WriteAsset("Mods/Slow", "{type:DebuffStatMod,id:slow,ticDuration:60}");
    hero->floatingTextPrefab = "Texts/Floating";
  }

  // A modifier of the type on an object of its own, with an id and a stat.
  template <class T>
  static T* Make(const std::u16string& id, ItemData::Stat::Type type = ItemData::Stat::Type::None,
                 float value = 0, int32_t duration = -1) {
    auto* m = engine::World::Get().CreateGameObject("Modifier")->AddComponent<T>();
    m->id = id;
    m->ticDuration = duration;
    if (type != ItemData::Stat::Type::None) {
      ItemData::Stat stat;
      stat.type = type;
      stat.baseValue = value;
      m->statData = stat;
    }
    return m;
  }

  // The family's order: the bearer set, Init, then handed to the holder.
  template <class T>
  static T* Attach(Character& holder, T* m) {
    m->character = engine::Handle<Character>(&holder);
    m->Init();
    holder.AddStatModifier(m);
    return m;
  }

  // A template's modifier, made the same way.
  template <class T = StatModifier>
  T* AttachTemplate(Character& holder, const std::string& path) {
    engine::GameObject* obj = engine::Templates::Instantiate(path);
    T* m = obj ? obj->GetComponent<T>() : nullptr;
    EXPECT_NE(m, nullptr) << path;
    return m ? Attach(holder, m) : nullptr;
  }

  static Damage Hit(Character* owner, int32_t amount) {
    Damage d;
    d.amount = amount;
    d.Owner = engine::Handle<Character>(owner);
    return d;
  }

  static size_t Listed(const Character& c) {
    const StatModController* controller = c.statModController.get();
    return controller ? controller->statModifiers.size() : 0;
  }
};

}  // namespace glyphrun::testing_support
