// Overlay text element: language scale, bold rule and placement.
#include "render/grid/ForeignLanguageCell.h"

#include "engine/TemplateFields.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

namespace {

// The templates' margins are given for a 22-pixel font.
constexpr float MARGIN_FONT_SIZE = 22.0f;

// Ids match exactly, case included. Only the bold rule uses this; GetScale tells the languages
// apart by itself.
bool IsCjk(const std::u16string& id) {
  return id == u"ZH-CN" || id == u"ZH-TW" || id == u"JP" || id == u"KR";
}

}  // namespace

void ForeignLanguageCell::ReadFields(const engine::TemplateFields& f) {
  fontScale = f.Float("fontScale", fontScale);
  fontScaleRU = f.Float("fontScaleRU", fontScaleRU);
  fontScaleKR = f.Float("fontScaleKR", fontScaleKR);
  fontScaleTK = f.Float("fontScaleTK", fontScaleTK);
  fontScaleZH = f.Float("fontScaleZH", fontScaleZH);
  fontScaleJP = f.Float("fontScaleJP", fontScaleJP);
  fontScaleTH = f.Float("fontScaleTH", fontScaleTH);
  if (!f.Has("margins")) return;
  // With any count but four the earlier margins stay in force, while the scales read above have
  // already been applied.
  const std::vector<std::u16string> m = f.Array("margins");
  if (m.size() != 4) {
    Utils::LogError("Template " + f.source() + ": margins needs four numbers");
    return;
  }
  element_.margins = engine::Vector4(Utils::ParseFloat(m[0]), Utils::ParseFloat(m[1]),
                                     Utils::ParseFloat(m[2]), Utils::ParseFloat(m[3]));
}

// SetFontSize overwrites the element's margins, so it scales from this saved copy. Call this once,
// before the first SetFontSize; saving again later would make the scaling compound.
void ForeignLanguageCell::Init() {
  initialMargins_ = element_.margins;
}

void ForeignLanguageCell::SetUnicodeValue(char16_t value) {
  unicodeValue_ = SpecialSymbols::MapUnicode(value);
  element_.text.assign(1, unicodeValue_);
}

void ForeignLanguageCell::SetBoldFromLanguage() {
  SetBoldFromLanguage(AdditionalSettings::isBoldFont());
}

void ForeignLanguageCell::SetBoldFromLanguage(bool boldFontPreference) {
  element_.bold = boldFontPreference && !IsCjk(Te::id);
}

void ForeignLanguageCell::SetFontSize(float size) {
  element_.fontSize = GetScale() * size;
  // This adds to the position, so SetPosition must come before every call or the element drifts
  // right. With x 40 and size 20 it lands on 50, the middle of its cell.
  element_.position.x += size / 2;
  // The factor comes from the unscaled size: at size 11 it is 0.5, so a margin of 4 becomes 2 in
  // any language.
  const float k = size / MARGIN_FONT_SIZE;
  element_.margins = engine::Vector4(initialMargins_.x * k, initialMargins_.y * k, initialMargins_.z * k,
                                     initialMargins_.w * k);
}

float ForeignLanguageCell::GetScale() {
  std::u16string language = Te::id;
  // Taking the override empties it, so the following call goes back to Te::id and chooses again if
  // that differs.
  if (languageOverride_) {
    language = std::move(*languageOverride_);
    languageOverride_.reset();
  }
  // The cached scale is shared, so the first element to meet a new language sets it for all from
  // its own fields.
  if (lastLanguage_ != language) {
    lastLanguage_ = language;
    if (language == u"ZH-CN" || language == u"ZH-TW") {
      currentScale_ = fontScaleZH;
    } else if (language == u"RU") {
      currentScale_ = fontScaleRU;
    } else if (language == u"JP") {
      currentScale_ = fontScaleJP;
    } else if (language == u"KR") {
      currentScale_ = fontScaleKR;
    } else if (language == u"TH") {
      currentScale_ = fontScaleTH;
    } else if (language == u"TK") {
      currentScale_ = fontScaleTK;
    } else {
      currentScale_ = fontScale;
    }
  }
  return currentScale_;
}

void ForeignLanguageCell::ResetSharedScale() {
  // An empty value differs from every language, so the next GetScale always chooses afresh and the
  // number below is replaced before it is returned.
  lastLanguage_.reset();
  currentScale_ = 1.25f;
}

}  // namespace glyphrun
