// The banner that wipes across the middle of the grid when a location starts: one or two lines
// framed by a top and a bottom row, each row's band growing in from the left, lingering about
// the middle and wiped away from the left again, a row at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "foundation/BannerData.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class BannerSplash : public AsciiObject {
 public:
  enum class State : int32_t { Disabled = 0, Playing = 1, Done = 2 };

  using Data = BannerData;

  struct Row {
    bool done = false;
    float right = -1;
    float left = -1;
    float width = 0;
    int32_t rightDelay = 0;
    int32_t leftDelay = 0;
    float rightEaseOverX = 31;
    float leftEaseOverX = 15;
    float lerpSpeed = 0.2f;
    float linearAdd = 0.5f;

    [[nodiscard]] int Left() const { return static_cast<int>(left); }
    [[nodiscard]] int Right() const { return static_cast<int>(right); }
    void UpdateTic();
  };

  // The model's news of a banner being set up (foundation/BannerData.h).
  static inline engine::Event<Data&>& OnPreSetup = BannerData::OnPreSetup;

  Data bannerData;
  int32_t delayPerRow = 20;
  int32_t leftDelay = 30;
  float rightEaseOverX = 31;
  float leftEaseOverX = 15;
  float lerpSpeed = 0.2f;
  float linearAdd = 0.5f;
  engine::Color color{1, 1, 1, 1};
  AsciiString line1;
  AsciiString line2;
  char16_t leftSymbol = u'/';
  char16_t rightSymbol = u'/';
  char16_t topSymbol = u'\u00AF';
  char16_t bottomSymbol = u'_';
  bool twoLines = false;
  std::vector<Row> rows;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // An empty second line is none.
  void Setup(std::u16string_view message1, std::u16string_view message2, const engine::Color& message2Color);
  void Setup(std::u16string_view message1, std::u16string_view message2);
  void Play() { currentState_ = State::Playing; }
  [[nodiscard]] State currentState() const { return currentState_; }
  [[nodiscard]] bool IsPlaying() const { return currentState_ == State::Playing; }
  void ResetBannerSplash();

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  State currentState_ = State::Disabled;
  // Without a state machine: the grid drawn on last.
  engine::Handle<AsciiRenderProcedural> lastGrid_;
};

}  // namespace glyphrun
