// The switches' keys, defaults and fall-backs, and the in-memory configuration.
#include "services/platform/ABTesting.h"

#include <algorithm>

namespace glyphrun {

void InMemoryRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, std::string>>& values,
                                       std::function<void()> done) {
  for (const auto& [key, value] : values) defaults[key] = value;
  if (done) done();
}

void InMemoryRemoteConfig::FetchAndActivate(std::function<void()> done) {
  active = published;
  if (done) done();
}

std::string InMemoryRemoteConfig::GetString(const std::string& key) const {
  if (const auto it = active.find(key); it != active.end()) return it->second;
  if (const auto it = defaults.find(key); it != defaults.end()) return it->second;
  return {};
}

bool InMemoryRemoteConfig::GetBool(const std::string& key) const {
  std::string value = GetString(key);
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value == "true" || value == "1";
}

std::vector<std::pair<std::string, std::string>> ABTesting::GetDefaults() {
  return {{CONFIG_RED_VS_BLUE, "red"},
          {CONFIG_FISSURE_INFO_DIALOG, "true"},
          {CONFIG_REFRESH_ALL_DAILIES, "false"},
          {CONFIG_SHOW_CREDITS_FINAL_BOSS, "false"},
          {CONFIG_DAILY_LOCATION_COMPLETE, "false"}};
}

std::string ABTesting::RedVsBlue() { return instance ? instance->GetString(CONFIG_RED_VS_BLUE) : "red"; }

bool ABTesting::RefreshAllDailyQuests() { return instance ? instance->GetBool(CONFIG_REFRESH_ALL_DAILIES) : true; }

bool ABTesting::ShowCreditsAfterFinalBoss() {
  return instance ? instance->GetBool(CONFIG_SHOW_CREDITS_FINAL_BOSS) : true;
}

bool ABTesting::AddLocationCompletionDailyQuests() {
  return instance ? instance->GetBool(CONFIG_DAILY_LOCATION_COMPLETE) : true;
}

}  // namespace glyphrun
