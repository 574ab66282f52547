// The Bronze Gate in the crypt's cliffside: when the hero comes near it walks the hero up to
// the gate, moves the camera and asks whether to examine it. Examining starts "bronze_gate",
// later goes back to play; either way the gate's location opens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Decoration.h"
#include "content/screens/StoryScene.h"

namespace glyphrun {

class DialogButton;

class BronzeGateIntro : public Decoration {
 public:
  enum class State : int32_t { Waiting = 0, Approach = 1, Dialog = 2, Done = 3 };

  static constexpr std::u16string_view GATE_QUEST = u"bronze_gate";
  static constexpr std::u16string_view REVEAL_FLAG = u"reveal_bronze_gate";

  int32_t approachDistance = 25;
  int32_t approachOffsetX = 4;
  int32_t approachOffsetZ = 2;
  int32_t cameraOffsetX = 5;
  int32_t cameraOffsetZ = -3;
  float cameraLerpSpeed = 0.15f;
  std::u16string dialogLine1 = u"A conspicuous Bronze Gate";
  std::u16string dialogLine2 = u"is built into the cliffside";
  std::u16string buttonLabel1 = u"Examine";
  std::u16string buttonLabel2 = u"Examine Later";
  State currentState = State::Waiting;

  [[nodiscard]] static std::u16string_view StateName(State s);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;

  void SetState(State newState);
  void HandleButton1(DialogButton* button);
  void HandleButton2(DialogButton* button);

 private:
  StoryScene::YesNo answers_;
};

}  // namespace glyphrun
