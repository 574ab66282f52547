// The end of a timed gate's hard section: when the clock has run out with one foe left, the
// camera stops where it is, and the section is over once the hero walks 28 columns past it.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class Enemy;

class GateHardSectionEnd : public engine::Component {
 public:
  enum class State : int32_t { Waiting = 0, LevelEnded = 1, Done = 2 };

  static constexpr int32_t HERO_LEAD_DONE = 28;

  State currentState = State::Waiting;

  void Start() override;
  void OnDestroy() override;

  void HandleTic();

 private:
  engine::Handle<Enemy> foe_;
  engine::Subscription tic_;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::GateHardSectionEnd::State> {
  using E = glyphrun::GateHardSectionEnd::State;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Waiting, u"Waiting"}, {E::LevelEnded, u"LevelEnded"}, {E::Done, u"Done"}};
};
