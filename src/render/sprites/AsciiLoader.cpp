// The sprite text reader's entry: header and version, version-1 body framing, and the save.
#include "render/sprites/AsciiLoader.h"

#include <exception>

#include "foundation/SlimJson.h"
#include "foundation/Utils.h"

namespace glyphrun {

std::unique_ptr<AsciiData> AsciiLoader::Load(std::u16string_view text, const Replacements& replacements,
                                             int pageStartIndex, int pageCount) {
  const size_t close = text.find(u'}');
  if (text.empty() || text.front() != u'{' || close == std::u16string_view::npos) {
    return LoadV2(text, replacements, pageStartIndex, pageCount);
  }
  const std::u16string_view header = text.substr(0, close + 1);
  const size_t lineFeed = text.find(u'\n', close);
  // Without a line feed after the header, the header stays part of the body.
  const std::u16string_view body = lineFeed == std::u16string_view::npos ? text : text.substr(lineFeed + 1);
  int version = 0;
  try {
    version = SlimJson::ParseInt(header, u"v", 0);
  } catch (const std::exception&) {
    version = 0;
  }
  return version < 2 ? LoadV1(body, replacements, pageStartIndex, pageCount)
                     : LoadV2(body, replacements, pageStartIndex, pageCount);
}

std::unique_ptr<AsciiData> AsciiLoader::LoadV2(std::u16string_view body, const Replacements& replacements,
                                               int pageStartIndex, int pageCount) {
  auto data = std::make_unique<AsciiData>();
  data->loadingVersion = 2;
  data->stringReplacements = replacements;
  data->FromText(body, pageStartIndex, pageCount);
  return data;
}

std::unique_ptr<AsciiData> AsciiLoader::LoadV1(std::u16string_view body, const Replacements& replacements,
                                               int pageStartIndex, int pageCount) {
  const size_t open = body.find(u'%');
  const size_t close = body.rfind(u"%%");
  const char16_t* error = nullptr;
  if (open == std::u16string_view::npos) {
    error = u"Bad Format. Expected % to open body.";
  } else if (close == std::u16string_view::npos) {
    error = u"Bad Format. Expected %% to close body.";
  } else if (close < open + 2) {
    error = u"Bad Format. Opening and closing body tags % and %% don't follow the correct syntax.";
  }
  if (error) {
    Utils::LogError(error);
    // A player's text can be large; the start of it is enough to find the fault.
    constexpr size_t SHOWN = 4096;
    Utils::Log(u"Asset: \n" + std::u16string(body.substr(0, SHOWN)) + (body.size() > SHOWN ? u"..." : u""));
    return nullptr;
  }
  // The "%" and the line break behind it open the content; the last "%%" closes it.
  const std::u16string_view content = body.substr(open + 2, close - open - 2);
  if (content.empty()) Utils::LogError(u"Invalid content. Content cannot be empty.");
  auto data = std::make_unique<AsciiData>();
  data->stringReplacements = replacements;
  data->FromText(content, pageStartIndex, pageCount);
  return data;
}

std::u16string AsciiLoader::Save(const AsciiData* data) {
  if (!data) {
    Utils::LogWarning(u"Cannot save: AsciiData is null");
    return {};
  }
  return data->SerializeWithMetadata();
}

}  // namespace glyphrun
