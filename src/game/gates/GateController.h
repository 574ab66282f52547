// Loads and keeps gate definitions, and holds a gate run: the gate's areas in random order,
// each an easy section, a hard section and a boss fight, then the final boss, counting the
// foes killed for a score.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "game/gates/GateData.h"

namespace glyphrun {

class Character;

class GateController {
 public:
  enum class State : int32_t {
    EasySection = 0,
    HardSection = 1,
    BossFight = 2,
    AreaComplete = 3,
    FinalBoss = 4,
    Done = 5
  };

  GateController() = default;
  ~GateController();
  GateController(const GateController&) = delete;
  GateController& operator=(const GateController&) = delete;

  std::map<std::u16string, std::shared_ptr<GateData>, std::less<>> gatesLoaded;
  std::vector<GateData::Area> unplayedAreas;
  int32_t questIndex = 0;
  int32_t EnemiesKilled = 0;

  [[nodiscard]] State CurrentState() const { return currentState_; }
  [[nodiscard]] const std::shared_ptr<GateData>& CurrentGate() const { return currentGate_; }
  [[nodiscard]] const std::optional<GateData::Area>& CurrentArea() const { return currentArea_; }
  [[nodiscard]] const std::shared_ptr<Data::Quest>& CurrentQuest() const { return currentQuest_; }

  // The cached definition, else loaded from "Quests/Gates/" + id (and cached when it loaded).
  std::shared_ptr<GateData> GetOrLoadGate(std::u16string_view gateId);
  [[nodiscard]] static std::shared_ptr<GateData> LoadGate(std::string_view gateFilePath);

  void PlayGate(std::u16string_view gateId);
  void Next();
  void EndGate() { ClearStateData(); }
  [[nodiscard]] GateData::Result GenerateResult() const;
  // Uniformly from the unplayed areas, with the engine's random source (not the run's).
  [[nodiscard]] std::optional<GateData::Area> GetRandomUnplayedArea(bool removeFromList);

 private:
  void ClearStateData();
  void StopListening();

  State currentState_ = State::Done;
  std::shared_ptr<GateData> currentGate_;
  std::optional<GateData::Area> currentArea_;
  std::shared_ptr<Data::Quest> currentQuest_;
  engine::Subscription deathSubscription_;
};

}  // namespace glyphrun
