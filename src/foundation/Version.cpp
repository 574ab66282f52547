// Version numbers: reading, writing, comparing and the analytics number.
#include "foundation/Version.h"

#include <vector>

#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"

namespace glyphrun {

namespace {

// Reads, writes and compares three-part version numbers and packs them into single integers. Both
// packed forms go through one helper that adds in unsigned arithmetic, because signed overflow is
// undefined in C++ while unsigned values wrap. Test runs the comparisons on samples and checks
// that FromString reads back what ToString writes.
int32_t Wrapped(int32_t a, int32_t factorA, int32_t b, int32_t factorB, int32_t c) {
  const uint32_t sum = static_cast<uint32_t>(a) * static_cast<uint32_t>(factorA) +
                       static_cast<uint32_t>(b) * static_cast<uint32_t>(factorB) + static_cast<uint32_t>(c);
  return static_cast<int32_t>(sum);
}

bool Check(bool condition, const std::u16string& message) {
  if (condition) {
    Utils::Log(message);
  } else {
    Utils::LogWarning(message);
  }
  return condition;
}

}  // namespace

Version Version::FromString(std::u16string_view str) {
  if (str.empty()) return {};
  std::vector<std::u16string_view> parts;
  size_t start = 0;
  // Runs one step past the text so that its end closes the last part as a point would. "1.2." thus
  // has three parts, the last one empty, while "1.2" has two and is turned away below.
  for (size_t i = 0; i <= str.size(); ++i) {
    if (i == str.size() || str[i] == u'.') {
      parts.push_back(str.substr(start, i - start));
      start = i + 1;
    }
  }
  if (parts.size() != 3) return {};
  int32_t values[3] = {0, 0, 0};
  for (size_t i = 0; i < 3; ++i) {
    try {
      values[i] = Utils::ParseInt(parts[i]);
    } catch (const std::exception& e) {
      Utils::LogError(u"Could not read the version " + std::u16string(str) + u": " +
                      engine::Utf8ToUtf16(e.what()));
      break;
    }
  }
  return Version(values[0], values[1], values[2]);
}

std::u16string Version::ToString() const {
  return Format(u"{0}.{1}.{2}", major, minor, revision);
}

int32_t Version::ToNumber() const {
  // 4.33.0 gives 43300. Numbers are distinct only while minor and revision stay below 100: 1.0.100
  // and 1.1.0 both give 10100.
  return Wrapped(major, 10000, minor, 100, revision);
}

int32_t Version::GetHashCode() const {
  return Wrapped(major, 1000000, minor, 1000, revision);
}

bool Version::Equals(const std::any& obj) const {
  // The pointer form of any_cast gives null for an empty or differently typed value, where the
  // reference form would throw.
  const Version* other = std::any_cast<Version>(&obj);
  return other != nullptr && *other == *this;
}

bool Version::Test() {
  Utils::Log(u"Testing Version struct");
  const Version v1(10, 5, 99), v2(10, 5, 99), v3(10, 5, 100), v4(10, 6, 0), v5(9, 0, 0), top(11, 0, 0);
  const Version samples[] = {v1, v2, v3, v4, v5};
  for (size_t i = 0; i < 5; ++i)
    Utils::Log(u"v" + ToText(static_cast<int32_t>(i + 1)) + u" = " + samples[i].ToString());
  const auto text = [](const Version& a, std::u16string_view op, const Version& b) {
    return a.ToString() + std::u16string(op) + b.ToString();
  };
  bool passed = true;
  // &= does not short-circuit, so later checks still run and log after one has failed.
  passed &= Check(v1 == v2, text(v1, u" == ", v2));
  passed &= Check(v1 != v3, text(v1, u" != ", v3));
  passed &= Check(v3 > v1, text(v3, u" > ", v1));
  // Shows that minor outranks revision: 10.6.0 is above 10.5.100, although ToNumber gives 100600
  // for both.
  passed &= Check(v4 > v3, text(v4, u" > ", v3));
  passed &= Check(v5 < v1, text(v5, u" < ", v1));
  passed &= Check(top > v4, text(top, u" > ", v4));
  passed &= Check(v5 < top, text(v5, u" < ", top));
  for (const Version& v : samples) passed &= Check(FromString(v.ToString()) == v, u"Serialize and Parse");
  if (passed) {
    Utils::Log(u"Passed");
  } else {
    Utils::LogError(u"Failed");
  }
  return passed;
}

}  // namespace glyphrun
