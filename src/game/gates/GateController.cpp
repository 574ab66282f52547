// Gate definitions by id, and the gate run's sequence of areas and quests.
#include "game/gates/GateController.h"

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "engine/Assets.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "items/InventoryResources.h"

namespace glyphrun {

// Runs a gate as a state machine that the caller advances with Next. PlayGate clears the old run,
// subscribes to deaths, fetches the definition through the cache and takes the first step;
// GenerateResult reads the kill count at any time. The death handler holds a bare this pointer, so
// the subscription must end no later than the object, which is why the destructor drops it.
GateController::~GateController() {
  StopListening();
}

std::shared_ptr<GateData> GateController::GetOrLoadGate(std::u16string_view gateId) {
  if (auto it = gatesLoaded.find(gateId); it != gatesLoaded.end()) return it->second;
  // A failed load leaves no entry, so the next request for that id reads the asset again.
  auto gate = LoadGate("Quests/Gates/" + engine::Utf16ToUtf8(gateId));
  if (gate) gatesLoaded.emplace(std::u16string(gateId), gate);
  return gate;
}

std::shared_ptr<GateData> GateController::LoadGate(std::string_view gateFilePath) {
  const auto text = engine::Assets::LoadText(gateFilePath);
  if (!text) {
    Utils::LogError("Failed to load gate at " + std::string(gateFilePath));
    return nullptr;
  }
  try {
    return std::make_shared<GateData>(GateData::FromString(engine::Utf8ToUtf16(*text)));
  } catch (const std::exception& e) {
    Utils::LogError("Malformed gate at " + std::string(gateFilePath) + ": " + e.what());
    return nullptr;
  }
}

// Clearing the handle makes a repeated call harmless, as when the destructor follows EndGate.
void GateController::StopListening() {
  if (deathSubscription_) Character::OnCharacterDied.Unsubscribe(deathSubscription_);
  deathSubscription_ = {};
}

// Resets the run but keeps gatesLoaded, so a replayed gate is not parsed again.
void GateController::ClearStateData() {
  currentState_ = State::Done;
  currentGate_.reset();
  currentArea_.reset();
  currentQuest_.reset();
  unplayedAreas.clear();
  questIndex = 0;
  EnemiesKilled = 0;
  StopListening();
}

void GateController::PlayGate(std::u16string_view gateId) {
  ClearStateData();
  currentState_ = State::AreaComplete;
  deathSubscription_ =
      Character::OnCharacterDied.Subscribe([this](Character* c, Character::DeathReason, const Damage*) {
        // A null or non-enemy character fails the cast and is not counted.
        if (currentState_ != State::Done && dynamic_cast<Enemy*>(c)) ++EnemiesKilled;
      });
  currentGate_ = GetOrLoadGate(gateId);
  if (!currentGate_) return;
  if (currentGate_->areas.empty()) {
    Utils::LogError(u"No area data found for Gate " + std::u16string(gateId));
    return;
  }
  // Areas are removed from this list as they are drawn; it is a copy, so the cached definition
  // stays whole for the next run.
  unplayedAreas = currentGate_->areas;
  Next();
}

void GateController::Next() {
  // Loops a second time only after drawing an area, so that one call both draws it and sets its
  // first quest.
  while (true) {
    if (currentState_ == State::FinalBoss || currentState_ == State::Done) {
      currentState_ = State::Done;
      return;
    }
    ++questIndex;
    switch (currentState_) {
      case State::AreaComplete:
        if (!unplayedAreas.empty()) {
          // The increment at the top of the second pass turns -1 into 0.
          questIndex = -1;
          currentArea_ = GetRandomUnplayedArea(true);
          currentState_ = State::EasySection;
          continue;  // the step again, giving index 0
        }
        if (currentGate_ && !currentGate_->finalBoss.empty()) {
          currentQuest_ = currentGate_->GetQuestById(currentGate_->finalBoss);
          if (currentQuest_) {
            currentState_ = State::FinalBoss;
          } else {
            Utils::LogError(u"Problem loading final boss for gate " + currentGate_->id);
            currentState_ = State::Done;
          }
        } else {
          currentState_ = State::Done;
        }
        return;
      case State::EasySection:
      case State::HardSection: {
        // One branch is a temporary, so ids is a copy whose life the reference extends to the end
        // of this block.
        const auto& ids = currentArea_ ? currentArea_->questIds : std::vector<std::u16string>{};
        if (questIndex >= 0 && questIndex < static_cast<int32_t>(ids.size())) {
          currentQuest_ =
              currentGate_ ? currentGate_->GetQuestById(ids[static_cast<size_t>(questIndex)]) : nullptr;
          // An area with three quests gives EasySection, HardSection and BossFight for indices 0,
          // 1 and 2. With two, index 2 is out of range and the area completes without a boss.
          currentState_ = questIndex == 0   ? State::EasySection
                          : questIndex == 1 ? State::HardSection
                                            : State::BossFight;
        } else {
          currentState_ = State::AreaComplete;
        }
        return;
      }
      case State::BossFight:
        currentState_ = State::AreaComplete;
        return;
      default:
        currentState_ = State::Done;
        return;
    }
  }
}

GateData::Result GateController::GenerateResult() const {
  GateData::Result r;
  r.enemiesKilled = EnemiesKilled;
  r.moneyLeft = static_cast<int32_t>(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi));
  r.consumablePoints = 0;
  // Unsigned addition wraps where signed overflow would be undefined: 2147483647 + 1 gives
  // -2147483648.
  r.totalScore =
      static_cast<int32_t>(static_cast<uint32_t>(r.enemiesKilled) + static_cast<uint32_t>(r.moneyLeft));
  return r;
}

std::optional<GateData::Area> GateController::GetRandomUnplayedArea(bool removeFromList) {
  if (unplayedAreas.empty()) return std::nullopt;
  const int index = engine::EngineRandom::Shared().Range(0, static_cast<int>(unplayedAreas.size()));
  // Copied before the erase, which would shift or destroy the element.
  GateData::Area area = unplayedAreas[static_cast<size_t>(index)];
  if (removeFromList) unplayedAreas.erase(unplayedAreas.begin() + index);
  return area;
}

}  // namespace glyphrun
