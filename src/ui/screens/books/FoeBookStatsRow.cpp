// The stats row's lines and their language.
#include "ui/screens/books/FoeBookStatsRow.h"

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Languages written without a blank after the comma.
bool HasTightSeparator(std::u16string_view language) {
  // Whole ids are compared, so a language id not listed here, such as a bare ZH, gets the comma
  // with a blank.
  return language == u"JP" || language == u"KR" || language == u"ZH-TW" || language == u"ZH-CN";
}

}  // namespace

void FoeBookStatsRow::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  ReadTextBoxField(f, "textBox", textBox);
  elements = f.Array("elements");
  weaknesses = f.Array("weaknesses");
  immunities = f.Array("immunities");
  protections = f.Array("protections");
  types = f.Array("types");
}

// Separators go only between texts, so three ids give two of them and an empty list gives an empty
// string.
std::u16string FoeBookStatsRow::JoinTranslate(std::u16string_view separator, const std::vector<std::u16string>& texts) {
  std::u16string out;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += separator;
    out += Te::xt(texts[i]);
  }
  return out;
}

void FoeBookStatsRow::UpdateContent() {
  // The lists are not compared, only the language: changing them after a build has no effect on
  // the text until the language changes or lastLanguage is reset.
  if (lastLanguage && *lastLanguage == Te::id) return;
  lastLanguage = Te::id;
  const std::u16string_view separator = HasTightSeparator(Te::id) ? u"," : u", ";
  std::u16string text;
  // An empty list adds neither its prefix nor a blank line, because the line break is written only
  // when some text precedes it. A foe with elements and immunities but nothing else gets two lines
  // with one break between them.
  const auto line = [&](std::u16string_view prefix, const std::vector<std::u16string>& list) {
    if (list.empty()) return;
    if (!text.empty()) text += u"\n";
    text += Te::xt(prefix) + JoinTranslate(separator, list);
  };
  line(u"tid_npc_stat_prefix_element", elements);
  line(u"tid_npc_stat_prefix_weak", weaknesses);
  line(u"tid_npc_stat_prefix_immune", immunities);
  line(u"tid_npc_stat_prefix_protected", protections);
  line(u"tid_npc_stat_prefix_types", types);
  textBox.SetText(text);
  // As tall as its lines, whatever height it had for the last language.
  textBox.height = 20;
  textBox.height = textBox.lineCount();
  Height = textBox.height;
}

void FoeBookStatsRow::UpdateTic() {
  // The same test as the guard in UpdateContent, so a language switch is picked up on the next tic
  // and other tics cost one comparison.
  if (!lastLanguage || *lastLanguage != Te::id) UpdateContent();
}

void FoeBookStatsRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  textBox.Draw(r, offsetX + PositionX, offsetY + PositionY);
}

}  // namespace glyphrun
