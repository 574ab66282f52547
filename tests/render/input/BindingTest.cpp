// The key-binding table: its defaults, rebinding by code and by name, removal, the
// invariant that a key belongs to at most one action, and the per-frame queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Text.h"
#include "render/input/Binding.h"

namespace glyphrun {
namespace {

using Action = Binding::Action;
using Key = engine::KeyCode;

// Every bound key is in exactly one action's list, and the reverse map agrees.
void ExpectConsistent(const Binding& b) {
  // The loop below only proves that each listed key is known to the other two containers. The
  // running count is compared with their sizes afterwards, so a leftover entry, such as a reverse
  // mapping for a key no action lists, fails too.
  size_t listed = 0;
  for (const auto& [action, keys] : b.actionsToCodes) {
    for (Key k : keys) {
      ++listed;
      // A key listed under two actions fails here, because the reverse lookup can name just one of
      // them.
      EXPECT_EQ(b.GetActionForCode(k), action) << engine::KeyName(k);
      EXPECT_EQ(std::count(b.boundKeyCodes.begin(), b.boundKeyCodes.end(), k), 1) << engine::KeyName(k);
    }
  }
  EXPECT_EQ(listed, b.boundKeyCodes.size());
  EXPECT_EQ(listed, b.codesToActions.size());
}

TEST(BindingTest, DefaultTable) {
  struct Row {
    Action action;
    // Key::None marks an empty slot, so Leave has one key and Pause has two.
    Key first, second;
  };
  const Row rows[] = {
      {Action::Pause, Key::Space, Key::P},
      {Action::Leave, Key::L, Key::None},
      {Action::Inventory, Key::I, Key::None},
      {Action::Zidarader, Key::M, Key::None},
      {Action::FoeBook, Key::B, Key::None},
      {Action::Potion, Key::Q, Key::None},
      {Action::ItemLeft, Key::E, Key::None},
      {Action::ItemRight, Key::R, Key::None},
      {Action::Up, Key::W, Key::UpArrow},
      {Action::Down, Key::S, Key::DownArrow},
      {Action::Left, Key::A, Key::LeftArrow},
      {Action::Right, Key::D, Key::RightArrow},
      {Action::Primary, Key::Return, Key::KeypadEnter},
      {Action::Back, Key::X, Key::None},
      {Action::Ability1, Key::LeftShift, Key::RightShift},
      {Action::Ability2, Key::LeftControl, Key::RightControl},
      {Action::BumpL, Key::Z, Key::None},
      {Action::BumpR, Key::C, Key::None},
      {Action::Dynamic1, Key::F, Key::None},
      {Action::Dynamic2, Key::T, Key::None},
      {Action::Dynamic3, Key::G, Key::None},
      {Action::Dynamic4, Key::V, Key::None},
      {Action::None, Key::None, Key::None},
      {Action::Dynamic5, Key::None, Key::None},
  };
  const Binding b;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(engine::Utf16ToUtf8(Binding::ActionName(r.action))));
    // Both slots are asked for even when an action has fewer keys. A slot past the end of the list
    // must answer Key::None, as it does for Dynamic5, which has no keys at all.
    EXPECT_EQ(b.GetCodeForAction(r.action, 0), r.first);
    EXPECT_EQ(b.GetCodeForAction(r.action, 1), r.second);
  }
  EXPECT_EQ(b.GetActionForCode(Key::UpArrow), Action::Up);
  EXPECT_EQ(b.GetSecondCodeForAction(u"Leave"), u"None");
  // Action names are matched without regard to case, while the answers come back in one fixed
  // spelling.
  EXPECT_EQ(b.GetFirstCodeForAction(u"PRIMARY"), u"Return");
  ExpectConsistent(b);
}

TEST(BindingTest, RebindingTakesKeysAwayFromTheirOldAction) {
  Binding b;
  // Setting one key replaces the whole list: Pause goes from Space and P to K alone, and both old
  // keys become unbound.
  b.Set(u"pause", u"k");
  EXPECT_EQ(b.actionsToCodes[Action::Pause], std::vector<Key>{Key::K});
  EXPECT_EQ(b.GetActionForCode(Key::Space), Action::None);
  EXPECT_EQ(b.GetActionForCode(u"space"), u"None");
  EXPECT_EQ(b.GetActionForCode(Key::P), Action::None);
  ExpectConsistent(b);

  b.ResetToDefault();
  // Space still belongs to Pause after the reset, so this takes it from there. Primary also loses
  // Return and KeypadEnter, since its list is replaced and not extended.
  b.Set(Action::Primary, Key::Space, Key::None);
  EXPECT_EQ(b.GetCodeForAction(Action::Pause, 0), Key::P);  // P moves up to first
  EXPECT_EQ(b.GetCodeForAction(Action::Pause, 1), Key::None);
  EXPECT_EQ(b.GetActionForCode(Key::Space), Action::Primary);
  EXPECT_EQ(b.GetActionForCode(Key::Return), Action::None);
  ExpectConsistent(b);

  // Up starts as W, UpArrow. Removing the first key shifts the second into slot 0, leaving no gap.
  b.Remove(u"W");
  EXPECT_EQ(b.GetCodeForAction(Action::Up, 0), Key::UpArrow);
  EXPECT_EQ(b.GetCodeForAction(Action::Up, 1), Key::None);
  b.Remove(Key::Y);                // unbound: nothing changes
  b.Set(u"Dynamic5", u"j", u"J");  // the same key twice is bound once
  EXPECT_EQ(b.actionsToCodes[Action::Dynamic5], std::vector<Key>{Key::J});
  ExpectConsistent(b);

  // The reset must undo every edit above, so all three containers are compared with those of a
  // newly built table.
  b.ResetToDefault();
  const Binding fresh;
  EXPECT_EQ(b.boundKeyCodes, fresh.boundKeyCodes);
  EXPECT_EQ(b.actionsToCodes, fresh.actionsToCodes);
  EXPECT_EQ(b.codesToActions, fresh.codesToActions);
}

TEST(BindingTest, UnknownNamesThrowAndChangeNothing) {
  Binding b;
  // This is a copy, so it keeps the state from before the failing calls.
  const auto before = b.actionsToCodes;
  EXPECT_THROW(b.Set(u"jump", u"k"), std::invalid_argument);
  EXPECT_THROW(b.Set(u"pause", u"notakey"), std::invalid_argument);
  // The first key is valid and only the second is not. Both names have to be resolved before the
  // table is touched, or Pause would be left holding K.
  EXPECT_THROW(b.Set(u"pause", u"k", u"notakey"), std::invalid_argument);
  EXPECT_THROW(b.Remove(u"notakey"), std::invalid_argument);
  EXPECT_THROW((void)b.GetFirstCodeForAction(u"jump"), std::invalid_argument);
  EXPECT_EQ(b.actionsToCodes, before);
}

TEST(BindingTest, QueriesFollowThisFramesKeyboard) {
  // The static queries read the shared singleton, so its table is put back to the defaults first.
  Binding::singleton().ResetToDefault();
  // Either key of Pause must work alone, so each gets its own press and release.
  for (Key key : {Key::Space, Key::P}) {
    // A new input frame has to begin before the event, so that the previous key's release no
    // longer counts.
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(key, true);
    EXPECT_TRUE(Binding::IsDown(Action::Pause));
    EXPECT_TRUE(Binding::IsPressed(Action::Pause));
    EXPECT_FALSE(Binding::IsUp(Action::Pause));
    EXPECT_FALSE(Binding::IsDown(Action::None));
    engine::Input::BeginFrame();
    EXPECT_FALSE(Binding::IsDown(Action::Pause));  // down lasts one frame
    EXPECT_TRUE(Binding::IsPressed(Action::Pause));
    engine::Input::KeyEvent(key, false);
    EXPECT_TRUE(Binding::IsUp(Action::Pause));
  }
  Binding::singleton().Set(u"pause", u"k");
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(Key::Space, true);
  // Space lost its action when Pause moved to K, yet the overload that takes keys bypasses the
  // table and still sees it.
  EXPECT_FALSE(Binding::IsDown(Action::Pause));
  EXPECT_TRUE(Binding::IsDown(Key::Space, Key::None));
  // Later tests in the same process share this singleton, so the K binding must not stay behind.
  Binding::singleton().ResetToDefault();
}

}  // namespace
}  // namespace glyphrun
