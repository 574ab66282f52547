// The picture of a gate that bars the way to a location: tapping its lock opens it (when the
// player holds what it requires: its animation, a white-out, then the gate run) or plays its
// locked sound; a tap elsewhere on the gate clanks; Escape leaves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "game/gates/GateData.h"
#include "render/grid/AsciiObject.h"

namespace engine {
class GameObject;
}

namespace glyphrun {

class AsciiAnimation;
class BronzeGateLooseStone;

class GateScreen : public AsciiObject {
 public:
  enum class State : int32_t { Idle = 0, Opening = 1, WhiteOut = 2, Done = 3, Back = 4 };
  using GateEvent = engine::Event<const std::shared_ptr<GateData>&>;

  int32_t lockTapAreaWidth = 5;
  int32_t lockTapAreaHeight = 3;
  int32_t whiteOutTicDuration = 30;
  engine::Handle<BronzeGateLooseStone> looseStone;
  GateEvent OnOpenGate;
  GateEvent OnCannotOpen;
  GateEvent OnEscape;
  engine::Handle<AsciiAnimation> background;
  State currentState = State::Idle;
  State previousState = State::Idle;
  int32_t stateElapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Escape while idle leaves the gate.
  void Update() override;

  [[nodiscard]] const std::shared_ptr<GateData>& gateData() const { return gateData_; }
  // Stores the gate, loads its picture and returns to Idle.
  void SetGateData(std::shared_ptr<GateData> gate);
  [[nodiscard]] bool CanOpen() const;
  void SetState(State newState);
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void FireOnOpen() { OnOpenGate.Raise(gateData_); }
  void FireOnCannotOpen() { OnCannotOpen.Raise(gateData_); }
  void FireOnEscape() { OnEscape.Raise(gateData_); }

 private:
  void LoadBackground();
  // The gate's own stone (a part of its picture) before the screen's.
  [[nodiscard]] BronzeGateLooseStone* Stone() const;

  std::shared_ptr<GateData> gateData_;
  engine::Handle<engine::GameObject> backgroundObject_;
  engine::Handle<BronzeGateLooseStone> pictureStone_;
  std::string looseStonePath_;
  // Without a state machine: the grid drawn on last.
  engine::Handle<AsciiRenderProcedural> lastGrid_;
};

}  // namespace glyphrun
