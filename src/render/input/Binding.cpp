// The key-binding table and its per-frame queries.
#include "render/input/Binding.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "engine/Input.h"
#include "engine/Text.h"
#include "render/input/AsciiLiveEdit.h"

namespace glyphrun {

namespace {

using KeyCode = engine::KeyCode;

// Turns key and action names into codes, keeps the binding table consistent through edits, and
// answers per-frame key queries from it. Edits by name are parsed first and then end in Set or
// Remove by code, where an action's key list, the key's reverse entry and the bound-key list
// change together. Action queries look up both key slots in the shared table and ask the engine's
// input about each. The position of a name in this array is its Action value, so the order must
// follow the enum: index 1 is Pause, index 23 is Dynamic5.
constexpr std::array<std::u16string_view, 24> ACTION_NAMES{
    u"None",      u"Pause", u"Leave", u"Inventory", u"Zidarader", u"FoeBook",  u"Potion",   u"ItemLeft",
    u"ItemRight", u"Up",    u"Down",  u"Left",      u"Right",     u"Primary",  u"Back",     u"Ability1",
    u"Ability2",  u"BumpL", u"BumpR", u"Dynamic1",  u"Dynamic2",  u"Dynamic3", u"Dynamic4", u"Dynamic5"};

// Folds A to Z only; other UTF-16 units pass unchanged, which is enough for the ASCII names above.
char16_t LowerAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// Strips blanks and tabs only. The result is a view into the caller's text, empty when the text is
// all blanks.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
  return s;
}

template <class Test>
bool EitherKey(Binding::Action action, Test test) {
  // The live editor is checked before the table is touched, so keys used there trigger no action.
  if (action == Binding::Action::None || AsciiLiveEdit::IsActive()) return false;
  const Binding& b = Binding::singleton();
  // An empty slot reaches the test as KeyCode::None. The keys are judged separately, so releasing
  // one while the other is held can make IsUp and IsPressed true in the same frame.
  return test(b.GetCodeForAction(action, 0)) || test(b.GetCodeForAction(action, 1));
}

}  // namespace

Binding& Binding::singleton() {
  // The const covers the pointer, not the table, so callers get a reference they can edit.
  static const std::unique_ptr<Binding> table = std::make_unique<Binding>();
  return *table;
}

Binding::Binding() {
  SetDefaultBindings();
}

std::u16string_view Binding::ActionName(Action action) {
  // The unsigned cast turns a negative value into a huge one, so the single comparison below
  // catches both ends of the range.
  const auto i = static_cast<size_t>(action);
  return i < ACTION_NAMES.size() ? ACTION_NAMES[i] : std::u16string_view(u"None");
}

// Scans the table without regard to case, so " PAUSE " is trimmed, matches index 1 and gives
// Action::Pause. "None" is accepted as well; an empty name matches nothing and throws.
Binding::Action Binding::ParseAction(std::u16string_view name) {
  const std::u16string_view n = Trim(name);
  for (size_t i = 0; i < ACTION_NAMES.size(); ++i) {
    if (EqualsIgnoreCase(ACTION_NAMES[i], n)) return static_cast<Action>(i);
  }
  throw std::invalid_argument("'" + engine::Utf16ToUtf8(name) + "' is not an input action");
}

// Unlike ParseAction, nothing is trimmed here: the text goes to the engine's parser as given.
KeyCode Binding::ParseKey(std::u16string_view name) {
  if (const auto code = engine::TryParseKeyCode(engine::Utf16ToUtf8(name))) return *code;
  throw std::invalid_argument("'" + engine::Utf16ToUtf8(name) + "' is not a key");
}

// Set takes a key away from its earlier holder, so a key repeated in this list would stay only
// with the later action. Dynamic5 gets no default key.
void Binding::SetDefaultBindings() {
  Set(Action::Pause, KeyCode::Space, KeyCode::P);
  Set(Action::Leave, KeyCode::L, KeyCode::None);
  Set(Action::Inventory, KeyCode::I, KeyCode::None);
  Set(Action::Zidarader, KeyCode::M, KeyCode::None);
  Set(Action::FoeBook, KeyCode::B, KeyCode::None);
  Set(Action::Potion, KeyCode::Q, KeyCode::None);
  Set(Action::ItemLeft, KeyCode::E, KeyCode::None);
  Set(Action::ItemRight, KeyCode::R, KeyCode::None);
  Set(Action::Up, KeyCode::W, KeyCode::UpArrow);
  Set(Action::Down, KeyCode::S, KeyCode::DownArrow);
  Set(Action::Left, KeyCode::A, KeyCode::LeftArrow);
  Set(Action::Right, KeyCode::D, KeyCode::RightArrow);
  Set(Action::Primary, KeyCode::Return, KeyCode::KeypadEnter);
  Set(Action::Back, KeyCode::X, KeyCode::None);
  Set(Action::Ability1, KeyCode::LeftShift, KeyCode::RightShift);
  Set(Action::Ability2, KeyCode::LeftControl, KeyCode::RightControl);
  Set(Action::BumpL, KeyCode::Z, KeyCode::None);
  Set(Action::BumpR, KeyCode::C, KeyCode::None);
  Set(Action::Dynamic1, KeyCode::F, KeyCode::None);
  Set(Action::Dynamic2, KeyCode::T, KeyCode::None);
  Set(Action::Dynamic3, KeyCode::G, KeyCode::None);
  Set(Action::Dynamic4, KeyCode::V, KeyCode::None);
}

// Clears two of the three containers. The caller must also drop the key from its action's list, or
// that list would name a key with no reverse entry.
void Binding::Unbind(KeyCode key) {
  std::erase(boundKeyCodes, key);
  codesToActions.erase(key);
}

void Binding::Set(Action action, KeyCode first, KeyCode second) {
  // Both keys are freed first, whichever action holds them. With the defaults, Set(Leave, P, None)
  // leaves Pause with Space alone, gives Leave P and unbinds L.
  Remove(first);
  Remove(second);
  std::vector<KeyCode>& keys = actionsToCodes[action];
  // Uses Unbind, not Remove, because Remove would erase from the very list this loop walks.
  for (KeyCode k : keys) Unbind(k);
  keys.clear();
  keys.push_back(first);
  boundKeyCodes.push_back(first);
  codesToActions[first] = action;
  // The same key twice would be listed twice; it is bound once.
  if (second != KeyCode::None && second != first) {
    keys.push_back(second);
    boundKeyCodes.push_back(second);
    codesToActions[second] = action;
  }
}

void Binding::Set(std::u16string_view actionName, std::u16string_view keyName) {
  // Names are parsed before the table is touched, so a throw leaves the bindings as they were.
  const Action action = ParseAction(actionName);
  const KeyCode key = ParseKey(keyName);
  // None as the second key also drops an old second key: setting Up to K by name unbinds both W
  // and UpArrow.
  Set(action, key, KeyCode::None);
}

void Binding::Set(std::u16string_view actionName, std::u16string_view firstKeyName,
                  std::u16string_view secondKeyName) {
  const Action action = ParseAction(actionName);
  const KeyCode first = ParseKey(firstKeyName);
  const KeyCode second = ParseKey(secondKeyName);
  Set(action, first, second);
}

void Binding::Remove(KeyCode key) {
  const auto it = codesToActions.find(key);
  if (it == codesToActions.end()) return;
  // The action's list is trimmed while the iterator is still valid, as Unbind erases the entry it
  // points to. A remaining key moves up: removing Space from Pause makes P its first key.
  std::erase(actionsToCodes[it->second], key);
  Unbind(key);
}

void Binding::Remove(std::u16string_view keyName) {
  Remove(ParseKey(keyName));
}

// Clearing first matters because the defaults replace only the actions they name; a key set on
// Dynamic5 would otherwise survive the reset.
void Binding::ResetToDefault() {
  boundKeyCodes.clear();
  actionsToCodes.clear();
  codesToActions.clear();
  SetDefaultBindings();
}

KeyCode Binding::GetCodeForAction(Action action, int index) const {
  // Uses find because operator[] would insert an entry and cannot be called on a const map.
  const auto it = actionsToCodes.find(action);
  if (it == actionsToCodes.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) {
    return KeyCode::None;
  }
  return it->second[static_cast<size_t>(index)];
}

std::u16string Binding::GetFirstCodeForAction(std::u16string_view actionName) const {
  return engine::Utf8ToUtf16(engine::KeyName(GetCodeForAction(ParseAction(actionName), 0)));
}

std::u16string Binding::GetSecondCodeForAction(std::u16string_view actionName) const {
  return engine::Utf8ToUtf16(engine::KeyName(GetCodeForAction(ParseAction(actionName), 1)));
}

Binding::Action Binding::GetActionForCode(KeyCode key) const {
  const auto it = codesToActions.find(key);
  return it == codesToActions.end() ? Action::None : it->second;
}

std::u16string Binding::GetActionForCode(std::u16string_view keyName) const {
  return std::u16string(ActionName(GetActionForCode(ParseKey(keyName))));
}

bool Binding::IsPressed(Action action) {
  return EitherKey(action, [](KeyCode k) { return engine::Input::GetKey(k); });
}
bool Binding::IsDown(Action action) {
  return EitherKey(action, [](KeyCode k) { return engine::Input::GetKeyDown(k); });
}
bool Binding::IsUp(Action action) {
  return EitherKey(action, [](KeyCode k) { return engine::Input::GetKeyUp(k); });
}

// The overloads taking key codes bypass the table but still give way to the live editor.
bool Binding::IsPressed(KeyCode first, KeyCode second) {
  return !AsciiLiveEdit::IsActive() && (engine::Input::GetKey(first) || engine::Input::GetKey(second));
}
bool Binding::IsDown(KeyCode first, KeyCode second) {
  return !AsciiLiveEdit::IsActive() &&
         (engine::Input::GetKeyDown(first) || engine::Input::GetKeyDown(second));
}
bool Binding::IsUp(KeyCode first, KeyCode second) {
  return !AsciiLiveEdit::IsActive() && (engine::Input::GetKeyUp(first) || engine::Input::GetKeyUp(second));
}

}  // namespace glyphrun
