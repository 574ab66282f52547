// Head-stone positions by quest and difficulty, and their placement at a run's start.
#include "game/level/HeadStones.h"

#include <algorithm>

#include "engine/World.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "items/Pickup.h"

namespace glyphrun {

// Keeps head-stone positions in a map under quest id plus difficulty and turns them into pickups
// when a run starts. AddAt records a stone, Level::AddHeadStones places a pickup for each one
// during Level::Reset, and RemoveAt drops one entry when a pickup is collected.
std::u16string HeadStones::CreateKey(std::u16string_view questId, int32_t difficulty) {
  return std::u16string(questId) + ToText(difficulty);
}

void HeadStones::AddAt(std::u16string_view questId, int32_t difficulty, int32_t positionX,
                       int32_t positionZ) {
  headLocations[CreateKey(questId, difficulty)].emplace_back(positionX, 0, positionZ);
}

const std::vector<IntPosition>& HeadStones::GetStonesForQuest(std::u16string_view questId,
                                                              int32_t difficulty) {
  // A lookup with find leaves the map as it is, where the index operator would add an empty list
  // for each quest asked about.
  auto it = headLocations.find(CreateKey(questId, difficulty));
  return it == headLocations.end() ? emptyList : it->second;
}

void HeadStones::RemoveAt(std::u16string_view questId, int32_t difficulty, int32_t positionX,
                          int32_t positionY) {
  auto it = headLocations.find(CreateKey(questId, difficulty));
  // A list may be left empty after its last stone went, and erasing the first entry below needs at
  // least one.
  if (it == headLocations.end() || it->second.empty()) return;
  std::vector<IntPosition>& stones = it->second;
  auto match = std::find_if(stones.begin(), stones.end(),
                            [&](const IntPosition& p) { return p.x == positionX && p.y == positionY; });
  // With stones at x 40 and 75, a pickup collected at 75 removes the second; one collected at 60
  // matches neither and removes the first.
  stones.erase(match != stones.end() ? match : stones.begin());
}

void Level::AddHeadStones() {
  if (!questData || headStonePickupPrefab.empty()) return;
  // A copy: placing a stone may not change the list while it is walked.
  const std::vector<IntPosition> stones =
      HeadStones::GetStonesForQuest(questData->id.value_or(u""), questData->level);
  for (const IntPosition& stone : stones) {
    engine::GameObject* obj = Utils::InstantiatePrefab(headStonePickupPrefab);
    if (!obj) continue;
    auto* pickup = obj->GetComponent<Pickup>();
    if (!pickup) {
      Utils::LogError(u"The head-stone template is not a Pickup.");
      engine::World::Get().Destroy(obj);
      continue;
    }
    // Set before AddCharacter, which sorts by these coordinates.
    pickup->PositionX = stone.x;
    pickup->PositionZ = stone.z;
    AddCharacter(pickup);
  }
}

}  // namespace glyphrun
