// The mobile store over the platform's achievement service.
#include "services/platform/AchievementStore.h"

#include "engine/Text.h"
#include "foundation/Utils.h"

namespace glyphrun {

void MobileAchievementStore::Init() {
  idMap.clear();
  for (int32_t i = 0; i < ACHIEVEMENT_TYPE_COUNT; ++i) {
    const auto type = static_cast<AchievementType>(i);
    idMap[type] = std::string(AchievementPlatformId(type));
  }
}

bool MobileAchievementStore::UnlockAchievement(AchievementType type) {
  const auto it = idMap.find(type);
  if (it == idMap.end()) {
    Utils::LogError(u"Failed to unlock achievement " + std::u16string(AchievementTypeName(type)) +
                    u" because there is no mobile mapping for it.");
    return false;
  }
  Utils::LogIfEditor(u"Attempting to unlock mobile achievement " + std::u16string(AchievementTypeName(type)));
  if (!it->second.empty() && service_) {
    service_->Unlock(it->second);
    service_->Reveal(it->second);
  }
  return true;
}

void MobileAchievementStore::ClearAll() {
  Utils::Log("Clearing all achievements");
  if (!service_) return;
  for (const auto& [type, id] : idMap)
    if (!id.empty()) service_->ResetLocal(id);
}

}  // namespace glyphrun
