// The link button's press, size and link checks.
#include "ui/HyperlinkButton.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"

namespace glyphrun {

namespace {

// Sends a pressed link one of two ways: deep links to GameStates, others through Open, which
// checks them with IsOpenable before handing them to the system. For file links that check decodes
// the path and compares it with the data folder. The button can also size itself to its caption on
// each tic.
bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    // Only the text is lowered, so the prefix must be given in lower case.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX escapes decoded; nullopt for a malformed escape or an encoded NUL.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // An escape needs two more characters: "%4" at the end of the text is refused, while "%2F"
    // becomes "/".
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = HexValue(text[i + 1]);
    const int lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

bool InsideDataFolder(std::u16string_view fileUrl) {
  std::string rest = engine::Utf16ToUtf8(fileUrl.substr(7));
  // Removes nine of the ten matched characters, keeping the slash that starts the path. Any other
  // host fails the next test.
  if (rest.rfind("localhost/", 0) == 0) rest.erase(0, 9);
  if (rest.empty() || rest[0] != '/') return false;
  // The query is cut before decoding, so an encoded "?" or "#" stays part of the file name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::optional<std::string> path = PercentDecoded(rest);
  if (!path) return false;
  std::error_code error;
  // Both paths are resolved the same way, links and ".." included, or the comparison below would
  // go by spelling alone.
  const std::filesystem::path folder = std::filesystem::weakly_canonical(engine::DataFolder::Path(), error);
  if (error) return false;
  const std::filesystem::path target = std::filesystem::weakly_canonical(*path, error);
  if (error) return false;
  const std::filesystem::path relative = target.lexically_relative(folder);
  // For the folder /data, the target /data/a.html gives "a.html" and passes, while /other/a.html
  // gives "../other/a.html" and is refused.
  return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

}  // namespace

void HyperlinkButton::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  url = f.String("url", url);
  autoUpdateSize = f.Bool("autoUpdateSize", autoUpdateSize);
}

void HyperlinkButton::FireOnPressed() {
  DialogButton::FireOnPressed();
  if (url.empty()) return;
  // Matched in this exact case; such a link never reaches Open, and without a GameStates it is
  // dropped.
  if (url.rfind(u"app_", 0) == 0) {
    if (GameStates* states = GameStates::Singleton()) states->ProcessDeepLink(url);
    return;
  }
  Open(url);
}

void HyperlinkButton::SetText(std::u16string_view text, bool updateSize) {
  label.SetValue(text);
  if (updateSize) UpdateSizeForText();
}

void HyperlinkButton::UpdateSizeForText() {
  // A caption of 8 gives Width 10 and a label position of 5.
  Width = label.Length() + 2;
  label.PositionX = Width / 2;
}

void HyperlinkButton::UpdateTic() {
  DialogButton::UpdateTic();
  if (autoUpdateSize) UpdateSizeForText();
}

bool HyperlinkButton::IsWebAddress(std::u16string_view link) {
  return StartsWithIgnoreCase(link, u"http://") || StartsWithIgnoreCase(link, u"https://");
}

bool HyperlinkButton::IsOpenable(std::u16string_view link) {
  // Control characters rule out a link of any scheme.
  for (char16_t c : link) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  if (IsWebAddress(link)) return true;
  return StartsWithIgnoreCase(link, u"file://") && InsideDataFolder(link);
}

void HyperlinkButton::Open(std::u16string_view link) {
  if (!IsOpenable(link)) {
    Utils::LogError(u"The link \"" + std::u16string(link) +
                    u"\" is not opened: only web addresses and files in the data folder are.");
    return;
  }
  engine::Application::OpenURL(engine::Utf16ToUtf8(link));
}

}  // namespace glyphrun
