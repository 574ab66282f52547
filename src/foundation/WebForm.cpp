// Form fields and their URL encoding.
#include "foundation/WebForm.h"

#include "engine/Text.h"

namespace glyphrun {

namespace {

// Keeps form fields in order and joins them into one URL-encoded text. Both AddField overloads
// store plain UTF-8, so Find returns unescaped values and escaping happens only in Encode, byte by
// byte: é, the bytes C3 A9, becomes %C3%A9.
void AppendEncoded(std::string& out, std::string_view s) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  for (char ch : s) {
    // Unsigned, since a negative char from non-ASCII text would give a negative index into HEX.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '*') {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(HEX[c >> 4]);
      out.push_back(HEX[c & 15]);
    }
  }
}

}  // namespace

void WebForm::AddField(std::string_view name, std::u16string_view value) {
  fields_.emplace_back(std::string(name), engine::Utf16ToUtf8(value));
}

void WebForm::AddField(std::string_view name, std::string_view utf8Value) {
  fields_.emplace_back(std::string(name), std::string(utf8Value));
}

const std::string* WebForm::Find(std::string_view name) const {
  for (const auto& [n, v] : fields_) {
    if (n == name) return &v;
  }
  return nullptr;
}

std::string WebForm::Encode() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    // Even a field with an empty name has written its "=", so out is empty only before the first
    // field.
    if (!out.empty()) out.push_back('&');
    AppendEncoded(out, name);
    out.push_back('=');
    AppendEncoded(out, value);
  }
  return out;
}

}  // namespace glyphrun
