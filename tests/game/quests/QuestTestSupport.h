// What the quest tests share: a fresh quest and offline farming controller, a log capture,
// and the static state (flags, resources, the pop-up queue) put back between tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/core/LogBudget.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/InventoryResources.h"
#include "ui/SequentialPopupManager.h"
#include "ui/screens/OfflineFarmRewards.h"

namespace glyphrun::testing_quests {

// Collects warnings and errors for the test's lifetime.
class LogCapture {
 public:
  // The log budget is reset before listening starts, so what earlier tests logged doesn't count
  // against this one. The listener keeps a pointer to this object, which is why the destructor has
  // to remove it.
  LogCapture() {
    LogBudget::ResetForTests();
    engine::Log::SetListener([this](engine::LogSeverity severity, std::string_view text) {
      if (severity == engine::LogSeverity::Error) errors.emplace_back(text);
      if (severity == engine::LogSeverity::Warning) warnings.emplace_back(text);
    });
  }
  ~LogCapture() { engine::Log::SetListener({}); }
  // A copy's listener would still point at the original, and the copy's destructor would cut the
  // original off.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] bool HasError(std::string_view part) const { return Has(errors, part); }
  [[nodiscard]] bool HasWarning(std::string_view part) const { return Has(warnings, part); }

  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  // Matches any part of a line, so a test names only the words it cares about.
  static bool Has(const std::vector<std::string>& lines, std::string_view part) {
    return std::any_of(lines.begin(), lines.end(),
                       [part](const std::string& line) { return line.find(part) != std::string::npos; });
  }
};

class QuestTest : public testing::Test {
 protected:
  // Static state is cleared here as well as in TearDown, so a test neither sees what ran before it
  // nor leaves anything behind.
  void SetUp() override {
    ProgressFlags::ClearProgress();
    InventoryResources::singleton().Clear();
    ExceptionHandlingUI::ResetForTests();
    engine::GameObject* popupObject = engine::World::Get().CreateGameObject("Popups");
    popups = popupObject->AddComponent<SequentialPopupManager>();
    // The dialog is attached by hand, because ShownRewards reads the rewards through this handle.
    popups->offlineFarmRewardsDialog =
        engine::Handle<OfflineFarmRewards>(popupObject->AddComponent<OfflineFarmRewards>());
    engine::GameObject* object = engine::World::Get().CreateGameObject("Quests");
    // Both controllers sit on one object; the quest save section also writes and reads the farm's
    // data.
    quests = object->AddComponent<QuestController>();
    farm = object->AddComponent<OfflineFarmController>();
  }
  void TearDown() override {
    ProgressFlags::ClearProgress();
    InventoryResources::singleton().Clear();
    ExceptionHandlingUI::ResetForTests();
  }

  // Loads one main quest file (and an empty workstation file unless one is given).
  void Load(std::u16string_view mainFile, std::u16string_view workstationFile = u"{quests:[]}") {
    // The last argument is the list of additional files, empty here; tests that need some call
    // LoadQuestData themselves.
    quests->LoadQuestData(std::u16string(mainFile), std::u16string(workstationFile), {});
  }
  // Keeps the order of the available list; a record without an id shows up as an empty string.
  [[nodiscard]] std::vector<std::u16string> AvailableIds() const {
    std::vector<std::u16string> ids;
    for (const auto& q : quests->AvailableQuests()) ids.push_back(q->id.value_or(u""));
    return ids;
  }

  // The rewards the offline-rewards dialog was set up with, while its turn is queued.
  [[nodiscard]] const OfflineFarmController::RewardsInfo* ShownRewards() const {
    const bool queued = std::find(popups->popupQueue.begin(), popups->popupQueue.end(),
                                  SequentialPopupManager::Mode::OfflineFarmRewards) != popups->popupQueue.end();
    // The dialog's rewards alone don't tell whether it is due to be shown, so the queue decides
    // and null means no turn is waiting. The pointer leads into the dialog itself, so a later
    // setup changes what it shows.
    return queued ? &popups->offlineFarmRewardsDialog->rewardsInfo : nullptr;
  }
  // Empties the whole queue, whatever is waiting, and leaves the dialog's rewardsInfo as it was;
  // ShownRewards gives null until the dialog is queued again.
  void ForgetRewards() { popups->popupQueue.clear(); }

  // As a member it exists before SetUp runs and outlasts TearDown, so messages from both are
  // caught too.
  LogCapture log;
  SequentialPopupManager* popups = nullptr;
  QuestController* quests = nullptr;
  OfflineFarmController* farm = nullptr;
};

}  // namespace glyphrun::testing_quests
