// What the online services ask of the floors above them: the active slot, the device, the
// cloud store's text, and the counts that analytics events carry.
#include "app/ComponentTypes.h"

#include "content/UndeadCryptIntro.h"
#include "game/quests/QuestController.h"
#include "persistence/CloudOneStorage.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"
#include "persistence/progress/XPController.h"
#include "services/platform/AnalyticsMacros.h"
#include "services/web/WebIdentity.h"

namespace glyphrun {

void InstallServiceAnswers() {
  WebIdentity::saveFileId = []() -> std::optional<std::u16string> {
    const auto& slot = GameSave::activeSaveFile;
    return slot ? std::optional<std::u16string>(slot->uniqueId) : std::nullopt;
  };
  WebIdentity::deviceId = [] { return SaveFiles::deviceId; };
  WebIdentity::cloudStoreText = []() -> std::u16string {
    auto* cloud = dynamic_cast<CloudOneStorage*>(SaveFiles::singleton().storage.get());
    if (!cloud) return {};
    return cloud->ExportAsString().value_or(u"");
  };
  AnalyticsMacros::saveFileCount = [] { return static_cast<int32_t>(SaveFiles::singleton().GetDirectory().size()); };
  AnalyticsMacros::playerLevel = [] {
    const XPController* xp = XPController::singleton();
    return xp ? xp->currentLevel : 0;
  };
  AnalyticsMacros::totalLocationStars = [] {
    const QuestController* quests = QuestController::singleton();
    return quests ? quests->GetTotalStars() : 0;
  };
  AnalyticsMacros::skullGameCount = [] { return UndeadCryptIntro::timesPlayed; };
}

}  // namespace glyphrun
