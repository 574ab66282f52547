// The first edition's road as assets/Quests/README.md lists it: every item, stone, quest,
// task and flag id that its road sections name (in double quotes or backticks) stands as a
// whole word (not inside a longer name, such as a text id) in some shipped asset other than a
// README, so the list cannot drift from the content.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The ids of the README's sections whose titles start with one of `titles`.
std::set<std::string> RoadIds(const std::string& readme) {
  std::set<std::string> ids;
  std::istringstream in(readme);
  bool inside = false;
  const std::regex id(R"([`"]([a-z][a-z0-9]*(?:_[a-z0-9]+)+)[`"])");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0)
      inside = line.rfind("## The first edition's road", 0) == 0 || line.rfind("## Items given once", 0) == 0;
    if (!inside) continue;
    for (std::sregex_iterator m(line.begin(), line.end(), id), end; m != end; ++m) ids.insert((*m)[1].str());
  }
  return ids;
}

TEST(QuestsReadmeIdsTest, EveryIdOfTheRoadIsNamedByTheShippedContent) {
  const fs::path assets = engine::build_paths::ASSET_DIR;
  const std::set<std::string> ids = RoadIds(Read(assets / "Quests" / "README.md"));
  ASSERT_GT(ids.size(), 20u) << "the road's sections were not found";
  std::string all;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
    all += Read(entry.path()) + "\n";
  }
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (const std::string& id : ids) {
    bool found = false;
    for (size_t at = all.find(id); at != std::string::npos && !found; at = all.find(id, at + 1)) {
      const size_t end = at + id.size();
      found = (at == 0 || (!word(all[at - 1]) && all[at - 1] != '/')) && (end >= all.size() || !word(all[end]));
    }
    EXPECT_TRUE(found) << id << " is named by no shipped asset";
  }
}

}  // namespace
