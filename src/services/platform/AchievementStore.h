// The seam between the achievements and a platform's achievement service: a store unlocks the
// platform's achievement of a type. The mobile store maps each type to an id of the service;
// the desktop store and platform component stand inert (nothing installs them).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/platform/AchievementType.h"

namespace glyphrun {

// What a platform's achievement service offers for one achievement object.
class IAchievementService {
 public:
  virtual ~IAchievementService() = default;
  virtual void Unlock(const std::string& id) = 0;
  virtual void Reveal(const std::string& id) = 0;
  virtual void ResetLocal(const std::string& id) = 0;
};

// There is no phone service on this desktop: the calls are recorded, in order, as
// "unlock ID", "reveal ID", "reset ID".
class RecordingAchievementService : public IAchievementService {
 public:
  void Unlock(const std::string& id) override { calls.push_back("unlock " + id); }
  void Reveal(const std::string& id) override { calls.push_back("reveal " + id); }
  void ResetLocal(const std::string& id) override { calls.push_back("reset " + id); }
  std::vector<std::string> calls;
};

class AAchievementStore {
 public:
  virtual ~AAchievementStore() = default;
  virtual void Init() = 0;
  // True when the type is handled.
  [[nodiscard]] virtual bool UnlockAchievement(AchievementType type) = 0;
  virtual void ClearAll() = 0;
};

class MobileAchievementStore : public AAchievementStore {
 public:
  explicit MobileAchievementStore(std::shared_ptr<IAchievementService> service) : service_(std::move(service)) {}
  void Init() override;
  [[nodiscard]] bool UnlockAchievement(AchievementType type) override;
  void ClearAll() override;
  void InitAndroidAchievements() {}

  // Empty: the type is mapped to no object (it completes, nothing is unlocked).
  std::map<AchievementType, std::string> idMap;
  [[nodiscard]] IAchievementService* service() const { return service_.get(); }

 private:
  std::shared_ptr<IAchievementService> service_;
};

// A desktop platform's store: every operation does nothing and an unlock answers false.
class DesktopAchievementStore : public AAchievementStore {
 public:
  void Init() override {}
  [[nodiscard]] bool UnlockAchievement(AchievementType /*type*/) override { return false; }
  void ClearAll() override {}
  void InitDesktopAchievements() {}
  std::map<AchievementType, std::string> idMap;
};

// A desktop platform's client; never started on this build.
class DesktopPlatformManager {
 public:
  [[nodiscard]] static bool Initialized() { return false; }
};

}  // namespace glyphrun
