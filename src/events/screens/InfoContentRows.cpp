// The shared rules for content rows.
#include "events/screens/InfoContentRows.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/ThaiComposer.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/AsciiSpriteRow.h"
#include "ui/AsciiStringRow.h"
#include "ui/HyperlinkButton.h"
#include "ui/ScrollContainer.h"

namespace glyphrun {

namespace {

// Builds the rows of a scroll container from content entries, reusing text and link rows where
// possible. Recycle empties the container and refills the pools; AddText and AddHyperlink draw on
// those before they instantiate a template. Sprite rows and custom objects are not pooled:
// customRows tracks them until Recycle destroys them. Rows are kept as handles and checked before
// use, because an object may be gone by then.
template <class T>
T* Make(const std::string& path, engine::GameObject& owner) {
  if (path.empty()) return nullptr;
  engine::GameObject* object = engine::Templates::Instantiate(path, &owner.transform());
  T* found = object ? object->GetComponentInChildren<T>(true) : nullptr;
  // An instance without the wanted component would otherwise stay behind under the owner, with
  // nothing here keeping track of it.
  if (!found && object) engine::World::Get().Destroy(object);
  return found;
}

}  // namespace

void InfoContentRows::ReadFields(const engine::TemplateFields& f) {
  prototypeRow = engine::Utf16ToUtf8(f.String("prototypeRow"));
  asciiSpriteRow = engine::Utf16ToUtf8(f.String("asciiSpriteRow"));
  hyperlinkRow = engine::Utf16ToUtf8(f.String("hyperlinkRow"));
}

void InfoContentRows::Recycle(ScrollContainer& container) {
  // The container is cleared first, before its rows move to the pools or are destroyed.
  container.Clear();
  for (const engine::Handle<AsciiStringRow>& row : rows) {
    if (AsciiStringRow* r = row.get()) {
      r->Clear();
      rowPool.push_back(row);
    }
  }
  rows.clear();
  for (const engine::Handle<HyperlinkButton>& link : hyperlinkButtons) {
    if (link) hyperlinkPool.push_back(link);
  }
  hyperlinkButtons.clear();
  for (const engine::Handle<AsciiObject>& custom : customRows) {
    if (AsciiObject* o = custom.get()) engine::World::Get().Destroy(&o->gameObject());
  }
  customRows.clear();
}

void InfoContentRows::AddText(engine::GameObject& owner, ScrollContainer& container, const std::u16string& text,
                              const engine::Color& color, int wrapWidth) {
  const std::u16string composed = InfoContentParser::ComposeText(text);
  // The all-zero default colour becomes opaque white here; as it stands it would have zero alpha.
  const engine::Color shown = InfoContentParser::IsDefaultColor(color) ? engine::Color(1, 1, 1, 1) : color;
  // Each wrapped line gets its own row of height 1. The width is raised to at least 1, so zero or
  // negative values never reach the line breaker.
  for (const std::u16string& line : Utils::BreakIntoLines(composed, std::max(1, wrapWidth))) {
    AsciiStringRow* row = nullptr;
    // Handles whose row no longer exists are popped and skipped until a live one turns up or the
    // pool is empty.
    while (!row && !rowPool.empty()) {
      row = rowPool.back().get();
      rowPool.pop_back();
    }
    if (!row) row = Make<AsciiStringRow>(prototypeRow, owner);
    // If no row can be made, the remaining lines are given up; those already added stay.
    if (!row) return;
    // A pooled row may still carry settings from earlier use, so alignment, position, colour, text
    // and size are all set again.
    row->asciiString.alignment = AsciiString::Alignment::Center;
    row->asciiString.PositionX = container.Width / 2;
    row->asciiString.color = shown;
    row->SetText(line);
    row->Height = 1;
    row->Width = container.Width;
    rows.emplace_back(row);
    container.AddRow(row);
  }
}

void InfoContentRows::AddTitle(engine::GameObject& owner, ScrollContainer& container, const std::u16string& textId,
                               int wrapWidth) {
  // The title takes the AddText path, so the line break and the marks are wrapped together with
  // it, and the all-zero colour turns white.
  AddText(owner, container, u"\n\u25B6 " + Te::xt(textId) + u" \u25C0", engine::Color(0, 0, 0, 0), wrapWidth);
}

AsciiSprite* InfoContentRows::AddSprite(engine::GameObject& owner, ScrollContainer& container,
                                        const std::u16string& path) {
  auto* made = Make<AsciiSprite>(engine::Utf16ToUtf8(path), owner);
  if (!made) return nullptr;
  AsciiSpriteRow* row = Make<AsciiSpriteRow>(asciiSpriteRow, owner);
  if (!row) {
    // The sprite was made before its row, so it has to be destroyed here when the row fails.
    engine::World::Get().Destroy(&made->gameObject());
    return nullptr;
  }
  made->transform().SetParent(&row->transform());
  made->Load();
  // Moves the pivot by half the container's width: at width 40, a pivot of 3 becomes -17.
  made->pivotX -= container.Width / 2;
  row->SetSprite(made);
  // Only the row is tracked; the sprite was made its child above.
  customRows.emplace_back(row);
  container.AddRow(row);
  return made;
}

void InfoContentRows::AddCustom(engine::GameObject& owner, ScrollContainer& container, const std::u16string& path) {
  AsciiObject* object = Make<AsciiObject>(engine::Utf16ToUtf8(path), owner);
  if (!object) return;
  customRows.emplace_back(object);
  container.AddRow(object);
}

void InfoContentRows::AddHyperlink(engine::GameObject& owner, ScrollContainer& container, const std::u16string& url,
                                   const std::u16string& message) {
  HyperlinkButton* link = nullptr;
  while (!link && !hyperlinkPool.empty()) {
    link = hyperlinkPool.back().get();
    hyperlinkPool.pop_back();
  }
  if (!link) link = Make<HyperlinkButton>(hyperlinkRow, owner);
  if (!link) return;
  link->url = url;
  const std::u16string text = message.substr(0, 4) == u"tid_" ? Te::xt(message) : message;
  link->SetText(text, true);
  // In Thai, combining marks take no column of their own, so counting characters would overstate
  // the width and push the link too far left.
  const int textWidth = ThaiComposer::IsThaiActive() ? ThaiComposer::GetVisibleWidth(text)
                                                     : static_cast<int>(text.size());
  // Two columns are reserved besides the text: a 10-column text in a width of 40 starts at (40 -
  // 10 - 2) / 2 = 14.
  link->PositionX = (container.Width - textWidth - 2) / 2;
  hyperlinkButtons.emplace_back(link);
  container.AddRow(link);
}

void InfoContentRows::AddAvailableDate(engine::GameObject& owner, ScrollContainer& container,
                                       const EventData* eventData, const MonthTids& monthTids, int wrapWidth) {
  if (const std::optional<std::u16string> line = InfoContentParser::AvailableDateText(eventData, monthTids)) {
    AddText(owner, container, *line, engine::Color(0, 0, 0, 0), wrapWidth);
  }
}

int InfoContentRows::ContentLength(const ScrollContainer& container) {
  int total = 0;
  for (const engine::Handle<AsciiObject>& row : container.rows) total += row ? row->Height : 0;
  // Gaps lie only between rows: three rows of height 1 with a spacing of 2 give 3 + 4 = 7. The
  // cast to int comes before the subtraction, so an empty container gives -1, raised to 0, and not
  // a huge unsigned number. A row that is gone adds no height, but its gap still counts.
  return total + container.spaceBetweenRows * std::max(0, static_cast<int>(container.rows.size()) - 1);
}

}  // namespace glyphrun
