// The in-run overlays: the status row's halves, armour and modifier stacks, the choice of the
// foe; the ability buttons' firing rules; the banner's rows, the fly-ups' arrival, the tab
// header and the arrow button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/IAbilityActivationProvider.h"
#include "abilities/SuperAbilityActivationState.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/StatModifier.h"
#include "engine/Time.h"
#include "foundation/records/Quest.h"
#include "ui/ArrowButton.h"
#include "ui/CommonTabHeader.h"
#include "ui/DialogButton.h"
#include "ui/UiFixture.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/AnimatedResourceFlyup.h"
#include "ui/screens/BannerSplash.h"
#include "ui/screens/Hud.h"

namespace glyphrun::uitest {
namespace {

// Feeds the in-run overlays scripted heroes, foes and abilities, then reads the drawn cells back
// as text. The status row gets its hero, quest and state through a callback and learns of foes
// from static events, so a test raises an event, runs a frame and draws. The ability bar builds
// its buttons from the providers in a slot list and reports what fired through OnActivated. The
// banner and the fly-ups move by tics alone. The HUD's flags and the ability lock are static, so
// they act on whatever is drawn or fired after them.
constexpr int32_t PLAYING = 39;

class HudTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    hero = Make<Character>("Hero");
    hero->MaxHitpoints = 20;
    hero->SetHitpoints(17);
    hud = FromTemplate<Hud>("UI/Screens/Hud");
    // Captures this and builds the context anew at each call, so a test can change state midway
    // and the next frame sees it.
    hud->contextOverride = [this] { return Hud::Context{hero, &quest, state}; };
  }
  Enemy* Foe(int x, const char16_t* name = u"Rat") {
    auto* foe = Make<Enemy>("Foe");
    foe->MaxHitpoints = 9;
    foe->SetHitpoints(9);
    foe->displayName = name;
    foe->PositionX = x;
    return foe;
  }
  // Raises the event only and takes no hit points off, which is why a foe hit for 2 still reads
  // 9/9.
  void Hit(Character* who, int amount) {
    Damage d;
    d.amount = amount;
    Character::OnCharacterTookDamage.Raise(who, d);
  }
  std::string Bottom() { return Cells(0, r->height - 1, r->width); }
  // The frame comes before the draw, so the draw shows the counters as that frame left them.
  void Refresh() {
    r->Clear();
    Frame();
    hud->Draw(*r, 0, 0);
  }

  Character* hero = nullptr;
  Hud* hud = nullptr;
  Data::Quest quest;
  int32_t state = PLAYING;
};

TEST_F(HudTest, FlagMask) {
  EXPECT_FALSE(Hud::IsEnabled(0u));
  Hud::DisableAll();
  EXPECT_FALSE(Hud::IsEnabled(Hud::Flag::PLAYER));
  Hud::Enable(Hud::Flag::FOE);
  EXPECT_TRUE(Hud::IsEnabled(2u | 4u)) << "either bit of a combined flag";
  // 256 is bit 8, just above the eight flags, and comes out set; 0x10000 is bit 16 and does not.
  Hud::EnableAll();
  EXPECT_TRUE(Hud::IsEnabled(256u)) << "the bits above the eight flags are set too";
  EXPECT_FALSE(Hud::IsEnabled(0x10000u));
}

TEST_F(HudTest, HeroLabelArmourAndTheFoeAtTheRightEnd) {
  hero->Armor = 0.04f;
  // This foe is never hit or engaged, so it must not appear; the Bat, which is hit, takes the
  // right end.
  Foe(5);
  Hit(Foe(8, u"Bat"), 2);
  Refresh();
  const std::string row = Bottom();
  EXPECT_EQ(row.substr(0, 16), " \\O/ 17/20[0.1] ");
  EXPECT_EQ(row.substr(row.size() - 9), " 9/9 Bat ") << row;
}

TEST_F(HudTest, ArmourDisplayValues) {
  struct Case {
    float armor;
    float shown;
  };
  // Armour is rounded up to the next tenth, so that a little never reads as none: 0.04 gives 0.1
  // and 1.25 gives 1.3. Whole values stay as they are and negative ones become 0.
  for (const Case& c : {Case{0.04f, 0.1f}, Case{0, 0}, Case{-2, 0}, Case{1.25f, 1.3f}, Case{3, 3}}) {
    EXPECT_FLOAT_EQ(Hud::ComputeArmorDisplayValue(c.armor), c.shown) << c.armor;
  }
  hero->Armor = 0;
  Refresh();
  EXPECT_EQ(Bottom().substr(0, 12), " \\O/ 17/20  ") << "no armour, no brackets";
}

TEST_F(HudTest, TheHalvesFollowTheirFlags) {
  Hit(Foe(8), 1);
  r->Clear();
  // The row is filled with marks to tell a cleared row from one left alone: with one half on no
  // mark survives, with both off all of them do.
  for (int x = 0; x < r->width; ++x) r->SetCell(x, r->height - 1, 'x');
  Hud::Disable(Hud::Flag::PLAYER);
  Frame();
  hud->Draw(*r, 0, 0);
  std::string row = Bottom();
  EXPECT_EQ(row.find('x'), std::string::npos) << "the row is cleared";
  EXPECT_EQ(row.find("\\O/"), std::string::npos);
  EXPECT_NE(row.find("9/9 Rat"), std::string::npos);
  for (int x = 0; x < r->width; ++x) r->SetCell(x, r->height - 1, 'x');
  Hud::Disable(Hud::Flag::FOE);
  // Drawn without a new frame, so the flags must be read by Draw itself.
  hud->Draw(*r, 0, 0);
  EXPECT_EQ(Bottom(), std::string(static_cast<size_t>(r->width), 'x')) << "both off: untouched";
}

TEST_F(HudTest, AFoeBehindTheHeroNeverBecomesCurrent) {
  // Only a foe at a greater column than the hero's counts as ahead: 10 and 4 are refused, 11 is
  // taken. Both ways in are tried, a hit and an engagement.
  hero->PositionX = 10;
  Enemy* level = Foe(10);
  Enemy* behind = Foe(4);
  Hit(level, 1);
  Enemy::OnEnemyEngaged.Raise(behind);
  EXPECT_EQ(hud->currentEnemy.get(), nullptr);
  Enemy* ahead = Foe(11);
  Enemy::OnEnemyEngaged.Raise(ahead);
  EXPECT_EQ(hud->currentEnemy.get(), ahead);
  // Hidden after it was taken, this foe stays current; the hit on the second hidden one must not
  // replace it.
  ahead->showInHud = false;
  Enemy* hidden = Foe(12);
  hidden->showInHud = false;
  Hit(hidden, 1);
  EXPECT_EQ(hud->currentEnemy.get(), ahead) << "a foe hidden from the HUD is not taken";
}

TEST_F(HudTest, ADeadFoesLabelStaysItsTimeThenClears) {
  Enemy* foe = Foe(8);
  Hit(foe, 1);
  // The label shows 0/9, not -3/9.
  foe->SetHitpoints(-3);  // felled by more than it had left
  Character::OnCharacterDied.Raise(foe, Character::DeathReason{}, nullptr);
  EXPECT_EQ(hud->currentEnemy.get(), nullptr);
  // The foe itself is let go at once, but its label outlives it: still there after 80 frames, gone
  // after 100, about 1.67 s.
  for (int i = 0; i < 80; ++i) Frame();  // 1.33 s
  hud->Draw(*r, 0, 0);
  EXPECT_NE(Bottom().find("0/9 Rat"), std::string::npos);
  for (int i = 0; i < 20; ++i) Frame();
  r->Clear();
  hud->Draw(*r, 0, 0);
  EXPECT_EQ(Bottom().find("Rat"), std::string::npos);
  Hit(foe, 0);
  // The callback passes the new state on in the next frame, and the shown time must drop to 0
  // there instead of running out.
  state = 19;
  Frame();
  EXPECT_EQ(hud->enemyShownElapsedTime, 0.0f) << "leaving play forgets the foe at once";
}

TEST_F(HudTest, AHitBlinksTheHitPointsForTwelveFrames) {
  Hit(hero, 3);
  std::vector<bool> shown;
  for (int i = 0; i < 12; ++i) {
    Refresh();
    // Columns 5 and 6 hold the figure. 12 modulo 6 is 0 and shows it; 11, 10 and 9 give 5, 4 and 3
    // and hide it; 8 gives 2 and shows it again.
    shown.push_back(Bottom().substr(5, 2) == "17");
  }
  // The counter runs 12 down to 1; its values 3 to 5 modulo 6 hide the figure.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, true, true, true, false, false, false, true, true}));
  Refresh();
  EXPECT_EQ(Bottom().substr(0, 10), " \\O/ 17/20");
}

TEST_F(HudTest, StacksOfTwoDrawTwoCellsOfThreeACountAndASymbol) {
  auto stack = [this](int n) {
    // The Hud's list holds references to stacks, so each needs an owner that outlives the draws.
    auto s = std::make_unique<StatModController::Stack>();
    for (int i = 0; i < n; ++i) {
      auto* m = Make<StatModifier>("Mod");
      m->customHudSymbol = u"v";
      s->emplace_back(m);
    }
    return s;
  };
  auto two = stack(2);
  auto three = stack(3);
  Hud::Stacks stacks{std::ref(*two)};
  r->Clear();
  // The result is the next free column: two cells from column 4 lead to 6.
  EXPECT_EQ(hud->DrawDebuffs(*r, 4, 0, 1, stacks), 6);
  EXPECT_EQ(Cells(3, 0, 4), " vv ");
  stacks = {std::ref(*three)};
  r->Clear();
  EXPECT_EQ(hud->DrawDebuffs(*r, 4, 0, 1, stacks), 6);
  EXPECT_EQ(Cells(3, 0, 4), " 3v ");
  r->Clear();
  // With direction -1 the start column is the rightmost: the symbol takes 40, the count 39, and
  // the next free column is 38.
  EXPECT_EQ(hud->DrawDebuffs(*r, 40, 0, -1, stacks), 38);
  EXPECT_EQ(Cells(38, 0, 4), " 3v ") << "leftwards: the count ends left of the symbol";
  EXPECT_NEAR(Cell(40, 0).GetForeground().r, 0.12f, 1e-5f) << "a permanent modifier at 12 %";
  (*three)[0]->customHudSymbol = u"\u0100";
  r->Clear();
  (void)hud->DrawDebuffs(*r, 4, 0, 1, Hud::Stacks{std::ref(*two)});
  (*two)[1]->customHudSymbol = u"\u0100";
  r->Clear();
  (void)hud->DrawDebuffs(*r, 4, 0, 1, Hud::Stacks{std::ref(*two)});
  // Index 1 of the stack lands in column 4 and index 0 in column 5, so the blank comes first.
  EXPECT_EQ(Cells(4, 0, 2), " v") << "a symbol without a glyph draws a blank";
}

// A provider the test scripts.
class FakeProvider : public engine::Component, public IAbilityActivationProvider {
 public:
  std::u16string id = u"Fireball";
  bool waiting = true;
  float cooldown = 0;
  // Left null, the ability fires with nothing to ask. When set, its CanActivate may refuse.
  SuperAbilityActivationState* state = nullptr;
  int fired = 0;
  [[nodiscard]] bool IsAvailable() const override { return true; }
  [[nodiscard]] bool IsWaiting() const override { return waiting; }
  [[nodiscard]] float GetCooldownRemaining() const override { return cooldown; }
  [[nodiscard]] std::u16string GetId() const override { return id; }
  SuperAbilityActivationState* ActivateAbility() override {
    // Counts calls, so a test can tell a fire stopped earlier, which leaves 0, from one that got
    // as far as the provider.
    ++fired;
    return state;
  }
};

class CannotActivate : public SuperAbilityActivationState {
 public:
  [[nodiscard]] bool CanActivate() override { return false; }
};

class AbilityHudTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    hud = FromTemplate<AbilityActivationHUD>("UI/AbilityActivationHUD");
    // Keeps the providers in the order they fired; a refused activation must leave the list empty.
    hud->OnActivated.Subscribe([this](engine::Component* c, SuperAbilityActivationState*,
                                      bool) { activated.push_back(c); });
    slots = Make<DynamicActivatedAbilityProvider>("Slots");
  }
  FakeProvider* Provide(int n) {
    FakeProvider* first = nullptr;
    for (int i = 0; i < n; ++i) {
      auto* p = Make<FakeProvider>("Ability");
      slots->Add(p);
      if (!first) first = p;
    }
    // Adding to the slots does not itself give the bar a button; this call makes it take up the
    // new providers.
    hud->UpdateContents();
    return first;
  }
  AbilityActivationHUD* hud = nullptr;
  DynamicActivatedAbilityProvider* slots = nullptr;
  std::vector<engine::Component*> activated;
};

TEST_F(AbilityHudTest, IdsMatchByPrefixInAnyCase) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool match;
  };
  // The first id has to begin with the second, whatever the case. So "fireball_2" matches
  // "Fireball", "Fire" is too short, and an empty second id matches anything.
  for (const Case& c : {Case{u"fireball_2", u"Fireball", true}, Case{u"FIREBALL", u"fireball", true},
                        Case{u"Fire", u"Fireball", false}, Case{u"anything", u"", true}}) {
    EXPECT_EQ(AbilityActivationHUD::Compare(c.a, c.b), c.match) << engine::Utf16ToUtf8(c.a);
  }
  FakeProvider* p = Provide(1);
  EXPECT_FALSE(hud->FireAbilityWithId(u"Fire", true));
  EXPECT_TRUE(hud->FireAbilityWithId(u"FIREBALL_big", true));
  EXPECT_EQ(p->fired, 1);
  EXPECT_EQ(activated, (std::vector<engine::Component*>{p}));
}

TEST_F(AbilityHudTest, NineProvidersGetNineButtonsAndFlashes) {
  Provide(9);
  ASSERT_EQ(hud->buttons.size(), 9u);
  EXPECT_EQ(hud->buttons[8]->PositionX, 73);
  // The cast holds because Provide puts nothing but FakeProviders into the slots.
  for (auto& c : slots->activatedAbilities) {
    static_cast<FakeProvider*>(c.get())->cooldown = 0.5f;
  }
  hud->Draw(*r);
  ASSERT_GE(hud->flashWhite.size(), 9u);
  EXPECT_EQ(hud->flashWhite[8], 2.0f);
  EXPECT_EQ(hud->actions[8], static_cast<Binding::Action>(27));
}

TEST_F(AbilityHudTest, AStateThatCannotActivateShowsItsMessage) {
  FakeProvider* p = Provide(1);
  auto* state = p->gameObject().AddComponent<CannotActivate>();
  state->errorMessage = u"Not now";
  p->state = state;
  // True means a provider was found and ready, not that anything was activated: the state refuses,
  // so its message is shown for 3 seconds instead.
  EXPECT_TRUE(hud->FireAbilityWithId(u"Fireball", false));
  EXPECT_TRUE(activated.empty());
  EXPECT_EQ(hud->message.Value(), u"Not now");
  EXPECT_FLOAT_EQ(hud->messageTimeRemaining, 3.0f);
  p->waiting = false;
  EXPECT_FALSE(hud->FireAbilityWithId(u"Fireball", false)) << "a provider cooling down does not fire";
}

TEST_F(AbilityHudTest, KeysAreReadInTheFramesOneTicLasts) {
  Provide(1);
  struct Case {
    float dt;
    int frames;
  };
  // The window is the frames in a tic of 1/30 s, rounded up: at 1/144 s a frame that is 4.8, so 5.
  // The middle case drops to 1 and the last rises to 2, so each tic must set the value afresh, not
  // keep the largest.
  for (const Case& c : {Case{1.0f / 144, 5}, Case{1.0f / 30, 1}, Case{1.0f / 60, 2}}) {
    Frame(c.dt);
    hud->UpdateTic();
    EXPECT_EQ(hud->isActive, c.frames) << c.dt;
  }
}

TEST_F(AbilityHudTest, SectionRecoveryDirection) {
  struct Case {
    int heroX;
    std::optional<int32_t> direction;
  };
  // Section 2 is measured from column 138. Up to 34 columns either way needs no recovery; 103,
  // which is 35 to the left, gives 2, and 173 on the right gives 1.
  const int c = 69 * 2;
  for (const Case& k : {Case{c - 35, 2}, Case{c - 34, std::nullopt}, Case{c + 34, std::nullopt},
                        Case{c + 35, 1}}) {
    EXPECT_EQ(AbilityActivationHUD::SectionRecoveryDirection(k.heroX, 2), k.direction) << k.heroX;
  }
}

TEST_F(AbilityHudTest, FullDisableBlocksEveryFire) {
  FakeProvider* p = Provide(1);
  AbilityActivationHUD::activationFullDisable = true;
  EXPECT_TRUE(hud->FireAbilityWithId(u"Fireball", false)) << "found, but nothing fires";
  EXPECT_EQ(p->fired, 0);
  // The lock is static and would silence the abilities of later tests.
  AbilityActivationHUD::activationFullDisable = false;
}

class BannerTest : public UiTest {};

TEST_F(BannerTest, OneLineDrawsThreeRowsTwoLinesFour) {
  for (bool two : {false, true}) {
    auto* banner = FromTemplate<BannerSplash>("UI/Screens/BannerSplash");
    // Draw has to come before Setup and Play, as it tells the banner how wide a grid to cross.
    banner->Draw(*r, 0, 0);  // the grid it spans
    banner->Setup(u"Rocky Plateau", two ? u"3x XP" : u"");
    banner->Play();
    // The banner's top row, leaving room for six. All six are watched, so a row too many is caught
    // as well as one missing.
    const int top = (r->height - 6) / 2;
    std::vector<bool> drawn(6, false);
    bool line1 = false;
    bool line2 = false;
    for (int i = 0; i < 400 && banner->IsPlaying(); ++i) {
      banner->UpdateTic();
      r->Clear();
      banner->Draw(*r, 0, 0);
      for (size_t k = 0; k < drawn.size(); ++k) {
        // The marks are gathered over the whole run, since the rows need not all be covered at the
        // same moment. The slash is the band's own character and does not occur in either text.
        drawn[k] = drawn[k] || Cells(0, top + static_cast<int>(k), r->width).find('/') != std::string::npos;
      }
      line1 = line1 || Cells(0, top + 1, r->width).find("Rocky Plateau") != std::string::npos;
      line2 = line2 || Cells(0, top + 2, r->width).find("3x XP") != std::string::npos;
    }
    const int n = two ? 4 : 3;
    for (size_t k = 0; k < drawn.size(); ++k) {
      // One line fills rows 0 to 2 and two lines rows 0 to 3; the rows below must stay empty
      // throughout.
      EXPECT_EQ(drawn[k], static_cast<int>(k) < n) << "row " << k << (two ? " of two lines" : "");
    }
    EXPECT_TRUE(line1);
    EXPECT_EQ(line2, two);
  }
}

TEST_F(BannerTest, TheTextShowsOnlyInsideTheBandAndTheBannerEnds) {
  auto* banner = FromTemplate<BannerSplash>("UI/Screens/BannerSplash");
  banner->Draw(*r, 0, 0);
  banner->Setup(u"Rocky Plateau", u"");
  banner->Play();
  for (int i = 0; i < 22; ++i) banner->UpdateTic();  // row 1 has only begun
  r->Clear();
  banner->Draw(*r, 0, 0);
  const int top = (r->height - 6) / 2;
  EXPECT_EQ(Cells(0, top + 1, r->width).find("Rocky"), std::string::npos);
  int tics = 22;
  // The cap is well above the 400 tics allowed below, so a slow banner fails with its real count.
  while (banner->currentState() == BannerSplash::State::Playing && tics < 1000) {
    banner->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(banner->currentState(), BannerSplash::State::Done);
  EXPECT_LT(tics, 400);
  Hud::Disable(Hud::Flag::BANNER);
  // Played again so that the banner is running; only the cleared flag can then keep its rows off
  // the grid.
  banner->Play();
  r->Clear();
  banner->Draw(*r, 0, 0);
  EXPECT_EQ(Cells(0, top, r->width).find('/'), std::string::npos);
}

TEST_F(BannerTest, FlyUps) {
  auto* flyups = FromTemplate<AnimatedResourceFlyup>("UI/AnimatedResourceFlyup");
  int called = 0;
  // Start and end are both column 10, row 5, so there is no way to travel.
  flyups->Show(u"+1", ColorConstants::white, 10, 5, 10, 5, 0, 0, [&] { ++called; });
  flyups->UpdateTic();
  EXPECT_EQ(called, 1) << "starting on its end it arrives on its first tic";
  EXPECT_TRUE(flyups->flyups.empty());
  EXPECT_EQ(flyups->pool.size(), 1u);
  flyups->Show(u"+5", ColorConstants::white, 2, 20, 80, 1, 0, 0, nullptr);
  // The pool held one spare: the first Show takes it and this one needs a new fly-up, so two are
  // in the air and the pool is empty.
  flyups->Show(u"+2", ColorConstants::white, 2, 15, 80, 1, 0, -1, [&] { ++called; });
  EXPECT_EQ(flyups->pool.size(), 0u) << "the spare is reused";
  r->Clear();
  flyups->Draw(*r);
  // The text is centred on its column: two characters at column 2 begin at column 1.
  EXPECT_EQ(Cells(1, 20, 2), "+5");
  for (int i = 0; i < 200 && !flyups->flyups.empty(); ++i) flyups->UpdateTic();
  EXPECT_TRUE(flyups->flyups.empty()) << "one without a callback goes on arrival too";
  // One call from the first fly-up and one from "+2"; "+5" has no callback and must still be
  // removed.
  EXPECT_EQ(called, 2);
}

}  // namespace
}  // namespace glyphrun::uitest

namespace glyphrun::uitest {
namespace {

class TabHeaderTest : public UiTest {};

TEST_F(TabHeaderTest, SideTabsFollowTheIndexAndTheFlags) {
  auto* header = FromTemplate<CommonTabHeader>("UI/Widgets/TabHeader");
  struct Case {
    int index;
    bool left;
    bool right;
  };
  // A side tab is active only when its own index is chosen, 1 for the left and 2 for the right; 0,
  // the middle, leaves both inactive.
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
    header->index = c.index;
    EXPECT_EQ(header->LeftActive(), c.left) << c.index;
    EXPECT_EQ(header->RightActive(), c.right) << c.index;
  }
  // The loop ended on index 2; the labels below are those around the first tab.
  header->index = 0;
  r->Clear();
  header->Draw(*r, 0, 0);
  EXPECT_EQ(header->title.Value(), u"Weapons");
  EXPECT_EQ(header->leftTab->label.Value(), u"Inventory") << "the label before the first is the last";
  EXPECT_EQ(header->rightTab->label.Value(), u"Items");
  auto* arrow = FromTemplate<ArrowButton>("UI/Widgets/ArrowButton");
  arrow->Draw(*r, 10, 10);
  EXPECT_EQ(arrow->label.Symbols(), std::vector<int>{16});
  // The symbol is picked while drawing, so a new direction shows only after another Draw.
  arrow->direction = ArrowButton::Direction::Up;
  arrow->Draw(*r, 10, 10);
  EXPECT_EQ(arrow->label.Symbols(), std::vector<int>{30});
}

}  // namespace
}  // namespace glyphrun::uitest
