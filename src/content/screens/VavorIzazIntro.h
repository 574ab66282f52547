// The second edition's full-screen intro: a fade in from black, the figure in the middle, four
// pairs of lines typed out under it a letter a tic (the second 30 tics after the first), a tap
// or a key to hurry and then advance them, and a fade out. The fades are its own post effect.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiSprite;

class VavorIzazIntro : public AsciiObject, public IPostAsciiRendererEffect {
 public:
  enum class State : int32_t { FadeIn = 0, Dialog = 1, FadeOut = 2, Done = 3 };

  static constexpr int32_t SECOND_LINE_DELAY_TICS = 30;
  static constexpr int32_t FADE_TICS = 60;

  engine::Handle<AsciiSprite> vavorIzazAnm;
  State currentState = State::FadeIn;
  int32_t stateElapsedTics = 0;
  int32_t currentPairIndex = 0;
  AsciiString lineTop, lineBottom;
  static constexpr std::array<std::u16string_view, 8> dialogs{
      u"tid_super_cyan_1a", u"tid_super_cyan_1b", u"tid_super_cyan_2a", u"tid_super_cyan_2b",
      u"tid_super_cyan_3a", u"tid_super_cyan_3b", u"tid_super_cyan_4a", u"tid_super_cyan_4b"};

  VavorIzazIntro();
  ~VavorIzazIntro() override;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  // The per-frame keys: Space, Return, keypad Enter hurry or advance; Escape fades out.
  void Update() override;

  void ResetIntro();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r);
  void Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) override { Draw(r); }
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
  void Skip();
  void AdvancePair();
  void SetState(State s);
  [[nodiscard]] State CurrentState() const { return currentState; }
  // Letters of the current pair to reveal: top + 30 + bottom.
  [[nodiscard]] int32_t RevealLength() const;
  // The grid the fades register on when no game runs (tests); the game's own grid otherwise.
  void UseGrid(AsciiRenderProcedural* grid) { fallbackGrid_ = engine::Handle<AsciiRenderProcedural>(grid); }

 private:
  void RegisterPostEffect();
  void UnregisterPostEffect();
  [[nodiscard]] std::u16string Line(int32_t pair, int32_t which) const;

  std::string figurePath_;
  engine::Handle<AsciiRenderProcedural> fallbackGrid_;
  engine::Handle<AsciiRenderProcedural> registeredOn_;
  bool registered_ = false;
};

}  // namespace glyphrun
