// What the actor components read of the running game: the hero, the level, the sound of an
// id. Each answers none outside a run.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace glyphrun {

class Hero;
class Level;

namespace ActorRun {

[[nodiscard]] Hero* TheHero();
[[nodiscard]] Level* TheLevel();
// Plays a sound id when it is not empty and a sound controller runs.
void PlaySfx(std::u16string_view sfxId);
// "object name (Type)", the way log lines name a component's object.
[[nodiscard]] std::u16string ObjectText(const engine::Component& component);

}  // namespace ActorRun
}  // namespace glyphrun
