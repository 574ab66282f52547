// One text element of the Unicode overlay: a single character over a grid cell, with the
// font size scaled per language and the bold flag from the player's preference.
#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {
class TemplateFields;
}

namespace glyphrun {

class ForeignLanguageCell {
 public:
  // What the front end draws: text centred on `position` (canvas pixels from the grid's
  // top-left corner, x right, y up) in a rectangle of `size`.
  struct Element {
    std::u16string text;
    engine::Color color{1, 1, 1, 1};
    bool bold = false;
    engine::Vector2 position;
    float fontSize = 0;
    engine::Vector2 size;
    engine::Vector4 margins;
  };

  // Font size per pixel of cell width, by language.
  float fontScale = 1.4f;
  float fontScaleRU = 1.4f;
  float fontScaleKR = 1.2f;
  float fontScaleTK = 1.4f;
  float fontScaleZH = 1.2f;
  float fontScaleJP = 1.2f;
  float fontScaleTH = 1.2f;

  // The prototype's settings ("fontScale", ..., "margins" as four numbers).
  void ReadFields(const engine::TemplateFields& fields);
  void Init();

  [[nodiscard]] char16_t unicodeValue() const { return unicodeValue_; }
  // Stores what the overlay can show of the character and makes it the whole text.
  void SetUnicodeValue(char16_t value);
  void SetColor(const engine::Color& c) { element_.color = c; }
  void SetBoldFromLanguage();
  // The same with the preference already read, so a frame reads it once.
  void SetBoldFromLanguage(bool boldFontPreference);
  void SetPosition(const engine::Vector2& p) { element_.position = p; }
  // Scaled by language; moves the element right by half the given size.
  void SetFontSize(float size);
  void SetHeight(float height) { element_.size = engine::Vector2(0, height); }
  // The next GetScale uses this language, once.
  void SetSizeOverrideLanguage(std::u16string languageIdOverride) {
    languageOverride_ = std::move(languageIdOverride);
  }
  [[nodiscard]] float GetScale();

  [[nodiscard]] bool active() const { return active_; }
  void SetActive(bool a) { active_ = a; }
  [[nodiscard]] const Element& element() const { return element_; }

  // The scale is shared by all elements and follows the language; a new overlay starts it over.
  static void ResetSharedScale();

 private:
  char16_t unicodeValue_ = 0;
  bool active_ = false;
  Element element_;
  engine::Vector4 initialMargins_;
  std::optional<std::u16string> languageOverride_;

  static inline std::optional<std::u16string> lastLanguage_;
  static inline float currentScale_ = 1.25f;
};

}  // namespace glyphrun
