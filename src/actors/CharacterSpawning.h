// What the spawner components share: mirrored offsets, random spreads, flag and item gates,
// copying a template and the common steps that put a spawn into the level.
#pragma once

#include <cstdint>
#include <string_view>

#include "render/sprites/IntPosition.h"

namespace engine {
class Object;
struct Template;
}  // namespace engine

namespace glyphrun {

class Character;

namespace CharacterSpawning {

// Owner x + offset x, or owner x - offset x when the owner faces right; y and z add.
[[nodiscard]] IntPosition MirroredPosition(const Character& owner, const IntPosition& offset);
// A draw of the level's source over -s .. s-1 (0 for a spread of 0 or less).
[[nodiscard]] int32_t DrawSpread(int32_t s);
// Each axis moves by a draw of the level's source over -s .. s-1, drawn x, y, z.
[[nodiscard]] IntPosition AddSpread(IntPosition position, const IntPosition& spread);
// Empty names do not gate. eventsMeetFlag: a required flag naming a running event passes too.
[[nodiscard]] bool GatesPass(std::u16string_view requiresFlag, std::u16string_view blockedByFlag,
                             std::u16string_view requiresItem, std::u16string_view blockedByItem,
                             bool eventsMeetFlag);
// A copy of the template placed at the position with its animation started again; null (and
// "Prefab is null. Cannot spawn." with the context) without a template, null when the copy
// holds no character.
[[nodiscard]] Character* Copy(const engine::Template* prefab, const IntPosition& position,
                              const engine::Object* context);
// Added to the running level, given the owner's level, tagged "spawn" and worth no money.
// Without a running level the copy is destroyed; false then.
bool AddAsSpawn(Character& spawn, const Character& owner);
// The spawn's level actor joins the running level as it is; false (destroyed) without one.
bool AddToLevel(Character& spawn);

}  // namespace CharacterSpawning
}  // namespace glyphrun
