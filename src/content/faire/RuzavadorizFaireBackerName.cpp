// The backer list is read once per walker; a missing or empty list leaves the template's name.
#include "content/faire/RuzavadorizFaireBackerName.h"

#include <vector>

#include "actors/Character.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"

namespace glyphrun {

namespace {

// Picks a random line from a text asset and sets it as the display name of the Character on the
// same object. Awake does this once, through SelectRandomName, which loads the asset, splits it
// into lines and trims them with the helpers here.
bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\u00A0';
}

std::u16string Trimmed(std::u16string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && IsSpace(s[a])) ++a;
  while (b > a && IsSpace(s[b - 1])) --b;
  // A list saved with a byte-order mark carries it on its first name.
  while (a < b && s[a] == u'\uFEFF') ++a;
  while (b > a && s[b - 1] == u'\uFEFF') --b;
  return std::u16string(s.substr(a, b - a));
}

}  // namespace

void RuzavadorizFaireBackerName::ReadFields(const engine::TemplateFields& fields) {
  backersTextFile = engine::Utf16ToUtf8(fields.String("backersTextFile"));
}

void RuzavadorizFaireBackerName::Awake() {
  const std::optional<std::u16string> picked = SelectRandomName();
  // Leaving early keeps the name the walker already has.
  if (!picked || picked->empty()) return;
  if (Character* walker = gameObject().GetComponent<Character>()) walker->displayName = *picked;
}

std::optional<std::u16string> RuzavadorizFaireBackerName::SelectRandomName() const {
  if (backersTextFile.empty()) return std::nullopt;
  const std::optional<std::string> text = engine::Assets::LoadText(backersTextFile);
  if (!text || text->empty()) return std::nullopt;
  const std::u16string all = engine::Utf8ToUtf16(*text);
  std::vector<std::u16string> names;
  size_t start = 0;
  // Runs one step past the end so that a last line without a line break is also taken. In
  // "Ann\r\nBob" the \r closes Ann, the \n closes an empty piece that is skipped, and i = 8 closes
  // Bob.
  for (size_t i = 0; i <= all.size(); ++i) {
    if (i < all.size() && all[i] != u'\r' && all[i] != u'\n') continue;
    if (i > start) {
      std::u16string name = Trimmed(std::u16string_view(all).substr(start, i - start));
      if (!name.empty()) names.push_back(std::move(name));
    }
    start = i + 1;
  }
  if (names.empty()) return std::nullopt;
  // Counts on Range leaving out its upper bound: three names give 0 to 2. The empty check above
  // guarantees at least one.
  return names[static_cast<size_t>(engine::EngineRandom::Shared().Range(0, static_cast<int>(names.size())))];
}

}  // namespace glyphrun
