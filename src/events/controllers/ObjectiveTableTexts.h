// The texts the event tables put together once, while a table is built, in the language
// active then: the invading-foe note, the while-active note, the note of a difficulty
// requirement, and a text with "<element>" replaced.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphrun::ObjectiveTableTexts {

// The translation of an id or of an English text used as its own key.
[[nodiscard]] std::u16string TextOf(std::u16string_view id);
[[nodiscard]] std::u16string InvadingFoeNote(std::u16string_view foeNameId);
[[nodiscard]] std::u16string WhileActiveNote(std::u16string_view titleId, std::u16string_view descriptionId);
[[nodiscard]] std::u16string DifficultyNote(int32_t stars);
// The text of X with every "<element>" replaced by the text of Y.
[[nodiscard]] std::u16string WithElement(std::u16string_view textId, std::u16string_view elementTextId);

}  // namespace glyphrun::ObjectiveTableTexts
