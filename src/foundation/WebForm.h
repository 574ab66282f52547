// The fields of an HTTP form POST, in the order they were added, and their encoding as
// application/x-www-form-urlencoded (UTF-8).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphrun {

class WebForm {
 public:
  void AddField(std::string_view name, std::u16string_view value);
  void AddField(std::string_view name, std::string_view utf8Value);
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
  // The value of the first field of that name, or nullptr.
  [[nodiscard]] const std::string* Find(std::string_view name) const;
  [[nodiscard]] std::string Encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace glyphrun
