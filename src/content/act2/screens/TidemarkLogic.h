// The second edition's opening on "tidemark": sixteen timed states with no input. The hero
// carries the canoe over the bridge, throws it, jumps in and rises through painted scenes (the
// moon, clouds, a portal, the acropolis, the under-city, clothes, machines, a djinn, the engine
// room whose machine sprays item icons, a pipe, the acropolis close up), then falls into Leuce's
// courtyard as a sub-quest. A returning viewer may skip it with the button a tap shows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/Decoration.h"
#include "content/act2/AsciiEjector.h"
#include "content/act2/screens/StorySceneFrame.h"
#include "content/screens/SceneSkipButton.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class Character;
class Hero;
class Level;

class TidemarkLogic : public Decoration, public SceneSkipButton {
 public:
  enum class State : int32_t {
    None = 0,
    BridgeWalk = 1,
    BridgeThrow = 2,
    BridgeJump = 3,
    BridgeAscend = 4,
    Moon = 5,
    Clouds = 6,
    Portal = 7,
    AcropolisPan = 8,
    UnderCity = 9,
    Clothes = 10,
    Machines = 11,
    Djinn = 12,
    Engine = 13,
    PipeOut = 14,
    AcropolisCloseup = 15,
  };
  static constexpr int32_t STATE_COUNT = 16;
  static constexpr int32_t PRELOAD_INTERVAL_TICS = 3;
  static constexpr std::u16string_view TidemarkQuestId = u"tidemark";
  static constexpr std::u16string_view CourtyardQuestId = u"leuce_courtyard";
  static constexpr std::u16string_view BlankForegroundPath = u"_Act2/Tidemark/fg_tidem_0_blank";
  // Engine-room schedule, by tics of the state.
  static constexpr int32_t ENGINE_PLAY_TIC = 65, ENGINE_STOP_TIC = 170, ENGINE_CLIMB_TIC = 220;
  static constexpr int32_t CANOE_WALK_STOP_TIC = 620;
  static constexpr int32_t CANOE_WALK_STOP_FRAME = 3;
  // Where the walk over the bridge ends, short of the throw's mark at 138.
  static constexpr int32_t BRIDGE_END_X = 136;

  // The engine room's 107 icons, in spray order.
  [[nodiscard]] static std::vector<std::string> EngineIconSequence();

  engine::Handle<AsciiAnimation> canoeWalk, canoeThrow, canoeDeploy, canoeJump, canoeAscend;
  std::unique_ptr<AsciiEjector> engineEjector;
  bool engineEjectorPreloaded = false;
  int32_t preloadTickAccumulator = 0;
  engine::Handle<Level> thisLevel;
  engine::Handle<Hero> hero;
  std::array<std::u16string, STATE_COUNT> backgroundPaths;
  std::array<std::u16string, STATE_COUNT> foregroundPaths;
  bool isHeroAscending = false;
  float heroMoveUpPerFrame = 0.2f;
  float f_heroAccumulatedMove = 0;
  int32_t defaultStateDuration = 150;
  int32_t resetPositionY = -11;
  int32_t portalStateDuration = 180;
  int32_t portalPosYOffset = -10;
  int32_t djinnStateDuration = 180;
  int32_t engineStateDuration = 330;
  int32_t pipeOutStateDuration = 60;
  int32_t acropolisCloseupStateDuration = 300;
  State currentState = State::None;
  int32_t stateTime = 0;
  int32_t stateDuration = 0;
  bool pauseTimer = false;
  StorySceneFrame frame{"TidemarkLogic"};

  TidemarkLogic();
  ~TidemarkLogic() override;

  [[nodiscard]] static std::u16string_view StateName(State s);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetState(State newState);
  // The courtyard as a sub-quest with its transition, once.
  void StartCourtyard();
  [[nodiscard]] bool courtyardStarted() const { return courtyardStarted_; }

 private:
  void CacheHero();
  void LeaveState(State old);
  void EnterState(State s);
  void StopCanoeWalk();
  void EngineRoomTic();
  void HandleHeroPostDraw(Character* c, AsciiRenderProcedural& r, int x, int y);
  static void DrawAnimation(const AsciiAnimation* animation, AsciiRenderProcedural& r, int x, int y);

  std::array<std::string, 6> paths_;
  engine::ScopedSubscription heroDrawSub_;
  bool courtyardStarted_ = false;
};

}  // namespace glyphrun
