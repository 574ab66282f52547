// What the news carousel and the announcement dialog share when they turn content entries into
// rows of a scroll container: pooled text rows and links, sprite rows and custom objects made
// from templates, and the common rules for each kind of entry.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "events/screens/InfoContentParser.h"

namespace engine {
class GameObject;
class TemplateFields;
}

namespace glyphrun {

class AsciiObject;
class AsciiSprite;
class AsciiStringRow;
class HyperlinkButton;
class ScrollContainer;

class InfoContentRows {
 public:
  std::string prototypeRow;
  std::string asciiSpriteRow;
  std::string hyperlinkRow;
  std::vector<engine::Handle<AsciiStringRow>> rows;
  std::vector<engine::Handle<AsciiStringRow>> rowPool;
  std::vector<engine::Handle<HyperlinkButton>> hyperlinkButtons;
  std::vector<engine::Handle<HyperlinkButton>> hyperlinkPool;
  // Sprite rows and custom objects, destroyed at the next recycle.
  std::vector<engine::Handle<AsciiObject>> customRows;

  void ReadFields(const engine::TemplateFields& fields);

  // Empties the container: rows and links back to their pools, custom rows destroyed.
  void Recycle(ScrollContainer& container);
  void AddText(engine::GameObject& owner, ScrollContainer& container, const std::u16string& text,
               const engine::Color& color, int wrapWidth);
  void AddTitle(engine::GameObject& owner, ScrollContainer& container, const std::u16string& textId,
                int wrapWidth);
  // The sprite placed, or null when its template does not load.
  AsciiSprite* AddSprite(engine::GameObject& owner, ScrollContainer& container, const std::u16string& path);
  void AddCustom(engine::GameObject& owner, ScrollContainer& container, const std::u16string& path);
  void AddHyperlink(engine::GameObject& owner, ScrollContainer& container, const std::u16string& url,
                    const std::u16string& message);
  void AddAvailableDate(engine::GameObject& owner, ScrollContainer& container, const EventData* eventData,
                        const MonthTids& monthTids, int wrapWidth);
  // Tics and total height of what was added.
  [[nodiscard]] static int ContentLength(const ScrollContainer& container);
};

}  // namespace glyphrun
