// Switches whose values come from the analytics service's remote configuration, read live at
// each ask. There is no such service on this desktop: each answers its fall-back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glyphrun {

// The remote configuration's default instance.
class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual void SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults,
                           std::function<void()> done) = 0;
  // Fetches the published values and activates them; done runs whether values came or not.
  virtual void FetchAndActivate(std::function<void()> done) = 0;
  [[nodiscard]] virtual std::string GetString(const std::string& key) const = 0;
  [[nodiscard]] virtual bool GetBool(const std::string& key) const = 0;
};

// Holds what it was handed and what a test publishes; fetching activates the published.
class InMemoryRemoteConfig : public IRemoteConfig {
 public:
  void SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults, std::function<void()> done) override;
  void FetchAndActivate(std::function<void()> done) override;
  [[nodiscard]] std::string GetString(const std::string& key) const override;
  // "true" in any letter case, or "1"; everything else false.
  [[nodiscard]] bool GetBool(const std::string& key) const override;

  std::map<std::string, std::string> defaults;
  std::map<std::string, std::string> published;
  std::map<std::string, std::string> active;
};

class ABTesting {
 public:
  static inline const std::string CONFIG_RED_VS_BLUE = "config_red_vs_blue";
  static inline const std::string CONFIG_FISSURE_INFO_DIALOG = "config_fissure_info_dialog";
  static inline const std::string CONFIG_REFRESH_ALL_DAILIES = "config_refresh_all_dailies";
  static inline const std::string CONFIG_SHOW_CREDITS_FINAL_BOSS = "config_show_credits_final_boss";
  static inline const std::string CONFIG_DAILY_LOCATION_COMPLETE = "config_daily_location_complete";

  // The service's default instance; none on this desktop (the service is absent).
  static inline std::shared_ptr<IRemoteConfig> instance;

  [[nodiscard]] static std::vector<std::pair<std::string, std::string>> GetDefaults();
  [[nodiscard]] static std::string RedVsBlue();
  // Always on, whatever the service holds.
  [[nodiscard]] static bool FissureInfoDialog() { return true; }
  [[nodiscard]] static bool RefreshAllDailyQuests();
  [[nodiscard]] static bool ShowCreditsAfterFinalBoss();
  [[nodiscard]] static bool AddLocationCompletionDailyQuests();
};

}  // namespace glyphrun
