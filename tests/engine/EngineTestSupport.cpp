// Helpers of the engine tests.
#include "EngineTestSupport.h"

#include <stdlib.h>

#include <fstream>

namespace enginetest {

// Gives the engine tests a log recorder, a throwaway folder and a parser for a small bracketed
// text format. LogCapture and TempDir tie their effect to object lifetime: the constructor
// installs a listener or makes a folder, and the destructor takes it away. Both parse methods trim
// the text, check the outer brackets and hand the inside to SplitTopLevel. The views it returns
// point into the caller's text, so the parsers copy each piece into a string before returning.
LogCapture::LogCapture() {
  engine::Log::SetListener(
      [this](engine::LogSeverity s, std::string_view text) { entries.emplace_back(s, text); });
}

LogCapture::~LogCapture() {
  // The installed lambda holds this, so it must be replaced before entries is destroyed.
  engine::Log::SetListener({});
}

int LogCapture::Errors() const {
  int n = 0;
  for (const auto& e : entries) n += e.first == engine::LogSeverity::Error;
  return n;
}

bool LogCapture::Contains(const std::string& part) const {
  for (const auto& e : entries) {
    if (e.second.find(part) != std::string::npos) return true;
  }
  return false;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "glyphrun-engine-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure through ec, which keeps a failed removal from throwing
  // out of a destructor.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& content) const {
  const auto file = path_ / relative;
  // An ofstream does not create folders, so "a/b.txt" needs "a" to exist first.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

namespace {

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && (s.front() == u' ' || s.front() == u'\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\n')) s.remove_suffix(1);
  return s;
}

// Splits the inside of a bracket pair at top-level commas; nullopt on unbalanced text.
std::optional<std::vector<std::u16string_view>> SplitTopLevel(std::u16string_view inner) {
  std::vector<std::u16string_view> parts;
  int depth = 0;
  bool quoted = false;
  std::size_t start = 0;
  // With a:1,b:{c:2,d:3} the comma after 1 splits at depth 0 and the one after 2 is skipped at
  // depth 1, leaving a:1 and b:{c:2,d:3}.
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const char16_t c = inner[i];
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'{' || c == u'[') ++depth;
    if (c == u'}' || c == u']') {
      // Checked at each closing bracket, because text such as }{ would bring the depth back to 0
      // by the end.
      if (--depth < 0) return std::nullopt;
    }
    if (c == u',' && depth == 0) {
      parts.push_back(inner.substr(start, i - start));
      start = i + 1;
    }
  }
  if (depth != 0 || quoted) return std::nullopt;
  // A blank inside yields no parts, so {} and [ ] parse as empty. After a trailing comma an empty
  // last part is still added: an array keeps it as an empty string, a record rejects it for
  // lacking a colon.
  if (!Trim(inner).empty()) parts.push_back(inner.substr(start));
  return parts;
}

std::u16string Unquote(std::u16string_view v) {
  v = Trim(v);
  // The size check stops a lone quote from counting as both ends. Spaces inside the quotes
  // survive, since trimming came first.
  if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"') v = v.substr(1, v.size() - 2);
  return std::u16string(v);
}

}  // namespace

std::optional<FakeTemplateFormat::Pairs> FakeTemplateFormat::ParseRecord(std::u16string_view text) const {
  text = Trim(text);
  if (text.size() < 2 || text.front() != u'{' || text.back() != u'}') return std::nullopt;
  auto parts = SplitTopLevel(text.substr(1, text.size() - 2));
  if (!parts) return std::nullopt;
  Pairs out;
  for (std::u16string_view part : *parts) {
    // The first colon ends the key, so a value may hold more of them: a:{b:1} gives key a and
    // value {b:1}.
    const std::size_t colon = part.find(u':');
    if (colon == std::u16string_view::npos) return std::nullopt;
    out.emplace_back(std::u16string(Trim(part.substr(0, colon))), Unquote(part.substr(colon + 1)));
  }
  return out;
}

std::optional<std::vector<std::u16string>> FakeTemplateFormat::ParseArray(std::u16string_view text) const {
  text = Trim(text);
  if (text.size() < 2 || text.front() != u'[' || text.back() != u']') return std::nullopt;
  auto parts = SplitTopLevel(text.substr(1, text.size() - 2));
  if (!parts) return std::nullopt;
  std::vector<std::u16string> out;
  for (std::u16string_view part : *parts) out.push_back(Unquote(part));
  return out;
}

}  // namespace enginetest
