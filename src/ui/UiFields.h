// Template reads shared by the widgets: keys, input actions, captions and the child objects a
// widget names by path. A bad value logs one error naming the field and keeps the default.
#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/KeyCode.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "render/input/Binding.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiString;
class AsciiMultiColorTextBox;

void ReadKeyCodeField(const engine::TemplateFields& fields, std::string_view key, engine::KeyCode& value);
void ReadActionField(const engine::TemplateFields& fields, std::string_view key, Binding::Action& value);
// A nested record of a text line or text box ("label:{initialString:OK,PositionX:3}").
void ReadStringField(const engine::TemplateFields& fields, std::string_view key, AsciiString& value);
void ReadTextBoxField(const engine::TemplateFields& fields, std::string_view key,
                      AsciiMultiColorTextBox& value);
// The path of a child object the widget refers to; empty when the field is absent.
[[nodiscard]] std::string ReadPathField(const engine::TemplateFields& fields, std::string_view key,
                                        const std::string& fallback = {});
void LogMissingChild(const engine::Component& owner, std::string_view field, const std::string& path);

// The component T on the child object at path, or null: silently for an empty path, with a
// logged error when the path names nothing of that type.
template <class T>
[[nodiscard]] engine::Handle<T> ResolveChild(const engine::Component& owner, std::string_view field,
                                             const std::string& path) {
  if (path.empty()) return {};
  engine::GameObject* child = owner.gameObject().Find(path);
  T* found = child ? child->GetComponent<T>() : nullptr;
  if (!found) LogMissingChild(owner, field, path);
  return engine::Handle<T>(found);
}

// The application's main grid (the state machine's); without a state machine (a widget on its
// own) the grid the caller drew on last.
[[nodiscard]] AsciiRenderProcedural* MainGrid(AsciiRenderProcedural* fallback);

// A colour's brightness, 0.299 r + 0.587 g + 0.114 b.
[[nodiscard]] float Luminance(const engine::Color& c);
// The moving rainbow's colour for a cell, all four channels scaled to the brightness of the
// widget's own colour.
[[nodiscard]] engine::Color RainbowTinted(int index, int width, const engine::Color& base);

// Saturating truncation toward zero, NaN giving 0: scaled sizes and offsets from data.
[[nodiscard]] int TruncateToInt(float v);

}  // namespace glyphrun
