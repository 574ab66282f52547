// A steady walk: every ticsPerMove tics its character steps one column left or right.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class Character;

class CharacterMover : public engine::Component {
 public:
  enum class Direction : int32_t { Left = 0, Right = 1 };

  Direction moveDirection = Direction::Left;
  int32_t ticsPerMove = 40;
  // Where the count starts, so that movers can step out of time with each other.
  int32_t ticOffset = 0;
  int32_t elapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Moves another character instead (its tics drive the walk).
  void SetCharacter(Character* character);
  [[nodiscard]] Character* myChar() const { return myChar_.get(); }

 private:
  void HandleTic();
  engine::Handle<Character> myChar_;
  engine::ScopedSubscription subscription_;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::CharacterMover::Direction> {
  using E = glyphrun::CharacterMover::Direction;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Left, u"Left"}, {E::Right, u"Right"}};
};
