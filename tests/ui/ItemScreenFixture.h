// The item screen as shipped over a bare inventory and hero, with the state machine's
// singleton pointing at them; items are added by id.
#pragma once

#include <string>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "ui/UiFixture.h"
#include "ui/screens/items/ItemScreen.h"

namespace glyphrun::uitest {

class ItemScreenFixture : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    inventory = Make<Inventory>("Inventory");
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    states.asciiRenderer = engine::Handle<AsciiRenderProcedural>(r);
    GameStates::SetSingleton(&states);
    screen = FromTemplate<ItemScreen>("UI/Screens/Items");
    states.itemScreen = engine::Handle<ItemScreen>(screen);
    Frame();
  }
  void TearDown() override {
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  Weapon* AddWeapon(const std::u16string& id, Weapon::HandType hand = Weapon::HandType::LeftOrRight,
                    int count = 1) {
    auto* w = Make<Weapon>("Weapon");
    w->id = id;
    w->handType = hand;
    return dynamic_cast<Weapon*>(inventory->AddItem(w, count, false));
  }
  Item* AddItem(const std::u16string& id, int count = 1) {
    auto* it = Make<Item>("Item");
    it->id = id;
    return inventory->AddItem(it, count, false);
  }
  // The grid cleared and the screen drawn at column drawX.
  void Draw() {
    r->Clear();
    screen->Draw(*r, drawX, 0);
  }

  Inventory* inventory = nullptr;
  Hero* hero = nullptr;
  GameStates states;
  ItemScreen* screen = nullptr;
  int drawX = 0;
};

}  // namespace glyphrun::uitest
