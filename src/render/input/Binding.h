// The key bindings: each input action has up to two keys and each bound key belongs to one
// action. Built with the defaults on first use, lives for the run and is never saved.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyCode.h"

namespace glyphrun {

class Binding {
 public:
  enum class Action : int32_t {
    None = 0,
    Pause = 1,
    Leave = 2,
    Inventory = 3,
    Zidarader = 4,
    FoeBook = 5,
    Potion = 6,
    ItemLeft = 7,
    ItemRight = 8,
    Up = 9,
    Down = 10,
    Left = 11,
    Right = 12,
    Primary = 13,
    Back = 14,
    Ability1 = 15,
    Ability2 = 16,
    BumpL = 17,
    BumpR = 18,
    Dynamic1 = 19,
    Dynamic2 = 20,
    Dynamic3 = 21,
    Dynamic4 = 22,
    Dynamic5 = 23,
  };
  using KeyCode = engine::KeyCode;

  // Every bound key in the order bound; each action's keys (first, then second); the action
  // of each bound key. A key is in the first exactly when it is in one action's list.
  std::vector<KeyCode> boundKeyCodes;
  std::map<Action, std::vector<KeyCode>> actionsToCodes;
  std::map<KeyCode, Action> codesToActions;

  // The shared table, made with the default bindings on first use.
  [[nodiscard]] static Binding& singleton();

  Binding();

  // Takes both keys from whatever held them and replaces the action's keys; a second key
  // None binds one key.
  void Set(Action action, KeyCode first, KeyCode second);
  // By names, without regard to letter case. A name that is no action or key throws
  // std::invalid_argument and changes nothing.
  void Set(std::u16string_view actionName, std::u16string_view keyName);
  void Set(std::u16string_view actionName, std::u16string_view firstKeyName,
           std::u16string_view secondKeyName);
  void Remove(KeyCode key);
  void Remove(std::u16string_view keyName);
  void ResetToDefault();

  // The action's first (0) or second (1) key; None when it has no such key.
  [[nodiscard]] KeyCode GetCodeForAction(Action action, int index) const;
  // Key names; "None" when there is no such key.
  [[nodiscard]] std::u16string GetFirstCodeForAction(std::u16string_view actionName) const;
  [[nodiscard]] std::u16string GetSecondCodeForAction(std::u16string_view actionName) const;
  [[nodiscard]] Action GetActionForCode(KeyCode key) const;
  [[nodiscard]] std::u16string GetActionForCode(std::u16string_view keyName) const;

  // This frame's keyboard, through either key of the action; false for None and while the
  // live sprite editor is active. Unlike the pointer these are per frame, not per tic.
  [[nodiscard]] static bool IsPressed(Action action);
  [[nodiscard]] static bool IsDown(Action action);
  [[nodiscard]] static bool IsUp(Action action);
  [[nodiscard]] static bool IsPressed(KeyCode first, KeyCode second);
  [[nodiscard]] static bool IsDown(KeyCode first, KeyCode second);
  [[nodiscard]] static bool IsUp(KeyCode first, KeyCode second);

  // Bindings are not part of the saved data.
  void ClearOverrides() {}
  void Serialize() const {}
  void Parse(std::u16string_view /*text*/) {}

  [[nodiscard]] static std::u16string_view ActionName(Action action);
  // Throws std::invalid_argument for a name that is no action (or no key).
  [[nodiscard]] static Action ParseAction(std::u16string_view name);
  [[nodiscard]] static KeyCode ParseKey(std::u16string_view name);

 private:
  void SetDefaultBindings();
  void Unbind(KeyCode key);
};

}  // namespace glyphrun
