// The owners of the progress data's sections: the key each writes under, and the orders of
// writing, reading and clearing. An owner the game has not made (a singleton that does not
// exist) counts as one that writes back the text last read for it, so no section is lost.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphrun {

class ProgressSections {
 public:
  using Text = std::optional<std::u16string>;
  // What one section's owner does with its text.
  struct Operations {
    // Nothing when the owner does not exist.
    std::function<Text()> serialize;
    // False when the owner does not exist.
    std::function<bool(const Text&)> parse;
    // False when the owner does not exist.
    std::function<bool()> clear;
  };

  // The operations of an owner that get() answers, null while none exists; a reader that
  // takes a view clears its progress on a missing section.
  template <class T>
  [[nodiscard]] static Operations OfInstance(T* (*get)());
  // An owner above the saves (the script host) offers its operations when it is made. Until
  // one is offered its section is one whose owner does not exist: the text read is kept.
  static void Offer(std::u16string_view key, Operations operations);

  // Every section's text in the order of writing; "talents" only while its owner exists or a
  // text was kept for it.
  [[nodiscard]] static std::vector<std::pair<std::u16string_view, std::u16string>> SerializeAll();
  // Hands each section (nothing where it is missing) to its owner, in the order of reading.
  static void ParseAll(std::u16string_view progressData);
  static void ClearAll();
  // Whether a key of the progress data is one the game writes (the sections, "version", "rng").
  [[nodiscard]] static bool IsKey(std::u16string_view key);
  // Resets every owner and forgets the texts kept for owners that do not exist.
  static void ResetForTests();
};

template <class T>
ProgressSections::Operations ProgressSections::OfInstance(T* (*get)()) {
  return Operations{[get]() -> Text {
                      T* owner = get();
                      return owner ? Text(owner->Serialize()) : std::nullopt;
                    },
                    [get](const Text& text) {
                      T* owner = get();
                      if (!owner) return false;
                      if constexpr (requires { owner->Parse(text); }) {
                        owner->Parse(text);
                      } else if (text) {
                        owner->Parse(std::u16string_view(*text));
                      } else {
                        owner->ClearProgress();
                      }
                      return true;
                    },
                    [get] {
                      T* owner = get();
                      if (owner) owner->ClearProgress();
                      return owner != nullptr;
                    }};
}

}  // namespace glyphrun
