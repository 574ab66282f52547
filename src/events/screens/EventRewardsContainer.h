// The reward track screen's strip: one column per reward pair, joined by connection sprites
// (solid up to the reached column, dotted after), and the walk that solidifies, connects,
// scrolls and flashes each newly reached column in turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "items/records/EventReward.h"
#include "ui/ScrollContainer.h"

namespace glyphrun {

// Keeps the state of a sideways strip in which columns, connection slots and the walk share one
// column index. Setup loads a track, UpdateTic moves currentColumnIndex towards
// unlockedColumnIndex one column at a time, and Draw shows the result. Columns are reused between
// tracks through a pool, while the connection sprites are shared by all slots.
class AsciiSprite;
class BaseEventController2;
class DialogButton;
class EventRewardsColumn;
class Item;
namespace Data {
struct EventRewardCollection;
}

class EventRewardsContainer : public ScrollContainer {
 public:
  // The usual round is SolidifyCurrent, ConnectToNext, ActivateNext, repeated until the unlocked
  // column is reached. SolidifyFinalOne is entered only when that column ends the strip.
  enum class AnimState : int32_t {
    Waiting = 0,
    SolidifyCurrent = 1,
    ConnectToNext = 2,
    ActivateNext = 3,
    SolidifyFinalOne = 4,
    Done = 5
  };
  static constexpr int32_t DISTANCE_BETWEEN = 12;
  static constexpr int32_t COLUMNS_PER_PAGINATION = 3;

  engine::Handle<DialogButton> leftButton;
  engine::Handle<DialogButton> rightButton;
  engine::Handle<AsciiSprite> separator;
  engine::Handle<AsciiSprite> vConnectionDotted;
  engine::Handle<AsciiSprite> vConnectionDottedToActive;
  engine::Handle<AsciiSprite> vConnectionActiveToSolid;
  engine::Handle<AsciiSprite> vConnectionSolid;
  engine::Handle<AsciiSprite> hConnectionDotted;
  engine::Handle<AsciiSprite> hConnectionDottedToSolid;
  engine::Handle<AsciiSprite> hConnectionSolid;
  // One entry per column, while hConnections has one fewer; entry i there links column i to i + 1.
  std::vector<engine::Handle<AsciiSprite>> vConnections;
  std::vector<engine::Handle<AsciiSprite>> hConnections;
  std::string columnTemplate;
  std::vector<engine::Handle<EventRewardsColumn>> columns;
  // Columns out of use, still subscribed to this container and ready for GetColumn.
  std::vector<engine::Handle<EventRewardsColumn>> columnPool;
  engine::Event<Item*, const Data::EventReward&> OnItemSelected;
  std::u16string eventId;
  AnimState currentAnimState = AnimState::Done;
  int32_t elapsedAnimTics = 0;
  // Last column the walk has reached, -1 for none; it outlives a Setup, so reopening the same
  // track does not replay the walk.
  int32_t currentColumnIndex = -1;
  int32_t unlockedColumnIndex = -1;
  int32_t maxEnchantmentBonus = 0;
  int32_t maxTreasureLevel = 0;
  // Eased towards separatorTargetX in Draw, not in UpdateTic.
  float separatorDisplayX = 0;
  float separatorTargetX = 0;
  // The grid width the margins follow (the screen passes the grid's).
  int gridWidth = 46;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void Setup(const Data::EventRewardCollection& collection, BaseEventController2& controller);
  void SetStartingState();
  void SetAnimState(AnimState state);
  void FlashRewardsWhite();
  void UpdateColumnsSpecialEventTreasureStatus();
  void UpdatePadding();
  [[nodiscard]] EventRewardsColumn* GetColumn();
  void RecycleColumns();
  static void SetConnectionAnimSafe(std::vector<engine::Handle<AsciiSprite>>& list, int32_t index,
                                    const engine::Handle<AsciiSprite>& sprite);
  void CentreOn(int32_t column, bool instant);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  static void Restart(AsciiSprite* sprite);
  std::string leftPath_, rightPath_, separatorPath_, connectionPaths_[7];
};

}  // namespace glyphrun
